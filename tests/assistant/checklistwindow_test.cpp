// The Routine Checklist window, Modify Schedule and the Fill In Wizard on a
// real data file, offscreen: the list and its filter, the remembered checks
// and what log-off gets from them, the state file, the offered commands, the
// two schedule writers and the training manual.
#include "assistant/assistantforms.h"
#include "assistant/frmfillin.h"
#include "assistant/frmmdiassistantchecklist.h"
#include "assistant/frmtimesheetentry.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/statefiles.h"
#include "core/ui/resetmainwindow.h"
#include "core/ui/session.h"
#include "core/ui/styleform.h"
#include "documents/fileio.h"
#include "model/schedule/scheduledb.h"
#include "vbtest.h"
#include "schedule/frmassistantselector.h"
#include "schedule/frmselector.h"
#include "presses.h"
#include "textclick.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>

namespace {
QStringList Items(const QvListBase& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}
QList<bool> Checks(const QvListBase& list) {
    QList<bool> out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.Selected(i);
    return out;
}
// As a person chooses it: a new choice raises the list's Click once; the one
// already shown is chosen again by a click.
void SelectCategory(frmMDIAssistantChecklist& w, const QString& name) {
    for (int i = 0; i < w.qvcbol->ListCount(); ++i)
        if (w.qvcbol->List(i) == name) {
            if (w.qvcbol->ListIndex() == i)
                w.CategoryClick();
            else
                w.qvcbol->setListIndex(i);
        }
}
} // namespace

