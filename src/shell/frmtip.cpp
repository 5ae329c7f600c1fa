/*
 * Shows one line of a text file at a time in a small dialog and lets the user step through the
 * lines in a circle. The constructor builds the widgets, reads the start-up choice and the last
 * position from the settings and then loads the file; LoadTips itself steps on to the tip shown
 * first. NextTip and PrevTip move and wrap the one-based m_position and leave the drawing to
 * DisplayCurrentTip. Done, Unload, Esc and a failed load store the choice through SaveTipSettings.
 * While gbEmulating is set, the position is neither read nor stored.
 */
#include "shell/frmtip.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "core/folders.h"
#include "core/sessionuser.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/ui/fixedborder.h"
#include "shell/controlfit.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

using namespace modMain;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kEmulatingKey = QStringLiteral("Show Tips at Startup Emulating Master");

// A setting never stored counts as 1, so a new user starts with the tips switched on. Text that is
// not a number comes back as 0.
int SettingInt(const QString& key) {
    return vb::GetSetting(key, "1").trimmed().toInt();
}
} // namespace

QString frmTip::TipsFileName(const QString& user) {
    return user == "Master" ? QStringLiteral("QuorvTOD.dll") : QStringLiteral("QuorvTODA.dll");
}

frmTip::frmTip(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTip");
    setWindowTitle("Tip of the Day");
    vb::SetFixedBorder(this, Qt::Tool);

    auto* layout = new QVBoxLayout(this);
    auto* pic = new QFrame(this);
    pic->setObjectName("pic");
    pic->setAutoFillBackground(true);
    pic->setStyleSheet("#pic { background: white; }");
    auto* picLayout = new QVBoxLayout(pic);
    Label1 = new QLabel("Did you know...", pic);
    Label1->setObjectName("Label1");
    lblTipText = new QLabel(pic);
    lblTipText->setObjectName("lblTipText");
    lblTipText->setWordWrap(true);
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setMinimumSize(360, 120);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picLayout->addWidget(Label1);
    picLayout->addWidget(lblTipText, 1);
    layout->addWidget(pic, 1);

    auto* row = new QHBoxLayout;
    chkLoadTipsAtStartup = new QvChk3(this);
    chkLoadTipsAtStartup->setObjectName("chkLoadTipsAtStartup");
    chkLoadTipsAtStartup->setCaption("&Show Tips at Startup");
    row->addWidget(chkLoadTipsAtStartup);
    row->addStretch();
    // Prev. is created before Next although its key is the higher one: the tab indexes follow
    // creation order, and the row shows Prev. on the left.
    qvcmd[1] = new QvCmd3(this);
    qvcmd[1]->setCaption("<- &Prev. Tip");
    qvcmd[0] = new QvCmd3(this);
    qvcmd[0]->setCaption("&Next Tip ->");
    for (int i : {1, 0}) {
        qvcmd[i]->setObjectName(QString("qvcmd(%1)").arg(i));
        qvcmd[i]->setRolloverBevel(true);
        row->addWidget(qvcmd[i]);
    }
    cmdOK = new QPushButton("&Done", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    row->addWidget(cmdOK);
    layout->addLayout(row);
    connect(qvcmd[0], &QvCmd3::Click, this, &frmTip::NextTip);
    connect(qvcmd[1], &QvCmd3::Click, this, &frmTip::PrevTip);
    connect(cmdOK, &QPushButton::clicked, this, &frmTip::Done);

    // Tab indexes in creation order: hot keys and rollovers tell controls apart by them.
    int tabIndex = 0;
    for (QWidget* w : modControls::WindowControls(this))
        modControls::SetControlTabIndex(w, tabIndex++);
    // A mouse move over the window or the picture ends the buttons' and the box's rollovers.
    m_pic = pic;
    setMouseTracking(true);
    pic->setMouseTracking(true);
    pic->installEventFilter(this);
    // Moves over the texts reach the picture.
    Label1->setMouseTracking(true);
    lblTipText->setMouseTracking(true);

    LocIndepHK = new clsLocIndepHotKeys(this);
    LocIndepHK->InitLocIndepHK(this);
    LocIndepHK->Attach(this);
    modUI::StyleForm(this, nullptr);
    modShell::FitControlsToLayout(this);
    ApplyTipFont();

    int show = 1;
    if (gbEmulating) {
        show = SettingInt(kEmulatingKey);
    } else {
        show = SettingInt("Show Tips at Startup " + gstrCurrentUser);
        // This is the tip last shown. LoadTips steps on by one, so a stored 4 opens on tip 5;
        // while emulating, m_position stays 0 and the first line is shown.
        m_position = SettingInt("Current Tip " + gstrCurrentUser);
    }
    chkLoadTipsAtStartup->setValue(show == 1);

    m_loaded = LoadTips(gstrProgramPath + "/" + TipsFileName(gstrCurrentUser));
    modShell::FixToLayoutSize(this); // at the size the first tip gives it
    if (!m_loaded) {
        vb::MsgBox("Unable to display tips." + kCrLf + kCrLf + "The tips were not found in the program  " + kCrLf +
                       "folder." + kCrLf + kCrLf,
                   vb::vbExclamation);
        // Closing itself is an unload by the program: the settings read are kept.
        SaveTipSettings();
    }
}

// Each line of the file is one tip. A false return leaves m_tips and m_position untouched; an
// empty file still returns true, with no tip to show.
bool frmTip::LoadTips(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    m_tips.clear();
    while (!in.atEnd())
        m_tips << in.readLine();
    NextTip();
    return true;
}

void frmTip::ApplyTipFont() {
    QFont font = lblTipText->font();
    // A font size of 0 or less means none is set, and the label keeps its own.
    font.setPointSizeF(gsngFontSize > 0 ? gsngFontSize : font.pointSizeF());
    lblTipText->setFont(font);
    Label1->setFont(font);
}

void frmTip::UpdateFont() {
    modShell::KeepOpeningButtonFonts(this);
    ApplyTipFont();
    modShell::RefitToFont(this);
}

// m_position counts from 1, so position 3 reads list entry 2. Out of range, as with an empty list,
// the text stays as it was.
void frmTip::DisplayCurrentTip() {
    if (m_tips.isEmpty() || m_position < 1 || m_position > m_tips.size())
        return;
    lblTipText->setText(m_tips.at(m_position - 1));
}

// Asks the stored setting, not the check box, so a tick not yet saved does not count.
bool frmTip::ShowOnStartUp() const {
    return SettingInt("Show Tips at Startup " + gstrCurrentUser) == 1;
}

// With 10 tips, 10 goes to 11 and so back to 1. The same test brings back a stored position that
// lies beyond the end of a shorter file.
void frmTip::NextTip() {
    ++m_position;
    if (m_position > m_tips.size())
        m_position = 1;
    DisplayCurrentTip();
}

void frmTip::PrevTip() {
    --m_position;
    if (m_position < 1)
        m_position = m_tips.size();
    DisplayCurrentTip();
}

// The emulating key carries no user name and the return skips the position, so looking at tips
// while emulating does not move the user's own place.
void frmTip::SaveTipSettings() {
    const QString value = chkLoadTipsAtStartup->Value() ? "1" : "0";
    if (gbEmulating) {
        vb::SaveSetting(kEmulatingKey, value);
        return;
    }
    vb::SaveSetting("Show Tips at Startup " + gstrCurrentUser, value);
    vb::SaveSetting("Current Tip " + gstrCurrentUser, QString::number(m_position));
}

void frmTip::Done() {
    SaveTipSettings();
    accept();
}

void frmTip::Unload() {
    SaveTipSettings();
}

void frmTip::EndOtherRollovers(QWidget* source) {
    modControls::EndRollovers(this, source);
}

void frmTip::mouseMoveEvent(QMouseEvent* event) {
    EndOtherRollovers(m_pic);
    QDialog::mouseMoveEvent(event);
}

bool frmTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pic && event->type() == QEvent::MouseMove)
        EndOtherRollovers(m_pic);
    return QDialog::eventFilter(watched, event);
}

void frmTip::keyPressEvent(QKeyEvent* event) {
    // Esc is Done (the cancel button); only the close box leaves unsaved.
    if (event->key() == Qt::Key_Escape) {
        Done();
        return;
    }
    // Enter goes on to QDialog, which presses the default button cmdOK and so ends in Done as
    // well.
    QDialog::keyPressEvent(event);
}
