/*
 * Plays weeks of a household's work through the program's own forms, one text step at a time, and
 * checks the data file after each step. Run sends a step's first word to the method that acts it
 * out. Such a method queues its dialog and message box answers before the click that needs them,
 * then returns a StepEffects saying what the step may have changed. Step compares that with the
 * planned days and rows it read beforehand. SetUp must have opened a session first, and the
 * session date, visitsToday, nextCheck and timeSheetChecks carry over from step to step.
 */
#include "household.h"

#include "invariants.h"

#include "assistant/assistantforms.h"
#include "assistant/frmmdiassistantchecklist.h"
#include "assistant/frmtimesheetentry.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/dataschema.h"
#include "core/datastore.h"
#include "core/globals.h"
#include "core/startup.h"
#include "core/ui/listhelpers.h"
#include "core/ui/session.h"
#include "model/payroll/finstmnts.h"
#include "payroll/frmgethours.h"
#include "payroll/frmselectsupplementalwage.h"
#include "payroll/manager/frmmdipaymentmanager.h"
#include "payroll/paycheck/aopaycheck.h"
#include "payroll/taxsettings/frmtaxsettings.h"
#include "platform/msgbox.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "schedule/frmmdischedule.h"
#include "schedule/frmselector.h"
#include "schedule/frmtimespan.h"
#include "schedule/scheduleforms.h"
#include "schedule/schedulehooks.h"
#include "support/payrollinvariants.h"

#include <QCalendarWidget>
#include <QFile>
#include <QPushButton>
#include <exception>
#include <iostream>

namespace journeys {

namespace {

// One group is four fields, each ended by a bar, with the third left empty: "8:00
// AM|Breakfast||Ann|". As the last field has its bar too, groups are joined by plain
// concatenation.
QString G(const QString& time, const QString& routine, const QString& assistant) {
    return time + "|" + routine + "||" + assistant + "|";
}

// Steps name a schedule by its position here, so reordering the list changes what recorded
// sequences do. The empty schedule has to stay last: RandomStep keeps it out of plan-span by
// drawing from one fewer than ScheduleCount().
const QStringList kSchedules = {
    G("8:00 AM", "Breakfast", "Ann") + G("9:00 AM", "Bath", "Ann") + G("11:00 AM", "Departure", "Ann"),
    G("12:00 PM", "Lunch", "Bob") + G("1:00 PM", "Walk", "Bob") + G("3:00 PM", "Departure", "Bob"),
    G("8:00 AM", "Breakfast", "Ann") + G("11:00 AM", "Departure", "Ann") + G("12:00 PM", "Lunch", "Bob") +
        G("3:00 PM", "Departure", "Bob"),
    G("10:00 AM", "Walk", "Ann") + G("12:00 PM", "Lunch", "Ann"),
    QString(),
};

// VoidCheck and RandomStep count on exactly two names, by index % 2 and Pick(rng, 2). A third name
// would never be chosen until those change.
const QStringList kAssistants = {"Ann", "Bob"};
// While false, RandomStep does not draw "Back-EditorCancel", though PlanSpan can still replay it.
// Turning it on makes the list of answers seven long instead of six, so existing seeds lead to
// different journeys.
constexpr bool kSchedulerKeptAfterBackMended = false;
// The household starts in November, so that a journey crosses the year's end.
const QDate kFirstDay(2024, 11, 4); // a Monday

// The text has no spaces, for example "11/4/24", so a date stays one word when a step is split.
QString DayText(const QDate& d) { return d.toString(QStringLiteral("M/d/yy")); }

// Every Friday of the two years as the pay dates list keeps them.
QString PayDates() {
    // January 5, 2024 is a Friday, and steps of seven days keep to Fridays until the year passes
    // 2025. The result reads "1/5/24|1/12/24|" and so on, with a bar after the last date too.
    QString dates;
    for (QDate d(2024, 1, 5); d.year() <= 2025; d = d.addDays(7))
        dates += DayText(d) + '|';
    return dates;
}

// Gives null when another dialog came up than the one expected; the handlers test for that and
// report the class that appeared.
template <class T> T* As(QDialog* d) { return dynamic_cast<T*>(d); }

// A number from 0 to n - 1, or 0 without a draw when n is not positive. The standard fixes the raw
// output of mt19937 but not that of the distributions, so the remainder does not vary with the
// library.
int Pick(std::mt19937& rng, int n) { return n <= 0 ? 0 : int(rng() % uint32_t(n)); }

// The words of a step list as C++ text to paste into the table of replayed sequences.
std::string Replayable(const QStringList& steps) {
    // Nothing is escaped, which holds as long as the steps contain no quotes or backslashes; those
    // of RandomStep have none.
    QStringList quoted;
    for (const QString& s : steps)
        quoted << "\"" + s + "\"";
    return ("{" + quoted.join(",\n ") + "}").toStdString();
}

} // namespace

// An index outside the table gives an empty string, which is the same as choosing the empty
// schedule.
QString Schedule(int index) { return kSchedules.value(index); }
int ScheduleCount() { return int(kSchedules.size()); }

// The order matters: the rows are written through the fixture's connection, that connection is
// closed, the globals are saved and then overwritten, the forms are installed and the clock is
// set, and only then is the session opened on the finished file.
void Household::SetUp() {
    PayrollDataFixture::SetUp();
    InstallTemplate();
    // The fixture's own connection goes: the session holds the file alone, as
    // the program does, so that compaction may replace it.
    db->Execute("UPDATE [Tax Settings] SET [PayDates] = ?", {PayDates()});
    db->Execute("UPDATE [Master] SET [Login] = ?, [Password] = ?", {"boss", "Secret1"});
    // The overtime rate is one and a half times the regular one for both: 1250 gives 1875 and
    // 15000 gives 22500.
    for (const QString& name : kAssistants)
        db->Execute("INSERT INTO [Assistants] (name, last_name, first_name, country, social_security_number, "
                    "regular_hourly_rate, overtime_hourly_rate, Withholdings, active) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {name, name + "son", name, "United States", "123-45-6789",
                     // Bob's wages pass the unemployment tax's wage base within weeks.
                     name == "Ann" ? Cents(1250) : Cents(15000), name == "Ann" ? Cents(1875) : Cents(22500),
                     kFederalList, true});
    for (const char* category : {"Meals", "Hygiene"})
        db->Execute("INSERT INTO [Routine Categories] ([name]) VALUES (?)", {QString(category)});
    // The names match the routines in kSchedules, except "Departure", which has no row here. Walk
    // has no category, so neither the "Meals" nor the "Hygiene" filter names it.
    const QList<QStringList> routines = {{"Bath", "Morning bath", "Hygiene|"},
                                         {"Breakfast", "Eggs", "Meals|"},
                                         {"Lunch", "Soup", "Meals|"},
                                         {"Walk", "Around the block", "|"}};
    for (const QStringList& r : routines)
        db->Execute("INSERT INTO [Routines] ([name], [Description], [category]) VALUES (?, ?, ?)", {r[0], r[1], r[2]});
    for (auto* rs : {&master, &assistants, &workJournal, &taxSettings, &paymentJournal})
        rs->reset();
    db->Close();
    db.reset();

