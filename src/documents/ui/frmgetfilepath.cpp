/*
 * Asks for a document's folder and name in a modal dialog and hands the answer back as a plain
 * structure. Ask builds the dialog over the main window, fills it through InitForm and waits. OK
 * and Cancel both arrive in cmd_Click, which sets Response and only hides the dialog, so Ask can
 * still read the list, the name box and the copy box before the object goes. InstallFilePathDialog
 * has to run before a document command can reach Ask.
 */
#include "documents/ui/frmgetfilepath.h"

#include "controls/qvchoice.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/ui/listhelpers.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/session.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "core/documentnames.h"
#include "platform/msgbox.h"
#include "platform/ui/fixedborder.h"
#include "platform/ui/modal.h"

#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// What's This texts of the dialog (help/whatsthis.tsv).
constexpr long kHelpFolderLabel = 22700;
constexpr long kHelpFolderList = 22701;
constexpr long kHelpNameLabel = 22702;
constexpr long kHelpCopyBox = 22703;

QRect Twips(int left, int top, int width, int height) {
    return QRect(modControls::TwipsToPixelsX(left), modControls::TwipsToPixelsY(top),
                 modControls::TwipsToPixelsX(width), modControls::TwipsToPixelsY(height));
}

QFont Verdana(double points) {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(points);
    return font;
}

// A name this file system can hold once ".htm" is added: the name limit
// counts bytes, so a long name of accented letters can be too long.
bool FitsFileSystem(const QString& name) {
    // ".htm" takes four of the 255 bytes, so 251 remain for the name. Where a letter such as "é"
    // is stored in two bytes, 125 of them fit (250 + 4 = 254) and 126 do not (252 + 4 = 256).
    return QFile::encodeName(name + ".htm").size() <= 255;
}

} // namespace

