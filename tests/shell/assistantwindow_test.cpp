// The assistant windows' shared frame, offscreen: where and when the popup
// menu opens (right button, title button, Apps key) and what its What's This
// item shows, the per-window rules for the frame's own release and for the
// Apps key, and the painted title band with the toolbar button's picture.
#include "shell/assistantwindow.h"

#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "shell_test_util.h"

#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QTest>

using namespace modShell;

namespace {

// A frame with a label, a label without a caption, a multi-line and a
// single-line text box and one own button (300) inside fra.
class TestFrame : public QvAssistantWindow {
public:
    explicit TestFrame(const FrameValues& values) : QvAssistantWindow("frmMDITestFrame", 2, values) {
        label = new QvLabel3(fra);
        label->setCaption("&Hours:");
        label->setGeometry(30, 40, 60, 20);
        label->setWhatsThisHelpId(24100);
        AddPopupSource(label);
        blank = new QvLabel3(fra);
        blank->setCaption(" ");
        blank->setGeometry(30, 70, 60, 20);
        blank->setWhatsThisHelpId(24100);
        AddPopupSource(blank);
        notes = new QvTextMultiline3(fra);
        notes->setGeometry(100, 40, 100, 60);
        line = new QvText3(fra);
        line->setGeometry(100, 110, 100, 20);
        line->setWhatsThisHelpId(24102);
        auto* edit = new QvCmd3(fra);
        edit->setCaption("&Edit");
        edit->setToolTip("Edit entry...");
        edit->setWhatsThisHelpId(24101);
        edit->setGeometry(10, 140, 80, 24);
        qvcmd[300] = edit;
        AddPopupSource(edit);
        BuildFrameMenus();
    }
    QvLabel3* label = nullptr;
    QvLabel3* blank = nullptr;
    QvTextMultiline3* notes = nullptr;
    QvText3* line = nullptr;

protected:
    void AddPopupItems(QMenu* popup) override { popup->addAction("&Edit Entry..."); }
};

FrameValues Values(bool clearOnFrame) {
    FrameValues v;
    v.titleCaption = "&Test Manager";
    v.titleToolTip = "Test Manager Options";
    v.helpToolTip = "Help Using Test Manager";
    v.helpTopic = "AttenUsingTest.htm";
    v.stateBaseName = "QuorvTestFrame";
    v.popupMenuName = "mnuTestPopupMenu";
    v.clearTargetOnFraMouseUp = clearOnFrame;
    return v;
}

class AssistantFrameTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        modControls::SetScreenMetricsForTests(15, 15);
    }
    void TearDown() override {
        frame.reset();
        modControls::SetScreenMetricsForTests(0, 0);
        ShellFixture::TearDown();
    }
    TestFrame* Make(bool clearOnFrame = false) {
        frame = std::make_unique<TestFrame>(Values(clearOnFrame));
        frame->resize(800, 600);
        frame->show();
        return frame.get();
    }
    static void Release(QvControl* c, int16_t button, float x, float y) {
        int16_t shift = 0;
        emit c->MouseUp(button, shift, x, y);
    }
    static const QStringList kWithWhatsThis;
    static const QStringList kWithout;
    std::unique_ptr<TestFrame> frame;
};
const QStringList AssistantFrameTest::kWithWhatsThis{"&Edit Entry...", "-", "What's This?"};
const QStringList AssistantFrameTest::kWithout{"&Edit Entry..."};

} // namespace

TEST_F(AssistantFrameTest, RightButtonReleasesPopTheMenuAtThePointAndWhatsThisShowsTheHelpText) {
    TestFrame* w = Make();
    // A label: the menu at the release point, What's This chosen shows its text.
    popups.choose("What's This?");
    Release(w->label, 2, 30, 45);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0].items, kWithWhatsThis);
    EXPECT_EQ(popups.calls[0].pos, w->mapToGlobal(w->label->mapTo(w, QPoint(2, 3))));
    ASSERT_EQ(helpCalls.calls.size(), 1u);
    EXPECT_EQ(helpCalls.calls[0].kind, vb::HelpCall::WhatsThis);
    EXPECT_EQ(helpCalls.calls[0].helpId, 24100);

    // The left button pops nothing; a label without a caption offers no What's This.
    Release(w->label, 1, 0, 0);
    Release(w->blank, 2, 0, 0);
    ASSERT_EQ(popups.calls.size(), 2u);
    EXPECT_EQ(popups.calls[1].items, kWithout);
    EXPECT_EQ(w->WhatsThisTarget, nullptr);

    // An own button: What's This for it.
    Release(w->qvcmd[300], 2, 0, 0);
    ASSERT_EQ(popups.calls.size(), 3u);
    EXPECT_EQ(popups.calls[2].items, kWithWhatsThis);
    EXPECT_EQ(w->WhatsThisTarget, w->qvcmd[300]);

    // The frame itself keeps the target here (the Time Sheet Manager's rule).
    QTest::mouseRelease(w->fra, Qt::RightButton, {}, QPoint(5, 6));
    ASSERT_EQ(popups.calls.size(), 4u);
    EXPECT_EQ(popups.calls[3].pos, w->mapToGlobal(w->fra->pos() + QPoint(5, 6)));
    EXPECT_EQ(popups.calls[3].items, kWithWhatsThis);

    // The title button: the menu right under it, without What's This.
    emit w->qvcmd[6]->Click();
    ASSERT_EQ(popups.calls.size(), 5u);
    EXPECT_EQ(popups.calls[4].pos, w->mapToGlobal(QPoint(0, w->qvcmd[6]->geometry().bottom() + 1)));
    EXPECT_EQ(popups.calls[4].items, kWithout);
    EXPECT_EQ(w->WhatsThisTarget, nullptr);
}

