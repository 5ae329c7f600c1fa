/*
 * Builds the About box: a picture at the left, a framed column of labels with the licence button
 * beside it, and OK below. The constructor creates the controls first, then numbers, styles and
 * fits them, because each of those steps works on controls that already exist. Afterwards the box
 * acts through signals and one event filter, which turns a click on the address label into opening
 * the site and mouse moves into ending the button's rollover. Font changes come in through
 * UpdateFont.
 */
#include "shell/frmabout.h"

#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/ui/fixedborder.h"
#include "shell/controlfit.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modMain;

namespace {
// The preferred browser of User Settings, else the desktop's handler.
void OpenInBrowser(const QString& address) {
    // A setting of blanks alone counts as none, since it is trimmed before the test.
    const QString browser = vb::GetSetting("Browser").trimmed();
    if (!browser.isEmpty())
        vb::StartProgram(browser, {address});
    else
        vb::ShellOpen(address);
}
} // namespace

frmAbout::frmAbout(QWidget* parent, int revision) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle("About");
    vb::SetFixedBorder(this, Qt::Tool);
    // The opener is a replaceable callable; OpenSite does nothing while it is empty.
    openWebPage = OpenInBrowser;
    QFont base("Verdana");
    base.setPointSizeF(7.5);
    setFont(base);

    auto* outer = new QHBoxLayout(this);
    auto* img = new QLabel(this);
    img->setObjectName("img");
    img->setFrameShape(QFrame::Box);
    img->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The tall picture; blank (and logged) when it is not in the program folder.
    const QPixmap picture = modUI::LoadPicture(QStringLiteral("about.png"));
    img->setPixmap(picture);
    // At least 90 pixels wide, which also holds the column open when the picture is blank (width
    // 0). A picture 120 wide with a 1 pixel frame gets 122.
    img->setFixedWidth(std::max(90, picture.width() + 2 * img->frameWidth()));
    outer->addWidget(img);
    auto* right = new QVBoxLayout;
    auto* fra = new QGroupBox(this);
    fra->setObjectName("fra");
    auto* col = new QVBoxLayout(fra);
    // The list order is the order from top to bottom, so the description (3) stands above the
    // address (2). No labels 4 and 5 are made, so loops must go over the entries of lbl, not over
    // a range. The address alone does not wrap.
    for (int i : {0, 1, 3, 2, 6, 7}) {
        lbl[i] = new QLabel(fra);
        lbl[i]->setObjectName(QString("lbl(%1)").arg(i));
        lbl[i]->setTextFormat(Qt::PlainText);
        lbl[i]->setWordWrap(i != 2);
        col->addWidget(lbl[i]);
    }
    QFont title("Verdana");
    title.setPointSizeF(12);
    lbl[0]->setFont(title);
    lbl[0]->setStyleSheet("color: blue;");
    QFont italic = base;
    italic.setItalic(true);
    lbl[1]->setFont(italic);
    lbl[1]->setStyleSheet("color: blue;");
    QFont link = base;
    link.setUnderline(true);
    lbl[2]->setFont(link);
    lbl[2]->setStyleSheet("color: blue;");
    lbl[2]->setCursor(Qt::UpArrowCursor);
    lbl[2]->setToolTip("Browse the website");
    lbl[2]->installEventFilter(this);
    QFont small("Verdana");
    small.setPointSizeF(6.75);
    lbl[7]->setFont(small);
    lbl[6]->setText("Copyright (c) the makers of Quorvane. All rights reserved.");
    lbl[7]->setText("Warning: this program is protected by copyright law. You may copy and give it away freely "
                    "under the terms of the end user license agreement; any other use needs the makers' leave.");
    qvcmd[0] = new QvCmd3(fra);
    qvcmd[0]->setObjectName("qvcmd(0)");
    qvcmd[0]->setCaption("&License");
    qvcmd[0]->setRolloverBevel(true);
    qvcmd[0]->setToolTip("End user license agreement");
    col->addWidget(qvcmd[0]);
    right->addWidget(fra);
    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setFont(small);
    cmdOK->setDefault(true);
    right->addWidget(cmdOK, 0, Qt::AlignRight);
    outer->addLayout(right, 1);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(qvcmd[0], &QvCmd3::Click, this, &frmAbout::ShowLicense);

    // Tab indexes in creation order: hot keys and rollovers tell controls apart by them.
    int tabIndex = 0;
    for (QWidget* w : modControls::WindowControls(this))
        modControls::SetControlTabIndex(w, tabIndex++);
    // A mouse move over the frame or a label ends the licence button's rollover.
    m_fra = fra;
    // Without tracking, Qt sends move events only while a button is held down.
    fra->setMouseTracking(true);
    fra->installEventFilter(this);
    for (auto& [i, l] : lbl) {
        l->setMouseTracking(true);
        // The address label already has this filter; Qt moves a repeated filter instead of adding
        // it twice, so one click opens the site once.
        l->installEventFilter(this);
    }

    m_hotKeys = new clsLocIndepHotKeys(this);
    modUI::StyleForm(this, m_hotKeys);
    m_hotKeys->Attach(this);
    // Must follow StyleForm, because the licence button's least size is measured from its font and
    // caption.
    modShell::FitControlsToLayout(this);
    lbl[0]->setFont(title);
    lbl[0]->setText(vb::kProgramTitle + " " + gstrVersion);
    // Version "5.2" with revision 31 reads "v5.2.31".
    lbl[1]->setText("v" + gstrVersion + "." + QString::number(revision));
    lbl[2]->setText(kWebSite);
    lbl[3]->setText(kDescription);
    // OK is the box's default and cancel button: it has the focus as the box opens, so that
    // Enter closes it; the licence button, first in the tab order, is reached by Tab.
    cmdOK->setFocus();
}

void frmAbout::UpdateFont() { modShell::RefitToFont(this); }

void frmAbout::EndOtherRollovers(QWidget* source) {
    modControls::EndRollovers(this, source);
}

// Goes by the user name in any letter case, not by the session's help file; an empty name gets the
// second file.
void frmAbout::ShowLicense() {
    if (gstrCurrentUser.compare("Master", Qt::CaseInsensitive) == 0)
        vb::ShowHelpTopic("Quorv.chm", "EULAOverview.htm");
    else
        vb::ShowHelpTopic("QuorvAtten.chm", "AttenEULAOverview.htm");
}

void frmAbout::OpenSite() {
    if (openWebPage)
        openWebPage(lbl[2]->text());
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    // The link's click: the left button released over it.
    if (watched == lbl[2] && event->type() == QEvent::MouseButtonRelease) {
        auto* release = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the label that took the press, even when the pointer has left
        // it, so dragging off the address before letting go opens nothing.
        if (release->button() == Qt::LeftButton && lbl[2]->rect().contains(release->position().toPoint()))
            OpenSite();
    }
    if (event->type() == QEvent::MouseMove && watched->isWidgetType() &&
        (watched == m_fra || watched->parent() == m_fra))
        EndOtherRollovers(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}
