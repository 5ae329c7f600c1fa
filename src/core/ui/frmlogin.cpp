/*
 * Shows the login window and takes the user from there into a session or out of the program.
 * ShowLoginWindow builds the window, runs Load and shows it only if Load succeeds; the buttons and
 * the key preview then lead to the same OK and Cancel. A matched login is put in
 * modMain::gstrCurrentUser before StartSession runs. The flag m_programUnload is raised wherever
 * the code itself finishes with the window, so that closeEvent ends the program just for a close
 * that came from outside.
 */
#include "core/ui/frmlogin.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/folders.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/okcancelwindow.h"
#include "core/ui/session.h"
#include "core/ui/styleform.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/ui/fixedborder.h"
#include "platform/vberror.h"
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>

using modUI::TwipsRect;

namespace {
// A QPointer clears itself when the window is deleted, so LoginWindow() gives nullptr afterwards
// with no reset by the destructor.
QPointer<frmLogin>& loginWindow() {
    static QPointer<frmLogin> window;
    return window;
}

// The placeholder takes "or" when a field was left blank and "and" when both were filled but
// matched nobody.
const QString kNoUserText = "Invalid user name or passcode.\r\n\r\n"
                            "The user name %1 passcode you entered\r\n"
                            "is not associated with a program user.\r\n\r\n"
                            "Check your spelling and capitalization\r\n"
                            "and try again.\r\n\r\n";

} // namespace

frmLogin::frmLogin(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    vb::SetFixedBorder(this);
    setObjectName("frmLogin");
    setWindowTitle("Log In - Quorvane");
    setFixedSize(TwipsRect(0, 0, 5025, 1875).size());
    auto* img = new QLabel(this);
    img->setObjectName("img");
    img->setGeometry(TwipsRect(120, 120, 480, 480));
    img->setAlignment(Qt::AlignCenter);
    img->setPixmap(modUI::LoadResPicture(10, true)); // the program's icon picture
    fra = new QGroupBox(this);
    fra->setObjectName("fra");
    fra->setGeometry(TwipsRect(780, -30, 4095, 1215));
    modControls::SetControlTabIndex(fra, 0);
    const QStringList labels = {"&User Name:", "&Passcode:"};
    for (int i = 0; i < 2; ++i) {
        lbl[i] = new QvLabel3(fra);
        lbl[i]->setObjectName(QStringLiteral("lbl(%1)").arg(i));
        lbl[i]->setGeometry(TwipsRect(120, 240 + 480 * i, i == 0 ? 1080 : 930, 255));
        lbl[i]->setCaption(labels[i]);
        lbl[i]->setRolloverColor(65535);
        lbl[i]->setBackColor(modControls::vbButtonFace);
        lbl[i]->setWhatsThisHelpId(21300 + i);
        // Labels get 1 and 3, the two boxes 2 and 4, and the buttons 5 to 7, so a label stands
        // directly before its box in the tab order. Keep the numbers distinct when adding a
        // control.
        lbl[i]->setTabIndex(1 + 2 * i);
    }
    cbo = new QvCbo3(fra);
    cbo->setObjectName("cbo");
    cbo->setGeometry(TwipsRect(1440, 240, 2535, 420));
    cbo->setWhatsThisHelpId(21300);
    cbo->setTabIndex(2);
    txt = new QvText3(fra);
    txt->setObjectName("txt");
    txt->setGeometry(TwipsRect(1395, 720, 2565, 375));
    txt->setPasswordChar("*");
    txt->setBackColor(modControls::vbButtonFace);
    txt->setForeColor(modControls::vbButtonText);
    txt->setFormatText(QString());
    txt->setWhatsThisHelpId(21301); // the passcode box raises no What's This request
    txt->setTabIndex(4);
    const QStringList captions = {"&OK", "&Cancel", "&Help"};
    for (int i = 0; i < 3; ++i) {
        cmd[i] = new QvCmd3(this);
        cmd[i]->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        // The left edges are 938, 2138 and 3338 twips; with a width of 1095 that leaves 105
        // between neighbours.
        cmd[i]->setGeometry(TwipsRect(938 + 1200 * i, 1320, 1095, 420));
        cmd[i]->setCaption(captions[i]);
        cmd[i]->setRolloverBevel(true);
        cmd[i]->setShowWhatsThisMenu(true);
        cmd[i]->setWhatsThisHelpId(21302 + i);
        cmd[i]->setTabIndex(5 + i);
        connect(cmd[i], &QvCmd3::Click, this, [this, i] { cmd_Click(i); });
    }
    modControls::ApplyTabOrder(this);
    for (QvControl* c : std::initializer_list<QvControl*>{lbl[0], cbo, lbl[1], cmd[0], cmd[1], cmd[2]})
        modControls::ShowHelpOnWhatsThis(c);
    // Over the background the user-name box counts as the control under the mouse.
    modUI::EndRolloversOnMouseMoves(this, fra, cbo, {lbl[0], lbl[1], cmd[0], cmd[1], cmd[2]});
    modUI::PreviewOkCancelKeys(
        this, {cbo, txt}, [this] { OK(); }, [this] { Cancel(); });
}

// Load creates the hot keys without an owner, so they are deleted here. The pointer is still null
// if Load never ran, and deleting null does nothing.
frmLogin::~frmLogin() {
    delete LocIndepHK;
}

