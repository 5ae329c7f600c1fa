/*
 * Drives the import dialog against a local HTTP server and a recruiting database, with no outside
 * host involved. A test opens the dialog in one of its two modes, fills controls, then calls an
 * import method or clicks a button. It judges the outcome by status captions, recorded message
 * boxes, request targets, database rows, help and shell calls, or widget geometry. The web address
 * setting written in SetUp ties the dialog to the server, so it has to be in place before anything
 * is requested. A state file in the data folder carries the entries from one dialog to the next,
 * even across modes.
 */
#include "recruiting/jobboard/ui/frmnessaryimport.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/sessionuser.h"
#include "core/ui/listhelpers.h"
#include "core/ui/styleform.h"
#include "httpserver.h"
#include "platform/settings.h"
#include "recruiting/jobboard/nessary.h"
#include "recruitdb.h"
#include "shell/shellservices.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using quorvtest::HttpServer;

// Fixture that adds a scripted web server to the recruiting database, along with twips helpers
// that let the layout tests state places in the dialog's own units.
class NessaryImportDialog : public RecruitDb {
protected:
    HttpServer server;
    void SetUp() override {
        RecruitDb::SetUp();
        modMain::gAppOptions.Init("RecallDialogState`True`");
        // The dialog takes its address from this setting. The trailing slash matters to the tests
        // that compare with server.url("/") exactly.
        vb::SaveSetting("JobBoardWebSite", server.url("/"));
        // An import asks for the ping page first and then for the import page, so both need a
        // reply. The empty body below is what yields "Request returned 0 results...".
        server.reply("/cgi-bin/ping.pl", 200, "ok");
        server.reply("/cgi-bin/import_into_quorvane.pl", 200, "<html><body></body></html>");
    }
    // Builds the dialog in the order its methods rely on: InitForm chooses the mode, RestoreState
    // then lays saved entries over the opening values, and only then is it shown. Pass false for
    // restore when a test needs the opening state whatever file is on disk. The caller owns the
    // result, and letting it go also ends the dialog.
    std::unique_ptr<frmNessaryImport> Open(const QString& mode, bool restore = true) {
        auto d = std::make_unique<frmNessaryImport>();
        // Set before any request can start, so that a reply that never comes holds a test up for
        // two seconds at most per wait.
        d->RequestTimeoutMs = 2000;
        d->InitForm(mode);
        if (restore)
            d->RestoreState();
        d->show();
        return d;
    }
    // One file serves both modes; tests read it after a dialog has gone or plant their own text
    // before opening one.
    QString StateFile() const { return dataFolder() + "/QuorvNessaryImport.tmp"; }
    // The window's height in twips with its borders and title bar, as the dialog counts it.
    static int OuterHeight(const QWidget* w) { return qRound(modControls::PixelsToTwipsY(w->height())) + 405; }
    // Goes the other way from OuterHeight: an outer height of 4140 twips less 405 for borders and
    // title bar leaves 3735, which is then converted to pixels.
    static int ClientHeight(int outerTwips) { return modUI::TwipsRect(0, 0, 0, outerTwips - 405).height(); }
    static QRect Twips(int left, int top, int width, int height) { return modUI::TwipsRect(left, top, width, height); }
    // Uses the same conversion as the full rectangles, so a lone top coordinate is rounded as
    // theirs is.
    static int Top(int twips) { return Twips(0, twips, 0, 0).y(); }
};

TEST_F(NessaryImportDialog, EachModeShowsItsOwnFrame) {
    auto screen = Open(modNessary::kScreenNameMode);
    EXPECT_TRUE(screen->fra[1]->isVisible());
    EXPECT_FALSE(screen->fra[2]->isVisible());
    EXPECT_EQ(screen->windowTitle(), "Import Nessary Page");
    EXPECT_EQ(screen->property("HelpContextID").toInt(), 13037);
    EXPECT_EQ(screen->qvlbl[5]->Caption(), "Status: Ready");
    // This button asks for help. Both clicks are recorded in helpCalls and compared at the end, so
    // the order of the two modes matters.
    screen->cmd[1]->click();
    auto search = Open(modNessary::kSearchResultsMode);
    EXPECT_FALSE(search->fra[1]->isVisible());
    EXPECT_TRUE(search->fra[2]->isVisible());
    EXPECT_EQ(search->windowTitle(), "Import Nessary Search Results");
    EXPECT_EQ(search->property("HelpContextID").toInt(), 13038);
    // The Master's country and state are preset.
    EXPECT_EQ(search->cbo[0]->List(search->cbo[0]->ListIndex()), "United States");
    EXPECT_EQ(search->cbo[2]->List(search->cbo[2]->ListIndex()), "New York");
    search->cmd[1]->click();
    EXPECT_EQ(helpCalls.topics(), (QStringList{"Quorv.chm|UsingOtherImportNessaryPage.htm",
                                               "Quorv.chm|UsingOtherImportNessarySearchResults.htm"}));
}