class ChecklistWindowTest : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        modMain::gstrCurrentUser = "Ann";
        modMain::gstrToday = "5/3/04";
        modMain::gstrSessionStart = "5/3/04 9:00 AM";
        modMain::gbEmulating = false;
        SetClock("5/3/04", 9, 30, 0);
        modMain::gudtOptions.option_9 = true;
        modMain::gudtOptions.option_10 = true;
        modMain::gudtOptions.option_2 = false;
        modMain::gAppOptions.Init("RecallDialogState`True`");
        modMain::ResetServices();
        modAssistant::InstallForms();
        AddCategory("Meals");
        AddCategory("Hygiene");
        AddRoutine("Bath", "Morning bath", "Hygiene|");
        AddRoutine("Breakfast", "Eggs", "Meals|");
        AddRoutine("Lunch", "Soup", "Meals|");
    }
    void TearDown() override {
        modMain::ResetServices();
        ScheduleDb::TearDown();
    }
    static void AddAssistant(const QString& name, bool active = true) {
        modMain::gdbMain->Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {name, active});
    }
    // Ann, the user, and Bob, with the session day's plan.
    void AnnAndBobWithTheDay(const QString& plan) {
        AddAssistant("Ann");
        AddAssistant("Bob");
        AddPlan("5/3/04", plan);
    }
    std::unique_ptr<frmMDIAssistantChecklist> Open() {
        auto w = std::make_unique<frmMDIAssistantChecklist>();
        w->resize(900, 600);
        w->show();
        return w;
    }
    // The Routine Scheduler answering OK with the groups given.
    void SchedulerAnswersOK(const QString& groups) {
        onModal([groups](QDialog* d) {
            auto* sel = static_cast<frmSelector*>(d);
            sel->SetWithValidRoutineString(groups);
            sel->Response = "OK";
            return QDialog::Accepted;
        });
    }
    // Runs Modify Schedule; whether it opened the Routine Scheduler (closed unanswered).
    bool ModifyOpensTheScheduler(frmMDIAssistantChecklist& w) {
        bool opened = false;
        onModal([&opened](QDialog*) {
            opened = true;
            return QDialog::Rejected;
        });
        w.qvcmd_click(106);
        dropModalHandlers();
        return opened;
    }
    QString StatePath() const {
        return modMain::gstrDataPath + "/" + modUI::GetUserStateFileName("QuorvChecklist");
    }
    void WriteState(const QString& line, const QDateTime& when) {
        QFile f(StatePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(line.toUtf8());
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
};

TEST_F(ChecklistWindowTest, ListsFiltersAndRemembersChecksAndLogOffCountsTheWholeList) {
    AddPlan("5/3/04", G("9:00 AM", "Bath", "Ann") + G("8:00 AM", "Breakfast", "ann") + G("8:30 AM", "Walk", "Bob") +
                          G("12:00 PM", "Lunch", "Ann") + G("1:00 PM", "Departure", "Ann"));
    auto w = Open();
    EXPECT_EQ(w->qvcbol->List(0), "All Categories");
    EXPECT_EQ(Items(*w->qvlstchk),
              (QStringList{"8:00 AM: Breakfast", "9:00 AM: Bath", "12:00 PM: Lunch", "1:00 PM: Departure"}));
    EXPECT_EQ(w->qvlstchk->ListIndex(), 0);
    EXPECT_EQ(w->qvtxtm->Text(), "Eggs");
    w->qvlstchk->setListIndex(3);
    w->ItemClick();
    EXPECT_EQ(w->qvtxtm->Text(), "Checkout time.");
    modMain::SessionServices& s = modMain::Services();
    EXPECT_EQ(s.checklistCount(), 4);
    EXPECT_FALSE(s.checklistAllChecked());
    EXPECT_EQ(s.completedRoutines(), "");

    // Checked, then hidden by a filter: still done for log-off; back under All, checked again.
    w->qvlstchk->setSelected(1, true);
    SelectCategory(*w, "Meals");
    EXPECT_EQ(Items(*w->qvlstchk), (QStringList{"8:00 AM: Breakfast", "12:00 PM: Lunch", "1:00 PM: Departure"}));
    EXPECT_EQ(Checks(*w->qvlstchk), (QList<bool>{false, false, false}));
    EXPECT_EQ(s.completedRoutines(), G("9:00 AM", "Bath", "Ann", "Morning bath"));
    w->qvcmd_click(111);
    EXPECT_TRUE(s.checklistAllChecked());
    EXPECT_EQ(s.completedRoutines(), G("8:00 AM", "Breakfast", "Ann", "Eggs") + G("9:00 AM", "Bath", "Ann", "Morning bath") +
                                         G("12:00 PM", "Lunch", "Ann", "Soup") +
                                         G("1:00 PM", "Departure", "Ann", "Time to leave."));
    SelectCategory(*w, "All Categories");
    EXPECT_EQ(Checks(*w->qvlstchk), (QList<bool>{true, true, true, true}));
    w->qvcmd_click(112);
    EXPECT_TRUE(w->CheckedItems.isEmpty());
    EXPECT_EQ(s.completedRoutines(), "");

    // A routine without a library row.
    AddPlan("5/4/04", "");
    modMain::gdbMain->Execute("UPDATE [Routine Schedule] SET [Routines] = ? WHERE [Date] = ?",
                              {G("9:00 AM", "Juggling", "Ann"), Day("5/3/04")});
    Requery();
    w->CategoryClick();
    EXPECT_EQ(Items(*w->qvlstchk), QStringList{"9:00 AM: Juggling"});
    EXPECT_EQ(w->qvtxtm->Text(), "No additional instructions.");
    w->qvlstchk->setSelected(0, true);
    EXPECT_EQ(s.completedRoutines(), G("9:00 AM", "Juggling", "Ann", "Description not found."));
}

// Log-off reads the whole checklist, whatever category is shown: a checked
// routine hidden by the filter reaches the Work Journal row on disk, and each
// answer to the questions is walked with a filter that hides every item.
TEST_F(ChecklistWindowTest, LogOffUnderAFilterThatHidesEveryItemReadsTheWholeChecklist) {
    const QString kAllChecked = "Confirm all completed items\r\nfor this visit are checked.";
    const QString kWouldYou = "Confirm time sheet entry.\r\n\r\nWould you like to add";
    const QString kContinue = "Confirm logoff.\r\n\r\nContinue to logoff";
    const QString kDespite = "Confirm time sheet entry.\r\n\r\nDo you want to create a time sheet\r\nentry despite";
    const QString kReady = "Confirm log off.\r\n\r\nAre you sure you are ready to";
    struct Case {
        const char* what;
        QString plan;
        bool checkBreakfast;
        std::vector<int> answers;
        QStringList asked;
        int editor; // -1: no editor; else the button pressed (0 OK, 1 Cancel)
        int16_t result;
        QString journal; // the stored row's routines; "<none>" without a row
    };
    const QString plan = G("8:00 AM", "Breakfast", "Ann") + G("12:00 PM", "Lunch", "Ann");
    const QString breakfast = G("8:00 AM", "Breakfast", "Ann", "Eggs");
    const std::vector<Case> cases = {
        {"checked and hidden: the entry, OK", plan, true, {vb::vbYes}, {kAllChecked}, 0, 0, breakfast},
        {"checked and hidden: the entry cancelled", plan, true, {vb::vbYes}, {kAllChecked}, 1, 1, "<none>"},
        {"nothing checked: not sure", plan, false, {vb::vbNo}, {kAllChecked}, -1, 1, "<none>"},
        {"nothing checked: an entry all the same", plan, false, {vb::vbYes, vb::vbYes}, {kAllChecked, kWouldYou}, 0, 0, ""},
        {"nothing checked: no entry, stay", plan, false, {vb::vbYes, vb::vbNo, vb::vbNo},
         {kAllChecked, kWouldYou, kContinue}, -1, 1, "<none>"},
        {"nothing checked: no entry, leave", plan, false, {vb::vbYes, vb::vbNo, vb::vbYes},
         {kAllChecked, kWouldYou, kContinue}, -1, 0, "<none>"},
        {"nothing scheduled: stay", G("8:00 AM", "Walk", "Bob"), false, {vb::vbNo, vb::vbNo}, {kDespite, kReady}, -1, 1,
         "<none>"},
        {"nothing scheduled: leave without an entry", G("8:00 AM", "Walk", "Bob"), false, {vb::vbNo, vb::vbYes},
         {kDespite, kReady}, -1, 0, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        int ends = 0;
        modMain::SetEndProgramHandler([&ends](int) { ++ends; });
        AddAssistant("Ann");
        AddPlan("5/3/04", c.plan);
        auto w = Open();
        if (c.checkBreakfast)
            w->qvlstchk->setSelected(0, true);
        SelectCategory(*w, "Hygiene");
        ASSERT_EQ(w->qvlstchk->ListCount(), 0);
        if (c.editor >= 0) {
            onModal([&c](QDialog* d) {
                auto* e = qobject_cast<frmTimeSheetEntry*>(d);
                EXPECT_NE(e, nullptr);
                if (e)
                    e->cmd[c.editor]->click();
                return d->result();
            });
        }
        msgBoxes.clear();
        for (int a : c.answers)
            msgBoxes.answer(a);
        int16_t save = 0;
        EXPECT_EQ(modMain::LogOff(save, true), c.result);
        const QStringList asked = msgBoxes.prompts();
        ASSERT_EQ(asked.size(), c.asked.size()) << asked.join("\n---\n").toStdString();
        for (int i = 0; i < asked.size(); ++i)
            EXPECT_TRUE(asked[i].startsWith(c.asked[i])) << asked[i].toStdString();
        EXPECT_EQ(ends, c.result == 0 ? 1 : 0);
        modMain::SetEndProgramHandler(nullptr);
        if (!modMain::gdbMain) // the session ended and closed the data file: read it from disk
            modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        const QString rows = Column("SELECT [Routines] FROM [Work Journal]", "Routines");
        const long count = modMain::gdbMain->Scalar("SELECT COUNT(*) FROM [Work Journal]").toLong();
        EXPECT_EQ(count == 0 ? QString("<none>") : rows, c.journal);
    }
}

TEST_F(ChecklistWindowTest, RoutinesRecordedAtLogOffLeaveTheNextChecklist) {
    AddPlan("5/3/04", G("8:00 AM", "Breakfast", "Ann") + G("9:00 AM", "Bath", "Ann"));
    {
        auto w = Open();
        w->qvlstchk->setSelected(0, true);
        // What the time sheet entry stores as the visit's routines.
        AddVisit("5/3/04", "Ann", modMain::Services().completedRoutines());
    }
    auto next = Open();
    EXPECT_EQ(Items(*next->qvlstchk), QStringList{"9:00 AM: Bath"});
}

TEST_F(ChecklistWindowTest, StateRestoresChecksOnlyFromAFileOfThisSession) {
    AddPlan("5/3/04", G("8:00 AM", "Breakfast", "Ann") + G("9:00 AM", "Bath", "Ann") + G("12:00 PM", "Lunch", "Ann"));
    const QDateTime session(QDate(2004, 5, 3), QTime(9, 0));
    WriteState("5|0'2'|2|", session.addSecs(600));
    {
        auto w = Open();
        w->RestoreState();
        EXPECT_EQ(w->FocusTabIndex, 5);
        EXPECT_EQ(Checks(*w->qvlstchk), (QList<bool>{true, false, true}));
        EXPECT_EQ(w->qvlstchk->ListIndex(), 2);
    }
    // Written on an earlier visit: only the focus comes back.
    WriteState("5|0'2'|2|", session.addSecs(-3600));
    {
        auto w = Open();
        w->RestoreState();
        EXPECT_EQ(w->FocusTabIndex, 5);
        EXPECT_EQ(Checks(*w->qvlstchk), (QList<bool>{false, false, false}));
    }
    WriteState("0||-1|", session.addSecs(60));
    {
        auto w = Open();
        w->RestoreState();
        EXPECT_EQ(Checks(*w->qvlstchk), (QList<bool>{false, false, false}));
        // Saved under a filter, the positions are those of the whole list.
        w->qvlstchk->setSelected(2, true);
        SelectCategory(*w, "Meals");
        w->SaveState();
    }
    QFile f(StatePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("|2'|"));
    // A broken file is deleted.
    WriteState("1|x'|0|", session.addSecs(60));
    auto w = Open();
    w->RestoreState();
    EXPECT_FALSE(QFile::exists(StatePath()));
}

TEST_F(ChecklistWindowTest, ModifyScheduleAndFillInAreOfferedAsTheMasterAllows) {
    AddAssistant("Ann");
    AddAssistant("Bob");
    struct Case {
        bool option9, option10;
        int actives;
        bool fillIn, modify;
    } cases[] = {{true, true, 2, true, true}, {false, true, 2, false, true}, {true, false, 2, true, false},
                 {true, true, 1, false, true}};
    for (const Case& c : cases) {
        modMain::gudtOptions.option_9 = c.option9;
        modMain::gudtOptions.option_10 = c.option10;
        modMain::gdbMain->Execute("UPDATE [Assistants] SET [active] = ? WHERE [name] = 'Bob'", {c.actives > 1});
        auto w = Open();
        EXPECT_EQ(w->qvcmd[110]->isVisible(), c.fillIn);
        EXPECT_EQ(w->mnuChecklist[110]->isVisible(), c.fillIn);
        EXPECT_EQ(w->mnuChecklistPopup[110]->isVisible(), c.fillIn);
        EXPECT_EQ(w->qvcmd[106]->isVisible(), c.modify);
        EXPECT_EQ(w->mnuChecklistPopup[106]->isVisible(), c.modify);
        if (c.fillIn && !c.modify)
            EXPECT_EQ(w->qvcmd[110]->y(), modUI::TwipsRect(0, 1872, 0, 0).y());
    }
    // A hidden command reached anyway does nothing.
    modMain::gudtOptions.option_10 = false;
    auto w = Open();
    w->qvcmd_click(106);
    EXPECT_TRUE(modalDialogs.isEmpty());
}

TEST_F(ChecklistWindowTest, ModifyScheduleReplacesOnlyTheUsersIncompleteGroups) {
    const QString others = G("8:00 AM", "Walk", "Bob");
    const QString done = G("8:30 AM", "Bath", "Ann");
    AddPlan("5/3/04", G("9:00 AM", "Breakfast", "Ann") + others + done + G("12:00 PM", "Lunch", "Ann"));
    AddVisit("5/3/04", "Ann", done);
    auto w = Open();
    w->qvlstchk->setListIndex(1);
    SelectCategory(*w, "Meals");
    // Cancel writes nothing.
    QStringList shown;
    onModal([&](QDialog* d) {
        auto* sel = qobject_cast<frmSelector*>(d);
        EXPECT_NE(sel, nullptr);
        for (int i = 1; i <= sel->qvlv->ListItemsCount(); ++i)
            shown << sel->qvlv->ListItem(i)->text(0) + " " + QvLV3::SubItem(sel->qvlv->ListItem(i), 1);
        sel->Response = "Cancel";
        return QDialog::Rejected;
    });
    w->qvcmd_click(106);
    EXPECT_EQ(shown, (QStringList{"9:00 AM Breakfast", "12:00 PM Lunch"}));
    EXPECT_EQ(PlanOf("5/3/04"), G("9:00 AM", "Breakfast", "Ann") + others + done + G("12:00 PM", "Lunch", "Ann"));
    EXPECT_EQ(w->qvcbol->List(w->qvcbol->ListIndex()), "Meals");
    // OK: the kept groups are the complement, the list refilled under All Categories.
    w->qvlstchk->setListIndex(1);
    onModal([](QDialog* d) {
        auto* sel = static_cast<frmSelector*>(d);
        sel->qvlv->Reset();
        sel->SetWithValidRoutineString(G("12:00 PM", "Lunch", "Ann") + G("1:00 PM", "Nap", "Ann"));
        sel->Response = "OK";
        return QDialog::Accepted;
    });
    w->qvcmd_click(106);
    EXPECT_EQ(PlanOf("5/3/04"), others + done + G("12:00 PM", "Lunch", "Ann", "Soup") +
                                    G("1:00 PM", "Nap", "Ann", "Description not found."));
    EXPECT_EQ(w->qvcbol->ListIndex(), 0);
    EXPECT_EQ(Items(*w->qvlstchk), (QStringList{"12:00 PM: Lunch", "1:00 PM: Nap"}));
    EXPECT_EQ(w->qvlstchk->List(w->qvlstchk->ListIndex()), "12:00 PM: Lunch");
    // Everything removed: the row stays with the kept groups; with none, empty.
    onModal([](QDialog* d) {
        auto* sel = static_cast<frmSelector*>(d);
        sel->qvlv->Reset();
        sel->Response = "OK";
        return QDialog::Accepted;
    });
    w->qvcmd_click(106);
    EXPECT_EQ(PlanOf("5/3/04"), others + done);
    EXPECT_EQ(w->qvlstchk->ListCount(), 0);
    // A session date without a row gets the scheduler's groups only.
    modMain::gstrToday = "5/4/04";
    SchedulerAnswersOK(G("9:00 AM", "Bath", "Ann"));
    w->qvcmd_click(106);
    EXPECT_EQ(PlanOf("5/4/04"), G("9:00 AM", "Bath", "Ann", "Morning bath"));
    EXPECT_EQ(Items(*w->qvlstchk), QStringList{"9:00 AM: Bath"});
}

// A day whose date is stored as a word may be the session's: the checklist and
// Modify Schedule say so rather than offer the day as empty, the scheduler does
// not open and no second row is stored; once the date is back both work.
TEST_F(ChecklistWindowTest, ModifyScheduleOfADayThatCannotBeReadIsSaidAndStoresNothing) {
    const QString plan = G("9:00 AM", "Breakfast", "Ann") + G("12:00 PM", "Lunch", "Ann");
    AddPlan("5/3/04", plan);
    modMain::gdbMain->Execute("UPDATE [Routine Schedule] SET [Date] = 'garbled'");
    Requery();
    msgBoxes.clear();
    auto w = Open();
    EXPECT_EQ(w->qvlstchk->ListCount(), 0);
    EXPECT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    msgBoxes.clear();
    EXPECT_FALSE(ModifyOpensTheScheduler(*w));
    EXPECT_EQ(msgBoxes.prompts(), QStringList({"Unable to read schedule.\r\n\r\nThe schedule of the day could "
                                               "not\r\nbe read from your records.\r\n\r\n"}));
    EXPECT_EQ(Column("SELECT [Date] FROM [Routine Schedule]", "Date"), "garbled");

    modMain::gdbMain->Execute("UPDATE [Routine Schedule] SET [Date] = ?", {vb::Variant(Day("5/3/04"))});
    Requery();
    msgBoxes.clear();
    auto again = Open();
    EXPECT_EQ(Items(*again->qvlstchk), (QStringList{"9:00 AM: Breakfast", "12:00 PM: Lunch"}));
    QStringList shown;
    onModal([&](QDialog* d) {
        auto* sel = static_cast<frmSelector*>(d);
        for (int i = 1; i <= sel->qvlv->ListItemsCount(); ++i)
            shown << sel->qvlv->ListItem(i)->text(0);
        sel->Response = "Cancel";
        return QDialog::Rejected;
    });
    again->qvcmd_click(106);
    EXPECT_EQ(shown, (QStringList{"9:00 AM", "12:00 PM"}));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(PlanOf("5/3/04"), plan);
}

TEST_F(ChecklistWindowTest, FillInMovesTheCheckedRoutinesAfterTheConfirmation) {
    AddAssistant("Ann");
    AddAssistant("Bob");
    const QString day = G("8:00 AM", "Bath", "Bob") + G("9:00 AM", "Lunch", "Bob") + G("9:00 AM", "Lunch", "Bob") +
                        G("10:00 AM", "Walk", "Bob") + G("11:00 AM", "Breakfast", "Bob") +
                        G("1:00 PM", "Departure", "Bob") + G("7:00 AM", "Read", "Cy");
    AddPlan("5/3/04", day);
    auto w = Open();
    EXPECT_EQ(w->qvlstchk->ListCount(), 0);
    // One other active assistant: no selector, straight to the wizard. No writes nothing.
    QStringList listed;
    onModal([&](QDialog* d) {
        auto* f = qobject_cast<frmFillIn*>(d);
        EXPECT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Fill In Wizard");
        EXPECT_EQ(f->qvlbl[0]->Caption(), "&Schedule For Bob (5/3/04)");
        listed = Items(*f->qvlstchk);
        f->qvlstchk->setSelected(0, true);
        msgBoxes.answer(vb::vbNo);
        f->cmd[0]->click();
        return QDialog::Rejected;
    });
    w->qvcmd_click(110);
    EXPECT_EQ(listed, (QStringList{"8:00 AM:  Bath", "9:00 AM:  Lunch", "9:00 AM:  Lunch", "10:00 AM:  Walk",
                                   "11:00 AM:  Breakfast"}));
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm fill in for Bob.\r\n\r\n"));
    EXPECT_EQ(PlanOf("5/3/04"), day);

    // Two of five, the equal pair decided by its first item.
    onModal([&](QDialog* d) {
        auto* f = static_cast<frmFillIn*>(d);
        f->cmd[0]->click();
        EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Invalid selection.\r\n\r\nYou did not select any routines"));
        EXPECT_EQ(f->Response, "");
        f->qvlstchk->setSelected(1, true);
        f->qvlstchk->setSelected(4, true);
        msgBoxes.answer(vb::vbYes);
        f->cmd[0]->click();
        EXPECT_EQ(f->Response, "OK");
        return QDialog::Accepted;
    });
    w->qvcmd_click(110);
    EXPECT_EQ(PlanOf("5/3/04"), G("8:00 AM", "Bath", "Bob") + G("9:00 AM", "Lunch", "Ann") +
                                    G("9:00 AM", "Lunch", "Ann") + G("10:00 AM", "Walk", "Bob") +
                                    G("11:00 AM", "Breakfast", "Ann") + G("1:00 PM", "Departure", "Bob") +
                                    G("7:00 AM", "Read", "Cy"));
    EXPECT_EQ(Items(*w->qvlstchk), (QStringList{"9:00 AM: Lunch", "9:00 AM: Lunch", "11:00 AM: Breakfast"}));

    // Only the second of an equal pair checked: neither moves.
    AddPlan("5/4/04", G("9:00 AM", "Lunch", "Bob") + G("9:00 AM", "Lunch", "Bob"));
    frmFillIn f;
    f.InitForm("Bob", "5/4/04");
    f.qvlstchk->setSelected(1, true);
    EXPECT_FALSE(f.IsRoutineChecked("9:00 AM", "Lunch"));
    msgBoxes.answer(vb::vbYes);
    EXPECT_TRUE(f.ReassignRoutines("Bob", "Ann", "5/4/04"));
    EXPECT_EQ(PlanOf("5/4/04"), G("9:00 AM", "Lunch", "Bob") + G("9:00 AM", "Lunch", "Bob"));
}

// The wizard's OK, Cancel and Help are pressed by their access keys, from the
// list or from another button: Alt+H shows the help topic and Alt+O with nothing
// checked says so, the wizard staying open; Alt+C closes it and writes nothing.
// Checked by the space bar, Alt+O and Yes move the routine.
TEST_F(ChecklistWindowTest, TheWizardsButtonsArePressedByTheirAccessKeys) {
    const QString day = G("8:00 AM", "Bath", "Bob") + G("10:00 AM", "Walk", "Bob");
    AnnAndBobWithTheDay(day);
    auto w = Open();
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::AltModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        EXPECT_TRUE(quorvtest::PressesEnded());  // a button pressed by its key shows itself pressed first
    };
    const auto shown = [](frmFillIn* f) {
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        f->qvlstchk->setFocus();
        QApplication::processEvents();
    };
    onModal([&](QDialog* d) {
        auto* f = qobject_cast<frmFillIn*>(d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return int(QDialog::Rejected);
        shown(f);
        key(Qt::Key_H);
        EXPECT_EQ(helpCalls.topics(), QStringList{"QuorvAtten.chm|AttenUsingOtherFillIn.htm"});
        key(Qt::Key_O);
        EXPECT_TRUE(msgBoxes.shown("Invalid selection.")) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->Response, "");
        key(Qt::Key_C);
        EXPECT_FALSE(f->isVisible()) << "Alt+C left the wizard open";
        EXPECT_EQ(f->Response, "Cancel");
        return d->result();
    });
    w->qvcmd_click(110);
    EXPECT_EQ(PlanOf("5/3/04"), day);
    EXPECT_EQ(msgBoxes.size(), 1u);

    onModal([&](QDialog* d) {
        auto* f = static_cast<frmFillIn*>(d);
        shown(f);
        key(Qt::Key_Space, Qt::NoModifier);
        EXPECT_TRUE(f->qvlstchk->Selected(0));
        msgBoxes.answer(vb::vbYes);
        key(Qt::Key_O);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->Response, "OK");
        return d->result();
    });
    w->qvcmd_click(110);
    EXPECT_EQ(PlanOf("5/3/04"), G("8:00 AM", "Bath", "Ann") + G("10:00 AM", "Walk", "Bob"));
}

