// The Employee Manager on a real data file in a temporary data folder, with its
// controls offscreen and the dialogs and boxes scripted.
#include "employees/frmmdiemployees.h"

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
#include "core/seedrows.h"
#include "core/sessionuser.h"
#include "core/statefiles.h"
#include "core/textfiles.h"
#include "core/ui/listhelpers.h"
#include "core/ui/resetmainwindow.h"
#include "core/ui/styleform.h"
#include "documents/doccommands.h"
#include "documents/docindex.h"
#include "documents/fileio.h"
#include "documents/html.h"
#include "employees/employeeforms.h"
#include "employees/employeeslayout.h"
#include "employees/frmassistantinformationeditor.h"
#include "support/rightclick.h"
#include "platform/format.h"
#include "reportlisttest.h"
#include "textclick.h"
#include "employees/frmevaluation.h"
#include "employees/frmemergency.h"
#include "employeesfixture.h"
#include "model/employees/evaluations.h"
#include "schedule/frmtrainingtopic.h"
#include "shell/shellservices.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QTest>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTabBar>
#include <QTreeWidget>

using namespace modEmployees;

namespace {

class EmployeeManager : public EmployeesFixture {
protected:
    void SetUp() override {
        EmployeesFixture::SetUp();
        modMain::gAppOptions.Init("RecallDialogState`True`");
        db().Execute("DELETE FROM [Training]");
    }
    void TearDown() override {
        window.reset();
        EmployeesFixture::TearDown();
    }
    // The Employee Editor a command opened, shown and active as the user meets
    // it; null, with a failure, for another dialog.
    static frmAssistantInformationEditor* ShownEditor(QDialog* d) {
        auto* editor = dynamic_cast<frmAssistantInformationEditor*>(d);
        EXPECT_NE(editor, nullptr);
        if (editor) {
            editor->show();
            QApplication::setActiveWindow(editor);
        }
        return editor;
    }
    static void Section(const QString& title, const QString& kind, int index, const QString& type = "Topic") {
        db().Execute("INSERT INTO [Training] ([F1], [f2], [Type], [ItemData], [Index]) VALUES (?, 'text', ?, ?, ?)",
                     {title, type, kind, index});
    }
    // Rows in every table the activation looks at, so that it asks nothing.
    void Filled() {
        Section("Head", "Option", 0);
        Section("Table of Contents", "Option", 1);
        Section("Alpha", "Topic", 2);
        Section("Beta", "Topic", 3);
        Section("Gamma", "Topic", 4);
        db().Execute("INSERT INTO [Evaluations] ([F1], [f2], [Index]) VALUES ('F1', 'g', 0), ('F2', 'g', 1), "
                     "('F3', 'g', 2), ('Employee Comments', NULL, 3), ('Employer Signature', NULL, 4), "
                     "('Employee Signature', NULL, 5)");
        db().Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [active]) VALUES "
                     "('Ann', 'Ann', 'Lee', 1), ('Zed', 'Zed', 'Old', 0)");
        Requery();
    }
    frmMDIEmployees* Open(bool show = true) {
        window = std::make_unique<frmMDIEmployees>();
        window->resize(1000, 720);
        window->RestoreState();
        if (show) {
            window->show();
            QApplication::processEvents();
        }
        return window.get();
    }
    // The window open on the card's Payroll tab: its Taxes list, shown.
    QvListCheck3* OpenOnTaxes() {
        frmMDIEmployees* w = Open();
        QTest::mouseClick(w->ts, Qt::LeftButton, {}, w->ts->tabRect(1).center());
        QApplication::processEvents();
        EXPECT_TRUE(w->qvlstchk[100]->isVisible());
        return w->qvlstchk[100];
    }
    QStringList Sections() const {
        QStringList items;
        QvListCheck3* l = window->qvlstchk[200];
        for (int i = 0; i < l->ListCount(); ++i)
            items << l->List(i) + (l->Selected(i) ? "*" : "");
        return items;
    }
    QString Saved(const QString& name, const QString& text) {
        const QString folder = dataFolder() + "/Employee Documents";
        QDir().mkpath(folder);
        quorvtest::WriteFile(folder + "/" + name,
                             "<html><head>" + modFileIO::GetDocumentMetaTags("tm", "All Assistants", "3/10/26") +
                                 "</head><body>" + text + "</body></html>");
        return folder + "/" + name;
    }
    std::unique_ptr<frmMDIEmployees> window;
};

} // namespace

TEST(EmployeeManagerLayout, TheSmallestNormalSizeGivesTheWorkedPlaces) {
    const EmployeesLayout L = ComputeEmployeesLayout(8200, 5885);
    EXPECT_EQ(L.W, 7900);
    EXPECT_EQ(L.H, 4155);
    EXPECT_EQ(L.T, 2480.0f);
    const QList<std::pair<QString, QRectF>> places = {
        {"fra(0)", {60, 1040, 7900, 4155}},          {"fra(4)", {60, 1040, 7900, 4155}},
        {"ts", {4080, 60, 3773, 4015}},              {"fra(100)", {4200, 420, 3533, 3535}},
        {"fra(101)", {4200, 420, 3533, 3535}},       {"qvlstchk(200)", {60, 720, 2480, 2274}},
        {"qvtxtm(200)", {60, 3274, 2480, 861}},      {"fra(202)", {2600, 60, 2535, 3615}},
        {"fra(200)", {5195, 60, 2645, 1572}},        {"fra(201)", {5195, 1692, 2645, 2395}},
        {"qvlstchk(300)", {60, 720, 2480, 893.85}},  {"fra(301)", {4280, 60, 3500, 4035}},
        {"qvlv(400)", {5280, 360, 2573, 3745}},      {"fra(400)", {60, 2265, 5130, 1825}},
        {"qvlst", {5160, 360, 2713, 1455}},          {"qvlv(500)", {5160, 2135, 2713, 1975}},
    };
    for (const auto& [name, rect] : places) {
        const QRectF got = L.At(name);
        EXPECT_NEAR(got.left(), rect.left(), 0.01) << name.toStdString();
        EXPECT_NEAR(got.top(), rect.top(), 0.01) << name.toStdString();
        EXPECT_NEAR(got.width(), rect.width(), 0.01) << name.toStdString();
        EXPECT_NEAR(got.height(), rect.height(), 0.01) << name.toStdString();
    }
    // The button groups under the filed lists: centred, the evaluations' one past the left edge.
    EXPECT_NEAR(L.At("qvcmd(307)").left(), -42.5, 0.01);
    EXPECT_NEAR(L.At("qvcmd(208)").left(), 40, 0.01);
    EXPECT_NEAR(L.At("qvcmd(209)").left(), 40 + 2 * 855, 0.01);
    // A small maximised window: frames at least 360 high, 5112 wide below 4752, contents for 5462 x 4000.
    const EmployeesLayout small = ComputeEmployeesLayout(4000, 1500);
    EXPECT_EQ(small.At("fra(2)"), QRectF(60, 1040, 5112, 360));
    EXPECT_EQ(small.innerW, 5462);
    EXPECT_EQ(small.innerH, 4000);
    // T follows the width only above a usable width of 9845.
    EXPECT_EQ(ComputeEmployeesLayout(9845 + 300, 6000).T, 2480.0f);
    EXPECT_GT(ComputeEmployeesLayout(12000, 6000).T, 2480.0f);
}

TEST_F(EmployeeManager, FirstRunCreatesTheDefaultsAndEndsOnPersonal) {
    modDataSchema::InsertSeedRows(db(), "Default Training");
    modDataSchema::InsertSeedRows(db(), "Default Evaluations");
    db().Execute("DELETE FROM [Evaluations]");
    Requery();
    QStringList editors;
    onModal([&](QDialog* d) {
        editors << d->objectName();
        return QDialog::Rejected; // the Employee Editor cancelled
    });
    frmMDIEmployees* w = Open();
    QApplication::processEvents();
    const QStringList prompts = msgBoxes.prompts();
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_TRUE(prompts[0].startsWith("Default training manual topics have been   \r\ncreated."));
    EXPECT_TRUE(prompts[1].startsWith("Default evaluation factors (and guidelines)"));
    EXPECT_TRUE(prompts[2].startsWith("The program will now prompt you to add an   \r\nattendant"));
    EXPECT_EQ(editors, QStringList({"frmAssistantInformationEditor"}));
    EXPECT_EQ(w->ShownPane(), 0);
    EXPECT_EQ(w->qvlbl[0]->Caption(), "-    Personal && Payroll Settings");
    EXPECT_GT(Count("Training"), 10);
    EXPECT_GT(Count("Evaluations"), 3);
    EXPECT_EQ(w->qvlstchk[200]->List(0), "First Page Header");
    EXPECT_EQ(w->qvlstchk[200]->List(16), "Leaving Instructions");
    EXPECT_FALSE(w->IsActivating);

    // Training and evaluations there, still no assistant: only the prompt, at every activation.
    msgBoxes.clear();
    onModal([](QDialog*) { return QDialog::Rejected; });
    w->Activate();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("The program will now prompt"));
}

