/*
 * Builds a window that shows one employee's file on two tabbed pages, picked by name in a combo. A
 * pick runs ComboClick, which shows the tax list and notes for the user's own name alone, lets
 * ShowAssistantPanel fill the page through the panel host interface, and refreshes the commands.
 * Button and menus lead to Update, which refuses an empty pick or another's file before it opens
 * the editor. ShowTab keeps the tab strip, pages, status text and menu items in step, counting
 * tabs from 1 where the strip counts from 0.
 */
#include "assistant/frmmdiassistantcontact.h"

#include "controls/inputfit.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "controls/tabkeys.h"
#include "core/appoptions.h"
#include "core/sessionuser.h"
#include "core/statefiles.h"
#include "core/ui/listhelpers.h"
#include "core/ui/statechoices.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "employees/employeeforms.h"
#include "payroll/payrollforms.h"
#include "platform/msgbox.h"
#include "shell/frmmdimain.h"
#include "shell/sharedmenus.h"

#include <QGroupBox>
#include <QMenu>
#include <QTabBar>

using modUI::TwipsRect;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

const std::pair<int, const char*> kMenuItems[] = {
    {1, "&Personal Information"}, {2, "&Payroll Information"}, {3, "-"}, {102, "&Update"}};
const std::pair<int, const char*> kPopupItems[] = {
    {1, "&Personal Information"}, {2, "Pa&yroll Information"}, {3, "-"}, {102, "&Update"}};

int Tw(int twips) {
    return TwipsRect(0, 0, twips, 0).width();
}
int PxOf(int twips) {
    return TwipsRect(0, 0, 0, twips).height();
}
} // namespace