    savedOptions = modMain::gudtOptions;
    // TearDown restores these by position, so the two lists must keep the same order. They have to
    // be read before the assignments below.
    saved = {modMain::gstrCurrentUser, modMain::gstrToday, modMain::gstrSessionStart, modMain::gstrInceptionDate};
    modMain::gstrInceptionDate = "11/1/24";
    modMain::gbEmulating = false;
    modMain::gudtOptions.option_9 = true;
    modMain::gudtOptions.option_10 = true;
    modMain::gudtOptions.option_2 = false;
    modMain::gAppOptions.Init("");
    modMain::ResetServices();
    modAssistant::InstallForms();
    modSchedule::InstallForms();
    // With a handler that does nothing, logging off does not end the test process; Visit then
    // opens the next session itself.
    modMain::SetEndProgramHandler([](int) {});
    timeSheetChecks.clear();
    nextCheck = 1001;
    visitsToday = 0;
    // The clock comes before OpenSession so that the session begins on the first day of the
    // journey and not on the real date.
    SetTime(kFirstDay, 8, 0);
    OpenSession();
}

// Leftover handlers and answers go first, so that none is met by a later test. The session is
// closed while the services and options it ran with are still in place, and the fixture's own
// cleanup comes last.
void Household::TearDown() {
    dropModalHandlers();
    msgBoxes.answers.clear();
    CloseSession();
    modMain::SetEndProgramHandler(nullptr);
    modSchedule::ResetDialogs();
    modMain::ResetServices();
    modMain::gAppOptions.Init("");
    modMain::gudtOptions = savedOptions;
    modMain::gstrCurrentUser = saved[0];
    modMain::gstrToday = saved[1];
    modMain::gstrSessionStart = saved[2];
    modMain::gstrInceptionDate = saved[3];
    PayrollDataFixture::TearDown();
}

// A failed ASSERT leaves only this function: the caller goes on with the failure recorded, and the
// current user is not set.
void Household::OpenSession() {
    ASSERT_TRUE(modMain::OpenDataStore());
    modMain::gstrCurrentUser = "Master";
}

// Does nothing when no file is open, so TearDown can call it after a session that never opened.
void Household::CloseSession() {
    if (modMain::gdbMain)
        modMain::CloseDataStore();
}

// Read from the program's session date, so the steps and the program agree on the day. A date that
// cannot be parsed counts as the first day.
QDate Household::Today() const {
    const auto d = vb::ParseDate(modMain::gstrToday);
    return d ? d->toQDate() : kFirstDay;
}

// The clock must be set before the session date is taken from it. Visit afterwards moves the clock
// alone, to let time pass within one session.
void Household::SetTime(const QDate& day, int hour, int minute) {
    vb::SetClockForTests(QDateTime(day, QTime(hour, minute)));
    modMain::SetSessionDate();
}

// ---- Steps ----

StepEffects Household::NextDay(int days) {
    // Days are counted from the session date. Resetting visitsToday makes the next visit start at
    // 7:00 again.
    SetTime(Today().addDays(days), 8, 0);
    visitsToday = 0;
    StepEffects e;
    e.nothingChanges = true;
    return e;
}

