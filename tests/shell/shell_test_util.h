/*
 * Runs the shell's main window with its surroundings replaced. ShellFixture swaps services for
 * lambdas and supplies a RecordingModule for each module window; all write to one Log, so calls
 * from both appear in the order they happened. SetUp builds no window: a test first sets the user,
 * the flags or configure, then calls StartSession, and only after that can it use Cur. The windows
 * point into the fixture's log, so they have to go before it.
 */
#pragma once
// A session around the main window: the user, the font sizes, scripted
// session services, and recording module windows in place of the managers.
#include "core/appoptions.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/statefiles.h"
#include "shell/frmmdimain.h"
#include "shell/placeholdermodule.h"
#include "shell/shellservices.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <array>
#include <memory>

namespace shelltest {

struct Log {
    QStringList calls;  // "RestoreState 2", "UpdateFont 2", ...
    // Counts entries equal to the whole text: "Load 2" does not count "Load 20", and an entry with
    // an argument needs that argument or a filter.
    int count(const QString& call) const { return int(calls.count(call)); }
};

// A module window that records the contract's calls and keeps its pane in its
// own state file, as the real managers do.
class RecordingModule : public modShell::PlaceholderModuleWindow, public modShell::IPayrollManagerWindow {
public:
    // The log is borrowed and has to outlive the window, whose destructor still writes to it.
    RecordingModule(bool master, int index, QWidget* parent, Log* log)
        : PlaceholderModuleWindow(master, index, parent), m_log(log) {}
    ~RecordingModule() override { m_log->calls << QStringLiteral("Destroyed %1").arg(ModuleIndex()); }
    void RestoreState() override {
        m_log->calls << QStringLiteral("RestoreState %1").arg(ModuleIndex());
        const QStringList v = modUI::ReadStateFile(File());
        // A blank, a "-1" or too few values leave the pane alone; a saved "4" is applied as
        // qvcmd_click(4).
        if (v.size() >= 2 && v[0] != "" && v[0] != "-1")
            qvcmd_click(v[0].toInt());
    }
    void SaveState() override {
        m_log->calls << QStringLiteral("SaveState %1").arg(ModuleIndex());
        QFile f(modMain::gstrDataPath + "/" + File());
        if (f.open(QIODevice::WriteOnly))
            f.write(modUI::MakeStateLine({QString::number(Pane())}).toUtf8());
    }
    void UpdateFont() override { m_log->calls << QStringLiteral("UpdateFont %1").arg(ModuleIndex()); }
    void Form_Resize() override { m_log->calls << QStringLiteral("Form_Resize %1").arg(ModuleIndex()); }
    void Refresh() override { m_log->calls << QStringLiteral("Refresh %1").arg(ModuleIndex()); }
    QString File() const { return QStringLiteral("QuorvTestModule%1.tmp").arg(ModuleIndex()); }

    // Payroll Manager members.
    void UpdatePayCheck() override { m_log->calls << "UpdatePayCheck"; }
    void UpdateFinancialStatements() override { m_log->calls << "UpdateFinancialStatements"; }
    void RefreshRecordViews() override { m_log->calls << "RefreshRecordViews"; }
    bool ReInitFedTaxes() override {
        m_log->calls << "ReInitFedTaxes";
        return fedTaxesValid;
    }
    QString SelectedPeriodText() const override { return period; }
    bool PayCheckPaid() const override { return paid; }
    bool PayCheckHasSuppPay() const override { return suppPay; }
    // What the shell is told when it asks; a test sets only what departs from an unpaid Manual
    // check with valid taxes.
    QString period = QStringLiteral("Manual");
    bool paid = false, suppPay = false, fedTaxesValid = true;

private:
    Log* m_log;
};

class ShellFixture : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        modMain::gstrCurrentUser = "Master";
        modMain::gbEmulating = false;
        modMain::gstrCommandLine = "";
        modMain::gsngNormalFontSize = 8.0f;
        modMain::gsngLargeFontSize = 10.0f;
        modMain::gsngFontSize = 8.0f;
        modMain::gbMainLoading = false;
        modMain::gAppOptions.Init("RecallDialogState`True`");
        modShell::ResetServices();
        auto& s = modShell::Services();
        // logOffResult is read at each call, so a test may change it after SetUp.
        s.LogOff = [this](bool save, std::optional<bool> cmd) {
            log.calls << QStringLiteral("LogOff %1 %2").arg(save).arg(cmd ? QString::number(*cmd) : "none");
            return logOffResult;
        };
        s.EndEmulating = [this] { log.calls << "EndEmulating"; };
        s.StartEmulating = [this](QWidget*) { log.calls << "StartEmulating"; };
        s.SendMemo = [this](QWidget*) { log.calls << "SendMemo"; };
        s.OpenWebPage = [this](const QString& a) { log.calls << "Open " + a; };
        s.CreateModuleWindow = [this](bool master, int index, QWidget* parent) -> modShell::QvModuleWindow* {
            log.calls << QStringLiteral("Load %1").arg(index);
            // configure runs before the window is handed over, so its settings are in place before
            // the shell calls the window.
            auto* m = new RecordingModule(master, index, parent, &log);
            if (configure)
                configure(m);
            return m;
        };
    }
    void TearDown() override {
        // The windows go first, while the log and the services they may call are still in place.
        main.reset();
        modShell::ResetServices();
        for (auto d : {modShell::ShellDialog::UserInfo, modShell::ShellDialog::FederalTaxes,
                       modShell::ShellDialog::TaxSettings, modShell::ShellDialog::Emergency,
                       modShell::ShellDialog::Inbox})
            modShell::RegisterDialog(d, {});
        Fixture::TearDown();
    }
    // The session start: load, restore (start module hidden), restyle, show.
    modShell::frmMDIMain* StartSession() {
        // The flag is true while the window is built and its state restored, and dropped before
        // the restyle and the show.
        modMain::gbMainLoading = true;
        main = std::make_unique<modShell::frmMDIMain>();
        main->setFrmCur(nullptr);
        main->RestoreState();
        modMain::gbMainLoading = false;
        main->UpdateFont();
        main->ShowCurrentModuleWindow();
        main->show();
        QApplication::processEvents();
        return main.get();
    }
    // The cast is unchecked; it holds as long as the CreateModuleWindow set in SetUp, which makes
    // RecordingModules, is kept.
    RecordingModule* Cur() const { return static_cast<RecordingModule*>(main->frmCur()); }
    QString StatePath() const { return dataFolder() + "/" + modShell::frmMDIMain::StateFileName(); }

    // Declared before main, so it is destroyed after it; the windows' destructors log.
    Log log;
    int logOffResult = 1;
    std::function<void(RecordingModule*)> configure;
    std::unique_ptr<modShell::frmMDIMain> main;
};

} // namespace shelltest
