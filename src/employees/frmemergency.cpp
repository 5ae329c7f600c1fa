/*
 * Shows the stored urgent contacts, medical condition and special instructions on two tabs. The
 * constructor does most of the work: it builds the controls, applies the tab order, attaches the
 * hot keys, loads the texts and only then connects the list and tab signals. After that the list
 * handler copies the chosen row's text into the box beside it, and the tab handler swaps two
 * overlaid panels. The loaded rows stay in m_rows, whose order must match the list.
 */
#include "employees/frmemergency.h"

#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "controls/tabkeys.h"
#include "core/ui/dialogkit.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "platform/help.h"
#include "platform/ui/fixedborder.h"
#include "shell/frmmdimain.h"

#include <QPushButton>
#include <QTabBar>


namespace {
// Converts a rectangle from twips to pixels, each axis with its own scale. At 15 twips per pixel,
// the tab bar's width of 6015 becomes 401 pixels.
QRect Tw(int l, int t, int w, int h) {
    return QRect(modControls::TwipsToPixelsX(l), modControls::TwipsToPixelsY(t), modControls::TwipsToPixelsX(w),
                 modControls::TwipsToPixelsY(h));
}
} // namespace

frmEmergency::frmEmergency(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmEmergency"));
    setWindowTitle(QStringLiteral("Urgent Contacts And Instructions"));
    vb::SetFixedBorder(this);
    setWindowIcon(QIcon(modUI::LoadResPicture(107, true)));
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setFixedSize(Tw(0, 0, 6255, 5265).size());

    ts = new QTabBar(this);
    modControls::FocusStripOnTabClick(ts);
    ts->setObjectName(QStringLiteral("ts"));
    ts->addTab(QStringLiteral("     &Contacts     "));
    ts->setTabToolTip(0, QStringLiteral("Phone contacts & other important information"));
    ts->addTab(QStringLiteral("     &Instructions     "));
    ts->setTabToolTip(1, QStringLiteral("Special instructions"));
    ts->setGeometry(Tw(120, 120, 6015, 360));
    // Both panels take the same rectangle, so only one may be visible at a time.
    for (int i : {0, 1}) {
        fra[i] = new QWidget(this);
        fra[i]->setObjectName(QStringLiteral("fra(%1)").arg(i));
        fra[i]->setGeometry(Tw(220, 480, 5772, 4020));
    }
    // Only the position is converted here: auto-size lets the caption decide the width and height.
    const auto label = [this](QWidget* parent, int index, const QString& caption, QPoint at, long help) {
        auto* l = new QvLabel3(parent);
        l->setObjectName(QStringLiteral("qvlbl(%1)").arg(index));
        l->setAutoSize(true);
        l->setCaption(caption);
        l->move(Tw(at.x(), at.y(), 0, 0).topLeft());
        l->setWhatsThisHelpId(help);
        modControls::ShowHelpOnWhatsThis(l);
        qvlbl[index] = l;
    };
    const auto text = [this](QWidget* parent, int index, QRect place) {
        auto* t = new QvTextMultiline3(parent);
        t->setObjectName(QStringLiteral("qvtxtm(%1)").arg(index));
        t->setLocked(true);
        t->setGeometry(Tw(place.x(), place.y(), place.width(), place.height()));
        qvtxtm[index] = t;
    };
    // The panel numbers run against the tab order: fra[1] belongs to tab 0 and fra[0] to tab 1.
    label(fra[1], 2, QStringLiteral("I&mportant Contacts"), {180, 180}, 20702);
    text(fra[1], 1, {180, 480, 3135, 3360});
    label(fra[1], 3, QStringLiteral("&Medical Condition"), {3480, 180}, 20703);
    text(fra[1], 2, {3480, 480, 2175, 3375});
    qvtxtm[2]->setTextBackColor(0xFFFFFF);
    label(fra[0], 1, QStringLiteral("I&f ... "), {240, 200}, 20700);
    qvlst = new QvList3(fra[0]);
    qvlst->setObjectName(QStringLiteral("qvlst"));
    qvlst->setGeometry(Tw(240, 480, 2655, 3255));
    label(fra[0], 0, QStringLiteral("&You should..."), {3000, 200}, 20701);
    text(fra[0], 0, {3000, 480, 2535, 3255});
    const QStringList captions = {QStringLiteral("&OK"), QStringLiteral("&Help")};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = new QPushButton(captions[i], this);
        cmd[i]->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        cmd[i]->setGeometry(Tw(i == 0 ? 3900 : 5040, 4760, 1095, 372));
        // Help gives up auto-default, so OK stays the default button even while Help has the
        // focus.
        cmd[i]->setAutoDefault(i == 0);
        cmd[i]->setDefault(i == 0);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // Agrees with tab 0 being current at the start. ts_Click is not connected yet, so nothing else
    // would hide this panel.
    fra[0]->hide();
    // Each label right before its box: its access key reaches the box.
    modDialogKit::NumberTabIndexes(
        {ts, qvlbl[2], qvtxtm[1], qvlbl[3], qvtxtm[2], qvlbl[1], qvlst, qvlbl[0], qvtxtm[0], cmd[0], cmd[1]});
    modControls::ApplyTabOrder(this);

    m_hotKeys = new clsLocIndepHotKeys(this);
    modUI::StyleForm(this, m_hotKeys);
    m_hotKeys->InitLocIndepHK(this);
    m_hotKeys->Attach(this);
    modControls::EndRolloversOnMouseMove(this, {fra[0], fra[1], qvlst, qvtxtm[0], qvtxtm[1], qvtxtm[2]});

    qvtxtm[1]->setText(modTraining::UrgentContactsText());
    qvtxtm[2]->setText(modTraining::MedicalConditionText());
    // Row i of the list shows the title of m_rows[i]. Sorting or filtering just one of the two
    // would make qvlst_Click show the wrong text.
    m_rows = modTraining::InstructionRows();
    qvlst->Clear();
    for (const auto& row : m_rows)
        qvlst->AddItem(row.title);
    connect(qvlst, &QvControl::Click, this, [this] { qvlst_Click(); });
    connect(ts, &QTabBar::currentChanged, this, [this](int) { ts_Click(); });
    if (qvlst->ListCount() > 0)
        qvlst->setListIndex(0);
    // The direct call shows the first instruction without relying on a signal from setListIndex.
    // With no rows it leaves the box as it is.
    qvlst_Click();
}

void frmEmergency::qvlst_Click() {
    const int i = qvlst->ListIndex();
    if (i < 0 || i >= m_rows.size())
        return;
    qvtxtm[0]->setText(m_rows[i].text);
}

// Applies the crossed numbering: tab 0 shows fra[1], tab 1 shows fra[0].
void frmEmergency::ts_Click() {
    fra[1]->setVisible(ts->currentIndex() == 0);
    fra[0]->setVisible(ts->currentIndex() == 1);
}

// Help returns early and leaves the window open; every other index closes it as accepted.
void frmEmergency::cmd_Click(int index) {
    if (index == 1) {
        vb::ShowHelpTopic(QStringLiteral("QuorvAtten.chm"), QStringLiteral("AttenUsingOtherEmergency.htm"),
                          modShell::frmMDIMain::Instance() ? static_cast<QObject*>(modShell::frmMDIMain::Instance())
                                                           : this);
        return;
    }
    accept();
}