// Opens the scheduler for one day and answers it with OK or Cancel. "keep" confirms the rows as
// the dialog loaded them; any other word is an index into kSchedules. The handler is queued before
// the click because the click does not return until the dialog has closed.
StepEffects Household::PlanDay(int offset, const QString& answer, const QString& schedule) {
    StepEffects e;
    const QDate day = Today().addDays(offset);
    const bool keep = schedule == "keep";
    const QString chosen = keep ? QString() : Schedule(schedule.toInt());
    modSchedule::frmMDISchedule window;
    window.resize(900, 700);
    window.calSchedule->setSelectedDate(day);
    const bool ok = answer == "OK";
    onModal([this, keep, chosen, ok](QDialog* d) {
        auto* s = As<frmSelector>(d);
        if (!s) {
            ADD_FAILURE() << "the Routine Scheduler was expected, not " << d->metaObject()->className();
            return int(QDialog::Rejected);
        }
        if (!keep) {
            // The rows loaded for the day are removed first, so that the list holds the chosen
            // schedule alone. With the empty schedule it stays empty.
            s->qvlv->Reset();
            s->SetWithValidRoutineString(chosen);
        }
        if (ok) {
            msgBoxes.answer(vb::vbYes); // the confirmation of the schedule
            s->cmd[5]->ButtonClick();
            return int(QDialog::Accepted);
        }
        s->cmd[6]->ButtonClick();
        return int(QDialog::Rejected);
    });
    window.qvcmd_click(100);
    if (!ok) {
        e.nothingChanges = true;
        return e;
    }
    e.plannedDays.insert(day);
    if (day != Today()) {
        // On the session date the groups already done come back after the chosen ones.
        if (keep)
            e.keptDays.insert(day);
        else
            e.exactGroups.insert(day, Groups(chosen));
    } else if (!keep) {
        // For the session date the chosen groups need only be among those stored, since others may
        // stand beside them. "keep" on that date makes no claim about groups at all.
        e.containGroups.insert(day, Groups(chosen));
    }
    return e;
}

// Queues one handler for each dialog the answer leads through, in the order they will open, and
// then presses the button once. Both ends of the span count: offset 2 with length 3 covers four
// days, the second to the fifth from today, and length 0 is a single day.
StepEffects Household::PlanSpan(int startOffset, int length, const QString& answer, const QString& mode,
                                const QString& schedule) {
    StepEffects e;
    const QDate first = Today().addDays(startOffset), last = first.addDays(length);
    const QString chosen = Schedule(schedule.toInt());
    // The number is the index of the scheduler's option button. Any mode other than "Add" or
    // "Replace" is taken as "Delete", here and in the claims at the end.
    const int option = mode == "Add" ? 0 : mode == "Replace" ? 1 : 2;
    // The Time Span Editor: the span on the first pass, the inputs it shows on a pass after "<- Back".
    auto editor = [this, first, last](bool ok, bool firstPass) {
        onModal([first, last, ok, firstPass](QDialog* d) {
            auto* t = As<frmTimeSpan>(d);
            if (!t) {
                ADD_FAILURE() << "the Time Span Editor was expected, not " << d->metaObject()->className();
                return int(QDialog::Rejected);
            }
            if (!ok) {
                emit t->cmd[1]->Click();
                return int(QDialog::Rejected);
            }
            if (firstPass) {
                t->dt[0]->setValue(DayText(first));
                t->dt[1]->setValue(DayText(last));
                t->opt[2]->setValue(true); // every day
            }
            emit t->cmd[0]->Click();
            return int(QDialog::Accepted);
        });
    };
    // The Routine Scheduler: "OK", "Cancel" or "Back"; setRows puts the chosen schedule in.
    auto scheduler = [this, chosen, option](const QString& press, bool setRows) {
        onModal([chosen, option, press, setRows](QDialog* d) {
            auto* s = As<frmSelector>(d);
            if (!s) {
                ADD_FAILURE() << "the Routine Scheduler was expected, not " << d->metaObject()->className();
                return int(QDialog::Rejected);
            }
            if (setRows) {
                s->qvlv->Reset();
                s->SetWithValidRoutineString(chosen);
            }
            // The mode is set only on the way to OK; Back and Cancel leave the option buttons as
            // the dialog shows them.
            if (press == "OK") {
                s->opt[option]->setValue(true);
                s->cmd[5]->ButtonClick();
                return int(QDialog::Accepted);
            }
            s->cmd[press == "Back" ? 9 : 6]->ButtonClick();
            return int(QDialog::Rejected);
        });
    };
    bool writes = false;
    // "Back-OK" meets four dialogs: editor, scheduler, editor again, scheduler again. Only the
    // answers that end in OK set writes; for the others the step must leave the data file as it
    // was.
    if (answer == "EditorCancel") {
        editor(false, true);
    } else if (answer == "OK" || answer == "Cancel") {
        editor(true, true);
        scheduler(answer, true);
        writes = answer == "OK";
    } else if (answer == "Back-OK" || answer == "Back-Cancel") {
        editor(true, true);
        scheduler("Back", true);
        editor(true, false);
        // Dropping the first five characters, "Back-", leaves "OK" or "Cancel" for the second
        // scheduler.
        scheduler(answer.mid(5), false); // the rows composed before "<- Back" are kept
        writes = answer == "Back-OK";
    } else if (answer == "Back-EditorCancel") {
        editor(true, true);
        scheduler("Back", true);
        editor(false, false);
    }
    modSchedule::frmMDISchedule window;
    window.resize(900, 700);
    window.qvcmd_click(102);
    if (!writes) {
        e.nothingChanges = true;
        return e;
    }
    const QStringList groups = Groups(chosen);
    // Each day of the span gets the claim of its mode: exactly these groups after Replace, at
    // least these after Add, none of these after Delete. Today needs no special case for random
    // steps, as they start at least one day ahead.
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        e.plannedDays.insert(d);
        if (mode == "Replace")
            e.exactGroups.insert(d, groups);
        else if (mode == "Add")
            e.containGroups.insert(d, groups);
        else
            e.excludeGroups.insert(d, groups);
    }
    return e;
}