// Past 2029 the session's day keeps its century: the checklist, Modify Routine
// Schedule and Fill In read and write that day's row, not the same day of 1930;
// the dates shown keep their short form.
TEST_F(ChecklistWindowTest, ASessionPast2029WorksOnItsOwnDay) {
    AddAssistant("Ann");
    AddAssistant("Bob");
    SetClock("1/9/2030", 9, 30, 0);
    modMain::SetSessionDate();
    const QString century = G("7:00 AM", "Read", "Ann") + G("7:30 AM", "Read", "Bob");
    AddPlan("1/9/1930", century);
    AddPlan("1/9/2030", G("9:00 AM", "Breakfast", "Ann") + G("10:00 AM", "Walk", "Bob"));
    auto w = Open();
    EXPECT_EQ(Items(*w->qvlstchk), QStringList{"9:00 AM: Breakfast"});

    QStringList shown;
    onModal([&](QDialog* d) {
        auto* sel = static_cast<frmSelector*>(d);
        for (int i = 1; i <= sel->qvlv->ListItemsCount(); ++i)
            shown << sel->qvlv->ListItem(i)->text(0) + " " + QvLV3::SubItem(sel->qvlv->ListItem(i), 1);
        sel->qvlv->Reset();
        sel->SetWithValidRoutineString(G("12:00 PM", "Lunch", "Ann"));
        sel->Response = "OK";
        return QDialog::Accepted;
    });
    w->qvcmd_click(106);
    EXPECT_EQ(shown, QStringList{"9:00 AM Breakfast"});
    EXPECT_EQ(PlanOf("1/9/2030"), G("10:00 AM", "Walk", "Bob") + G("12:00 PM", "Lunch", "Ann", "Soup"));
    EXPECT_EQ(Items(*w->qvlstchk), QStringList{"12:00 PM: Lunch"});

    QStringList listed;
    onModal([&](QDialog* d) {
        auto* f = static_cast<frmFillIn*>(d);
        EXPECT_EQ(f->qvlbl[0]->Caption(), "&Schedule For Bob (1/9/30)");
        listed = Items(*f->qvlstchk);
        f->qvlstchk->setSelected(0, true);
        msgBoxes.answer(vb::vbYes);
        f->cmd[0]->click();
        return QDialog::Accepted;
    });
    w->qvcmd_click(110);
    EXPECT_EQ(listed, QStringList{"10:00 AM:  Walk"});
    EXPECT_EQ(PlanOf("1/9/2030"), G("10:00 AM", "Walk", "Ann") + G("12:00 PM", "Lunch", "Ann", "Soup"));
    EXPECT_EQ(PlanOf("1/9/1930"), century);

    // A write that fails names the day as it was shown before.
    modMain::gdbMain->Execute("CREATE TRIGGER [Refused] BEFORE UPDATE ON [Routine Schedule] "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    msgBoxes.clear();
    SchedulerAnswersOK(G("1:00 PM", "Nap", "Ann"));
    w->qvcmd_click(106);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.contains("The schedule for 1/9/30 was not changed.")) << msgBoxes[0].prompt.toStdString();
}