// Collects one prompt per refused entry, in the order the entries are tried, and then proves that
// not even the ping page was requested.
TEST_F(NessaryImportDialog, BadEntriesAreToldBeforeAnyRequest) {
    auto screen = Open(modNessary::kScreenNameMode);
    // Blanks alone count as a missing screen name, although a name with other characters is sent
    // with its leading blank.
    screen->qvtxt[5]->setText("  ");
    screen->ImportPageByScreenName();
    auto search = Open(modNessary::kSearchResultsMode);
    // Area code chosen, then a country without area codes.
    search->qvopt[2]->setValue(true);
    // Setting the value and running the click handler are two separate steps here; the handler
    // brings the enabled text boxes into line with the chosen option.
    search->qvopt_Click(2);
    // Area code stays the chosen option while the country change hides it, so the search below has
    // no usable field and is refused.
    modUI::SelectListItemByText(*search->cbo[0], "Canada");
    EXPECT_TRUE(search->qvopt[2]->isHidden());
    search->ImportSearchResults();
    modUI::SelectListItemByText(*search->cbo[0], "United States");
    // "12" is too short, while "1.2" has the right length of three but is not all digits, so a
    // length check alone would let it through.
    for (const char* code : {"12", "1.2"}) {
        search->qvtxt[2]->setText(code);
        search->ImportSearchResults();
    }
    search->qvopt[0]->setValue(true);
    search->qvopt_Click(0);
    EXPECT_TRUE(search->qvtxt[0]->isEnabled());
    EXPECT_FALSE(search->qvtxt[2]->isEnabled());
    search->qvtxt[0]->setText("");
    search->ImportSearchResults();
    QStringList firstLines;
    // Only the text before the first line break is compared, which leaves the advice further down
    // in the prompts free to change.
    for (const QString& p : msgBoxes.prompts())
        firstLines << p.section("\r\n", 0, 0);
    EXPECT_EQ(firstLines, (QStringList{"Missing screen name.", "Invalid search field selection.", "Invalid area code.",
                                       "Invalid area code.", "Missing city."}));
    EXPECT_TRUE(server.requestLines().isEmpty());
}

// Checks the exact targets: a blank goes out as %20, "*" as %2A, and the leading blank of the
// screen name is kept as typed.
TEST_F(NessaryImportDialog, TheRequestsCarryTheEntriesAsTyped) {
    auto search = Open(modNessary::kSearchResultsMode);
    // Index 1 of this list is what appears as database=w in both searches.
    search->cbo[3]->setListIndex(1);
    modUI::SelectListItemByText(*search->cbo[2], "California");
    search->qvtxt[0]->setText("San Jose-Central");
    // No option has been clicked yet, so this search goes by City, the option the dialog opens
    // with.
    search->ImportSearchResults();
    search->qvopt[1]->setValue(true);
    search->qvopt_Click(1);
    search->qvtxt[1]->setText("Miami*");
    search->ImportSearchResults();
    auto screen = Open(modNessary::kScreenNameMode);
    screen->qvtxt[5]->setText(" Vev Zaz");
    screen->ImportPageByScreenName();
    // The web client sends the encoded hyphen ("%2D") as the hyphen it stands for.
    EXPECT_EQ(server.requestTargets(),
              (QStringList{"/cgi-bin/ping.pl",
                           "/cgi-bin/import_into_quorvane.pl?database=w&Country=United%20States&State=California&"
                           "City=San%20Jose-Central",
                           "/cgi-bin/ping.pl",
                           "/cgi-bin/import_into_quorvane.pl?database=w&Country=United%20States&State=California&"
                           "Zip=Miami%2A",
                           "/cgi-bin/ping.pl", "/cgi-bin/import_into_quorvane.pl?ScreenName=%20Vev%20Zaz&database=a"}));
    EXPECT_EQ(search->qvlbl[0]->Caption(), "Status: Request returned 0 results...");
    EXPECT_EQ(screen->qvlbl[5]->Caption(), "Status: Request returned 0 results...");
    EXPECT_FALSE(search->IsImportedContacts);
}

