/*
 * Hands the assistant's windows and dialogs to the rest of the program as callbacks. The shell
 * gets factories under form names and toolbar places, the session services get the checklist's
 * answers, and the payroll hook gets the time sheet dialog. InstallForms does the handing over,
 * and the windows are built inside the factories. The checklist callbacks look the window up at
 * each call, so they have an answer before it exists and after it is gone.
 * ShowTimeSheetEntryDialog serves both the log-off and the payroll commands.
 */
#include "assistant/assistantforms.h"

#include "assistant/frmfillin.h"
#include "assistant/frmmdiassistantchecklist.h"
#include "assistant/frmmdiassistantcontact.h"
#include "assistant/frmmdiassistantschedule.h"

#include "assistant/frmmdiassistanttimesheet.h"
#include "assistant/frmtimesheetentry.h"
#include "assistant/frmtimesheetentrydetails.h"
#include "controls/qvlist3.h"
#include "core/ui/session.h"
#include "payroll/payrollforms.h"
#include "platform/ui/modal.h"
#include "shell/placeholdermodule.h"
#include "shell/shellservices.h"

#include <memory>

namespace modAssistant {

QString ShowTimeSheetEntryDialog(QWidget* owner, const QString& mode, const QString& entryId) {
    QWidget* main = modMain::Services().mainWindow();
    if (!owner)
        owner = main;
    QString response;
    // Case is ignored, and any mode other than "View" opens the editor. The viewer branch leaves
    // response empty, so a caller can only get an answer from the editor.
    if (mode.compare(QLatin1String("View"), Qt::CaseInsensitive) == 0) {
        std::unique_ptr<frmTimeSheetEntryDetails> viewer;
        {
            // The inner block ends the hourglass once the entry is loaded; declared outside it,
            // the busy pointer would last for as long as the dialog is open.
            vb::Hourglass busy;
            viewer = std::make_unique<frmTimeSheetEntryDetails>(owner);
            viewer->InitForm(entryId);
        }
        vb::ShowModal(viewer.get(), main);
    } else {
        std::unique_ptr<frmTimeSheetEntry> editor;
        {
            vb::Hourglass busy;
            editor = std::make_unique<frmTimeSheetEntry>(owner);
            editor->InitForm(entryId);
        }
        vb::ShowModal(editor.get(), main);
        // Must be read here, since the editor is destroyed when this branch ends.
        response = editor->Response;
    }
    modMain::Services().refreshScreen();
    return response;
}

namespace {
// A module window of the assistant's set: by name, and as the window of its toolbar button.
template <class W> void RegisterAssistantWindow(const QString& name, int index) {
    modShell::RegisterForm(name, [](QWidget* parent) -> QWidget* { return new W(parent); });
    // The same class is registered a second time because this registry takes a QvModuleWindow
    // pointer where the other takes a plain QWidget.
    modShell::RegisterModuleWindow(false, index,
                                   [](QWidget* parent) -> modShell::QvModuleWindow* { return new W(parent); });
}
} // namespace

void InstallForms() {
    modShell::RegisterForm(QStringLiteral("frmTimeSheetEntry"), [](QWidget* parent) -> QWidget* {
        auto* editor = new frmTimeSheetEntry(parent);
        // A form opened by its name brings no entry number, so the editor starts with "-1", as it
        // does for the log-off below.
        editor->InitForm(QStringLiteral("-1"));
        return editor;
    });
    modShell::RegisterForm(QStringLiteral("frmTimeSheetEntryDetails"),
                           [](QWidget* parent) -> QWidget* { return new frmTimeSheetEntryDetails(parent); });
    RegisterAssistantWindow<frmMDIAssistantChecklist>(QStringLiteral("frmMDIAssistantChecklist"), 0);
    RegisterAssistantWindow<frmMDIAssistantSchedule>(QStringLiteral("frmMDIAssistantSchedule"), 1);
    RegisterAssistantWindow<frmMDIAssistantTimeSheet>(QStringLiteral("frmMDIAssistantTimeSheet"), 2);
    RegisterAssistantWindow<frmMDIAssistantContact>(QStringLiteral("frmMDIAssistantContact"), 3);
    modShell::RegisterForm(QStringLiteral("frmFillIn"), [](QWidget* parent) -> QWidget* { return new frmFillIn(parent); });
    // Log-off and the time sheet entry ask the loaded checklist; without one nothing was scheduled.
    // A checklist that cannot be read counts -1, having said so.
    modMain::SessionServices& s = modMain::Services();
    s.checklistCount = [] {
        auto* w = frmMDIAssistantChecklist::Instance();
        return w ? w->WholeListCount() : 0;
    };
    s.checklistAllChecked = [] {
        auto* w = frmMDIAssistantChecklist::Instance();
        return w ? w->IsAllItemsChecked() : true;
    };
    s.completedRoutines = [] {
        auto* w = frmMDIAssistantChecklist::Instance();
        return w ? w->GetCompletedRoutines() : QString();
    };
    s.resetChecklist = [] {
        if (auto* w = frmMDIAssistantChecklist::Instance())
            w->ResetChecks();
    };
    modMain::Services().timeSheetEntry = [] { return ShowTimeSheetEntryDialog(nullptr, QStringLiteral("Edit"), "-1"); };
    modProbDomainFinancial::TimeSheetEntryHooks().showEntry = &ShowTimeSheetEntryDialog;
}

} // namespace modAssistant