TEST_F(ChecklistWindowTest, TrainingManualIsTheNewestManualOfTheInbox) {
    auto w = Open();
    w->qvcmd_click(104);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt,
              "Your training manual is not ready yet.   \r\n\r\nContact your employer/client for\r\nhelp.\r\n\r\n");
    const QString inbox = modMain::gstrDataPath + "/Employee Documents/Ann Inbox";
    ASSERT_TRUE(QDir(inbox).exists());
    const auto put = [&](const QString& name, const QString& text, int minutesAgo) {
        QFile f(inbox + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime);
    };
    put("TM old.htm", "<html></html>", 30);
    put("Training Manual 5 1 04.htm", "<html>" + modFileIO::GetDocumentMetaTags("tm", "Ann", "5/1/04") + "</html>", 10);
    put("Memo.htm", "<html></html>", 1);
    w->qvcmd_click(104);
    EXPECT_EQ(msgBoxes.size(), 1u);
    ASSERT_FALSE(shellCalls.empty());
    const QString opened = shellCalls.last().program + " " + shellCalls.last().arguments.join(" ");
    EXPECT_TRUE(opened.contains("Training Manual 5 1 04.htm")) << opened.toStdString();
    // The name rule alone: "tm" in any case, newest minute wins.
    put("tm new.htm", "<html></html>", 0);
    w->qvcmd_click(104);
    const QString newest = shellCalls.last().program + " " + shellCalls.last().arguments.join(" ");
    EXPECT_TRUE(newest.contains("tm new.htm")) << newest.toStdString();
}