// The reply carries one INSERT statement ended by "|". The same page is fetched twice, answered
// first with No and then with Yes.
TEST_F(NessaryImportDialog, AConfirmedImportMarksTheDialog) {
    server.reply("/cgi-bin/import_into_quorvane.pl", 200,
                 "<body>INSERT INTO Contacts (first_name, last_name, mi) VALUES (\"Ann\",\"Berg\",\"\")|</body>");
    auto screen = Open(modNessary::kScreenNameMode);
    screen->qvtxt[5]->setText("ann");
    // Answers are set before the import because the question comes up inside the call.
    msgBoxes.answer(vb::vbNo);
    screen->ImportPageByScreenName();
    EXPECT_FALSE(screen->IsImportedContacts);
    msgBoxes.answer(vb::vbYes);
    screen->ImportPageByScreenName();
    EXPECT_TRUE(screen->IsImportedContacts);
    // Exactly one row after two runs shows that the refused import stored nothing.
    EXPECT_EQ(Count("Contacts"), 1);
    EXPECT_EQ(screen->qvlbl[5]->Caption(), "Status: 1  Nessary Page was imported.");
}

TEST_F(NessaryImportDialog, TheFieldsComeBackInEitherMode) {
    {
        auto search = Open(modNessary::kSearchResultsMode);
        search->cbo[3]->setListIndex(1);
        modUI::SelectListItemByText(*search->cbo[0], "Canada");
        search->qvtxt[4]->setText("Ontario");
        search->qvopt[1]->setValue(true);
        search->qvopt_Click(1);
        search->qvtxt[1]->setText("K1A*");
        // Closes the dialog, which writes the state file; the block then destroys it before the
        // next one opens.
        search->cmd[0]->click();
    }
    const QString written = quorvtest::ReadFile(StateFile());
    // Fourteen fields, each ended by "|": the screen name, four list positions, the text
    // "Ontario", and four pairs of option value and option text. The empty screen name is why the
    // file starts with a bar.
    EXPECT_EQ(written.count('|'), 14);
    EXPECT_TRUE(written.startsWith("|0|1|"));
    EXPECT_TRUE(written.endsWith("|Ontario|False||True|K1A*|False||False||"));
    // Opened in the other mode on purpose: the search entries have to come back even though their
    // frame is not visible here.
    auto screen = Open(modNessary::kScreenNameMode);
    EXPECT_EQ(screen->cbo[3]->ListIndex(), 1);
    EXPECT_EQ(screen->cbo[0]->List(screen->cbo[0]->ListIndex()), "Canada");
    EXPECT_TRUE(screen->qvopt[1]->Value());
    EXPECT_FALSE(screen->qvopt[0]->Value());
    EXPECT_TRUE(screen->qvtxt[1]->isEnabled());
    EXPECT_EQ(screen->qvtxt[1]->Text(), "K1A*");
}

// The planted text has the right fourteen fields, but "maybe" stands where True or False belongs.
// The name and the list position -1 come earlier and are still applied, while the file itself is
// removed.
TEST_F(NessaryImportDialog, ABadStateFileIsDeletedAndANoneTypeAsksForOne) {
    quorvtest::WriteFile(StateFile(), "Vev|-1|0|5|0||maybe|x|False||False||False||");
    {
        // Nothing clicks Close on this dialog; the end of the block is enough to leave a new state
        // file behind.
        auto screen = Open(modNessary::kScreenNameMode);
        EXPECT_EQ(screen->qvtxt[5]->Text(), "Vev");
        EXPECT_EQ(screen->cbo[1]->ListIndex(), -1);
        EXPECT_FALSE(QFile::exists(StateFile()));
        // The restored -1 leaves the type list without a selection, so the import stops with a
        // message.
        screen->ImportPageByScreenName();
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid assistant wanted or available selection."));
    }
    // The closing wrote a fresh file.
    EXPECT_TRUE(QFile::exists(StateFile()));
    // A text holding "|" makes more than fourteen fields: nothing is restored.
    quorvtest::WriteFile(StateFile(), "a|b|0|0|0|0||True||False||False||False||");
    // The bar inside "a|b" makes fifteen fields, which would put the later ones a place off, so
    // even the screen name stays empty.
    auto again = Open(modNessary::kScreenNameMode);
    EXPECT_EQ(again->qvtxt[5]->Text(), "");
}

TEST_F(NessaryImportDialog, TheVisitButtonsOpenTheConfiguredAddress) {
    auto search = Open(modNessary::kSearchResultsMode);
    search->qvcmd[3]->ButtonClick();
    ASSERT_EQ(shellCalls.size(), 1u);
    // The address may be handed over as an argument of a launching program or be the program entry
    // itself; either form passes.
    EXPECT_TRUE(shellCalls[0].arguments.join(" ").contains(server.url("/")) || shellCalls[0].program == server.url("/"))
        << shellCalls[0].program.toStdString() << " " << shellCalls[0].arguments.join(" ").toStdString();
}

