#include "household.h"

#include "invariants.h"
#include "olderfile.h"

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
#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/datastore.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/remotesync.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/frmlogin.h"
#include "core/ui/listhelpers.h"
#include "core/ui/session.h"
#include "employees/employeeforms.h"
#include "employees/frmassistantinformationeditor.h"
#include "employees/frmmdiemployees.h"
#include "model/payroll/finstmnts.h"
#include "model/payroll/finstmntsinternal.h"
#include "payroll/frmgethours.h"
#include "payroll/frmselectsupplementalwage.h"
#include "payroll/manager/frmmdipaymentmanager.h"
#include "payroll/paycheck/aopaycheck.h"
#include "payroll/taxsettings/frmtaxsettings.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "platform/vberror.h"
#include "routines/frmmdiroutinemanager.h"
#include "routines/frmroutineeditor.h"
#include "routines/routinesforms.h"
#include "schedule/frmmdischedule.h"
#include "schedule/frmselector.h"
#include "schedule/frmtimespan.h"
#include "schedule/scheduleforms.h"
#include "support/payrollinvariants.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <thread>

namespace journeys {

namespace {

QString G(const QString& time, const QString& routine, const QString& assistant) {
    return time + "|" + routine + "||" + assistant + "|";
}

const QStringList kSchedules = {
    G("8:00 AM", "Breakfast", "Ann") + G("9:00 AM", "Bath", "Ann") + G("11:00 AM", "Departure", "Ann"),
    G("12:00 PM", "Lunch", "Bob") + G("1:00 PM", "Walk", "Bob") + G("3:00 PM", "Departure", "Bob"),
    G("8:00 AM", "Breakfast", "Ann") + G("11:00 AM", "Departure", "Ann") + G("12:00 PM", "Lunch", "Bob") +
        G("3:00 PM", "Departure", "Bob"),
    G("10:00 AM", "Walk", "Ann") + G("12:00 PM", "Lunch", "Ann"),
    QString(),
};

const QStringList kAssistants = Assistants();

// The household starts in November, so that a journey crosses the year's end.
const QDate kFirstDay(2024, 11, 4); // a Monday

QString DayText(const QDate& d) { return d.toString(QStringLiteral("M/d/yy")); }

// Every Friday of the two years as the pay dates list keeps them.
QString PayDates() {
    QString dates;
    for (QDate d(2024, 1, 5); d.year() <= 2025; d = d.addDays(7))
        dates += DayText(d) + '|';
    return dates;
}

// The dialog as the window the step waits for; a failure naming both when it is another.
template <class T> T* Expect(QDialog* d, const char* what) {
    T* dialog = dynamic_cast<T*>(d);
    if (!dialog)
        ADD_FAILURE() << what << " was expected, not " << d->metaObject()->className();
    return dialog;
}

int Pick(std::mt19937& rng, int n) { return n <= 0 ? 0 : int(rng() % uint32_t(n)); }

// A schedule's groups given to one assistant.
QString ForAssistant(const QString& schedule, const QString& name) {
    QStringList fields = schedule.split('|');
    for (int i = 3; i < fields.size(); i += 4)
        fields[i] = name;
    return fields.join('|');
}

// Groups (as Groups gives them) with a routine renamed.
QStringList Renamed(const QStringList& groups, const QString& from, const QString& to) {
    QStringList out;
    for (const QString& g : groups) {
        QStringList f = g.split('|');
        if (f.value(1) == from.toLower())
            f[1] = to.toLower();
        out << f.join('|');
    }
    out.sort();
    return out;
}

// Groups without the assistant's, from that minute of the day on (all of them without one).
QStringList WithoutAssistant(const QStringList& groups, const QString& name, std::optional<int> fromMinute) {
    QStringList out;
    for (const QString& g : groups) {
        const QStringList f = g.split('|');
        bool keep = f.value(2) != name.toLower();
        if (!keep && fromMinute) {
            const QTime t = QTime::fromString(f.value(0), QStringLiteral("h:mm AP"));
            keep = t.isValid() && t.hour() * 60 + t.minute() < *fromMinute;
        }
        if (keep)
            out << g;
    }
    return out;
}

// The routines whose names the journey changes, each with its other name.
const QList<QPair<QString, QString>> kRenames = {{"Walk", "Stroll"}, {"Bath", "Bathe"}};

// The Payment Manager as the Master opens it, on its checks (1) or time sheet (0) tab.
std::unique_ptr<modPaymentManager::frmMDIPaymentManager> OpenPaymentManager(int tab) {
    auto window = std::make_unique<modPaymentManager::frmMDIPaymentManager>();
    window->resize(1000, 700);
    window->Form_Resize();
    window->RestoreState();
    window->show();
    window->qvcmd_click(tab);
    return window;
}

// How many steps of the journey went to the remote workstation, by kind.
QString RemoteTally(const QStringList& steps) {
    static const QStringList kinds = {"push",           "push-silent",    "logoff-push",   "pull",
                                      "remote-login",   "remote-logoff",  "remote-damage", "exit-start",
                                      "remote-compact", "remote-older",   "remote-other"};
    QStringList counts;
    for (const QString& kind : kinds) {
        int n = 0;
        for (const QString& step : steps)
            n += step.section(' ', 0, 0) == kind ? 1 : 0;
        counts << QString("%1 %2").arg(n).arg(kind);
    }
    return counts.join(", ");
}

// The words of a step list as C++ text to paste into the table of replayed sequences.
std::string Replayable(const QStringList& steps) {
    QStringList quoted;
    for (const QString& s : steps)
        quoted << "\"" + s + "\"";
    return ("{" + quoted.join(",\n ") + "}").toStdString();
}

} // namespace

QString Schedule(int index) { return kSchedules.value(index); }
int ScheduleCount() { return int(kSchedules.size()); }

QStringList Assistants() { return {"Ann", "Bob"}; }
QString LoginOf(const QString& name) { return name.toLower() + ".home"; }
QString PasscodeOf(const QString& name) { return name + "-Pass9"; }
QString MasterLogin() { return "boss"; }
QString MasterPasscode() { return "Secret1"; }

void Household::SetUp() {
    PayrollDataFixture::SetUp();
    InstallTemplate();
    // The fixture's own connection goes: the session holds the file alone, as
    // the program does, so that compaction may replace it.
    db->Execute("UPDATE [Tax Settings] SET [PayDates] = ?", {PayDates()});
    // The options the Master chose, as the login reads them.
    db->Execute("UPDATE [Master] SET [Login] = ?, [Password] = ?, [option_9] = ?, [option_10] = ?, [option_2] = ?",
                {MasterLogin(), MasterPasscode(), true, true, false});
    for (const QString& name : kAssistants)
        db->Execute("INSERT INTO [Assistants] (name, last_name, first_name, country, social_security_number, "
                    "regular_hourly_rate, overtime_hourly_rate, Withholdings, active) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {name, name + "son", name, "United States", "123-45-6789",
                     // Bob's wages pass the unemployment tax's wage base within weeks.
                     name == "Ann" ? Cents(1250) : Cents(15000), name == "Ann" ? Cents(1875) : Cents(22500),
                     kFederalList, true});
    for (const QString& name : kAssistants) {
        db->Execute("UPDATE [Assistants] SET [login] = ?, [password] = ? WHERE [name] = ?",
                    {LoginOf(name), PasscodeOf(name), name});
        vb::SaveSetting("Show Tips at Startup " + name, "0");
    }
    for (const char* category : {"Meals", "Hygiene"})
        db->Execute("INSERT INTO [Routine Categories] ([name]) VALUES (?)", {QString(category)});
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

    modMain::gstrInceptionDate = "11/1/24";
    modMain::gbEmulating = false;
    modMain::gudtOptions.option_9 = true;
    modMain::gudtOptions.option_10 = true;
    modMain::gudtOptions.option_2 = false;
    modMain::gAppOptions.Init("");
    modMain::ResetServices();
    modAssistant::InstallForms();
    modSchedule::InstallForms();
    modRoutines::InstallForms();
    modEmployees::InstallForms();
    modMain::SetEndProgramHandler([](int) {});
    timeSheetChecks.clear();
    routineNames.clear();
    nextCheck = 1001;
    visitsToday = 0;
    remoteRecorded.clear();
    remoteLogin.reset();
    remoteDamage.reset();
    remoteAtLastPush.reset();
    remoteAtPushBefore.reset();
    remoteMarked = true;
    editsHere.clear();
    pushRecorded = true;
    // The remote workstation's installation: an empty data file and its inboxes.
    ASSERT_TRUE(QDir().mkpath(RemoteFolder() + "/My Inbox"));
    QFile::remove(RemoteFolder() + "/Quorv.dat");
    modDataSchema::CreateDataFile(RemoteFolder() + "/Quorv.dat");
    SetTime(kFirstDay, 8, 0);
    OpenSession();
    // The household keeps a remote workstation: the Master pushed once.
    WithRemotePath([] { modFileIO::UpdateRemoteWorkstation(true); });
    if (QFile pushed(RemoteFolder() + "/Quorv.dat"); pushed.open(QIODevice::ReadOnly))
        remoteAtLastPush = pushed.readAll();
    // The Employee Manager's first opening files its default manual topics: done
    // here, as the Master's first visit, so that a step's No changes nothing.
    msgBoxes.answers.clear();
    modEmployees::frmMDIEmployees first;
    first.resize(1000, 720);
    first.RestoreState();
    first.show();
    first.hide();
    msgBoxes.clear();
    rowsNoted = rowsAtPush = EditableRows();
    visitsKnown = VisitKeysHere();
}

QString Household::Named(const QString& schedule) const {
    QStringList fields = schedule.split('|');
    for (int i = 1; i < fields.size(); i += 4)
        fields[i] = routineNames.value(fields[i].toLower(), fields[i]);
    return fields.join('|');
}

void Household::TearDown() {
    if (remoteLogin) {
        remoteLogin->journal->Close();
        remoteLogin->workspace->Close();
        remoteLogin.reset();
    }
    dropModalHandlers();
    msgBoxes.answers.clear();
    CloseSession();
    delete modMain::LoginWindow();
    modMain::Services().unloadMainWindow();
    modMain::SetEndProgramHandler(nullptr);
    modSchedule::ResetDialogs();
    modProbDomainScheduleRoutines::ResetScheduleDialogs();
    modMain::ResetServices();
    PayrollDataFixture::TearDown();
}

void Household::OpenSession() {
    ASSERT_TRUE(modMain::OpenDataStore());
    modMain::gstrCurrentUser = "Master";
}

void Household::CloseSession() {
    if (modMain::gdbMain)
        modMain::CloseDataStore();
}

QDate Household::Today() const {
    const auto d = vb::ParseDate(modMain::gstrToday);
    return d ? d->toQDate() : kFirstDay;
}

