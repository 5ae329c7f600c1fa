/*
 * Asks for the Master's user name and passcode, and hands the outcome to the caller through
 * Response and the two text boxes. The constructor does both the building and the load steps, so
 * the dialog is ready to run once constructed. OK and Cancel write Response before they end the
 * dialog. An empty Response therefore means that nothing has been decided, and closeEvent relies
 * on this to tell a click on the close box from a dialog already answered.
 */
#include "core/ui/frmselectmasterpasscode.h"

#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/folders.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/okcancelwindow.h"
#include "core/ui/styleform.h"
#include "core/usersettingschecks.h"
#include "platform/msgbox.h"
#include "platform/ui/fixedborder.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>

using modUI::TwipsRect;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

frmSelectMasterPasscode::frmSelectMasterPasscode(QWidget* parent)
    : QDialog(parent) {
    vb::SetFixedBorder(this);
    setObjectName("frmSelectMasterPasscode");
    setWindowTitle("Master User Name & Passcode Required");
    setFixedSize(TwipsRect(0, 0, 5190, 2895).size());

    auto* img = new QLabel(this);
    img->setObjectName("img");
    img->setGeometry(TwipsRect(120, 120, 480, 480));
    img->setAlignment(Qt::AlignCenter);
    img->setPixmap(modUI::LoadResPicture(10, true)); // the program's icon picture
    fra = new QGroupBox(this);
    fra->setObjectName("fra");
    fra->setGeometry(TwipsRect(780, 60, 4275, 2115));
    modControls::SetControlTabIndex(fra, 0);

    // Makes one label and files it under its index. The indexes are 0, 1 and 3: reading lbl[2]
    // with operator[] would quietly add a null pointer to the map.
    auto label = [this](int index, const QString& caption, const QRect& place, int tabIndex) {
        auto* l = new QvLabel3(fra);
        l->setObjectName(QStringLiteral("lbl(%1)").arg(index));
        l->setGeometry(place);
        l->setCaption(caption);
        l->setShowWhatsThisMenu(false);
        l->setTabIndex(tabIndex);
        lbl[index] = l;
    };
    auto box = [this](int index, const QRect& place, int tabIndex) {
        auto* t = new QvText3(fra);
        t->setObjectName(QStringLiteral("txt(%1)").arg(index));
        t->setGeometry(place);
        t->setTabIndex(tabIndex);
        txt[index] = t;
    };
    // The notice has the highest label index but is made first and gets tab index 1. After it come
    // label and box in turn, 2 to 5, then the buttons with 6 and 7.
    label(3,
          "The program requires a Master User Name and Passcode to activate Master User features on login. "
          "Caution! If you forget the login, you may have to re-install the program.",
          TwipsRect(120, 180, 4035, 855), 1);
    // Auto size has to be off before the geometry is given again below, or the label could shrink
    // once more.
    lbl[3]->setAutoSize(false);
    lbl[3]->setWordWrap(true);
    lbl[3]->setGeometry(TwipsRect(120, 180, 4035, 855)); // auto size had shrunk it to one line
    label(0, "&User Name:", TwipsRect(120, 1125, 1080, 255), 2);
    box(0, TwipsRect(1440, 1080, 2715, 375), 3);
    label(1, "&Passcode:", TwipsRect(120, 1605, 930, 255), 4);
    box(1, TwipsRect(1440, 1560, 2715, 375), 5);
    txt[1]->setPasswordChar("*");
    const QStringList captions = {"&OK", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = new QvCmd3(this);
        cmd[i]->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        // The left edges are 1740 and 2940 twips, which leaves 105 between the two buttons.
        cmd[i]->setGeometry(TwipsRect(1740 + 1200 * i, 2325, 1095, 420));
        cmd[i]->setCaption(captions[i]);
        cmd[i]->setRolloverBevel(true);
        cmd[i]->setTabIndex(6 + i);
        connect(cmd[i], &QvCmd3::Click, this, [this, i] { cmd_Click(i); });
    }
    modControls::ApplyTabOrder(this);

    modUI::EndRolloversOnMouseMoves(this, fra, fra, {lbl[0], lbl[1], lbl[3], cmd[0], cmd[1]});
    modUI::PreviewOkCancelKeys(
        this, {txt[0], txt[1]}, [this] { OK(); }, [this] { Cancel(); });

    // Load.
    modMain::gintColorScheme = 20;
    LocIndepHK = new clsLocIndepHotKeys(this);
    modMain::TryStep([this] { modUI::StyleForm(this, LocIndepHK); });
    LocIndepHK->Attach(this);
    modMain::TryStep([this] { setWindowIcon(QIcon(modUI::LoadResPicture(10, true))); });
    modMain::gstrHelpFile = modMain::gstrProgramPath + "/QuorvPwd.chm";
    // The dialog is not visible yet; Qt remembers the focus widget and gives it the focus once the
    // window is shown.
    txt[0]->setFocus();
}

frmSelectMasterPasscode::~frmSelectMasterPasscode() = default;

void frmSelectMasterPasscode::cmd_Click(int index) {
    if (index == 0)
        OK();
    else if (index == 1)
        Cancel();
}

// The user name is checked first, and the first entry that fails gets the message and the focus,
// with the dialog left open. The checks work on trimmed copies while the boxes keep what was
// typed: " anna " passes as "anna", but a caller reading txt(0) still finds the blanks.
void frmSelectMasterPasscode::OK() {
    // Checked as User Settings checks them, so that the stored login can be
    // kept there and typed again at the login; the caller drops surrounding blanks.
    if (!modUserChecks::IsValidLoginEntry(txt[0]->Text().trimmed())) {
        vb::MsgBox("Invalid User Name." + kCrLf + kCrLf + "User Names are between 4 and 14 alpha numeric " + kCrLf +
                       "characters." + kCrLf + kCrLf + "Type a valid User Name and try again." + kCrLf + kCrLf,
                   vb::vbCritical);
        update();
        txt[0]->setFocus();
        return;
    }
    if (!modUserChecks::IsValidLoginEntry(txt[1]->Text().trimmed())) {
        vb::MsgBox("Invalid Passcode." + kCrLf + kCrLf + "Passcodes are between 4 and 14 alpha numeric " + kCrLf +
                       "characters." + kCrLf + kCrLf + "Type a valid Passcode and try again." + kCrLf + kCrLf,
                   vb::vbCritical);
        update();
        txt[1]->setFocus();
        return;
    }
    // Written before accept(), so that a close event that comes with ending the dialog finds an
    // answer and does not ask the Cancel question.
    Response = "OK";
    accept();
}

// On No it returns with Response still empty and the dialog open, which closeEvent reads as a
// refusal to quit. Response must therefore not be set before the question is answered.
void frmSelectMasterPasscode::Cancel() {
    const int answer = vb::MsgBox("Warning!" + kCrLf + kCrLf + "The Master User Name and Passcode are " + kCrLf +
                                      "required to continue with the program." + kCrLf + kCrLf +
                                      "Continue to quit the program?" + kCrLf + kCrLf,
                                  vb::vbYesNo | vb::vbQuestion);
    if (answer != vb::vbYes)
        return;
    update();
    Response = "Cancel";
    reject();
}

void frmSelectMasterPasscode::closeEvent(QCloseEvent* event) {
    if (Response.isEmpty()) {
        // The close box is Cancel: ask, and stay open on No.
        Cancel();
        // Still empty after the question means the user answered No. On Yes, Cancel has already
        // set Response and rejected the dialog, and the event goes on to QDialog.
        if (Response.isEmpty()) {
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
}