TEST_F(EmployeeManager, LoadFillsEveryFrameAndFramesFollowTheDispatcher) {
    Filled();
    frmMDIEmployees* w = Open();
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(w->ShownPane(), 0);
    EXPECT_TRUE(w->qvcmd[0]->Value());
    EXPECT_EQ(w->qvcbol[100]->List(0), "Ann");
    EXPECT_EQ(w->qvcbol[101]->List(0), "Zed");
    EXPECT_EQ(w->qvcmd[104]->Caption(), "Dea&ctivate");
    EXPECT_EQ(Sections(), QStringList({"Head", "Table of Contents", "Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(w->qvlstchk[300]->ListCount(), 6);
    EXPECT_EQ(w->qvcbol[303]->List(w->qvcbol[303]->ListIndex()), "Last Quarter");
    EXPECT_EQ(w->qvcbol[400]->ListCount(), 15);
    EXPECT_EQ(w->qvcbol[400]->ListIndex(), -1);
    w->qvcmd_click(1);
    EXPECT_EQ(w->ShownPane(), 1);
    EXPECT_EQ(w->property("HelpContextID").toInt(), 17001);
    EXPECT_EQ(w->qvlbl[0]->Caption(), "-    Training Manuals");
    for (int none : {7, 105, 216, 312, 500})
        w->qvcmd_click(none);
    EXPECT_EQ(w->ShownPane(), 1);
    // The Inactive list made current: Reactivate.
    w->qvcbol_Click(101);
    EXPECT_FALSE(w->ShowActiveAssistants);
    EXPECT_EQ(w->qvcmd[104]->Caption(), "Rea&ctivate");
}

TEST_F(EmployeeManager, NewSectionsGoBelowTheHeadAndMovesKeepTicksWithinBounds) {
    Filled();
    frmMDIEmployees* w = Open();
    QvListCheck3* list = w->qvlstchk[200];
    int n = 0;
    const auto answerNew = [&] {
        onModal([&n](QDialog* d) {
            auto* editor = qobject_cast<frmTrainingTopic*>(d);
            editor->qvtxt->setText(QString("New %1").arg(++n));
            editor->qvtxtm->setText("Some text");
            editor->cmd[0]->click(); // the confirmation answered Yes by default
            return QDialog::Accepted;
        });
    };
    list->setListIndex(0);
    answerNew();
    w->NewTopicItem();
    list->setListIndex(1);
    answerNew();
    w->NewTopicItem();
    EXPECT_EQ(Sections().mid(0, 4), QStringList({"Head", "Table of Contents", "New 2", "New 1"}));
    // Nothing current: position 2 as well, and the new section is current.
    list->setListIndex(-1);
    answerNew();
    w->NewTopicItem();
    EXPECT_EQ(Sections().mid(0, 5), QStringList({"Head", "Table of Contents", "New 3", "New 2", "New 1"}));
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(db().Scalar("SELECT [Index] FROM [Training] WHERE [F1] = 'New 3'").toLong(), 2);
    EXPECT_EQ(db().Scalar("SELECT [Index] FROM [Training] WHERE [F1] = 'Gamma'").toLong(), list->ListCount() - 1);

    // Moves: ticks travel with the item; the head never moves.
    list->setListIndex(3);
    list->setSelected(3, true);
    w->qvcmd_click(211);
    EXPECT_EQ(Sections()[2], "New 2*");
    w->qvcmd_click(211); // position 2: no move
    EXPECT_EQ(Sections()[2], "New 2*");
    EXPECT_FALSE(w->qvcmd[211]->isEnabled());
    EXPECT_TRUE(w->qvcmd[212]->isEnabled());
    w->qvcmd_click(212);
    EXPECT_EQ(Sections()[3], "New 2*");
    EXPECT_EQ(db().Scalar("SELECT [Index] FROM [Training] WHERE [F1] = 'New 2'").toLong(), 3);
    list->setListIndex(1);
    w->qvcmd_click(212);
    w->qvcmd_click(211);
    EXPECT_EQ(Sections().mid(0, 2), QStringList({"Head", "Table of Contents"}));
    EXPECT_FALSE(w->qvcmd[211]->isEnabled());
    EXPECT_FALSE(w->qvcmd[212]->isEnabled());
    list->setListIndex(list->ListCount() - 1);
    EXPECT_TRUE(w->qvcmd[211]->isEnabled());
    EXPECT_FALSE(w->qvcmd[212]->isEnabled());

    // Evaluation factors: C = 6, up for 1..2, down for 0..1.
    QvListCheck3* factors = w->qvlstchk[300];
    const QList<std::tuple<int, bool, bool>> rules = {{0, false, true}, {1, true, true}, {2, true, false},
                                                      {3, false, false}, {5, false, false}};
    for (const auto& [p, up, down] : rules) {
        factors->setListIndex(p);
        EXPECT_EQ(w->qvcmd[301]->isEnabled(), up) << p;
        EXPECT_EQ(w->qvcmd[302]->isEnabled(), down) << p;
    }
}

TEST_F(EmployeeManager, EditAndDeleteRefuseBuiltInSectionsAndDefaultsAskFirst) {
    Filled();
    frmMDIEmployees* w = Open();
    QvListCheck3* list = w->qvlstchk[200];
    list->setListIndex(1); // Table of Contents: an option
    w->DeleteTopicItem();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.contains("that cannot be deleted."));
    EXPECT_EQ(list->ListCount(), 5);
    msgBoxes.clear();
    list->setListIndex(4);
    msgBoxes.answer(vb::vbYes);
    w->DeleteTopicItem();
    EXPECT_EQ(Sections(), QStringList({"Head", "Table of Contents", "Alpha", "Beta"}));
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Training] WHERE [F1] = 'Gamma'").toLong(), 0);

    // Default Sections: No changes nothing.
    msgBoxes.answer(vb::vbNo);
    w->LoadDefaultTopics();
    EXPECT_EQ(list->ListCount(), 4);
}

TEST_F(EmployeeManager, StateFileRoundTripsThirtyEightFieldsAndStopsAtALetter) {
    Filled();
    const QString path = dataFolder() + "/QuorvHinlow.tmp";
    {
        frmMDIEmployees* w = Open();
        w->qvcmd_click(3);
        w->qvlstchk[200]->setSelected(0, true);
        w->qvlstchk[200]->setSelected(3, true);
        w->qvcbol[400]->setListIndex(1);
        w->qvtxt[500]->setText("it's|here");
        w->ts->setCurrentIndex(1);
        w->Unload(modUI::vbFormCode);
    }
    const QStringList saved = quorvtest::ReadFile(path).split('|');
    ASSERT_EQ(saved.size(), 39); // 38 fields, each followed by "|"
    EXPECT_EQ(saved[0], "3");
    EXPECT_EQ(saved[3], "2");
    EXPECT_EQ(saved[5], "'Head'Beta'") << "the sections ticked, by name";
    EXPECT_EQ(saved[22], "1");
    EXPECT_EQ(saved[31], "it'shere");
    EXPECT_EQ(saved[4], " ");
    window.reset();
    {
        frmMDIEmployees* w = Open();
        EXPECT_EQ(w->ShownPane(), 3);
        EXPECT_EQ(Sections(), QStringList({"Head*", "Table of Contents", "Alpha", "Beta*", "Gamma"}));
        EXPECT_EQ(w->qvcbol[400]->ListIndex(), 1);
        EXPECT_GT(w->qvlv[400]->ListItemsCount(), 0); // the kind rebuilt the list
        EXPECT_EQ(w->qvtxt[500]->Text(), "it'shere");
        EXPECT_EQ(w->ts->currentIndex(), 1);
        EXPECT_TRUE(QFile::exists(path));
    }
    window.reset();
    // A file written before, by places, ticks the sections at those places.
    QStringList older = saved;
    older[5] = "0'3'";
    quorvtest::WriteFile(path, older.join('|'));
    Open();
    EXPECT_EQ(Sections(), QStringList({"Head*", "Table of Contents", "Alpha", "Beta*", "Gamma"}));
    window.reset();

    // A letter in field 2: the frame is restored, then the restore stops and the file goes.
    QStringList bad = saved;
    bad[2] = "x";
    quorvtest::WriteFile(path, bad.join('|'));
    frmMDIEmployees* w = Open();
    EXPECT_EQ(w->ShownPane(), 3);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Sections(), QStringList({"Head", "Table of Contents", "Alpha", "Beta", "Gamma"}));
    window.reset();

    // Two fields: no state, the Personal frame.
    quorvtest::WriteFile(path, "3|");
    EXPECT_EQ(Open()->ShownPane(), 0);

    // A hidden window writes nothing.
    window.reset();
    QFile::remove(path);
    Open(false)->Unload(modUI::vbFormCode);
    EXPECT_FALSE(QFile::exists(path));
}

// The last automatic evaluation report comes back on reopening for any name,
// one with an apostrophe too; a file written before names were encoded still reads.
TEST_F(EmployeeManager, TheLastAutomaticReportComesBackWholeOnReopening) {
    Filled();
    db().Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [active]) VALUES "
                 "('O''Brien', 'Kit', 'O''Brien', 1)");
    const vb::Variant day = vb::DateValue("3/10/26");
    db().Execute("INSERT INTO [Work Journal] ([Date], [name], [RegHours], [OTHours]) VALUES (?, ?, 3, 0), (?, ?, 5, 0)",
                 {day, "O'Brien", day, "Ann"});
    Requery();
    const QString path = dataFolder() + "/QuorvHinlow.tmp";
    {
        frmMDIEmployees* w = Open();
        w->qvdt[302]->setValue(vb::Variant(vb::DateValue("3/1/26")));
        w->qvdt[303]->setValue(vb::Variant(vb::DateValue("3/31/26")));
        modUI::SelectListItemByText(*w->qvcbol[302], "O'Brien");
        w->qvcbol_Click(302);
        w->Unload(modUI::vbFormCode);
    }
    QStringList saved = quorvtest::ReadFile(path).split('|');
    ASSERT_EQ(saved.size(), 39);
    EXPECT_EQ(saved[34], "O%27Brien'3/1/2026'3/31/2026'");
    window.reset();
    // No assistant chosen in the combo: the report comes from the saved parameters alone.
    saved[14] = "-1";
    quorvtest::WriteFile(path, saved.join('|'));
    {
        frmMDIEmployees* w = Open();
        EXPECT_EQ(modUI::SplitStateFields(w->AutoReportParams), QStringList({"O'Brien", "3/1/2026", "3/31/2026"}));
    }
    window.reset();

    // The form written before: plain fields, each followed by "'".
    saved[34] = "Ann'3/1/2026'3/31/2026'";
    quorvtest::WriteFile(path, saved.join('|'));
    Open();
    EXPECT_EQ(window->AutoReportParams, "Ann'3/1/2026'3/31/2026'");
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(EmployeeManager, DeletingAFiledManualTakesOnlyTheRootFoldersRows) {
    Filled();
    Saved("Manual A.htm", "one");
    QDir().mkpath(dataFolder() + "/Employee Documents/Ann");
    quorvtest::WriteFile(dataFolder() + "/Employee Documents/Ann/Manual A.htm",
                         "<html><head>" + modFileIO::GetDocumentMetaTags("tm", "Ann", "3/10/26") + "</head></html>");
    frmMDIEmployees* w = Open();
    ASSERT_EQ(w->qvlv[200]->ListItemsCount(), 1);
    // The documents list shows Ann's folder: its same-named row stays.
    modUI::SelectListItemByText(*w->qvlst, "Ann");
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 1);
    w->qvlv[200]->setListIndex(int16_t(1));
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(209);
    EXPECT_FALSE(QFile::exists(dataFolder() + "/Employee Documents/Manual A.htm"));
    EXPECT_EQ(w->qvlv[200]->ListItemsCount(), 0);
    EXPECT_EQ(w->qvlv[500]->ListItemsCount(), 1);
    EXPECT_FALSE(w->qvcmd[208]->isEnabled());

    // Declined: nothing leaves any list.
    w->qvlv[500]->setListIndex(int16_t(1));
    msgBoxes.answer(vb::vbNo);
    w->qvcmd_click(505);
    EXPECT_EQ(w->qvlv[500]->ListItemsCount(), 1);
    EXPECT_TRUE(QFile::exists(dataFolder() + "/Employee Documents/Ann/Manual A.htm"));
}

TEST_F(EmployeeManager, ListAndManualCommandsWarnWithoutASelectionAndWriteTheirPages) {
    Filled();
    frmMDIEmployees* w = Open();
    w->qvcmd_click(3);
    w->qvcmd_click(401); // Save List As with no kind
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid list selection."));
    EXPECT_TRUE(modalDialogs.isEmpty());
    msgBoxes.clear();
    w->qvcmd_click(1);
    w->qvcmd_click(203); // Create Manual with nothing ticked
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid topic selection."));
    w->qvlstchk[200]->setSelected(2, true);
    inputBoxes.answer("<i>Mine</i>");
    w->qvcmd_click(203);
    const QString manual = quorvtest::ReadFile(dataFolder() + "/Employee Documents/TrainingManual.htm");
    EXPECT_TRUE(manual.contains("&lt;i&gt;Mine&lt;/i&gt;"));
    EXPECT_TRUE(manual.contains("PART 1.&nbsp;&nbsp;ALPHA"));
    EXPECT_EQ(inputBoxes[0].title, "Manual Subtitle");
    w->qvcbol[400]->setListIndex(0);
    w->qvcmd_click(400);
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/Employee Documents/EmployeeLists.htm").contains("Lee,&nbsp;Ann"));
    w->qvcbol[100]->setListIndex(0);
    w->qvcmd_click(103);
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/Employee Documents/EmployeeCard.htm").contains("Lee, Ann"));
}

TEST_F(EmployeeManager, UrgentContactsShowTheNumberedContactsAndTheInstructions) {
    db().Execute("UPDATE [Master] SET [contact_1] = 'Dr. Lee', [medical_condition] = 'Asthma'");
    Section("If smoke", "", 0, "Instruction");
    Section("If a fall", "", 0, "Instruction");
    db().Execute("UPDATE [Training] SET [f2] = 'Call 911' WHERE [F1] = 'If a fall'");
    frmEmergency dialog;
    EXPECT_EQ(dialog.windowTitle(), "Urgent Contacts And Instructions");
    const QString contacts = QString(dialog.qvtxtm[1]->Text()).remove('\r');
    EXPECT_TRUE(contacts.startsWith("\n1.  Dr. Lee\n\n2.  \n\n")) << contacts.toStdString();
    EXPECT_EQ(dialog.qvtxtm[2]->Text(), "Asthma");
    EXPECT_EQ(dialog.qvlst->List(0), "If a fall");
    EXPECT_EQ(dialog.qvtxtm[0]->Text(), "Call 911");
    dialog.qvlst->setListIndex(1);
    EXPECT_EQ(dialog.qvtxtm[0]->Text(), "text");
    dialog.ts->setCurrentIndex(1);
    EXPECT_FALSE(dialog.fra[1]->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.fra[0]->isVisibleTo(&dialog));
}


TEST_F(EmployeeManager, TheBrowsableIndexEscapesNamesAndEncodesItsLinks) {
    Filled();
    Saved("O'Brien <b> card.htm", "card");
    frmMDIEmployees* w = Open();
    w->qvcmd_click(4);
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 1);
    w->qvcmd_click(507);
    const QString index = quorvtest::ReadFile(dataFolder() + "/Employee Documents/doc-index.htm");
    EXPECT_TRUE(index.contains("<title>Employee Documents Index</title>"));
    EXPECT_TRUE(index.contains("title='O&#39;Brien &lt;b&gt; card'>O'Brien &lt;b&gt; card</a>"));
    EXPECT_TRUE(index.contains("%20card.htm")) << index.toStdString();
    EXPECT_FALSE(index.contains("<b>"));
    const QString frames = quorvtest::ReadFile(dataFolder() + "/Employee Documents/default.htm");
    EXPECT_TRUE(frames.contains("src='doc-index.htm'"));
    EXPECT_TRUE(frames.contains("src='O%27Brien%20%3Cb%3E%20card.htm'") || frames.contains("src='O&#39;Brien%20%3Cb%3E%20card.htm'"))
        << frames.toStdString();
    EXPECT_EQ(shellCalls.size(), 1u);

    // Browse Folder puts the text search back.
    w->qvopt[502]->setValue(true);
    w->qvtxt[500]->setText("nothing here");
    w->qvcmd_click(501);
    EXPECT_EQ(w->qvlv[500]->ListItemsCount(), 0);
    w->qvcmd_click(503);
    EXPECT_TRUE(w->qvopt[502]->Value());
    EXPECT_EQ(w->qvlv[500]->ListItemsCount(), 0);
    EXPECT_EQ(w->DocumentSearchParams->findText, "nothing here");
}

