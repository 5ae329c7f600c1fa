// The help window's way back: Back, Forward and Home as buttons, Alt+Left and
// Alt+Right, the mouse's back and forward buttons; and a title per help file.
#include "platform/ui/helpwindow.h"
#include "platform/ui/modal.h"
#include "support/testsupport.h"
#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

using vb::HelpWindow;

namespace {

class HelpWindowTest : public quorvtest::Fixture {
protected:
    void TearDown() override {
        HelpWindow::closeAll();
        QApplication::processEvents();
        Fixture::TearDown();
    }
    static QString Page(HelpWindow* w) { return QFileInfo(w->browser()->source().toLocalFile()).fileName(); }
    static void MouseButton(QWidget* target, Qt::MouseButton button) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
};

} // namespace

TEST_F(HelpWindowTest, BackForwardAndHomeByButtonKeyAndMouse) {
    ASSERT_TRUE(HelpWindow::showTopic("Quorv.chm", "FirstRun.htm"));
    ASSERT_TRUE(HelpWindow::showTopic("Quorv.chm", "Introduction.htm"));
    ASSERT_EQ(HelpWindow::windows().size(), 1);
    HelpWindow* w = HelpWindow::windows().first();
    EXPECT_TRUE(w->backButton()->isEnabled());
    EXPECT_FALSE(w->forwardButton()->isEnabled());

    w->backButton()->click();
    EXPECT_EQ(Page(w), "FirstRun.htm");
    EXPECT_FALSE(w->backButton()->isEnabled());
    EXPECT_TRUE(w->forwardButton()->isEnabled());
    w->forwardButton()->click();
    EXPECT_EQ(Page(w), "Introduction.htm");

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->browser(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Page(w), "FirstRun.htm");
    QTest::keyClick(w->browser(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Page(w), "Introduction.htm");

    MouseButton(w->browser()->viewport(), Qt::BackButton);
    EXPECT_EQ(Page(w), "FirstRun.htm");
    MouseButton(w->browser()->viewport(), Qt::ForwardButton);
    EXPECT_EQ(Page(w), "Introduction.htm");

    // Home is the help file's contents page, and Back returns from it.
    w->homeButton()->click();
    EXPECT_EQ(Page(w), "index.htm");
    w->backButton()->click();
    EXPECT_EQ(Page(w), "Introduction.htm");
}

TEST_F(HelpWindowTest, EachHelpFileHasItsOwnTitleAndContentsPage) {
    ASSERT_TRUE(HelpWindow::showTopic("Quorv.chm", "Introduction.htm"));
    ASSERT_TRUE(HelpWindow::showTopic("QuorvAtten.chm", "AttenIntroduction.htm"));
    ASSERT_TRUE(HelpWindow::showTopic("QuorvPwd.chm", "UsingLogin.htm"));
    QStringList titles;
    for (HelpWindow* w : HelpWindow::windows()) {
        titles << w->windowTitle();
        w->home();
        EXPECT_EQ(QFileInfo(w->browser()->source().toLocalFile()).absolutePath(),
                  programFolder() + "/help/" + w->helpFile());
    }
    EXPECT_EQ(titles, QStringList({"Quorvane Help for the Master User - Quorvane Help",
                                   "Quorvane Help for Assistants - Quorvane Help", "Logging In Help - Quorvane Help"}));
}

// Esc closes the help window wherever its focus is (the page's text, a button), as
// it closes the program's other viewers; the window goes once the key is handled,
// and the next topic asked for opens a window again.
TEST_F(HelpWindowTest, EscClosesTheWindowWhereverItsFocusIs) {
    const char* places[] = {"the page", "the Home button"};
    for (const char* place : places) {
        SCOPED_TRACE(place);
        ASSERT_TRUE(HelpWindow::showTopic("Quorv.chm", "Introduction.htm"));
        ASSERT_EQ(HelpWindow::windows().size(), 1);
        QPointer<HelpWindow> w = HelpWindow::windows().first();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QWidget* focus = w->browser();
        if (QString(place) == "the page")
            QTest::mouseClick(w->browser()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        else
            (focus = w->homeButton())->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(focus->hasFocus());
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_TRUE(HelpWindow::windows().isEmpty());
        ASSERT_FALSE(w.isNull()) << "not deleted under its key";
        EXPECT_FALSE(w->isVisible());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
    // The next topic opens in a window of its own.
    ASSERT_TRUE(HelpWindow::showTopic("Quorv.chm", "FirstRun.htm"));
    ASSERT_EQ(HelpWindow::windows().size(), 1);
    EXPECT_EQ(Page(HelpWindow::windows().first()), "FirstRun.htm");
}
