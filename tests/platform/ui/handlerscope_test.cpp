// A window closed by a handler of the user's event goes only once the event
// loop is back: a pop-up menu's item or a dialog's button that closes the
// window the menu or dialog belongs to, each run in its own real loop, leaves
// that window to the code that opened them; outside every handler a window
// closes at once.
#include "platform/ui/handlerscope.h"
#include "platform/ui/modal.h"
#include "platform/ui/popupmenu.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Acts once the pop-up or modal window is up, while its own loop runs.
void WhenUp(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, find, act] {
        QWidget* up = find();
        if (!up || !up->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(up);
    });
    timer->start();
}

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
    WhenUp([] { return QApplication::activeModalWidget(); },
           [close](QWidget*) { QTest::mouseClick(close, Qt::LeftButton); });
    EXPECT_EQ(vb::ShowModal(dialog, owner), QDialog::Accepted);
    ASSERT_TRUE(owner);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(owner->isVisible());
    LoopBack();
    EXPECT_TRUE(owner.isNull());
    EXPECT_TRUE(dialog.isNull());
}

} // namespace
