// The Recruitment Manager on a real data file in a temporary data folder, with
// its controls offscreen and its boxes, input boxes and dialogs scripted.
#include "recruiting/window/frmmdirecruit.h"

#include "controls/captiontext.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "documentcount.h"
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/seedrows.h"
#include "core/sessionuser.h"
#include "core/statefiles.h"
#include "core/ui/listhelpers.h"
#include "core/ui/statechoices.h"
#include "documents/docindex.h"
#include "documents/docsearch.h"
#include "documents/fileio.h"
#include "documents/html.h"
#include "documents/ui/documentspane.h"
#include "documents/ui/frmgetfilepath.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/ui/popupmenu.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "recruiting/sheetcontrols.h"
#include "recruiting/jobboard/ui/frmnessaryimport.h"
#include "recruiting/window/frminterview.h"
#include "recruiting/window/interviewstab.h"
#include "recruiting/window/jobdocstab.h"
#include "recruiting/window/preferencestab.h"
#include "schedule/frmcategory.h"
#include "support/httpserver.h"
#include "support/rightclick.h"
#include "recruitingfile.h"
#include "showninterviewer.h"
#include "testsupport.h"
#include "textclick.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QCloseEvent>
#include <QGroupBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTest>
#include <QScreen>

using modRecruiting::frmMDIRecruit;

