// The Routine Manager's operations as the Master meets them: its questions,
// the Routine Editor, the first activation, the preferred schedules, the
// button states and pop-ups, the state file and the closing question.
#include "routinemanagerdb.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/programrun.h"
#include "core/statefiles.h"
#include "routines/frmgetroutine.h"
#include "routines/frmroutineeditor.h"
#include "schedule/frmcategory.h"
#include "routines/routinesforms.h"
#include "routines/worksheet_grid/aowrksht.h"
#include "routines/worksheet_grid/aowrkshtcbo.h"
#include "schedule/scheduleforms.h"
#include "sessionguard.h"
#include "support/rightclick.h"

#include <QPushButton>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTest>

using namespace modRoutines;

namespace {

QStringList Items(const QvListBase& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

QStringList Items(const QvCboList3& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

class RoutineOpsTest : public RoutineManagerDb {
protected:
    void SetUp() override {
        RoutineManagerDb::SetUp();
        SetClock("12/16/26", 10, 30, 0);
        modMain::gstrToday = "12/16/26";
        modProbDomainScheduleRoutines::ResetScheduleDialogs();
        modSchedule::ResetDialogs();
        modRoutines::InstallForms();
    }
    void TearDown() override {
        modProbDomainScheduleRoutines::ResetScheduleDialogs();
        modSchedule::ResetDialogs();
        RoutineManagerDb::TearDown();
    }
    QString StateFile() const { return dataFolder() + "/QuorvTessaly.tmp"; }
    QString ReadState() const {
        QFile f(StateFile());
        if (!f.open(QIODevice::ReadOnly))
            return "<none>";
        return QString::fromLatin1(f.readAll());
    }
    void WriteState(const QString& line) const {
        QFile f(StateFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(line.toLatin1());
    }
    template <class L> static QString SelectedText(const L& list) {
        return list.ListIndex() >= 0 ? list.List(list.ListIndex()) : QString();
    }
    template <class L> static void Select(L& list, const QString& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text)
                list.setListIndex(i);
    }
};

// Cancels the Routine Editor from inside its modal run, noting the routine it
// opened on (or the class of another dialog).
std::function<int(QDialog*)> CancelEditor(QStringList* opened) {
    return [opened](QDialog* d) {
        auto* e = qobject_cast<frmRoutineEditor*>(d);
        *opened << (e ? e->qvtxt.at(0)->Text() : QString(d->metaObject()->className()));
        return int(QDialog::Rejected);
    };
}

// Presses the editor's OK from inside its modal run.
void PressOK(frmRoutineEditor* e) { e->cmd.at(0)->click(); }

} // namespace

TEST_F(RoutineOpsTest, DeleteRoutineAsksTwiceAndNoKeepsTheFutureSchedule) {
    AddRoutine("Bath", "Wash");
    AddRoutine("Lunch", "Eat");
    AddRoutine("name", "called name");
    AddPreferred("Vev", "8:00 AM|Bath|Wash|Vev|9:00 AM|Lunch|Eat|Vev|");
    AddPlan("12/17/26", G("7:00 AM", "Bath", "Vev"));
    frmMDIRoutineManager* w = Open();
    w->show();
    w->qvcmd_click(1);
    Select(*w->qvlst[100], "Bath");
    msgBoxes.answer({vb::vbYes, vb::vbNo});
    w->qvcmd_click(102);
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm delete routine.\r\n\r\nPermenantly delete the routine   \r\n'Bath'?"));
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Delete from future schedule?"));
    EXPECT_EQ(Items(*w->qvlst[100]), QStringList({"Lunch", "name"}));
    EXPECT_EQ(w->qvlst[100]->ListIndex(), 0);  // the routine after it
    EXPECT_EQ(w->qvtxtm[100]->Text(), "Eat");
    EXPECT_EQ(PreferredOf("Vev"), "9:00 AM|Lunch|Eat|Vev|");
    EXPECT_EQ(PlanOf("12/17/26"), G("7:00 AM", "Bath", "Vev"));

    // The last one selects the one before it; Yes twice reaches the future schedule.
    Select(*w->qvlst[100], "name");
    msgBoxes.answer({vb::vbYes, vb::vbYes});
    w->qvcmd_click(102);
    EXPECT_EQ(Items(*w->qvlst[100]), QStringList({"Lunch"}));
    EXPECT_EQ(Column("SELECT [name] FROM [Routines] ORDER BY [name]", "name"), "Lunch");

    // No to the first question changes nothing; no selection is refused.
    msgBoxes.answer(vb::vbNo);
    w->qvcmd_click(102);
    EXPECT_EQ(Items(*w->qvlst[100]), QStringList({"Lunch"}));
    w->qvlst[100]->setListIndex(-1);
    msgBoxes.clear();
    w->qvcmd_click(102);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid routine selection."));
}

TEST_F(RoutineOpsTest, AHiddenWindowAsksNothingAndDeletesEverywhere) {
    AddRoutine("Bath", "Wash");
    AddPlan("12/17/26", G("7:00 AM", "Bath", "Vev"));
    frmMDIRoutineManager* w = Open();
    Select(*w->qvlst[100], "Bath");
    w->qvcmd_click(102);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(PlanOf("12/17/26"), "");
    EXPECT_EQ(w->qvlst[100]->ListCount(), 0);
    EXPECT_EQ(w->qvtxtm[100]->Text(), "");
}

TEST_F(RoutineOpsTest, RoutineEditorRenamesThroughTheWindowAndKeepsCategoriesWhole) {
    AddRoutine("Bath", "Wash", "Morning|");
    AddCategory("Morning");
    AddCategory("Bath, Shower");
    AddPreferred("Vev", "8:00 AM|Bath|Wash|Vev|");
    AddPlan("12/16/26", G("8:00 AM", "Bath", "Vev", "Wash"));
    frmMDIRoutineManager* w = Open();
    Select(*w->qvlst[100], "Bath");
    onModal([](QDialog* d) {
        auto* e = qobject_cast<frmRoutineEditor*>(d);
        EXPECT_EQ(e->qvtxtm.at(1)->Text(), "Morning");
        EXPECT_EQ(e->qvtxtm.at(0)->Text(), "Wash");
        e->qvtxt.at(0)->setText("Bathe");
        e->qvcbol->setListIndex(0);  // "Bath, Shower" sorts first
        e->AddCategory();
        EXPECT_EQ(e->qvtxtm.at(1)->Text(), "Morning, Bath, Shower");
        PressOK(e);
        return QDialog::Accepted;
    });
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(101);
    EXPECT_EQ(modalDialogs, QStringList({"frmRoutineEditor"}));
    EXPECT_EQ(Items(*w->qvlst[100]), QStringList({"Bathe"}));
    EXPECT_EQ(w->qvtxt[101]->Text(), "Morning, Bath, Shower");
    EXPECT_EQ(Column("SELECT [category] FROM [Routines]", "category"), "Morning|Bath, Shower|");
    EXPECT_EQ(PreferredOf("Vev"), "8:00 AM|Bathe|Wash|Vev|");
    EXPECT_EQ(PlanOf("12/16/26"), G("8:00 AM", "Bathe", "Vev", "Wash"));
}

TEST_F(RoutineOpsTest, RoutineEditorRefusals) {
    AddRoutine("Bath", "Wash");
    frmRoutineEditor e;
    e.show();
    struct Case {
        QString mode, routine, name;
        QString message;  // the start of the refusal
    };
    const QList<Case> cases = {
        {"New", "", "  ", "Missing routine name."},
        {"New", "", "BATH", "Invalid routine name."},
        {"New", "", "Departure", "Invalid routine name."},
        {"Edit", "Bath", "departure", "Invalid routine name."},
        {"New", "", "Ba|th", "Invalid routine name."},
    };
    for (const Case& c : cases) {
        msgBoxes.clear();
        e.Response.clear();
        e.InitForm(c.mode, c.routine);
        e.qvtxt.at(0)->setText(c.name);
        e.cmd.at(0)->click();
        EXPECT_EQ(e.Response, "") << c.name.toStdString();
        ASSERT_EQ(msgBoxes.size(), 1u) << c.name.toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith(c.message)) << msgBoxes[0].prompt.toStdString();
    }
    EXPECT_EQ(CountRows("Routines"), 1);

    // A routine gone meanwhile: the error box, nothing written, and "Cancel", never "OK".
    msgBoxes.clear();
    e.Response.clear();
    e.InitForm("Edit", "Gone");
    EXPECT_EQ(e.qvtxtm.at(0)->Text(), "Description not found.");
    e.qvtxt.at(0)->setText("Gone again");
    msgBoxes.answer(vb::vbYes);
    e.cmd.at(0)->click();
    EXPECT_EQ(e.Response, "Cancel");
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Error updating routine."));
    EXPECT_EQ(Column("SELECT [name] FROM [Routines]", "name"), "Bath");

    // A new routine without categories is stored with "|"; a case-only rename is accepted.
    e.Response.clear();
    e.InitForm("New");
    e.qvtxt.at(0)->setText("Lunch");
    e.cmd.at(0)->click();
    EXPECT_EQ(e.Response, "OK");
    EXPECT_EQ(Column("SELECT [category] FROM [Routines] WHERE [name]='Lunch'", "category"), "|");
    e.Response.clear();
    e.InitForm("Edit", "Lunch");
    e.qvtxt.at(0)->setText("LUNCH");
    msgBoxes.answer(vb::vbYes);
    e.cmd.at(0)->click();
    EXPECT_EQ(e.Response, "OK");
    EXPECT_EQ(Column("SELECT [name] FROM [Routines] ORDER BY [name]", "name"), "Bath;LUNCH");
}

TEST_F(RoutineOpsTest, TheFirstActivationBuildsTheLibraryAndShowsTwoBoxes) {
    AddSeed("Morning", "Bath|Wash|Dress|Clothes|");
    AddSeed("Meals", "Lunch|Eat|");
    frmMDIRoutineManager* w = Open();
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Default Master Routines List created."));
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Default routine categories created."));
    EXPECT_EQ(w->ShownPane(), 0);
    EXPECT_EQ(Items(*w->qvlst[100]), QStringList({"Bath", "Dress", "Lunch"}));
    EXPECT_EQ(Items(*w->qvcbol[200]), QStringList({"Meals", "Morning"}));
    // The worksheet grid's routine chooser, opened on a new visit's routine row, offers them.
    QTest::mouseClick(w->qvcmd[4], Qt::LeftButton, {}, w->qvcmd[4]->rect().center());
    ASSERT_EQ(w->ShownPane(), 4);
    auto* grid = w->findChild<aoWrkSht*>();
    ASSERT_TRUE(grid && grid->isVisible());
    grid->SelectRow(1, 1);
    QTest::keyClick(grid->lv(1), Qt::Key_Return);
    grid->SelectRow(1, 6);
    QTest::keyClick(grid->lv(1), Qt::Key_Return);
    ASSERT_TRUE(grid->cbo(0)->isVisible());
    QStringList offered;
    for (int i = 0; i < grid->cbo(0)->ListCount(); ++i)
        offered << grid->cbo(0)->List(i);
    EXPECT_EQ(offered, QStringList({"Bath", "Dress", "Lunch"}));
    QTest::keyClick(grid->cbo(0)->Inner(), Qt::Key_Escape);
    w->qvcmd_click(0);
    // With a library, activation asks nothing and keeps the tab.
    w->hide();
    w->qvcmd_click(2);
    msgBoxes.clear();
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(w->ShownPane(), 2);
}

TEST_F(RoutineOpsTest, AFailedLibraryBuildIsSaidOnceAndTheWindowStaysUsable) {
    AddSeed("Morning", "Bath|Wash|Dress|Clothes|");
    AddCategory("Mine");
    AddAssistant("Vev");
    AddPreferred("Vev", "");
    quorvtest::SessionDb().Execute("CREATE TRIGGER refuse BEFORE INSERT ON [Routines] BEGIN SELECT RAISE(ABORT, 'locked'); END");
    frmMDIRoutineManager* w = Open();
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to create default routines.\r\n\r\nThe Master Routines List and categories "
                                  "could not be stored.   \r\nNothing was changed in your records.\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbCritical);
    EXPECT_FALSE(msgBoxes.shown("created"));
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/err.log")
                    .contains("Error in Activate in frmMDIRoutineManager. The default routine library could not be "
                              "built."));
    EXPECT_EQ(CountRows("Routines"), 0);
    EXPECT_EQ(Column("SELECT [name] FROM [Routine Categories]", "name"), "Mine");
    EXPECT_EQ(PreferredOf("Vev"), "");
    EXPECT_EQ(w->ShownPane(), 0);
    // Later activations of the same opening say nothing; the tabs still work.
    for (int i = 0; i < 3; ++i) {
        w->hide();
        w->show();
        QApplication::processEvents();
    }
    EXPECT_EQ(msgBoxes.size(), 1u);
    w->qvcmd_click(2);
    EXPECT_EQ(w->ShownPane(), 2);
    EXPECT_EQ(Items(*w->qvcbol[200]), QStringList({"Mine"}));
    w->qvcmd_click(3);
    Select(*w->qvcbol[300], "Vev");
    EXPECT_EQ(w->qvlst[300]->ListCount(), 0);
}