TEST_F(ChecklistWindowTest, AFailedScheduleWriteIsReportedAndNothingIsRefilled) {
    const QString day = G("9:00 AM", "Lunch", "Ann") + G("10:00 AM", "Bath", "Bob");
    AnnAndBobWithTheDay(day);
    auto w = Open();
    ASSERT_EQ(w->qvlstchk->ListCount(), 1);
    // The day's plan can no longer be read: neither writer rebuilds the row from nothing.
    // Modify Schedule says so before it offers the day; the scheduler does not open.
    modMain::grcsRoutineSchedule->Close();
    EXPECT_FALSE(ModifyOpensTheScheduler(*w));
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read schedule.")) << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(Items(*w->qvlstchk), QStringList{"9:00 AM: Lunch"});
    frmFillIn f;
    f.InitForm("Bob", "5/3/04");
    f.qvlstchk->AddItem("10:00 AM:  Bath");
    f.qvlstchk->setSelected(0, true);
    msgBoxes.answer(vb::vbYes);
    EXPECT_FALSE(f.ReassignRoutines("Bob", "Ann", "5/3/04"));
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Unable to save the routine schedule."));
    EXPECT_EQ(PlanOf("5/3/04"), day);
}

// The Fill In Wizard on a day whose schedule or journal the data file refuses:
// said once, nothing offered (never "nothing left to fill in for"), OK refuses
// the empty choice and writes nothing; the day is offered again once it reads.
TEST_F(ChecklistWindowTest, AFillInDayThatCannotBeReadIsSaidAndWritesNothing) {
    AddAssistant("Ann");
    AddAssistant("Bob");
    const QString day = G("9:00 AM", "Lunch", "Ann") + G("10:00 AM", "Bath", "Bob");
    AddPlan("5/3/04", day);
    for (const QString table : {"Routine Schedule", "Work Journal"}) {
        SCOPED_TRACE(table.toStdString());
        modMain::gdbMain->Execute("ALTER TABLE [" + table + "] RENAME TO [Aside]");
        msgBoxes.clear();
        frmFillIn f;
        f.InitForm("Bob", "5/3/04");
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read schedule.")) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(f.qvlstchk->ListCount(), 0);
        f.show();
        f.cmd[0]->click();
        ASSERT_EQ(msgBoxes.size(), 2u);
        EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Invalid selection."));
        EXPECT_NE(f.Response, "OK");
        f.cmd[1]->click();
        EXPECT_EQ(f.Response, "Cancel");
        modMain::gdbMain->Execute("ALTER TABLE [Aside] RENAME TO [" + table + "]");
        EXPECT_EQ(PlanOf("5/3/04"), day);
        // Back: the next opening offers Bob's routine and says nothing.
        msgBoxes.clear();
        frmFillIn again;
        again.InitForm("Bob", "5/3/04");
        EXPECT_EQ(Items(*again.qvlstchk), QStringList{"10:00 AM:  Bath"});
        EXPECT_TRUE(msgBoxes.empty());
    }
}