// The Docs pane's month typed as a person types it, the search by type and
// date chosen with the mouse: the documents listed are those of the month typed
// ("25" as 2025, a number in the month's part as that month). A month that is
// none is refused with the box put back and the list as it was.
TEST_F(EmployeeManager, TheDocumentMonthTypedIsTheMonthListed) {
    Filled();
    ASSERT_TRUE(quorvtest::WriteDocumentMonths(dataFolder() + "/Employee Documents", "tm"));
    frmMDIEmployees* w = Open();
    quorvtest::ExpectDocumentMonthsListed(w, w->qvcmd[4], w->qvopt[501]->InnerButton(), w->qvdt[500], w->qvlv[500],
                                          msgBoxes);
}

// The documents frame's own boxes, and its two browse pages byte for byte.
TEST_F(EmployeeManager, TheDocumentsFrameShowsItsOwnBoxesAndWritesItsOwnBrowsePages) {
    Filled();
    const QString crlf = "\r\n";
    frmMDIEmployees* w = Open();
    w->qvcmd_click(4);
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 0);
    w->qvopt[502]->setValue(true);
    w->qvtxt[500]->setText("");
    w->qvcmd_click(501);
    w->qvcmd_click(507);
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(msgBoxes[0].prompt, "Invalid search string." + crlf + crlf + "An empty string is not permitted." + crlf +
                                      crlf + "Type a valid search string and try again.   " + crlf + crlf);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbCritical);
    EXPECT_EQ(msgBoxes[1].prompt, "Unable to navigate list." + crlf + crlf + "You do not have any files" + crlf +
                                      "to navigate." + crlf + crlf + "To navigate your folder, add documents   " + crlf +
                                      "and try again." + crlf + crlf);
    EXPECT_EQ(msgBoxes[1].buttons, vb::vbInformation);
    window.reset();
    QFile::remove(dataFolder() + "/QuorvHinlow.tmp"); // opens on all documents again

    Saved("Card one.htm", "card");
    vb::SetClockForTests(QDateTime(QDate(2026, 3, 15), QTime(9, 30)));
    w = Open();
    w->qvcmd_click(4);
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 1);
    msgBoxes.clear();
    w->qvlst->setListIndex(-1);
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 1);
    w->qvcmd_click(507);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to navigate list." + crlf + crlf + "Invalid folder selection.  Select a folder   " +
                                      crlf + "and try again." + crlf + crlf + "To navigate your folder, add documents" +
                                      crlf + "and try again." + crlf + crlf);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbExclamation);

    w->qvlst->setListIndex(0);
    w->qvcmd_click(507);
    const QString meta = modFileIO::GetHtmlMetaTags();
    vb::SetClockForTests(std::nullopt);
    const QString folder = dataFolder() + "/Employee Documents/";
    const QString styles = modHTML::GetDocumentStyleSheet("employeeindex");
    const QString url = modFileIO::EncodedFileUrl(folder + "Card one.htm");
    EXPECT_EQ(quorvtest::ReadFile(folder + "doc-index.htm"),
              modFileIO::GetHtmlDoctype() + crlf + "<html><head>" + crlf + meta + crlf +
                  "<title>Employee Documents Index</title>" + crlf + styles + crlf + "</head>" + crlf +
                  "<body class=employeeindex>" + crlf + "<h1>Employee Documents Index</h1>" + crlf +
                  "<table class=employeeindex cellspacing=0>" + crlf + "<tr><th>No.</th><th>File Name</th></tr>" +
                  "<tr><td>1. </td><td><a href=\"" + url + "\" target=body title='Card one'>Card one</a></td></tr>" +
                  crlf + "</table>" + crlf + "<p class=printdate>Generated 3/15/2026" + modHTML::GetDocumentFooter() +
                  "</p>" + crlf + "</body></html>");
    EXPECT_EQ(quorvtest::ReadFile(folder + "default.htm"),
              modFileIO::GetHtmlDoctype() + crlf + "<html><head>" + crlf + meta + crlf +
                  "<title>Employee Documents</title>" + crlf + styles + crlf + "</head>" + crlf +
                  "<frameset cols='20%, 80%, *'>" + crlf +
                  "<frame scrolling=auto name='index' frameborder=0 src='doc-index.htm'>" + crlf +
                  "<frame name=body id='body' frameborder=0 src='Card%20one.htm'>" + crlf + "</frameset></html>" + crlf);
}

TEST_F(EmployeeManager, IsTheMastersFourthModuleWindowAndOpensUrgentContacts) {
    modShell::ResetServices();
    modEmployees::InstallForms();
    std::unique_ptr<modShell::QvModuleWindow> module(modShell::Services().CreateModuleWindow(true, 3, nullptr));
    EXPECT_NE(dynamic_cast<frmMDIEmployees*>(module.get()), nullptr);
    EXPECT_EQ(module->Tag(), "3");
    module.reset();
    std::unique_ptr<QDialog> dialog(modShell::RegisteredDialog(modShell::ShellDialog::Emergency)(nullptr));
    EXPECT_NE(dynamic_cast<frmEmergency*>(dialog.get()), nullptr);
    modShell::ResetServices();
}

TEST_F(EmployeeManager, DeactivatingMovesTheAssistantAndTheCardFollowsTheCurrentList) {
    Filled();
    frmMDIEmployees* w = Open();
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(104); // Ann deactivated
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(w->qvcbol[100]->ListCount(), 0);
    EXPECT_EQ(w->qvcbol[101]->ListCount(), 2);
    EXPECT_FALSE(Field("Ann", "active") == "True");
    EXPECT_FALSE(w->ShowActiveAssistants);
    EXPECT_EQ(w->qvcmd[104]->Caption(), "Rea&ctivate");
    modUI::SelectListItemByText(*w->qvcbol[101], "Zed");
    w->qvcmd_click(103);
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/Employee Documents/EmployeeCard.htm").contains("Old, Zed"));

    // The Personal pop-up takes the button's caption and states.
    int16_t left = 1, right = 2, shift = 0;
    float x = 0, y = 0;
    emit w->qvlstchk[100]->MouseUp(left, shift, x, y); // only the right button opens a menu
    EXPECT_TRUE(popups.calls.empty());
    emit w->qvlstchk[100]->MouseUp(right, shift, x, y);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0].title, "Personal");
    EXPECT_TRUE(popups.calls[0].items.contains("Rea&ctivate"));
    // The Taxes list's menu opens 30 twips right of and 45 below the pointer.
    const QPoint origin = w->qvlstchk[100]->mapToGlobal(QPoint(0, 0));
    EXPECT_NEAR(popups.calls[0].pos.x() - origin.x(), modControls::TwipsToPixelsX(30), 1);
    EXPECT_NEAR(popups.calls[0].pos.y() - origin.y(), modControls::TwipsToPixelsY(45), 1);

    // The active list empty: its commands are off, Add stays on.
    w->qvcbol_Click(100);
    EXPECT_FALSE(w->qvcmd[102]->isEnabled());
    EXPECT_FALSE(w->qvcmd[101]->isEnabled());
    EXPECT_FALSE(w->qvcmd[103]->isEnabled());
    EXPECT_TRUE(w->qvcmd[100]->isEnabled());
    EXPECT_EQ(w->qvcmd[104]->Caption(), "Dea&ctivate");
}

// The card's taxes list, clicked as a person does: a click on a tax's check box
// makes that tax current first, so the details shown are its own; the list is
// locked, so the tick stays as stored, on screen and in the file.
TEST_F(EmployeeManager, AClickOnATaxsBoxShowsThatTaxsDetailsAndKeepsItsTick) {
    Filled();
    db().Execute("UPDATE [Assistants] SET [Withholdings] = 'FIT|Single|1|Medicare|||' WHERE [name] = 'Ann'");
    Requery();
    QvListCheck3* taxes = OpenOnTaxes();
    frmMDIEmployees* w = window.get();
    ASSERT_TRUE(taxes->Locked());
    const auto item = [taxes](const QString& text) {
        for (int i = 0; i < taxes->ListCount(); ++i)
            if (taxes->List(i) == text)
                return i;
        ADD_FAILURE() << "no tax " << text.toStdString();
        return 0;
    };
    const int fit = item("FIT"), medicare = item("Medicare"), futa = item("FUTA");
    const QString fitDetails = "Filing Status:  Single\r\nExemptions:  1";

    quorvtest::ClickListItem(taxes, fit, false);
    EXPECT_EQ(taxes->ListIndex(), fit);
    EXPECT_EQ(w->qvlbl[104]->Caption(), fitDetails);

    quorvtest::ClickListItem(taxes, medicare, true);
    EXPECT_EQ(taxes->ListIndex(), medicare);
    EXPECT_TRUE(taxes->Selected(medicare));
    EXPECT_EQ(w->qvlbl[104]->Caption(), "None required.");

    // An unticked tax: current, still unticked; back to FIT by its box, its details again.
    quorvtest::ClickListItem(taxes, futa, true);
    EXPECT_EQ(taxes->ListIndex(), futa);
    EXPECT_FALSE(taxes->Selected(futa));
    EXPECT_EQ(w->qvlbl[104]->Caption(), "None required.");  // FUTA asks for nothing
    quorvtest::ClickListItem(taxes, fit, true);
    EXPECT_EQ(taxes->ListIndex(), fit);
    EXPECT_TRUE(taxes->Selected(fit));
    EXPECT_EQ(w->qvlbl[104]->Caption(), fitDetails);
    EXPECT_EQ(Field("Ann", "Withholdings"), "FIT|Single|1|Medicare|||");
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
}

TEST_F(EmployeeManager, DoubleClickOnTheTaxesOpensTheEditorOnItsPayrollPage) {
    Filled();
    frmMDIEmployees* w = Open();
    ASSERT_TRUE(w->qvlbl[103]->Caption().startsWith("Friendly Name: Ann"));
    w->qvlstchk[100]->setListIndex(2);
    QStringList shown;
    onModal([&](QDialog* d) {
        shown << d->objectName();
        return QDialog::Rejected;
    });
    w->OpenTaxesInEditor();
    EXPECT_EQ(shown, QStringList({"frmAssistantInformationEditor"}));
    EXPECT_EQ(w->qvlstchk[100]->ListIndex(), 2);
    // An inactive assistant shown: nothing opens.
    w->qvcbol_Click(101);
    w->OpenTaxesInEditor();
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(EmployeeManager, FactorsAreAddedAboveTheOptionsAndDeletedAfterTheQuestion) {
    Filled();
    frmMDIEmployees* w = Open();
    QvListCheck3* factors = w->qvlstchk[300];
    factors->setListIndex(4); // an option: new factors stay above the three options
    onModal([](QDialog* d) {
        auto* editor = qobject_cast<frmTrainingTopic*>(d);
        editor->qvtxt->setText("Safety");
        editor->qvtxtm->setText("Works safely");
        editor->cmd[0]->click();
        return QDialog::Accepted;
    });
    w->NewEvaluationFactor();
    EXPECT_EQ(factors->List(2), "Safety");
    EXPECT_EQ(factors->List(4), "Employee Comments");
    EXPECT_EQ(db().Scalar("SELECT [Index] FROM [Evaluations] WHERE [F1] = 'Employee Signature'").toLong(), 6);
    factors->setListIndex(2);
    msgBoxes.answer(vb::vbNo);
    w->DeleteEvaluationFactor();
    EXPECT_EQ(factors->ListCount(), 7);
    msgBoxes.answer(vb::vbYes);
    w->DeleteEvaluationFactor();
    EXPECT_EQ(factors->ListCount(), 6);
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Evaluations] WHERE [F1] = 'Safety'").toLong(), 0);
    // The options are neither edited nor deleted.
    factors->setListIndex(4);
    w->DeleteEvaluationFactor();
    EXPECT_EQ(factors->ListCount(), 6);
}

TEST_F(EmployeeManager, EditAndMovesKeepPlaceAndTickInBothOrderedLists) {
    Filled();
    frmMDIEmployees* w = Open();
    // Answers the titled-text editor with a new title, keeping its text.
    const auto retitle = [this](const QString& title) {
        onModal([title](QDialog* d) {
            auto* editor = qobject_cast<frmTrainingTopic*>(d);
            editor->qvtxt->setText(title);
            editor->cmd[0]->click();
            return QDialog::Accepted;
        });
    };
    const auto index = [](const QString& table, const QString& title) {
        return db().Scalar("SELECT [Index] FROM [" + table + "] WHERE [F1] = ?", {title}).toLong();
    };

    // A section edited in place keeps its tick; its new title holds its position.
    QvListCheck3* sections = w->qvlstchk[200];
    sections->setListIndex(3);
    sections->setSelected(3, true);
    retitle("Beta Two");
    w->EditTopicItem();
    EXPECT_EQ(Sections(), QStringList({"Head", "Table of Contents", "Alpha", "Beta Two*", "Gamma"}));
    EXPECT_EQ(sections->ListIndex(), 3);
    EXPECT_EQ(index("Training", "Beta Two"), 3);

    // A factor the same way, then moved up and down with its tick.
    QvListCheck3* factors = w->qvlstchk[300];
    factors->setListIndex(1);
    factors->setSelected(1, true);
    retitle("Punctuality");
    w->EditEvaluationFactor();
    EXPECT_EQ(factors->List(1), "Punctuality");
    EXPECT_TRUE(factors->Selected(1));
    EXPECT_EQ(index("Evaluations", "Punctuality"), 1);
    w->qvcmd_click(301);
    EXPECT_EQ(factors->List(0), "Punctuality");
    EXPECT_TRUE(factors->Selected(0));
    EXPECT_FALSE(factors->Selected(1));
    EXPECT_EQ(factors->ListIndex(), 0);
    EXPECT_EQ(index("Evaluations", "Punctuality"), 0);
    EXPECT_EQ(index("Evaluations", "F1"), 1);
    w->qvcmd_click(302);
    EXPECT_EQ(factors->List(1), "Punctuality");
    EXPECT_TRUE(factors->Selected(1));
    EXPECT_EQ(index("Evaluations", "Punctuality"), 1);

    // The editor cancelled: nothing changes.
    onModal([](QDialog*) { return QDialog::Rejected; });
    w->EditEvaluationFactor();
    EXPECT_EQ(factors->List(1), "Punctuality");

    // No current item: the moves warn with their caller's item name and move nothing.
    w->qvcmd_click(2); // the warning shows for a list on screen
    QApplication::processEvents();
    msgBoxes.clear();
    factors->setListIndex(-1);
    w->MoveListItemDown(factors, "Evaluation Factor", "Evaluations");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid evaluation factor selection."))
        << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(factors->List(1), "Punctuality");
}