TEST_F(AssistantFrameTest, FrameReleaseClearsTheTargetWhereTheWindowSaysSo) {
    TestFrame* w = Make(true);
    Release(w->qvcmd[300], 2, 0, 0);
    QTest::mouseRelease(w->fra, Qt::RightButton, {}, QPoint(5, 6));
    QTest::mouseRelease(w->fra, Qt::LeftButton, {}, QPoint(5, 6));
    ASSERT_EQ(popups.calls.size(), 2u);
    EXPECT_EQ(popups.calls[1].items, kWithout);
}

TEST_F(AssistantFrameTest, AppsKeyOpensTheMenuForTheFocusedControlUnlessItTakesTypingOrIsAFrameButton) {
    TestFrame* w = Make();
    // The multi-line box and the help and title buttons keep the key.
    w->AppsKey(w->notes);
    w->AppsKey(w->qvcmd[0]);
    w->AppsKey(w->qvcmd[6]);
    EXPECT_TRUE(popups.calls.empty());

    // No focused control: (120, 120) twips, no What's This.
    w->AppsKey(nullptr);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0].pos, w->mapToGlobal(QPoint(8, 8)));
    EXPECT_EQ(popups.calls[0].items, kWithout);

    // A control inside the frame: 120 twips into it, What's This for its help text.
    popups.choose("What's This?");
    w->AppsKey(w->qvcmd[300]);
    ASSERT_EQ(popups.calls.size(), 2u);
    EXPECT_EQ(popups.calls[1].pos, w->mapToGlobal(w->qvcmd[300]->mapTo(w, QPoint(8, 8))));
    EXPECT_EQ(popups.calls[1].items, kWithWhatsThis);
    ASSERT_EQ(helpCalls.calls.size(), 1u);
    EXPECT_EQ(helpCalls.calls[0].helpId, 24101);

    // A single-line box opens the menu here; a window that lists it among its typing kinds does not.
    w->AppsKey(w->line);
    EXPECT_EQ(popups.calls.size(), 3u);
    FrameValues inbox = Values(true);
    inbox.appsKeyTextTypes = {"qvText3", "qvTextMultiline3"};
    TestFrame other(inbox);
    other.AppsKey(other.line);
    EXPECT_EQ(popups.calls.size(), 3u);

    // The key itself, with nothing focused in the window.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QTest::keyPress(w, Qt::Key_Menu);
    QTest::keyRelease(w, Qt::Key_Menu);
    EXPECT_EQ(popups.calls.size(), 4u);
}

TEST_F(AssistantFrameTest, StatusTextsFollowTheFocusedControl) {
    StartSession();
    TestFrame* w = Make();
    // The help button opens the window's topic in the assistants' help file.
    emit w->qvcmd[0]->Click();
    EXPECT_EQ(helpCalls.topics(), QStringList({"QuorvAtten.chm|AttenUsingTest.htm"}));
    EXPECT_EQ(w->StatusTextOf(w->qvcmd[300]), "Edit entry...");
    EXPECT_EQ(w->StatusTextOf(w->qvcmd[0]), "Help Using Test Manager");
    w->line->setProperty("StatusText", QStringLiteral("Hours total"));
    EXPECT_EQ(w->StatusTextOf(w->line), "Hours total");
    EXPECT_TRUE(w->StatusTextOf(w->notes).isNull());
}

TEST_F(AssistantFrameTest, TitleBandShowsTheToolbarPictureOnlyWhenTheMainWindowsButtonHasOne) {
    modShell::frmMDIMain* main = StartSession();
    ASSERT_TRUE(main->qvcmd.count(2));
    TestFrame* w = Make();
    QPixmap red(16, 16);
    red.fill(Qt::red);
    main->qvcmd[2]->setPicture(red);
    // The picture stands 520 twips from the right edge, centred in the band (60 to 400 twips).
    const QPoint centre(w->width() - 520 / 15 + 8, 15);
    QImage band = w->grab().toImage();
    EXPECT_EQ(band.pixelColor(centre), QColor(Qt::red));
    main->qvcmd[2]->setPicture(QPixmap());
    band = w->grab().toImage();
    EXPECT_NE(band.pixelColor(centre), QColor(Qt::red));
    // The band itself has the main window's frame colour.
    const QColor fra0 = main->fra0->palette().color(QPalette::Window);
    EXPECT_EQ(band.pixelColor(w->width() / 2, 15), fra0);
}

TEST_F(AssistantFrameTest, LogOffJobBoardAndReturnWorkInEveryAssistantWindow) {
    modMain::gstrCurrentUser = "Ann Lee";
    StartSession();
    TestFrame* w = Make();
    log.calls.clear();
    ASSERT_TRUE(w->mnuFile.count(60));
    w->mnuFile[60]->trigger();
    EXPECT_EQ(log.calls, QStringList({"LogOff 0 1"}));
    ASSERT_TRUE(w->mnuNS.count(20));
    w->mnuNS[20]->trigger();
    EXPECT_EQ(log.calls.filter("Open ").size(), 1);
    // Return shows only while the Master emulates.
    ASSERT_NE(w->mnuReturn, nullptr);
    EXPECT_FALSE(w->mnuReturn->isVisible());
}
