// The commands timed through the real windows, offscreen: log off to the login
// window and switching between module windows.
#include "benchcommands.h"

#include "assistant/frmtimesheetentry.h"
#include "core/datastore.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/session.h"
#include "model/payroll/financial.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/vbdate.h"
#include "platform/shell.h"
#include "platform/ui/modal.h"
#include "shell/frmmdimain.h"
#include "shell/modulewindow.h"
#include "program/sessionhooks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <memory>

namespace quorvbench {
namespace {

// A data folder of its own for a session through the windows: the data file
// and the federal tax figures.
void CopyHousehold(const QString& from, const QString& to) {
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QString& name : {QStringLiteral("Quorv.dat"), modProbDomainFinancial::kFederalTaxFileName})
        QFile::copy(from + "/" + name, to + "/" + name);
}

// The program started on the data folder until its login window shows; true
// when it showed.
bool StartToLogin(const QString& folder) {
    QProcess quorv;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUORV_DATA_DIR", folder);
    // The settings of this process, where the session's start found the inception date.
    const QString settings = vb::SettingsFile();
    env.insert("QUORV_SETTINGS_FILE", settings.isEmpty() ? folder + "/Quorvane.ini" : settings);
    env.remove("QUORV_PROGRAM_DIR");
    quorv.setProcessEnvironment(env);
    quorv.start(modMain::ProgramFile(), {"--time-to-login"});
    if (!quorv.waitForFinished(20000)) {
        quorv.kill();
        quorv.waitForFinished();
        return false;
    }
    return quorv.exitStatus() == QProcess::NormalExit && quorv.exitCode() == 0 &&
           quorv.readAllStandardOutput().contains("login window shown");
}

// While a session runs through the windows: every question is answered Yes and
// every other box OK, the time sheet editor is confirmed and every other modal
// dialog closed, the restart starts the program until its login window shows,
// and the end of the program only says so.
struct WindowPlace {
    QString household, folder;
    bool open = false;
    bool loginShown = false;
    bool ended = false;
    QStringList boxes;
    vb::MsgBoxHandler savedBoxes;
    vb::ModalHandler savedModal;
    vb::ShellHandler savedShell;
    modMain::EndProgramHandler savedEnd;

    void Install() {
        savedBoxes = vb::SetMsgBoxHandler([this](const vb::MsgBoxCall& call) {
            boxes << call.prompt;
            return (call.buttons & 0xf) == vb::vbYesNo ? int(vb::vbYes) : int(vb::vbOK);
        });
        savedModal = vb::SetModalHandler([](QDialog* d) {
            if (auto* entry = qobject_cast<frmTimeSheetEntry*>(d)) {
                entry->cmd[0]->click();
                return d->result();
            }
            return int(QDialog::Rejected);
        });
        savedShell = vb::SetShellHandler([this](const vb::ShellCall& call) -> qint64 {
            if (call.kind != vb::ShellCall::Start || call.program != modMain::ProgramFile())
                return 0;
            loginShown = StartToLogin(folder);
            return loginShown ? 1 : 0;
        });
        savedEnd = modMain::SetEndProgramHandler([this](int) { ended = true; });
    }
    void Uninstall() {
        vb::SetMsgBoxHandler(savedBoxes);
        vb::SetModalHandler(savedModal);
        vb::SetShellHandler(savedShell);
        modMain::SetEndProgramHandler(savedEnd);
    }
    // A session of the user on a fresh copy of the household.
    void Start(const QString& user) {
        End();
        static const bool hooked = (modProgram::InstallSessionHooks(), true);
        Q_UNUSED(hooked);
        CopyHousehold(household, folder);
        Install();
        modMain::gstrDataPath = folder;
        modMain::gstrCurrentUser = user;
        modMain::gbEmulating = false;
        modMain::gbFirstRun = false;
        loginShown = ended = false;
        boxes.clear();
        vb::SaveSetting("InceptionDate", modMain::gstrInceptionDate);
        vb::SetClockForTests(QDateTime(LastDay(), QTime(10, 0)));
        modMain::StartSession();
        QApplication::processEvents();
        // The visit lasts two hours, so that its time sheet entry is valid.
        vb::SetClockForTests(QDateTime(LastDay(), QTime(12, 0)));
        open = true;
    }
    // Ends a session the log-off left running (it ends its own).
    void End() {
        if (!open)
            return;
        open = false;
        if (QWidget* main = modShell::frmMDIMain::Instance()) {
            modShell::frmMDIMain::Instance()->Unload();
            delete main;
        }
        modMain::CloseDataStore();
        Uninstall();
        modMain::gstrDataPath = household;
        modMain::gstrCurrentUser = QStringLiteral("Master");
    }
};

std::shared_ptr<WindowPlace>& Place() {
    static std::shared_ptr<WindowPlace> place;
    return place;
}

} // namespace

