#include "schedule/scheduleforms.h"

#include "controls/qvchoice.h"
#include "controls/qvcombo.h"
#include "controls/qvcmd3.h"
#include "core/programrun.h"
#include "core/ui/dialogkit.h"
#include "core/ui/styleform.h"
#include "core/ui/listhelpers.h"
#include "core/ui/session.h"
#include "platform/format.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "schedule/frmassistantselector.h"
#include "schedule/frmcategory.h"
#include "schedule/frmgetassistantandtime.h"
#include "schedule/frmmdischedule.h"
#include "schedule/frmscheduleforday.h"
#include "schedule/frmselector.h"
#include "schedule/frmtimespan.h"
#include "schedule/frmtrainingtopic.h"
#include "shell/shellservices.h"

#include <QPointer>
#include <QPushButton>
#include <memory>

namespace modSchedule {

// Both hooks are tested before they are called, so the fallback is also returned while no shell
// has set them.
QWidget* MainWindowOr(QWidget* fallback) {
    const modMain::SessionServices& s = modMain::Services();
    if (s.mainWindowLoaded && s.mainWindowLoaded() && s.mainWindow)
        return s.mainWindow();
    return fallback;
}

void AddOkCancelHelp(QWidget* dialog, std::map<int, QPushButton*>& cmd, const std::function<QRect(int)>& place,
                     std::function<void()> ok, std::function<void()> cancel, std::function<void()> help) {
    const char* captions[] = {"&OK", "&Cancel", "&Help"};
    const std::function<void()> actions[] = {std::move(ok), std::move(cancel), std::move(help)};
    // The index ties everything together: i = 1 gives cmd(1), the caption "&Cancel", the cancel
    // action and the rectangle place(1), so both arrays must keep the same order.
    for (int i = 0; i < 3; ++i) {
        QPushButton* button =
            modDialogKit::MakeCommandButton(dialog, QStringLiteral("cmd(%1)").arg(i), QString::fromUtf8(captions[i]));
        modDialogKit::SetGreyButtonFace(button);
        const QRect twips = place(i);
        button->setGeometry(modUI::TwipsRect(twips));
        // The dialog is the connection's context object, so no click is delivered once it is
        // destroyed. The connection keeps its own copy of the action, which outlives the local
        // array.
        QObject::connect(button, &QPushButton::clicked, dialog, actions[i]);
        cmd[i] = button;
    }
}

namespace {
// The fields are matched by position, and modMain's struct takes the automatic flag first and the
// response last, the reverse of modSchedule::AssistantChoice.
modMain::AssistantChoice AsChoice(const AssistantSelection& selection) {
    return {selection.autoSelect, selection.assistant, selection.response};
}

// The Routine Scheduler a planning keeps after "Back" for its next pass.
struct KeptScheduler {
    // The Scheduler is still a child of its owner window, which may delete it first; the QPointer
    // then turns null instead of dangling.
    QPointer<frmSelector> dialog;
    int planning = 0;
};

KeptScheduler& Kept() {
    static KeptScheduler kept;
    return kept;
}

// Deleting a null pointer does nothing, so this may be called when no Scheduler is kept. The reset
// also puts planning back to 0, the number that matches no planning.
void ReleaseKeptScheduler() {
    KeptScheduler& kept = Kept();
    delete kept.dialog.data();
    kept = {};
}

// The Routine Scheduler for its callers. Only the next pass of the planning
// that kept it sees a kept Scheduler again; every other request gets a fresh
// one loaded with its own rows, so no caller stores rows composed for another.
RoutineSchedulerAnswer AskRoutineScheduler(QWidget* owner, const RoutineSchedulerRequest& request,
                                           const QString& preloadSchedule) {
    KeptScheduler& kept = Kept();
    // For example, after planning 7 answered "Back", a request with planning 7 reuses the dialog,
    // while planning 8 or 0 does not.
    const bool again = kept.dialog && request.planning != 0 && kept.planning == request.planning;
    std::unique_ptr<frmSelector> dialog;
    if (again) {
        // Ownership moves to the unique_ptr and the kept entry is emptied at once, so the dialog
        // has a single owner while its modal loop runs.
        dialog.reset(kept.dialog.data());
        kept = {};
    } else {
        ReleaseKeptScheduler();
        dialog = std::make_unique<frmSelector>(owner);
    }
    dialog->initializeForm(request.mode, request.assistant, request.param1, request.param2, request.param3);
    // A kept Scheduler already holds the schedule composed in the pass before; preloading applies
    // to a fresh one.
    if (!again && !preloadSchedule.isEmpty())
        dialog->SetWithValidRoutineString(preloadSchedule);
    dialog->UpdateButtonState();
    vb::ShowModal(dialog.get(), owner);
    RoutineSchedulerAnswer answer;
    answer.response = dialog->Response;
    if (modUI::SameText(answer.response, QStringLiteral("OK")))
        answer.schedule = dialog->GetRoutineStringFromSelector();
    // With no option chosen the answer keeps its default of -1.
    for (int i = 0; i < 3; ++i)
        if (dialog->opt.at(i)->Value())
            answer.timeSpanOption = i;
    // Releasing the pointer keeps the dialog alive past this call. The slot is empty by now,
    // because both branches above cleared it, so no earlier dialog is lost.
    if (request.planning != 0 && modUI::SameText(answer.response, QStringLiteral("Back"))) {
        kept.dialog = dialog.release();
        kept.planning = request.planning;
    }
    return answer;
}

// A planning other than the kept one changes nothing, so a late call cannot destroy the Scheduler
// of a newer planning.
void EndPlanning(int planning) {
    if (Kept().planning == planning)
        ReleaseKeptScheduler();
}

// The Time Span Editor as the Schedule Manager's planning asks it: the first
// pass starts from its saved inputs when asked and it has them, else from
// tomorrow to a month after the session date, every day of every week; a pass
// after "Back" shows the inputs of the pass before.
TimeSpanAnswer AskTimeSpan(QWidget* owner, const std::optional<QStringList>& previous, bool restoreSaved) {
    frmTimeSpan dialog(owner);
    // The saved state is restored first and the previous pass's data set after it, so that data
    // has the last word where both fill the same input.
    if (previous) {
        dialog.RestoreState();
        dialog.SetData(*previous);
    } else if (!(restoreSaved && dialog.RestoreState())) {
        // A session date that cannot be parsed falls back to the system date. With a session date
        // of 3/10/2024 the span runs from 3/11/2024 to 4/10/2024: the month is counted from the
        // session date, not from the start.
        const vb::Date today = vb::ParseDate(modMain::gstrToday).value_or(vb::Today());
        dialog.InitForm(vb::Format(vb::Variant(today + 1), QStringLiteral("m/d/yyyy")),
                        vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("m"), 1, today)), QStringLiteral("m/d/yyyy")),
                        QStringLiteral("All"), QStringLiteral("every"),
                        QStringLiteral("Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday|"));
        dialog.qvcbol_Click(1);
    }
    vb::ShowModal(&dialog, owner);
    TimeSpanAnswer answer;
    // A dialog closed without setting Response counts as cancelled.
    answer.response = dialog.Response.isEmpty() ? QStringLiteral("Cancel") : dialog.Response;
    answer.data = dialog.GetData();
    answer.fromWorksheet = dialog.qvchk && dialog.qvchk->Value();
    // The control is looked up with count before at, which would throw for a missing key. Without
    // a selection the worksheet stays unset, which differs from an empty name.
    if (QvCboList3* list = dialog.qvcbol.count(0) ? dialog.qvcbol.at(0) : nullptr; list && list->ListIndex() >= 0)
        answer.worksheet = list->List(list->ListIndex());
    answer.replace = dialog.opt.count(4) && dialog.opt.at(4)->Value();
    return answer;
}
} // namespace

