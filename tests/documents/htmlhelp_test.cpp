/*
 * Tests the What's This pop-ups and the topic calls of modHTMLHelp. Calls made through the
 * fixture's platform land in helpCalls instead of opening anything, and the tests read text,
 * position, colours, font and owner back from there. Pop-up texts come from a small table that
 * SetUp writes, while font size and colours are globals that SetUp resets and StyleForm or a test
 * then changes.
 */
#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "core/sessionuser.h"
#include "core/ui/styleform.h"
#include "documents/htmlhelp.h"
#include "platform/help.h"
#include "testsupport.h"

#include <QDir>
#include <QWidget>

namespace {

class HtmlHelpTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        modMain::gsngFontSize = 7;
        modMain::glngPopupForeColor = 0;
        modMain::glngPopupBackColor = -1;
        // Each row is an id, a tab and the text. Row 26012 is blank on purpose, to show that an
        // existing row without text opens no pop-up.
        ASSERT_TRUE(quorvtest::WriteFile(vb::WhatsThisTablePath(),
                                         "26011\tPress this button to update the tax table or reference.\n"
                                         "26012\t   \n"));
    }
};

TEST_F(HtmlHelpTest, NoPopupForIdZeroAMissingTextOrABlankText) {
    QWidget window;
    modHTMLHelp::ShowWhatsThisPopup(&window, 0, 10, 10);
    modHTMLHelp::ShowWhatsThisPopup(&window, 26999, 10, 10); // no such row
    modHTMLHelp::ShowWhatsThisPopup(&window, 26012, 10, 10); // blank text
    EXPECT_TRUE(helpCalls.empty());
}

TEST_F(HtmlHelpTest, PopupTakesTheSchemeColoursTheFontSizeAndTheMargins) {
    // The form styler sets the pop-up colours by scheme; "Sporty" writes blue
    // text on the help system's default background.
    modMain::gintColorScheme = 10;
    QWidget window;
    modUI::StyleForm(&window, nullptr);
    // Colours are written blue, green, red, so 0x00FF0000 is blue and the 0x00FF00FF further down
    // is magenta. A background of -1 leaves the default in place.
    ASSERT_EQ(modMain::glngPopupForeColor, 0x00FF0000L);
    ASSERT_EQ(modMain::glngPopupBackColor, -1L);

    modHTMLHelp::ShowWhatsThisPopup(&window, 26011, 100.5f, 201.5f);
    ASSERT_EQ(helpCalls.size(), 1u);
    const vb::HelpCall& call = helpCalls[0];
    EXPECT_EQ(call.kind, vb::HelpCall::WhatsThis);
    EXPECT_EQ(call.text, "Press this button to update the tax table or reference.");
    EXPECT_EQ(call.pos, QPoint(100, 202));
    EXPECT_EQ(call.foreColor, 0x00FF0000L);
    EXPECT_EQ(call.backColor, -1L);
    EXPECT_EQ(call.font, "Verdana,7");
    EXPECT_EQ(call.margins, QMargins(10, 8, 10, 8));
    EXPECT_EQ(call.owner, &window);

    // The colours follow the scheme of the window styled last.
    modMain::gintColorScheme = 30;
    modUI::StyleForm(&window, nullptr);
    modHTMLHelp::ShowWhatsThisPopup(&window, 26011, 1, 1);
    EXPECT_EQ(helpCalls.last().foreColor, 0x00FF00FFL);
}

TEST_F(HtmlHelpTest, PointIsRoundedToWholePixelsHalvesToEven) {
    // Exact halves go to the even neighbour: 100.5 becomes 100 but 201.5 becomes 202, and -1.5
    // becomes -2. Rounding halves upwards would move some pop-ups by a pixel.
    const struct {
        float x, y;
        QPoint expected;
    } cases[] = {
        {100.5f, 201.5f, {100, 202}}, {0.5f, 1.5f, {0, 2}},    {2.4f, 2.6f, {2, 3}},
        {-0.5f, -1.5f, {0, -2}},      {99.49f, 3.5f, {99, 4}}, {640.0f, 480.0f, {640, 480}},
    };
    for (const auto& c : cases) {
        // Drops the previous case's call, so that index 0 is the one made here.
        helpCalls.clear();
        modHTMLHelp::ShowWhatsThisPopup(nullptr, 26011, c.x, c.y);
        ASSERT_EQ(helpCalls.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(helpCalls[0].pos, c.expected) << c.x << "," << c.y;
    }
}

TEST_F(HtmlHelpTest, FontTextCarriesTheCurrentFontSize) {
    // The size is written without needless decimals: 7 gives "7", not "7.0", while 8.25 keeps both
    // digits.
    const struct {
        float size;
        const char* font;
    } cases[] = {{7, "Verdana,7"}, {8.5f, "Verdana,8.5"}, {8.25f, "Verdana,8.25"}, {12, "Verdana,12"}};
    for (const auto& c : cases) {
        modMain::gsngFontSize = c.size;
        EXPECT_EQ(modHTMLHelp::PopupFont(), c.font);
        helpCalls.clear();
        modHTMLHelp::ShowWhatsThisPopup(nullptr, 26011, 5, 5);
        ASSERT_EQ(helpCalls.size(), 1u);
        EXPECT_EQ(helpCalls[0].font, c.font);
    }
}

TEST_F(HtmlHelpTest, ControlsAnswerWhatsThisThroughThePopupOfTheirWindow) {
    modMain::gsngFontSize = 8.5f;
    modMain::glngPopupForeColor = 0x00FF0000L;
    QWidget window;
    auto* cmd = new QvCmd3(&window);
    cmd->setWhatsThisHelpId(26011);
    // Connects the control's signal to the pop-up. The owner recorded below is the window that
    // holds the control, not the control itself.
    modControls::ShowHelpOnWhatsThis(cmd);
    float x = 10.5f, y = 11.5f;
    emit cmd->WhatsThis(x, y);
    ASSERT_EQ(helpCalls.size(), 1u);
    EXPECT_EQ(helpCalls[0].pos, QPoint(10, 12));
    EXPECT_EQ(helpCalls[0].font, "Verdana,8.5");
    EXPECT_EQ(helpCalls[0].foreColor, 0x00FF0000L);
    EXPECT_EQ(helpCalls[0].owner, &window);
}

TEST_F(HtmlHelpTest, TopicsComeFromTheProgramFolderWhateverTheCurrentFolder) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(scratchPath()));
    // A decoy beside the current folder must not be taken.
    quorvtest::WriteFile(scratchPath("help/Quorv/FirstRun.htm"), "decoy");
    QWidget owner;
    modHTMLHelp::ShowHelpTopic(&owner, "Quorv.chm", "FirstRun.htm");
    // The current folder is put back before the first check on the call, since a failing ASSERT
    // would leave the test and keep later ones in the scratch folder.
    QDir::setCurrent(previous);

    ASSERT_EQ(helpCalls.size(), 1u);
    EXPECT_EQ(helpCalls[0].kind, vb::HelpCall::Topic);
    EXPECT_EQ(helpCalls.topics(), QStringList{"Quorv.chm|FirstRun.htm"});
    EXPECT_EQ(helpCalls[0].owner, &owner);
    EXPECT_EQ(vb::HelpTopicPath(helpCalls[0].helpFile, helpCalls[0].topic),
              programFolder() + "/help/Quorv/FirstRun.htm");
}

} // namespace