frmMDIAssistantContact::frmMDIAssistantContact(QWidget* parent)
    : QvAssistantWindow(QStringLiteral("frmMDIAssistantContact"), 3, parent) {
    qvcmd[0]->setWhatsThisHelpId(21400);
    // Creates a label and files it in qvlbl under its index. PanelLabel looks labels up there, so
    // one made without this step would not be found by the code that fills the panel.
    const auto label = [this](QWidget* parent, int index, const QString& caption, long helpId) {
        auto* l = new QvLabel3(parent);
        l->setObjectName(QStringLiteral("qvlbl(%1)").arg(index));
        l->setCaption(caption);
        l->setWhatsThisHelpId(helpId);
        qvlbl[index] = l;
        AddPopupSource(l);
        return l;
    };
    auto* who = label(fra, 124, QStringLiteral("&Assistant:"), 21500);
    who->setAutoSize(true);
    who->setRolloverColor(65535);
    who->move(TwipsRect(405, 400, 0, 0).topLeft());
    qvcbol = new QvCboList3(fra);
    qvcbol->setObjectName(QStringLiteral("qvcbol(100)"));
    qvcbol->setGeometry(TwipsRect(420, 720, 3375, 420));
    qvcbol->setWhatsThisHelpId(21500);
    AddPopupSource(qvcbol);
    auto* update = new QvCmd3(fra);
    update->setObjectName(QStringLiteral("qvcmd(102)"));
    update->setCaption(QStringLiteral("U&pdate"));
    update->setContainerToolTipText(QStringLiteral("Update employee file..."));
    update->setToolTip(QStringLiteral("Update employee file..."));
    update->setRolloverColor(65535);
    update->setRolloverBevel(true);
    update->setWhatsThisHelpId(21501);
    update->setGeometry(TwipsRect(1680, 1800, 2175, 420));
    qvcmd[102] = update;
    AddPopupSource(update);
    connect(update, &QvControl::Click, this, [this] { qvcmd_click(102); });

    ts = new QTabBar(fra);
    modControls::FocusStripOnTabClick(ts);
    ts->setObjectName(QStringLiteral("ts"));
    ts->addTab(QStringLiteral("Per&sonal"));
    ts->setTabToolTip(0, QStringLiteral("Personal and contact information"));
    ts->addTab(QStringLiteral("  Pa&yroll     "));
    ts->setTabToolTip(1, QStringLiteral("Tax settings and other information"));
    for (int i : {100, 101}) {
        auto* p = new QFrame(fra);
        p->setObjectName(QStringLiteral("fra(%1)").arg(i));
        page[i] = p;
    }
    // Box number, number of its page, caption, number of the label inside and that label's help
    // id. A label number of -1 makes a box without a label: Notes holds the multiline text
    // instead.
    const std::tuple<int, int, const char*, int, long> boxes[] = {
        {102, 100, "Name", 100, 21503},         {103, 100, "Address Info.", 102, 21504},
        {104, 100, "Identification", 103, 21505}, {105, 101, "Withholdings", 104, 21506},
        {106, 101, "Pay Info.", 106, 21508},     {107, 101, "&Notes", -1, 0}};
    for (const auto& [index, pageIndex, caption, labelIndex, helpId] : boxes) {
        auto* box = new QGroupBox(QString::fromLatin1(caption), page[pageIndex]);
        box->setObjectName(QStringLiteral("fra(%1)").arg(index));
        fraBox[index] = box;
        if (labelIndex >= 0) {
            auto* l = label(box, labelIndex, QString(), helpId);
            l->setAutoSize(false);
            l->setWordWrap(true);
            l->setRolloverActive(false);
        }
    }
    // LayoutContent reads these two heights back and gives the rest of the page to the box below,
    // so they must stand before the first layout.
    fraBox[102]->resize(fraBox[102]->width(), TwipsRect(0, 0, 0, 732).height());
    fraBox[106]->resize(fraBox[106]->width(), TwipsRect(0, 0, 0, 2292).height());
    auto* adjust = label(fraBox[105], 105, QStringLiteral("Ad&justments:"), 21507);
    adjust->setAutoSize(true);
    adjust->move(TwipsRect(150, 1125, 0, 0).topLeft());
    qvlstchk = new QvListCheck3(fraBox[105]);
    qvlstchk->setObjectName(QStringLiteral("qvlstchk(100)"));
    qvlstchk->setLocked(true);
    qvlstchk->setWhatsThisHelpId(21507);
    AddPopupSource(qvlstchk);
    qvtxtm = new QvTextMultiline3(fraBox[107]);
    qvtxtm->setObjectName(QStringLiteral("qvtxtm(100)"));
    qvtxtm->setLocked(true);

    int tab = 2;
    // Positions follow this list: label 124 gets 2, the combo 3, Update 4, the tab strip 5, and so
    // on.
    for (QWidget* w : QList<QWidget*>{qvlbl[124], qvcbol, qvcmd[102], ts, qvlbl[100], qvlbl[102], qvlbl[103], qvlbl[104],
                                      qvlbl[105], qvlstchk, qvlbl[106], qvtxtm})
        modControls::SetControlTabIndex(w, tab++);

    BuildFrameMenus();
    QMenu* own = modShell::AddOwnMenu(this, QStringLiteral("&Employee File"), QStringLiteral("mnuEmployeeFileMenu"));
    AddCommandItems(own, mnuEmployeeFile, kMenuItems, [this](int i) { MenuCommand(i); });
    connect(qvcbol, &QvControl::Click, this, [this] { ComboClick(); });
    connect(qvlstchk, &QvListCheck3::LockedClick, this, [this] { qvlstchk_LockedClick(100); });
    connect(qvlstchk, &QvControl::DblClick, this, [] {
        vb::MsgBox(QStringLiteral("See the master user to change your payroll settings.   ") + kCrLf + kCrLf,
                   vb::vbOKOnly | vb::vbInformation);
    });
    connect(ts, &QTabBar::currentChanged, this, [this](int index) { ShowTab(index + 1); });
    modControls::EndRolloversOnMouseMove(this, {qvlstchk, qvcmd[102]});
    qvcbol->setProperty("StatusText", QStringLiteral("Assistant list"));
    qvlstchk->setProperty("StatusText", QStringLiteral("Adjustments (see client/employer to modify)"));

    // Load: the withholdings, then whose file is shown.
    modProbDomainFinancial::FillWithholdingList(qvlstchk);
    if (modMain::gudtOptions.option_5) {
        modProbDomainEmployees::FillAssistantList(*qvcbol, QStringLiteral("All"));
    } else {
        qvcbol->AddItem(modMain::gstrCurrentUser);
        qvcbol->setListIndex(0);
        qvcbol->setEnabledState(false);
    }
    ComboClick();
    // The strip already stands on its first tab, so no currentChanged will come; the direct call
    // hides the second page and sets the menu items.
    ShowTab(1);
}