TEST_F(RoutineOpsTest, PreferredSchedulesShowTheirVisitsAndStoreWhatTheSchedulerAnswers) {
    AddAssistant("Vev");
    AddAssistant("Ann");
    AddRoutine("Lunch", "Eat");
    AddPreferred("Vev", "1:00 PM|Lunch|Eat|Vev|10:00 AM|Stretch|Slowly|Vev|3:30 PM|Departure|Time to leave.|Vev|");
    frmMDIRoutineManager* w = Open();
    Select(*w->qvcbol[300], "Vev");
    EXPECT_EQ(Items(*w->qvlst[300]), QStringList({"10:00 AM: Stretch", "1:00 PM: Lunch", "3:30 PM: Departure"}));
    EXPECT_EQ(w->qvtxtm[300]->Text(), "Slowly");
    EXPECT_EQ(w->qvtxtm[301]->Text().trimmed(), "10:00 AM-3:30 PM");
    // The missing routine is put back; "Departure" never becomes a row.
    EXPECT_EQ(Column("SELECT [name] FROM [Routines] ORDER BY [name]", "name"), "Lunch;Stretch");

    Select(*w->qvcbol[300], "Ann");
    EXPECT_EQ(w->qvlst[300]->ListCount(), 0);
    EXPECT_EQ(w->qvtxtm[301]->Text().remove('\r'), "Click 'Edit' to select\na preferred schedule");
    QString preload = "<none>";
    modSchedule::Dialogs().routineScheduler = [&](QWidget*, const modSchedule::RoutineSchedulerRequest& r,
                                                  const QString& p) {
        EXPECT_EQ(r.mode, "Defaults");
        EXPECT_EQ(r.assistant, "Ann");
        preload = p;
        return modSchedule::RoutineSchedulerAnswer{"OK", "", -1};
    };
    w->qvcmd_click(300);
    EXPECT_EQ(preload, "");
    EXPECT_EQ(PreferredOf("Ann"), "");  // an empty schedule is stored too
    modSchedule::Dialogs().routineScheduler = [&](QWidget*, const modSchedule::RoutineSchedulerRequest&,
                                                  const QString& p) {
        preload = p;
        return modSchedule::RoutineSchedulerAnswer{"Cancel", "x|y|z|w|", -1};
    };
    Select(*w->qvcbol[300], "Vev");
    w->qvcmd_click(300);
    EXPECT_EQ(preload, "10:00 AM|Stretch|Slowly|Vev|1:00 PM|Lunch|Eat|Vev|3:30 PM|Departure|Time to leave.|Vev|");
    EXPECT_EQ(PreferredOf("Vev"),
              "1:00 PM|Lunch|Eat|Vev|10:00 AM|Stretch|Slowly|Vev|3:30 PM|Departure|Time to leave.|Vev|");
}

