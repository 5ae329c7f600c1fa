#include "core/ui/frmlogin.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "core/globals.h"
#include "core/startup.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/session.h"
#include "core/ui/styleform.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/vberror.h"
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

namespace {
QPointer<frmLogin>& loginWindow() {
    static QPointer<frmLogin> window;
    return window;
}

const QString kNoUserText = "Invalid user name or passcode.\r\n\r\n"
                            "The user name %1 passcode you entered\r\n"
                            "is not associated with a program user.\r\n\r\n"
                            "Check your spelling and capitalization\r\n"
                            "and try again.\r\n\r\n";

QRect Twips(int left, int top, int width, int height) {
    return QRect(modControls::TwipsToPixelsX(left), modControls::TwipsToPixelsY(top),
                 modControls::TwipsToPixelsX(width), modControls::TwipsToPixelsY(height));
}
} // namespace

frmLogin::frmLogin(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmLogin");
    setWindowTitle("Log In - Quorvane");
    setFixedSize(Twips(0, 0, 5025, 1875).size());
    auto* img = new QLabel(this);
    img->setObjectName("img");
    img->setGeometry(Twips(120, 120, 480, 480));
    fra = new QGroupBox(this);
    fra->setObjectName("fra");
    fra->setGeometry(Twips(780, -30, 4095, 1215));
    lbl[0] = new QvLabel3(fra);
    lbl[0]->setObjectName("lbl(0)");
    lbl[0]->setGeometry(Twips(120, 240, 1080, 255));
    lbl[0]->setCaption("&User Name:");
    lbl[0]->setWhatsThisHelpId(21300);
    lbl[0]->setTabIndex(1);
    cbo = new QvCbo3(fra);
    cbo->setObjectName("cbo");
    cbo->setGeometry(Twips(1440, 240, 2535, 420));
    cbo->setWhatsThisHelpId(21300);
    cbo->setTabIndex(2);
    lbl[1] = new QvLabel3(fra);
    lbl[1]->setObjectName("lbl(1)");
    lbl[1]->setGeometry(Twips(120, 720, 930, 255));
    lbl[1]->setCaption("&Passcode:");
    lbl[1]->setWhatsThisHelpId(21301);
    lbl[1]->setTabIndex(3);
    txt = new QLineEdit(fra);
    txt->setObjectName("txt");
    txt->setGeometry(Twips(1395, 720, 2565, 375));
    txt->setEchoMode(QLineEdit::Password);
    const QStringList captions = {"&OK", "&Cancel", "&Help"};
    for (int i = 0; i < 3; ++i) {
        cmd[i] = new QvCmd3(this);
        cmd[i]->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        cmd[i]->setGeometry(Twips(938 + 1200 * i, 1320, 1095, 420));
        cmd[i]->setCaption(captions[i]);
        cmd[i]->setWhatsThisHelpId(21302 + i);
        cmd[i]->setTabIndex(5 + i);
        connect(cmd[i], &QvCmd3::Click, this, [this, i] { cmd_Click(i); });
    }
    setTabOrder(cbo, txt);
    setTabOrder(txt, cmd[0]);
    setTabOrder(cmd[0], cmd[1]);
    setTabOrder(cmd[1], cmd[2]);
    cbo->installEventFilter(this);
    txt->installEventFilter(this);
    for (QWidget* child : cbo->findChildren<QWidget*>())
        child->installEventFilter(this);
}

frmLogin::~frmLogin() {
    delete LocIndepHK;
}

bool frmLogin::Load() {
    modMain::gintColorScheme = 20;
    LocIndepHK = new clsLocIndepHotKeys;
    modMain::TryStep([this] { modUI::StyleForm(this, LocIndepHK); });
    LocIndepHK->Attach(this);
    modMain::TryStep([this] { setWindowIcon(QIcon(modUI::LoadResPicture(10, true))); });
    modMain::gstrHelpFile = modMain::gstrProgramPath + "/QuorvPwd.chm";
    try {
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
        cbo->setText(QString());
    } catch (const vb::VBError& error) {
        Fatal(error.number(), error.description(), "load");
        return false;
    }
    return true;
}

void frmLogin::Fatal(int number, const QString& description, const QString& where) {
    QApplication::restoreOverrideCursor();
    if (number == vb::errDataFileNotFound)
        vb::MsgBox("Missing file.\r\n\r\nThe program could not find\r\nthe 'Quorv.dat' file.\r\n\r\n"
                   "Be sure the file is in the program folder\r\nand try again.\r\n\r\n",
                   vb::vbCritical);
    else
        vb::MsgBox(
            QStringLiteral("Critical error.\r\n\r\nAn unexpected error is preventing\r\nprogram execution.\r\n\r\n"
                           "Error number %1.  %2.\r\n\r\nThe program will now shut down.\r\n\r\n")
                .arg(number)
                .arg(description),
            vb::vbCritical);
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

void frmLogin::OK() {
    static const QRegularExpression nonBlank(QStringLiteral("\\S+"));
    const QString user = cbo->Text();
    const QString pass = txt->text();
    if (!nonBlank.match(pass).hasMatch() || !nonBlank.match(user).hasMatch()) {
        vb::MsgBox(kNoUserText.arg("or"), vb::vbCritical);
        cbo->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    modMain::gstrCurrentUser = "";
    try {
        modMain::gstrCurrentUser = modMain::CheckLogin(user, pass);
    } catch (const vb::VBError& error) {
        Fatal(error.number(), error.description(), "cmd_click");
        return;
    }
    QApplication::restoreOverrideCursor();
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
    deleteLater();
}

void frmLogin::Cancel() {
    hide();
    m_programUnload = true;
    if (modMain::StartNewInstance() == 0) {
        modFileIO::LogError("Application could not restart in frmLogin cmd_click for cancel.");
        vb::MsgBox("The program could not restart.  You will have to restart manually.", vb::vbCritical);
    }
    modMain::EndProgram();
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OK();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmLogin::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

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
    loginWindow() = window;
    if (!window->Load()) {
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