void Household::SetTime(const QDate& day, int hour, int minute) {
    vb::SetClockForTests(QDateTime(day, QTime(hour, minute)));
    modMain::SetSessionDate();
}

// ---- Steps ----

StepEffects Household::NextDay(int days) {
    SetTime(Today().addDays(days), 8, 0);
    visitsToday = 0;
    StepEffects e;
    e.nothingChanges = true;
    return e;
}

StepEffects Household::PlanDay(int offset, const QString& answer, const QString& schedule) {
    StepEffects e;
    const QDate day = Today().addDays(offset);
    const bool keep = schedule == "keep";
    const QString chosen = keep ? QString() : Named(Schedule(schedule.toInt()));
    e.restoredRoutines = RestoredRoutineRows(day, Today());
    modSchedule::frmMDISchedule window;
    window.resize(900, 700);
    window.show();
    window.calSchedule->setSelectedDate(day);
    const bool ok = answer == "OK";
    onModal([this, keep, chosen, ok](QDialog* d) {
        auto* s = Expect<frmSelector>(d, "the Routine Scheduler");
        if (!s)
            return int(QDialog::Rejected);
        if (!keep) {
            s->qvlv->Reset();
            s->SetWithValidRoutineString(chosen);
        }
        if (ok) {
            msgBoxes.answer(vb::vbYes); // the confirmation of the schedule
            s->cmd[5]->click();
            return int(QDialog::Accepted);
        }
        s->cmd[6]->click();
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
        e.containGroups.insert(day, Groups(chosen));
    }
    return e;
}

StepEffects Household::PlanSpan(int startOffset, int length, const QString& answer, const QString& mode,
                                const QString& schedule) {
    StepEffects e;
    const QDate first = Today().addDays(startOffset), last = first.addDays(length);
    const QString chosen = Named(Schedule(schedule.toInt()));
    const int option = mode == "Add" ? 0 : mode == "Replace" ? 1 : 2;
    // The Time Span Editor: the span on the first pass, the inputs it shows on a pass after "<- Back".
    auto editor = [this, first, last](bool ok, bool firstPass) {
        onModal([first, last, ok, firstPass](QDialog* d) {
            auto* t = Expect<frmTimeSpan>(d, "the Time Span Editor");
            if (!t)
                return int(QDialog::Rejected);
            if (!ok) {
                t->cmd[1]->click();
                return int(QDialog::Rejected);
            }
            if (firstPass) {
                t->dt[0]->setValue(DayText(first));
                t->dt[1]->setValue(DayText(last));
                t->opt[2]->setValue(true); // every day
            }
            t->cmd[0]->click();
            return int(QDialog::Accepted);
        });
    };
    // The Routine Scheduler: "OK", "Cancel" or "Back"; setRows puts the chosen schedule in.
    auto scheduler = [this, chosen, option](const QString& press, bool setRows) {
        onModal([chosen, option, press, setRows](QDialog* d) {
            auto* s = Expect<frmSelector>(d, "the Routine Scheduler");
            if (!s)
                return int(QDialog::Rejected);
            if (setRows) {
                s->qvlv->Reset();
                s->SetWithValidRoutineString(chosen);
            }
            if (press == "OK") {
                s->opt[option]->setValue(true);
                s->cmd[5]->click();
                return int(QDialog::Accepted);
            }
            s->cmd[press == "Back" ? 9 : 6]->click();
            return int(QDialog::Rejected);
        });
    };
    bool writes = false;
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
        scheduler(answer.mid(5), false); // the rows composed before "<- Back" are kept
        writes = answer == "Back-OK";
    } else if (answer == "Back-EditorCancel") {
        editor(true, true);
        scheduler("Back", true);
        editor(false, false);
    }
    modSchedule::frmMDISchedule window;
    window.resize(900, 700);
    window.show();
    window.qvcmd_click(102);
    if (!writes) {
        e.nothingChanges = true;
        return e;
    }
    const QStringList groups = Groups(chosen);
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

QStringList Household::LogIn(const QString& name, bool wrongFirst) {
    QStringList faults;
    const QStringList rows = RowsOfDataFile();
    // The Master's session ends; the program starts again at the login window.
    CloseSession();
    modMain::gstrCurrentUser.clear();
    modMain::ShowLoginWindow();
    frmLogin* window = modMain::LoginWindow();
    if (!window)
        return {"the login window did not open"};
    const auto type = [window](const QString& user, const QString& pass) {
        window->cbo->setText(user);
        window->txt->setText(pass);
        window->cmd_Click(0);
    };
    if (wrongFirst) {
        msgBoxes.clear();
        type(LoginOf(name), PasscodeOf(name).toLower());
        if (!msgBoxes.shown("Invalid user name or passcode."))
            faults << "a wrong passcode was not refused: " + msgBoxes.prompts().join(" / ");
        if (!modMain::gstrCurrentUser.isEmpty() || modMain::gdbMain)
            faults << "a wrong passcode started a session for " + modMain::gstrCurrentUser;
        if (modMain::LoginWindow() != window || !window->isVisible())
            faults << "the login window closed after a wrong passcode";
    }
    msgBoxes.clear();
    type(" " + LoginOf(name) + " ", PasscodeOf(name));
    if (modMain::gstrCurrentUser != name)
        faults << "the login of " + name + " started a session for \"" + modMain::gstrCurrentUser +
                      "\": " + msgBoxes.prompts().join(" / ");
    if (!modMain::gdbMain) {
        faults << "the login of " + name + " left the data file closed";
        OpenSession();
        modMain::gstrCurrentUser = name;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (modMain::LoginWindow())
        faults << "the login window stayed after the login";
    faults << UnchangedFaults(rows, RowsOfDataFile(), [] {
        StepEffects none;
        none.nothingChanges = true;
        return none;
    }());
    return faults;
}

StepEffects Household::Visit(const QString& name, const QString& ticks, const QString& filter,
                             const QString& answers, const QString& editor, const QString& login) {
    StepEffects e;
    e.visit = true;
    if (visitsToday >= 4)
        NextDay(1);
    // Visits of a day follow one another: 7:00-9:30, 10:00-12:30, ...
    const int hour = 7 + 3 * visitsToday++;
    SetTime(Today(), hour, 0);
    // "window" logs in through the login window, "window-wrong" after a wrong passcode;
    // otherwise the session is the assistant's at once.
    if (login.startsWith("window"))
        e.faults << LogIn(name, login == "window-wrong");
    else
        modMain::gstrCurrentUser = name;
    vb::SetClockForTests(QDateTime(Today(), QTime(hour + 2, 30)));
    e.journalRowsBefore = modMain::gdbMain->Scalar("SELECT COUNT(*) FROM [Work Journal]").toLong();
    {
        frmMDIAssistantChecklist checklist;
        checklist.resize(900, 600);
        checklist.show();
        QvListCheck3& list = *checklist.qvlstchk;
        if (ticks != "-")
            for (const QString& t : ticks.split(',')) {
                const int count = list.ListCount();
                if (count == 0)
                    break;
                const int i = t.toInt() % count;
                list.setSelected(i, true);
                const QString item = list.List(i);
                const QString routine = item.section(": ", 0, 0) + '|' + item.section(": ", 1);
                if (!e.ticked.contains(routine))
                    e.ticked << routine;
            }
        if (filter != "All") {
            for (int i = 0; i < checklist.qvcbol->ListCount(); ++i)
                if (checklist.qvcbol->List(i) == filter)
                    checklist.qvcbol->setListIndex(i);
            checklist.CategoryClick();
        }
        const bool ok = editor == "OK";
        bool accepted = false;
        onModal([ok, &accepted](QDialog* d) {
            auto* t = Expect<frmTimeSheetEntry>(d, "the Time Sheet Editor");
            if (!t)
                return int(QDialog::Rejected);
            t->cmd[ok ? 0 : 1]->click();
            accepted = t->Response == "OK";
            // A refused entry keeps the editor open: Cancel then.
            if (t->Response.isEmpty())
                t->cmd[1]->click();
            return d->result();
        });
        for (const QChar a : answers)
            msgBoxes.answer(a == 'Y' ? vb::vbYes : vb::vbNo);
        msgBoxes.clear();
        int16_t save = 0;
        e.loggedOff = modMain::LogOff(save, true) == 0;
        e.prompts = msgBoxes.prompts();
        e.editorOk = accepted;
    }
    if (e.loggedOff) {
        // The program ended and a new one starts on the compacted file.
        e.restarted = true;
        OpenSession();
    }
    modMain::gstrCurrentUser = "Master";
    return e;
}

StepEffects Household::Pay(const QString& name, const QString& preset, const QString& supplemental) {
    StepEffects e;
    auto window = OpenPaymentManager(1);
    modUI::SelectListItemByText(*window->qvcbol[100], name);
    const QString number = QString::number(nextCheck++);
    // "ManualOK-5-1": the Hours Editor answered OK with 5 regular and 1 overtime hours.
    const QStringList p = preset.split('-');
    const QString chosen = p[0] == "This"     ? "This Pay Period"
                           : p[0] == "Last"   ? "Last Pay Period"
                           : p[0] == "ToDate" ? "All To Pay Date"
                           : p[0] == "Unpaid" ? "All Unpaid"
                           : p[0] == "None"   ? "None"
                                              : "Manual";
    bool fromTimeSheet = chosen != "None";
    if (chosen == "Manual") {
        const bool ok = p[0] == "ManualOK";
        fromTimeSheet = !ok;
        const QString regular = p.value(1), overtime = p.value(2);
        onModal([ok, regular, overtime](QDialog* d) {
            auto* editor = Expect<frmGetHours>(d, "the Hours Editor");
            if (!editor)
                return int(QDialog::Rejected);
            if (!ok) {
                editor->cmd[1]->click();
                return int(QDialog::Rejected);
            }
            editor->qvtxt[0]->setText(regular);
            editor->qvtxt[1]->setText(overtime);
            editor->cmd[0]->click();
            return int(QDialog::Accepted);
        });
    }
    window->qvcbol[101]->setListIndex(-1);
    modUI::SelectListItemByText(*window->qvcbol[101], chosen);
    window->qvtxt[100]->setText(number);
    if (supplemental != "-") {
        onModal([supplemental](QDialog* d) {
            auto* editor = Expect<frmSelectSupplementalWage>(d, "the supplemental pay dialog");
            if (!editor)
                return int(QDialog::Rejected);
            editor->qvcbo->setText("Bonus");
            editor->qvtxt[1]->setText(supplemental);
            editor->cmd[0]->click();
            return int(QDialog::Accepted);
        });
        msgBoxes.answer(vb::vbYes); // "Confirm add supplemental payment."
        window->qvcmd_click(100);
    }
    // No copy of the time sheet, then Yes to the payment.
    msgBoxes.answers.clear();
    msgBoxes.answer({vb::vbNo, vb::vbYes});
    window->qvcmd_click(102);
    if (window->qvPayCheck->Paid() && fromTimeSheet)
        timeSheetChecks.insert(number.toInt());
    // A check that was not paid (nothing to pay, refused) posts nothing.
    e.nothingChanges = !window->qvPayCheck->Paid();
    window->hide();
    return e;
}

StepEffects Household::VoidCheck(int index) {
    StepEffects e;
    auto window = OpenPaymentManager(1);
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

StepEffects Household::TimeSheet(const QString& name, int index, const QString& action, const QString& answer,
                                 const QString& regular, const QString& overtime, bool later) {
    StepEffects e;
    auto window = OpenPaymentManager(0);
    QvCboList3& names = *window->qvcbol[300];
    for (int i = 0; i < names.ListCount(); ++i)
        if (names.List(i) == name)
            names.setListIndex(i);
    QvLV3& list = *window->qvlv[300];
    if (list.ListItemsCount() == 0) {
        e.nothingChanges = true;
        return e;
    }
    list.setListIndex(1 + index % list.ListItemsCount());
    msgBoxes.clear();
    const bool ok = answer == "OK" || answer == "Yes";
    if (action == "Edit") {
        onModal([ok, regular, overtime, later](QDialog* d) {
            auto* t = Expect<frmTimeSheetEntry>(d, "the Time Sheet Editor");
            if (!t)
                return int(QDialog::Rejected);
            if (ok && later) {
                // The hours then follow from the times (the Total button).
                const vb::Variant out = t->qvdt[4]->Value();
                if (vb::IsDate(out))
                    t->qvdt[4]->setValue(vb::Variant(vb::FormatDate(vb::CDate(out) + 1.0 / 24, "h:Nn AMPM")));
                emit t->qvcmd->Click();
            } else if (ok) {
                t->qvtxt[1]->setText(regular);
                t->qvtxt[2]->setText(overtime);
            }
            if (ok)
                t->cmd[0]->click();
            // A refused entry keeps the editor open: Cancel then.
            if (!ok || t->Response.isEmpty())
                t->cmd[1]->click();
            return d->result();
        });
        msgBoxes.answer(vb::vbYes); // "Confirm update."
        window->qvcmd_click(306);
    } else {
        msgBoxes.answer(ok ? vb::vbYes : vb::vbNo);
        msgBoxes.answer(vb::vbYes); // the check shown is computed again
        window->qvcmd_click(307);
    }
    bool refused = false;
    for (const QString& prompt : msgBoxes.prompts())
        refused = refused || prompt.startsWith("Invalid");
    e.nothingChanges = !ok || refused;
    window->hide();
    return e;
}

// Texts typed into the Tax Settings boxes (box number, text) and whether OK stores them.
struct TaxTexts {
    std::map<int, QString> boxes;
    bool valid;
};
const std::vector<TaxTexts>& TaxSettingsTexts() {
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
            dialog.cmd[0]->click();
            stored = dialog.Response == "OK";
        }
        if (!stored)
            dialog.cmd[1]->click();
        return stored ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    vb::ShowModal(&dialog);
    // A write that failed is said as such; it is no refusal of the texts.
    if (ok && stored != texts.valid && !msgBoxes.shown("Unable to update tax settings."))
        ADD_FAILURE() << (texts.valid ? "valid tax settings were refused: " : "invalid tax settings were stored: ")
                      << msgBoxes.prompts().join(" / ").toStdString();
    e.nothingChanges = !stored;
    return e;
}

StepEffects Household::Statement(const QString& type, const QString& payee, const QString& start,
                                 const QString& end) {
    StepEffects e;
    e.nothingChanges = true;
    e.statement = true;
    // "ScheduleH", "941", "940" and "940EZ" are the tax-form worksheets.
    e.statementType = type == "ScheduleH"         ? QString("Form 1040 Schedule H")
                      : type.startsWith("94")     ? "Form " + type
                                                  : type;
    e.payee = payee;
    e.start = start;
    e.end = end;
    modFinStmnts::StatementRows rows;
    clsFinStmnts statements;
    statements.Init(modMain::gdbMain, &rows);
    bool select = false;
    statements.GetStatementTypes(select);
    QString t = e.statementType, p = payee == "All" ? modFinStmnts::kAllAssistants : payee, s = start, n = end;
    statements.DoStatement(t, p, s, n);
    e.statementRows = rows.Rows();
    return e;
}

StepEffects Household::Restart(bool compact) {
    StepEffects e;
    e.restarted = true;
    CloseSession();
    if (compact)
        modMain::CompactDataFile();
    OpenSession();
    return e;
}

StepEffects Household::EditPreferred(const QString& name, const QString& answer, const QString& schedule) {
    StepEffects e;
    const QString chosen = ForAssistant(Named(Schedule(schedule.toInt())), name);
    const bool ok = answer == "OK";
    modRoutines::frmMDIRoutineManager window;
    window.resize(1000, 720);
    window.RestoreState();
    window.show();
    modUI::SelectListItemByText(*window.qvcbol[300], name);
    window.qvcbol_Click(300);
    onModal([this, chosen, ok](QDialog* d) {
        auto* s = Expect<frmSelector>(d, "the Routine Scheduler");
        if (!s)
            return int(QDialog::Rejected);
        if (!ok) {
            s->cmd[6]->click();
            return int(QDialog::Rejected);
        }
        s->qvlv->Reset();
        s->SetWithValidRoutineString(chosen);
        msgBoxes.answer(vb::vbYes); // the confirmation of the schedule
        s->cmd[5]->click();
        return int(QDialog::Accepted);
    });
    window.qvcmd_click(300);
    if (!ok) {
        e.nothingChanges = true;
        return e;
    }
    e.preferredChanges.insert(name.toLower());
    e.exactPreferred.insert(name.toLower(), Groups(chosen));
    return e;
}

StepEffects Household::OffSchedule(const QString& name, const QString& how, const QString& answer) {
    StepEffects e;
    const bool remove = how == "delete";
    dao::Database& db = *modMain::gdbMain;
    const auto row = [&db, &name] {
        return db.OpenRecordset("SELECT * FROM [Assistants] WHERE [name] = ?", dao::dbOpenForwardOnly, {name});
    };
    // The row as it was, to hire the assistant again after a deletion.
    QStringList fields;
    QList<vb::Variant> values;
    {
        const dao::RecordsetPtr rs = row();
        if (rs->IsEOF()) {
            e.faults << "no assistant " + name + " to take off the schedule";
            return e;
        }
        fields = rs->FieldNames();
        for (const QString& f : fields)
            values << rs->Get(f);
    }
    // Taken off from this minute of today, and from every later day.
    const QDateTime now = vb::Now().toQDateTime();
    const QDate today = now.date();
    const QMap<QDate, QString> planned = PlannedDays();
    modEmployees::frmMDIEmployees window;
    window.resize(1000, 720);
    window.RestoreState();
    window.show();
    modUI::SelectListItemByText(*window.qvcbol[100], name);
    window.qvcbol_Click(100);
    const bool yes = answer == "Yes";
    msgBoxes.answer(yes ? vb::vbYes : vb::vbNo);
    window.qvcmd_click(remove ? 101 : 104);
    const auto active = [&row] {
        const dao::RecordsetPtr rs = row();
        return rs->IsEOF() ? std::optional<bool>() : std::optional<bool>(vb::CBool(rs->Get("active")));
    };
    const std::optional<bool> after = active();
    const bool gone = remove ? !after.has_value() : after == std::optional<bool>(false);
    if (!yes) {
        e.nothingChanges = true;
        if (gone)
            e.faults << "No to the question still took " + name + " off";
        return e;
    }
    if (!gone) {
        e.faults << "Yes to the question left " + name + " as before: " + msgBoxes.prompts().join(" / ");
        return e;
    }
    for (auto it = planned.begin(); it != planned.end(); ++it) {
        if (it.key() < today)
            continue;
        e.plannedDays.insert(it.key());
        e.exactGroups.insert(it.key(), WithoutAssistant(Groups(it.value()), name,
                                                         it.key() == today ? std::optional<int>(now.time().hour() * 60 +
                                                                                                 now.time().minute())
                                                                           : std::nullopt));
    }
    // The assistant comes back for the rest of the journey: reactivated through the
    // window, or hired again with the row as it was.
    if (remove) {
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i)
            marks << "?";
        QStringList quoted;
        for (const QString& f : fields)
            quoted << "[" + f + "]";
        db.Execute("INSERT INTO [Assistants] (" + quoted.join(", ") + ") VALUES (" + marks.join(", ") + ")", values);
        if (modMain::grcsAssistants)
            modMain::grcsAssistants->Requery();
    } else {
        msgBoxes.answer(vb::vbYes);
        window.qvcmd_click(104);
        if (active() != std::optional<bool>(true))
            e.faults << "Reactivate left " + name + " inactive: " + msgBoxes.prompts().join(" / ");
    }
    return e;
}

StepEffects Household::RenameRoutine(const QString& from, const QString& to, const QString& answer) {
    StepEffects e;
    const QString description = "Steps for " + to;
    // A name another routine has is refused.
    const bool taken = from.compare(to, Qt::CaseInsensitive) != 0 &&
                       modMain::gdbMain->Scalar("SELECT COUNT(*) FROM [Routines] WHERE [name] = ? COLLATE NOCASE", {to})
                               .toLong() > 0;
    const QMap<QString, QStringList> preferred = PreferredSchedules();
    const QMap<QDate, QString> planned = PlannedDays();
    modRoutines::frmMDIRoutineManager window;
    window.resize(1000, 720);
    window.RestoreState();
    window.show();
    window.qvcmd_click(1);
    modUI::SelectListItemByText(*window.qvlst[100], from);
    window.qvlst_Click(100);
    const bool ok = answer == "OK";
    bool renamed = false;
    onModal([ok, to, description, &renamed](QDialog* d) {
        auto* editor = Expect<frmRoutineEditor>(d, "the Routine Editor");
        if (!editor)
            return int(QDialog::Rejected);
        editor->qvtxt.at(0)->setText(to);
        editor->qvtxtm.at(0)->setText(description);
        if (ok)
            editor->cmd.at(0)->click();
        renamed = editor->Response == "OK";
        // A refused name keeps the editor open: Cancel then.
        if (!renamed)
            editor->cmd.at(1)->click();
        return d->result();
    });
    msgBoxes.answer(vb::vbYes);
    window.qvcmd_click(101);
    if (ok && !renamed && !taken)
        e.faults << "the Routine Editor refused the name " + to + ": " + msgBoxes.prompts().join(" / ");
    if (!renamed) {
        e.nothingChanges = true;
        return e;
    }
    for (auto it = routineNames.begin(); it != routineNames.end(); ++it)
        if (it.value().compare(from, Qt::CaseInsensitive) == 0)
            it.value() = to;
    if (!routineNames.contains(from.toLower()))
        routineNames.insert(from.toLower(), to);
    // The preferred schedules and the schedule from today on follow the new name.
    for (auto it = preferred.begin(); it != preferred.end(); ++it) {
        e.preferredChanges.insert(it.key());
        e.exactPreferred.insert(it.key(), Renamed(it.value(), from, to));
    }
    for (auto it = planned.begin(); it != planned.end(); ++it) {
        e.plannedDays.insert(it.key());
        e.exactGroups.insert(it.key(), it.key() < Today() ? Groups(it.value()) : Renamed(Groups(it.value()), from, to));
    }
    const vb::Variant stored =
        modMain::gdbMain->Scalar("SELECT [Description] FROM [Routines] WHERE [name] = ? COLLATE NOCASE", {to});
    if (vb::TextOf(stored) != description)
        e.faults << "the routine " + to + " has the description \"" + vb::TextOf(stored) + "\", not the one typed";
    return e;
}

// ---- The remote workstation ----

QString Household::RemoteFolder() const { return scratchPath("remote"); }

void Household::WithRemotePath(const std::function<void()>& command) {
    dao::Database& db = *modMain::gdbMain;
    const vb::Variant was = db.Scalar("SELECT [remote_path] FROM [Master]");
    db.Execute("UPDATE [Master] SET [remote_path] = ?", {RemoteFolder()});
    modMain::grcsMaster->Requery();
    command();
    db.Execute("UPDATE [Master] SET [remote_path] = ?", {was});
    modMain::grcsMaster->Requery();
}

namespace {

// The visit keys of a data file.
QSet<QString> VisitKeys(dao::Database& db) {
    QSet<QString> keys;
    for (const dao::RecordsetPtr rs = db.OpenRecordset("SELECT [VisitKey] FROM [Work Journal]", dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext())
        keys.insert(vb::TextOf(rs->Get("VisitKey")));
    return keys;
}

QString Listed(const QSet<QString>& keys) {
    QStringList list(keys.begin(), keys.end());
    list.sort();
    return list.join(", ");
}

const QString kPushCompleted = QStringLiteral("Update of remote workstation completed.");

QString PullDamagedText() {
    return QStringList{"Unable to synchronize remote workstation.", "", "The program encountered an error while",
                       "attempting to access the remote file.", "The remote workstation's data file is damaged.", "",
                       "The program will continue without the", "update."}
        .join("\r\n");
}

QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A visit written into a remote copy as the assistant's log-off there writes it, at
// this file's rates; its key (given by the remote file's trigger).
QString WriteRemoteVisit(dao::Database& remote, const QString& name, const QDateTime& in, int halfHours) {
    const QDate day = in.date();
    const QDateTime out = in.addSecs(1800 * halfHours);
    const vb::Date date = vb::Date::fromQDate(day);
    dao::Database& here = *modMain::gdbMain;
    const vb::Variant regular = here.Scalar("SELECT [regular_hourly_rate] FROM [Assistants] WHERE [name] = ?", {name});
    const vb::Variant overtime = here.Scalar("SELECT [overtime_hourly_rate] FROM [Assistants] WHERE [name] = ?", {name});
    const vb::Currency hours = Cents(50 * halfHours);
    remote.Execute("INSERT INTO [Work Journal] ([name], [Date], [Hours], [RegHours], [OTHours], [PaidFor], [PaymentDate], "
                   "[regrate], [otrate], [Amount], [TimeInDate], [TimeInTime], [TimeOutDate], [TimeOutTime], "
                   "[Routines]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {name, date, hours, hours, Cents(0), false, date, regular, overtime,
                    regular.toCurrency() * (halfHours / 2.0), date,
                    vb::TimeSerial(in.time().hour(), in.time().minute(), 0), vb::Date::fromQDate(out.date()),
                    vb::TimeSerial(out.time().hour(), out.time().minute(), 0), QString()});
    return vb::TextOf(remote.Scalar("SELECT [VisitKey] FROM [Work Journal] ORDER BY [ID] DESC LIMIT 1"));
}

} // namespace

QString Household::PushText(const QString& kept) {
    if (kept.isEmpty())
        return kPushCompleted;
    return QStringList{"The remote workstation's data file was damaged.", "", "It was kept as", kept,
                       "and replaced by a copy of this one."}
        .join("\r\n");
}

QString Household::KeptName() const {
    if (!remoteDamage)
        return QString();
    // Dated by the program's clock; a second one of the day gets a number.
    const QString base = "Quorv.dat.damaged-" + vb::Now().toQDateTime().date().toString("yyyy-MM-dd");
    QString name = base;
    for (int n = 2; QFileInfo::exists(RemoteFolder() + "/" + name); ++n)
        name = base + "-" + QString::number(n);
    return name;
}

void Household::NoteEditsHere() {
    const QMap<QString, QString> now = EditableRows();
    QSet<QString> keys(rowsNoted.keyBegin(), rowsNoted.keyEnd());
    keys.unite(QSet<QString>(now.keyBegin(), now.keyEnd()));
    for (const QString& key : keys) {
        const QString is = now.value(key, kNoRow);
        if (rowsNoted.value(key, kNoRow) == is)
            continue;
        // A row added here since the push and deleted again left nothing to weigh: the
        // file has no more record of it than of a day never planned, which a pull adds.
        if (is == kNoRow && rowsAtPush.value(key, kNoRow) == kNoRow)
            editsHere.remove(key);
        else
            editsHere.insert(key, is);
    }
    rowsNoted = now;
}

StepEffects Household::Push() {
    StepEffects e;
    const QString kept = KeptName();
    msgBoxes.clear();
    WithRemotePath([] { modFileIO::UpdateRemoteWorkstation(false); });
    if (msgBoxes.prompts() != QStringList{PushText(kept)}) {
        e.faults << "the push said: " + msgBoxes.prompts().join(" / ");
        return e;
    }
    e.faults << PushedFaults(kept);
    return e;
}

StepEffects Household::PushSilently() {
    StepEffects e;
    const QString kept = KeptName();
    msgBoxes.clear();
    WithRemotePath([] { modFileIO::UpdateRemoteWorkstation(true); });
    if (!msgBoxes.empty()) {
        e.faults << "the silent push said: " + msgBoxes.prompts().join(" / ");
        return e;
    }
    e.faults << PushedFaults(kept);
    return e;
}

QStringList Household::PushedFaults(const QString& kept) {
    QStringList faults;
    if (remoteDamage) {
        // The damaged file is kept aside as it was; a fresh copy took its place.
        if (kept.isEmpty() || BytesOf(RemoteFolder() + "/" + kept) != *remoteDamage)
            faults << "the push did not keep the damaged remote file as " + kept + " with its bytes";
        remoteDamage.reset();
    }
    // The remote copy holds this file's visits, each with its key, and among them
    // every visit recorded there since the last push: the push took them first.
    const dao::DatabasePtr remote = dao::Workspace::Default()->OpenDatabase(RemoteFolder() + "/Quorv.dat");
    const QSet<QString> there = VisitKeys(*remote), here = VisitKeys(*modMain::gdbMain);
    remote->Close();
    if (there != here)
        faults << "the remote copy's visits are not this file's: " + Listed(there - here) + " there, " +
                      Listed(here - there) + " here";
    // The program logged in there reads the new contents on the connection it kept.
    if (remoteLogin) {
        remoteLogin->journal->Requery();
        const QSet<QString> seen = VisitKeys(*remoteLogin->db);
        if (seen != here)
            faults << "the program logged in at the remote workstation reads other visits than the push wrote: " +
                          Listed(seen - here) + " it reads, " + Listed(here - seen) + " it does not";
    }
    const QList<QString> recorded = remoteRecorded.keys();
    const QSet<QString> lost = QSet<QString>(recorded.begin(), recorded.end()) - here;
    if (!lost.isEmpty())
        faults << "the push lost the visits [" + Listed(lost) + "] recorded at the remote workstation";
    remoteRecorded.clear();
    // The visits deleted here stay listed: a remote copy put back from a backup still has them.
    if (modMain::gdbMain->Scalar("SELECT Count(*) FROM [Deleted Visits] WHERE [DeletedOn] IS NULL OR "
                                 "[VisitKey] IN (SELECT [VisitKey] FROM [Work Journal])")
            .toLong() != 0)
        faults << "the list of deleted visits holds a visit this file has, or one without its day";
    // What was edited here is in the remote copy now, and recorded as sent.
    editsHere.clear();
    rowsNoted = rowsAtPush = EditableRows();
    pushRecorded = true;
    remoteAtPushBefore = remoteAtLastPush;
    remoteAtLastPush = BytesOf(RemoteFolder() + "/Quorv.dat");
    remoteMarked = true;
    return faults;
}

StepEffects Household::RemoteVisit(const QString& name) {
    const QDate day = Today();
    int earlier = 0;
    for (auto it = remoteRecorded.begin(); it != remoteRecorded.end(); ++it)
        earlier += it.value() == day ? 1 : 0;
    // In the evening, an hour and a half each: 5:00-6:30 PM, 7:00-8:30 PM, ...
    return RecordRemoteVisit(name, QDateTime(day, QTime(17 + 2 * std::min(earlier, 3), 0)), 3);
}

StepEffects Household::RemoteNightVisit(const QString& name) {
    // Logged in at 8:00 PM the day before this file's newest day, out at 1:30 AM: the
    // visit is dated the day it began.
    const vb::Variant newest = modMain::gdbMain->Scalar("SELECT Max([Date]) FROM [Work Journal]");
    const QDate day = (newest.isNull() ? Today() : newest.toDate().toQDate()).addDays(-1);
    int earlier = 0;
    for (auto it = remoteRecorded.begin(); it != remoteRecorded.end(); ++it)
        earlier += it.value() == day ? 1 : 0;
    return RecordRemoteVisit(name, QDateTime(day, QTime(20, 0)).addSecs(60 * std::min(earlier, 5)), 11);
}

StepEffects Household::RecordRemoteVisit(const QString& name, const QDateTime& in, int halfHours) {
    StepEffects e;
    e.nothingChanges = true; // here: the visit is in the remote copy only
    // Nobody logs in at a remote workstation whose data file is damaged.
    if (remoteDamage)
        return e;
    const dao::DatabasePtr remote = dao::Workspace::Default()->OpenDatabase(RemoteFolder() + "/Quorv.dat");
    const QString key = WriteRemoteVisit(*remote, name, in, halfHours);
    remote->Close();
    if (key.isEmpty())
        e.faults << "the visit recorded in the remote copy got no key";
    else
        remoteRecorded.insert(key, in.date());
    return e;
}

StepEffects Household::RemoteLogIn(const QString& name) {
    StepEffects e;
    e.nothingChanges = true;
    if (remoteLogin || remoteDamage)
        return e;
    RemoteSession session;
    session.name = name;
    session.workspace = std::make_shared<dao::Workspace>();
    session.db = session.workspace->OpenDatabase(RemoteFolder() + "/Quorv.dat");
    session.journal = session.db->OpenRecordset("Work Journal");
    remoteLogin = std::move(session);
    return e;
}

StepEffects Household::RemoteLogOff() {
    StepEffects e;
    e.nothingChanges = true; // here: the visit is in the remote copy only
    if (!remoteLogin)
        return e;
    const RemoteSession session = *remoteLogin;
    remoteLogin.reset();
    // Her program reads its time sheet again: the remote file as the last push left it
    // and the visits recorded there since.
    session.journal->Requery();
    {
        const dao::DatabasePtr fresh = dao::Workspace::Default()->OpenDatabase(RemoteFolder() + "/Quorv.dat");
        const QSet<QString> there = VisitKeys(*fresh), seen = VisitKeys(*session.db);
        fresh->Close();
        if (seen != there)
            e.faults << "the program logged in at the remote workstation reads other visits than its file holds: " +
                            Listed(seen - there) + " it reads, " + Listed(there - seen) + " it does not";
    }
    // Her visit, written at her log-off on the connection she kept.
    const QDate day = Today();
    const QString key =
        WriteRemoteVisit(*session.db, session.name, QDateTime(day, QTime(22, 0)).addSecs(60 * int(remoteRecorded.size())), 2);
    session.journal->Requery();
    bool shown = false;
    for (; !session.journal->IsEOF(); session.journal->MoveNext())
        shown = shown || vb::TextOf(session.journal->Get("VisitKey")) == key;
    session.journal->Close();
    session.db->Close();
    session.workspace->Close();
    if (key.isEmpty())
        e.faults << "the visit written at the log-off at the remote workstation got no key";
    else
        remoteRecorded.insert(key, day);
    if (!shown)
        e.faults << "her time sheet at the remote workstation does not show the visit she logged off with";
    return e;
}

StepEffects Household::DamageRemote(const QString& how) {
    StepEffects e;
    // Who was logged in there logs off first: her visit goes with the file.
    if (remoteLogin)
        e.faults << RemoteLogOff().faults;
    e.nothingChanges = true;
    const QString file = RemoteFolder() + "/Quorv.dat";
    const QByteArray whole = BytesOf(file);
    QByteArray bytes;
    if (how == "cut") {
        bytes = whole.left(whole.size() / 2 + 100);
    } else if (how == "cut-page") {
        bytes = whole.left(whole.size() / 2 / 4096 * 4096);
    } else {
        bytes.resize(whole.size());
        std::mt19937 noise(uint32_t(whole.size()));
        for (char& c : bytes)
            c = char(noise() & 0xff);
    }
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        e.faults << "the remote file could not be damaged";
    out.close();
    remoteDamage = bytes;
    // What was recorded there since the last pull cannot be read any more.
    remoteRecorded.clear();
    return e;
}

namespace {

const QString kRemoteInUse = QStringLiteral(
    "Unable to synchronize remote workstation.\r\n\r\nThe remote workstation's data file is in use.\r\n"
    "Try again when nobody is logged in there.");

// The remote side's log-off compaction of its data file: 0 when done, else the
// number of the error it ended with.
int CompactRemote(const QString& folder) {
    const QString temporary = folder + "/temp.dat";
    QFile::remove(temporary);
    try {
        dao::CompactDatabaseFile(folder + "/Quorv.dat", temporary);
        return 0;
    } catch (const vb::VBError& error) {
        return error.number();
    }
}

} // namespace

StepEffects Household::RemoteCompaction(const QString& when) {
    StepEffects e;
    // Her log-off there writes her visit on her connection and closes it; a damaged
    // file has nobody logged in and is not compacted.
    const QStringList loggedOff = RemoteLogOff().faults;
    if (remoteDamage) {
        e.nothingChanges = true;
        return e;
    }
    const QString folder = RemoteFolder();
    if (when == "hold") {
        e.nothingChanges = true;
        QStringList said;
        dao::SetCompactAfterCopyHookForTests([&] {
            msgBoxes.clear();
            WithRemotePath([] { modFileIO::UpdateRemoteWorkstation(false); });
            said = msgBoxes.prompts();
            // It notes why: the remote file held by the compaction; nothing else.
            for (const QString& line : NewErrorLogLines(errorLogRead))
                if (!line.contains(folder + "/Quorv.dat") || !line.contains("already in use"))
                    e.faults << "a push while the remote side's compaction held its file noted in err.log: " + line;
        });
        const int compacted = CompactRemote(folder);
        dao::SetCompactAfterCopyHookForTests({});
        msgBoxes.clear();
        e.faults << loggedOff;
        if (compacted != 0)
            e.faults << QString("the remote side's compaction failed with error %1").arg(compacted);
        if (said != QStringList{kRemoteInUse})
            e.faults << "a push while the remote side's compaction held its file said: " + said.join(" / ");
        const dao::DatabasePtr remote = dao::Workspace::Default()->OpenDatabase(folder + "/Quorv.dat");
        const QSet<QString> there = VisitKeys(*remote);
        remote->Close();
        const QList<QString> recorded = remoteRecorded.keys();
        const QSet<QString> lost = QSet<QString>(recorded.begin(), recorded.end()) - there;
        if (!lost.isEmpty())
            e.faults << "the remote side's compaction lost the visits [" + Listed(lost) + "] recorded there";
        return e;
    }
    // Her program compacts on a thread of its own while the push is between its steps.
    int inside = -1;
    modFileIO::SetPushAfterCopyHookForTests([&] {
        std::thread there([&] { inside = CompactRemote(folder); });
        there.join();
    });
    StepEffects pushed = Push();
    modFileIO::SetPushAfterCopyHookForTests({});
    pushed.faults = loggedOff + pushed.faults;
    if (inside == 0)
        pushed.faults << "the remote side's compaction ran while the push held the remote file";
    else if (inside != vb::errFileLocked)
        pushed.faults << QString("the remote side's compaction inside the push failed with error %1").arg(inside);
    // Refused, it is done at her next log-off, the push long over.
    if (const int after = CompactRemote(folder); after != 0)
        pushed.faults << QString("the remote side's compaction after the push failed with error %1").arg(after);
    const dao::DatabasePtr remote = dao::Workspace::Default()->OpenDatabase(folder + "/Quorv.dat");
    if (VisitKeys(*remote) != VisitKeysHere())
        pushed.faults << "after the remote side's compaction its file holds other visits than this one";
    remote->Close();
    return pushed;
}

StepEffects Household::RemoteOlderCopy() {
    StepEffects e;
    if (!remoteAtPushBefore || remoteDamage) {
        e.nothingChanges = true;
        return e;
    }
    // Who is logged in there logs off, and what the remote side recorded comes here
    // first: putting the copy back loses no visit.
    const QStringList loggedOff = RemoteLogOff().faults;
    e = Pull();
    e.faults = loggedOff + e.faults;
    QFile out(RemoteFolder() + "/Quorv.dat");
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(*remoteAtPushBefore) != remoteAtPushBefore->size())
        e.faults << "the older remote copy could not be put back";
    out.close();
    remoteRecorded.clear();
    remoteMarked = false;
    const StepEffects pulled = Pull();
    e.faults << pulled.faults;
    e.plannedDays.unite(pulled.plannedDays);
    return e;
}