TEST_F(RoutineOpsTest, DeleteSpaceAndEnterOnThePreferredRoutinesOpenTheScheduler) {
    AddAssistant("Vev");
    AddPreferred("Vev", "1:00 PM|Lunch|Eat|Vev|");
    frmMDIRoutineManager* w = Open();
    w->show();
    w->qvcmd_click(3);
    Select(*w->qvcbol[300], "Vev");
    int asked = 0;
    modSchedule::Dialogs().routineScheduler = [&](QWidget*, const modSchedule::RoutineSchedulerRequest&,
                                                  const QString&) {
        ++asked;
        return modSchedule::RoutineSchedulerAnswer{"Cancel", "", -1};
    };
    for (int16_t key : {46, 32, 13, 65, 8}) {
        w->qvcbol[300]->setFocus();
        int16_t shift = 0;
        emit w->qvlst[300]->KeyUp(key, shift);
        const bool opens = key == 46 || key == 32 || key == 13;
        EXPECT_EQ(asked, opens ? 1 : 0) << key;
        // After the command the list has the focus again.
        QWidget* focused = w->focusWidget();
        EXPECT_EQ(focused == w->qvlst[300] || w->qvlst[300]->isAncestorOf(focused), opens) << key;
        asked = 0;
    }
}

TEST_F(RoutineOpsTest, ButtonStatesFollowTheLists) {
    frmMDIRoutineManager* w = Open();
    for (int i : {101, 102, 103, 104, 201, 202, 204, 205, 206, 300, 403, 602, 603, 604})
        EXPECT_FALSE(w->qvcmd[i]->isEnabled()) << i;
    for (int i : {100, 108, 200, 203, 400, 600, 601})
        EXPECT_TRUE(w->qvcmd[i]->isEnabled()) << i;
    window.reset();

    AddSeed("Morning", "Bath|Wash|");
    AddCategory("Morning");
    AddCategory("Mine");
    AddRoutine("Tea", "Hot", "Mine|");
    w = Open();
    Select(*w->qvcbol[200], "Mine");
    EXPECT_TRUE(w->qvcmd[205]->isEnabled());
    EXPECT_FALSE(w->qvcmd[206]->isEnabled());  // no default rows for it
    Select(*w->qvcbol[200], "Morning");
    EXPECT_EQ(w->qvlst[200]->ListCount(), 0);
    EXPECT_TRUE(w->qvcmd[206]->isEnabled());
    EXPECT_TRUE(w->qvcmd[204]->isEnabled());
    EXPECT_TRUE(w->qvcmd[101]->isEnabled());
}