QString frmMDIAssistantContact::StatusTextOf(QWidget* control) const {
    if (control == ts)
        return ts->tabToolTip(ts->currentIndex());
    return QvAssistantWindow::StatusTextOf(control);
}

// The index is tested first, as there is no entry to compare at -1. A name that differs from the
// user's in capitals alone still counts as own.
bool frmMDIAssistantContact::OwnSelected() const {
    return qvcbol->ListIndex() >= 0 &&
           qvcbol->List(qvcbol->ListIndex()).compare(modMain::gstrCurrentUser, Qt::CaseInsensitive) == 0;
}

// Brings the page in line with the picked name; without a pick nothing changes. The constructor,
// RestoreState and ApplyOwnState also call it directly after they have set the combo in code.
void frmMDIAssistantContact::ComboClick() {
    if (qvcbol->ListIndex() < 0)
        return;
    const bool own = OwnSelected();
    qvcmd[102]->setEnabledState(own);
    qvlstchk->setVisible(own);
    qvtxtm->setVisible(own);
    qvlbl[105]->setVisible(own);
    modProbDomainEmployees::ShowAssistantPanel(*this, qvcbol, modMain::gudtOptions.option_6);
    // Emptied after ShowAssistantPanel, not before, so that no withholding or pay text it may have
    // written stays on the page for another employee.
    if (!own) {
        qvlbl[104]->setCaption(QString());
        qvlbl[106]->setCaption(QString());
    }
    UpdateCommandState();
}

// Depends on the picked name and on the tab in front, so it is run after either changes. On the
// Personal tab item 1 is disabled and item 2 enabled; on Payroll it is the reverse.
void frmMDIAssistantContact::UpdateCommandState() {
    qvcmd[102]->setEnabledState(OwnSelected());
    const int tab = ts->currentIndex() + 1;
    for (modShell::MenuArray* menu : {&mnuEmployeeFile, &mnuEmployeeFilePopup}) {
        if (menu->count(1))
            (*menu)[1]->setEnabled(tab == 2);
        if (menu->count(2))
            (*menu)[2]->setEnabled(tab == 1);
        if (menu->count(102))
            (*menu)[102]->setEnabled(qvcmd[102]->isEnabled());
    }
}

void frmMDIAssistantContact::qvlstchk_LockedClick(int index) {
    if (index != 100 || qvcbol->ListIndex() < 0)
        return;
    modProbDomainEmployees::ShowWithholdingDetails(qvcbol->List(qvcbol->ListIndex()), qvlstchk, qvlbl[104]);
}

// Numbers other than 1 and 2 are ignored. When the strip has to move, the inner call finds it
// already in place and so goes no deeper; the outer call then repeats the same settings, which
// changes nothing.
void frmMDIAssistantContact::ShowTab(int tab) {
    if (tab < 1 || tab > 2)
        return;
    if (ts->currentIndex() != tab - 1)
        ts->setCurrentIndex(tab - 1); // comes back here through currentChanged
    page[100]->setVisible(tab == 1);
    page[101]->setVisible(tab == 2);
    (tab == 1 ? page[100] : page[101])->raise();
    if (modShell::frmMDIMain* main = modShell::frmMDIMain::Instance())
        main->SetStatusMsg(ts->tabToolTip(tab - 1));
    UpdateCommandState();
}