namespace {

const QString kToday = "12/12/26";

class RecruitTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        vb::SetClockForTests(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        OpenRecruitingFile(dataFolder());
    }
    void TearDown() override {
        window.reset();
        modMain::gdbMain->Close();
        vb::SetClockForTests(std::nullopt);
        Fixture::TearDown();
    }
    static void Exec(const QString& sql, const dao::Params& params = {}) { modMain::gdbMain->Execute(sql, params); }
    static int Count(const QString& table, const QString& name = QString()) {
        const vb::Variant v =
            name.isNull() ? modMain::gdbMain->Scalar("SELECT COUNT(*) FROM [" + table + "]")
                          : modMain::gdbMain->Scalar("SELECT COUNT(*) FROM [" + table + "] WHERE [name] = ?", {vb::Variant(name)});
        return int(vb::TextOf(v).toInt());
    }
    // The job tables with a row each, so that opening the window seeds nothing of them.
    static void FillJobTables() {
        Exec("INSERT INTO [Job Description] ([Heading], [Text], [Index]) VALUES ('Duties', 'Care', 0)");
        Exec("INSERT INTO [Job Application] ([Item], [Text], [Type], [Index]) VALUES ('Name', '', 'Write In', 0)");
    }
    frmMDIRecruit* Open(bool show = true) {
        window = std::make_unique<frmMDIRecruit>();
        window->resize(900, 700);
        window->RestoreState();
        if (show)
            window->show();
        return window.get();
    }
    QStringList Items(int combo) const {
        QStringList items;
        QvCboList3* list = window->qvcbol.at(combo);
        for (int i = 0; i < list->ListCount(); ++i)
            items << list->List(i);
        return items;
    }
    QString Selected(int combo) const {
        QvCboList3* list = window->qvcbol.at(combo);
        return list->ListIndex() >= 0 ? list->List(list->ListIndex()) : QString();
    }
    // Answers the name dialog through its own OK with each text in turn while
    // the dialog refuses them; a null text presses Cancel.
    void NameAnswer(const QStringList& texts, QStringList* captions = nullptr, QStringList* proposals = nullptr) {
        onModal([texts, captions, proposals](QDialog* d) {
            auto* c = qobject_cast<frmCategory*>(d);
            EXPECT_NE(c, nullptr);
            if (!c)
                return int(QDialog::Rejected);
            if (captions)
                *captions << c->windowTitle();
            if (proposals)
                *proposals << c->qvtxt->Text();
            for (const QString& text : texts) {
                if (text.isNull()) {
                    c->cmd.at(1)->click();
                    return int(QDialog::Rejected);
                }
                c->qvtxt->setText(text);
                c->cmd.at(0)->click();
                if (c->Response == "OK")
                    return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
    }
    void NameAnswer(const QString& text, QStringList* captions = nullptr, QStringList* proposals = nullptr) {
        NameAnswer(QStringList{text}, captions, proposals);
    }
    // The tab shown at each box: "pane/mode".
    QStringList RecordTabsAtBoxes(const std::function<void()>& run) {
        QStringList tabs;
        auto previous = vb::SetMsgBoxHandler([this, &tabs](const vb::MsgBoxCall& call) {
            tabs << QString::number(window ? window->ShownPane() : -1) + "/" +
                        QString::number(window ? window->JobDocumentMode : -1) + " " + call.prompt.section("\r\n", 0, 0);
            return vb::MsgBoxDefaultResult(call.buttons);
        });
        run();
        vb::SetMsgBoxHandler(previous);
        return tabs;
    }
    std::unique_ptr<frmMDIRecruit> window;
};

// ---- Activation ----

// A real right-button press and release on a tab's list, option, picker or check box
// pops the tab's own menu and no other.
TEST_F(RecruitTest, ARealRightClickPopsOnlyTheTabsMenu) {
    FillJobTables();
    frmMDIRecruit* w = Open();
    QApplication::processEvents();
    struct Case {
        int pane;
        QWidget* control;
        const char* title;
    };
    const Case cases[] = {
        {0, w->qvlstnochk[100], "Contacts"}, {3, w->qvopt[400], "Documents"}, {3, w->qvdt[400], "Documents"},
        {3, w->qvlst, "Documents"},          {3, w->qvlv[400], "Documents"},  {4, w->qvlstchk[500], "Job Description"},
        {4, w->qvchk, "Job Description"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.control);
        SCOPED_TRACE(c.control->objectName().toStdString());
        w->qvcmd_click(c.pane);
        QApplication::processEvents();
        const std::optional<quorvtest::PopupCall> menu = quorvtest::OnlyWindowMenu(popups, c.control);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->title, c.title);
    }
}

// Where a right click pops the tab's menu, from the release: 30 twips right and
// down on a button, label, picker, list, the folder list or the flyer box, 60 on
// an option, and right at the pointer on the documents list.
TEST_F(RecruitTest, TabMenusPopAtTheirOffsetFromTheRelease) {
    FillJobTables();
    frmMDIRecruit* w = Open();
    QApplication::processEvents();
    // The documents' month picker takes part in the search by type and date.
    const auto show = [w](const quorvtest::MenuOffsetCase& c) {
        w->qvcmd_click(c.pane);
        if (c.pane == 3)
            w->qvopt[401]->setValue(true);
    };
    quorvtest::ExpectMenuOffsets(popups, show,
                                 {{0, w->qvcmd[100], 30},    {0, w->qvcmd[109], 30},    {0, w->qvlstnochk[100], 30},
                                  {0, w->qvlbl[101], 30},    {0, w->qvlbl[100], 30},
                                  {3, w->qvopt[400], 60},    {3, w->qvopt[401], 60},    {3, w->qvdt[400], 30},
                                  {3, w->qvlst, 30},         {3, w->qvlv[400], 0},      {3, w->qvlbl[401], 30},
                                  {4, w->qvlstchk[500], 30}, {4, w->qvchk, 30}});
}

TEST_F(RecruitTest, FirstActivationFillsTheFourTablesWithTheirNoticesInOrder) {
    Exec("INSERT INTO [Default Job Description] ([Heading], [Text], [Index]) VALUES ('Duties', 'Care', 0)");
    Exec("INSERT INTO [Default Job Application] ([Item], [Text], [Type], [Index]) VALUES ('Name', '', 'Write In', 0)");
    const QStringList tabs = RecordTabsAtBoxes([this] { Open(); });
    ASSERT_EQ(tabs.size(), 5) << tabs.join("\n").toStdString();
    EXPECT_EQ(tabs[0], "1/0 Sample employee preference worksheets created.  ");
    EXPECT_EQ(tabs[1], "4/0 Default job description sections created.   ");
    EXPECT_EQ(tabs[2], "4/1 Default job application questions created.   ");
    EXPECT_EQ(tabs[3], "2/1 Sample interview sheets created.");
    EXPECT_TRUE(tabs[4].startsWith("0/1 Free online recruitment services at https://www.nessary.example.   "));
    EXPECT_EQ(Count("Preferences"), 2);
    EXPECT_EQ(Count("Interview Sheets"), 3);
    EXPECT_EQ(Count("Job Description"), 1);
    EXPECT_EQ(Count("Job Application"), 1);
    EXPECT_EQ(Items(200), QStringList({"Sample", "Sample Live In"}));
    EXPECT_EQ(window->qvlbl.at(0)->Caption(), "-   Recruitment Contacts");
    EXPECT_FALSE(window->SeedingOnActivate);

    // Only an empty interview sheet table: its tab and notice, then the contacts.
    window.reset();
    Exec("DELETE FROM [Interview Sheets]");
    const QStringList again = RecordTabsAtBoxes([this] { Open(); });
    ASSERT_EQ(again.size(), 2) << again.join("\n").toStdString();
    EXPECT_TRUE(again[0].startsWith("2/0 Sample interview sheets created."));
    EXPECT_TRUE(again[1].startsWith("0/0 Free online recruitment"));

    // Nothing empty: no tab changes and no notice; the focus coming back asks nothing.
    window.reset();
    const QStringList none = RecordTabsAtBoxes([this] {
        Open();
        window->Activate();
    });
    EXPECT_TRUE(none.isEmpty()) << none.join("\n").toStdString();
}

// ---- Worksheets ----

TEST_F(RecruitTest, WorksheetsNewEditUpdateAndSamples) {
    FillJobTables();
    Open();
    msgBoxes.clear();
    EXPECT_EQ(Selected(200), "Sample");
    EXPECT_EQ(window->qvPreferences->WorksheetName(), "Sample");
    EXPECT_GT(window->qvPreferences->Model().RowCount(), 5);

    // Two new worksheets the same day: the second proposal ends in "-1".
    QStringList proposals;
    NameAnswer("Mine", nullptr, &proposals);
    window->qvcmd_click(202);
    EXPECT_EQ(window->qvcmd.at(203)->Caption(), "&Update");
    EXPECT_TRUE(window->qvPreferences->EditMode());
    window->qvcmd_click(203);  // Update without changes: no question
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(window->qvcmd.at(203)->Caption(), "&Edit...");
    NameAnswer(QString(), nullptr, &proposals);
    Exec("INSERT INTO [Preferences] ([name]) VALUES ('My Prefs 12 12 26')");
    window->Preferences()->FillPreferencesWorksheetList(*window->qvcbol.at(200));
    window->qvcmd_click(202);
    EXPECT_EQ(proposals, QStringList({"My Prefs 12 12 26", "My Prefs 12 12 26-1"}));
    EXPECT_EQ(Count("Preferences", "Mine"), 1);

    // A changed sample: Yes files it under a new name; the sample row stays.
    modUI::SelectListItemByText(*window->qvcbol.at(200), "Sample");
    const QString sample = window->qvPreferences->GetPreferenceSheet();
    window->qvcmd_click(203);
    window->qvPreferences->Model().SetRowText(1, "Hours");
    QStringList captions;
    msgBoxes.answer(vb::vbYes);
    NameAnswer(QStringList{"Sample", "From Sample"}, &captions);  // "Sample" is reserved: refused
    window->qvcmd_click(203);
    EXPECT_EQ(captions.first(), "Save As (Sample Not Editable)...");
    EXPECT_TRUE(msgBoxes.shown("The name you typed is reserved for use by"));
    EXPECT_EQ(Selected(200), "From Sample") << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(window->qvPreferences->Model().Row(1).text, "Hours");
    EXPECT_EQ(vb::TextOf(modMain::gdbMain->Scalar("SELECT [Preferences] FROM [Preferences] WHERE [name] = 'Sample'")),
              sample);

    // Cancelled: the stored sample shows again.
    modUI::SelectListItemByText(*window->qvcbol.at(200), "Sample");
    window->qvcmd_click(203);
    window->qvPreferences->Model().SetRowText(1, "Changed");
    msgBoxes.answer(vb::vbYes);
    NameAnswer(QString());
    window->qvcmd_click(203);
    EXPECT_EQ(window->qvPreferences->GetPreferenceSheet(), sample);
    EXPECT_FALSE(window->qvPreferences->EditMode());

    // A sample changed with Yes on the switch question, then reloaded: the seed comes back.
    window->qvcmd_click(203);
    window->qvPreferences->Model().SetRowText(1, "Overwritten");
    msgBoxes.answer(vb::vbYes);
    modUI::SelectListItemByText(*window->qvcbol.at(200), "Mine");
    EXPECT_NE(vb::TextOf(modMain::gdbMain->Scalar("SELECT [Preferences] FROM [Preferences] WHERE [name] = 'Sample'")),
              sample);
    msgBoxes.answer(vb::vbYes);
    window->qvcmd_click(206);
    EXPECT_EQ(Selected(200), "Sample");
    EXPECT_EQ(window->qvPreferences->GetPreferenceSheet(), sample);
    EXPECT_EQ(Count("Preferences", "Mine"), 1);
    EXPECT_EQ(Count("Preferences", "Sample"), 1);
}

TEST_F(RecruitTest, AWorksheetNamedNameIsDeletedAlone) {
    FillJobTables();
    Exec("INSERT INTO [Preferences] ([name], [Preferences]) VALUES ('name', ''), ('Other', '')");
    Open(false);  // hidden: no question
    modUI::SelectListItemByText(*window->qvcbol.at(200), "name");
    window->qvcmd_click(204);
    EXPECT_EQ(Count("Preferences", "name"), 0);
    EXPECT_EQ(Count("Preferences", "Other"), 1);
    EXPECT_FALSE(Items(200).contains("name"));
}

TEST_F(RecruitTest, AFailedSaveKeepsTheChangesInEditMode) {
    FillJobTables();
    Exec("INSERT INTO [Preferences] ([name], [Preferences]) VALUES ('Mine', '')");
    Open();
    msgBoxes.clear();
    modUI::SelectListItemByText(*window->qvcbol.at(200), "Mine");
    window->qvcmd_click(203);
    window->qvPreferences->AddPreference("Drives");
    ASSERT_TRUE(window->qvPreferences->Modified());
    // A recordset that cannot be written.
    window->rcsPreferences = modMain::gdbMain->OpenRecordset("SELECT * FROM [Preferences]", dao::dbOpenSnapshot);
    msgBoxes.answer(vb::vbYes);
    window->qvcmd_click(203);
    EXPECT_TRUE(msgBoxes.shown("Unable to save the worksheet."));
    EXPECT_TRUE(window->qvPreferences->EditMode());
    EXPECT_TRUE(window->qvPreferences->Modified());
    EXPECT_EQ(window->qvcmd.at(203)->Caption(), "&Update");
    EXPECT_EQ(vb::TextOf(modMain::gdbMain->Scalar("SELECT [Preferences] FROM [Preferences] WHERE [name] = 'Mine'")), "");
}

TEST_F(RecruitTest, AFailedSaveInsideTheSaveQuestionIsToldAndStopsTheSwitchNewAndSamples) {
    FillJobTables();
    Exec("INSERT INTO [Preferences] ([name], [Preferences]) VALUES ('Mine', ''), ('Other', '')");
    Open();
    msgBoxes.clear();
    modUI::SelectListItemByText(*window->qvcbol.at(200), "Mine");
    window->qvcmd_click(203);
    window->qvPreferences->AddPreference("Drives");
    const QString typed = window->qvPreferences->GetPreferenceSheet();
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON [Preferences] BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const auto unsavedAndEditing = [&] {
        EXPECT_EQ(Selected(200), "Mine");
        EXPECT_EQ(window->qvPreferences->WorksheetName(), "Mine");
        EXPECT_TRUE(window->qvPreferences->EditMode());
        EXPECT_TRUE(window->qvPreferences->Modified());
        EXPECT_EQ(window->qvPreferences->GetPreferenceSheet(), typed);
        EXPECT_EQ(window->qvcmd.at(203)->Caption(), "&Update");
    };
    // Another worksheet chosen, Yes: the failure is told, the selection goes back.
    msgBoxes.answer(vb::vbYes);
    modUI::SelectListItemByText(*window->qvcbol.at(200), "Other");
    EXPECT_EQ(msgBoxes.size(), 2u);
    EXPECT_TRUE(msgBoxes.shown("Unable to save the worksheet.")) << msgBoxes.prompts().join("\n").toStdString();
    unsavedAndEditing();
    // New and Samples: told, and they do not run.
    const qsizetype dialogs = modalDialogs.size();
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    window->qvcmd_click(202);
    EXPECT_TRUE(msgBoxes.shown("Unable to save the worksheet."));
    EXPECT_EQ(modalDialogs.size(), dialogs); // no name asked
    unsavedAndEditing();
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    window->qvcmd_click(206);
    EXPECT_TRUE(msgBoxes.shown("Unable to save the worksheet."));
    EXPECT_FALSE(msgBoxes.shown("Confirm reload sample"));
    unsavedAndEditing();
    EXPECT_EQ(vb::TextOf(modMain::gdbMain->Scalar("SELECT [Preferences] FROM [Preferences] WHERE [name] = 'Mine'")), "");
    // The write possible again: the next switch saves and shows the other worksheet.
    Exec("DROP TRIGGER refuse");
    msgBoxes.answer(vb::vbYes);
    modUI::SelectListItemByText(*window->qvcbol.at(200), "Other");
    EXPECT_EQ(Selected(200), "Other");
    EXPECT_FALSE(window->qvPreferences->EditMode());
    EXPECT_EQ(vb::TextOf(modMain::gdbMain->Scalar("SELECT [Preferences] FROM [Preferences] WHERE [name] = 'Mine'")), typed);
}

TEST_F(RecruitTest, AFailedSaveOfAnInterviewSheetInsideTheSaveQuestionIsToldAndStopsNewAndSamples) {
    FillJobTables();
    Exec("INSERT INTO [Interview Sheets] ([name], [Interview]) VALUES ('Sheet A', ' *|*'), ('Sheet B', ' *|*')");
    Open();
    msgBoxes.clear();
    window->qvcmd_click(2);
    modUI::SelectListItemByText(*window->qvcbol.at(300), "Sheet A");
    window->qvcmd_click(305);
    window->qvInterview->Model().TypeNotes("Asks about pets");
    ASSERT_TRUE(window->qvInterview->Modified());
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON [Interview Sheets] BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const auto unsavedAndEditing = [&] {
        EXPECT_EQ(Selected(300), "Sheet A");
        EXPECT_EQ(window->qvInterview->InterviewSheetName(), "Sheet A");
        EXPECT_TRUE(window->qvInterview->EditMode());
        EXPECT_TRUE(window->qvInterview->Modified());
        EXPECT_TRUE(window->qvInterview->GetInterviewSheet().contains("Asks about pets"));
    };
    msgBoxes.answer(vb::vbYes);
    modUI::SelectListItemByText(*window->qvcbol.at(300), "Sheet B");
    EXPECT_TRUE(msgBoxes.shown("Unable to save the interview sheet.")) << msgBoxes.prompts().join("\n").toStdString();
    unsavedAndEditing();
    const qsizetype dialogs = modalDialogs.size();
    for (int command : {300, 302}) {
        msgBoxes.clear();
        msgBoxes.answer(vb::vbYes);
        window->qvcmd_click(command);
        EXPECT_TRUE(msgBoxes.shown("Unable to save the interview sheet.")) << command;
        EXPECT_EQ(msgBoxes.size(), 2u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_EQ(modalDialogs.size(), dialogs) << command;
        unsavedAndEditing();
    }
    Exec("DROP TRIGGER refuse");
    msgBoxes.answer(vb::vbYes);
    modUI::SelectListItemByText(*window->qvcbol.at(300), "Sheet B");
    EXPECT_EQ(Selected(300), "Sheet B");
    EXPECT_TRUE(vb::TextOf(modMain::gdbMain->Scalar("SELECT [Interview] FROM [Interview Sheets] WHERE [name] = 'Sheet A'"))
                    .contains("Asks about pets"));
}

TEST_F(RecruitTest, TheJobDocumentMoveButtonsDrawArrowPictures) {
    FillJobTables();
    Open();
    window->qvcmd_click(5);
    for (int index : {500, 501}) {
        QvCmd3* move = window->qvcmd.at(index);
        EXPECT_EQ(move->Caption(), "") << index;
        EXPECT_FALSE(move->Picture().isNull()) << index;
        EXPECT_TRUE(move->rect().contains(move->PictureRect())) << index;
    }
    EXPECT_NE(window->qvcmd.at(500)->Picture().toImage(), window->qvcmd.at(501)->Picture().toImage());
}

TEST_F(RecruitTest, PagesEscapeTheSheetNames) {
    FillJobTables();
    Exec("INSERT INTO [Preferences] ([name], [Preferences]) VALUES ('A & <B>', '')");
    Open(false);
    modUI::SelectListItemByText(*window->qvcbol.at(200), "A & <B>");
    window->qvPreferences->AddPreference("Cooks <simple> meals & snacks");
    const QString page = window->Preferences()->BuildPreferencesWorksheetHtml("pw", "All Assistants", "12/12/2026");
    EXPECT_TRUE(page.contains("<span class=subtext>A &amp; &lt;B&gt;</span>")) << page.toStdString();
    EXPECT_TRUE(page.contains("Cooks &lt;simple&gt; meals &amp; snacks"));
    EXPECT_TRUE(page.contains("<meta content=\"Type\" description=\"pw\">"));
    // The open command writes the fixed file and shows it.
    window->qvcmd_click(201);
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/Recruitment/PreferencesWorksheet.htm").contains("A &amp; &lt;B&gt;"));
}

TEST_F(RecruitTest, ClosingWhileEditingEndsTheEditAndRecordsItsTab) {
    FillJobTables();
    Open();
    msgBoxes.clear();
    window->qvcmd_click(203);
    window->qvPreferences->AddPreference("Punctual");
    window->qvcmd_click(3);
    msgBoxes.answer(vb::vbNo);  // the changes are not kept
    window->SaveState();
    EXPECT_TRUE(msgBoxes.shown("Confirm save any changes."));
    EXPECT_FALSE(window->qvPreferences->EditMode());
    EXPECT_EQ(window->qvcmd.at(203)->Caption(), "&Edit...");
    EXPECT_EQ(modUI::ReadStateFile("QuorvRecruitMgr.tmp").value(0), "1");
    // A hidden window writes nothing.
    QFile::remove(dataFolder() + "/QuorvRecruitMgr.tmp");
    window->hide();
    window->SaveState();
    EXPECT_FALSE(QFile::exists(dataFolder() + "/QuorvRecruitMgr.tmp"));
}

// ---- Interviews ----

TEST_F(RecruitTest, StartInterviewStoresTheTypedNameMadeUnique) {
    FillJobTables();
    Exec("INSERT INTO [Interviews] ([name], [Interview]) VALUES ('Jones', ' *|*')");
    Open();
    msgBoxes.clear();
    modUI::SelectListItemByText(*window->qvcbol.at(300), "Sample Reference Check");
    const QString blank = window->qvInterview->GetInterviewSheet();
    QString frameCaption;
    inputBoxes.answer("Jones");
    onModal([this, &frameCaption](QDialog* d) {
        auto* dialog = qobject_cast<modRecruiting::frmInterview*>(d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        frameCaption = dialog->fra->title();
        EXPECT_TRUE(quorvtest::ShowsIconPicture(*dialog, 1004));
        // Esc presses Help; the interview stays open.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog, &esc);
        EXPECT_TRUE(helpCalls.topics().last().endsWith("UsingOtherTelephoneInterviewer.htm"));
        EXPECT_TRUE(dialog->Response.isEmpty());
        dialog->cmd.at(0)->click();
        return int(QDialog::Accepted);
    });
    window->qvcmd_click(303);
    ASSERT_EQ(inputBoxes.size(), 1u);
    EXPECT_EQ(inputBoxes[0].title, "Input Name");
    EXPECT_EQ(inputBoxes[0].defaultText, "Interviewee Name");
    EXPECT_EQ(frameCaption, "Jones");
    EXPECT_EQ(Count("Interviews", "Jones-1"), 1);
    EXPECT_EQ(Selected(301), "Jones-1");
    EXPECT_TRUE(window->qvInterview->Completed());
    EXPECT_TRUE(window->qvInterview->GetInterviewSheet().contains("Interview of Jones"));
    EXPECT_TRUE(window->qvInterview->GetInterviewSheet().startsWith(blank.section("*|*", 0, 0)));
    // The dialog's place: four values, each followed by "|".
    const QString state = quorvtest::ReadFile(dataFolder() + "/QuorvInterview.tmp");
    EXPECT_EQ(state.count('|'), 4) << state.toStdString();
    EXPECT_TRUE(state.endsWith('|'));

    // A name with a hyphen near its end stays whole.
    window->Interviews()->UpdateInterviewSheet();
    inputBoxes.answer("Vev-Jo");
    onModal([](QDialog* d) {
        qobject_cast<modRecruiting::frmInterview*>(d)->cmd.at(0)->click();
        return int(QDialog::Accepted);
    });
    window->qvcmd_click(303);
    EXPECT_EQ(Count("Interviews", "Vev-Jo"), 1);
}

// The name typed for an interview heads the interviewer's frame as typed: an
// "&" in it is no access key's mark ("Lee <Vance> _Co" it never reads), and
// the interview is stored under that name.
TEST_F(RecruitTest, TheInterviewersFrameShowsTheNameAsTyped) {
    FillJobTables();
    Open();
    msgBoxes.clear();
    modUI::SelectListItemByText(*window->qvcbol.at(300), "Sample Reference Check");
    const QString name = "Lee <Vance> & Co";
    inputBoxes.answer(name);
    QString title;
    onModal([&title](QDialog* d) {
        auto* dialog = ShownInterviewer(d);
        if (!dialog)
            return int(QDialog::Rejected);
        title = dialog->fra->title();
        QTest::mouseClick(dialog->cmd.at(0), Qt::LeftButton); // OK
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(window->qvcmd.at(303), Qt::LeftButton);
    EXPECT_EQ(modControls::ShownCaption(title), name) << title.toStdString();
    EXPECT_TRUE(QKeySequence::mnemonic(title).isEmpty()) << "an access key of the frame";
    EXPECT_EQ(Count("Interviews", name), 1);
}

// Tab in the notes box leaves it for the next control and types nothing; the
// interview stored through OK pressed by the keyboard keeps the notes as typed.
TEST_F(RecruitTest, TabLeavesTheInterviewNotesAndTypesNothing) {
    FillJobTables();
    Open();
    msgBoxes.clear();
    modUI::SelectListItemByText(*window->qvcbol.at(300), "Sample Reference Check");
    inputBoxes.answer("Lee");
    QStringList went;
    onModal([&](QDialog* d) {
        auto* dialog = ShownInterviewer(d);
        if (!dialog)
            return int(QDialog::Rejected);
        QPlainTextEdit* notes = dialog->qvInterview->NotesBox();
        QTest::mouseClick(notes->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        const auto focused = [&] {
            QWidget* f = QApplication::focusWidget();
            if (f == notes || f == dialog->qvInterview->List())
                return f == notes ? QStringLiteral("notes") : QStringLiteral("list");
            return f ? f->objectName() : QStringLiteral("none");
        };
        went << focused();
        QTest::keyClicks(notes, "Called back");
        // Tab to OK, back to the notes, on to Cancel and Help, and round to the sheet's list.
        for (const bool back : {false, true, false, false, false, false}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            went << focused();
        }
        // Shift+Tab from the list goes back round to Help, then to Cancel, OK and the notes.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            went << focused();
        }
        EXPECT_FALSE(notes->toPlainText().contains('\t'));
        QTest::keyClick(notes, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // OK
        return int(QDialog::Accepted);
    });
    window->qvcmd_click(303);
    EXPECT_EQ(went, QStringList({"notes", "cmd(0)", "notes", "cmd(0)", "cmd(1)", "cmd(2)", "list", "cmd(2)", "cmd(1)",
                                 "cmd(0)", "notes"}));
    ASSERT_EQ(Count("Interviews", "Lee"), 1);
    const QString stored =
        vb::TextOf(modMain::gdbMain->Scalar("SELECT [Interview] FROM [Interviews] WHERE [name] = 'Lee'"));
    EXPECT_TRUE(stored.contains("Called back")) << stored.toStdString();
    EXPECT_FALSE(stored.contains('\t')) << stored.toStdString();
}

// A sheet being edited in the window: Tab leaves its notes for the control
// after the sheet, Shift+Tab comes back into them, and neither types a tab.
TEST_F(RecruitTest, TabLeavesTheNotesOfASheetBeingEdited) {
    FillJobTables();
    Open();
    QApplication::setActiveWindow(window.get());
    msgBoxes.clear();
    modUI::SelectListItemByText(*window->qvcbol.at(300), "Sample Reference Check");
    const struct {
        int pane, edit;
        QvSheetControl* sheet;
    } sheets[] = {{1, 203, window->qvPreferences}, {2, 305, window->qvInterview}};
    for (const auto& c : sheets) {
        SCOPED_TRACE(c.pane);
        window->qvcmd_click(c.pane);
        window->qvcmd_click(c.edit);
        ASSERT_TRUE(c.sheet->EditMode());
        QApplication::processEvents();
        QPlainTextEdit* notes = c.sheet->NotesBox();
        ASSERT_TRUE(notes->isVisible() && notes->isEnabled());
        QTest::mouseClick(notes->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        ASSERT_EQ(QApplication::focusWidget(), notes);
        const QString text = notes->toPlainText();
        QTest::keyClick(notes, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window->qvcmd.at(0)) << "the pane buttons come after the sheet";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), notes);
        EXPECT_EQ(notes->toPlainText(), text);
        window->qvcmd_click(c.edit);
    }
}

TEST_F(RecruitTest, StartInterviewCancelledOrRefusedStoresNothing) {
    FillJobTables();
    Open();
    msgBoxes.clear();
    const int before = Count("Interviews");
    // A confirmed Cancel.
    inputBoxes.answer("Smith");
    onModal([this](QDialog* d) {
        auto* dialog = qobject_cast<modRecruiting::frmInterview*>(d);
        msgBoxes.answer({vb::vbNo, vb::vbYes});
        dialog->cmd.at(1)->click();  // No: stays
        EXPECT_TRUE(dialog->Response.isEmpty());
        dialog->cmd.at(1)->click();  // Yes: discarded
        return int(QDialog::Rejected);
    });
    window->qvcmd_click(303);
    EXPECT_EQ(Count("Interviews"), before);
    EXPECT_TRUE(msgBoxes.shown("Confirm discard interview."));
    EXPECT_FALSE(window->qvInterview->Completed());
    EXPECT_FALSE(window->qvInterview->EditMode());

    // A bar or a double quote: the bar-and-quote message and no dialog.
    msgBoxes.clear();
    const int dialogs = modalDialogs.size();
    inputBoxes.answer("Jo|nes");
    window->qvcmd_click(303);
    inputBoxes.answer("Jo\"nes");
    window->qvcmd_click(303);
    EXPECT_EQ(modalDialogs.size(), dialogs);
    EXPECT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(Count("Interviews"), before);
    // Cancel in the input box.
    inputBoxes.cancel();
    window->qvcmd_click(303);
    EXPECT_EQ(modalDialogs.size(), dialogs);
}

TEST_F(RecruitTest, ACompletedInterviewFiledUnderANewNameGoesToTheInterviews) {
    FillJobTables();
    Exec("INSERT INTO [Interviews] ([name], [Interview]) VALUES ('Taken', ' *|*'), ('Other', ' *|*')");
    Open();
    msgBoxes.clear();
    // A completed interview shown without a name (as after its row went missing) is asked one
    // when another interview is chosen.
    modUI::SelectListItemByText(*window->qvcbol.at(301), "Taken");
    window->qvcmd_click(305);
    window->qvInterview->setInterviewSheetName(QString());
    window->qvInterview->Model().TypeNotes("Called back");
    QStringList captions;
    msgBoxes.answer(vb::vbYes);
    NameAnswer(QStringList{"Taken", "Brown"}, &captions);  // "Taken" is in use among the interviews
    modUI::SelectListItemByText(*window->qvcbol.at(301), "Other");
    EXPECT_TRUE(msgBoxes.shown("is already in use")) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(Count("Interviews", "Brown"), 1);
    EXPECT_EQ(Count("Interview Sheets", "Brown"), 0);
    EXPECT_TRUE(Items(301).contains("Brown"));
    EXPECT_FALSE(Items(300).contains("Brown"));
}

// ---- Documents ----

namespace {
QString JobDocument() {
    return "<html><head>" + modFileIO::GetDocumentMetaTags("jd", "All Assistants", "12/1/2026") +
           "</head><body>Job</body></html>";
}
} // namespace

TEST_F(RecruitTest, DeletingADocumentLeavesTheOtherListsSameNamedFileAlone) {
    FillJobTables();
    Exec("INSERT INTO [Assistants] ([name], [first_name], [last_name]) VALUES ('Ann', 'Ann', 'Lee')");
    quorvtest::WriteFile(dataFolder() + "/Recruitment/Job.htm", JobDocument());
    quorvtest::WriteFile(dataFolder() + "/Employee Documents/Ann/Job.htm", JobDocument());
    Open();
    window->qvcmd_click(4);
    ASSERT_EQ(window->qvlv.at(500)->ListItemsCount(), 1);
    window->qvcmd_click(3);
    QvList3* folders = window->qvlst;
    const int ann = [folders] {
        for (int i = 0; i < folders->ListCount(); ++i)
            if (folders->List(i) == "Ann")
                return i;
        return -1;
    }();
    ASSERT_GT(ann, 0);
    folders->setListIndex(ann);
    ASSERT_EQ(window->qvlv.at(400)->ListItemsCount(), 1);
    // Declined: nothing changes.
    msgBoxes.clear();
    msgBoxes.answer(vb::vbNo);
    window->qvcmd_click(405);
    EXPECT_TRUE(QFile::exists(dataFolder() + "/Employee Documents/Ann/Job.htm"));
    EXPECT_EQ(window->qvlv.at(500)->ListItemsCount(), 1);
    // Accepted in the assistant's folder: the filed list keeps its own file.
    msgBoxes.answer(vb::vbYes);
    window->qvcmd_click(405);
    EXPECT_FALSE(QFile::exists(dataFolder() + "/Employee Documents/Ann/Job.htm"));
    EXPECT_EQ(window->qvlv.at(500)->ListItemsCount(), 1);
    // In the Recruitment folder: declined keeps both rows, accepted takes both.
    folders->setListIndex(0);
    ASSERT_EQ(window->qvlv.at(400)->ListItemsCount(), 1);
    msgBoxes.answer(vb::vbNo);
    window->qvcmd_click(405);
    EXPECT_EQ(window->qvlv.at(500)->ListItemsCount(), 1);
    msgBoxes.answer(vb::vbYes);
    window->qvcmd_click(405);
    EXPECT_FALSE(QFile::exists(dataFolder() + "/Recruitment/Job.htm"));
    EXPECT_EQ(window->qvlv.at(500)->ListItemsCount(), 0);
    EXPECT_FALSE(window->qvcmd.at(508)->isEnabled());
}

TEST_F(RecruitTest, SpaceOrEnterInAComboRunsItsClick) {
    FillJobTables();
    Open();
    msgBoxes.clear();
    for (int index : {200, 300, 301, 400, 401}) {
        SCOPED_TRACE(index);
        QvCboList3* combo = window->qvcbol.at(index);
        int clicks = 0;
        const auto counting = QObject::connect(combo, &QvControl::Click, combo, [&clicks] { ++clicks; });
        QTest::keyClick(combo->InnerBox(), Qt::Key_Space);
        QTest::keyClick(combo->InnerBox(), Qt::Key_Return);
        QObject::disconnect(counting);
        EXPECT_EQ(clicks, 2);
    }
}

TEST_F(RecruitTest, ATypeChosenListsItsDocumentsOfEveryMonth) {
    FillJobTables();
    quorvtest::WriteFile(dataFolder() + "/Recruitment/Job.htm", JobDocument());
    quorvtest::WriteFile(dataFolder() + "/Recruitment/Old.htm",
                         "<html><head>" + modFileIO::GetDocumentMetaTags("jd", "All Assistants", "11/5/2026") +
                             "</head><body>Job</body></html>");
    Open();
    window->qvcmd_click(3);
    const auto names = [this] {
        QStringList out;
        QvLV3* list = window->qvlv.at(400);
        for (int i = 1; i <= list->ListItemsCount(); ++i)
            out << list->ListItem(i)->text(0);
        out.sort();
        return out;
    };
    window->documents->SetMode(QvDocumentsPane::ByType);
    QvDT3* month = window->qvdt.at(400);
    month->setValue(vb::Variant(vb::DateSerial(2026, 11, 1)));
    EXPECT_EQ(names(), QStringList({"Old"}));
    // The type's Click lists both months and puts the picker on today's month.
    modUI::SelectListItemByText(*window->qvcbol.at(400), "Job Descriptions");
    ASSERT_EQ(Selected(400), "Job Descriptions");
    EXPECT_EQ(names(), QStringList({"Job", "Old"}));
    EXPECT_EQ(vb::Month(vb::CDate(month->Value())), 12);
    EXPECT_EQ(window->DocumentSearchParams, (modFileIO::DocumentSearch{"", "Job Descriptions", "", ""}));
    // A month change filters by the type and that month; Space on the type lists every month again.
    month->setValue(vb::Variant(vb::DateSerial(2026, 11, 1)));
    EXPECT_EQ(names(), QStringList({"Old"}));
    QTest::keyClick(window->qvcbol.at(400)->InnerBox(), Qt::Key_Space);
    EXPECT_EQ(names(), QStringList({"Job", "Old"}));
}

// The Documents tab's month typed as a person types it, the search by type and
// date chosen with the mouse: the documents listed are those of the month typed
// ("25" as 2025, a number in the month's part as that month). A month that is
// none is refused with the box put back and the list as it was.
TEST_F(RecruitTest, TheDocumentMonthTypedIsTheMonthListed) {
    FillJobTables();
    ASSERT_TRUE(quorvtest::WriteDocumentMonths(dataFolder() + "/Recruitment", "jd"));
    frmMDIRecruit* w = Open();
    quorvtest::ExpectDocumentMonthsListed(w, w->qvcmd[3], w->qvopt[401]->InnerButton(), w->qvdt.at(400),
                                          w->qvlv.at(400), msgBoxes);
}

TEST_F(RecruitTest, IndexPagesEscapeNamesAndLinkEncodedPaths) {
    FillJobTables();
    ASSERT_TRUE(quorvtest::WriteDocuments(dataFolder() + "/Recruitment", "cc", {"O'Brien & Co", "Note #1", "Two  Blanks"}));
    Open();
    window->qvcmd_click(3);
    ASSERT_EQ(window->qvlv.at(400)->ListItemsCount(), 3);
    window->qvcmd_click(407);
    const QString index = quorvtest::ReadFile(dataFolder() + "/Recruitment/doc-index.htm");
    const QString frames = quorvtest::ReadFile(dataFolder() + "/Recruitment/default.htm");
    EXPECT_TRUE(index.contains("<title>Recruitment Documents Index</title>"));
    EXPECT_TRUE(index.contains("recruitmentindex"));
    EXPECT_TRUE(index.contains("O&#39;Brien &amp; Co") || index.contains("O'Brien &amp; Co")) << index.toStdString();
    EXPECT_FALSE(index.contains("O'Brien & Co"));
    EXPECT_TRUE(index.contains("Note%20%231.htm")) << index.toStdString();
    EXPECT_TRUE(index.contains("Two%20%20Blanks.htm"));
    EXPECT_FALSE(frames.contains("file:"));
    EXPECT_FALSE(shellCalls.empty());
}

// Both browse buttons, clicked, write the index and the frame page line for
// line as the window lays them out, the rows numbered "1.", "2.".
TEST_F(RecruitTest, BrowsePagesAreWrittenLineForLine) {
    FillJobTables();
    ASSERT_TRUE(quorvtest::WriteDocuments(dataFolder() + "/Recruitment", "cc", {"Alpha", "Beta"}));
    Open();
    QTest::mouseClick(window->qvcmd.at(3), Qt::LeftButton, {}, window->qvcmd.at(3)->rect().center());
    QvLV3* list = window->qvlv.at(400);
    ASSERT_EQ(list->ListItemsCount(), 2);
    const QString crlf = "\r\n", folder = dataFolder() + "/Recruitment/";
    const QString head = modFileIO::GetHtmlDoctype() + crlf + "<html><head>" + crlf + modFileIO::GetHtmlMetaTags() + crlf;
    const QString styles = modHTML::GetDocumentStyleSheet("recruitmentindex");
    const QString index = head + "<title>Recruitment Documents Index</title>" + crlf + styles + crlf + "</head>" + crlf +
                          quorvtest::IndexPageBody(list, folder, "recruitmentindex", "Recruitment Documents Index", ".");
    const QString frames = head + "<title>Recruitment Documents</title>" + crlf + styles + "</head>" + crlf +
                           "<frameset cols='20%, 80%, *'>" + crlf +
                           "<frame scrolling=auto name='index' frameborder=0 src='doc-index.htm'>" + crlf +
                           "<frame name=body id='body' frameborder=0 src='" + QvLV3::ItemKey(list->ListItem(1)) + "'>" +
                           crlf + "</frameset></html>";
    quorvtest::ExpectBrowsePages({window->qvcmd.at(407), window->qvcmd.at(403)}, folder, index, frames);
}

// The documents tab's own boxes and icons: an empty search, nothing listed to
// browse, and no folder chosen.
TEST_F(RecruitTest, TheDocumentsTabShowsItsOwnBoxes) {
    FillJobTables();
    quorvtest::WriteFile(dataFolder() + "/Recruitment/Note.htm",
                         "<html><head>" + modFileIO::GetDocumentMetaTags("cc", "All Assistants", "12/1/2026") +
                             "</head><body>x</body></html>");
    Open();
    window->qvcmd_click(3);
    const QString crlf = "\r\n";
    window->documents->SetMode(QvDocumentsPane::ByText);
    msgBoxes.clear();
    window->qvtxt.at(400)->setText(QString());
    window->qvcmd_click(401);
    window->qvtxt.at(400)->setText("nowhere");
    window->qvcmd_click(401);
    ASSERT_EQ(window->qvlv.at(400)->ListItemsCount(), 0);
    window->qvcmd_click(407);
    window->documents->SetMode(QvDocumentsPane::All);
    ASSERT_EQ(window->qvlv.at(400)->ListItemsCount(), 1);
    window->qvlst->setListIndex(-1);
    window->qvcmd_click(407);
    ASSERT_EQ(msgBoxes.size(), 3u);
    EXPECT_EQ(msgBoxes[0].prompt, "Invalid search string." + crlf + crlf + "An empty string is not permitted." + crlf +
                                      crlf + "Type a valid search string and try again.   " + crlf + crlf);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbCritical);
    EXPECT_EQ(msgBoxes[1].prompt, "Unable to navigate list." + crlf + crlf + "You do not have any files to navigate.   " +
                                      crlf + crlf + "To navigate your folder, add documents" + crlf + "and try again." +
                                      crlf + crlf);
    EXPECT_EQ(msgBoxes[1].buttons, vb::vbInformation);
    EXPECT_EQ(msgBoxes[2].prompt, "Unable to navigate list." + crlf + crlf + "Invalid folder selection.  Select a folder   " +
                                      crlf + "and try again." + crlf + crlf);
    EXPECT_EQ(msgBoxes[2].buttons, vb::vbExclamation);
    EXPECT_FALSE(QFile::exists(dataFolder() + "/Recruitment/doc-index.htm"));
}

TEST_F(RecruitTest, FormLettersAreWrittenFromTheirRowsAndShown) {
    FillJobTables();
    Open();
    window->qvcmd_click(3);
    window->qvcbol.at(401)->setListIndex(1);
    window->qvcmd_click(410);
    const QString page = quorvtest::ReadFile(dataFolder() + "/Recruitment/RejectionWithPotential.htm");
    EXPECT_TRUE(page.contains("<title>Rejection With Potential</title>"));
    EXPECT_EQ(page, vb::TextOf(modMain::gdbMain->Scalar("SELECT [html] FROM [Sample Forms] WHERE [ID] = 2")));
    // Never listed as documents.
    window->qvopt.at(400)->setValue(true);
    EXPECT_EQ(window->qvlv.at(400)->ListItemsCount(), 0);
}

// ---- State file ----

TEST_F(RecruitTest, StateRoundTripsTheJobApplicationModeAndASearchWithAQuote) {
    FillJobTables();
    Exec("INSERT INTO [Job Application] ([Item], [Text], [Type], [Index]) VALUES ('Phone', '', 'Write In', 1), "
         "('Hours', '', 'Yes/No', 2)");
    quorvtest::WriteFile(dataFolder() + "/Recruitment/O'Brien.htm",
                         "<html><head>" + modFileIO::GetDocumentMetaTags("cc", "All Assistants", "12/1/2026") +
                             "</head><body>O'Brien</body></html>");
    Open();
    window->qvcmd_click(3);
    window->documents->SetMode(QvDocumentsPane::ByText);
    window->qvtxt.at(400)->setText("O'Bri");
    window->qvcmd_click(401);
    ASSERT_EQ(window->qvlv.at(400)->ListItemsCount(), 1);
    window->qvcmd_click(5);
    QvListCheck3* list = window->qvlstchk.at(500);
    ASSERT_EQ(list->ListCount(), 3);
    list->setSelected(0, true);
    list->setSelected(2, true);
    window->SaveState();
    const QStringList saved = modUI::ReadStateFile("QuorvRecruitMgr.tmp");
    ASSERT_EQ(saved.size(), 29);
    EXPECT_EQ(saved[0], "4");
    EXPECT_EQ(saved[6], "1");
    EXPECT_EQ(saved[8], modUI::StateNamesValue({list->List(0), list->List(2)})) << "the items ticked, by name";
    EXPECT_EQ(saved[25], "O'Bri");
    window.reset();

    Open(false);
    EXPECT_FALSE(window->fra.at(4)->isHidden());
    EXPECT_EQ(window->JobDocumentMode, 1);
    EXPECT_TRUE(window->qvcmd.at(5)->Value());
    EXPECT_FALSE(window->qvcmd.at(4)->Value());
    EXPECT_TRUE(window->qvlstchk.at(500)->Selected(0));
    EXPECT_FALSE(window->qvlstchk.at(500)->Selected(1));
    EXPECT_TRUE(window->qvlstchk.at(500)->Selected(2));
    EXPECT_EQ(window->qvtxt.at(400)->Text(), "O'Bri");
    ASSERT_TRUE(window->DocumentSearchParams.has_value());
    EXPECT_EQ(window->DocumentSearchParams->findText, "O'Bri");
    EXPECT_EQ(window->qvlv.at(400)->ListItemsCount(), 1);
    EXPECT_TRUE(window->qvopt.at(402)->Value());
}

TEST_F(RecruitTest, ShortAndDamagedStateFilesAreDeleted) {
    FillJobTables();
    const QString file = dataFolder() + "/QuorvRecruitMgr.tmp";
    // No file: the contacts tab.
    Open(false);
    EXPECT_TRUE(window->qvcmd.at(0)->Value());
    EXPECT_FALSE(window->fra.at(0)->isHidden());
    window.reset();
    // A short file: applied until a value is missing, then deleted.
    quorvtest::WriteFile(file, "1|8|");
    Open(false);
    EXPECT_FALSE(window->fra.at(1)->isHidden());
    EXPECT_FALSE(QFile::exists(file));
    window.reset();
    // A damaged tab number stops at once.
    quorvtest::WriteFile(file, QString("x|") + QString("0|").repeated(27));
    Open(false);
    EXPECT_FALSE(QFile::exists(file));
    window.reset();
    // A damaged search reads as none: the load's search stands, so that the
    // folder chosen and the documents listed stay one; the rest is applied.
    QStringList v = {"2", "8", "-1", " ", "0", " ", "0", "-1'", "-1'", "0", "0", "0", "0", "-1", "-1", "0", "-1", "0",
                     "Sample Reference Check", "True", "False", "False", "12/12/2026", "0", "-1", "", "garbled", "False"};
    quorvtest::WriteFile(file, modUI::MakeStateLine(v));
    Open(false);
    EXPECT_FALSE(window->fra.at(2)->isHidden());
    EXPECT_EQ(window->DocumentSearchParams, modFileIO::DocumentSearch{});
    EXPECT_EQ(window->qvlst->ListIndex(), 0);
    EXPECT_TRUE(QFile::exists(file));
}

// ---- Enabling ----

TEST_F(RecruitTest, ButtonsFollowTheirLists) {
    FillJobTables();
    Exec("INSERT INTO [Preferences] ([name]) VALUES ('Only')");
    Exec("INSERT INTO [Interview Sheets] ([name]) VALUES ('Form')");
    Open(false);
    const auto on = [this](int i) { return window->qvcmd.at(i)->isEnabled(); };
    // Contacts and completed interviews empty.
    for (int i : {101, 102, 103, 104, 108, 114, 304})
        EXPECT_FALSE(on(i)) << i;
    EXPECT_TRUE(on(100));
    for (int i : {200, 201, 203, 204, 303, 301})
        EXPECT_TRUE(on(i)) << i;
    // The only worksheet deleted: its buttons go off, New and Samples stay.
    window->qvcmd_click(204);
    for (int i : {200, 201, 203, 204})
        EXPECT_FALSE(on(i)) << i;
    EXPECT_TRUE(on(202));
    EXPECT_TRUE(on(206));
    // The job list: one item, current: neither arrow.
    window->qvcmd_click(4);
    window->qvlstchk.at(500)->setListIndex(0);
    window->UpdateFileButtonState();
    EXPECT_FALSE(on(500));
    EXPECT_FALSE(on(501));
    EXPECT_TRUE(on(503));
    // Documents: nothing listed under "All Documents" disables Browse Folder.
    window->qvcmd_click(3);
    window->qvopt.at(400)->setValue(true);
    EXPECT_FALSE(on(403));
    for (int i : {404, 405, 406, 407, 408})
        EXPECT_FALSE(on(i)) << i;
}

// Contacts imported from the job board into an empty list: the contact buttons
// and their menu items follow the list at once, as after any other fill, and
// stay so after another tab is visited. An import closed unanswered leaves them off.
TEST_F(RecruitTest, ImportedContactsEnableTheContactButtonsAndMenuItems) {
    quorvtest::HttpServer server;
    quorvtest::ServeJobBoardWithOneContact(server);
    FillJobTables();
    frmMDIRecruit* w = Open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->qvcmd_click(0);
    QApplication::processEvents();
    const QList<int> buttons = {101, 102, 103, 104, 108, 114};
    const QStringList items = {"&Edit Contact...", "&Delete Contact", "&Add As New User...",
                               "&Open Contact As Web Page", "Save Contact &As Web Page...", "Generate D&irectory"};
    // The contact menu's items as a right click on the list shows them, "[...]" when disabled.
    const auto menuItems = [&] {
        const std::optional<quorvtest::PopupCall> menu = quorvtest::OnlyWindowMenu(popups, w->qvlstnochk[100]);
        QStringList shown;
        if (menu)
            for (const QString& item : menu->items)
                if (items.contains(item) || items.contains(item.mid(1, item.size() - 2)))
                    shown << item;
        return shown;
    };
    QStringList off;
    for (const QString& item : items)
        off << "[" + item + "]";
    ASSERT_EQ(w->qvlstnochk[100]->ListCount(), 0);
    for (int i : buttons)
        ASSERT_FALSE(w->qvcmd.at(i)->isEnabled()) << i;
    EXPECT_EQ(menuItems(), off);

    // Closed without importing: still nothing to act on.
    onModal([](QDialog*) { return int(QDialog::Rejected); });
    QTest::mouseClick(w->qvcmd[112], Qt::LeftButton);
    for (int i : buttons)
        EXPECT_FALSE(w->qvcmd.at(i)->isEnabled()) << i;

    onModal([](QDialog* d) {
        auto* dialog = qobject_cast<frmNessaryImport*>(d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->qvtxt[5]->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), "ann");
        QTest::mouseClick(dialog->qvcmd[0], Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    msgBoxes.answer(vb::vbYes);
    QTest::mouseClick(w->qvcmd[112], Qt::LeftButton);
    ASSERT_EQ(w->qvlstnochk[100]->ListCount(), 1);
    for (int i : buttons)
        EXPECT_TRUE(w->qvcmd.at(i)->isEnabled()) << i;
    EXPECT_EQ(menuItems(), items);
    // Another tab and back: the same.
    QTest::mouseClick(w->qvcmd[1], Qt::LeftButton);
    QTest::mouseClick(w->qvcmd[0], Qt::LeftButton);
    QApplication::processEvents();
    for (int i : buttons)
        EXPECT_TRUE(w->qvcmd.at(i)->isEnabled()) << i;
    EXPECT_EQ(menuItems(), items);
}

// The job description and job application wizards' sections list: the current
// item, which the arrows, Edit and Delete act on, is highlighted while the list
// has the focus and stays highlighted once the focus leaves for the buttons.
TEST_F(RecruitTest, TheCurrentSectionStaysHighlightedWithoutTheFocus) {
    FillJobTables();
    Exec("INSERT INTO [Job Description] ([Heading], [Text], [Index]) VALUES ('Hours', 'Days', 1)");
    Exec("INSERT INTO [Job Application] ([Item], [Text], [Type], [Index]) VALUES ('Phone', '', 'Write In', 1)");
    frmMDIRecruit* w = Open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Pixels of the highlight colour in the row.
    const auto highlighted = [](QListWidget* view, int row) {
        const QRect r = view->visualItemRect(view->item(row));
        const QImage shot = view->viewport()->grab().toImage();
        const QColor h = view->palette().color(QPalette::Active, QPalette::Highlight);
        int n = 0;
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                n += std::abs(c.red() - h.red()) + std::abs(c.green() - h.green()) + std::abs(c.blue() - h.blue()) < 60;
            }
        return n;
    };
    for (int tab : {4, 5}) {
        SCOPED_TRACE(tab == 4 ? "job description" : "job application");
        QTest::mouseClick(w->qvcmd[tab], Qt::LeftButton);
        QApplication::processEvents();
        QvListCheck3* list = w->qvlstchk.at(500);
        QListWidget* view = list->InnerList();
        ASSERT_EQ(list->ListCount(), 2);
        const QRect second = view->visualItemRect(view->item(1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(second.right() - 10, second.center().y()));
        QApplication::processEvents();
        ASSERT_TRUE(view->hasFocus());
        ASSERT_EQ(list->ListIndex(), 1);
        const int full = view->visualItemRect(view->item(1)).width();
        EXPECT_GT(highlighted(view, 1), full);
        QTest::keyClick(view, Qt::Key_Up);
        QApplication::processEvents();
        ASSERT_EQ(list->ListIndex(), 0);
        EXPECT_GT(highlighted(view, 0), full);
        EXPECT_EQ(highlighted(view, 1), 0);

        QTest::keyClick(view, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_FALSE(view->hasFocus());
        EXPECT_EQ(list->ListIndex(), 0);
        EXPECT_GT(highlighted(view, 0), full) << "the current item lost its highlight with the focus";
        EXPECT_EQ(highlighted(view, 1), 0);
    }
}

TEST_F(RecruitTest, TabsPressOneButtonAndCheckOneMenuEntry) {
    FillJobTables();
    Open(false);
    window->qvcmd_click(4);
    window->qvcmd_click(5);
    EXPECT_FALSE(window->qvcmd.at(4)->Value());
    EXPECT_TRUE(window->qvcmd.at(5)->Value());
    EXPECT_EQ(window->JobDocumentMode, 1);
    EXPECT_EQ(window->qvlbl.at(0)->Caption(), "-   Job Application Wizard");
    EXPECT_EQ(window->property("HelpContextID").toInt(), 18005);
    window->UpdateRecruitmentMenuChecks();
    for (int item : {10, 20, 30, 40, 50, 60})
        EXPECT_EQ(window->mnuRecruitment2.at(item)->isChecked(), item == 40) << item;
    // Indexes no table lists do nothing.
    for (int i : {105, 207, 306, 411, 600})
        window->qvcmd_click(i);
    EXPECT_FALSE(window->fra.at(4)->isHidden());
    // The help button: the topic of the tab shown.
    window->qvcmd_click(6);
    EXPECT_TRUE(helpCalls.topics().last().endsWith("UsingRecruitmentManagerJobApplications.htm"));
}

// ---- Pop-up menus ----

TEST_F(RecruitTest, PopupMenusCopyTheButtonsAndOfferWhatsThisOnlyWithAHelpId) {
    FillJobTables();
    Open();
    window->qvcmd_click(1);
    // A label with a help id: "What's This?" shows; the edit item takes the button's caption.
    window->qvcmd_click(203);
    window->ControlMouseUp(window->qvlbl.at(201), 2, 10, 10);
    ASSERT_FALSE(popups.calls.empty());
    QStringList items = popups.calls.back().items;
    EXPECT_EQ(popups.calls.back().title, "Worksheets");
    EXPECT_TRUE(items.contains("&Update")) << items.join(" | ").toStdString();
    EXPECT_EQ(items.last(), "What's This?");
    // Over the frame: no target, no "What's This?"; a left button opens nothing.
    const size_t before = popups.calls.size();
    window->ControlMouseUp(window->fra.at(1), 1, 10, 10);
    EXPECT_EQ(popups.calls.size(), before);
    window->ControlMouseUp(window->fra.at(1), 2, 10, 10);
    EXPECT_FALSE(popups.calls.back().items.contains("What's This?"));
    // The interview sheet's menu follows its edit button; none while the sheet is edited.
    window->qvcmd_click(2);
    window->ControlMouseUp(window->qvlbl.at(302), 2, 10, 10);
    EXPECT_TRUE(popups.calls.back().items.contains("&Edit... Interview Sheet"))
        << popups.calls.back().items.join(" | ").toStdString();
    window->qvcmd_click(305);
    const size_t editing = popups.calls.size();
    int16_t right = 2, shift = 0;
    float x = 10, y = 10;
    emit window->qvInterview->MouseUp(right, shift, x, y);
    EXPECT_EQ(popups.calls.size(), editing);
    // The job-document menu names the filed documents of its mode.
    window->qvcmd_click(5);
    window->ControlMouseUp(window->qvlbl.at(500), 2, 10, 10);
    EXPECT_TRUE(popups.calls.back().items.join("|").contains("O&pen Filed Application"))
        << popups.calls.back().items.join(" | ").toStdString();
}

// ---- Telephone Interviewer ----

TEST_F(RecruitTest, TheInterviewerRestoresOnlyAWholeStateAndKeepsItsLeastSize) {
    const QString file = dataFolder() + "/QuorvInterview.tmp";
    {
        quorvtest::WriteFile(file, "100|200|300|");
        modRecruiting::frmInterview dialog;
        EXPECT_FALSE(dialog.RestoreState());
        EXPECT_FALSE(QFile::exists(file));
    }
    {
        // A place far off the screen comes back onto it.
        quorvtest::WriteFile(file, "9000000|9000000|7830|5235|");
        modRecruiting::frmInterview dialog;
        EXPECT_TRUE(dialog.RestoreState());
        EXPECT_TRUE(QFile::exists(file));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(dialog.geometry().topLeft())) << dialog.x() << "," << dialog.y();
        // Below the least size it snaps back; the buttons stay 60 twips apart.
        dialog.resize(50, 50);
        dialog.Form_Resize();
        EXPECT_GE(modControls::PixelsToTwipsX(dialog.width()) + 120, 2879);
        EXPECT_EQ(dialog.cmd.at(1)->x() - (dialog.cmd.at(0)->x() + dialog.cmd.at(0)->width()),
                  modControls::TwipsToPixelsX(60));
        dialog.SetInterview("1.  Ready?|Question1|||||||*|*Old notes", "Ann");
        EXPECT_EQ(dialog.fra->title(), "Ann");
        EXPECT_TRUE(dialog.GetInterview().contains("Interview of Ann"));
        EXPECT_TRUE(dialog.GetInterview().endsWith("Old notes"));
        EXPECT_TRUE(dialog.qvInterview->Model().Undo().rows.isEmpty());
        // The frame's bold italic caption font is its caption's only: the sheet's
        // questions and notes are written plain.
        EXPECT_TRUE(dialog.fra->font().bold() && dialog.fra->font().italic());
        for (QWidget* inner : dialog.qvInterview->findChildren<QWidget*>()) {
            EXPECT_FALSE(inner->font().bold()) << inner->metaObject()->className();
            EXPECT_FALSE(inner->font().italic()) << inner->metaObject()->className();
        }
    }
}

TEST_F(RecruitTest, TheInterviewersCloseBoxAsksToDiscardAndItsOwnClosesAskNothing) {
    const QString file = dataFolder() + "/QuorvInterview.tmp";
    const QString question =
        "Confirm discard interview.\r\n\r\nAre you sure you want to discard this   \r\ninterview?\r\n\r\n";
    {
        modRecruiting::frmInterview dialog;
        dialog.SetInterview("1.  Ready?|Question1|||||||*|*", "Ann");
        dialog.show();
        // The user's close answered No: the dialog stays with its interview, and its place is written all the same.
        msgBoxes.clear();
        msgBoxes.answer(vb::vbNo);
        EXPECT_FALSE(dialog.close());
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, question);
        EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbQuestion);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.GetInterview().contains("Interview of Ann"));
        EXPECT_EQ(quorvtest::ReadFile(file).count('|'), 4);
        // A close event of any origin but the program's own asks too; Yes closes with no response.
        QFile::remove(file);
        msgBoxes.answer(vb::vbYes);
        QCloseEvent close;
        QApplication::sendEvent(&dialog, &close);
        EXPECT_TRUE(close.isAccepted());
        EXPECT_EQ(msgBoxes.size(), 2u);
        EXPECT_EQ(msgBoxes[1].prompt, question);
        EXPECT_TRUE(dialog.Response.isEmpty());
        EXPECT_TRUE(QFile::exists(file));
        // Closed with Yes through the close box it is gone, with no response.
        msgBoxes.answer(vb::vbYes);
        EXPECT_TRUE(dialog.close());
        EXPECT_EQ(msgBoxes.size(), 3u);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Response.isEmpty());
        // After OK, shown again, the close box asks again: the mark of the program's close does not carry over.
        dialog.show();
        dialog.cmd.at(0)->click();
        EXPECT_EQ(msgBoxes.size(), 3u);
        dialog.show();
        EXPECT_TRUE(dialog.Response.isEmpty());
        msgBoxes.answer(vb::vbNo);
        EXPECT_FALSE(dialog.close());
        EXPECT_EQ(msgBoxes.size(), 4u);
        EXPECT_TRUE(dialog.isVisible());
        dialog.hide();
    }
    {
        // OK closes without a question; so does the caller's unload afterwards.
        msgBoxes.clear();
        QFile::remove(file);
        {
            modRecruiting::frmInterview dialog;
            dialog.show();
            dialog.cmd.at(0)->click();
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.Response, "OK");
        }
        EXPECT_EQ(msgBoxes.size(), 0u);
        EXPECT_TRUE(QFile::exists(file));
        // A confirmed Cancel asks its own question once and the close none.
        modRecruiting::frmInterview dialog;
        dialog.show();
        msgBoxes.answer(vb::vbYes);
        dialog.cmd.at(1)->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Response, "Cancel");
        EXPECT_EQ(msgBoxes.size(), 1u);
    }
    EXPECT_EQ(msgBoxes.size(), 1u);
}

TEST_F(RecruitTest, StartInterviewClosedByTheUserStoresNothing) {
    FillJobTables();
    Open();
    msgBoxes.clear();
    const int before = Count("Interviews");
    inputBoxes.answer("Brown");
    onModal([this](QDialog* d) {
        auto* dialog = qobject_cast<modRecruiting::frmInterview*>(d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        msgBoxes.answer({vb::vbNo, vb::vbYes});
        EXPECT_FALSE(dialog->close());  // No: the interview goes on
        EXPECT_TRUE(dialog->close());   // Yes: discarded
        EXPECT_TRUE(dialog->Response.isEmpty());
        return int(QDialog::Rejected);
    });
    window->qvcmd_click(303);
    EXPECT_EQ(Count("Interviews"), before);
    EXPECT_EQ(Count("Interviews", "Brown"), 0);
    int asked = 0;
    for (const auto& call : msgBoxes.calls)
        asked += call.prompt.startsWith("Confirm discard interview.") ? 1 : 0;
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(window->qvInterview->Completed());
}

// ---- Layout ----

// The Interviews pane's lists, labels and buttons stand at their places in
// twips within the pane, in two columns (the left one of Start Interview...,
// New..., Delete and Samples, 460 twips apart; the right one of Edit..., Open
// As Web Page and Save As Web Page..., 540 apart), at both font sizes and at
// any size of the window; only the sheet grows with the window.
TEST_F(RecruitTest, InterviewsPaneKeepsItsPlacesAtBothFontsAndAnySize) {
    FillJobTables();
    struct Place {
        const char* name;
        QRect twips;
    };
    const Place places[] = {
        {"qvlbl(301)", {90, 180, 3075, 240}},    {"qvcbol(301)", {120, 480, 4095, 420}},
        {"qvcmd(304)", {120, 915, 3735, 420}},   {"qvlbl(300)", {90, 1395, 3015, 240}},
        {"qvcbol(300)", {120, 1695, 3855, 420}}, {"qvcmd(303)", {120, 2115, 2955, 420}},
        {"qvcmd(305)", {3240, 2295, 1635, 420}}, {"qvcmd(300)", {120, 2575, 2355, 420}},
        {"qvcmd(308)", {2760, 2835, 2115, 420}}, {"qvcmd(301)", {120, 3035, 1995, 420}},
        {"qvcmd(312)", {2400, 3375, 2475, 420}}, {"qvcmd(302)", {120, 3495, 1515, 420}},
        {"qvlbl(302)", {4890, 60, 2250, 240}},
    };
    for (float size : {modMain::gsngNormalFontSize, modMain::gsngLargeFontSize}) {
        SCOPED_TRACE(size);
        modMain::gsngFontSize = size;
        Open();
        window->qvcmd_click(2);
        for (QSize outer : {QSize(900, 700), QSize(1000, 700), QSize(1200, 860)}) {
            SCOPED_TRACE(outer.width());
            window->resize(outer);
            QApplication::processEvents();
            QWidget* pane = window->findChild<QWidget*>("fra(2)");
            ASSERT_TRUE(pane && pane->isVisible());
            for (const Place& p : places) {
                QWidget* w = pane->findChild<QWidget*>(p.name);
                ASSERT_NE(w, nullptr) << p.name;
                EXPECT_EQ(w->parentWidget(), pane) << p.name;
                const QRect expected = modControls::TwipsRect(p.twips);
                // A label sizes itself to its caption; its place is its corner.
                if (QString(p.name).startsWith("qvlbl"))
                    EXPECT_EQ(w->pos(), expected.topLeft()) << p.name;
                else
                    EXPECT_EQ(w->geometry(), expected) << p.name;
                EXPECT_TRUE(pane->rect().contains(w->geometry())) << p.name;
            }
            // The sheet fills the pane's right side: 4920 twips in, 40 from the right edge.
            const modRecruiting::RecruitLayout layout =
                modRecruiting::ComputeRecruitLayout(modControls::PixelsToTwipsX(window->width()),
                                                    modControls::PixelsToTwipsY(window->height()), true);
            EXPECT_EQ(window->qvInterview->x(), modControls::TwipsToPixelsX(4920));
            EXPECT_NEAR(window->qvInterview->width(), modControls::TwipsToPixelsX(layout.W - 4960), 1);
        }
        window.reset();
    }
}

// ---- Typing into the sheets ----

namespace {
// The first row of a kind in the sheet, 0 when none.
int FirstRow(const QvSheetControl* sheet, modSheets::RowKind kind) {
    for (int r = 1; r <= sheet->Model().RowCount(); ++r)
        if (sheet->Model().KindOf(r) == kind)
            return r;
    return 0;
}

// Types the text as the keyboard would: each key goes to the widget that has the focus then.
void TypeAtTheFocus(const QString& text) {
    for (QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, c.toLatin1());
    }
}

// Chooses an item of the next pop-up menu that opens, with the keyboard, as a user would.
void ChooseFromTheNextPopup(QAction* item) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer->stop();
        timer->deleteLater();
        if (!menu->actions().contains(item) || !item->isEnabled() || !item->isVisible()) {
            ADD_FAILURE() << "the menu does not offer " << item->text().toStdString();
            menu->close();
            return;
        }
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_Return);
        if (menu->isVisible()) {
            ADD_FAILURE() << "the menu stayed open";
            menu->close();
        }
    });
    timer->start();
}
} // namespace