TEST_F(RoutineOpsTest, PopUpsOfferWhatsThisOnlyForAControlWithHelp) {
    AddRoutine("Tea", "Hot");
    frmMDIRoutineManager* w = Open();
    w->qvcmd_click(1);
    w->ControlMouseUp(w->qvlst[100], 2, 10, 10);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_TRUE(popups.calls[0].items.contains("What's This?"));
    EXPECT_TRUE(popups.calls[0].items.contains("&Edit Routine..."));
    w->qvlst[100]->setWhatsThisHelpId(0);
    w->ControlMouseUp(w->qvlst[100], 2, 10, 10);
    ASSERT_EQ(popups.calls.size(), 2u);
    EXPECT_FALSE(popups.calls[1].items.contains("What's This?"));
    w->ControlMouseUp(w->qvlst[100], 1, 10, 10);  // the left button shows nothing
    EXPECT_EQ(popups.calls.size(), 2u);
}

TEST_F(RoutineOpsTest, TheStateFileRestoresTheExampleLineAndIsWrittenOnClosing) {
    for (const char* r : {"A", "B", "C", "D"})
        AddRoutine(r, "x", "C1|");
    for (const char* c : {"C1", "C2", "C3"})
        AddCategory(c);
    AddAssistant("Vev");
    WriteState("1|12|0|3| |2|0| |1|-1| |0|4|1| |True|False|False|12/10/2026|0|1||''''|11/10/2026|12/10/2026|0|");
    frmMDIRoutineManager* w = Open();
    EXPECT_EQ(w->ShownPane(), 1);
    EXPECT_TRUE(w->qvcmd[1]->Value());
    EXPECT_EQ(w->FocusTabIndex, 12);
    EXPECT_EQ(w->qvlst[100]->ListIndex(), 3);
    EXPECT_EQ(w->qvtxtm[100]->Text(), "x");
    EXPECT_EQ(w->qvcbol[200]->ListIndex(), 2);
    EXPECT_EQ(w->qvcbol[601]->ListIndex(), 4);
    EXPECT_EQ(vb::TextOf(w->qvdt[600]->Value()), "11/10/2026");
    EXPECT_EQ(vb::TextOf(w->qvdt[601]->Value()), "12/10/2026");
    EXPECT_TRUE(w->qvopt[500]->Value());

    // A hidden window writes nothing; a shown one its 26 values.
    QFile::remove(StateFile());
    w->SaveState();
    EXPECT_EQ(ReadState(), "<none>");
    w->show();
    w->qvcmd_click(2);
    w->qvtxt[500]->setText("a|b");
    w->SaveState();
    const QStringList pieces = ReadState().split('|');
    ASSERT_EQ(pieces.size(), 27);
    EXPECT_EQ(pieces[0], "2");
    EXPECT_EQ(pieces[3], "'" + w->qvlst[100]->List(3) + "'") << "the routine by name";
    EXPECT_EQ(pieces[4], " ");
    EXPECT_EQ(pieces[21], "ab");
    EXPECT_EQ(pieces[23], "11/10/2026");
    EXPECT_EQ(pieces[26], "");
}

TEST_F(RoutineOpsTest, AnUnreadableDateKeepsItsPickerAndTheRestIsRestored) {
    for (const char* r : {"A", "B"})
        AddRoutine(r, "x", "|");
    // The pickers as a window without saved state has them, on the same journal period.
    frmMDIRoutineManager* w = Open();
    w->qvcbol[601]->setListIndex(4);
    const vb::Variant start = w->qvdt[600]->Value(), end = w->qvdt[601]->Value(), month = w->qvdt[500]->Value();
    window.reset();

    WriteState("3|0|-1|1| |0|-1| |0|-1| |0|4|-1| |False|True|False|soon|0|-1|tea|''''|13/45/2026||0|");
    w = Open();
    EXPECT_EQ(w->ShownPane(), 3);
    EXPECT_EQ(w->qvlst[100]->ListIndex(), 1);
    EXPECT_EQ(w->qvcbol[601]->ListIndex(), 4);
    EXPECT_EQ(vb::TextOf(w->qvdt[600]->Value()), vb::TextOf(start));
    EXPECT_EQ(vb::TextOf(w->qvdt[601]->Value()), vb::TextOf(end));
    EXPECT_EQ(vb::TextOf(w->qvdt[500]->Value()), vb::TextOf(month));
    EXPECT_TRUE(w->qvopt[501]->Value());
    EXPECT_EQ(w->qvtxt[500]->Text(), "tea");
    EXPECT_EQ(w->qvlst[500]->ListIndex(), 0);
    EXPECT_TRUE(QFile::exists(StateFile()));
    window.reset();

    // A selection that is no number still ends the restore and drops the file.
    WriteState("3|0|-1|x| |0|-1| |0|-1| |0|4|-1| |False|True|False|soon|0|-1|tea|''''|13/45/2026||0|");
    w = Open();
    EXPECT_EQ(w->qvtxt[500]->Text(), "");
    EXPECT_FALSE(QFile::exists(StateFile()));
}

