// The Routine Scheduler a Time Span planning keeps after "<- Back", through
// the real dialogs and hooks: whatever way the planning ends, the next Plan
// For Day and Edit Preferred Schedule each show and store only their own rows.
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "core/appoptions.h"
#include "core/programrun.h"
#include "core/ui/listhelpers.h"
#include "routines/routinemanagerdb.h"
#include "schedule/frmmdischedule.h"
#include "schedule/frmselector.h"
#include "schedule/frmtimespan.h"
#include "schedule/scheduleforms.h"
#include "shell/shellservices.h"

#include <QPushButton>
#include <QCalendarWidget>
#include <QTreeWidgetItem>
#include <stdexcept>

using namespace modSchedule;

namespace {

const QString kDay = "1/5/27"; // outside the planned span
const QString kDayPlan = G("8:00 AM", "Bath", "Ann", "Wash") + G("9:00 AM", "Meal", "Ann", "Eat") +
                         G("10:00 AM", "Departure", "Ann", "Time to leave.");
const QString kAnnPreferred = G("7:00 AM", "Bath", "Ann", "Wash") + G("7:30 AM", "Departure", "Ann", "Time to leave.");
const QString kBobPreferred = G("6:00 PM", "Meal", "Bob", "Eat");
const QString kComposed = G("3:00 PM", "Walk", "Bob");

QStringList RowsOf(const frmSelector* s) {
    QStringList out;
    for (int i = 1; i <= s->qvlv->ListItemsCount(); ++i) {
        const QTreeWidgetItem* r = s->qvlv->ListItem(i);
        out << QvLV3::SubItem(r, 0) + "," + QvLV3::SubItem(r, 1) + "," + QvLV3::SubItem(r, 2);
    }
    return out;
}

class PlanningBackTest : public RoutineManagerDb {
protected:
    void SetUp() override {
        RoutineManagerDb::SetUp();
        SetClock("12/16/26", 10, 0, 0);
        modMain::gstrToday = "12/16/26";
        modMain::gintDay = 16, modMain::gintMonth = 12, modMain::gintYear = 2026;
        modMain::gAppOptions.Init("RecallDialogState`False`");
        modShell::ResetServices();
        ResetDialogs();
        InstallForms();
        for (const char* name : {"Ann", "Bob"})
            AddAssistant(name);
        AddRoutine("Bath", "Wash");
        AddRoutine("Meal", "Eat");
        AddRoutine("Walk", "Around the block");
        AddPlan(kDay, kDayPlan);
        AddPreferred("Ann", kAnnPreferred);
        AddPreferred("Bob", kBobPreferred);
        schedule = std::make_unique<frmMDISchedule>();
        schedule->resize(900, 700);
        schedule->RestoreState();
    }
    void TearDown() override {
        schedule.reset();
        ResetDialogs();
        modShell::ResetServices();
        RoutineManagerDb::TearDown();
    }

    // The first pass of a planning: the real editor's OK on its preset, then
    // the user composes one row in the real Scheduler and presses "<- Back".
    void FirstPassThenBack() {
        onModal([](QDialog* d) {
            static_cast<frmTimeSpan*>(d)->cmd[0]->click();
            return int(QDialog::Accepted);
        });
        onModal([](QDialog* d) {
            auto* s = static_cast<frmSelector*>(d);
            s->SetWithValidRoutineString(kComposed);
            s->cmd[9]->click();
            return int(QDialog::Rejected);
        });
    }

    // The next Scheduler: its rows are noted, then OK.
    void NoteRowsThenOK(QStringList& rows) {
        onModal([&rows](QDialog* d) {
            auto* s = static_cast<frmSelector*>(d);
            rows = RowsOf(s);
            s->cmd[5]->click();
            return int(QDialog::Accepted);
        });
    }

    // Plan For Day and Edit Preferred Schedule after the planning: each shows
    // and stores only its own rows.
    void OwnRowsOnly(const std::string& exit) {
        SCOPED_TRACE(exit);
        schedule->calSchedule->setSelectedDate(QDate(2027, 1, 5));
        QStringList rows;
        NoteRowsThenOK(rows);
        schedule->qvcmd_click(100);
        EXPECT_EQ(rows, QStringList({"8:00 AM,Bath,Ann", "9:00 AM,Meal,Ann", "10:00 AM,Departure,Ann"}));
        EXPECT_EQ(PlanOf(kDay), kDayPlan);

        modRoutines::frmMDIRoutineManager* manager = Open(false);
        modUI::SelectListItemByText(*manager->qvcbol[300], "Bob");
        NoteRowsThenOK(rows);
        manager->qvcmd_click(300);
        EXPECT_EQ(rows, QStringList({"6:00 PM,Meal,Bob"}));
        EXPECT_EQ(PreferredOf("Bob"), kBobPreferred);
        EXPECT_EQ(PreferredOf("Ann"), kAnnPreferred);
        window.reset();
    }