// However the in-place editor opens (a command of the sheet's menu or a double
// click), it takes the focus, and letters typed go into it, not to the
// window's one-letter hot keys; no pane switches.
TEST_F(RecruitTest, LettersTypedIntoASheetsEditorStayThere) {
    FillJobTables();
    Open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    struct Case {
        const char* name;
        int pane, editCommand;
        bool interview;
        modSheets::RowKind kind;
        modSheets::SheetMenu::Which menu;
        int item; // -1: a double click on the row
    };
    using modSheets::RowKind;
    using modSheets::SheetMenu;
    const Case cases[] = {
        {"Edit...", 1, 203, false, RowKind::Question, SheetMenu::QuestionMenu, 20},
        {"Edit Heading...", 1, 203, false, RowKind::Heading, SheetMenu::HeadingMenu, 10},
        {"Add Question...", 2, 305, true, RowKind::Heading, SheetMenu::HeadingMenu, 40},
        {"double click", 2, 305, true, RowKind::Question, SheetMenu::QuestionMenu, -1},
    };
    // Letters of the window's hot keys and of the sheets' own letter keys.
    const QString typed = QStringLiteral("Pets Interview Docs WENIAYO");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvSheetControl* sheet = c.interview ? static_cast<QvSheetControl*>(window->qvInterview)
                                            : static_cast<QvSheetControl*>(window->qvPreferences);
        window->qvcmd_click(c.pane);
        if (!sheet->EditMode())
            window->qvcmd_click(c.editCommand);
        ASSERT_TRUE(sheet->EditMode());
        const int row = FirstRow(sheet, c.kind);
        ASSERT_GT(row, 0);
        QTreeWidget* list = sheet->List();
        list->scrollToItem(list->topLevelItem(row - 1));
        const QRect place = list->visualItemRect(list->topLevelItem(row - 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        ASSERT_EQ(sheet->Model().Selected(), row);
        const int rows = sheet->Model().RowCount();
        if (c.item < 0) {
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        } else {
            // The menu opens for real and is chosen from with the keyboard.
            const vb::PopupHandler scripted = vb::SetPopupHandler({});
            ChooseFromTheNextPopup(sheet->MenuItem(c.menu, c.item));
            QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, place.center());
            vb::SetPopupHandler(scripted);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return e && list->isAncestorOf(e);
        })) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier); // select all, as a user replacing the text
        TypeAtTheFocus(typed);
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->text(), typed);
        EXPECT_EQ(window->ShownPane(), c.pane);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        const int edited = sheet->Model().RowCount() > rows ? sheet->Model().Selected() : row;
        EXPECT_EQ(sheet->Model().Row(edited).text, typed);
        EXPECT_EQ(window->ShownPane(), c.pane);
    }
}