void frmMDIAssistantContact::qvcmd_click(int index) {
    if (index == 102)
        Update();
}

void frmMDIAssistantContact::MenuCommand(int index) {
    if (index == 1 || index == 2) {
        ShowTab(index);
        if (ts->isEnabled() && ts->isVisible())
            ts->setFocus();
    } else if (index == 102) {
        Update();
    }
}

// Stops with a message when no name is picked, then when the name is not the user's own.
// UpdateCommandState disables the button and items in both cases, so these messages answer a call
// that arrives in spite of that.
void frmMDIAssistantContact::Update() {
    if (qvcbol->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Assistant"), qvcbol);
        return;
    }
    if (!OwnSelected()) {
        vb::MsgBox(QStringLiteral("The employee file of other assistants   ") + kCrLf +
                       QStringLiteral("cannot be edited.") + kCrLf + kCrLf,
                   vb::vbOKOnly | vb::vbCritical);
        return;
    }
    modProbDomainEmployees::EditSelectedAssistant(*this, qvcbol, modMain::gudtOptions.option_6, 100);
}

void frmMDIAssistantContact::AddPopupItems(QMenu* popup) {
    AddCommandItems(popup, mnuEmployeeFilePopup, kPopupItems, [this](int i) { MenuCommand(i); });
}

void frmMDIAssistantContact::UpdatePopupItems() {
    UpdateCommandState();
}

// A state of fewer than three entries is too short to hold the saved values, so the window opens
// on the user's own name, and ComboClick fills the page for it.
void frmMDIAssistantContact::RestoreState() {
    if (modUI::ReadStateFile(StateFileName()).size() < 3) {
        modUI::SelectListItemByText(*qvcbol, modMain::gstrCurrentUser);
        ComboClick();
        return;
    }
    QvAssistantWindow::RestoreState();
}

// ApplyOwnState reads these three values back from positions 1 to 3, so the order must agree in
// both. The tab is saved counting from 1.
QStringList frmMDIAssistantContact::OwnStateValues() const {
    // The assistant and the withholding by name: the next opening finds them
    // wherever the lists then have them.
    return {modUI::StateChoiceValue(*qvcbol), modUI::StateChoiceValue(*qvlstchk),
            QString::number(ts->currentIndex() + 1)};
}

void frmMDIAssistantContact::ApplyOwnState(const QStringList& fields) {
    // An assistant no longer listed, or none: her own file, as with nothing saved.
    const std::optional<int> combo = modUI::StateChoiceIndex(*qvcbol, fields.value(1));
    if (combo && *combo >= 0)
        qvcbol->setListIndex(*combo);
    else
        modUI::SelectListItemByText(*qvcbol, modMain::gstrCurrentUser);
    if (qvcbol->ListCount() > 0)
        ComboClick();
    // Chosen after ComboClick, because the panel fill is offered this list through PanelTaxes.
    if (qvlstchk->ListCount() > 0)
        modUI::ChooseStateEntry(*qvlstchk, fields.value(2));
    bool ok = false;
    // A missing value reads as empty text, which toInt refuses. That, or a number other than 1 and
    // 2, ends in the exception; the name and the list row have been applied by then.
    const int tab = fields.value(3).toInt(&ok);
    if (!ok || tab < 1 || tab > 2)
        throw std::runtime_error("tab");
    ShowTab(tab);
}