StepEffects Household::RemoteOtherFile(const QString& names) {
    const QStringList loggedOff = RemoteLogOff().faults;
    StepEffects e;
    if (!remoteDamage)
        e = Pull();
    e.faults = loggedOff + e.faults;
    const QString file = RemoteFolder() + "/Quorv.dat";
    QFile::remove(file);
    modDataSchema::CreateDataFile(file);
    {
        const dao::DatabasePtr other = dao::Workspace::Default()->OpenDatabase(file);
        other->Execute("INSERT INTO [Master] ([name], [Login], [Password]) VALUES ('Boss', 'boss', 'Secret1')");
        for (const QString& name : names == "same" ? kAssistants : QStringList{"Cleo", "Dot"})
            other->Execute("INSERT INTO [Assistants] ([name], [first_name], [regular_hourly_rate], "
                           "[social_security_number], [active]) VALUES (?, ?, 0, '', ?)",
                           {name, name, true});
        other->Execute("INSERT INTO [Routine Schedule] ([Date], [Routines]) VALUES (?, ?)",
                       {vb::Date::fromQDate(Today()), Named(Schedule(1))});
        other->Close();
    }
    remoteRecorded.clear();
    remoteDamage.reset();
    remoteMarked = false;
    e.faults << RemoteVisit(kAssistants[0]).faults;
    const StepEffects pulled = Pull();
    e.faults << pulled.faults;
    e.plannedDays.unite(pulled.plannedDays);
    return e;
}

