#include "recruiting/jobboard/ui/frmnessaryimport.h"

#include "controls/qvchoice.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/ui/listhelpers.h"
#include "httpserver.h"
#include "platform/settings.h"
#include "recruiting/jobboard/nessary.h"
#include "recruitdb.h"

#include <QFile>
#include <QPushButton>

using quorvtest::HttpServer;

class NessaryImportDialog : public RecruitDb {
protected:
    HttpServer server;
    void SetUp() override {
        RecruitDb::SetUp();
        modMain::gAppOptions.Init("RecallDialogState`True`");
        vb::SaveSetting("JobBoardWebSite", server.url("/"));
        server.reply("/cgi-bin/ping.pl", 200, "ok");
        server.reply("/cgi-bin/import_into_quorvane.pl", 200, "<html><body></body></html>");
    }
    std::unique_ptr<frmNessaryImport> Open(const QString& mode, bool restore = true) {
        auto d = std::make_unique<frmNessaryImport>();
        d->RequestTimeoutMs = 2000;
        d->InitForm(mode);
        if (restore)
            d->RestoreState();
        d->show();
        return d;
    }
    QString StateFile() const { return dataFolder() + "/QuorvNessaryImport.tmp"; }
};

TEST_F(NessaryImportDialog, EachModeShowsItsOwnFrame) {
    auto screen = Open(modNessary::kScreenNameMode);
    EXPECT_TRUE(screen->fra[1]->isVisible());
    EXPECT_FALSE(screen->fra[2]->isVisible());
    EXPECT_EQ(screen->windowTitle(), "Import Nessary Page");
    EXPECT_EQ(screen->property("HelpContextID").toInt(), 13037);
    EXPECT_EQ(screen->qvlbl[5]->Caption(), "Status: Ready");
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

TEST_F(NessaryImportDialog, BadEntriesAreToldBeforeAnyRequest) {
    auto screen = Open(modNessary::kScreenNameMode);
    screen->qvtxt[5]->setText("  ");
    screen->ImportPageByScreenName();
    auto search = Open(modNessary::kSearchResultsMode);
    // Area code chosen, then a country without area codes.
    search->qvopt[2]->setValue(true);
    search->qvopt_Click(2);
    modUI::SelectListItemByText(*search->cbo[0], "Canada");
    EXPECT_TRUE(search->qvopt[2]->isHidden());
    search->ImportSearchResults();
    modUI::SelectListItemByText(*search->cbo[0], "United States");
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
    for (const QString& p : msgBoxes.prompts())
        firstLines << p.section("\r\n", 0, 0);
    EXPECT_EQ(firstLines, (QStringList{"Missing screen name.", "Invalid search field selection.", "Invalid area code.",
                                       "Invalid area code.", "Missing city."}));
    EXPECT_TRUE(server.requestLines().isEmpty());
}

TEST_F(NessaryImportDialog, TheRequestsCarryTheEntriesAsTyped) {
    auto search = Open(modNessary::kSearchResultsMode);
    search->cbo[3]->setListIndex(1);
    modUI::SelectListItemByText(*search->cbo[2], "California");
    search->qvtxt[0]->setText("San Jose-Central");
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

TEST_F(NessaryImportDialog, AConfirmedImportMarksTheDialog) {
    server.reply("/cgi-bin/import_into_quorvane.pl", 200,
                 "<body>INSERT INTO Contacts (first_name, last_name, mi) VALUES (\"Ann\",\"Berg\",\"\")|</body>");
    auto screen = Open(modNessary::kScreenNameMode);
    screen->qvtxt[5]->setText("ann");
    msgBoxes.answer(vb::vbNo);
    screen->ImportPageByScreenName();
    EXPECT_FALSE(screen->IsImportedContacts);
    msgBoxes.answer(vb::vbYes);
    screen->ImportPageByScreenName();
    EXPECT_TRUE(screen->IsImportedContacts);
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
        search->cmd[0]->click();
    }
    const QString written = quorvtest::ReadFile(StateFile());
    EXPECT_EQ(written.count('|'), 14);
    EXPECT_TRUE(written.startsWith("|0|1|"));
    EXPECT_TRUE(written.endsWith("|Ontario|False||True|K1A*|False||False||"));
    auto screen = Open(modNessary::kScreenNameMode);
    EXPECT_EQ(screen->cbo[3]->ListIndex(), 1);
    EXPECT_EQ(screen->cbo[0]->List(screen->cbo[0]->ListIndex()), "Canada");
    EXPECT_TRUE(screen->qvopt[1]->Value());
    EXPECT_FALSE(screen->qvopt[0]->Value());
    EXPECT_TRUE(screen->qvtxt[1]->isEnabled());
    EXPECT_EQ(screen->qvtxt[1]->Text(), "K1A*");
}

TEST_F(NessaryImportDialog, ABadStateFileIsDeletedAndANoneTypeAsksForOne) {
    quorvtest::WriteFile(StateFile(), "Vev|-1|0|5|0||maybe|x|False||False||False||");
    {
        auto screen = Open(modNessary::kScreenNameMode);
        EXPECT_EQ(screen->qvtxt[5]->Text(), "Vev");
        EXPECT_EQ(screen->cbo[1]->ListIndex(), -1);
        EXPECT_FALSE(QFile::exists(StateFile()));
        screen->ImportPageByScreenName();
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid assistant wanted or available selection."));
    }
    // The closing wrote a fresh file.
    EXPECT_TRUE(QFile::exists(StateFile()));
    // A text holding "|" makes more than fourteen fields: nothing is restored.
    quorvtest::WriteFile(StateFile(), "a|b|0|0|0|0||True||False||False||False||");
    auto again = Open(modNessary::kScreenNameMode);
    EXPECT_EQ(again->qvtxt[5]->Text(), "");
}