// One assistant's visit: ticks routines in the checklist, sets the category filter, then logs off
// while the queued handler answers the Time Sheet Editor. ticks is a list such as "0,2" or "-" for
// none, and answers has one letter for each message box, where anything but Y means No.
StepEffects Household::Visit(const QString& name, const QString& ticks, const QString& filter,
                             const QString& answers, const QString& editor) {
    StepEffects e;
    e.visit = true;
    // The fourth visit runs from 16:00 to 18:30, so a fifth moves to the next day. NextDay also
    // sets visitsToday back to 0, which the hour below relies on; its effects are dropped because
    // this step returns its own.
    if (visitsToday >= 4)
        NextDay(1);
    // Visits of a day follow one another: 7:00-9:30, 10:00-12:30, ...
    const int hour = 7 + 3 * visitsToday++;
    SetTime(Today(), hour, 0);
    // Only the clock moves on, so the session keeps its arrival time and the visit lasts two and a
    // half hours, as from 7:00 to 9:30.
    vb::SetClockForTests(QDateTime(Today(), QTime(hour + 2, 30)));
    modMain::gstrCurrentUser = name;
    // Counted before the checklist opens, so that the rows added by logging off can be told from
    // the earlier ones.
    e.journalRowsBefore = modMain::gdbMain->Scalar("SELECT COUNT(*) FROM [Work Journal]").toLong();
    {
        frmMDIAssistantChecklist checklist;
        checklist.resize(900, 600);
        checklist.show();
        QvListCheck3& list = *checklist.qvlstchk;
        if (ticks != "-")
            for (const QString& t : ticks.split(',')) {
                // The count is read anew for each tick, in case the last one changed the list. The
                // remainder makes any number fit: 3 in a list of two picks item 1.
                const int count = list.ListCount();
                if (count == 0)
                    break;
                const int i = t.toInt() % count;
                list.setSelected(i, true);
                const QString item = list.List(i);
                // Only the first ": " separates name from description, so an item "Bath: Morning
                // bath" becomes "Bath|Morning bath" and a later ": " stays in the description.
                const QString routine = item.section(": ", 0, 0) + '|' + item.section(": ", 1);
                if (!e.ticked.contains(routine))
                    e.ticked << routine;
            }
        // The filter is set after the ticks, because the tick numbers refer to the list as it was
        // first shown.
        if (filter != "All") {
            for (int i = 0; i < checklist.qvcbol->ListCount(); ++i)
                if (checklist.qvcbol->List(i) == filter)
                    checklist.qvcbol->setListIndex(i);
            checklist.CategoryClick();
        }
        const bool ok = editor == "OK";
        bool accepted = false;
        onModal([ok, &accepted](QDialog* d) {
            auto* t = qobject_cast<frmTimeSheetEntry*>(d);
            if (!t) {
                ADD_FAILURE() << "the Time Sheet Editor was expected, not " << d->metaObject()->className();
                return int(QDialog::Rejected);
            }
            t->cmd[ok ? 0 : 1]->click();
            // Read before the Cancel click below, which would otherwise hide whether OK was
            // accepted.
            accepted = t->Response == "OK";
            // A refused entry keeps the editor open: Cancel then.
            if (t->Response.isEmpty())
                t->cmd[1]->click();
            return d->result();
        });
        for (const QChar a : answers)
            msgBoxes.answer(a == 'Y' ? vb::vbYes : vb::vbNo);
        // Prompts recorded so far are dropped, so that e.prompts holds those of the logging off
        // alone.
        msgBoxes.clear();
        int16_t save = 0;
        e.loggedOff = modMain::LogOff(save, true) == 0;
        e.prompts = msgBoxes.prompts();
        e.editorOk = accepted;
    }
    // The checklist has been destroyed by now, at the end of the block above, so the form does not
    // live on into the new session. When logging off was refused, the old session simply goes on.
    if (e.loggedOff) {
        // The program ended and a new one starts on the compacted file.
        e.restarted = true;
        OpenSession();
    }
    modMain::gstrCurrentUser = "Master";
    return e;
}