TEST_F(EmployeeManager, DeleteKeyInEitherAssistantComboDeletesItsAssistantAfterTheQuestion) {
    Filled();
    frmMDIEmployees* w = Open();
    ASSERT_TRUE(w->ShowActiveAssistants);
    int16_t del = 46, shift = 0;
    // The Inactive combo deletes the one it shows, whichever list is current.
    modUI::SelectListItemByText(*w->qvcbol[101], "Zed");
    w->qvcbol_Click(100); // the Active list current
    ASSERT_TRUE(w->ShowActiveAssistants);
    msgBoxes.answer(vb::vbNo);
    emit w->qvcbol[101]->KeyUp(del, shift);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.contains("Zed"));
    EXPECT_EQ(w->qvcbol[101]->ListCount(), 1);
    msgBoxes.answer(vb::vbYes);
    emit w->qvcbol[101]->KeyUp(del, shift);
    EXPECT_EQ(w->qvcbol[101]->ListCount(), 0);
    EXPECT_EQ(w->qvcbol[100]->ListCount(), 1);
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Assistants] WHERE [name] = 'Zed'").toLong(), 0);
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Assistants] WHERE [name] = 'Ann'").toLong(), 1);
    // Other keys do nothing.
    int16_t other = 65;
    msgBoxes.clear();
    emit w->qvcbol[100]->KeyUp(other, shift);
    EXPECT_TRUE(msgBoxes.empty());
    // The Active combo deletes the current list's assistant (its focus makes it current).
    w->qvcbol_Click(100);
    msgBoxes.answer(vb::vbYes);
    emit w->qvcbol[100]->KeyUp(del, shift);
    EXPECT_EQ(w->qvcbol[100]->ListCount(), 0);
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Assistants]").toLong(), 0);
}

TEST_F(EmployeeManager, ApplicationKeyOpensTheFramesMenuAtTheFocusedControlOrTheSelectedTab) {
    Filled();
    frmMDIEmployees* w = Open();
    w->qvcmd_click(0);
    QApplication::processEvents();
    const QPoint step(modControls::TwipsToPixelsX(120), modControls::TwipsToPixelsY(120));

    // On the tab strip: at the selected tab, 120 twips right and down, no What's This.
    w->ts->setCurrentIndex(1);
    QApplication::processEvents();
    const QRect tab = w->ts->tabRect(1);
    ASSERT_GT(tab.left(), 0);
    w->AppsKey(w->ts);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0].title, "Personal");
    EXPECT_FALSE(popups.calls[0].items.contains("&What's This?"));
    const QPoint expected = w->mapToGlobal(w->ts->mapTo(w, tab.topLeft())) + step;
    EXPECT_NEAR(popups.calls[0].pos.x(), expected.x(), 1);
    EXPECT_NEAR(popups.calls[0].pos.y(), expected.y(), 1);

    // The key itself, pressed and released on the tab strip that has the focus, takes the same way.
    w->activateWindow();
    w->ts->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->ts);
    QTest::keyPress(w->ts, Qt::Key_Menu);
    QTest::keyRelease(w->ts, Qt::Key_Menu);
    ASSERT_EQ(popups.calls.size(), 2u);
    EXPECT_EQ(popups.calls[1].pos, popups.calls[0].pos);
    popups.calls.pop_back();

    // On a list: at the control, with its What's This.
    w->qvcmd_click(1);
    QApplication::processEvents();
    w->AppsKey(w->qvlstchk[200]);
    ASSERT_EQ(popups.calls.size(), 2u);
    EXPECT_EQ(popups.calls[1].title, "Training Manual");
    EXPECT_TRUE(popups.calls[1].items.contains("&What's This?"));
    const QPoint list = w->qvlstchk[200]->mapToGlobal(QPoint(0, 0)) + step;
    EXPECT_NEAR(popups.calls[1].pos.x(), list.x(), 1);
    EXPECT_NEAR(popups.calls[1].pos.y(), list.y(), 1);

    // A text box and the frame buttons keep the key.
    w->AppsKey(w->qvtxtm[200]);
    w->AppsKey(w->qvcmd[1]);
    EXPECT_EQ(popups.calls.size(), 2u);
}

// On the Personal pane "&Active Assistants:" and "Save &As Web Page..." share A,
// "I&nactive Assistants:" and "Add &New Assistant User..." N: each Alt press moves
// the focus to the next of the two, then round to the first again, from a button
// and from a list; no button is pressed (nothing opens, nothing is saved).
TEST_F(EmployeeManager, ALetterALabelSharesWithAButtonMovesTheFocusInTurnAndPressesNothing) {
    Filled();
    frmMDIEmployees* w = Open();
    w->qvcmd_click(0);
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    int dialogs = 0;
    onModal([&dialogs](QDialog*) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    const QStringList filesBefore = QDir(dataFolder() + "/Employee Documents").entryList(QDir::Files);
    const auto press = [](char letter) {
        QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
        QApplication::processEvents();
    };
    const auto at = [](QWidget* control) {
        return QApplication::focusWidget() == control || control->isAncestorOf(QApplication::focusWidget());
    };
    const auto which = [&](QWidget* a, QWidget* b) -> QWidget* { return at(a) ? a : at(b) ? b : nullptr; };
    struct Case {
        char letter;
        QWidget* from;
        QWidget* label;   // the control the label names
        QWidget* button;
    };
    const Case cases[] = {
        {'a', w->qvcmd[102], w->qvcbol[100], w->qvcmd[107]},
        {'a', w->qvcbol[100], w->qvcbol[100], w->qvcmd[107]},
        {'n', w->qvcmd[102], w->qvcbol[101], w->qvcmd[100]},
        {'n', w->qvcbol[101], w->qvcbol[101], w->qvcmd[100]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Alt+") + c.letter + " from " + c.from->objectName().toStdString());
        c.from->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(at(c.from));
        press(c.letter);
        QWidget* first = which(c.label, c.button);
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(at(c.from) && first == c.from) << "the focus stayed";
        press(c.letter);
        EXPECT_EQ(which(c.label, c.button), first == c.label ? c.button : c.label);
        press(c.letter);
        EXPECT_EQ(which(c.label, c.button), first);
    }
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(popups.calls.empty());
    EXPECT_EQ(QDir(dataFolder() + "/Employee Documents").entryList(QDir::Files), filesBefore);
    EXPECT_TRUE(w->isVisible());
    dropModalHandlers();
}

// A real right-button press and release on a list, label, check list, picker or option
// pops the shown frame's menu, with What's This for that control, and no other menu.
TEST_F(EmployeeManager, ARightClickOnAControlPopsOnlyTheFramesMenu) {
    Filled();
    frmMDIEmployees* w = Open();
    struct Case {
        int pane;
        QWidget* control;
        const char* menu;
    };
    const Case cases[] = {
        {0, w->qvlbl[124], "Personal"},
        {0, w->qvlstchk[100], "Personal"},
        {1, w->qvlstchk[200], "Training Manual"},
        {1, w->qvlv[200], "Training Manual"},
        {1, w->qvlbl[202], "Training Manual"},
        {2, w->qvlstchk[300], "Evaluations"},
        {2, w->qvlv[300], "Evaluations"},
        {2, w->qvlv[301], "Evaluations"},
        {2, w->qvdt[302], "Evaluations"},
        {2, w->qvlbl[300], "Evaluations"},
        {3, w->qvlv[400], "Helpful Lists"},
        {3, w->qvlv[401], "Helpful Lists"},
        {3, w->qvlbl[400], "Helpful Lists"},
        {4, w->qvlv[500], "Documents"},
        {4, w->qvlst, "Documents"},
        {4, w->qvopt[500], "Documents"},
        {4, w->qvdt[500], "Documents"},
        {4, w->qvlbl[501], "Documents"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.control);
        SCOPED_TRACE(c.control->objectName().toStdString());
        w->qvcmd_click(c.pane);
        if (c.control == w->qvlstchk[100])
            w->ts->setCurrentIndex(1); // the Taxes list is on the tab strip's second page
        QApplication::processEvents();
        QWidget* target = w->WhatsThisTarget;
        const std::optional<quorvtest::PopupCall> menu = quorvtest::OnlyWindowMenu(popups, c.control);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->title, c.menu);
        // The folder list pops the menu as it is and leaves the What's This target alone.
        if (c.control == w->qvlst) {
            EXPECT_EQ(w->WhatsThisTarget, target);
            continue;
        }
        EXPECT_TRUE(menu->items.contains("&What's This?"));
        EXPECT_EQ(w->WhatsThisTarget, c.control);
    }
}

// Where a right click pops the shown frame's menu: 30 twips right of and below the
// release on a frame's button, picker or the folder list, 60 on an option; the
// left bar's buttons pop nothing.
TEST_F(EmployeeManager, FrameMenusPopAtTheirOffsetFromTheRelease) {
    Filled();
    frmMDIEmployees* w = Open();
    // The documents' month picker takes part in the search by type and date.
    const auto show = [w](const quorvtest::MenuOffsetCase& c) {
        w->qvcmd_click(c.pane);
        if (c.pane == 4)
            w->qvopt[501]->setValue(true);
    };
    quorvtest::ExpectMenuOffsets(popups, show,
                                 {{0, w->qvcmd[100], 30}, {0, w->qvcmd[102], 30}, {1, w->qvcmd[200], 30},
                                  {1, w->qvcmd[201], 30}, {2, w->qvcmd[300], 30}, {2, w->qvdt[302], 30},
                                  {2, w->qvdt[303], 30},  {3, w->qvcmd[400], 30}, {4, w->qvdt[500], 30},
                                  {4, w->qvlst, 30},      {4, w->qvopt[500], 60}, {4, w->qvopt[501], 60},
                                  {4, w->qvopt[502], 60}});
    for (int i = 0; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quorvtest::RightClick(popups, w->qvcmd[i]).count(), 0u);
    }
}

TEST_F(EmployeeManager, MoveButtonsShowArrowPicturesThatOutliveAFontChange) {
    Filled();
    frmMDIEmployees* w = Open();
    const float size = modMain::gsngFontSize;
    modMain::gsngFontSize = 11;
    w->UpdateFont();
    modMain::gsngFontSize = size;
    // Pictures, not glyphs a machine's fonts may lack.
    const QImage up = modUI::LoadPicture("moveup.png").toImage();
    const QImage down = modUI::LoadPicture("movedown.png").toImage();
    ASSERT_FALSE(up.isNull());
    ASSERT_NE(up, down);
    for (const auto& [index, picture] : std::map<int, QImage>{{211, up}, {212, down}, {301, up}, {302, down}}) {
        EXPECT_EQ(w->qvcmd[index]->Caption(), "") << index;
        EXPECT_EQ(w->qvcmd[index]->Picture().toImage(), picture) << index;
        EXPECT_TRUE(w->qvcmd[index]->rect().contains(w->qvcmd[index]->PictureRect())) << index;
    }
}