StepEffects Household::Pull() {
    StepEffects e;
    NoteEditsHere();
    dao::Database& db = *modMain::gdbMain;
    const QSet<QString> before = VisitKeys(db);
    // Every visit recorded at the remote workstation since the last push, whatever its day.
    const QList<QString> recorded = remoteRecorded.keys();
    const QSet<QString> expected(recorded.begin(), recorded.end());
    // The day schedules from the last push's day to today are the remote side's.
    const vb::Variant pushed = db.Scalar("SELECT [last_synchronized] FROM [Master]");
    const QDate from = pushed.isNull() ? kFirstDay : pushed.toDate().toQDate();
    for (QDate d = from; d <= Today(); d = d.addDays(1))
        e.plannedDays.insert(d);
    const QMap<QString, QString> rowsBefore = rowsNoted;
    msgBoxes.clear();
    WithRemotePath([] { modFileIO::SyncFromRemoteWorkstation(); });
    // A damaged remote file is named; otherwise the pull says nothing.
    const QStringList said = remoteDamage ? QStringList{PullDamagedText()} : QStringList();
    if (msgBoxes.prompts() != said)
        e.faults << "the pull said: " + msgBoxes.prompts().join(" / ");
    const QSet<QString> added = VisitKeys(db) - before;
    if (added != expected)
        e.faults << "the pull added the visits [" + Listed(added) + "], not the [" + Listed(expected) +
                        "] the remote side recorded after the push";
    // They are this file's now; the next push must carry them back.
    remoteRecorded.clear();
    // The remote side changed no day plan and no assistant: the edits made here stay.
    const QMap<QString, QString> now = EditableRows();
    if (pushRecorded)
        e.faults << UndoneEditFaults(editsHere, now);
    // A remote file the last push did not write (an older copy, another data file)
    // changes none of this file's assistants and none of its day plans; it may only
    // add a day this file lacks.
    if (!remoteMarked)
        e.faults << UnmarkedPullFaults(rowsBefore, now);
    rowsNoted = now;
    return e;
}