TEST_F(RoutineOpsTest, AStateFileOfAnotherLengthIsDeletedAndAShortOneKept) {
    WriteState("3|0|0|0|");
    frmMDIRoutineManager* w = Open();
    EXPECT_EQ(w->ShownPane(), 0);
    EXPECT_FALSE(QFile::exists(StateFile()));
    window.reset();
    WriteState("3|");
    w = Open();
    EXPECT_EQ(w->ShownPane(), 0);
    EXPECT_TRUE(QFile::exists(StateFile()));
}

TEST_F(RoutineOpsTest, ClosingWithAChangedWorksheetAsksAndSavesTheWorksheetTab) {
    QStringList log;
    bool changed = true;
    class Sheet : public IWorksheetTab {
    public:
        Sheet(QStringList& l, bool& c) : log(l), changed(c) {}
        QWidget* Grid() override { return grid; }
        bool HasChanged() const override { return changed; }
        void SetChanged(bool on) override { changed = on; }
        bool IsWorksheetValid() override { return true; }
        void ClearAttendants() override {}
        void AddAttendant(const QString&) override {}
        void ClearRoutines() override {}
        void AddRoutine(const QString&) override {}
        void NewWorksheet() override {}
        void SaveWorksheet() override { log << "SaveWorksheet"; }
        void SaveWorksheetAs() override {}
        void DeleteWorksheet() override {}
        void ValidateCurrentWorksheet() override {}
        void OpenWorksheetAsWebPage() override {}
        void OpenWorksheet() override {}
        QString BuildWorksheetHtml(const QString&, const QString&, const QString&) override { return {}; }
        QStringList& log;
        bool& changed;
        QWidget* grid = new QWidget;
    };
    WorksheetTabs() = [&](frmMDIRoutineManager&) { return std::make_unique<Sheet>(log, changed); };
    AddRoutine("Tea", "Hot");
    frmMDIRoutineManager* w = Open();
    w->show();
    w->qvcmd_click(1);
    msgBoxes.answer(vb::vbYes);
    w->SaveState();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Save changes to current worksheet?"));
    EXPECT_EQ(log, QStringList({"SaveWorksheet"}));
    EXPECT_TRUE(ReadState().startsWith("4|"));

    log.clear();
    msgBoxes.clear();
    msgBoxes.answer(vb::vbNo);
    w->SaveState();
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(log.isEmpty());

    changed = false;
    msgBoxes.clear();
    w->SaveState();
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(RoutineOpsTest, CategoryCommandsThroughTheirDialogs) {
    AddCategory("Morning");
    AddRoutine("Bath", "Wash", "Morning|");
    AddRoutine("Tea", "Hot", "|");
    frmMDIRoutineManager* w = Open();
    w->show();
    w->qvcmd_click(2);
    EXPECT_EQ(Items(*w->qvlst[200]), QStringList({"Bath"}));

    // New: the name dialog, then the new category is chosen with an empty list.
    onModal([](QDialog* d) {
        auto* c = qobject_cast<frmCategory*>(d);
        c->qvtxt->setText("Evening");
        c->cmd.at(0)->click();
        return QDialog::Accepted;
    });
    w->qvcmd_click(200);
    EXPECT_EQ(Items(*w->qvcbol[200]), QStringList({"Evening", "Morning"}));
    EXPECT_EQ(SelectedText(*w->qvcbol[200]), "Evening");
    EXPECT_EQ(w->qvlst[200]->ListCount(), 0);

    // Add Routine: the Select Routine dialog's choice, after the question.
    onModal([](QDialog* d) {
        auto* g = qobject_cast<frmGetRoutine*>(d);
        for (int i = 0; i < g->cbo.at(0)->ListCount(); ++i)
            if (g->cbo.at(0)->List(i) == "Tea")
                g->cbo.at(0)->setListIndex(i);
        g->cmd.at(0)->click();
        return QDialog::Accepted;
    });
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(204);
    EXPECT_EQ(Items(*w->qvlst[200]), QStringList({"Tea"}));
    EXPECT_EQ(Column("SELECT [category] FROM [Routines] WHERE [name]='Tea'", "category"), "Evening|");

    // Remove Routine with the Delete key leaves "|".
    msgBoxes.answer(vb::vbYes);
    int16_t del = 46, shift = 0;
    emit w->qvlst[200]->KeyUp(del, shift);
    EXPECT_EQ(w->qvlst[200]->ListCount(), 0);
    EXPECT_EQ(Column("SELECT [category] FROM [Routines] WHERE [name]='Tea'", "category"), "|");

    // "Master List" is refused by Delete, Rename and Add Routine.
    w->qvcbol[200]->setList(0, "Master List");
    w->qvcbol[200]->setListIndex(0);
    for (int code : {201, 202, 204}) {
        msgBoxes.clear();
        w->qvcmd_click(code);
        ASSERT_EQ(msgBoxes.size(), 1u) << code;
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid category selection.")) << code;
    }
    EXPECT_EQ(modalDialogs, QStringList({"frmCategory", "frmGetRoutine"}));

    // Delete takes the category out of its routines; a routine whose only category it was keeps "".
    w->qvcbol[200]->setList(0, "Evening");
    Select(*w->qvcbol[200], "Morning");
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(201);
    EXPECT_EQ(Items(*w->qvcbol[200]), QStringList({"Evening"}));
    EXPECT_EQ(Column("SELECT [category] FROM [Routines] WHERE [name]='Bath'", "category"), "");
}

// Reads the data file refuses: the window says so instead of showing an empty
// schedule or a blank description, logs the place, never starts an edit that
// would store blank boxes over the stored rows, and works as always once the
// table is back.
TEST_F(RoutineOpsTest, RefusedReadsAreSaidAndNothingIsStoredOverTheRows) {
    const auto aside = [](const char* table) {
        quorvtest::SessionDb().Execute(QString("ALTER TABLE [%1] RENAME TO [Aside]").arg(table));
    };
    const auto back = [](const char* table) {
        quorvtest::SessionDb().Execute(QString("ALTER TABLE [Aside] RENAME TO [%1]").arg(table));
    };
    const QString log = dataFolder() + "/err.log";
    AddAssistant("Vev");
    AddAssistant("Ann");
    AddRoutine("Lunch", "Eat", "Meals|");
    AddRoutine("Walk", "Around the block");
    AddPreferred("Vev", "1:00 PM|Lunch|Eat|Vev|");
    frmMDIRoutineManager* w = Open();
    w->show();
    int asked = 0;
    modSchedule::Dialogs().routineScheduler = [&](QWidget*, const modSchedule::RoutineSchedulerRequest&,
                                                  const QString&) {
        ++asked;
        return modSchedule::RoutineSchedulerAnswer{"OK", "", -1};
    };
    Select(*w->qvcbol[300], "Ann");
    msgBoxes.clear();

    // The preferred schedule.
    const QString unreadVev = "Unable to read preferred routine schedule.\r\n\r\nThe preferred routine schedule for "
                              "Vev   \r\ncould not be read from your records.\r\n\r\n";
    const QString hint = "Click 'Edit' to select\na preferred schedule";
    EXPECT_EQ(w->qvtxtm[301]->Text().remove('\r'), hint); // Ann has none: the hint to make one
    aside("Default Routines");
    Select(*w->qvcbol[300], "Vev");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, unreadVev);
    EXPECT_EQ(w->qvlst[300]->ListCount(), 0);
    // No hint to edit under the message: the schedule may well exist.
    EXPECT_EQ(w->qvtxtm[301]->Text(), "");
    EXPECT_TRUE(QFile::exists(log));
    EXPECT_TRUE(quorvtest::ReadFile(log).contains("routines/masterlistpane.cpp"));
    // Edit does not start from an empty schedule that would replace the stored one.
    msgBoxes.clear();
    w->qvcmd_click(300);
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, unreadVev);
    EXPECT_TRUE(quorvtest::ReadFile(log).contains("EditPreferredSchedule"));
    EXPECT_EQ(w->qvtxtm[301]->Text(), "");
    // Another assistant unread too: still no hint.
    msgBoxes.clear();
    Select(*w->qvcbol[300], "Ann");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read preferred routine schedule."));
    EXPECT_EQ(w->qvtxtm[301]->Text(), "");
    back("Default Routines");
    EXPECT_EQ(PreferredOf("Vev"), "1:00 PM|Lunch|Eat|Vev|");
    msgBoxes.clear();
    Select(*w->qvcbol[300], "Vev");
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(Items(*w->qvlst[300]), QStringList({"1:00 PM: Lunch"}));
    EXPECT_EQ(w->qvtxtm[301]->Text().trimmed(), "1:00 PM-?");
    // Read again and empty: the hint is back.
    Select(*w->qvcbol[300], "Ann");
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(w->qvtxtm[301]->Text().remove('\r'), hint);
    Select(*w->qvcbol[300], "Vev");

    // A routine of the Master Routines List.
    Select(*w->qvlst[100], "Walk");
    EXPECT_EQ(w->qvtxtm[100]->Text(), "Around the block");
    aside("Routines");
    Select(*w->qvlst[100], "Lunch");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to read routine.\r\n\r\nThe routine Lunch could not be   \r\n"
                                  "read from your records.\r\n\r\n");
    EXPECT_EQ(w->qvtxtm[100]->Text(), "");
    EXPECT_EQ(w->qvtxt[101]->Text(), "");
    // Its editor is not shown with blank boxes that OK would store.
    msgBoxes.clear();
    w->qvcmd_click(101);
    EXPECT_TRUE(modalDialogs.isEmpty());
    ASSERT_FALSE(msgBoxes.empty());
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Unable to read routine.\r\n"));
    EXPECT_TRUE(quorvtest::ReadFile(log).contains("routines/frmroutineeditor.cpp"));
    back("Routines");
    EXPECT_EQ(Column("SELECT [description] || [category] AS d FROM [Routines] WHERE [name]='Lunch'", "d"),
              "EatMeals|");
    msgBoxes.clear();
    Select(*w->qvlst[100], "Walk");
    Select(*w->qvlst[100], "Lunch");
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(w->qvtxtm[100]->Text(), "Eat");
    onModal([](QDialog* d) {
        auto* e = qobject_cast<frmRoutineEditor*>(d);
        EXPECT_EQ(e->qvtxtm.at(0)->Text(), "Eat");
        EXPECT_EQ(e->qvtxtm.at(1)->Text(), "Meals");
        e->cmd.at(1)->click();
        return QDialog::Rejected;
    });
    w->qvcmd_click(101);
    EXPECT_EQ(modalDialogs, QStringList({"frmRoutineEditor"}));
}