TEST(RecruitLayout, AtTheLeastNormalSizeAndALargerOne) {
    using modRecruiting::ComputeRecruitLayout;
    const auto small = ComputeRecruitLayout(8200, 5885, true);
    EXPECT_EQ(small.W, 7900);
    EXPECT_EQ(small.H, 4155);
    const auto& p = small.places;
    EXPECT_EQ(p.at("fra(3)"), QRectF(60, 1040, 7900, 4155));
    EXPECT_EQ(p.at("qvlstnochk(100)").size(), QSizeF(2240, 2795));
    EXPECT_EQ(p.at("fra(102)").topLeft(), QPointF(2420, 1100));
    EXPECT_EQ(p.at("fra(100)"), QRectF(5255, 60, 2585, 4045));
    EXPECT_EQ(p.at("qvlstchk(500)").width(), 2000);
    EXPECT_EQ(p.at("fra(502)").left(), 2180);
    EXPECT_EQ(p.at("qvtxtm(500)"), QRectF(5020, 360, 2820, 2077.5));
    // A smaller normal window is raised to the least size first.
    EXPECT_EQ(ComputeRecruitLayout(6000, 4000, true).W, 7900);

    const auto large = ComputeRecruitLayout(12000, 9000, true);
    EXPECT_EQ(large.W, 11700);
    EXPECT_EQ(large.H, 7270);
    EXPECT_EQ(large.places.at("qvlstnochk(100)").width(), 3126);
    EXPECT_EQ(large.places.at("fra(102)").top(), 1420);
    EXPECT_EQ(large.places.at("fra(100)").width(), 5499);
    EXPECT_EQ(large.places.at("qvPreferences"), QRectF(4680, 360, 11700 - 4720, 7270 - 420));
    EXPECT_EQ(large.places.at("qvlv(400)"), QRectF(5160, 2135, 11700 - 5187, 7270 - 2180));

    // Maximised in a small main window: the frames follow, the contents keep their least size.
    const auto tiny = ComputeRecruitLayout(4000, 2000, false);
    EXPECT_EQ(tiny.W, 5112);
    EXPECT_EQ(tiny.H, 360);
    EXPECT_EQ(tiny.places.at("qvInterview").height(), 4000 - 420);
}

} // namespace