QStringList Household::RaiseRate(const QString& name, vb::Currency& raised, bool& employed) {
    QStringList faults;
    dao::Database& db = *modMain::gdbMain;
    const auto rate = [&] {
        return db.Scalar("SELECT [regular_hourly_rate] FROM [Assistants] WHERE [name] = ?", {name}).toCurrency();
    };
    raised = rate() + Cents(25);
    employed = db.Scalar("SELECT Count(*) FROM [Assistants] WHERE [name] = ?", {name}).toLong() > 0;
    if (employed) {
        frmAssistantInformationEditor editor;
        editor.InitForm("Edit", name);
        editor.show();
        editor.qvtxt[117]->setText(raised.toFixed2());
        msgBoxes.answer({vb::vbYes, vb::vbYes, vb::vbYes});
        editor.cmd_Click(3);
        if (editor.Response != "OK")
            faults << "the Employee Editor did not store " + name + "'s rate: " + msgBoxes.prompts().join(" / ");
    }
    msgBoxes.clear();
    msgBoxes.answers.clear();
    if (employed && rate() != raised)
        faults << "the Employee Editor left " + name + "'s rate at " + rate().toFixed2();
    return faults;
}

StepEffects Household::LogOffPush(const QString& name) {
    // A visit recorded at the remote workstation during the Master's session.
    StepEffects e = RecordRemoteVisit(name, QDateTime(Today(), QTime(21, 0)).addSecs(60 * int(remoteRecorded.size())), 2);
    e.nothingChanges = false;
    const auto rateOf = [&name](dao::Database& file) {
        return file.Scalar("SELECT [regular_hourly_rate] FROM [Assistants] WHERE [name] = ?", {name}).toCurrency();
    };
    // The Master raises the assistant's rate in the Employee Editor.
    vb::Currency raised;
    bool employed = false;
    e.faults << RaiseRate(name, raised, employed);
    // The Master logs off: the log-off pushes to the remote workstation.
    const QString kept = KeptName();
    dao::Database& db = *modMain::gdbMain;
    const vb::Variant was = db.Scalar("SELECT [remote_path] FROM [Master]");
    db.Execute("UPDATE [Master] SET [remote_path] = ?", {RemoteFolder()});
    modMain::grcsMaster->Requery();
    modMain::Services().updateRemoteWorkstation = [](bool silent) { modFileIO::UpdateRemoteWorkstation(silent); };
    msgBoxes.answer({vb::vbYes, vb::vbYes}); // log off; keep by-passing the log-in when asked
    int16_t save = 0;
    const bool ended = modMain::LogOff(save, true) == 0;
    modMain::Services().updateRemoteWorkstation = [](bool) {};
    const QStringList prompts = msgBoxes.prompts();
    if (!ended || !prompts.contains(PushText(kept)))
        e.faults << "the log-off's push said: " + prompts.join(" / ");
    e.restarted = true;
    OpenSession();
    modMain::gdbMain->Execute("UPDATE [Master] SET [remote_path] = ?", {was});
    modMain::grcsMaster->Requery();
    e.faults << PushedFaults(kept);
    const dao::DatabasePtr remote = dao::Workspace::Default()->OpenDatabase(RemoteFolder() + "/Quorv.dat");
    if (employed && (rateOf(*remote) != raised || rateOf(*modMain::gdbMain) != raised))
        e.faults << "the push undid " + name + "'s raise to " + raised.toFixed2() + ": " +
                        rateOf(*modMain::gdbMain).toFixed2() + " here, " + rateOf(*remote).toFixed2() + " there";
    remote->Close();
    return e;
}