// The worksheet tab's lists (the stored worksheets and the grid's assistant
// and routine choices) that the data file refuses: said once at opening, no
// short list shown, read again when the tab is chosen, and whole once the
// table is back; a refill after a new assistant keeps the whole list it had.
TEST_F(RoutineOpsTest, WorksheetListsThatCannotBeReadAreSaidAndReadAgainOnTheTab) {
    const QString unread = "Unable to read worksheet lists.\r\n\r\nThe worksheets, assistants or routines   \r\n"
                           "could not be read from your records.\r\n\r\n";
    const auto said = [&] {
        return std::count_if(msgBoxes.begin(), msgBoxes.end(),
                             [&](const vb::MsgBoxCall& c) { return c.prompt == unread; });
    };
    const auto choices = [](aoWrkShtCbo* list) {
        QStringList out;
        for (int i = 0; i < list->ListCount(); ++i)
            out << list->List(i);
        return out;
    };
    AddAssistant("Vev");
    AddAssistant("Ann");
    AddRoutine("Lunch", "Eat");
    AddRoutine("Walk", "Around the block");
    quorvtest::SessionDb().Execute("INSERT INTO [Worksheets] ([Name], [Valid]) VALUES ('Week B', -1), ('Week A', 0)");
    const QStringList worksheets{"Week A", "Week B"}, assistants{"Ann", "Vev"}, routines{"Lunch", "Walk"};
    struct Case {
        const char* table;
        const char* place;
    };
    for (const Case& c : {Case{"Worksheets", "model/routines/worksheetstore.cpp"},
                          Case{"Assistants", "model/employees/assistantrecords.cpp"},
                          Case{"Routines", "model/schedule/routinelibrary.cpp"}}) {
        SCOPED_TRACE(c.table);
        const bool names = QString(c.table) == "Worksheets";
        msgBoxes.clear();
        quorvtest::SessionDb().Execute(QString("ALTER TABLE [%1] RENAME TO [Aside]").arg(c.table));
        frmMDIRoutineManager* w = Open();
        auto* grid = static_cast<aoWrkSht*>(w->qvWrkSht);
        if (!names)
            EXPECT_EQ(w->ShownPane(), 4); // restored
        EXPECT_EQ(said(), 1);
        EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/err.log").contains(c.place));
        // Nothing read is shown as read: the refused list stays empty, the others are whole.
        EXPECT_EQ(Items(*w->qvcbol[400]), names ? QStringList() : worksheets);
        EXPECT_EQ(choices(grid->cbo(1)), c.table == QString("Assistants") ? QStringList() : assistants);
        EXPECT_EQ(choices(grid->cbo(0)), c.table == QString("Routines") ? QStringList() : routines);
        w->show();
        // The worksheet tab chosen while the table is away: said again, nothing changed.
        emit w->qvcmd[4]->Click();
        EXPECT_EQ(said(), 2);
        EXPECT_EQ(Items(*w->qvcbol[400]), names ? QStringList() : worksheets);
        // Another tab says nothing.
        emit w->qvcmd[1]->Click();
        EXPECT_EQ(said(), 2);
        quorvtest::SessionDb().Execute(QString("ALTER TABLE [Aside] RENAME TO [%1]").arg(c.table));
        emit w->qvcmd[4]->Click();
        EXPECT_EQ(said(), 2);
        EXPECT_EQ(Items(*w->qvcbol[400]), worksheets);
        EXPECT_EQ(choices(grid->cbo(1)), assistants);
        EXPECT_EQ(choices(grid->cbo(0)), routines);
        // The first worksheet is open, as after an opening that read it.
        EXPECT_EQ(w->CurrentWorksheetName, "Week A");
        // Read once whole, the tab reads nothing again.
        msgBoxes.clear();
        emit w->qvcmd[1]->Click();
        emit w->qvcmd[4]->Click();
        EXPECT_TRUE(msgBoxes.empty());
        // The next opening restores the worksheet tab: what it cannot read is said once.
        w->SaveState();
        window.reset();
    }

    // A new assistant's refill that the data file refuses keeps the whole list shown before.
    frmMDIRoutineManager* w = Open();
    auto* grid = static_cast<aoWrkSht*>(w->qvWrkSht);
    msgBoxes.clear();
    quorvtest::SessionDb().Execute("ALTER TABLE [Assistants] RENAME TO [Aside]");
    w->UpdateViewForNewAssistantAdded();
    EXPECT_EQ(said(), 1);
    EXPECT_EQ(choices(grid->cbo(1)), assistants);
    quorvtest::SessionDb().Execute("ALTER TABLE [Aside] RENAME TO [Assistants]");
    AddAssistant("Bo");
    w->UpdateViewForNewAssistantAdded();
    EXPECT_EQ(said(), 1);
    EXPECT_EQ(choices(grid->cbo(1)), QStringList({"Ann", "Bo", "Vev"}));
}