frmGetFilePath::frmGetFilePath(QWidget* parent) : QDialog(parent) {
    setObjectName("frmGetFilePath");
    setWindowTitle("Save As...");
    vb::SetFixedBorder(this);
    // The outer size less the borders and the title bar.
    setFixedSize(Twips(0, 0, 4710 - 90, 4110 - 30).size());

    fra = new QGroupBox(this);
    fra->setObjectName("fra");
    fra->setGeometry(Twips(120, 60, 4455, 3375));
    // Without tracking, Qt reports mouse moves only while a button is held, and eventFilter would
    // miss the pointer simply passing over the frame.
    fra->setMouseTracking(true);
    fra->installEventFilter(this);

    qvlbl[400] = new QvLabel3(fra);
    qvlbl[400]->setObjectName("qvlbl(400)");
    qvlbl[400]->setGeometry(Twips(120, 160, 660, 255));
    qvlbl[400]->setCaption("&Folder:");
    qvlbl[400]->setTabIndex(0);
    qvlbl[400]->setWhatsThisHelpId(kHelpFolderLabel);

    qvlst = new QvList3(fra);
    qvlst->setObjectName("qvlst");
    qvlst->setGeometry(Twips(120, 480, 4215, 1575));
    qvlst->setFontObject(Verdana(8.25));
    qvlst->setTabIndex(1);
    qvlst->setWhatsThisHelpId(kHelpFolderList);

    qvlbl[0] = new QvLabel3(fra);
    qvlbl[0]->setObjectName("qvlbl(0)");
    qvlbl[0]->setGeometry(Twips(120, 2235, 2715, 255));
    qvlbl[0]->setCaption("&File Name (Without Extension):");
    qvlbl[0]->setTabIndex(2);
    qvlbl[0]->setWhatsThisHelpId(kHelpNameLabel);
    for (QvLabel3* label : {qvlbl[400], qvlbl[0]}) {
        label->setAutoSize(true);
        label->setForeColor(0);
        label->setBackColor(modControls::vbButtonFace);
    }

    qvtxt = new QvText3(fra);
    qvtxt->setObjectName("qvtxt");
    qvtxt->setGeometry(Twips(120, 2520, 4215, 375));
    qvtxt->setBackColor(modControls::vbButtonFace);
    qvtxt->setFontObject(Verdana(8.25));
    qvtxt->setTabIndex(3);

    qvchk = new QvChk3(fra);
    qvchk->setObjectName("qvchk");
    qvchk->setGeometry(Twips(180, 3000, 1815, 255));
    qvchk->setCaption("Send/move copy");
    qvchk->setToolTipText("Send or move a copy");
    qvchk->setValue(false);
    qvchk->setTabIndex(4);
    qvchk->setWhatsThisHelpId(kHelpCopyBox);

    const char* captions[] = {"&OK", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        // OK starts at 2595 and Cancel at 3615 twips; with a width of 975 that leaves a gap of 45
        // between them.
        button->setGeometry(Twips(2595 + 1020 * i, 3645, 975, 375));
        button->setFont(Verdana(6.75));
        button->setStyleSheet("background-color: rgb(192, 192, 192)");
        // Neither button is the default: Enter means OK only in the name box.
        button->setAutoDefault(false);
        button->setDefault(false);
        // OK and Cancel get 5 and 6, continuing the indexes 0 to 4 given above. The order is
        // applied after this loop, once both buttons have theirs.
        modControls::SetControlTabIndex(button, 5 + i);
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives.
        connect(button, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        cmd[i] = button;
    }
    modControls::ApplyTabOrder(this);

    // The element type is spelled out because the pointers are of different control classes, from
    // which a plain braced list could not deduce one.
    for (QvControl* control : std::initializer_list<QvControl*>{qvchk, qvlbl[400], qvlbl[0], qvlst}) {
        control->setShowWhatsThisMenu(true);
        modControls::ShowHelpOnWhatsThis(control);
    }
    // eventFilter watches only the frame, so moves over the list need this connection of their
    // own.
    connect(qvlst, &QvControl::MouseMove, this,
            [this](int16_t&, int16_t&, float&, float&) { modControls::EndRollovers(this, qvlst); });
    // Enter in the name box takes the same path as a click on OK, checks included. Neither button
    // is a default and keyPressEvent swallows Enter, so the dialog itself adds no second OK.
    connect(qvtxt, &QvControl::KeyDown, this, [this](int16_t& keyCode, int16_t&) {
        if (keyCode == modControls::vbKeyReturn)
            cmd_Click(0);
    });

    setWindowIcon(QIcon(modUI::LoadResPicture(101, true)));
    LocIndepHK = new clsLocIndepHotKeys(this);
    modUI::StyleForm(this, LocIndepHK);
    LocIndepHK->Attach(this);
}

frmGetFilePath::~frmGetFilePath() {
    Response.clear();
}

void frmGetFilePath::InitForm(const QString& strRootSubFolder, const QString& strPath, const QString& strFileName) {
    modFileIO::FillDocumentFolderList(strRootSubFolder, *qvlst);
    // The list must be filled first, since the folder to select is looked for among its items.
    modUI::SelectListItemByText(*qvlst, strPath);
    qvtxt->setText(strFileName);
}

QString frmGetFilePath::GetRelativePath() const {
    const int index = qvlst->ListIndex();
    return index < 0 ? QString() : qvlst->List(index);
}

QString frmGetFilePath::GetFileName() const {
    const QString name = qvtxt->Text();
    return modValidation::IsBlank(name) ? QString() : name;
}

// Cancel skips the checks. For OK they run one after another, and the first that fails shows its
// message and returns with the dialog still open and Response unchanged. Only a name and folder
// that pass them all set "OK".
void frmGetFilePath::cmd_Click(int index) {
    if (index == 1) {
        Response = "Cancel";
        hide();
        return;
    }
    const QString name = qvtxt->Text();
    auto focusName = [this] {
        if (qvtxt->isEnabled() && qvtxt->isVisible())
            qvtxt->setFocus();
    };
    // Comes before the other name checks. A name too long for the file system gets the same
    // message as one with characters that are not allowed.
    if (!modValidation::IsValidFileName(name) || !FitsFileSystem(name)) {
        modValidation::ShowInvalidNameCharsMsg(this, "File Name", qvtxt);
        repaint();
        focusName();
        return;
    }
    // The extension is added by code, so a typed "Report.htm" or "Report.v2" is refused while
    // "Report" goes on to the next check.
    if (name.contains('.')) {
        vb::MsgBox("Invalid file name." + CRLF + CRLF + "Omit the extension and periods for the  " + CRLF +
                       "for the program's internal record  " + CRLF + "keeping." + CRLF + CRLF,
                   vb::vbOKOnly | vb::vbExclamation);
        focusName();
        return;
    }
    // Reserved names are tested with the extension on, so "Report" is looked up as "Report.htm".
    if (modFileIO::IsReservedDocumentName(name + ".htm")) {
        vb::MsgBox("Invalid file name." + CRLF + CRLF + "The file name you entered is reserved.   " + CRLF +
                       "Enter a different file name and  " + CRLF + "try again." + CRLF + CRLF,
                   vb::vbOKOnly | vb::vbExclamation);
        focusName();
        return;
    }
    // The folder is checked last: when both the name and the folder are wrong, the user hears
    // about the name first.
    if (qvlst->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(this, "Folder", qvlst);
        if (qvlst->isEnabled() && qvlst->isVisible())
            qvlst->setFocus();
        return;
    }
    Response = "OK";
    hide();
}

// QDialog would close on Esc and press a default button on Enter. Accepting these keys here stops
// both, so Esc cannot end the dialog with Response left empty; other keys keep their usual
// handling.
void frmGetFilePath::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc have no meaning of their own here.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// Only observes: the move is still passed on to the base class, so the frame handles it as usual.
bool frmGetFilePath::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fra && event->type() == QEvent::MouseMove)
        modControls::EndRollovers(this, fra);
    return QDialog::eventFilter(watched, event);
}

// Blocks until the dialog is closed. The answer is filled in whatever way it ended, so a caller
// must look at the response before using the folder and name.
modFileIO::FilePathAnswer frmGetFilePath::Ask(const modFileIO::FilePathRequest& request) {
    modMain::SessionServices& services = modMain::Services();
    // Each service is tested before it is called, and the window is asked for only once it is
    // reported as loaded. Otherwise the owner is null and the dialog stands without a parent.
    QWidget* owner = services.mainWindowLoaded && services.mainWindowLoaded() && services.mainWindow
                         ? services.mainWindow()
                         : nullptr;
    frmGetFilePath dialog(owner);
    // An empty caption keeps the "Save As..." set by the constructor.
    if (!request.caption.isEmpty())
        dialog.setWindowTitle(request.caption);
    // The hidden box keeps the unchecked value from the constructor, so the answer then says no
    // copy.
    if (!request.showCopyBox)
        dialog.qvchk->setVisible(false);
    dialog.InitForm(request.rootFolder, request.currentFolder, request.proposedName);
    vb::ShowModal(&dialog, owner);
    if (owner && owner->isVisible() && services.refreshScreen)
        services.refreshScreen();

    modFileIO::FilePathAnswer answer;
    answer.response = dialog.Response;
    answer.relativePath = dialog.GetRelativePath();
    answer.fileName = dialog.GetFileName();
    answer.copy = dialog.qvchk->Value();
    return answer;
}

namespace modFileIO {

void InstallFilePathDialog() {
    SetFilePathAsker(&frmGetFilePath::Ask);
}

} // namespace modFileIO