// Both sizes are in twips. The area for strip and pages ends 77 short of the right edge, since
// 4080 + (w - 4157) = w - 77, and 80 short of the bottom, since 60 + (h - 140) = h - 80.
void frmMDIAssistantContact::LayoutContent(int w, int h) {
    const QRect strip = TwipsRect(4080, 60, w - 4157, h - 140);
    ts->setGeometry(strip.x(), strip.y(), strip.width(), ts->sizeHint().height());
    // The pages lie under the tabs, however tall the tabs are drawn.
    const int pagesTop = std::max(PxOf(60 + 360), ts->geometry().bottom() + 1 + PxOf(30));
    // QRect's bottom() is the last row inside the rectangle, hence the + 1. The pages keep 120
    // twips free on either side and below.
    const QRect p(strip.x() + Tw(120), pagesTop, strip.width() - Tw(240), strip.bottom() + 1 - PxOf(120) - pagesTop);
    for (int i : {100, 101})
        page[i]->setGeometry(p);
    // Two columns of half the page less 35 twips, with a gap of 60 between them, come to 10 twips
    // less than the page.
    const int half = p.width() / 2 - Tw(35);
    const int gap = Tw(60);
    // A margin of zero or more gives the box height less that margin; a negative one keeps the
    // label's own height. Box 103 passes top 240 and margin 300, so its label ends 60 above the
    // box's lower edge. The floor of 10 pixels prevents a negative height in a very low window.
    const auto placeLabel = [this](int box, int index, int top, int bottomMargin) {
        QGroupBox* f = fraBox[box];
        const int height = bottomMargin >= 0 ? f->height() - TwipsRect(0, 0, 0, bottomMargin).height()
                                             : qvlbl[index]->height();
        qvlbl[index]->setGeometry(Tw(60), TwipsRect(0, 0, 0, top).height(), f->width() - Tw(120), std::max(height, 10));
    };
    fraBox[102]->setGeometry(0, 0, half, fraBox[102]->height());
    qvlbl[100]->setGeometry(Tw(60), TwipsRect(0, 0, 0, 264).height(), half - Tw(120), TwipsRect(0, 0, 0, 345).height());
    // Starts 30 below box 102 and takes the rest less 35, so it ends 5 above the page's edge,
    // level with box 104.
    fraBox[103]->setGeometry(0, fraBox[102]->height() + TwipsRect(0, 0, 0, 30).height(), half,
                             p.height() - fraBox[102]->height() - TwipsRect(0, 0, 0, 35).height());
    placeLabel(103, 102, 240, 300);
    fraBox[104]->setGeometry(half + gap, 0, half, p.height() - TwipsRect(0, 0, 0, 5).height());
    placeLabel(104, 103, 240, 260);
    fraBox[105]->setGeometry(0, 0, half, p.height() - TwipsRect(0, 0, 0, 5).height());
    qvlbl[104]->setGeometry(Tw(60), TwipsRect(0, 0, 0, 240).height(), half - Tw(120), TwipsRect(0, 0, 0, 852).height());
    qvlstchk->setGeometry(Tw(60), TwipsRect(0, 0, 0, 1440).height(), half - Tw(120),
                          std::max(fraBox[105]->height() - TwipsRect(0, 0, 0, 1500).height(), 10));
    fraBox[106]->setGeometry(half + gap, 0, half, fraBox[106]->height());
    qvlbl[106]->setGeometry(Tw(60), TwipsRect(0, 0, 0, 240).height(), half - Tw(120), TwipsRect(0, 0, 0, 1905).height());
    // What is left under box 106, less 30 above and 10 below. With 360 twips or less the notes box
    // is not resized and keeps its former place.
    const int notesHeight = p.height() - fraBox[106]->height() - TwipsRect(0, 0, 0, 40).height();
    if (notesHeight > TwipsRect(0, 0, 0, 360).height())
        fraBox[107]->setGeometry(half + gap, fraBox[106]->height() + TwipsRect(0, 0, 0, 30).height(), half, notesHeight);
    QGroupBox* notes = fraBox[107];
    // 180 down, or under a caption the font makes taller; the bottom stays.
    const int notesTop = std::max(TwipsRect(0, 0, 0, 180).height(), modControls::CaptionBottom(notes));
    // The two tests keep the text's width and height above zero; where they fail it stays as it
    // was.
    if (notes->height() > notesTop + PxOf(60) && notes->width() > Tw(120))
        qvtxtm->setGeometry(Tw(60), notesTop, notes->width() - Tw(120), notes->height() - PxOf(60) - notesTop);
}

const QWidget* frmMDIAssistantContact::MouseMoveSpare() const {
    return qvcbol;
}