void InstallForms() {
    Dialogs().timeSpanEditor = &AskTimeSpan;
    Dialogs().routineScheduler = &AskRoutineScheduler;
    Dialogs().endPlanning = &EndPlanning;
    Dialogs().dayScheduleForDate = [](QWidget* owner, const QString& assistant, const QDate& date) {
        ShowScheduleForDate(owner, assistant, date.toString(QStringLiteral("M/d/yyyy")));
    };
    Dialogs().selectAssistant = [](QWidget* owner, const QString& mode, const QDate& date) {
        // The date is passed on for "Instructions" alone; every other mode gets an empty string.
        const bool instructions = modUI::SameText(mode, QStringLiteral("Instructions"));
        const AssistantSelection s =
            SelectAssistant(mode, instructions ? date.toString(QStringLiteral("M/d/yyyy")) : QString(), owner);
        return AssistantChoice{s.response, s.assistant, s.autoSelect};
    };
    modShell::RegisterForm("frmGetAssistantAndTime",
                           [](QWidget* parent) -> QWidget* { return new frmGetAssistantAndTime(parent); });
    modShell::RegisterForm("frmCategory", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmCategory(parent);
        dialog->InitForm("New", "New Category", "&Name: ");
        return dialog;
    });
    modShell::RegisterForm("frmTimeSpan", [](QWidget* parent) -> QWidget* { return new frmTimeSpan(parent); });
    // The Schedule Manager, also the Master's module window 0.
    modShell::RegisterForm("frmMDISchedule", [](QWidget* parent) -> QWidget* { return new frmMDISchedule(parent); });
    auto& services = modShell::Services();
    // The capture copies the handler installed so far before the assignment replaces it, which
    // makes a chain. Master with index 0 is answered here; any other request goes to the previous
    // handler, or gives null when there was none.
    services.CreateModuleWindow =
        [previous = services.CreateModuleWindow](bool master, int index, QWidget* parent) -> modShell::QvModuleWindow* {
        if (master && index == 0)
            return new frmMDISchedule(parent);
        return previous ? previous(master, index, parent) : nullptr;
    };
    modShell::RegisterForm("frmTrainingTopic", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmTrainingTopic(parent);
        dialog->InitForm("New Job Application", "", 0);
        return dialog;
    });
    modShell::RegisterForm("frmAssistantSelector", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmAssistantSelector(parent);
        dialog->InitForMode("Worksheet", "");
        return dialog;
    });
    modShell::RegisterForm("frmSelector", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmSelector(parent);
        dialog->initializeForm("Schedule", "", vb::FormatDate(vb::Now(), "m/d/yyyy"));
        return dialog;
    });
    modShell::RegisterForm("frmScheduleForDay", [](QWidget* parent) -> QWidget* {
        auto* dialog = new frmScheduleForDay(parent);
        dialog->DisplayPreview("");
        return dialog;
    });

    // Select Assistant where its callers reach it: the day instructions and
    // the start of Emulating.
    modProbDomainScheduleRoutines::ScheduleDialogs().selectInstructionsAssistant = [](const QString& date,
                                                                                      QWidget* caller) {
        return AsChoice(SelectAssistant(QStringLiteral("Instructions"), date, MainWindowOr(caller)));
    };
    // This hook has no caller window to offer, so the owner is null while the main window is not
    // loaded.
    modMain::Services().selectAssistant = [] {
        return AsChoice(SelectAssistant(QStringLiteral("Checklist"), QString(), MainWindowOr(nullptr)));
    };
}

} // namespace modSchedule