// Save As proposes for a contact card a name the dialog takes: without the
// apostrophes and periods of the contact's name. Its own OK then files the card
// under it; Cancel files nothing, and the next Save As proposes the same name.
TEST_F(RecruitTest, AContactCardsProposedFileNameIsOneTheSaveDialogTakes) {
    FillJobTables();
    modFileIO::InstallFilePathDialog();
    struct Case {
        QString first, mi, last, proposed;
    };
    const QList<Case> cases = {
        {"Pat", "", "O'Brien", "OBrien, Pat Contact 12 12 26"},
        {"Jo", "Q.", "St. James", "St James, Jo Q Contact 12 12 26"},
        {"Ann", "", "Lee", "Lee, Ann Contact 12 12 26"},
    };
    for (const Case& c : cases)
        Exec("INSERT INTO [Contacts] ([first_name], [mi], [last_name]) VALUES (?, ?, ?)", {c.first, c.mi, c.last});
    frmMDIRecruit* w = Open();
    w->qvcmd_click(0);
    QApplication::processEvents();
    msgBoxes.clear(); // the first visit's notices
    QvList3* contacts = w->qvlstnochk.at(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last.toStdString());
        int row = -1;
        for (int i = 0; i < contacts->ListCount(); ++i)
            if (contacts->List(i).startsWith(c.last))
                row = i;
        ASSERT_GE(row, 0);
        contacts->setListIndex(row);
        const QString file = dataFolder() + "/Recruitment/" + c.proposed + ".htm";
        QStringList proposals, responses;
        // Save As answered through the dialog's own button.
        const auto saveAs = [&](int button) {
            onModal([&, button](QDialog* d) {
                auto* dialog = qobject_cast<frmGetFilePath*>(d);
                EXPECT_NE(dialog, nullptr);
                if (!dialog)
                    return int(QDialog::Rejected);
                proposals << dialog->qvtxt->Text();
                QTest::mouseClick(dialog->cmd[button], Qt::LeftButton);
                responses << dialog->Response;
                return int(dialog->Response == "OK" ? QDialog::Accepted : QDialog::Rejected);
            });
            QTest::mouseClick(w->qvcmd.at(104), Qt::LeftButton);
            QApplication::processEvents();
        };
        // Cancelled: nothing filed.
        saveAs(1);
        EXPECT_FALSE(QFile::exists(file));
        // Taken as proposed by the dialog's own OK.
        saveAs(0);
        EXPECT_EQ(responses, QStringList({"Cancel", "OK"}));
        EXPECT_EQ(proposals, QStringList({c.proposed, c.proposed}));
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        msgBoxes.clear();
    }
    modFileIO::SetFilePathAsker({});
}

// The count above the documents names the documents listed after every
// delete by the Delete key.
TEST_F(RecruitTest, TheDocumentCountNamesTheDocumentsListedAfterADelete) {
    FillJobTables();
    ASSERT_TRUE(quorvtest::WriteDocuments(dataFolder() + "/Recruitment", "cc", {"A", "B", "C", "D", "E"}));
    Open();
    QTest::mouseClick(window->qvcmd.at(3), Qt::LeftButton, {}, window->qvcmd.at(3)->rect().center());
    ASSERT_EQ(window->qvlv.at(400)->ListItemsCount(), 5);
    quorvtest::ExpectTheDeleteKeyKeepsTheCount(window->qvlv.at(400), window->qvlbl.at(400), msgBoxes);
}