StepEffects Household::ExitStart(const QStringList& edit) {
    StepEffects e;
    const QString name = edit.value(1);
    vb::Currency raised;
    bool employed = false;
    if (edit.value(0) == "rate")
        e.faults << RaiseRate(name, raised, employed);
    else
        e = PlanDay(edit.value(1).toInt(), "OK", edit.value(2));
    e.nothingChanges = false;
    // File > Exit, the remote folder named as the Master keeps it: the session ends
    // without a push.
    const QString remoteFile = RemoteFolder() + "/Quorv.dat";
    const QByteArray remoteBefore = BytesOf(remoteFile);
    dao::Database& db = *modMain::gdbMain;
    const vb::Variant was = db.Scalar("SELECT [remote_path] FROM [Master]");
    db.Execute("UPDATE [Master] SET [remote_path] = ?", {RemoteFolder()});
    modMain::grcsMaster->Requery();
    modMain::Services().updateRemoteWorkstation = [](bool silent) { modFileIO::UpdateRemoteWorkstation(silent); };
    msgBoxes.clear();
    int16_t save = 0;
    const bool ended = modMain::LogOff(save, false) == 0;
    modMain::Services().updateRemoteWorkstation = [](bool) {};
    if (!ended || !msgBoxes.empty())
        e.faults << "File > Exit " + QString(ended ? "said: " : "did not end the session: ") +
                        msgBoxes.prompts().join(" / ");
    if (!modMain::gdbMain) {
        e.restarted = true;
        OpenSession();
    }
    modMain::gdbMain->Execute("UPDATE [Master] SET [remote_path] = ?", {was});
    modMain::grcsMaster->Requery();
    if (BytesOf(remoteFile) != remoteBefore)
        e.faults << "File > Exit wrote the remote data file";
    // The next start pulls.
    const StepEffects pulled = Pull();
    e.faults << pulled.faults;
    e.plannedDays.unite(pulled.plannedDays);
    // A file with no record of what the last push sent (a restored backup of an older
    // program) takes the remote side's rows at the pull, the edit's among them.
    if (!pushRecorded) {
        for (const QDate& day : pulled.plannedDays) {
            e.exactGroups.remove(day);
            e.containGroups.remove(day);
            e.keptDays.remove(day);
        }
        return e;
    }
    if (employed) {
        const vb::Currency rate =
            modMain::gdbMain->Scalar("SELECT [regular_hourly_rate] FROM [Assistants] WHERE [name] = ?", {name})
                .toCurrency();
        if (rate != raised)
            e.faults << "the start undid " + name + "'s raise to " + raised.toFixed2() + ": " + rate.toFixed2();
    }
    return e;
}

// A table named in one word ("PaymentJournal") as the data file names it.
QString TableOf(const QString& word) {
    QString table;
    for (const QChar c : word) {
        if (c.isUpper() && !table.isEmpty())
            table += ' ';
        table += c;
    }
    return table;
}

// What a write fails with while Failing makes its table refuse writes.
const QString kFailedWrite = QStringLiteral("the disk is full");

StepEffects Household::Failing(const QString& table, const QStringList& words) {
    QStringList faults;
    const QStringList before = RowsOfDataFile();
    // Every write to the table aborts, for this connection only.
    static const QStringList kinds = {"INSERT", "UPDATE", "DELETE"};
    for (const QString& kind : kinds)
        modMain::gdbMain->Execute(QString("CREATE TEMP TRIGGER [journey_fails_%1] BEFORE %1 ON [%2] "
                                          "BEGIN SELECT RAISE(ABORT, '%3'); END")
                                      .arg(kind, TableOf(table), kFailedWrite));
    msgBoxes.clear();
    StepEffects failed;
    try {
        failed = Run(words);
    } catch (const std::exception& e) {
        faults << QString("an exception left the command whose write failed: ") + e.what();
    }
    bool reported = false;
    for (const vb::MsgBoxCall& box : msgBoxes) {
        const int icon = box.buttons & 0x70;
        reported = reported || icon == vb::vbCritical || icon == vb::vbExclamation;
    }
    const QStringList prompts = msgBoxes.prompts();
    dropModalHandlers();
    msgBoxes.answers.clear();
    // A write that failed notes its cause in err.log, and the command its own account
    // of what it could not do; lines noted while no write failed are a normal step's.
    const QStringList logged = NewErrorLogLines(errorLogRead);
    if (!std::any_of(logged.begin(), logged.end(), [](const QString& line) { return line.contains(kFailedWrite); }))
        for (const QString& line : logged)
            faults << "while writes to " + TableOf(table) + " failed (no write did), err.log gained: " + line;
    // A log-off or restart closes the connection, and its triggers with it.
    if (!modMain::gdbMain)
        OpenSession();
    for (const QString& kind : kinds)
        modMain::gdbMain->Execute(QString("DROP TRIGGER IF EXISTS [journey_fails_%1]").arg(kind));
    if (modMain::gstrCurrentUser != "Master") {
        faults << "the session was left to " + modMain::gstrCurrentUser + " after the failed command";
        modMain::gstrCurrentUser = "Master";
    }
    if (!reported) {
        // Said nothing: the command did not write to the table and went through, or it
        // lost its write in silence; the invariants of its own effects tell which.
        failed.faults = faults + failed.faults;
        return failed;
    }
    // Reported: nothing of it may stay; then the same command again, with nothing in
    // its way, is the step's effect.
    StepEffects none;
    none.nothingChanges = true;
    none.restoredRoutines = failed.restoredRoutines;
    for (const QString& f : UnchangedFaults(before, RowsOfDataFile(), none))
        faults << "after the failed write to " + TableOf(table) + " was reported (" + prompts.join(" / ") + "), " + f;
    if (failed.restarted)
        faults << IntegrityFaults();
    msgBoxes.clear();
    StepEffects e = Run(words);
    e.faults = faults + e.faults;
    return e;
}

// ---- An older file ----

StepEffects Household::OlderFile(const QString& name) {
    StepEffects e = NextDay(1);
    e.nothingChanges = false;
    for (const char* preset : {"Last", "ToDate"})
        e.faults << Pay(name, preset, "-").faults;
    for (const QString& line : NewErrorLogLines(errorLogRead))
        e.faults << "err.log gained: " + line;
    CloseSession();
    {
        const dao::DatabasePtr db = dao::Workspace::Default()->OpenDatabase(modMain::DataFilePath());
        quorvtest::DropPaymentIds(*db);
        db->Close();
    }
    OpenSession();
    // The file left as an older program left it: its open notes what it decided for
    // each paid entry, one line each, and nothing else.
    static const QRegularExpression entryNote(QStringLiteral("^Paid time sheet entry \\d+ of .+\\): "));
    for (const QString& line : NewErrorLogLines(errorLogRead))
        if (!entryNote.match(line).hasMatch())
            e.faults << "the open of the older file noted in err.log: " + line;
    e.restarted = true;
    if (!modMain::gdbMain->TableDefs("Work Journal").HasField("PaymentId"))
        e.faults << "the older file was opened without adding PaymentId";
    return e;
}