    std::unique_ptr<frmMDISchedule> schedule;
};

} // namespace

TEST_F(PlanningBackTest, EveryEndOfAPlanningLetsItsSchedulerGo) {
    const auto real = Dialogs().timeSpanEditor;
    // The second pass of the editor, after "Back": each way the planning can end there.
    struct Exit {
        std::string name;
        std::function<void()> script;  // queues the real dialogs' answers of the second pass
        std::function<TimeSpanAnswer()> editor;  // answers the editor itself instead, when set
        bool throws = false;
    };
    const QStringList span = {"12/20/26", "12/22/26", "All", "every",
                              "Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday|", "span"};
    const auto answered = [span](std::function<void(TimeSpanAnswer&)> change) {
        return [span, change] {
            TimeSpanAnswer a;
            a.response = "OK";
            a.data = span;
            change(a);
            return a;
        };
    };
    std::vector<Exit> exits = {
        {"Cancel in the editor",
         [this] {
             onModal([](QDialog* d) {
                 static_cast<frmTimeSpan*>(d)->cmd[1]->click();
                 return int(QDialog::Rejected);
             });
         },
         {}},
        {"no worksheet chosen", {}, answered([](TimeSpanAnswer& a) { a.fromWorksheet = true; })},
        {"unreadable dates", {}, answered([](TimeSpanAnswer& a) { a.data[0] = "soon"; })},
        {"the worksheet path", {}, answered([](TimeSpanAnswer& a) {
             a.fromWorksheet = true;
             a.worksheet = "Gone";
         })},
        {"an error", {}, [] () -> TimeSpanAnswer { throw std::runtime_error("lost"); }, true},
        {"Cancel in the Scheduler",
         [this] {
             onModal([](QDialog* d) {
                 static_cast<frmTimeSpan*>(d)->cmd[0]->click();
                 return int(QDialog::Accepted);
             });
             onModal([](QDialog* d) {
                 auto* s = static_cast<frmSelector*>(d);
                 EXPECT_EQ(RowsOf(s), QStringList({"3:00 PM,Walk,Bob"})); // the same planning's rows
                 s->cmd[6]->click();
                 return int(QDialog::Rejected);
             });
         },
         {}},
        {"OK in the Scheduler",
         [this] {
             onModal([](QDialog* d) {
                 auto* editor = static_cast<frmTimeSpan*>(d);
                 // The editor shows the inputs of the pass before.
                 EXPECT_EQ(editor->GetData().mid(0, 4), QStringList({"12/17/2026", "12/31/2026", "All", "every"}));
                 editor->cmd[0]->click();
                 return int(QDialog::Accepted);
             });
             onModal([](QDialog* d) {
                 auto* s = static_cast<frmSelector*>(d);
                 EXPECT_EQ(RowsOf(s), QStringList({"3:00 PM,Walk,Bob"}));
                 s->opt[0]->setValue(true); // Add
                 s->cmd[5]->click();
                 return int(QDialog::Accepted);
             });
         },
         {}},
    };
    for (const Exit& exit : exits) {
        int pass = 0;
        Dialogs().timeSpanEditor = [&](QWidget* owner, const std::optional<QStringList>& previous, bool restore) {
            if (++pass == 2 && exit.editor)
                return exit.editor();
            return real(owner, previous, restore);
        };
        FirstPassThenBack();
        if (exit.script)
            exit.script();
        msgBoxes.clear();
        if (exit.throws)
            EXPECT_ANY_THROW(schedule->qvcmd_click(102)) << exit.name;
        else
            schedule->qvcmd_click(102);
        EXPECT_EQ(pass, 2) << exit.name;
        Dialogs().timeSpanEditor = real;
        OwnRowsOnly(exit.name);
    }
    // Only the planning that ended with OK wrote its span; nothing else did.
    EXPECT_EQ(PlanOf("12/17/26"), G("3:00 PM", "Walk", "Bob", "Around the block"));
    EXPECT_EQ(CountRows("Routine Schedule"), 16); // the day of Plan For Day and 12/17 to 12/31
}
