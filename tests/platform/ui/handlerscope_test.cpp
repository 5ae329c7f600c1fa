// A window closed by a handler of the user's event goes only once the event
// loop is back: its own button, clicked or pressed by its keys, its shortcut
// and its close box, each a real event delivered by the application; a pop-up
// menu's item or a dialog's button that closes the window the menu or dialog
// belongs to, each run in its own real loop, leaves that window to the code
// that opened them; outside every handler (a command run after its event) a
// window closes at once.
#include "platform/ui/handlerscope.h"
#include "platform/ui/modal.h"
#include "platform/ui/popupmenu.h"
#include "support/testsupport.h"
#include "support/whenup.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

class HandlerScopeTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The real loops: the fixture puts its own answerers back afterwards.
        vb::SetPopupHandler(nullptr);
        vb::SetModalHandler(nullptr);
    }
    static void LoopBack() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(HandlerScopeTest, OutsideEveryHandlerAWindowGoesAtOnce) {
    QPointer<QWidget> window = new QWidget;
    window->show();
    EXPECT_FALSE(vb::InHandler());
    vb::DeleteWhenHandled(window);
    EXPECT_TRUE(window.isNull());
    {
        const vb::HandlerScope outer;
        {
            const vb::HandlerScope inner;
        }
        EXPECT_TRUE(vb::InHandler()); // scopes nest
    }
    EXPECT_FALSE(vb::InHandler());
    // A command run after its event, as a switch of user is, runs outside.
    bool inHandler = true;
    QTimer::singleShot(0, [&inHandler] { inHandler = vb::InHandler(); });
    EXPECT_TRUE(QTest::qWaitFor([&inHandler] { return !inHandler; }, 5000));
}

// A window of the program's kind: a button and a shortcut that close it, and
// its close box, each through the same handler, which notes what it saw.
struct Closings {
    int count = 0;
    bool outlivedItsHandler = false; // still there, hidden, when the handler returned
};

class ClosingWindow : public QWidget {
public:
    explicit ClosingWindow(Closings& closings) : m_closings(closings) {
        resize(240, 120);
        button = new QPushButton(QStringLiteral("&Close"), this);
        connect(button, &QPushButton::clicked, this, [this] { CloseIt(); });
        auto* item = new QAction(QStringLiteral("Close &Window"), this);
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
        connect(item, &QAction::triggered, this, [this] { CloseIt(); });
        addAction(item);
    }
    QPushButton* button;

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        CloseIt();
    }

private:
    void CloseIt() {
        Closings& closings = m_closings;
        ++closings.count;
        const QPointer<QWidget> self(this);
        vb::DeleteWhenHandled(this);
        closings.outlivedItsHandler = self && !self->isVisible();
    }
    Closings& m_closings;
};

// Whatever way the user closes the window, it is hidden at once, is still
// there when the event has been handled, and goes once the loop is back.
TEST_F(HandlerScopeTest, AWindowClosedByItsOwnKeyOrClickGoesOnceTheEventIsHandled) {
    struct Way {
        const char* name;
        std::function<void(ClosingWindow*)> act;
        bool later = false; // the click comes a moment after the key
    };
    const Way ways[] = {
        {"a click on its button", [](ClosingWindow* w) { QTest::mouseClick(w->button, Qt::LeftButton); }},
        {"Space on its button", [](ClosingWindow* w) { QTest::keyClick(w->button, Qt::Key_Space); }},
        {"its button's access key", [](ClosingWindow* w) { QTest::keyClick(w, Qt::Key_C, Qt::AltModifier); }, true},
        {"its shortcut", [](ClosingWindow* w) { QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier); }},
        {"its close box", [](ClosingWindow* w) { w->windowHandle()->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Closings closings;
        QPointer<ClosingWindow> window = new ClosingWindow(closings);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->button->setFocus();
        way.act(window);
        if (way.later)
            QTest::qWaitFor([&closings] { return closings.count > 0; }, 5000);
        else
            EXPECT_TRUE(window) << "deleted under its own event";
        EXPECT_EQ(closings.count, 1);
        EXPECT_TRUE(closings.outlivedItsHandler);
        LoopBack();
        EXPECT_TRUE(window.isNull());
        delete window; // a window left by a failure
    }
}

// The item, chosen by its key in the menu's own loop, closes the window the
// menu belongs to; the code that popped the menu still has both.
TEST_F(HandlerScopeTest, APopupMenusItemThatClosesItsWindowLeavesItToTheCaller) {
    QPointer<QWidget> window = new QWidget;
    window->resize(200, 100);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QPointer<QMenu> menu = new QMenu(window);
    QObject::connect(menu->addAction(QStringLiteral("&Close")), &QAction::triggered,
                     [window] { vb::DeleteWhenHandled(window); });
    menu->addAction(QStringLiteral("&Keep"));
    WhenUp([] { return QApplication::activePopupWidget(); },
           [](QWidget* popup) { QTest::keyClick(popup, Qt::Key_C); });
    QAction* chosen = vb::PopupMenu(menu, window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(window);
    EXPECT_EQ(chosen, menu->actions().constFirst());
    EXPECT_FALSE(window->isVisible());
    LoopBack();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(menu.isNull());
}

// The dialog's button closes the window that owns the dialog; ShowModal's
// caller still has it, and the dialog, once the dialog's loop has ended.
TEST_F(HandlerScopeTest, ADialogsButtonThatClosesItsOwnerLeavesItToTheCaller) {
    QPointer<QWidget> owner = new QWidget;
    owner->show();
    QPointer<QDialog> dialog = new QDialog;
    auto* close = new QPushButton(QStringLiteral("&Close"), dialog);
    QObject::connect(close, &QPushButton::clicked, dialog, [owner, dialog] {
        vb::DeleteWhenHandled(owner);
        dialog->accept();
    });
    quorvtest::WhenModalShows([close](QWidget*) { QTest::mouseClick(close, Qt::LeftButton); });
    EXPECT_EQ(vb::ShowModal(dialog, owner), QDialog::Accepted);
    ASSERT_TRUE(owner);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(owner->isVisible());
    LoopBack();
    EXPECT_TRUE(owner.isNull());
    EXPECT_TRUE(dialog.isNull());
}

} // namespace