StepEffects Household::RestoreOlderBackup() {
    // Who is logged in at the remote workstation logs off, and what the remote side
    // recorded comes here first: the step loses no visit.
    const QStringList loggedOff = RemoteLogOff().faults;
    StepEffects e = Pull();
    e.faults = loggedOff + e.faults;
    e.nothingChanges = false;
    const auto visits = [] {
        QStringList rows;
        for (const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
                 "SELECT [ID], [name], [Date], [TimeInTime], [TimeOutTime], [Hours], [PaidFor], [PaymentId] "
                 "FROM [Work Journal] ORDER BY [ID]",
                 dao::dbOpenForwardOnly);
             !rs->IsEOF(); rs->MoveNext()) {
            QStringList cells;
            for (const QString& f : rs->FieldNames())
                cells << vb::TextOf(rs->Get(f));
            rows << cells.join('|');
        }
        return rows;
    };
    const QStringList before = visits();
    CloseSession();
    const QString backup = scratchPath("older-backup.dat");
    QFile::remove(backup);
    if (!QFile::copy(modMain::DataFilePath(), backup)) {
        e.faults << "the backup could not be made";
        OpenSession();
        return e;
    }
    {
        const dao::DatabasePtr older = dao::Workspace::Default()->OpenDatabase(backup);
        quorvtest::DropVisitKeys(*older);
        older->Close();
    }
    // Restored here, and the remote workstation's copy made from it.
    for (const QString& to : {modMain::DataFilePath(), RemoteFolder() + "/Quorv.dat"})
        if (!QFile::remove(to) || !QFile::copy(backup, to))
            e.faults << "the backup could not be copied to " + to;
    remoteRecorded.clear();
    remoteDamage.reset();
    // The backup has no record of what a push sent, and the remote copies made before
    // it are of another file.
    pushRecorded = false;
    remoteMarked = false;
    remoteAtLastPush.reset();
    remoteAtPushBefore.reset();
    OpenSession();
    e.restarted = true;
    if (visits() != before)
        e.faults << "the restored backup does not hold the visits the file held";
    // Its open keyed them anew, and it lists no deleted visit.
    visitsKnown.clear();
    {
        // The remote installation's open keys its copy; there the newest visit is
        // then corrected, out an hour later.
        const dao::DatabasePtr remote = dao::Workspace::Default()->OpenDatabase(RemoteFolder() + "/Quorv.dat");
        modDataSchema::AddVisitKeys(*remote);
        const QSet<QString> there = VisitKeys(*remote), here = VisitKeys(*modMain::gdbMain);
        if (there != here)
            e.faults << "the two copies of the backup key their visits differently: " + Listed(there - here) +
                            " there, " + Listed(here - there) + " here";
        remote->Execute("UPDATE [Work Journal] SET [TimeOutTime] = datetime([TimeOutTime], '+1 hour') WHERE [ID] = "
                        "(SELECT [ID] FROM [Work Journal] ORDER BY [Date] DESC, [ID] DESC LIMIT 1)");
        remote->Close();
    }
    // The corrected visit is known here by its key: the pull takes nothing.
    const StepEffects pulled = Pull();
    e.faults << pulled.faults;
    e.plannedDays.unite(pulled.plannedDays);
    return e;
}

bool Household::OneCheckADay() const {
    return modMain::gdbMain
               ->Scalar("SELECT Count(*) FROM (SELECT 1 FROM [Payment Journal] WHERE COALESCE([Void], 0) = 0 "
                        "GROUP BY lower([Payee]), date([Date]) HAVING Count(*) > 1)")
               .toLong() == 0;
}

// ---- The year's end ----

bool Household::YearEndAhead() const {
    // The pay dates the household keeps end with 2025.
    const QDate today = Today();
    return today.year() < 2025 && today.month() >= 11 && today < QDate(today.year(), 12, 27);
}

StepEffects Household::YearEnd(const QString& name) {
    StepEffects e;
    if (!YearEndAhead()) {
        e.nothingChanges = true;
        return e;
    }
    NextDay(int(Today().daysTo(QDate(Today().year(), 12, 27))));
    dao::Database& db = *modMain::gdbMain;
    const int year = Today().year();
    const vb::Currency paid = db.Scalar("SELECT COALESCE(SUM([gross_pay] - [eic_pay]), 0) FROM [Payment Journal] "
                                        "WHERE [Payee] = ? COLLATE NOCASE AND [Void] = 0 AND [Date] >= ? AND [Date] < ?",
                                        {name, vb::DateSerial(year, 1, 1), vb::DateSerial(year + 1, 1, 1)})
                                  .toCurrency();
    const vb::Currency rate =
        db.Scalar("SELECT [regular_hourly_rate] FROM [Assistants] WHERE [name] = ?", {name}).toCurrency();
    const TaxRateDictionary rates = modFinStmnts::detail::FederalFigures();
    // Hundredths of an hour still to pay, by checks of at most what the Hours Editor takes.
    const vb::Currency room = modFinStmnts::detail::Figure(rates, "c_SSBase") - vb::Currency::fromUnits(10) - paid;
    int64_t hundredths = rate > vb::Currency() && room > vb::Currency()
                             ? int64_t(std::floor(room.toDouble() / rate.toDouble() * 100.0))
                             : 0;
    const auto merge = [&e](const StepEffects& part) { e.faults << part.faults; };
    while (hundredths > 0) {
        const int64_t now = std::min<int64_t>(hundredths, 999999);
        merge(Pay(name, QString("ManualOK-%1-0").arg(QString::number(double(now) / 100.0, 'f', 2)), "-"));
        hundredths -= now;
    }
    const StepEffects visit = Visit(name, "0", "All", "YYY", "OK", QString());
    merge(visit);
    e.faults << LogOffFaults(visit);
    if (visit.restarted)
        e.faults << IntegrityFaults();
    NextDay(int(Today().daysTo(QDate(year + 1, 1, 2))));
    merge(Pay(name, "Unpaid", "-"));
    return e;
}

// ---- Running ----

StepEffects Household::Run(const QStringList& w) {
    const QString verb = w.value(0);
    if (verb == "day")
        return NextDay(w.value(1).toInt());
    if (verb == "plan-day")
        return PlanDay(w.value(1).toInt(), w.value(2), w.value(3));
    if (verb == "plan-span")
        return PlanSpan(w.value(1).toInt(), w.value(2).toInt(), w.value(3), w.value(4), w.value(5));
    if (verb == "visit")
        return Visit(w.value(1), w.value(2), w.value(3), w.value(4), w.value(5), w.value(6));
    if (verb == "pay")
        return Pay(w.value(1), w.value(2), w.value(3));
    if (verb == "void")
        return VoidCheck(w.value(1).toInt());
    if (verb == "timesheet")
        return TimeSheet(w.value(1), w.value(2).toInt(), w.value(3), w.value(4), w.value(5), w.value(6),
                         w.value(7) == "later");
    if (verb == "taxes")
        return TaxSettings(w.value(1).toInt(), w.value(2));
    if (verb == "statement")
        return Statement(w.value(1), w.value(2), w.value(3), w.value(4));
    if (verb == "restart")
        return Restart(w.value(1) == "compact");
    if (verb == "fail")
        return Failing(w.value(1), w.mid(2));
    if (verb == "preferred")
        return EditPreferred(w.value(1), w.value(2), w.value(3));
    if (verb == "offschedule")
        return OffSchedule(w.value(1), w.value(2), w.value(3));
    if (verb == "rename")
        return RenameRoutine(w.value(1), w.value(2), w.value(3));
    if (verb == "older")
        return OlderFile(w.value(1));
    if (verb == "restore-older")
        return RestoreOlderBackup();
    if (verb == "yearend")
        return YearEnd(w.value(1));
    if (verb == "push")
        return Push();
    if (verb == "remote-visit")
        return RemoteVisit(w.value(1));
    if (verb == "pull")
        return Pull();
    if (verb == "remote-night-visit")
        return RemoteNightVisit(w.value(1));
    if (verb == "logoff-push")
        return LogOffPush(w.value(1));
    if (verb == "push-silent")
        return PushSilently();
    if (verb == "remote-login")
        return RemoteLogIn(w.value(1));
    if (verb == "remote-logoff")
        return RemoteLogOff();
    if (verb == "remote-damage")
        return DamageRemote(w.value(1));
    if (verb == "exit-start")
        return ExitStart(w.mid(1));
    if (verb == "remote-compact")
        return RemoteCompaction(w.value(1));
    if (verb == "remote-older")
        return RemoteOlderCopy();
    if (verb == "remote-other")
        return RemoteOtherFile(w.value(1));
    ADD_FAILURE() << "no such step: " << w.join(' ').toStdString();
    return {};
}

QStringList Household::Step(const QString& step) {
    QStringList faults;
    const QMap<QDate, QString> plannedBefore = PlannedDays();
    const QMap<QString, QStringList> preferredBefore = PreferredSchedules();
    const QStringList rowsBefore = RowsOfDataFile();
    // A remote file the journey damaged cannot be read: the copy commands that
    // meet it note why, where they read it.
    bool remoteDamaged = remoteDamage.has_value();
    StepEffects effects;
    msgBoxes.clear();
    try {
        effects = Run(step.split(' ', Qt::SkipEmptyParts));
    } catch (const std::exception& e) {
        faults << QString("an exception left the step: ") + e.what();
    } catch (...) {
        faults << "an exception left the step";
    }
    // What the command did not ask for is not waited for by the next one.
    dropModalHandlers();
    msgBoxes.answers.clear();
    if (!modMain::gdbMain) {
        faults << "the session has no open data file after the step";
        OpenSession();
    }
    if (effects.restarted)
        faults << IntegrityFaults();
    remoteDamaged = remoteDamaged || remoteDamage.has_value();
    // A normal step notes nothing in err.log (a failure the step injected was read by it).
    // An entry's message may run over several lines: they go with its first.
    bool explained = false;
    for (const QString& line : NewErrorLogLines(errorLogRead)) {
        if (line.startsWith(QStringLiteral("Caught at ")))
            explained = remoteDamaged && line.startsWith(QStringLiteral("Caught at core/remotesync.cpp:"));
        if (!explained)
            faults << "err.log gained: " + line;
    }
    faults << UnchangedFaults(rowsBefore, RowsOfDataFile(), effects);
    faults << effects.faults;
    faults << ScheduleFaults(plannedBefore, PlannedDays(), effects);
    faults << PreferredFaults(preferredBefore, PreferredSchedules(), effects);
    faults << LogOffFaults(effects);
    faults << quorvtest::payroll::TimeSheetPaymentFaults(timeSheetChecks);
    faults << quorvtest::payroll::WageBaseFaults();
    faults << VisitKeyFaults();
    faults << StatementFaults(effects);
    faults << LostVisitFaults(visitsKnown);
    visitsKnown.unite(VisitKeysHere());
    // What the step changed here is an edit of this side until the next push.
    NoteEditsHere();
    return faults;
}