// The frame's letter: Alt+G goes to the category chooser, the first control
// after "Cate&gories" that takes the focus, from inside the frame and outside it.
TEST_F(RoutineOpsTest, TheCategoriesFrameLetterReachesTheChooser) {
    AddRoutine("Bath", "Wash");
    frmRoutineEditor e;
    e.InitForm("New");
    e.show();
    QApplication::setActiveWindow(&e);
    QApplication::processEvents();
    for (QWidget* from : std::initializer_list<QWidget*>{e.cmd.at(0), e.qvcmd.at(0), e.qvtxt.at(0)}) {
        SCOPED_TRACE(from->objectName().toStdString());
        from->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
        QWidget* f = QApplication::focusWidget();
        EXPECT_TRUE(f && (f == e.qvcbol || e.qvcbol->isAncestorOf(f))) << (f ? f->objectName().toStdString() : "none");
    }
    // Tab from the chooser goes on through the frame's buttons.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e.qvcmd.at(0));
}

namespace {

// The point of a list box's row, or below its last row, in its inner list.
QPoint RowPoint(QvListBase& list, int row) {
    QListWidget* inner = list.InnerList();
    return inner->visualItemRect(inner->item(row)).center();
}
QPoint BelowTheRows(QvListBase& list) {
    QListWidget* inner = list.InnerList();
    const QRect last = inner->visualItemRect(inner->item(inner->count() - 1));
    return {last.left() + 4, last.bottom() + 10};
}

QList<int> Highlighted(QvListBase& list) {
    QList<int> rows;
    for (QListWidgetItem* item : list.InnerList()->selectedItems())
        rows << list.InnerList()->row(item);
    return rows;
}

} // namespace