void CloseWindowSession() {
    if (Place())
        Place()->End();
}

QList<Command> WindowCommands(const Household& h, const QString& dataFolder, const QString& scratchFolder) {
    QList<Command> list;
    CloseWindowSession();
    auto place = Place() = std::make_shared<WindowPlace>();
    place->household = dataFolder;
    place->folder = scratchFolder + "/windows";

    // Log off to the login window: the windows closed, the data file closed and
    // compacted, and the program started again until its login window shows.
    const auto logOff = [place](const QString& user) {
        Command c{"Log off to the login window, " + QString(user == "Master" ? "Master" : "assistant"),
                  [place] {
                      int16_t save = 0;
                      const int16_t cancelled = modMain::LogOff(save, true);
                      QApplication::processEvents();
                      // The log-off ended the session itself.
                      place->open = false;
                      place->Uninstall();
                      modMain::gstrDataPath = place->household;
                      const bool whole = cancelled == 0 && place->ended && place->loginShown &&
                                         QFile::exists(place->folder + "/Quorv.dat") &&
                                         !QFile::exists(place->folder + "/temp.dat");
                      if (!whole)
                          std::fprintf(stderr, "log-off: %s\n", qPrintable(place->boxes.join(" | ")));
                      return whole ? 1 : 0;
                  },
                  {}, true, 1};
        c.prepare = [place, user] { place->Start(user); };
        return c;
    };
    list << logOff(QStringLiteral("Master"));
    if (!h.active.isEmpty())
        list << logOff(h.active.first());

    // Switching between the Master's module windows: the first show of each in
    // this process (the first one shows with the session), then every switch
    // from one to another.
    const QList<int> modules = {0, 1, 2, 3, 4};
    const auto click = [](int index) {
        modShell::frmMDIMain* main = modShell::frmMDIMain::Instance();
        if (!main)
            return 0;
        main->qvcmd_click(index);
        QApplication::processEvents();
        main->repaint();
        return main->frmCur() && main->frmCur()->ModuleIndex() == index && main->frmCur()->isVisible() ? 1 : 0;
    };
    // "Payroll" for the Payroll Manager.
    const auto name = [](int index) { return modShell::ModuleCaptionName(true, index).section(' ', 0, 0); };
    for (const int to : modules.mid(1)) {
        Command first{"Window first show: " + name(to), [=] {
                          return click(to);
                      },
                      {}, false, 1};
        first.once = true;
        first.prepare = [=] {
            if (!place->open)
                place->Start(QStringLiteral("Master"));
        };
        list << first;
    }
    for (const int from : modules)
        for (const int to : modules) {
            if (from == to)
                continue;
            Command c{"Window " + name(from) + " > " + name(to), [=] { return click(to); }, {}, false, 1};
            c.prepare = [=] {
                if (!place->open)
                    place->Start(QStringLiteral("Master"));
                click(from);
            };
            list << c;
        }
    return list;
}

} // namespace quorvbench