// Chooses the assistant, then the hours, then adds any supplemental pay, and pays last. A check
// number is used up even when nothing is paid, so a later payment does not meet the same number
// again.
StepEffects Household::Pay(const QString& name, const QString& preset, const QString& supplemental) {
    StepEffects e;
    using modPaymentManager::frmMDIPaymentManager;
    auto window = std::make_unique<frmMDIPaymentManager>();
    window->resize(1000, 700);
    window->Form_Resize();
    window->RestoreState();
    window->qvcmd_click(1);
    window->show();
    modUI::SelectListItemByText(*window->qvcbol[100], name);
    const QString number = QString::number(nextCheck++);
    // "ManualOK-5-1": the Hours Editor answered OK with 5 regular and 1 overtime hours.
    const QStringList p = preset.split('-');
    // Both "ManualOK" and "ManualCancel" fall through to "Manual"; the first word is looked at
    // again below to decide how the Hours Editor is answered.
    const QString chosen = p[0] == "This"     ? "This Pay Period"
                           : p[0] == "Last"   ? "Last Pay Period"
                           : p[0] == "ToDate" ? "All To Pay Date"
                           : p[0] == "Unpaid" ? "All Unpaid"
                           : p[0] == "None"   ? "None"
                                              : "Manual";
    // Tells whether the hours come from the time sheet. "None" and typed hours do not, but a
    // cancelled Hours Editor still counts as if they did.
    bool fromTimeSheet = chosen != "None";
    if (chosen == "Manual") {
        const bool ok = p[0] == "ManualOK";
        fromTimeSheet = !ok;
        const QString regular = p.value(1), overtime = p.value(2);
        onModal([ok, regular, overtime](QDialog* d) {
            auto* editor = As<frmGetHours>(d);
            if (!editor) {
                ADD_FAILURE() << "the Hours Editor was expected, not " << d->metaObject()->className();
                return int(QDialog::Rejected);
            }
            if (!ok) {
                editor->cmd[1]->ButtonClick();
                return int(QDialog::Rejected);
            }
            editor->qvtxt[0]->setText(regular);
            editor->qvtxt[1]->setText(overtime);
            editor->cmd[0]->ButtonClick();
            return int(QDialog::Accepted);
        });
    }
    // Clearing the selection makes the preset a fresh choice even if the list already showed it.
    // The Hours Editor's handler had to be queued by this point, since the choice can open that
    // dialog.
    window->qvcbol[101]->setListIndex(-1);
    modUI::SelectListItemByText(*window->qvcbol[101], chosen);
    window->qvtxt[100]->setText(number);
    if (supplemental != "-") {
        onModal([supplemental](QDialog* d) {
            auto* editor = As<frmSelectSupplementalWage>(d);
            if (!editor) {
                ADD_FAILURE() << "the supplemental pay dialog was expected, not " << d->metaObject()->className();
                return int(QDialog::Rejected);
            }
            editor->qvcbo->setText("Bonus");
            editor->qvtxt[1]->setText(supplemental);
            editor->cmd[0]->ButtonClick();
            return int(QDialog::Accepted);
        });
        msgBoxes.answer(vb::vbYes); // "Confirm add supplemental payment."
        window->qvcmd_click(100);
    }
    // No copy of the time sheet, then Yes to the payment.
    msgBoxes.answers.clear();
    msgBoxes.answer({vb::vbNo, vb::vbYes});
    window->qvcmd_click(102);
    // Only checks that were paid, and from time sheet hours, are remembered. Step hands the set to
    // TimeSheetPaymentFaults after each step, so a wrong entry would make later steps fail as
    // well.
    if (window->qvPayCheck->Paid() && fromTimeSheet)
        timeSheetChecks.insert(number.toInt());
    // A check that was not paid (nothing to pay, refused) posts nothing.
    e.nothingChanges = !window->qvPayCheck->Paid();
    window->hide();
    return e;
}

// One number selects both assistant and check: index 7 is Bob, as 7 % 2 is 1, and then position 7
// / 2 = 3, which in a list of two checks wraps to 1, the second. An assistant without checks makes
// this a step that changes nothing.
StepEffects Household::VoidCheck(int index) {
    StepEffects e;
    using modPaymentManager::frmMDIPaymentManager;
    auto window = std::make_unique<frmMDIPaymentManager>();
    window->resize(1000, 700);
    window->Form_Resize();
    window->RestoreState();
    window->qvcmd_click(1);
    window->show();
    // The checks of both assistants, in the order the list shows them.
    const QString name = kAssistants.value(index % 2);
    modUI::SelectListItemByText(*window->qvcbol[100], name);
    QvCboList3& checks = *window->qvcbol[102];
    if (checks.ListCount() == 0) {
        e.nothingChanges = true;
        return e;
    }
    checks.setListIndex(-1);
    checks.setListIndex((index / 2) % checks.ListCount());
    msgBoxes.answers.clear();
    msgBoxes.answer(vb::vbYes);
    window->qvcmd_click(105);
    window->hide();
    return e;
}

// Edits or deletes one time sheet entry in the Payment Manager. Any action but "Edit" deletes, and
// regular and overtime are used by Edit alone.
StepEffects Household::TimeSheet(const QString& name, int index, const QString& action, const QString& answer,
                                 const QString& regular, const QString& overtime) {
    StepEffects e;
    using modPaymentManager::frmMDIPaymentManager;
    auto window = std::make_unique<frmMDIPaymentManager>();
    window->resize(1000, 700);
    window->Form_Resize();
    window->RestoreState();
    window->show();
    window->qvcmd_click(0);
    QvCboList3& names = *window->qvcbol[300];
    for (int i = 0; i < names.ListCount(); ++i)
        if (names.List(i) == name)
            names.setListIndex(i);
    QvLV3& list = *window->qvlv[300];
    if (list.ListItemsCount() == 0) {
        e.nothingChanges = true;
        return e;
    }
    // List positions start at 1 here, unlike in the combo lists: index 4 with three entries gives
    // 1 + 4 % 3 = 2.
    list.setListIndex(1 + index % list.ListItemsCount());
    msgBoxes.clear();
    const bool ok = answer == "OK" || answer == "Yes";
    if (action == "Edit") {
        onModal([ok, regular, overtime](QDialog* d) {
            auto* t = qobject_cast<frmTimeSheetEntry*>(d);
            if (!t) {
                ADD_FAILURE() << "the Time Sheet Editor was expected, not " << d->metaObject()->className();
                return int(QDialog::Rejected);
            }
            if (ok) {
                t->qvtxt[1]->setText(regular);
                t->qvtxt[2]->setText(overtime);
                t->cmd[0]->click();
            }
            // A refused entry keeps the editor open: Cancel then.
            if (!ok || t->Response.isEmpty())
                t->cmd[1]->click();
            return d->result();
        });
        // Queued whatever the answer. If the question is not asked, Step throws the unused answer
        // away afterwards.
        msgBoxes.answer(vb::vbYes); // "Confirm update."
        window->qvcmd_click(306);
    } else {
        msgBoxes.answer(ok ? vb::vbYes : vb::vbNo);
        msgBoxes.answer(vb::vbYes); // the check shown is computed again
        window->qvcmd_click(307);
    }
    // A change can be refused although OK was pressed, and this shows only in a message that
    // starts with "Invalid". The prompts were cleared above, so those read here belong to this
    // action.
    bool refused = false;
    for (const QString& prompt : msgBoxes.prompts())
        refused = refused || prompt.startsWith("Invalid");
    e.nothingChanges = !ok || refused;
    window->hide();
    return e;
}

