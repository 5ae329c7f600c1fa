// The least stand-ins for the windows of other parts that a session needs
// before those parts are in: a plain main window with a log-off button, an
// empty tip window and a Select Assistant that chooses nobody. The inbox count
// and the new-mail notice are the memo module's own (window-free).
#include "core/sessionuser.h"
#include "core/ui/session.h"
#include "model/memos/maildomain.h"
#include "platform/settings.h"
#include "platform/ui/modal.h"
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace modMain {
namespace {

class StandInMainWindow : public QMainWindow {
public:
    StandInMainWindow() {
        setObjectName("frmMDIMain");
        setAttribute(Qt::WA_DeleteOnClose, false);
        QString caption = "Quorvane";
        if (gbEmulating)
            caption += "  [Emulating " + gstrCurrentUser + "]";
        setWindowTitle(caption);
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        layout->addWidget(new QLabel(gstrCurrentUser, central));
        auto* logOff = new QPushButton("Lo&g Off", central);
        logOff->setObjectName("cmdLogOff");
        layout->addWidget(logOff);
        if (gbEmulating) {
            auto* back = new QPushButton("&Return", central);
            back->setObjectName("cmdReturn");
            layout->addWidget(back);
            connect(back, &QPushButton::clicked, this, [] { EndEmulating(); });
        }
        setCentralWidget(central);
        connect(logOff, &QPushButton::clicked, this, [] {
            int16_t save = 0;
            LogOff(save, true);
        });
        resize(480, 240);
    }
    bool unloading = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (!unloading && isVisible() && event->spontaneous()) {
            int16_t save = -1;
            event->setAccepted(LogOff(save) != 1);
            return;
        }
        event->accept();
    }
};

QPointer<StandInMainWindow>& standIn() {
    static QPointer<StandInMainWindow> window;
    return window;
}

void ShowTipWindow() {
    QDialog dialog(Services().mainWindow());
    dialog.setObjectName("frmTip");
    dialog.setWindowTitle("Tip of the Day");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("Welcome to Quorvane.", &dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    vb::ShowModal(&dialog, Services().mainWindow());
}

} // namespace

void ResetServices() {
    SessionServices& s = Services();
    s.mainWindow = []() -> QWidget* {
        if (!standIn())
            standIn() = new StandInMainWindow;
        return standIn();
    };
    s.mainWindowLoaded = [] { return !standIn().isNull(); };
    s.unloadMainWindow = [] {
        if (standIn()) {
            standIn()->unloading = true;
            standIn()->hide();
            delete standIn().data();
        }
    };
    s.restoreState = [] {};
    s.saveState = [] {};
    s.updateFont = [] {};
    s.refresh = [] {
        if (standIn())
            standIn()->update();
    };
    s.refreshScreen = s.refresh;
    s.updateViewMenuState = [] {};
    s.fileMenuClick = [](int) {};
    s.qvcmdClick = [](int) {};
    s.currentModule = []() -> QWidget* { return nullptr; };
    s.checklistCount = [] { return 0; };
    s.checklistAllChecked = [] { return true; };
    s.completedRoutines = [] { return QString(); };
    s.resetChecklist = [] {};
    // The assistant module installs its Time Sheet Editor; without it no entry
    // can be made, so the log-off does not go on.
    s.timeSheetEntry = [] { return QString(); };
    s.tipShowOnStartUp = [] { return vb::GetSetting("Show Tips at Startup " + gstrCurrentUser, "1").trimmed() == "1"; };
    s.showTip = ShowTipWindow;
    s.loginTip = [] {
        if (Services().tipShowOnStartUp()) {
            Services().showTip();
            Services().refresh();
        }
    };
    // The schedule module installs Select Assistant; until then nobody is chosen.
    s.selectAssistant = [] { return AssistantChoice{false, QString(), QStringLiteral("Cancel")}; };
    s.addAssistantsLoop = [](QWidget*) {};
    s.assistantsAdded = [] {};
    s.updateRemoteWorkstation = [](bool) {};
    s.syncFromRemoteWorkstation = [] {};
    s.saveMessageCount = modProbDomainMail::SaveMessageCount;
    s.notifyNewMail = modProbDomainMail::NotifyNewMail;
}

SessionServices& Services() {
    static SessionServices services;
    static bool ready = false;
    if (!ready) {
        ready = true;
        ResetServices();
    }
    return services;
}

} // namespace modMain