TEST_F(EmployeeManager, SaveAsFilesTheManualListAndCardUnderDatedNames) {
    Filled();
    frmMDIEmployees* w = Open();
    const QString folder = dataFolder() + "/Employee Documents/";
    const QString date = modTraining::DatedDocumentName("");
    QStringList proposed;
    modFileIO::SetFilePathAsker([&](const modFileIO::FilePathRequest& request) {
        proposed << request.proposedName;
        return modFileIO::FilePathAnswer{"OK", request.currentFolder, request.proposedName, false};
    });
    // The manual: nothing without a subtitle, then filed and listed.
    w->qvcmd_click(1);
    w->qvlstchk[200]->setSelected(2, true);
    inputBoxes.cancel();
    w->qvcmd_click(204);
    EXPECT_FALSE(QFile::exists(folder + "Training Manual " + date + ".htm"));
    inputBoxes.answer("Evenings");
    w->qvcmd_click(204);
    EXPECT_TRUE(quorvtest::ReadFile(folder + "Training Manual " + date + ".htm").contains("Evenings"));
    EXPECT_EQ(w->qvlv[200]->ListItemsCount(), 1);
    // The list of the chosen kind, filed in its own list.
    w->qvcmd_click(3);
    w->qvcbol[400]->setListIndex(0);
    w->qvcmd_click(401);
    EXPECT_TRUE(quorvtest::ReadFile(folder + "Employee List  " + date + ".htm").contains("Lee,&nbsp;Ann"));
    EXPECT_EQ(w->qvlv[401]->ListItemsCount(), 1);
    // The card of the current assistant, filed in no list.
    w->qvcmd_click(0);
    w->qvcbol[100]->setListIndex(0);
    w->qvcmd_click(107);
    EXPECT_TRUE(quorvtest::ReadFile(folder + "Card for Ann " + date + ".htm").contains("Lee, Ann"));
    EXPECT_EQ(w->qvlv[200]->ListItemsCount(), 1);
    EXPECT_EQ(w->qvlv[401]->ListItemsCount(), 1);
    modFileIO::SetFilePathAsker({});
    EXPECT_EQ(proposed, QStringList({"Training Manual " + date, "Employee List  " + date, "Card for Ann " + date}));
}

TEST_F(EmployeeManager, StartNeedsATickedFactorAndRepeatsTheDocumentSearchAfterTheWizard) {
    Filled();
    frmMDIEmployees* w = Open();
    w->qvcmd_click(2);
    QApplication::processEvents();
    QvListCheck3* factors = w->qvlstchk[300];
    ASSERT_EQ(factors->List(3), "Employee Comments");
    // Only the options ticked: the warning, no wizard.
    for (int i : {3, 4, 5})
        factors->setSelected(i, true);
    msgBoxes.clear();
    w->qvcmd_click(300);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid evaluation factor selection.")) << msgBoxes[0].prompt.toStdString();
    EXPECT_TRUE(modalDialogs.isEmpty());

    // A factor ticked too: the wizard opens with the factor and the options; a document
    // filed while it was open shows in the documents list afterwards.
    factors->setSelected(1, true);
    QStringList steps;
    onModal([&](QDialog* d) {
        auto* wizard = qobject_cast<frmEvaluation*>(d);
        EXPECT_NE(wizard, nullptr);
        if (wizard)
            for (int i = 0; i < wizard->qvlst->ListCount(); ++i)
                steps << wizard->qvlst->List(i);
        Saved("Ann Evaluation.htm", "rated");
        return QDialog::Accepted;
    });
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 0);
    w->qvcmd_click(300);
    EXPECT_EQ(steps.mid(1, 4), QStringList({"F2", "Employee Comments", "Employer Signature", "Employee Signature"}));
    EXPECT_EQ(w->qvlv[500]->ListItemsCount(), 1);
    EXPECT_EQ(w->qvlv[301]->ListItemsCount(), 0); // a training manual is no evaluation
}

TEST_F(EmployeeManager, DeactivateReactivateAndDeleteKeepTheTrainingListAndTheCardInStep) {
    Filled();
    db().Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [active]) VALUES ('Bob', 'Bob', 'Ray', 1)");
    db().Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES ('Ann', ''), ('Bob', ''), ('Zed', '')");
    Requery();
    frmMDIEmployees* w = Open();
    const QString ann = "Preferred Routines For Ann", bob = "Preferred Routines For Bob";
    ASSERT_EQ(Sections().mid(5), QStringList({ann, bob})); // Zed is inactive
    const auto card = [w] { return w->qvlbl[103]->Caption().section('\r', 0, 0); };
    const auto current = [w] {
        QvCboList3* c = w->CurrentAssistantCombo();
        return c->ListIndex() >= 0 ? c->List(c->ListIndex()) : QString();
    };
    ASSERT_EQ(current(), "Ann");
    w->qvlstchk[200]->setSelected(5, true);

    // Deactivated: Ann's section goes at once; the list shown and the card name Ann.
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(104);
    EXPECT_FALSE(Sections().contains(ann + "*"));
    EXPECT_FALSE(Sections().contains(ann));
    EXPECT_EQ(current(), "Ann");
    EXPECT_TRUE(card().endsWith("Ann")) << card().toStdString();
    EXPECT_EQ(w->qvcbol[100]->ListIndex(), -1); // Bob is not shown beside Ann's card
    EXPECT_EQ(w->qvcmd[104]->Caption(), "Rea&ctivate");
    // Reactivated: back at the end of the list, unticked.
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(104);
    EXPECT_EQ(Sections().last(), ann);
    EXPECT_EQ(current(), "Ann");
    EXPECT_TRUE(card().endsWith("Ann")) << card().toStdString();
    EXPECT_EQ(w->qvcmd[104]->Caption(), "Dea&ctivate");
    // No leaves everything as it is.
    msgBoxes.answer(vb::vbNo);
    w->qvcmd_click(104);
    EXPECT_EQ(Sections().last(), ann);
    EXPECT_EQ(current(), "Ann");

    // Deleted: Bob's section goes, the report's list loses him.
    modUI::SelectListItemByText(*w->qvcbol[100], "Bob");
    modUI::SelectListItemByText(*w->qvcbol[302], "Bob");
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(101);
    EXPECT_FALSE(Sections().contains(bob));
    EXPECT_EQ(modUI::CountListItemsByText(*w->qvcbol[302], "Bob"), 0);
    EXPECT_EQ(current(), "Ann");
    EXPECT_TRUE(card().endsWith("Ann")) << card().toStdString();

    // The last assistant deleted: the focus goes to Add.
    w->activateWindow();
    QApplication::setActiveWindow(w);
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(101);
    modUI::SelectListItemByText(*w->qvcbol[101], "Zed");
    w->qvcbol_Click(101);
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(101);
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Assistants]").toLong(), 0);
    EXPECT_EQ(Sections().mid(5), QStringList());
    EXPECT_EQ(w->qvcbol[302]->ListCount(), 0);
    EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 0);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget() ? modControls::OwningControl(QApplication::focusWidget(), w) : nullptr,
              w->qvcmd[100]);
}

// The auto evaluation's period typed as a person types it: the Evaluations
// button clicked, a click on a part of each box, the date typed, Tab. The
// report is drawn over the period typed: Ann's visits in it and no other. A
// day the month lacks is refused with the box put back and the report as it was.
TEST_F(EmployeeManager, TheEvaluationPeriodTypedIsThePeriodReported) {
    Filled();
    for (const auto& [day, hours] : {std::pair{"3/2/26", 2}, std::pair{"3/5/26", 3}, std::pair{"3/20/26", 5}})
        db().Execute("INSERT INTO [Work Journal] ([name], [Date], [TimeInDate], [RegHours], [OTHours]) "
                     "VALUES ('Ann', ?, ?, ?, 0)",
                     {vb::DateValue(day), vb::DateValue(day), vb::Currency::fromUnits(hours)});
    Requery();
    frmMDIEmployees* w = Open();
    QApplication::setActiveWindow(w);
    QTest::mouseClick(w->qvcmd[2], Qt::LeftButton, {}, w->qvcmd[2]->rect().center());
    QApplication::processEvents();
    modUI::SelectListItemByText(*w->qvcbol[302], "Ann");
    ASSERT_TRUE(w->qvdt[302]->isVisible());
    const auto report = [&] { return quorvtest::ListText(*w->qvlv[300]); };
    const auto period = [&] {
        const QStringList p = modUI::SplitStateFields(w->AutoReportParams);
        return p.value(0) + " " + vb::FormatDate(vb::DateValue(p.value(1)), "m/d/yyyy") + "-" +
               vb::FormatDate(vb::DateValue(p.value(2)), "m/d/yyyy");
    };
    msgBoxes.clear();
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[302], 1, "3/1/26"));
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[303], 0, "3/6/2026"));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(period(), "Ann 3/1/2026-3/6/2026");
    const QString early = report();
    EXPECT_TRUE(early.contains(": Total Hours|5.00\n") && early.contains(": Number of Visits|2\n")) << early.toStdString();
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[303], 1, "31"));
    EXPECT_EQ(period(), "Ann 3/1/2026-3/31/2026");
    const QString month = report();
    EXPECT_TRUE(month.contains(": Total Hours|10.00\n") && month.contains(": Number of Visits|3\n")) << month.toStdString();
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[303], 0, "2/29/26"));
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes.shown("Invalid date."));
    EXPECT_EQ(w->qvdt[303]->Picker()->date(), QDate(2026, 3, 31)) << "the box is put back";
    EXPECT_EQ(period(), "Ann 3/1/2026-3/31/2026");
    EXPECT_EQ(report(), month);
}

// The report's values are figures: each shows whole, the long average of
// minutes late included, the topics giving way.
TEST_F(EmployeeManager, TheEvaluationReportShowsEveryValueWhole) {
    Filled();
    for (int late : {4, 4, 5})
        db().Execute("INSERT INTO [Work Journal] ([name], [Date], [TimeInDate], [TimeInTime], [RegHours], [OTHours], "
                     "[Routines]) VALUES ('Ann', ?, ?, ?, ?, 0, '8:00 AM|Bath||Ann|')",
                     {vb::DateValue("3/" + QString::number(late) + "/26"), vb::DateValue("3/" + QString::number(late) + "/26"),
                      vb::TimeSerial(8, late, 0), vb::Currency::fromUnits(2)});
    Requery();
    frmMDIEmployees* w = Open();
    // The window at its smallest normal size, as the main window first shows it.
    w->resize(modControls::TwipsToPixelsX(8200), modControls::TwipsToPixelsY(5885));
    QApplication::setActiveWindow(w);
    QTest::mouseClick(w->qvcmd[2], Qt::LeftButton, {}, w->qvcmd[2]->rect().center());
    QApplication::processEvents();
    modUI::SelectListItemByText(*w->qvcbol[302], "Ann");
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[302], 1, "3/1/26"));
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[303], 0, "3/31/2026"));
    QvLV3* report = w->qvlv[300];
    ASSERT_TRUE(report->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(quorvtest::ListText(*report).contains(": Average Tardiness|4.33333333333333 mins.\n"))
        << quorvtest::ListText(*report).toStdString();
    const int room = report->InnerView()->columnWidth(1);
    for (int i = 1; i <= report->ListItemsCount(); ++i) {
        const QString value = report->ListItem(i)->text(1);
        EXPECT_LE(report->CellWidthFor(value), room) << value.toStdString();
    }
}

TEST_F(EmployeeManager, AddNewAssistantUserShowsTheNewAssistantInEveryList) {
    Filled();
    frmMDIEmployees* w = Open();
    // Cancelled: nothing changes.
    onModal([](QDialog*) { return QDialog::Rejected; });
    w->qvcmd_click(100);
    EXPECT_EQ(w->qvcbol[100]->ListCount(), 1);
    onModal([this](QDialog* d) {
        auto* editor = qobject_cast<frmAssistantInformationEditor*>(d);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return int(QDialog::Rejected);
        editor->qvtxt[118]->setText("Cleo");
        msgBoxes.answer(vb::vbYes);
        editor->cmd_Click(3);
        return int(QDialog::Accepted);
    });
    w->qvcmd_click(100);
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Assistants] WHERE [name] = 'Cleo'").toLong(), 1);
    ASSERT_EQ(w->qvcbol[100]->ListCount(), 2);
    EXPECT_EQ(w->qvcbol[100]->List(w->qvcbol[100]->ListIndex()), "Cleo");
    EXPECT_TRUE(w->ShowActiveAssistants);
    EXPECT_TRUE(w->qvlbl[103]->Caption().startsWith("Friendly Name: Cleo")) << w->qvlbl[103]->Caption().toStdString();
    EXPECT_EQ(modUI::CountListItemsByText(*w->qvcbol[302], "Cleo"), 1);
    EXPECT_EQ(modUI::CountListItemsByText(*w->qvcbol[302], "Zed"), 1);
}

TEST_F(EmployeeManager, AnEmployeeListWithoutAttendantsOffersToAddOne) {
    Section("Head", "Option", 0);
    db().Execute("INSERT INTO [Evaluations] ([F1], [f2], [Index]) VALUES ('F1', 'g', 0)");
    Requery();
    onModal([](QDialog*) { return QDialog::Rejected; }); // the first-run prompt's editor cancelled
    frmMDIEmployees* w = Open();
    w->qvcmd_click(3);
    QApplication::processEvents();
    // No: the list stays empty.
    msgBoxes.clear();
    msgBoxes.answer(vb::vbNo);
    w->qvcbol[400]->setListIndex(0);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to create employee list because there   \r\nare no attendants in the "
                                  "program.\r\n\r\nAdd a new attendant now?   \r\n\r\n");
    EXPECT_EQ(w->qvlv[400]->ListItemsCount(), 0);
    // Yes, one attendant added, no second: the list is built with her and the manager shows her.
    onModal([this](QDialog* d) {
        auto* editor = qobject_cast<frmAssistantInformationEditor*>(d);
        if (!editor)
            return int(QDialog::Rejected);
        editor->qvtxt[118]->setText("Dee");
        editor->qvtxt[101]->setText("Dee");
        editor->qvtxt[103]->setText("Lane");
        msgBoxes.answer({vb::vbYes, vb::vbNo}); // the editor's confirmation, then "Add another attendant."
        editor->cmd_Click(3);
        return int(QDialog::Accepted);
    });
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    w->qvcbol[400]->setListIndex(1);
    EXPECT_TRUE(msgBoxes.shown("Add another attendant.")) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_GT(w->qvlv[400]->ListItemsCount(), 0);
    EXPECT_EQ(w->qvcbol[100]->ListCount(), 1);
    EXPECT_EQ(w->qvcbol[100]->List(0), "Dee");
}

