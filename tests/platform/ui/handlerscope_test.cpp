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
    EXPECT_TRUE(QTest::qWaitFor([&inHandler] { return !inHandler; }, 1000));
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
            QTest::qWaitFor([&closings] { return closings.count > 0; }, 2000);
        else
            EXPECT_TRUE(window) << "deleted under its own event";
        EXPECT_EQ(closings.count, 1);
        EXPECT_TRUE(closings.outlivedItsHandler);
        LoopBack();
        EXPECT_TRUE(window.isNull());
        delete window; // a window left by a failure
    }
}

} // namespace