// Texts typed into the Tax Settings boxes (box number, text) and whether OK stores them.
struct TaxTexts {
    // Boxes not listed keep the text the dialog loaded, so an entry with no boxes is OK pressed on
    // the stored settings.
    std::map<int, QString> boxes;
    bool valid;
};
const std::vector<TaxTexts>& TaxSettingsTexts() {
    // A "taxes" step refers to an entry by its position, so new entries belong at the end. Even
    // then the longer table changes what random journeys draw.
    static const std::vector<TaxTexts> texts = {
        {{}, true},
        {{{0, "1,500"}, {1, "1"}, {2, "2.7%"}, {4, "CA"}, {7, "5"}, {21, "1,000"}, {5, "$2,000.00"}, {6, "0"}}, true},
        {{{7, "100"}, {21, "0"}, {5, "0"}, {6, "0"}}, false},
        {{{7, ""}, {21, ""}, {6, ""}, {5, "40"}}, false},
        {{{2, "150"}, {4, "CA"}}, false},
        {{{11, "-5"}, {12, "1"}, {13, "1"}}, false},
        {{{1, "99999999999999999999%"}}, false},
        {{{2, "2.7"}, {4, "CA"}, {22, "12\"3"}}, false},
    };
    return texts;
}

// The index wraps round the table: 9 with eight entries is entry 1. An OK that stores invalid
// texts fails the step, and so does one that refuses valid texts.
StepEffects Household::TaxSettings(int index, const QString& answer) {
    StepEffects e;
    const TaxTexts& texts = TaxSettingsTexts().at(size_t(index) % TaxSettingsTexts().size());
    const bool ok = answer == "OK";
    frmTaxSettings dialog;
    bool stored = false;
    onModal([this, &dialog, &texts, ok, &stored](QDialog*) {
        for (const auto& [box, text] : texts.boxes)
            dialog.qvtxt[box]->setText(text);
        if (ok) {
            msgBoxes.answer(vb::vbYes); // the confirmation
            dialog.cmd[0]->ButtonClick();
            stored = dialog.Response == "OK";
        }
        // Reached after Cancel and also after a refused OK, which leaves the dialog open and still
        // in need of closing.
        if (!stored)
            dialog.cmd[1]->ButtonClick();
        return stored ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    vb::ShowModal(&dialog);
    // Checked only for OK, since a cancelled dialog says nothing about whether its texts were
    // valid.
    if (ok && stored != texts.valid)
        ADD_FAILURE() << (texts.valid ? "valid tax settings were refused: " : "invalid tax settings were stored: ")
                      << msgBoxes.prompts().join(" / ").toStdString();
    e.nothingChanges = !stored;
    return e;
}

// Computes a statement without any form. It may only read, so the step claims that nothing
// changes, and it passes on the request together with the resulting rows for StatementFaults to
// check.
StepEffects Household::Statement(const QString& type, const QString& payee, const QString& start,
                                 const QString& end) {
    StepEffects e;
    e.nothingChanges = true;
    e.statement = true;
    // Steps are split at spaces, so the longer titles have one-word names in a step: "ScheduleH"
    // and "941". Other types are used as they are written.
    e.statementType = type == "ScheduleH" ? QString("Form 1040 Schedule H") : type == "941" ? QString("Form 941") : type;
    e.payee = payee;
    e.start = start;
    e.end = end;
    modFinStmnts::StatementRows rows;
    clsFinStmnts statements;
    statements.Init(modMain::gdbMain, &rows);
    bool select = false;
    statements.GetStatementTypes(select);
    // DoStatement is given copies, so e keeps the request as it was asked, whatever happens to the
    // arguments.
    QString t = e.statementType, p = payee == "All" ? modFinStmnts::kAllAssistants : payee, s = start, n = end;
    statements.DoStatement(t, p, s, n);
    e.statementRows = rows.Rows();
    return e;
}

// The file must be closed before it is compacted. The clock and the count of visits are left
// alone, so the same day goes on in the new session.
StepEffects Household::Restart(bool compact) {
    StepEffects e;
    e.restarted = true;
    CloseSession();
    if (compact)
        modMain::CompactDataFile();
    OpenSession();
    return e;
}

// ---- Running ----

StepEffects Household::Run(const QStringList& w) {
    // A missing word reads as empty text, or as 0 where a number is wanted, so a step that is too
    // short still runs.
    const QString verb = w.value(0);
    if (verb == "day")
        return NextDay(w.value(1).toInt());
    if (verb == "plan-day")
        return PlanDay(w.value(1).toInt(), w.value(2), w.value(3));
    if (verb == "plan-span")
        return PlanSpan(w.value(1).toInt(), w.value(2).toInt(), w.value(3), w.value(4), w.value(5));
    if (verb == "visit")
        return Visit(w.value(1), w.value(2), w.value(3), w.value(4), w.value(5));
    if (verb == "pay")
        return Pay(w.value(1), w.value(2), w.value(3));
    if (verb == "void")
        return VoidCheck(w.value(1).toInt());
    if (verb == "timesheet")
        return TimeSheet(w.value(1), w.value(2).toInt(), w.value(3), w.value(4), w.value(5), w.value(6));
    if (verb == "taxes")
        return TaxSettings(w.value(1).toInt(), w.value(2));
    if (verb == "statement")
        return Statement(w.value(1), w.value(2), w.value(3), w.value(4));
    if (verb == "restart")
        return Restart(w.value(1) == "compact");
    // The recorded failure is what stops the run: RunSteps and RunJourney look at HasFailure() as
    // well as at the list of faults.
    ADD_FAILURE() << "no such step: " << w.join(' ').toStdString();
    return {};
}

// Runs one step and returns what is wrong afterwards; an empty list means that the step passed.
// Both snapshots must be taken before Run, as the checks compare them with the state it leaves.
QStringList Household::Step(const QString& step) {
    QStringList faults;
    const QMap<QDate, QString> plannedBefore = PlannedDays();
    const QStringList rowsBefore = RowsOfDataFile();
    StepEffects effects;
    msgBoxes.clear();
    try {
        effects = Run(step.split(' ', Qt::SkipEmptyParts));
    } catch (const std::exception& e) {
        // An exception becomes a fault, so the checks below still run and the caller can print the
        // steps that led here. The effects then keep their default values.
        faults << QString("an exception left the step: ") + e.what();
    } catch (...) {
        faults << "an exception left the step";
    }
    // What the command did not ask for is not waited for by the next one.
    dropModalHandlers();
    msgBoxes.answers.clear();
    // The session is reopened before the checks, which need an open data file, and also so that
    // TearDown finds things in order.
    if (!modMain::gdbMain) {
        faults << "the session has no open data file after the step";
        OpenSession();
    }
    // Done only when the file has just been closed and opened again, by a restart or a completed
    // logging off.
    if (effects.restarted)
        faults << IntegrityFaults();
    faults << UnchangedFaults(rowsBefore, RowsOfDataFile(), effects);
    faults << ScheduleFaults(plannedBefore, PlannedDays(), effects);
    faults << LogOffFaults(effects);
    faults << quorvtest::payroll::TimeSheetPaymentFaults(timeSheetChecks);
    faults << StatementFaults(effects);
    return faults;
}

// Replays a fixed list and stops at the first step that fails, since later ones would start from a
// state already known to be wrong. The seed serves only to label the messages.
bool Household::RunSteps(const QStringList& steps, uint32_t seed) {
    for (int i = 0; i < steps.size(); ++i) {
        const QString where = QString("seed %1, step %2 \"%3\"").arg(seed).arg(i + 1).arg(steps[i]);
        SCOPED_TRACE(where.toStdString());
        const QStringList faults = Step(steps[i]);
        // Failures raised inside a dialog handler are not in the list of faults, so HasFailure()
        // is asked too. It also sees failures from earlier in the same test.
        if (faults.isEmpty() && !HasFailure())
            continue;
        for (const QString& f : faults)
            ADD_FAILURE() << where.toStdString() << ": " << f.toStdString();
        // Only the steps up to and including the failed one are printed, which is what is needed
        // to reach the failure again.
        std::cout << "The journey of seed " << seed << " failed at step " << (i + 1)
                  << "; its steps, for the table of replayed sequences:\n"
                  << Replayable(steps.mid(0, i + 1)) << std::endl;
        return false;
    }
    return true;
}

// Draws each step only after the one before it has run, because a "statement" step depends on the
// day reached. A journey therefore cannot be listed in advance, and a failed one is replayed from
// its printed steps.
bool Household::RunJourney(uint32_t seed, int count) {
    std::mt19937 rng(seed);
    QStringList steps;
    for (int i = 0; i < count; ++i) {
        steps << RandomStep(rng);
        const QString where = QString("seed %1, step %2 \"%3\"").arg(seed).arg(i + 1).arg(steps.last());
        SCOPED_TRACE(where.toStdString());
        const QStringList faults = Step(steps.last());
        if (faults.isEmpty() && !HasFailure())
            continue;
        for (const QString& f : faults)
            ADD_FAILURE() << where.toStdString() << ": " << f.toStdString();
        std::cout << "The journey of seed " << seed << " failed at step " << (i + 1)
                  << "; its steps, for the table of replayed sequences:\n"
                  << Replayable(steps) << std::endl;
        return false;
    }
    // What the journey left, to see that its steps did something.
    dao::Database& db = *modMain::gdbMain;
    std::cout << "seed " << seed << ": " << count << " steps to " << DayText(Today()).toStdString() << "; "
              << db.Scalar("SELECT COUNT(*) FROM [Work Journal]").toLong() << " time sheet entries ("
              << db.Scalar("SELECT COUNT(*) FROM [Work Journal] WHERE [PaidFor] <> 0").toLong() << " paid), "
              << db.Scalar("SELECT COUNT(*) FROM [Payment Journal]").toLong() << " checks ("
              << db.Scalar("SELECT COUNT(*) FROM [Payment Journal] WHERE [Void] <> 0").toLong() << " void), "
              << db.Scalar("SELECT COUNT(*) FROM [Routine Schedule]").toLong() << " planned days" << std::endl;
    return true;
}

// The first roll sets the mix, in percent: day 12, plan-day 14, plan-span 12, visit 24, pay 16,
// void 4, timesheet 5, taxes 2, statement 7, restart 4. Any draw added or removed changes
// everything that follows for the same seed.
QString Household::RandomStep(std::mt19937& rng) {
    const int roll = Pick(rng, 100);
    const auto yn = [&rng](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += Pick(rng, 10) < 7 ? 'Y' : 'N';
        return s;
    };
    // One time in six the journey jumps 7 to 14 days, otherwise 1 to 3, so that it gets through
    // pay periods as well as single days.
    if (roll < 12)
        return QString("day %1").arg(Pick(rng, 6) == 0 ? 7 + Pick(rng, 8) : 1 + Pick(rng, 3));
    if (roll < 26) {
        const int offset = Pick(rng, 7);
        const QString answer = Pick(rng, 10) < 7 ? "OK" : "Cancel";
        const QString schedule = Pick(rng, 4) == 0 ? "keep" : QString::number(Pick(rng, ScheduleCount()));
        return QString("plan-day %1 %2 %3").arg(offset).arg(answer, schedule);
    }
    if (roll < 38) {
        // "<- Back" then Cancel in the Time Span Editor leaves the Routine Scheduler
        // with its rows for the next planning (mended on another branch): left out
        // until then, replayed in the table of sequences.
        static const QStringList answers = kSchedulerKeptAfterBackMended
                                               ? QStringList{"OK", "OK", "Cancel", "Back-OK", "Back-Cancel",
                                                             "Back-EditorCancel", "EditorCancel"}
                                               : QStringList{"OK", "OK", "Cancel", "Back-OK", "Back-Cancel",
                                                             "EditorCancel"};
        static const QStringList modes = {"Add", "Replace", "Delete"};
        // Add and Delete need routines; an empty schedule is for the day's planning.
        return QString("plan-span %1 %2 %3 %4 %5")
            .arg(1 + Pick(rng, 10))
            .arg(Pick(rng, 8))
            .arg(answers[Pick(rng, answers.size())], modes[Pick(rng, modes.size())])
            .arg(Pick(rng, ScheduleCount() - 1));
    }
    if (roll < 62) {
        // Each of the four ticks has an even chance. With none the word is "-", because an empty
        // word would vanish when the step is split and shift the words after it.
        QStringList ticks;
        for (int i = 0; i < 4; ++i)
            if (Pick(rng, 2))
                ticks << QString::number(i);
        static const QStringList filters = {"All", "All", "Meals", "Hygiene"};
        return QString("visit %1 %2 %3 %4 %5")
            .arg(kAssistants[Pick(rng, 2)], ticks.isEmpty() ? QString("-") : ticks.join(','),
                 filters[Pick(rng, filters.size())], yn(3), Pick(rng, 5) ? QString("OK") : QString("Cancel"));
    }
    if (roll < 78) {
        // "Unpaid" is listed twice to make it twice as likely as each other preset.
        static const QStringList presets = {"This", "Last", "ToDate", "Unpaid", "Unpaid", "None", "ManualCancel"};
        QString preset = Pick(rng, 8) == 0 ? QString("ManualOK-%1-%2").arg(1 + Pick(rng, 8)).arg(Pick(rng, 3))
                                           : presets[Pick(rng, presets.size())];
        // One payment in six has supplemental pay, from 10 to 50 in steps of 5.
        const QString supplemental = Pick(rng, 6) == 0 ? QString::number(10 + 5 * Pick(rng, 9)) : QString("-");
        return QString("pay %1 %2 %3").arg(kAssistants[Pick(rng, 2)], preset, supplemental);
    }
    if (roll < 82)
        return QString("void %1").arg(Pick(rng, 20));
    if (roll < 87) {
        const QString name = kAssistants[Pick(rng, 2)];
        const int index = Pick(rng, 5);
        if (Pick(rng, 2))
            return QString("timesheet %1 %2 Delete %3").arg(name).arg(index).arg(Pick(rng, 3) ? "Yes" : "No");
        return QString("timesheet %1 %2 Edit %3 %4 %5")
            .arg(name)
            .arg(index)
            .arg(Pick(rng, 4) ? "OK" : "Cancel")
            .arg(1 + Pick(rng, 6))
            .arg(Pick(rng, 2));
    }
    if (roll < 89)
        return QString("taxes %1 %2").arg(Pick(rng, int(TaxSettingsTexts().size()))).arg(Pick(rng, 4) ? "OK" : "Cancel");
    if (roll < 96) {
        static const QStringList payees = {"All", "Ann", "Bob"};
        static const QStringList types = {"Summary", "Detailed", "ScheduleH", "941"};
        // The number of days from the first to today, both included: on November 10 it is 6 + 1 =
        // 7. A statement therefore never starts after today, but it can end up to 59 days after
        // its start and so in the future.
        const int span = std::max<int>(1, int(kFirstDay.daysTo(Today())) + 1);
        const QDate first = kFirstDay.addDays(Pick(rng, span));
        const QDate last = first.addDays(Pick(rng, 60));
        return QString("statement %1 %2 %3 %4")
            .arg(types[Pick(rng, types.size())], payees[Pick(rng, 3)], DayText(first), DayText(last));
    }
    return Pick(rng, 2) ? "restart" : "restart compact";
}

} // namespace journeys