// Assistants the data file refuses are said so: the list stays empty and no
// one is offered to be added as if there were none. The cause is logged with
// its place, and the list builds again once the records read.
TEST_F(EmployeeManager, AnEmployeeListThatCannotBeReadIsSaidSo) {
    Filled();
    frmMDIEmployees* w = Open();
    w->qvcmd_click(3);
    QApplication::processEvents();
    w->qvcbol[400]->setListIndex(0);
    ASSERT_GT(w->qvlv[400]->ListItemsCount(), 0);
    const QString unread = "Unable to read employee list.\r\n\r\nThe assistants could not be read from   \r\n"
                           "your records.\r\n\r\n";
    struct Case {
        QStringList refuse, restore;
        QString place;
    } cases[] = {
        // No assistant names at all.
        {{"ALTER TABLE [Assistants] RENAME TO [Assistants Aside]"},
         {"ALTER TABLE [Assistants Aside] RENAME TO [Assistants]"},
         "model/employees/assistantrecords.cpp"},
        // The names, but not the list's lines: a view of the names alone.
        {{"ALTER TABLE [Assistants] RENAME TO [Assistants Aside]",
          "CREATE VIEW [Assistants] AS SELECT [name], [active] FROM [Assistants Aside]"},
         {"DROP VIEW [Assistants]", "ALTER TABLE [Assistants Aside] RENAME TO [Assistants]"},
         "model/employees/employeedocuments.cpp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place.toStdString());
        QFile::remove(dataFolder() + "/err.log");
        for (const QString& sql : c.refuse)
            db().Execute(sql);
        msgBoxes.clear();
        w->qvcbol[400]->setListIndex(1);
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_EQ(msgBoxes[0].prompt, unread);
        EXPECT_EQ(msgBoxes[0].buttons, vb::vbExclamation);
        EXPECT_EQ(w->qvlv[400]->ListItemsCount(), 0);
        EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/err.log").contains(c.place));

        for (const QString& sql : c.restore)
            db().Execute(sql);
        msgBoxes.clear();
        w->qvcbol[400]->setListIndex(0);
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_GT(w->qvlv[400]->ListItemsCount(), 0);
    }
}

TEST_F(EmployeeManager, AColumnClickSortsAFiledListAndFlipsItsOneOrder) {
    Filled();
    const QString folder = dataFolder() + "/Employee Documents";
    QDir().mkpath(folder);
    for (const auto& [name, date] : {std::pair<QString, QString>{"Beta manual", "1/5/26"}, {"Alpha manual", "3/1/26"},
                                     {"Gamma manual", "2/1/25"}})
        quorvtest::WriteFile(folder + "/" + name + ".htm", "<html><head>" +
                                                               modFileIO::GetDocumentMetaTags("tm", "All Assistants", date) +
                                                               "</head></html>");
    frmMDIEmployees* w = Open();
    QvLV3* filed = w->qvlv[200];
    ASSERT_EQ(filed->ListItemsCount(), 3);
    const auto names = [filed] {
        QStringList out;
        for (int i = 1; i <= filed->ListItemsCount(); ++i)
            out << filed->ListItem(i)->text(0);
        return out;
    };
    emit filed->ColumnClick(1);
    EXPECT_EQ(names(), QStringList({"Gamma manual", "Beta manual", "Alpha manual"}));
    emit filed->ColumnClick(1);
    EXPECT_EQ(names(), QStringList({"Alpha manual", "Beta manual", "Gamma manual"}));
    emit filed->ColumnClick(3); // by date, descending: one order for every column
    EXPECT_EQ(names(), QStringList({"Alpha manual", "Beta manual", "Gamma manual"}));
    emit filed->ColumnClick(3);
    EXPECT_EQ(names(), QStringList({"Gamma manual", "Beta manual", "Alpha manual"}));
}

TEST_F(EmployeeManager, DefaultSectionsKeepTheUsersOwnTopicsInTheList) {
    Filled(); // Alpha, Beta and Gamma are the user's own topics
    modDataSchema::InsertSeedRows(db(), "Default Training");
    Requery();
    frmMDIEmployees* w = Open();
    w->qvcmd_click(1);
    QApplication::processEvents();
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(210);
    ASSERT_TRUE(msgBoxes.last().prompt.startsWith("Confirm load default training topics."));
    const QStringList items = Sections();
    EXPECT_EQ(items.mid(0, 3), QStringList({"First Page Header", "Table of Contents", "About My Disability"}));
    EXPECT_TRUE(items.contains("Leaving Instructions"));
    for (const char* own : {"Alpha", "Beta", "Gamma"})
        EXPECT_TRUE(items.contains(own)) << own;
    // Leaving the pane and coming back, or opening the window again, shows them still.
    w->qvcmd_click(0);
    w->qvcmd_click(1);
    EXPECT_TRUE(Sections().contains("Gamma"));
    window.reset();
    Open();
    EXPECT_TRUE(Sections().contains("Alpha"));
    EXPECT_TRUE(Sections().contains("About My Disability"));
}

// Reactivating an assistant who has no preferred schedule adds her item to the
// training list all the same.
TEST_F(EmployeeManager, ReactivatedWithoutAScheduleGetsHerTrainingListItem) {
    Filled();
    db().Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [active]) VALUES ('Bob', 'Bob', 'Ray', 1)");
    db().Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES ('Ann', '')");
    Requery();
    frmMDIEmployees* w = Open();
    const QString ann = "Preferred Routines For Ann", bob = "Preferred Routines For Bob";
    ASSERT_FALSE(Sections().contains(bob)); // no schedule: not listed when the window fills the list
    modUI::SelectListItemByText(*w->qvcbol[100], "Bob");
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(104);
    EXPECT_FALSE(Sections().contains(bob));
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(104);
    EXPECT_EQ(Sections().last(), bob);

}

// An assistant made inactive through the Employee Editor's "Inactive as of"
// box, her date typed over the whole box, leaves the active list and her
// training list item at once, as Deactivate does; the typed date is stored.
TEST_F(EmployeeManager, MadeInactiveInTheEditorSheLeavesTheTrainingListAtOnce) {
    Filled();
    db().Execute("UPDATE [Assistants] SET [login] = 'annlogin', [password] = 'annpass', [hire_date] = ? "
                 "WHERE [name] = 'Ann'",
                 {vb::DateSerial(2024, 1, 2)});
    db().Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES ('Ann', '8:00 AM|Bath||Ann|')");
    Requery();
    frmMDIEmployees* w = Open();
    const QString ann = "Preferred Routines For Ann";
    modUI::SelectListItemByText(*w->qvcbol[100], "Ann");
    ASSERT_TRUE(Sections().contains(ann));
    onModal([](QDialog* d) {
        auto* editor = ShownEditor(d);
        if (!editor)
            return int(QDialog::Rejected);
        auto* tick = editor->qvchk->findChild<QCheckBox*>();
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
        EXPECT_TRUE(editor->qvchk->Value());
        TypeOverDateBox(editor->qvdt[102], "3/15/2026");
        editor->cmd_Click(3);
        return int(QDialog::Accepted);
    });
    w->qvcmd_click(102);
    EXPECT_EQ(msgBoxes.prompts().filter("Invalid"), QStringList());
    EXPECT_EQ(Field("Ann", "active"), "False");
    EXPECT_EQ(Value("Ann", "release_date").toDate().datePart(), vb::DateSerial(2026, 3, 15));
    EXPECT_FALSE(Sections().contains(ann));
    EXPECT_EQ(w->qvcbol[100]->ListCount(), 0);
}

// Notes typed on two lines in the Employee Editor, Enter between them, keep the
// line break: stored with CR LF, shown on two lines in the manager's card and in
// the editor opened again (no line end doubled), and the Employee Card page
// breaks the line. Cancel first: the notes typed are not stored.
TEST_F(EmployeeManager, NotesTypedOnTwoLinesKeepTheirLineBreakOnTheCardPage) {
    Filled();
    db().Execute("UPDATE [Assistants] SET [login] = 'annlogin', [password] = 'annpass' WHERE [name] = 'Ann'");
    Requery();
    frmMDIEmployees* w = Open();
    modUI::SelectListItemByText(*w->qvcbol[100], "Ann");
    const auto clickCommand = [w](int index) {
        QvCmd3* button = w->qvcmd.at(index);
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << index;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
    };
    // The editor's notes page by Next, the notes typed there, then the button.
    const auto typeNotes = [](QDialog* d, int button) {
        auto* editor = ShownEditor(d);
        if (!editor)
            return int(QDialog::Rejected);
        for (int page = 0; page < 3; ++page)
            QTest::mouseClick(editor->cmd[2], Qt::LeftButton, {}, editor->cmd[2]->rect().center());
        QPlainTextEdit* box = editor->qvtxtm[100]->InnerBox();
        EXPECT_TRUE(box->isVisible());
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, "Line one");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, "Line two");
        EXPECT_EQ(editor->qvtxtm[100]->Text(), "Line one\r\nLine two");
        QTest::mouseClick(editor->cmd[button], Qt::LeftButton, {}, editor->cmd[button]->rect().center());
        return int(button == 3 ? QDialog::Accepted : QDialog::Rejected);
    };
    onModal([&](QDialog* d) { return typeNotes(d, 4); });
    clickCommand(102);
    EXPECT_EQ(Field("Ann", "annotations"), "");
    onModal([&](QDialog* d) { return typeNotes(d, 3); });
    clickCommand(102);
    EXPECT_EQ(msgBoxes.prompts().filter("Invalid"), QStringList());
    EXPECT_EQ(Field("Ann", "annotations"), "Line one\r\nLine two");
    // The manager's card: two lines.
    EXPECT_EQ(w->qvtxtm[100]->Text(), "Line one\r\nLine two");
    EXPECT_EQ(w->qvtxtm[100]->InnerBox()->document()->blockCount(), 2);
    // The Employee Card page.
    clickCommand(103);
    const QString page = quorvtest::ReadFile(dataFolder() + "/Employee Documents/EmployeeCard.htm");
    EXPECT_TRUE(page.contains("Notes: Line one<br>Line two")) << page.toStdString();
    // The editor again: the stored notes on their two lines, each line end once.
    onModal([](QDialog* d) {
        auto* editor = ShownEditor(d);
        if (!editor)
            return int(QDialog::Rejected);
        EXPECT_EQ(editor->qvtxtm[100]->InnerBox()->toPlainText(), "Line one\nLine two");
        EXPECT_EQ(editor->qvtxtm[100]->Text(), "Line one\r\nLine two");
        editor->cmd_Click(3);
        return int(QDialog::Accepted);
    });
    clickCommand(102);
    EXPECT_EQ(Field("Ann", "annotations"), "Line one\r\nLine two");
}

namespace {
// What the Personal & Payroll card shows: its labels, the notes and the ticked taxes.
QStringList Card(frmMDIEmployees* w) {
    QStringList card;
    for (int i : {100, 102, 103, 104, 106})
        card << w->qvlbl[i]->Caption();
    card << w->qvtxtm[100]->Text();
    for (int i = 0; i < w->qvlstchk[100]->ListCount(); ++i)
        if (w->qvlstchk[100]->Selected(i))
            card << w->qvlstchk[100]->List(i);
    return card;
}
} // namespace