// The colour scheme is set before StyleForm runs. Styling and the icon go through TryStep, whereas
// a VBError while reading the Master's login goes to Fatal and ends the program. Both failure
// paths return false, and the caller must then not show the window.
bool frmLogin::Load() {
    modMain::gintColorScheme = 20;
    LocIndepHK = new clsLocIndepHotKeys;
    modMain::TryStep([this] { modUI::StyleForm(this, LocIndepHK); });
    LocIndepHK->Attach(this);
    modMain::TryStep([this] { setWindowIcon(QIcon(modUI::LoadResPicture(10, true))); });
    modMain::gstrHelpFile = modMain::gstrProgramPath + "/QuorvPwd.chm";
    try {
        // Tells a missing Master record, which is reported through the flag, from a read that
        // fails by throwing.
        bool hasMaster = false;
        const QString login = modMain::MasterLogin(&hasMaster);
        if (!hasMaster) {
            modFileIO::LogError("No record in rcsMaster at frmLogin load.");
            vb::MsgBox("This program has performed an illegal operation and will be shut down.", vb::vbCritical);
            m_programUnload = true;
            modMain::EndProgram();
            return false;
        }
        cbo->AddItem(login);
        // The Master's name is offered in the list but not filled in: the user has to pick or type
        // it.
        cbo->setText(QString());
    } catch (const vb::VBError& error) {
        Fatal(error.number(), error.description(), "load");
        return false;
    }
    return true;
}

// Reports the error, logs it and ends the program. The wait pointer is dropped first because OK
// calls this with it still set; Load sets none, and restoring is then a no-op in Qt. The caller
// must return straight after the call.
void frmLogin::Fatal(int number, const QString& description, const QString& where) {
    QApplication::restoreOverrideCursor();
    if (number == vb::errDataFileNotFound)
        vb::MsgBox("Missing file.\r\n\r\nThe program could not find\r\nthe 'Quorv.dat' file.\r\n\r\n"
                   "Be sure the file is in the program folder\r\nand try again.\r\n\r\n",
                   vb::vbCritical);
    else {
        // The message ends the description with its own full stop.
        QString sentence = description.trimmed();
        // "Disk full.." becomes "Disk full", to which the message adds one stop. The log below
        // gets the description unchanged.
        while (sentence.endsWith(QLatin1Char('.')))
            sentence.chop(1);
        vb::MsgBox(
            QStringLiteral("Critical error.\r\n\r\nAn unexpected error is preventing\r\nprogram execution.\r\n\r\n"
                           "Error number %1.  %2.\r\n\r\nThe program will now shut down.\r\n\r\n")
                .arg(number)
                .arg(sentence),
            vb::vbCritical);
    }
    // The description is filled in last, so a "%1" inside it cannot be taken for a placeholder by
    // a later arg().
    modFileIO::LogError(
        QStringLiteral("Error in frmLogin %1. Error.number: %2.  %3").arg(where).arg(number).arg(description));
    m_programUnload = true;
    hide();
    modMain::EndProgram();
}

void frmLogin::cmd_Click(int index) {
    if (index == 0)
        OK();
    else if (index == 1)
        Cancel();
    else
        vb::ShowHelpTopic(modMain::gstrProgramPath + "/QuorvPwd.chm", "UsingLogin.htm");
}

// Checks for blanks, looks the pair up, then starts the session. Override pointers stack in Qt, so
// each setOverrideCursor here needs its own restore; on a VBError from the lookup, Fatal does it.
void frmLogin::OK() {
    // Asks for at least one character that is not white space: "   " fails, " ann " passes. The
    // texts go to CheckLogin as typed, untrimmed.
    static const QRegularExpression nonBlank(QStringLiteral("\\S+"));
    const QString user = cbo->Text();
    const QString pass = txt->Text();
    if (!nonBlank.match(pass).hasMatch() || !nonBlank.match(user).hasMatch()) {
        vb::MsgBox(kNoUserText.arg("or"), vb::vbCritical);
        cbo->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Cleared before the lookup, so that a lookup that throws leaves no earlier user's name
    // behind.
    modMain::gstrCurrentUser = "";
    try {
        modMain::gstrCurrentUser = modMain::CheckLogin(user, pass);
    } catch (const vb::VBError& error) {
        Fatal(error.number(), error.description(), "cmd_click");
        return;
    }
    QApplication::restoreOverrideCursor();
    // A blank name is CheckLogin's answer for no match. The window stays open and the user may try
    // again.
    if (modValidation::IsBlank(modMain::gstrCurrentUser)) {
        vb::MsgBox(kNoUserText.arg("and"), vb::vbCritical);
        cbo->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    modMain::StartSession();
    QApplication::restoreOverrideCursor();
    m_programUnload = true;
    hide();
    // WA_DeleteOnClose acts on a close, not on hide(), so the window has to be deleted explicitly.
    // Deletion is deferred because this code may be running inside a click signal of one of the
    // window's own buttons.
    deleteLater();
}

void frmLogin::Cancel() {
    hide();
    m_programUnload = true;
    // A result of 0 means no new instance started. This one ends either way; the user is just told
    // to restart by hand.
    if (modMain::StartNewInstance() == 0) {
        modFileIO::LogError("Application could not restart in frmLogin cmd_click for cancel.");
        vb::MsgBox("The program could not restart.  You will have to restart manually.", vb::vbCritical);
    }
    modMain::EndProgram();
}

// The flag is raised before EndProgram, so a second close event arriving during shutdown does not
// call it again.
void frmLogin::closeEvent(QCloseEvent* event) {
    if (!m_programUnload) {
        // Closed by the user or the system: end without a new instance.
        m_programUnload = true;
        hide();
        modMain::EndProgram();
    }
    event->accept();
}

namespace modMain {
void ShowLoginWindow() {
    auto* window = new frmLogin;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Recorded before Load, so LoginWindow() already answers while the load steps run.
    loginWindow() = window;
    if (!window->Load()) {
        // The window was never shown or closed, so WA_DeleteOnClose would not remove it.
        window->deleteLater();
        return;
    }
    window->show();
    window->cbo->setFocus();
}

frmLogin* LoginWindow() {
    return loginWindow();
}
} // namespace modMain