TEST_F(NessaryImportDialog, TheJobBoardAddressIsAWebAddressJoinedByOneSlash) {
    struct Case {
        QString base, path, joined;
    } cases[] = {{"http://h", "/index.php?cmd=x", "http://h/index.php?cmd=x"},
                 {"http://h/", "cgi-bin/ping.pl", "http://h/cgi-bin/ping.pl"},
                 {"https://h//", "//a", "https://h/a"},
                 {"http://h/", "", "http://h/"}};
    for (const Case& c : cases)
        EXPECT_EQ(modShell::JoinWebPath(c.base, c.path), c.joined);
    EXPECT_EQ(modShell::JobBoardWebSite(), server.url("/"));
    // Anything but an http or https address, including a bare host name or an empty setting, falls
    // back to the address held by Services().
    for (const char* refused : {"ftp://jobs.example/", "file:///etc", "jobs.example", ""}) {
        vb::SaveSetting("JobBoardWebSite", refused);
        EXPECT_EQ(modShell::JobBoardWebSite(), modShell::Services().JobBoardWebSite) << refused;
    }
    vb::SaveSetting("JobBoardWebSite", "https://jobs.example/board/");
    // The base keeps its own path: "/board/" stays in front of the joined page.
    EXPECT_EQ(modShell::JobBoardUrl("/cgi-bin/ping.pl"), "https://jobs.example/board/cgi-bin/ping.pl");
}

// Each mode opens at its height with its frame at the top and Close and Help
// 1060 twips above the window's bottom; the search options stand at their
// rows for the United States and one and two rows lower for other countries.
// The Screen Name frame, which the window walk never shows, is clear at both
// font sizes.
TEST_F(NessaryImportDialog, EachModeStandsAtItsTwipsPlaces) {
    // Opened without restoring, so that saved entries cannot choose another country and shift the
    // rows.
    auto search = Open(modNessary::kSearchResultsMode, false);
    EXPECT_EQ(search->height(), ClientHeight(4140));
    EXPECT_EQ(search->fra[2]->y(), 0);
    for (int i : {0, 1})
        EXPECT_EQ(search->cmd[i]->y(), Top(4140 - 1060));
    // Tops in twips, with -1 for an option that is hidden outside the United States. A row is 375
    // twips, so option 0 moves from 405 to 780 and option 1 from 780 to 1155.
    struct Row {
        int option, usTop, otherTop;
    } rows[] = {{0, 405, 780}, {1, 780, 1155}, {2, 1155, -1}, {3, 1530, -1}};
    // Coming back to the United States at the end shows that the shift is undone and does not add
    // up over changes.
    for (const QString country : {"United States", "Canada", "United States"}) {
        modUI::SelectListItemByText(*search->cbo[0], country);
        const bool us = country == "United States";
        for (const Row& r : rows) {
            SCOPED_TRACE(country.toStdString() + " option " + std::to_string(r.option));
            const int top = us ? r.usTop : r.otherTop;
            EXPECT_EQ(search->qvopt[r.option]->isVisible(), top >= 0);
            if (top < 0)
                continue;
            EXPECT_EQ(search->qvopt[r.option]->y(), Top(top));
            // A text box starts 30 twips above its option: for option 0 at 405 that is 375.
            EXPECT_EQ(search->qvtxt[r.option]->y(), Top(top - 30));
        }
        EXPECT_EQ(quorvtest::Crowded(search->fra[2]), QStringList()) << country.toStdString();
    }
    EXPECT_EQ(search->cbo[0]->geometry(), Twips(120, 1080, 2415, 360));
    EXPECT_EQ(search->qvcmd[3]->geometry(), Twips(4335, 2550, 1905, 405));

    for (float size : {modMain::gsngNormalFontSize, modMain::gsngLargeFontSize}) {
        // The font size is global, so it is set before the dialog is built.
        modMain::gsngFontSize = size;
        auto screen = Open(modNessary::kScreenNameMode, false);
        EXPECT_EQ(screen->height(), ClientHeight(2860));
        EXPECT_EQ(screen->fra[1]->y(), 0);
        EXPECT_EQ(screen->cmd[0]->y(), Top(2860 - 1060));
        EXPECT_EQ(screen->qvtxt[5]->geometry(), Twips(1560, 240, 2655, 375));
        EXPECT_EQ(screen->qvcmd[0]->geometry(), Twips(4335, 225, 1905, 405));
        EXPECT_EQ(quorvtest::Crowded(screen->fra[1]), QStringList()) << size;
        // QRect::bottom() is the last row inside the frame, so a strictly greater y means the
        // button does not overlap it.
        EXPECT_GT(screen->cmd[0]->y(), screen->fra[1]->geometry().bottom());
    }
}