// The wizard's explanation, with a long date in it, reads whole at either font:
// no line ends in "…", its label lies inside its frame and the frame inside the
// dialog, which opens as large as the text needs and is held at that size.
TEST_F(ChecklistWindowTest, TheFillInExplanationReadsWholeAtEitherFont) {
    AddAssistant("Ann");
    AddAssistant("Bob");
    AddPlan("12/16/2026", G("10:00 AM", "Bath", "Bob"));
    const float was = modMain::gsngFontSize;
    QSize normal;
    for (const float size : {modMain::gsngNormalFontSize, modMain::gsngLargeFontSize}) {
        SCOPED_TRACE(size);
        modMain::gsngFontSize = size;
        frmFillIn f;
        f.InitForm("Bob", "12/16/2026");
        f.show();
        QApplication::processEvents();
        ASSERT_TRUE(f.qvlbl[1]->Caption().contains("Wednesday, December 16, 2026"));
        const QLabel* inner = f.qvlbl[1]->InnerLabel();
        EXPECT_FALSE(inner->text().contains(QStringLiteral("\u2026"))) << inner->text().toStdString();
        EXPECT_TRUE(inner->text().contains("Press the OK button to finish."));
        EXPECT_LE(inner->heightForWidth(inner->width()), inner->height());
        EXPECT_TRUE(f.qvlbl[1]->rect().contains(inner->geometry()));
        EXPECT_TRUE(f.fra->rect().contains(f.qvlbl[1]->geometry()));
        EXPECT_TRUE(f.rect().contains(f.fra->geometry()));
        EXPECT_EQ(f.minimumSize(), f.size());
        EXPECT_EQ(f.maximumSize(), f.size());
        if (normal.isEmpty())
            normal = f.size();
        else
            EXPECT_GE(f.height(), normal.height());
    }
    modMain::gsngFontSize = was;
}