// A right click in a list box leaves its selection: Remove From Category from
// the menu of a right click below the rows or on another row asks about the
// routine selected before, No keeps it, and Yes then removes that routine.
TEST_F(RoutineOpsTest, ARightClickLeavesTheRoutineSelectedForTheMenusCommand) {
    AddCategory("Mine");
    AddRoutine("Jam", "Sweet", "Mine|");
    AddRoutine("Tea", "Hot", "Mine|");
    frmMDIRoutineManager* w = Open();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->qvcmd_click(2);
    Select(*w->qvcbol[200], "Mine");
    QvList3* routines = w->qvlst[200];
    ASSERT_EQ(Items(*routines), QStringList({"Jam", "Tea"}));
    QWidget* viewport = routines->InnerList()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowPoint(*routines, 1));
    ASSERT_EQ(routines->ListIndex(), 1);
    const QString asked = "Confirm delete routine from   \r\ncategory.\r\n\r\nDelete the routine\r\n'Tea'\r\n"
                          "from the category\r\n'Mine'?\r\n\r\n";
    for (const QPoint at : {BelowTheRows(*routines), RowPoint(*routines, 0)}) {
        SCOPED_TRACE(at.y());
        msgBoxes.clear();
        msgBoxes.answer(vb::vbNo);
        popups.choose("Re&move From Category");
        quorvtest::RightClick(popups, viewport, at);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, asked);
        EXPECT_EQ(routines->ListIndex(), 1);
        EXPECT_EQ(Highlighted(*routines), QList<int>{1});
        EXPECT_EQ(Items(*routines), QStringList({"Jam", "Tea"}));
    }
    // Yes after a right click on the other row removes the routine selected;
    // then, one routine left and selected, Yes after a right click below it.
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    popups.choose("Re&move From Category");
    quorvtest::RightClick(popups, viewport, RowPoint(*routines, 0));
    EXPECT_EQ(Items(*routines), QStringList({"Jam"}));
    EXPECT_FALSE(Column("SELECT [category] FROM [Routines] WHERE [name] = 'Tea'", "category").contains("Mine"));
    ASSERT_EQ(routines->ListIndex(), 0);
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    popups.choose("Re&move From Category");
    quorvtest::RightClick(popups, viewport, BelowTheRows(*routines));
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.contains("'Jam'")) << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(routines->ListCount(), 0);
}

// Master Routines list: the first routine chosen by the program and the focus
// given to the list, Delete answered No, then Space opens the Routine Editor
// on that routine; Esc in the editor, Down and Space open it on the next; a
// double click on a row opens it on that row.
TEST_F(RoutineOpsTest, SpaceAndADoubleClickOpenTheEditorOnTheRoutineShownSelected) {
    AddRoutine("Bath", "Wash");
    AddRoutine("Lunch", "Eat");
    AddRoutine("Walk", "Out");
    frmMDIRoutineManager* w = Open();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->qvcmd_click(1);
    QvList3* routines = w->qvlst[100];
    ASSERT_EQ(Items(*routines), QStringList({"Bath", "Lunch", "Walk"}));
    routines->setListIndex(0);
    routines->setFocus();
    QListWidget* inner = routines->InnerList();
    ASSERT_TRUE(inner->hasFocus());
    msgBoxes.answer(vb::vbNo);
    QTest::keyClick(inner, Qt::Key_Delete);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm delete routine."));
    EXPECT_EQ(Items(*routines), QStringList({"Bath", "Lunch", "Walk"}));
    QStringList opened;
    const auto cancelEditor = CancelEditor(&opened);
    onModal(cancelEditor);
    QTest::keyClick(inner, Qt::Key_Space);
    EXPECT_EQ(opened, QStringList{"Bath"});
    EXPECT_EQ(msgBoxes.size(), 1u);
    onModal(cancelEditor);
    QTest::keyClick(inner, Qt::Key_Down);
    QTest::keyClick(inner, Qt::Key_Space);
    EXPECT_EQ(opened, QStringList({"Bath", "Lunch"}));
    onModal(cancelEditor);
    // Back from the editor as from any dialog: the window active again.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The platform's double click: a click, then the second press.
    QTest::mouseClick(inner->viewport(), Qt::LeftButton, {}, RowPoint(*routines, 2));
    QTest::mouseDClick(inner->viewport(), Qt::LeftButton, {}, RowPoint(*routines, 2));
    EXPECT_EQ(opened, QStringList({"Bath", "Lunch", "Walk"}));
    EXPECT_EQ(routines->ListIndex(), 2);
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(dropModalHandlers(), 0u);
}

// With Ctrl held, Space on the routine shown selected opens the Routine Editor
// on it as Space alone does, and the routine stays selected: the editor
// cancelled, the next Ctrl+Space opens it again, and Down then Ctrl+Space opens
// the next routine.
TEST_F(RoutineOpsTest, CtrlSpaceOpensTheEditorOnTheRoutineShownSelectedAndLeavesItSelected) {
    AddRoutine("Bath", "Wash");
    AddRoutine("Lunch", "Eat");
    frmMDIRoutineManager* w = Open();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(w->qvcmd[1], Qt::LeftButton);
    QvList3* routines = w->qvlst[100];
    QListWidget* inner = routines->InnerList();
    // The window chose the first routine as it filled the list.
    ASSERT_EQ(routines->ListIndex(), 0);
    routines->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), inner);
    QStringList opened;
    const auto cancelEditor = CancelEditor(&opened);
    for (const QStringList& expected : {QStringList{"Bath"}, QStringList{"Bath", "Bath"}}) {
        onModal(cancelEditor);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::ControlModifier);
        EXPECT_EQ(opened, expected);
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_EQ(routines->ListIndex(), 0);
        EXPECT_EQ(inner->selectedItems(), QList<QListWidgetItem*>{inner->item(0)});
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ASSERT_EQ(QApplication::focusWidget(), inner);
    }
    onModal(cancelEditor);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(opened, QStringList({"Bath", "Bath", "Lunch"}));
    EXPECT_EQ(routines->ListIndex(), 1);
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(dropModalHandlers(), 0u);
}
