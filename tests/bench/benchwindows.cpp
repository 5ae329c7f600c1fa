// The commands timed through the real windows, offscreen: log off to the login
// window and switching between module windows.
#include "benchcommands.h"

#include "assistant/frmtimesheetentry.h"
#include "controls/qvlv3.h"
#include "core/ui/listhelpers.h"
#include "documents/fileio.h"
#include "documents/ui/docsearchui.h"
#include "core/datastore.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/session.h"
#include "model/payroll/financial.h"
#include "platform/format.h"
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

// A memo folder of many documents listed in the Memo Inbox's report list, shown
// at its size: the listing from the files (rows added, sorted by date, columns
// fitted), and a click on the Date heading with the rows in name order.
struct DocumentListPlace {
    QString folder;  // the data folder whose "My Inbox" holds the documents
    std::unique_ptr<QWidget> window;
    QvLV3* list = nullptr;

    DocumentListPlace(const QString& scratchFolder, int documents)
        : folder(scratchFolder + QStringLiteral("/documents-%1").arg(documents)) {
        const QString inbox = folder + "/My Inbox";
        QDir(inbox).removeRecursively();
        QDir().mkpath(inbox);
        for (int i = 0; i < documents; ++i) {
            // Ten years of memos, a few on the same day.
            const QString date = vb::FormatDate(vb::Date::fromQDate(LastDay().addDays(-((i * 7919) % 3650))), "m/d/yy");
            const QString page = modFileIO::GetHtmlDoctype() + "<html><head>" + modFileIO::GetHtmlMetaTags() +
                                 modFileIO::GetDocumentMetaTags("ms", "Ann", date) + "<title>Memo</title>" +
                                 "</head><body><p>The memo of " + date + ".</p></body></html>\r\n";
            QFile f(inbox + QStringLiteral("/Memo %1.htm").arg(i + 1, 5, 10, QLatin1Char('0')));
            if (!f.open(QIODevice::WriteOnly) || f.write(page.toUtf8()) < 0)
                throw std::runtime_error("a document could not be written");
        }
        window = std::make_unique<QWidget>();
        window->resize(640, 480);
        list = new QvLV3(window.get());
        list->setGeometry(modControls::TwipsRect(5040, 2280, 2895, 1770));
        modUI::SetDocumentListHeadings(*list);
        list->setLeastColumnTexts({QString(), QString(), QStringLiteral("12/28/2026")});
        window->show();
        QApplication::processEvents();
    }
    // The rows as the Inbox lists them, from the files: their number.
    int List() {
        const QString data = std::exchange(modMain::gstrDataPath, folder);
        modFileIO::SearchDocuments(window.get(), *list, QStringLiteral("My Inbox"), QString(), QString(), QString(),
                                   QString(), nullptr, true);
        modMain::gstrDataPath = data;
        QApplication::processEvents();
        return list->ListItemsCount();
    }
    // The documents read from the files, as the listing reads them: its floor.
    int Read() const {
        const QString data = std::exchange(modMain::gstrDataPath, folder);
        const int rows = int(modFileIO::FindDocuments(QStringLiteral("My Inbox"), {}).size());
        modMain::gstrDataPath = data;
        return rows;
    }
    // A click on a heading (1-based), as the window sorts on it.
    int Sort(int column) {
        modDataOps::SortListViewOnColumnClick(*list, column, 3);
        QApplication::processEvents();
        return list->ListItemsCount();
    }
};

QList<Command> DocumentListCommands(const QString& scratchFolder) {
    QList<Command> list;
    for (const int documents : {1500, 5000}) {
        auto place = std::make_shared<DocumentListPlace>(scratchFolder, documents);
        list.append({QStringLiteral("Memo list of %1 documents").arg(documents), [place] { return place->List(); },
                     [place] { return place->Read(); }, false, documents});
        Command sort{QStringLiteral("Date sort of %1 documents").arg(documents), [place] { return place->Sort(3); },
                     {}, false, documents};
        // Listed, then in name order, as the user has them before the click.
        sort.prepare = [place] {
            if (place->list->ListItemsCount() == 0)
                place->List();
            place->list->setSortOrder(1);
            place->Sort(1);
            place->list->setSortOrder(1);
        };
        list << sort;
    }
    return list;
}

} // namespace

void CloseWindowSession() {
    if (Place())
        Place()->End();
}

QList<Command> WindowCommands(const Household& h, const QString& dataFolder, const QString& scratchFolder) {
    QList<Command> list = DocumentListCommands(scratchFolder);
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