bool Household::RunSteps(const QStringList& steps, uint32_t seed) {
    for (int i = 0; i < steps.size(); ++i)
        if (!CheckedStep(steps.mid(0, i + 1), seed))
            return false;
    return true;
}

bool Household::CheckedStep(const QStringList& steps, uint32_t seed) {
    const QString where = QString("seed %1, step %2 \"%3\"").arg(seed).arg(steps.size()).arg(steps.last());
    SCOPED_TRACE(where.toStdString());
    const QStringList faults = Step(steps.last());
    if (faults.isEmpty() && !HasFailure())
        return true;
    for (const QString& f : faults)
        ADD_FAILURE() << where.toStdString() << ": " << f.toStdString();
    std::cout << "The journey of seed " << seed << " failed at step " << steps.size()
              << "; its steps, for the table of replayed sequences:\n"
              << Replayable(steps) << std::endl;
    return false;
}

bool Household::RunJourney(uint32_t seed, int count) {
    std::mt19937 rng(seed);
    QStringList steps;
    for (int i = 0; i < count; ++i) {
        steps << RandomStep(rng);
        if (!CheckedStep(steps, seed))
            return false;
    }
    // What the journey left, to see that its steps did something.
    dao::Database& db = *modMain::gdbMain;
    std::cout << "seed " << seed << ": " << count << " steps to " << DayText(Today()).toStdString() << "; "
              << db.Scalar("SELECT COUNT(*) FROM [Work Journal]").toLong() << " time sheet entries ("
              << db.Scalar("SELECT COUNT(*) FROM [Work Journal] WHERE [PaidFor] <> 0").toLong() << " paid), "
              << db.Scalar("SELECT COUNT(*) FROM [Payment Journal]").toLong() << " checks ("
              << db.Scalar("SELECT COUNT(*) FROM [Payment Journal] WHERE [Void] <> 0").toLong() << " void), "
              << db.Scalar("SELECT COUNT(*) FROM [Routine Schedule]").toLong() << " planned days; "
              << RemoteTally(steps).toStdString() << std::endl;
    return true;
}

QString Household::RandomStep(std::mt19937& rng) {
    const QString step = RandomCommand(rng);
    // Now and then a command that writes meets a write that fails part-way.
    static const QMap<QString, QStringList> tables = {
        {"pay", {"PaymentJournal", "WorkJournal"}},
        {"void", {"PaymentJournal", "WorkJournal"}},
        {"timesheet", {"WorkJournal"}},
        {"visit", {"WorkJournal"}},
        {"plan-day", {"RoutineSchedule"}},
        {"plan-span", {"RoutineSchedule"}},
        {"preferred", {"DefaultRoutines"}},
        {"rename", {"RoutineSchedule", "DefaultRoutines", "Routines"}},
        {"offschedule", {"RoutineSchedule", "Assistants"}},
        {"taxes", {"TaxSettings"}},
    };
    const QStringList choices = tables.value(step.section(' ', 0, 0));
    if (choices.isEmpty() || Pick(rng, 10) != 0)
        return step;
    return "fail " + choices[Pick(rng, int(choices.size()))] + ' ' + step;
}

QString Household::RandomCommand(std::mt19937& rng) {
    // Now and then, in the year's last weeks, a December period paid in January.
    if (YearEndAhead() && Pick(rng, 40) == 0)
        return "yearend " + kAssistants[Pick(rng, 2)];
    const int roll = Pick(rng, 100);
    const auto yn = [&rng](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += Pick(rng, 10) < 7 ? 'Y' : 'N';
        return s;
    };
    // The Master's other commands, now and then.
    if (roll < 6) {
        const QString name = kAssistants[Pick(rng, 2)];
        const int which = Pick(rng, 12);
        // An edit, File > Exit and a start.
        if (which >= 10)
            return Pick(rng, 2) ? "exit-start rate " + name
                                : QString("exit-start plan %1 %2").arg(Pick(rng, 7)).arg(Pick(rng, ScheduleCount()));
        if (which < 4)
            return QString("preferred %1 %2 %3").arg(name, Pick(rng, 4) ? "OK" : "Cancel").arg(Pick(rng, ScheduleCount()));
        if (which < 7)
            return QString("offschedule %1 %2 %3").arg(name, Pick(rng, 2) ? "deactivate" : "delete",
                                                       Pick(rng, 3) ? "Yes" : "No");
        // A routine to its other name, or (refused) to the name of another routine.
        const auto& pair = kRenames[Pick(rng, int(kRenames.size()))];
        const QString current = routineNames.value(pair.first.toLower(), pair.first);
        QString to = current == pair.first ? pair.second : pair.first;
        if (Pick(rng, 5) == 0)
            to = Pick(rng, 2) ? QString("Lunch") : routineNames.value(kRenames[0].first.toLower(), kRenames[0].first);
        return QString("rename %1 %2 %3").arg(current, to, Pick(rng, 4) ? "OK" : "Cancel");
    }
    if (roll < 12)
        return QString("day %1").arg(Pick(rng, 6) == 0 ? 7 + Pick(rng, 8) : 1 + Pick(rng, 3));
    if (roll < 26) {
        const int offset = Pick(rng, 7);
        const QString answer = Pick(rng, 10) < 7 ? "OK" : "Cancel";
        const QString schedule = Pick(rng, 4) == 0 ? "keep" : QString::number(Pick(rng, ScheduleCount()));
        return QString("plan-day %1 %2 %3").arg(offset).arg(answer, schedule);
    }
    if (roll < 38) {
        static const QStringList answers = {"OK",          "OK",                "Cancel",      "Back-OK",
                                            "Back-Cancel", "Back-EditorCancel", "EditorCancel"};
        static const QStringList modes = {"Add", "Replace", "Delete"};
        // Add and Delete need routines; an empty schedule is for the day's planning.
        return QString("plan-span %1 %2 %3 %4 %5")
            .arg(1 + Pick(rng, 10))
            .arg(Pick(rng, 8))
            .arg(answers[Pick(rng, answers.size())], modes[Pick(rng, modes.size())])
            .arg(Pick(rng, ScheduleCount() - 1));
    }
    if (roll < 62) {
        QStringList ticks;
        for (int i = 0; i < 4; ++i)
            if (Pick(rng, 2))
                ticks << QString::number(i);
        static const QStringList filters = {"All", "All", "Meals", "Hygiene"};
        return QString("visit %1 %2 %3 %4 %5")
            .arg(kAssistants[Pick(rng, 2)], ticks.isEmpty() ? QString("-") : ticks.join(','),
                 filters[Pick(rng, filters.size())], yn(3), Pick(rng, 5) ? QString("OK") : QString("Cancel"))
            .append(Pick(rng, 3) ? QString() : Pick(rng, 3) ? QString(" window") : QString(" window-wrong"));
    }
    if (roll < 78) {
        static const QStringList presets = {"This", "Last", "ToDate", "Unpaid", "Unpaid", "None", "ManualCancel"};
        QString preset = Pick(rng, 8) == 0 ? QString("ManualOK-%1-%2").arg(1 + Pick(rng, 8)).arg(Pick(rng, 3))
                                           : presets[Pick(rng, presets.size())];
        // Now and then a year's hours at once, so that Bob's wages pass the Social Security base.
        if (Pick(rng, 40) == 0)
            preset = QString("ManualOK-%1-0").arg(400 + 100 * Pick(rng, 9));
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
        // Every other entry's time out is corrected too.
        return QString("timesheet %1 %2 Edit %3 %4 %5")
            .arg(name)
            .arg(index)
            .arg(Pick(rng, 4) ? "OK" : "Cancel")
            .arg(1 + Pick(rng, 6))
            .arg(Pick(rng, 2))
            .append(index % 2 ? " later" : "");
    }
    if (roll < 89)
        return QString("taxes %1 %2").arg(Pick(rng, int(TaxSettingsTexts().size()))).arg(Pick(rng, 4) ? "OK" : "Cancel");
    if (roll < 94) {
        static const QStringList payees = {"All", "Ann", "Bob"};
        static const QStringList types = {"Summary", "Detailed", "ScheduleH", "941", "940", "940EZ"};
        const int span = std::max<int>(1, int(kFirstDay.daysTo(Today())) + 1);
        QDate first = kFirstDay.addDays(Pick(rng, span));
        QDate last = first.addDays(Pick(rng, 60));
        // The annual forms are mostly asked for a whole calendar year.
        if (Pick(rng, 3) == 0) {
            first = QDate(first.year(), 1, 1);
            last = QDate(first.year(), 12, 31);
        }
        return QString("statement %1 %2 %3 %4")
            .arg(types[Pick(rng, types.size())], payees[Pick(rng, 3)], DayText(first), DayText(last));
    }
    // Now and then the file as an older copy of the program left it, while its
    // checks let the open tell which one paid each entry.
    if (Pick(rng, 6) == 0 && OneCheckADay())
        return "older " + kAssistants[Pick(rng, 2)];
    // Now and then a backup from before the visit keys, restored on both sides.
    if (Pick(rng, 8) == 0)
        return "restore-older";
    // A restart, or the remote workstation: its visits, the pushes of every kind (an
    // assistant logged in there across some), the pulls, now and then its file damaged,
    // its log-off's compaction meeting a push, an older copy or another file put there.
    switch (Pick(rng, 15)) {
    case 0:
        return "restart";
    case 1:
        return "restart compact";
    case 2:
    case 9:
        return Pick(rng, 2) ? "push" : "pull";
    case 3:
        return Pick(rng, 2) ? "logoff-push " + kAssistants[Pick(rng, 2)]
                            : "remote-night-visit " + kAssistants[Pick(rng, 2)];
    case 6:
        return Pick(rng, 2) ? "push-silent" : "pull";
    case 7:
    case 8:
        return remoteLogin ? QString("remote-logoff") : "remote-login " + kAssistants[Pick(rng, 2)];
    case 10: {
        static const QStringList damages = {"cut", "cut-page", "garbage"};
        return Pick(rng, 2) ? "remote-damage " + damages[Pick(rng, int(damages.size()))] : QString("pull");
    }
    case 12:
        return Pick(rng, 2) ? "remote-compact push" : "remote-compact hold";
    case 13:
        return "remote-older";
    case 14:
        return Pick(rng, 2) ? "remote-other same" : "remote-other others";
    default:
        return "remote-visit " + kAssistants[Pick(rng, 2)];
    }
}

} // namespace journeys