// An assistant chosen while her row cannot be read: said once, and the card
// holds nothing, neither a line of the assistant shown before (her SSN) nor a
// tax's "None required."; a tax chosen meanwhile says it too. The same choice
// reads her once the table is back.
TEST_F(EmployeeManager, AnAssistantWhoseRowCannotBeReadIsSaidAndTheCardCleared) {
    Filled();
    db().Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [country], [social_security_number], "
                 "[Withholdings], [annotations], [active]) VALUES "
                 "('Bea', 'Bea', 'Ray', 'United States', '123-45-6789', 'FIT|Single|1|', 'Notes of Bea', 1)");
    Requery();
    frmMDIEmployees* w = Open();
    QvCboList3* active = w->qvcbol[100];
    QvListCheck3* taxes = w->qvlstchk[100];
    const auto choose = [active](const QString& name) { modUI::SelectListItemByText(*active, name); };
    const auto chooseTax = [taxes](const QString& tax) {
        modUI::SelectListItemByText(*taxes, tax);
        emit taxes->LockedClick();
    };
    choose("Bea");
    ASSERT_EQ(active->List(active->ListIndex()), "Bea");
    chooseTax("FIT");
    ASSERT_TRUE(w->qvlbl[103]->Caption().contains("123-45-6789"));
    ASSERT_EQ(w->qvlbl[104]->Caption(), "Filing Status:  Single\r\nExemptions:  1");
    const QStringList ann = [&] {
        choose("Ann");
        return Card(w);
    }();
    choose("Bea");
    chooseTax("Medicare");
    ASSERT_EQ(w->qvlbl[104]->Caption(), "None required.");
    msgBoxes.clear();

    db().Execute("ALTER TABLE [Assistants] RENAME TO [Aside]");
    chooseTax("FIT");
    EXPECT_EQ(w->qvlbl[104]->Caption(), "");
    EXPECT_EQ(msgBoxes.prompts().size(), 1);
    choose("Ann");
    db().Execute("ALTER TABLE [Aside] RENAME TO [Assistants]");
    ASSERT_EQ(msgBoxes.size(), 2u) << msgBoxes.prompts().join("\n").toStdString();
    for (const QString& prompt : msgBoxes.prompts())
        EXPECT_TRUE(prompt.startsWith("Unable to read assistant.")) << prompt.toStdString();
    EXPECT_TRUE(msgBoxes.prompts()[1].contains("Ann"));
    const QStringList card = Card(w);
    EXPECT_EQ(card, QStringList(6, QString())) << card.join(" / ").toStdString();

    msgBoxes.clear();
    choose("Bea");
    choose("Ann");
    EXPECT_EQ(Card(w), ann);
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
}

// Edit and Delete of a factor whose guidelines cannot be read say so and
// neither open the editor nor ask; a factor chosen meanwhile shows no
// guidelines of the one before. Back, Delete asks again.
TEST_F(EmployeeManager, AFactorWhoseGuidelinesCannotBeReadIsSaidByEditAndDelete) {
    Filled();
    frmMDIEmployees* w = Open();
    QvListCheck3* factors = w->qvlstchk[300];
    factors->setListIndex(1);
    ASSERT_EQ(factors->List(1), "F2");
    ASSERT_EQ(w->qvtxtm[300]->Text(), "g");
    msgBoxes.clear();

    db().Execute("ALTER TABLE [Evaluations] RENAME TO [Aside]");
    for (int command : {305, 304}) {
        SCOPED_TRACE(command);
        msgBoxes.clear();
        w->qvcmd_click(command);
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read evaluation factor.")) << msgBoxes[0].prompt.toStdString();
        EXPECT_TRUE(modalDialogs.isEmpty());
        EXPECT_EQ(factors->ListCount(), 6);
    }
    msgBoxes.clear();
    factors->setListIndex(0);
    EXPECT_EQ(w->qvtxtm[300]->Text(), "");
    EXPECT_EQ(msgBoxes.size(), 1u);
    db().Execute("ALTER TABLE [Aside] RENAME TO [Evaluations]");
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Evaluations]").toLong(), 6);

    msgBoxes.clear();
    factors->setListIndex(1);
    EXPECT_EQ(w->qvtxtm[300]->Text(), "g");
    msgBoxes.answer(vb::vbNo);
    w->qvcmd_click(304);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, modEvaluations::DeleteFactorQuestion());
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Evaluations]").toLong(), 6);
}

// Words stored in a rate, a date and the yes/no column of an assistant: her card
// shows those parts empty (never $0.00, INACTIVE or a date) and says nothing; the
// editor opened from the card says which boxes it could not read, Cancel leaves
// the words stored, and the next assistant chosen shows her whole card.
TEST_F(EmployeeManager, ValuesOfTheWrongTypeShowEmptyOnTheCardAndStayStored) {
    Filled();
    db().Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [country], [Withholdings], "
                 "[regular_hourly_rate], [overtime_hourly_rate], [dob], [active]) VALUES "
                 "('Bea', 'Bea', 'Ray', 'United States', 'FIT|Single|1|', 'plenty', ?, 'someday', 'perhaps')",
                 {vb::Currency::fromCents(1875)});
    Requery();
    const auto stored = [&](const char* column) {
        return vb::TextOf(db().Scalar("SELECT CAST([" + QString(column) + "] AS TEXT) FROM [Assistants] "
                                      "WHERE [name] = 'Bea'"));
    };
    frmMDIEmployees* w = Open();
    const QStringList ann = Card(w);
    QvCboList3* active = w->qvcbol[100];
    msgBoxes.clear();
    modUI::SelectListItemByText(*active, "Bea");
    ASSERT_EQ(active->List(active->ListIndex()), "Bea");
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    const QString id = w->qvlbl[103]->Caption(), pay = w->qvlbl[106]->Caption();
    EXPECT_TRUE(id.contains("D.O.B.: \r\n")) << id.toStdString();
    EXPECT_TRUE(id.endsWith("Status: ")) << id.toStdString();
    EXPECT_TRUE(pay.startsWith("Reg. Rate/Hr.: \r\nO.T. Rate/Hr.: $18.75\r\n")) << pay.toStdString();
    EXPECT_FALSE(pay.contains("$0.00")) << pay.toStdString();

    QStringList said;
    onModal([&](QDialog* d) {
        auto* editor = qobject_cast<frmAssistantInformationEditor*>(d);
        EXPECT_TRUE(editor);
        if (editor) {
            EXPECT_EQ(editor->qvtxt[117]->Text(), "");
            EXPECT_EQ(editor->qvchk->CheckState(), 2);
            EXPECT_TRUE(editor->qvdt[100]->Value().isNull());
        }
        said = msgBoxes.prompts();
        return int(QDialog::Rejected);
    });
    w->OpenTaxesInEditor();
    dropModalHandlers();
    ASSERT_EQ(said.size(), 1) << said.join("\n").toStdString();
    for (const QString box : {"Reg. Rate/Hr.", "D.O.B.", "Inactive as of"})
        EXPECT_TRUE(said[0].contains("    " + box + "\r\n")) << said[0].toStdString();
    EXPECT_EQ(stored("regular_hourly_rate"), "plenty");
    EXPECT_EQ(stored("dob"), "someday");
    EXPECT_EQ(stored("active"), "perhaps");

    modUI::SelectListItemByText(*active, "Ann");
    EXPECT_EQ(Card(w), ann);
}

// Edit, and the double click on the Taxes, of an assistant whose row cannot be
// read: each says so once and opens no editor, so no empty boxes are stored
// over the record. Back, the editor shows her; Cancel and Esc store nothing.
TEST_F(EmployeeManager, EditOfAnAssistantWhoseRowCannotBeReadSaysSoAndOpensNoEditor) {
    Filled();
    db().Execute("UPDATE [Assistants] SET [email] = 'ann@example.org', [annotations] = 'Likes tea', "
                 "[Withholdings] = 'Medicare|||' WHERE [name] = 'Ann'");
    Requery();
    frmMDIEmployees* w = Open();
    ASSERT_TRUE(w->qvlbl[103]->Caption().startsWith("Friendly Name: Ann"));
    const QStringList card = Card(w);
    const QString stored = "SELECT [email] || '/' || [first_name] || '/' || [last_name] || '/' || [annotations] || "
                           "'/' || [Withholdings] || '/' || [active] FROM [Assistants] WHERE [name] = 'Ann'";
    const QString row = vb::TextOf(db().Scalar(stored));
    const auto changes = [] { return db().Scalar("SELECT total_changes()").toLong(); };
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Edit", [w] { w->qvcmd_click(102); }}, {"Taxes", [w] { w->OpenTaxesInEditor(); }}};
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        msgBoxes.clear();
        db().Execute("ALTER TABLE [Assistants] RENAME TO [Aside]");
        const long before = changes();
        command();
        EXPECT_EQ(changes(), before);
        db().Execute("ALTER TABLE [Aside] RENAME TO [Assistants]");
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read assistant.")) << msgBoxes[0].prompt.toStdString();
        EXPECT_TRUE(modalDialogs.isEmpty()) << modalDialogs.join(", ").toStdString();
    }
    EXPECT_EQ(vb::TextOf(db().Scalar(stored)), row);
    EXPECT_EQ(Card(w), card);

    // Back: each command shows her; Cancel and Esc store nothing.
    msgBoxes.clear();
    QStringList shown;
    const auto show = [&shown](frmAssistantInformationEditor* e) {
        shown << e->qvtxt[118]->Text() << e->qvtxt[101]->Text() << e->qvtxt[104]->Text() << e->qvtxtm[100]->Text()
              << e->WithholdingList() << QString::number(e->CurrentPage());
    };
    onModal([&](QDialog* d) {
        auto* e = qobject_cast<frmAssistantInformationEditor*>(d);
        show(e);
        e->qvtxt[104]->setText("other@example.org");
        e->cmd_Click(4);
        return int(QDialog::Rejected);
    });
    w->qvcmd_click(102);
    onModal([&](QDialog* d) {
        auto* e = qobject_cast<frmAssistantInformationEditor*>(d);
        e->qvtxt[101]->setText("Other");
        QTest::keyClick(e, Qt::Key_Escape);
        EXPECT_EQ(e->Response, "Cancel");
        return int(QDialog::Rejected);
    });
    w->qvcmd_click(102);
    onModal([&](QDialog* d) {
        auto* e = qobject_cast<frmAssistantInformationEditor*>(d);
        show(e);
        e->cmd_Click(4);
        return int(QDialog::Rejected);
    });
    w->OpenTaxesInEditor();
    EXPECT_EQ(modalDialogs, QStringList(3, "frmAssistantInformationEditor"));
    EXPECT_EQ(shown, (QStringList{"Ann", "Ann", "ann@example.org", "Likes tea", "Medicare|||", "0", "Ann", "Ann",
                                  "ann@example.org", "Likes tea", "Medicare|||", "2"}));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(vb::TextOf(db().Scalar(stored)), row);
    EXPECT_EQ(Card(w), card);
}

// The card's details of a tax whose needs depend on the tax settings, with
// them unreadable: said once, and no "None required." shown.
TEST_F(EmployeeManager, TaxDetailsWhoseSettingsCannotBeReadAreSaidNotShownAsNoneRequired) {
    Filled();
    db().Execute("UPDATE [Tax Settings] SET [OtherWithholdings] = 'City|a|b|c|d|e||||Park|1|2|3|4|5|100|||'");
    db().Execute("UPDATE [Assistants] SET [Withholdings] = 'Medicare|||Park|Single|1|' WHERE [name] = 'Ann'");
    Requery();
    frmMDIEmployees* w = Open();
    QvListCheck3* taxes = w->qvlstchk[100];
    const auto chooseTax = [taxes](const QString& tax) {
        modUI::SelectListItemByText(*taxes, tax);
        emit taxes->LockedClick();
    };
    chooseTax("Park");
    ASSERT_EQ(w->qvlbl[104]->Caption(), "Filing Status:  Single\r\nExemptions:  1");
    chooseTax("Medicare");
    msgBoxes.clear();
    db().Execute("ALTER TABLE [Tax Settings] RENAME TO [Aside]");
    chooseTax("Park");
    db().Execute("ALTER TABLE [Aside] RENAME TO [Tax Settings]");
    EXPECT_EQ(w->qvlbl[104]->Caption(), "");
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read")) << msgBoxes[0].prompt.toStdString();
    msgBoxes.clear();
    chooseTax("Park");
    EXPECT_EQ(w->qvlbl[104]->Caption(), "Filing Status:  Single\r\nExemptions:  1");
    EXPECT_TRUE(msgBoxes.empty());
}

// New with an option current: the factor the new one goes in front of becomes
// current first, its guidelines shown while the editor is up, and stays so
// after Cancel, where the next command (Edit) acts on it. By the button and by
// the frame's menu from a right click on the list.
TEST_F(EmployeeManager, NewWithAnOptionCurrentMakesTheFactorAboveTheOptionsCurrentFirst) {
    Filled();
    db().Execute("UPDATE [Evaluations] SET [f2] = 'Keeps time' WHERE [F1] = 'F3'");
    Requery();
    frmMDIEmployees* w = Open();
    QTest::mouseClick(w->qvcmd[2], Qt::LeftButton);
    QApplication::processEvents();
    QvListCheck3* factors = w->qvlstchk[300];
    ASSERT_TRUE(factors->isVisible());
    struct Case {
        const char* way;
        bool ok;
    } cases[] = {{"button", false}, {"menu", false}, {"button", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.way) + (k.ok ? ", OK" : ", Cancel"));
        const int count = factors->ListCount();
        quorvtest::ClickListItem(factors, count - 2, false); // "Employer Signature"
        ASSERT_EQ(factors->ListIndex(), count - 2);
        ASSERT_EQ(w->qvtxtm[300]->Text(), "This option will be included in the evaluation if checked.");
        int currentWhileAsked = -1;
        QString shownWhileAsked;
        onModal([&](QDialog* d) {
            currentWhileAsked = factors->ListIndex();
            shownWhileAsked = w->qvtxtm[300]->Text();
            if (!k.ok)
                return int(QDialog::Rejected);
            auto* editor = qobject_cast<frmTrainingTopic*>(d);
            editor->qvtxt->setText("Safety");
            editor->qvtxtm->setText("Works safely");
            editor->cmd[0]->click();
            return int(QDialog::Accepted);
        });
        if (std::string(k.way) == "button") {
            QTest::mouseClick(w->qvcmd[303], Qt::LeftButton);
        } else {
            popups.choose("&New Evaluation Factor...");
            quorvtest::RightClick(popups, factors->InnerList()->viewport(),
                                  factors->InnerList()->visualItemRect(factors->InnerList()->item(count - 2)).center());
        }
        QApplication::processEvents();
        dropModalHandlers();
        EXPECT_EQ(currentWhileAsked, count - 4);
        EXPECT_EQ(shownWhileAsked, "Keeps time");
        if (k.ok) {
            EXPECT_EQ(factors->List(count - 4), "Safety");
            EXPECT_EQ(db().Scalar("SELECT [Index] FROM [Evaluations] WHERE [F1] = 'Safety'").toLong(), count - 4);
            continue;
        }
        // Cancel: nothing added, the factor still current and shown, and Edit opens on it.
        EXPECT_EQ(factors->ListCount(), count);
        EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Evaluations]").toLong(), count);
        EXPECT_EQ(factors->ListIndex(), count - 4);
        EXPECT_EQ(w->qvtxtm[300]->Text(), "Keeps time");
        QString edited;
        onModal([&](QDialog* d) {
            edited = qobject_cast<frmTrainingTopic*>(d)->qvtxt->Text();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(w->qvcmd[305], Qt::LeftButton);
        QApplication::processEvents();
        dropModalHandlers();
        EXPECT_EQ(edited, "F3");
    }
}