// The wizard's heading over the list at either font: a short name whole, as
// typed ("&" and all) beside the heading's own access key, with no tool tip; a
// name too long for the list's width ends in "…" before the day, the label no
// wider than the list, the whole heading in the tool tip the pointer resting
// on it shows.
TEST_F(ChecklistWindowTest, TheFillInHeadingShortensALongNameAndTipsItWhole) {
    AddAssistant("Ann");
    AddAssistant("Bob");
    AddPlan("12/16/2026", G("10:00 AM", "Bath", "Bob"));
    const float was = modMain::gsngFontSize;
    const QString longName = "Margaret Whitmore-Alexandersen";
    for (const float size : {modMain::gsngNormalFontSize, modMain::gsngLargeFontSize})
        for (const QString& name : {QString("Bob"), QString("Lee & Co"), longName}) {
            SCOPED_TRACE(std::to_string(size) + " " + name.toStdString());
            modMain::gsngFontSize = size;
            frmFillIn f;
            f.InitForm(name, "12/16/2026");
            f.show();
            QApplication::processEvents();
            const QString whole = "Schedule For " + name + " (12/16/26)";
            EXPECT_LE(f.qvlbl[0]->geometry().right(), f.qvlstchk->geometry().right());
            QLabel* inner = f.qvlbl[0]->InnerLabel();
            const QString tip = quorvtest::ToolTipShown(inner, inner->rect().center());
            if (name != longName) {
                EXPECT_EQ(QTextDocumentFragment::fromHtml(inner->text()).toPlainText(), whole);
                EXPECT_TRUE(inner->text().startsWith("<u>S</u>")) << inner->text().toStdString();
                EXPECT_EQ(tip, QString());
                continue;
            }
            const QString shown = QString(f.qvlbl[0]->Caption()).remove('&');
            EXPECT_TRUE(shown.startsWith("Schedule For Margaret")) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(QStringLiteral("\u2026 (12/16/26)"))) << shown.toStdString();
            EXPECT_EQ(tip, whole);
        }
    modMain::gsngFontSize = was;
}

TEST_F(ChecklistWindowTest, LayoutKeepsTheDateClearOfThePictureAndTheAppsKeySkipsTheVisitButtons) {
    AddPlan("5/3/04", G("9:00 AM", "Bath", "Ann"));
    auto w = Open();
    // The date's right edge 480 twips and the help button's 360 twips left of the frame's width.
    const int frameRight = w->fra->width();
    EXPECT_NEAR(w->qvlbl[0]->geometry().right() + 1, frameRight - modControls::TwipsToPixelsX(480), 1);
    EXPECT_NEAR(w->qvcmd[0]->geometry().right() + 1, frameRight - modControls::TwipsToPixelsX(360), 1);
    EXPECT_NEAR(w->qvlbl[0]->FontSize(), 8.5, 0.01);

    // Buttons below 100 keep the Apps key; the list opens the popup with What's This.
    w->AppsKey(w->qvcmd[6]);
    w->AppsKey(w->qvtxtm);
    EXPECT_TRUE(popups.calls.empty());
    w->AppsKey(w->qvcmd[100]);
    w->AppsKey(w->qvlstchk);
    ASSERT_EQ(popups.calls.size(), 2u);
    EXPECT_TRUE(popups.calls[1].items.contains("What's This?"));
    EXPECT_EQ(w->WhatsThisTarget, w->qvlstchk);
}

// The title button's own menu, reached by a right click, explains the button with
// the text the Schedule Manager's Calendar button shares; Esc on the menu instead
// shows nothing, and the next right click still explains it.
TEST_F(ChecklistWindowTest, TheTitleButtonsWhatsThisSaysItOpensTheRoutineCalendar) {
    auto w = Open();
    QApplication::processEvents();
    QvCmd3* title = w->qvcmd[6];
    QMenu* menu = title->WhatsThisMenu();
    ASSERT_NE(menu, nullptr);
    const auto rightClick = [&] {
        QTest::mouseClick(title, Qt::RightButton, {}, title->rect().center());
        QApplication::processEvents();
        return menu->isVisible();
    };
    ASSERT_TRUE(rightClick());
    QTest::keyClick(menu, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(helpCalls.calls.empty());

    ASSERT_TRUE(rightClick());
    ASSERT_FALSE(menu->actions().isEmpty());
    QAction* item = menu->actions().constFirst();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QApplication::processEvents();
    ASSERT_EQ(helpCalls.calls.size(), 1u);
    EXPECT_EQ(helpCalls.calls[0].kind, vb::HelpCall::WhatsThis);
    EXPECT_EQ(helpCalls.calls[0].text,
              "Press this button to open the Routine Calendar where you can view and plan your routine schedule.");
}

// A table the checklist reads taken away: the opening and a category chosen
// say so once and list nothing (not "nothing left to do today"), and the same
// opening lists again once the table is back. Without the routine library the
// list stands, but no item shows instructions it could not read.
TEST_F(ChecklistWindowTest, ATableTheChecklistReadsAwaySaysSoOnceAndListsNothing) {
    AddPlan("5/3/04", G("8:00 AM", "Breakfast", "Ann") + G("9:00 AM", "Bath", "Ann"));
    const QStringList items{"8:00 AM: Breakfast", "9:00 AM: Bath"};
    struct Case {
        QString table;
        QString said;       // the box at opening
        QStringList listed; // with the table away
    };
    const QList<Case> cases = {
        {"Routine Schedule", "Unable to read checklist.", {}},
        {"Work Journal", "Unable to read checklist.", {}},
        {"Routines", "Unable to read routine.", items},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        msgBoxes.clear();
        modMain::gdbMain->Execute("ALTER TABLE [" + c.table + "] RENAME TO [Aside]");
        {
            auto w = Open();
            EXPECT_EQ(Items(*w->qvlstchk), c.listed);
            EXPECT_EQ(w->qvtxtm->Text(), "");
            ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
            EXPECT_TRUE(msgBoxes[0].prompt.startsWith(c.said)) << msgBoxes[0].prompt.toStdString();
            // A category chosen meanwhile: said once more, for that choice.
            msgBoxes.clear();
            SelectCategory(*w, "Meals");
            EXPECT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
            // A category's routines cannot be told apart without the routines either.
            EXPECT_TRUE(Items(*w->qvlstchk).isEmpty());
        }
        modMain::gdbMain->Execute("ALTER TABLE [Aside] RENAME TO [" + c.table + "]");
        msgBoxes.clear();
        auto w = Open();
        EXPECT_EQ(Items(*w->qvlstchk), items);
        EXPECT_EQ(w->qvtxtm->Text(), "Eggs");
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    }
}

// Log-off with the day's routines unreadable: the failed read is said, not
// asked about as a visit with nothing scheduled nor as one whose checks may be
// missing; the Time Sheet Editor opens, and the entry stored marks no routine
// (not even the one checked before the failure). Cancel keeps her logged on.
TEST_F(ChecklistWindowTest, LogOffWithTheChecklistUnreadableSaysSoAndEntersTheVisitWithNoRoutine) {
    for (const int button : {1, 0}) {
        SCOPED_TRACE(button == 0 ? "OK" : "Cancel");
        TearDown();
        SetUp();
        int ends = 0;
        modMain::SetEndProgramHandler([&ends](int) { ++ends; });
        AddAssistant("Ann");
        AddPlan("5/3/04", G("8:00 AM", "Breakfast", "Ann") + G("12:00 PM", "Lunch", "Ann"));
        auto w = Open();
        w->qvlstchk->setSelected(0, true);
        int editors = 0;
        onModal([&editors, button](QDialog* d) {
            auto* e = qobject_cast<frmTimeSheetEntry*>(d);
            EXPECT_NE(e, nullptr);
            if (e) {
                ++editors;
                e->cmd[button]->click();
            }
            return d->result();
        });
        modMain::gdbMain->Execute("ALTER TABLE [Routine Schedule] RENAME TO [Aside]");
        msgBoxes.clear();
        int16_t save = 0;
        const int16_t result = modMain::LogOff(save, true);
        EXPECT_EQ(result, button == 0 ? 0 : 1);
        EXPECT_EQ(editors, 1);
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n---\n").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read checklist.")) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(ends, result == 0 ? 1 : 0);
        modMain::SetEndProgramHandler(nullptr);
        if (!modMain::gdbMain)
            modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        modMain::gdbMain->Execute("ALTER TABLE [Aside] RENAME TO [Routine Schedule]");
        const long count = modMain::gdbMain->Scalar("SELECT COUNT(*) FROM [Work Journal]").toLong();
        EXPECT_EQ(count, button == 0 ? 1 : 0);
        if (count == 1)
            EXPECT_EQ(Column("SELECT [Routines] FROM [Work Journal]", "Routines"), "");
    }
}