// Resizing moves Close and Help to 1060 twips above the new bottom and leaves
// everything else in place; the dialog does not shrink below its opening size.
TEST_F(NessaryImportDialog, ResizingKeepsCloseAndHelpAtTheBottom) {
    auto d = Open(modNessary::kSearchResultsMode, false);
    const QSize opening = d->size();
    // Geometry is relative to the parent, so controls nested in the frames can be compared
    // directly with their places before the resize.
    std::map<QWidget*, QRect> places;
    for (QWidget* w : d->findChildren<QWidget*>())
        places[w] = w->geometry();
    d->resize(opening + QSize(Twips(0, 0, 900, 0).width(), Twips(0, 0, 0, 1200).height()));
    QApplication::processEvents();
    EXPECT_EQ(d->height(), opening.height() + Twips(0, 0, 0, 1200).height());
    for (const auto& [w, place] : places) {
        // In twips the window grows from 4140 to about 5340, taking these two buttons from 3080 to
        // about 4280. Only y changes.
        if (w == d->cmd[0] || w == d->cmd[1])
            EXPECT_EQ(w->geometry(), place.translated(0, Top(OuterHeight(d.get()) - 1060) - place.y()))
                << w->objectName().toStdString();
        else
            EXPECT_EQ(w->geometry(), place) << w->objectName().toStdString();
    }
    // Asks for less than the opening size; the dialog is expected to hold its minimum and put the
    // buttons back where they started.
    d->resize(opening - QSize(40, 60));
    QApplication::processEvents();
    EXPECT_EQ(d->size(), opening);
    EXPECT_EQ(d->cmd[1]->y(), places[d->cmd[1]].y());
}

// Both Visit buttons are picture buttons with the globe, which ships.
TEST_F(NessaryImportDialog, TheVisitButtonsCarryTheGlobe) {
    auto d = Open(modNessary::kScreenNameMode, false);
    // Both buttons carry their picture in either mode, so one dialog is enough to check them.
    for (int i : {2, 3}) {
        EXPECT_EQ(d->qvcmd[i]->ObjectID(), 101) << i;
        EXPECT_EQ(d->qvcmd[i]->PictureID(), 119) << i;
        EXPECT_FALSE(d->qvcmd[i]->Picture().isNull()) << i;
        EXPECT_FALSE(d->qvcmd[i]->PictureRect().isEmpty()) << i;
    }
    EXPECT_FALSE(modUI::LoadResPicture(119, false).isNull());
    QFile log(dataFolder() + "/err.log");
    // The log may not exist when nothing was written to it, and that counts as a pass.
    if (log.open(QIODevice::ReadOnly))
        EXPECT_FALSE(log.readAll().contains("Missing picture"));
}

// Alt+I typed in the Screen Name box acts as from the Type list: the focus goes to
// "&Import Page", and the name typed stays; Space there then asks for the page.
TEST_F(NessaryImportDialog, AltIFromTheScreenNameBoxReachesImportPage) {
    // The Type list pass sets the expected behaviour, and the pass from the text box has to match
    // it.
    for (const bool fromTheBox : {false, true}) {
        SCOPED_TRACE(fromTheBox ? "from the Screen Name box" : "from the Type list");
        // The server outlives both passes, so the first pass's requests would otherwise show up in
        // the second comparison.
        server.clearRequests();
        // Not restored, because the previous pass's dialog leaves its entries in the state file
        // and "Vev" would already be in the box.
        auto screen = Open(modNessary::kScreenNameMode, false);
        screen->activateWindow();
        // Without an active window QApplication::focusWidget() returns null and the key events
        // below would have no target.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        QLineEdit* box = screen->qvtxt[5]->InnerBox();
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QTest::keyClicks(box, "Vev");
        if (!fromTheBox)
            screen->cbo[1]->setFocus(Qt::TabFocusReason);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // Sent to whichever widget really holds the focus, so the key takes the path it would take
        // for a user.
        QTest::keyClick(focus, Qt::Key_I, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), screen->qvcmd[0]);
        EXPECT_EQ(screen->qvtxt[5]->Text(), "Vev");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(server.requestTargets(),
                  (QStringList{"/cgi-bin/ping.pl", "/cgi-bin/import_into_quorvane.pl?ScreenName=Vev&database=a"}));
    }
}