// After the Employee Editor opened from the Taxes list closes, the tax selected
// again is the one whose details show: by a double click on a tax (Cancel and
// OK), and by the card's Edit button (OK).
TEST_F(EmployeeManager, TheTaxSelectedAgainAfterTheEditorShowsItsOwnDetails) {
    Filled();
    db().Execute("UPDATE [Assistants] SET [login] = 'annlogin', [password] = 'annpass', [hire_date] = ?, "
                 "[Withholdings] = 'FIT|Single|1|Medicare|||' WHERE [name] = 'Ann'",
                 {vb::DateSerial(2024, 1, 2)});
    Requery();
    QvListCheck3* taxes = OpenOnTaxes();
    frmMDIEmployees* w = window.get();
    int fit = -1;
    for (int i = 0; i < taxes->ListCount(); ++i)
        if (taxes->List(i) == "FIT")
            fit = i;
    // The first tax (Medicare) shows other details: "None required.".
    ASSERT_GT(fit, 0);
    const QString details = "Filing Status:  Single\r\nExemptions:  1";
    enum class Way { DoubleClickCancel, DoubleClickOk, EditButtonOk };
    for (const Way way : {Way::DoubleClickCancel, Way::DoubleClickOk, Way::EditButtonOk}) {
        SCOPED_TRACE(int(way));
        quorvtest::ClickListItem(taxes, fit, false);
        ASSERT_EQ(w->qvlbl[104]->Caption(), details);
        int opened = 0;
        onModal([&](QDialog* d) {
            ++opened;
            if (way == Way::DoubleClickCancel)
                return int(QDialog::Rejected);
            qobject_cast<frmAssistantInformationEditor*>(d)->cmd_Click(3);
            return int(QDialog::Accepted);
        });
        if (way == Way::EditButtonOk) {
            QTest::mouseClick(w->ts, Qt::LeftButton, {}, w->ts->tabRect(1).center());
            QTest::mouseClick(w->qvcmd[102], Qt::LeftButton);
        } else {
            QListWidget* inner = taxes->InnerList();
            QTest::mouseDClick(inner->viewport(), Qt::LeftButton, {}, inner->visualItemRect(inner->item(fit)).center());
        }
        QApplication::processEvents();
        dropModalHandlers();
        EXPECT_EQ(opened, 1);
        // OK asks only to confirm the update, answered Yes.
        for (const QString& prompt : msgBoxes.prompts())
            EXPECT_TRUE(prompt.startsWith("Confirm update assistant information.")) << prompt.toStdString();
        msgBoxes.clear();
        EXPECT_EQ(taxes->ListIndex(), fit);
        EXPECT_EQ(w->qvlbl[104]->Caption(), details);
        EXPECT_EQ(Field("Ann", "Withholdings"), "FIT|Single|1|Medicare|||");
    }
}

// The count above the documents names the documents listed after every
// delete by the Delete key; the filed manuals lose the same rows.
TEST_F(EmployeeManager, TheDocumentCountNamesTheDocumentsListedAfterADelete) {
    Filled();
    for (const QString name : {"A", "B", "C", "D", "E"})
        Saved(name + ".htm", "manual");
    frmMDIEmployees* w = Open();
    QTest::mouseClick(w->qvcmd[4], Qt::LeftButton, {}, w->qvcmd[4]->rect().center());
    ASSERT_TRUE(w->qvlv[500]->isVisible());
    ASSERT_EQ(w->qvlv[500]->ListItemsCount(), 5);
    quorvtest::ExpectTheDeleteKeyKeepsTheCount(w->qvlv[500], w->qvlbl[500], msgBoxes);
    EXPECT_EQ(w->qvlv[200]->ListItemsCount(), 3);
}

// The Employee Card page, written by its button, links the assistant's notes
// whole: the mail goes to the address the notes show (an apostrophe or a
// letter beyond ASCII in it too), the web link to the page they name, the
// full stop after it left outside.
TEST_F(EmployeeManager, TheCardPageLinksTheAddressesOfTheNotesWhole) {
    Filled();
    db().Execute("UPDATE [Assistants] SET [annotations] = ? WHERE [name] = 'Ann'",
                 {QString::fromUtf8("Ask pat.o'brien@example.com or josé.garcia@example.com; plan at "
                                    "http://example.com/care/ann?week=2#tue.")});
    Requery();
    frmMDIEmployees* w = Open();
    modUI::SelectListItemByText(*w->qvcbol[100], "Ann");
    QvCmd3* button = w->qvcmd.at(103);
    ASSERT_TRUE(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // A page is written in its Latin-1 charset.
    const QString page = modFileIO::ReadTextFile(dataFolder() + "/Employee Documents/EmployeeCard.htm");
    EXPECT_TRUE(page.contains(QString::fromUtf8(
        "Notes: Ask <a href=\"mailto:pat.o'brien@example.com\">pat.o'brien@example.com</a> or "
        "<a href=\"mailto:josé.garcia@example.com\">josé.garcia@example.com</a>; plan at "
        "<a target=\"_blank\" "
        "href=\"http://example.com/care/ann?week=2#tue\">http://example.com/care/ann?week=2#tue</a>.")))
        << page.toStdString();
}

// An assistant with ten taxes: the editor's Taxes list shows the first rows
// whole and the ninth, "Local", cut at its bottom, "Union" below it. A click on
// Local's box in its visible part asks about Local, Yes clears Local's box
// alone, Local stands whole in view, and OK stores the list without Local and
// with Union.
TEST_F(EmployeeManager, AClickOnTheBoxOfATaxShownInPartStopsThatTax) {
    Filled();
    QString definitions;
    for (const char* tax : {"City", "County", "Transit", "Local", "Union"})
        definitions += QString(tax) + QString("|").repeated(9);
    db().Execute("UPDATE [Tax Settings] SET [OtherWithholdings] = ?", {definitions});
    db().Execute("UPDATE [Assistants] SET [Withholdings] = 'Medicare|||Local|||Union|||', [login] = 'annlogin', "
                 "[password] = 'annpass' WHERE [name] = 'Ann'");
    Requery();
    frmMDIEmployees* w = Open();
    QStringList ticked, asked;
    bool wholeAfter = false;
    onModal([&](QDialog* d) {
        frmAssistantInformationEditor* editor = ShownEditor(d);
        if (!editor)
            return int(QDialog::Rejected);
        QvListCheck3* taxes = editor->qvlstchk[100];
        for (int page = 0; page < 3 && !taxes->isVisible(); ++page) {
            QTest::mouseClick(editor->cmd[2], Qt::LeftButton);
            QApplication::processEvents();
        }
        EXPECT_TRUE(taxes->isVisible());
        QListWidget* inner = taxes->InnerList();
        EXPECT_EQ(inner->count(), 10);
        int local = 0;
        while (local < taxes->ListCount() - 1 && taxes->List(local) != "Local")
            ++local;
        inner->scrollToTop();
        const QRect row = inner->visualItemRect(inner->item(local));
        const QRect shown = row.intersected(inner->viewport()->rect());
        EXPECT_TRUE(!shown.isEmpty() && shown.height() < row.height())
            << "Local's row " << row.top() << ".." << row.bottom() << " in a list " << inner->viewport()->height()
            << " high";
        const int box = inner->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, inner);
        const int margin = inner->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, inner) + 1;
        msgBoxes.clear();
        msgBoxes.answer(vb::vbYes);
        QTest::mouseClick(inner->viewport(), Qt::LeftButton, {},
                          QPoint(row.left() + margin + box / 2, shown.center().y()));
        asked = msgBoxes.prompts();
        for (int i = 0; i < taxes->ListCount(); ++i)
            if (taxes->Selected(i))
                ticked << taxes->List(i);
        wholeAfter = QTest::qWaitFor(
            [&] { return inner->viewport()->rect().contains(inner->visualItemRect(inner->item(local))); });
        EXPECT_EQ(taxes->ListIndex(), local);
        msgBoxes.answer(vb::vbYes); // OK's confirmation
        QTest::mouseClick(editor->cmd[3], Qt::LeftButton);
        QApplication::processEvents();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(w->qvcmd[102], Qt::LeftButton);
    QApplication::processEvents();
    dropModalHandlers();
    ASSERT_EQ(asked.size(), 1) << asked.join("\n").toStdString();
    EXPECT_TRUE(asked[0].startsWith("Confirm stop adjustment.\r\n\r\nStop adjusting for Local?"))
        << asked[0].toStdString();
    EXPECT_EQ(ticked, QStringList({"Medicare", "Union"}));
    EXPECT_TRUE(wholeAfter);
    EXPECT_EQ(Field("Ann", "Withholdings"), "Medicare|||Union|||");
}

// Training Topics: a press on the last pixel row of a topic, dragged 3 pixels
// down into the next topic, ends on the topic under the release. Back on the
// topic pressed, that topic is current: its text shows and the Delete key, after
// the question, deletes it and no other. Released on the next topic, that one
// is current, and No to the question deletes nothing.
TEST_F(EmployeeManager, ATopicPressedAndDraggedIsTheTopicUnderTheRelease) {
    for (const bool back : {true, false}) {
        SCOPED_TRACE(back ? "dragged back onto the topic pressed" : "released on the next topic");
        db().Execute("DELETE FROM [Training]");
        db().Execute("DELETE FROM [Evaluations]");
        db().Execute("DELETE FROM [Assistants]");
        Filled();
        db().Execute("UPDATE [Training] SET [f2] = [F1] || ' text'");
        frmMDIEmployees* w = Open();
        QApplication::setActiveWindow(w);
        QTest::mouseClick(w->qvcmd[1], Qt::LeftButton, {}, w->qvcmd[1]->rect().center());
        QvListCheck3* topics = w->qvlstchk[200];
        QListWidget* view = topics->InnerList();
        ASSERT_TRUE(view->isVisible());
        QWidget* rows = view->viewport();
        const auto rowOf = [&](const QString& topic) {
            return view->visualItemRect(view->findItems(topic, Qt::MatchExactly).value(0));
        };
        QTest::mouseClick(rows, Qt::LeftButton, {}, rowOf("Alpha").center());
        ASSERT_EQ(topics->Text(), "Alpha");
        const QPoint beta(rowOf("Beta").center().x(), rowOf("Beta").bottom());
        const QPoint gamma = beta + QPoint(0, 3);
        ASSERT_TRUE(rowOf("Gamma").contains(gamma));

        QTest::mousePress(rows, Qt::LeftButton, {}, beta);
        QTest::mouseMove(rows, gamma);
        if (back)
            QTest::mouseMove(rows, beta);
        QTest::mouseRelease(rows, Qt::LeftButton, {}, back ? beta : gamma);
        const QString chosen = back ? "Beta" : "Gamma";
        EXPECT_EQ(topics->Text(), chosen);
        EXPECT_EQ(w->qvtxtm[200]->Text(), chosen + " text");
        EXPECT_EQ(Sections(), QStringList({"Head", "Table of Contents", "Alpha", "Beta", "Gamma"}));

        msgBoxes.clear();
        msgBoxes.answer(back ? vb::vbYes : vb::vbNo);
        ASSERT_EQ(QApplication::focusWidget(), view);
        QTest::keyClick(view, Qt::Key_Delete);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm delete training")) << msgBoxes[0].prompt.toStdString();
        const QStringList left = back ? QStringList({"Head", "Table of Contents", "Alpha", "Gamma"})
                                      : QStringList({"Head", "Table of Contents", "Alpha", "Beta", "Gamma"});
        EXPECT_EQ(Sections(), left);
        EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Training] WHERE [F1] = ?", {chosen}).toLong(), back ? 0 : 1);
        EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Training]").toLong(), left.size());
        window.reset();
    }
}