// Ann ticks Breakfast and chooses Lunch by clicks, and the window closes. Opened
// again in the same session, both come back. At her next log-in the ticks of
// the earlier session are not brought back, but the window opens on Lunch,
// also where a routine done since is no longer listed before it; where Lunch
// itself is done, on the first routine.
TEST_F(ChecklistWindowTest, ANewSessionOpensOnTheRoutineChosenWithoutTheOldTicks) {
    struct Case {
        const char* name;
        bool sameSession;
        QString doneSince; // the visit's routines stored since
        QStringList listed;
        QString chosen;
        QList<bool> ticked;
    };
    const QString breakfast = "8:00 AM: Breakfast", bath = "9:00 AM: Bath", lunch = "12:00 PM: Lunch";
    const Case cases[] = {
        {"the same session", true, "", {breakfast, bath, lunch}, lunch, {true, false, false}},
        {"the next log-in", false, "", {breakfast, bath, lunch}, lunch, {false, false, false}},
        {"the next log-in, Breakfast done", false, G("8:00 AM", "Breakfast", "Ann", "Eggs"), {bath, lunch}, lunch,
         {false, false}},
        {"the next log-in, Lunch done", false, G("12:00 PM", "Lunch", "Ann", "Soup"), {breakfast, bath}, breakfast,
         {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute("DELETE FROM [Routine Schedule]");
        db().Execute("DELETE FROM [Work Journal]");
        AddPlan("5/3/04",
                G("8:00 AM", "Breakfast", "Ann") + G("9:00 AM", "Bath", "Ann") + G("12:00 PM", "Lunch", "Ann"));
        QFile::remove(StatePath());
        modMain::gstrSessionStart = "5/3/04 9:00 AM";
        {
            auto w = Open();
            ASSERT_EQ(Items(*w->qvlstchk), (QStringList{breakfast, bath, lunch}));
            quorvtest::ClickListItem(w->qvlstchk, 0, true);
            quorvtest::ClickListItem(w->qvlstchk, 2, false);
            ASSERT_EQ(Checks(*w->qvlstchk), (QList<bool>{true, false, false}));
            ASSERT_EQ(w->qvlstchk->ListIndex(), 2);
            w->Unload(modUI::vbFormCode);
        }
        if (!c.sameSession) {
            // Her next log-in, after the file was written at the close of the first.
            QFile state(StatePath());
            ASSERT_TRUE(state.open(QIODevice::ReadWrite));
            ASSERT_TRUE(
                state.setFileTime(QDateTime(QDate(2004, 5, 3), QTime(13, 0)), QFileDevice::FileModificationTime));
            state.close();
            modMain::gstrSessionStart = "5/3/04 2:00 PM";
        }
        if (!c.doneSince.isEmpty())
            AddVisit("5/3/04", "Ann", c.doneSince);
        auto w = std::make_unique<frmMDIAssistantChecklist>();
        w->resize(900, 600);
        w->RestoreState();
        w->show();
        EXPECT_EQ(Items(*w->qvlstchk), c.listed);
        ASSERT_GE(w->qvlstchk->ListIndex(), 0);
        EXPECT_EQ(w->qvlstchk->List(w->qvlstchk->ListIndex()), c.chosen);
        EXPECT_EQ(w->qvtxtm->Text(), c.chosen == lunch ? "Soup" : "Eggs");
        EXPECT_EQ(Checks(*w->qvlstchk), c.ticked);
        EXPECT_TRUE(QFile::exists(StatePath()));
    }
}
