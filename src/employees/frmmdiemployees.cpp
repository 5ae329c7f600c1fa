// The Employee Manager: its frames and controls, load, activation, layout,
// menus and state file. The commands are in employeescommands.cpp.
#include "employees/frmmdiemployees.h"

#include "controls/inputfit.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "controls/tabkeys.h"
#include "core/datafile.h"
#include "core/sessionuser.h"
#include "core/statefiles.h"
#include "core/ui/dialogkit.h"
#include "core/ui/listhelpers.h"
#include "core/ui/statechoices.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/errorlog.h"
#include "documents/htmlhelp.h"
#include "documents/ui/docsearchui.h"
#include "employees/employeeforms.h"
#include "employees/employeeslayout.h"
#include "model/employees/employeedocuments.h"
#include "payroll/payrollforms.h"
#include "platform/msgbox.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "shell/frmmdimain.h"
#include "shell/sharedmenus.h"
#include "shell/activecontrol.h"

#include <QApplication>
#include <algorithm>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QPair>

namespace modEmployees {

using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;
using modShell::QvManagerWindow;
using modShell::TwipsRect;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

// The order of the build steps matters. BuildMenus comes before the pane loop because AddPane is
// handed the menu pointers, and the five pane builders come after the loop because they take their
// parent from fra[0] to fra[4]. NumberControls needs the finished set of controls, and Load fills
// lists that have to exist by then.
frmMDIEmployees::frmMDIEmployees(QWidget* parent)
    : QvManagerWindow(QStringLiteral("frmMDIEmployees"), 3,
                      QvManagerWindow::Config{.helpContextBase = 17000,
                                              .heightOffset = 1730,
                                              .headerIndex = 6,
                                              .helpIndex = 5,
                                              .noPaneHelpTopic = QStringLiteral("UsingEmployeeManager.htm"),
                                              .initialCaption = QStringLiteral("-    Personal Information"),
                                              .iconId = 1003,
                                              .buttonRolloverBevel = true,
                                              .menuOffsets = {.picker = 30, .button = 30}},
                      parent) {
    BuildMasterFrame(QStringLiteral("&Employee Manager"), QStringLiteral("Employee Manager Options"),
                     {{QStringLiteral("&Personal"), QStringLiteral("Personal & Payroll Settings")},
                      {QStringLiteral("&Training"), QStringLiteral("Training Manuals")},
                      {QStringLiteral("E&valuations"), QStringLiteral("Performance Evaluations")},
                      {QStringLiteral("&Lists"), QStringLiteral("Employee Lists")},
                      {QStringLiteral("&Docs"), QStringLiteral("Employee Documents")}},
                     QStringLiteral("Help Using Employee Manager"), &mnuEmployees2,
                     QStringLiteral("mnuEmployeesMain2"));
    for (int i = 0; i <= 4; ++i) // five frame buttons and the help button fit the least width
        qvcmd[i]->resize(TwipsToPixelsX(1335), qvcmd[i]->height());
    BuildMenus();
    // captions, pages, menus and pictures run in parallel: entry i of each belongs to pane i. Pane
    // 3, for example, gets the Employee Lists caption, UsingEmployeeManagerLists.htm,
    // mnuHelpfulLists, picture 310 and the number 10 * (3 + 1) = 40. A pane put in the middle has
    // to shift the four arrays alike, and also the indexes the builders use.
    const QStringList captions = {QStringLiteral("-    Personal && Payroll Settings"), QStringLiteral("-    Training Manuals"),
                                  QStringLiteral("-    Performance Evaluations"), QStringLiteral("-    Employee Lists"),
                                  QStringLiteral("-    Employee Folders && Documents")};
    const QStringList pages = {QStringLiteral("UsingEmployeeManagerPersonal.htm"),
                               QStringLiteral("UsingEmployeeManagerManuals.htm"),
                               QStringLiteral("UsingEmployeeManagerEvaluations.htm"),
                               QStringLiteral("UsingEmployeeManagerLists.htm"),
                               QStringLiteral("UsingScheduleManagerDocuments.htm")};
    // The pointers are copied here, so BuildMenus must already have set the five members.
    QMenu* menus[5] = {mnuPersonalPayroll, mnuTrainingManual, mnuEvaluations, mnuHelpfulLists, mnuDocuments};
    const int pictures[5] = {302, 304, 0, 310, 111};
    for (int i = 0; i < 5; ++i) {
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("fra(%1)").arg(i));
        AddPane(i, {frame, captions[i], pages[i], menus[i], 10 * (i + 1), pictures[i]});
    }
    // One help number for each of the buttons 0 to 6. The last one does not follow on from the
    // run, so the numbers cannot be worked out from the index. The find in the loop skips an index
    // that has no button, where operator[] would add a null entry to the map.
    const long paneHelp[7] = {13000, 13001, 13002, 13003, 13004, 13005, 13084};
    for (int i = 0; i <= 6; ++i)
        if (auto it = qvcmd.find(i); it != qvcmd.end())
            SetHelpId(it->second, paneHelp[i]);
    BuildPersonalPane();
    BuildTrainingPane();
    BuildEvaluationsPane();
    BuildListsPane();
    BuildDocumentsPane();
    BuildCommands();
    NumberControls();
    FinishBuilding();
    Load();
}

// Every control a TabIndex of its own, in the order Tab takes them: those built
// without one (all but the pane buttons) in the order made, first. The state file
// names the control that had the focus by it, and the next opening looks it up.
void frmMDIEmployees::NumberControls() {
    QList<QWidget*> controls = modControls::WindowControls(this);
    // A control without a TabIndex counts as 0 and so sorts ahead of one numbered 3. The stable
    // sort keeps ties in the order WindowControls gave them; with a plain sort equal controls
    // could change places, and the number kept in the state file could then name another control
    // at the next opening.
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        return modControls::ControlTabIndex(a).value_or(0) < modControls::ControlTabIndex(b).value_or(0);
    });
    // From 9: 0 and 8 are the state file's "no control to give the focus".
    modDialogKit::NumberTabIndexes(controls, 9);
}

frmMDIEmployees::~frmMDIEmployees() = default;

// ---- Building ----

namespace {
// A program control of the window named by its array and index, with its What's
// This number and, unless null, its status text.
template <class Control>
Control* NewControl(QvManagerWindow* window, QWidget* parent, const char* array, int index, long help,
                    const QString& status) {
    auto* c = new Control(parent);
    // The name has the form array(index), such as qvcbol(100). LayoutPanes finds most controls
    // through this text with findChild, so it has to match the index the control is filed under in
    // its map.
    c->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index));
    c->setWhatsThisHelpId(help);
    // Null and empty differ here: QString() leaves the status text unset, as for the instructions
    // combo 200, while an empty but non-null string would still be passed on.
    if (!status.isNull())
        window->SetStatusText(c, status);
    return c;
}
} // namespace

// Makes a combo and files it in qvcbol under its index. A null rectangle leaves it unplaced at
// this point, as for combo 200. With click false the window's own qvcbol_Click is not connected,
// which is how the document type combo 500 is built before it is handed to the documents pane.
QvCboList3* frmMDIEmployees::AddCombo(QWidget* parent, int index, const QRect& place, long help, const QString& status,
                                      bool click) {
    auto* c = NewControl<QvCboList3>(this, parent, "qvcbol", index, help, status);
    if (!place.isNull())
        c->setGeometry(TwipsRect(place));
    qvcbol[index] = c;
    if (click)
        connect(c, &QvControl::Click, this, [this, index] { qvcbol_Click(index); });
    return c;
}

// Labels start out sized to their caption, at a place given in twips. Each one takes the frame's
// right-click menu through FrameMenuOn, and a click on it or a pointer move over it ends the
// rollover of the other controls. Callers that need wrapped text switch the automatic size off
// again afterwards.
QvLabel3* frmMDIEmployees::AddLabel(QWidget* parent, int index, const QString& caption, QPoint twips, long help) {
    auto* l = new QvLabel3(parent);
    l->setObjectName(QStringLiteral("qvlbl(%1)").arg(index));
    l->setAutoSize(true);
    l->setCaption(caption);
    l->move(TwipsToPixelsX(twips.x()), TwipsToPixelsY(twips.y()));
    l->setWhatsThisHelpId(help);
    connect(l, &QvControl::Click, this, [this, l] { EndOtherRollovers(l); });
    connect(l, &QvControl::MouseMove, this, [this, l](int16_t&, int16_t&, float&, float&) { EndOtherRollovers(l); });
    FrameMenuOn(l);
    qvlbl[index] = l;
    return l;
}

// A plain container for controls that share a parent; their places are relative to it. An empty
// size, as given for the two tab pages, leaves the widget's own size alone. The event filter
// together with the entry in fra is what makes eventFilter answer mouse events on the panel.
QWidget* frmMDIEmployees::AddPanel(QWidget* parent, int index, QSize twips) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("fra(%1)").arg(index));
    if (!twips.isEmpty())
        panel->resize(TwipsToPixelsX(twips.width()), TwipsToPixelsY(twips.height()));
    panel->installEventFilter(this);
    fra[index] = panel;
    return panel;
}

// Files the box twice: in m_boxes with its group box type, which the caption measuring in
// LayoutPanes relies on, and in fra, so that eventFilter finds it among the other panels. Its
// index must therefore differ from that of any panel.
QGroupBox* frmMDIEmployees::AddBox(QWidget* parent, int index, const QString& caption) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QStringLiteral("fra(%1)").arg(index));
    box->installEventFilter(this);
    m_boxes[index] = box;
    fra[index] = box;
    return box;
}

// Used for the lists of saved files, 200, 301, 401 and 500, which are the same four that Load
// gives document headings. The report list 300 and the employee list 400 are built directly,
// because they get headings of their own.
QvLV3* frmMDIEmployees::AddFiledList(QWidget* parent, int index, long help, const QString& status) {
    auto* lv = NewControl<QvLV3>(this, parent, "qvlv", index, help, status);
    lv->setFullRowSelect(true);
    lv->setHideSelection(false);
    FrameMenuOn(lv);
    qvlv[index] = lv;
    return lv;
}

// Builds the assistant combos, active in 100 and inactive in 101, and below them a two-tab card.
// Panel 100 is the Personal page with boxes 102 to 104; panel 101 is the Payroll page with boxes
// 105 to 107. The boxes hold locked or label controls, so the card displays data and leaves
// editing to other windows.
void frmMDIEmployees::BuildPersonalPane() {
    QWidget* pane = fra[0];
    AddLabel(pane, 124, QStringLiteral("&Active Assistants:"), {150, 60}, 13006)
        ->setBuddy(AddCombo(pane, 100, {180, 360, 3615, 375}, 13006, QStringLiteral("Active assistants")));
    // The first number of an entry is both the button's index in qvcmd and the command number that
    // BuildMenus routes menu items to. Deactivate is button 104, and menu item 102 is routed to
    // 104. Renumbering a button means changing the routes and the registered pairs in BuildMenus
    // as well.
    AddButtons(pane, {{102, "Ed&it User Information...", "Edit employee file...", {240, 765, 3495, 420}, 13007},
                      {100, "Add &New Assistant User...", "Add new assistant user to program...", {480, 1185, 3255, 420}, 13008},
                      {104, "Dea&ctivate", "Deactivate assistant", {720, 1605, 3015, 420}, 13009},
                      {101, "Delete", "Delete all assistant information (not recommended)", {960, 2025, 2775, 420}, 13010},
                      {103, "&Open As Web Page", "Open card file as Web page", {1200, 2445, 2535, 420}, 13011},
                      {107, "Save &As Web Page...", "Save card file as Web page...", {1440, 2865, 2310, 420}, 13012}});
    AddLabel(pane, 107, QStringLiteral("I&nactive Assistants:"), {390, 3285}, 13013)
        ->setBuddy(AddCombo(pane, 101, {420, 3600, 3255, 375}, 13013, QStringLiteral("Inactive assistants")));

    ts = new QTabBar(pane);
    modControls::FocusStripOnTabClick(ts);
    ts->setObjectName(QStringLiteral("ts"));
    ts->addTab(QStringLiteral("Per&sonal"));
    ts->setTabToolTip(0, QStringLiteral("Personal, contact information"));
    ts->addTab(QStringLiteral("  Pa&yroll     "));
    ts->setTabToolTip(1, QStringLiteral("Tax settings and other information"));
    ts->setDrawBase(true);
    SetStatusText(ts, QStringLiteral("Personal or payroll information"));
    // Connected only after both tabs are added. QTabBar makes the first tab current as it is
    // inserted and signals the change, and ts_Click would then run before panels 100 and 101
    // exist.
    connect(ts, &QTabBar::currentChanged, this, [this](int) { ts_Click(); });
    for (int i : {100, 101})
        AddPanel(pane, i, QSize());
    // Each entry gives the box, the panel it lies on and its caption: box 105, Taxes, goes on
    // panel 101. The panels have to be made first, since fra[page] becomes the parent.
    const std::tuple<int, int, const char*> boxes[] = {{102, 100, "Legal Name"}, {103, 100, "Address Info."},
                                                       {104, 100, "Identification"}, {105, 101, "Taxes"},
                                                       {106, 101, "Pay Info."}, {107, 101, "Notes"}};
    for (const auto& [index, page, caption] : boxes)
        AddBox(fra[page], index, QString::fromLatin1(caption));
    // Each entry gives the label, the box around it and the help number. Label and box numbers do
    // not match: label 100 sits in box 102 and label 104 in box 105. Box 107 has no entry because
    // the notes text fills it instead.
    const std::tuple<int, int, long> data[] = {{100, 102, 13014}, {102, 103, 13015}, {103, 104, 13016},
                                               {104, 105, 13017}, {106, 106, 13019}};
    for (const auto& [index, box, help] : data) {
        QvLabel3* l = AddLabel(m_boxes[box], index, QString(), {60, 180}, help);
        // AddLabel turned automatic sizing on. It goes off here so that long text wraps within the
        // width the label is given instead of widening the label.
        l->setAutoSize(false);
        l->setWordWrap(true);
        l->setRolloverActive(false);
    }
    // The colour is read from the palette once, at building time, so the label keeps it if the
    // palette changes while the window is open.
    qvlbl[104]->setForeColor(modControls::QColorToVbColor(palette().color(QPalette::Disabled, QPalette::WindowText)));
    AddLabel(m_boxes[105], 105, QStringLiteral("Preferences:"), {60, 1000}, 13018);
    auto* taxes =
        NewControl<QvListCheck3>(this, m_boxes[105], "qvlstchk", 100, 13018, QStringLiteral("Adjustments list"));
    // Locked, so the ticks show the assistant's settings without being changed here. A click on
    // the locked list arrives as LockedClick, and a double click goes to OpenTaxesInEditor.
    taxes->setLocked(true);
    qvlstchk[100] = taxes;
    connect(taxes, &QvListCheck3::LockedClick, this, [this] { qvlstchk_LockedClick(100); });
    connect(taxes, &QvControl::DblClick, this, [this] { OpenTaxesInEditor(); });
    FrameMenuOn(taxes, 30, 45);
    auto* notes = NewControl<QvTextMultiline3>(this, m_boxes[107], "qvtxtm", 100, 13020, QStringLiteral("File notes"));
    notes->setLocked(true);
    notes->setBorderStyle(0);
    qvtxtm[100] = notes;
    // The strip starts on its first tab, and no currentChanged has reached ts_Click yet, so the
    // second page must be hidden by hand or both pages would show.
    fra[101]->hide();
}

// Topics are ticked in list 200, the locked box below shows topic text, and panel 202 carries the
// commands on manuals and topics. The special instructions and the filed manuals have a group box
// each, with their own buttons. The list's Click goes through qvlstchk_Click(200), which Load also
// calls once to bring the pane up to date.
void frmMDIEmployees::BuildTrainingPane() {
    QWidget* pane = fra[1];
    QvLabel3* sectionsLabel = AddLabel(pane, 202, QStringLiteral("T&raining Topics:"), {60, 60}, 13021);
    AddButtons(pane, {{214, "&All", "Check all items on the list", {120, 360, 495, 300}, 0},
                      {215, "&None", "Uncheck all items on the list", {615, 360, 735, 300}, 0}});
    auto* sections =
        NewControl<QvListCheck3>(this, pane, "qvlstchk", 200, 13021, QStringLiteral("Training manual sections"));
    qvlstchk[200] = sections;
    sectionsLabel->setBuddy(sections);
    connect(sections, &QvControl::Click, this, [this] { qvlstchk_Click(200); });
    // Delete removes the chosen topic just as a command would. The list takes the focus back
    // afterwards so that the keyboard can go on working in it, but only while it is visible, since
    // the user may have left the pane.
    connect(sections, &QvControl::KeyUp, this, [this](int16_t& key, int16_t&) {
        if (key == modControls::vbKeyDelete) {
            DeleteTopicItem();
            if (qvlstchk[200]->isVisible())
                qvlstchk[200]->setFocus();
        }
    });
    FrameMenuOn(sections);
    QvLabel3* textLabel = AddLabel(pane, 200, QStringLiteral("Topic Te&xt:"), {60, 3000}, 13022);
    auto* text = NewControl<QvTextMultiline3>(this, pane, "qvtxtm", 200, 13022, QStringLiteral("Section text"));
    textLabel->setBuddy(text);
    text->setLocked(true);
    qvtxtm[200] = text;

    // The button places are relative to this panel, so moving the panel moves the whole column.
    // The last button ends at 3135 + 420 = 3555 twips, within the height of 3615; another button
    // needs a taller panel.
    QWidget* panel = AddPanel(pane, 202, {2535, 3615});
    AddButtons(panel, {{203, "Create Manual", "Open in browser", {120, 45, 2295, 420}, 13029},
                       {204, "Save &As Web Page...", "Save as HTML document...", {120, 465, 2295, 420}, 13030},
                       {200, "&New...", "New section...", {360, 1035, 1815, 420}, 13023},
                       {201, "Ed&it...", "Edit section...", {480, 1455, 1575, 420}, 13024},
                       {202, "Delete", "Delete section", {600, 1875, 1335, 420}, 13025},
                       {211, "", "Move up", {720, 2295, 1095, 420}, 13026},
                       {212, "", "Move down", {720, 2715, 1095, 420}, 13027},
                       {210, "Def&aults", "Default sections", {600, 3135, 1335, 420}, 13028}});
    // Buttons 211 and 212 were made with an empty caption and get an arrow here, true for up and
    // false for down. AddButtons has to run first, because the pointers are dereferenced.
    modUI::SetMoveArrow(*qvcmd[211], true);
    modUI::SetMoveArrow(*qvcmd[212], false);
    QGroupBox* special = AddBox(pane, 200, QStringLiteral("My Special Instructions"));
    // The height has to hold the button row, which ends at 1080 + 420 = 1500 twips and so leaves
    // 72 to spare. The width is kept as it is.
    special->resize(special->width(), TwipsToPixelsY(1572));
    QvLabel3* instructionsLabel = AddLabel(special, 201, QStringLiteral("If..., you sh&ould..."), {120, 240}, 13031);
    QvCboList3* instructions = AddCombo(special, 200, QRect(), 13031, QString());
    instructionsLabel->setBuddy(instructions);
    connect(instructions, &QvControl::KeyUp, this, [this](int16_t& key, int16_t&) {
        if (key == modControls::vbKeyDelete) {
            DeleteInstructionItem();
            if (qvcbol[200]->isVisible())
                qvcbol[200]->setFocus();
        }
    });
    AddButtons(special, {{205, "Ne&w...", "New special instruction...", {0, 1080, 855, 420}, 13032},
                         {206, "Edit...", "Edit special instruction...", {0, 1080, 855, 420}, 13033},
                         {207, "Delete", "Delete special instruction", {0, 1080, 855, 420}, 13034}});
    QGroupBox* filed = AddBox(pane, 201, QStringLiteral("Filed Training Man&uals"));
    AddFiledList(filed, 200, 13035, QStringLiteral("Saved training manuals"));
    AddButtons(filed, {{208, "O&pen", "Open document", {0, 0, 855, 420}, 13036},
                       {213, "Edit...", "Edit document...", {0, 0, 855, 420}, 13037},
                       {209, "Delete", "Delete document", {0, 0, 855, 420}, 13038}});
}

// Factors are ticked in list 300 and their guidelines appear in the locked text below. Panel 302
// holds the factor commands, box 300 the saved evaluations, and box 301 the automatic report,
// which takes an assistant, a period and two dates and shows its result in list 300 of qvlv. The
// number 300 thus names a control in several arrays at once; only the pair of array and number is
// unique.
void frmMDIEmployees::BuildEvaluationsPane() {
    QWidget* pane = fra[2];
    QvLabel3* factorsLabel = AddLabel(pane, 300, QStringLiteral("Evaluation &Factors:"), {60, 60}, 13100);
    AddButtons(pane, {{310, "&All", "Check all items on the list", {120, 360, 495, 300}, 0},
                      {311, "&None", "Uncheck all items on the list", {615, 360, 735, 300}, 0}});
    auto* factors = NewControl<QvListCheck3>(this, pane, "qvlstchk", 300, 13100, QStringLiteral("Evaluation factors"));
    qvlstchk[300] = factors;
    factorsLabel->setBuddy(factors);
    connect(factors, &QvControl::Click, this, [this] { qvlstchk_Click(300); });
    FrameMenuOn(factors);
    QvLabel3* guidelinesLabel = AddLabel(pane, 301, QStringLiteral("&Guidelines:"), {60, 3000}, 13101);
    auto* guidelines =
        NewControl<QvTextMultiline3>(this, pane, "qvtxtm", 300, 13101, QStringLiteral("Evaluation guidelines"));
    guidelines->setLocked(true);
    guidelines->setToolTip(QStringLiteral("Guidelines for this factor"));
    guidelines->resize(guidelines->width(), TwipsToPixelsY(735));
    qvtxtm[300] = guidelines;
    guidelinesLabel->setBuddy(guidelines);
    // As in the training pane, the buttons are placed relative to the panel. The lowest ends at
    // 3240 + 420 = 3660 twips, inside the height of 3735.
    QWidget* panel = AddPanel(pane, 302, {1620, 3735});
    AddButtons(panel, {{300, "&Start...", "Start Evaluation Wizard...", {120, 0, 1335, 420}, 13106},
                       {301, "", "Move factor up", {135, 660, 1335, 420}, 13107},
                       {302, "", "Move factor down", {135, 1155, 1335, 420}, 13108},
                       {303, "&New...", "Create new factor...", {135, 1770, 1335, 420}, 13109},
                       {305, "Ed&it...", "Edit factor...", {135, 2250, 1335, 420}, 13111},
                       {304, "Delete", "Delete factor", {135, 2745, 1335, 420}, 13110},
                       {306, "Defa&ults", "Load default factors", {135, 3240, 1335, 420}, 13112}});
    modUI::SetMoveArrow(*qvcmd[301], true);
    modUI::SetMoveArrow(*qvcmd[302], false);
    QGroupBox* filed = AddBox(pane, 300, QStringLiteral("Filed Evaluations"));
    AddFiledList(filed, 301, 13102, QStringLiteral("Saved evaluations"));
    AddButtons(filed, {{307, "O&pen", "Open document", {0, 0, 855, 420}, 13103},
                       {308, "Edit...", "Edit document...", {0, 0, 855, 420}, 13104},
                       {309, "Delete", "Delete document", {0, 0, 855, 420}, 13105}});
    QGroupBox* autoEval = AddBox(pane, 301, QStringLiteral("Auto Evaluation"));
    AddLabel(autoEval, 305, QStringLiteral("Assist:"), {120, 300}, 13113);
    AddCombo(autoEval, 302, {840, 240, 2415, 375}, 13113, QStringLiteral("All Assistants"));
    AddLabel(autoEval, 306, QStringLiteral("Peri&od:"), {120, 675}, 13114)
        ->setBuddy(AddCombo(autoEval, 303, {840, 615, 2415, 360}, 13114, QStringLiteral("Evaluation time periods")));
    for (const auto& [index, left, tip, help] :
         {std::tuple<int, int, const char*, long>{302, 345, "Objective evaluation start date", 13115},
          {303, 1815, "Objective evaluation end date", 13116}}) {
        auto* dt = new QvDT3(autoEval);
        dt->setObjectName(QStringLiteral("qvdt(%1)").arg(index));
        // The pickers stand side by side directly under the period combo, whose lower edge is at
        // 615 + 360 = 975 twips. The first spans 345 to 1800 and the second starts at 1815, which
        // leaves a gap of 15.
        dt->setGeometry(TwipsRect(left, 975, 1455, 375));
        dt->setToolTipText(QString::fromLatin1(tip));
        dt->setWhatsThisHelpId(help);
        SetStatusText(dt, QString::fromLatin1(tip));
        qvdt[index] = dt;
        // A change to either date runs the same handler as choosing an assistant in combo 302.
        // Code that sets a picker's value can therefore set off that handler too.
        connect(dt, &QvControl::Change, this, [this] { qvcbol_Click(302); });
        dt->setShowWhatsThisMenu(false);
        connect(dt, &QvControl::MouseUp, this,
                [this, dt](int16_t& b, int16_t&, float& x, float& y) { ControlMouseUp(dt, b, x, y); });
    }
    QvLabel3* reportLabel = AddLabel(autoEval, 307, QStringLiteral("Ev&aluation Report:"), {120, 1350}, 13117);
    auto* report = NewControl<QvLV3>(this, autoEval, "qvlv", 300, 13117, QStringLiteral("Evaluation results"));
    reportLabel->setBuddy(report);
    report->setFullRowSelect(true);
    FrameMenuOn(report, 60, 60);
    qvlv[300] = report;
}

// Combo 400 offers the list kinds that Load adds, and list 400 on the right shows the chosen one.
// List 401 is a different thing: the documents saved earlier, with its own Open, Edit and Delete
// buttons.
void frmMDIEmployees::BuildListsPane() {
    QWidget* pane = fra[3];
    AddLabel(pane, 400, QStringLiteral("Employee Li&st Type:"), {1920, 300}, 13059)
        ->setBuddy(AddCombo(pane, 400, {1200, 600, 3255, 375}, 13059, QStringLiteral("Helpful lists")));
    AddButtons(pane, {{400, "&Open As Web Page", "Open list as Web page", {1320, 1080, 2895, 420}, 13060},
                      {401, "Save &As Web Page...", "Save list as Web page...", {1680, 1560, 2190, 420}, 13061}});
    QGroupBox* filed = AddBox(pane, 400, QStringLiteral("Filed Employee Lists"));
    AddFiledList(filed, 401, 13062, QStringLiteral("Saved employee lists"));
    AddButtons(filed, {{402, "O&pen", "Open document", {720, 0, 975, 420}, 13063},
                       {403, "Ed&it...", "Edit document...", {1815, 0, 975, 420}, 13064},
                       {404, "Delete", "Delete document", {2910, 0, 975, 420}, 13065}});
    QvLabel3* listLabel = AddLabel(pane, 401, QStringLiteral("Helpf&ul List"), {5260, 60}, 13066);
    auto* list = NewControl<QvLV3>(this, pane, "qvlv", 400, 13066, QStringLiteral("Employee list"));
    listLabel->setBuddy(list);
    list->setFullRowSelect(true);
    FrameMenuOn(list);
    qvlv[400] = list;
}

// Makes the controls, collects pointers to them in c, and hands c with the texts to a
// QvDocumentsPane that runs the pane from then on. The struct must be complete before that object
// is made. The controls are also filed in this window's maps, because the state file code reads
// and sets them there by index.
void frmMDIEmployees::BuildDocumentsPane() {
    QWidget* pane = fra[4];
    DocumentsPaneControls c;
    c.all = AddPaneOption(pane, 500, QStringLiteral("&All Documents"), QStringLiteral("List all in folder"),
                          {240, 180, 1815, 255}, 13067);
    c.byType = AddPaneOption(pane, 501, QStringLiteral("Search &By Type && Date"),
                             QStringLiteral("List by type and date"), {240, 720, 2415, 375}, 13068);
    // The final false keeps this window's qvcbol_Click off the combo, which is handed over through
    // c.type instead.
    c.type = AddCombo(pane, 500, {480, 1170, 2175, 420}, 13069, QStringLiteral("Document types"), false);
    c.month = new QvDT3(pane);
    c.month->setObjectName(QStringLiteral("qvdt(500)"));
    c.month->setGeometry(TwipsRect(450, 1590, 2220, 360));
    c.month->setDateFormat(3);
    // Only month and year are shown, but the control still holds a full date, and that full date
    // is what the state file stores.
    c.month->setCustomFormat(QStringLiteral("MMMM yyyy"));
    c.month->setWhatsThisHelpId(13082);
    SetStatusText(c.month, QString());
    c.month->setShowWhatsThisMenu(false);
    connect(c.month, &QvControl::MouseUp, this,
            [this, m = c.month](int16_t& b, int16_t&, float& x, float& y) { ControlMouseUp(m, b, x, y); });
    qvdt[500] = c.month;
    c.byText = AddPaneOption(pane, 502, QStringLiteral("Search for Te&xt"), QStringLiteral("Full-text search"),
                             {240, 2280, 1815, 255}, 13070);
    c.findText = new QvText3(pane);
    c.findText->setObjectName(QStringLiteral("qvtxt(500)"));
    c.findText->setGeometry(TwipsRect(480, 2610, 2775, 375));
    c.findText->setWhatsThisHelpId(13071);
    SetStatusText(c.findText, QStringLiteral("Full-text search string"));
    qvtxt[500] = c.findText;
    AddButtons(pane, {{501, "&Search", "Start search", {480, 2985, 2775, 420}, 13072},
                      {502, "Clear", "Clear search", {480, 3480, 1695, 420}, 13073},
                      {504, "&Open", "Open document", {2760, 180, 2295, 420}, 13074},
                      {508, "&Rename/Send...", "Rename/move document...", {2880, 645, 2175, 420}, 13075},
                      {505, "Delete", "Delete document", {3000, 1110, 2055, 420}, 13076},
                      {506, "Ed&it...", "Edit document...", {3120, 1590, 1935, 420}, 13077},
                      {507, "&Browse List", "Browse list index", {3240, 2055, 1815, 420}, 13078},
                      {503, "Bro&wse Folder", "Browse folder index", {3360, 2520, 1695, 420}, 13079}});
    c.search = qvcmd[501];
    c.clear = qvcmd[502];
    c.open = qvcmd[504];
    c.remove = nullptr; // Delete also takes the file's row out of the filed lists (DeleteSelectedDocument)
    c.edit = qvcmd[506];
    c.renameSend = qvcmd[508];
    c.browseList = qvcmd[507];
    c.browseFolder = qvcmd[503];
    QvLabel3* foldersLabel = AddLabel(pane, 501, QStringLiteral("&Folders:"), {5140, 60}, 13080);
    c.countLabel = AddLabel(pane, 500, QStringLiteral("Docu&ments:"), {5175, 1845}, 13081);
    qvlst = new QvList3(pane);
    qvlst->setObjectName(QStringLiteral("qvlst"));
    qvlst->resize(TwipsToPixelsX(1500), TwipsToPixelsY(1455));
    qvlst->setWhatsThisHelpId(13080);
    SetStatusText(qvlst, QStringLiteral("Folder list"), false);
    qvlst->setShowWhatsThisMenu(false);
    // The folder list opens mnuDocuments directly instead of asking for the shown pane's menu. x
    // and y arrive in twips from the list's own corner, so the corner is converted from pixels
    // before the two are added, plus 30 twips each way to set the menu off from the pointer.
    connect(qvlst, &QvControl::MouseUp, this, [this](int16_t& b, int16_t&, float& x, float& y) {
        if (b == modControls::vbRightButton && mnuDocuments) {
            const QPoint origin = qvlst->mapTo(this, QPoint(0, 0));
            ShowPaneMenu(mnuDocuments, b,
                         QPointF(modControls::PixelsToTwipsX(origin.x()) + x + 30,
                                 modControls::PixelsToTwipsY(origin.y()) + y + 30));
        }
    });
    c.folders = qvlst;
    c.list = AddFiledList(pane, 500, 13081, QStringLiteral("Documents list"));
    foldersLabel->setBuddy(qvlst);
    c.countLabel->setBuddy(c.list);
    DocumentsPaneTexts texts;
    texts.rootFolder = QStringLiteral("Employee Documents");
    texts.index.title = QStringLiteral("Employee Documents Index");
    texts.index.styleKind = QStringLiteral("employeeindex");
    texts.index.frameTitle = QStringLiteral("Employee Documents");
    texts.index.relativeBody = true;
    texts.index.indexHead.breakAfterHtmlHead = true;
    texts.index.indexHead.breakAfterStyles = true;
    texts.index.frameHead.breakAfterHtmlHead = true;
    texts.index.frameHead.breakAfterStyles = true;
    texts.index.breakAfterHeaderRow = false;
    texts.index.frameEndsWithBreak = true;
    texts.monthResetsType = false;
    texts.typeModule = QStringLiteral("Employees");
    // Esc asks to close the window, in the search box as anywhere in it.
    texts.searchEscape = SearchEscape::WindowOnly;
    // The trailing blanks and blank lines are part of the text as the message box lays it out.
    texts.emptySearchMessage = QStringLiteral("Invalid search string.\r\n\r\nAn empty string is not permitted.\r\n\r\n"
                                              "Type a valid search string and try again.   \r\n\r\n");
    texts.emptySearchIcon = vb::vbCritical;
    documents = new QvDocumentsPane(this, c, texts);
}

// ---- Menus ----

void frmMDIEmployees::FrameMenuOn(QvControl* control, double dx, double dy) {
    // The frame's menu, which offers What's This for the control, is the only one.
    control->setShowWhatsThisMenu(false);
    // control, dx and dy are captured by value and used for as long as the connection lasts. Qt
    // drops the connection when the control or this window is destroyed, so the pointer is not
    // used after the control is gone.
    connect(control, &QvControl::MouseUp, this, [this, control, dx, dy](int16_t& b, int16_t&, float& x, float& y) {
        FrameMenuAt(control, b, x, y, dx, dy);
    });
}

void frmMDIEmployees::FrameMenuAt(QWidget* control, int16_t button, float x, float y, double dx, double dy) {
    // Lists, labels and check lists pop the shown frame's menu a little below and
    // right of the pointer; only the right button opens it.
    if (button != modControls::vbRightButton || !control)
        return;
    // Set before the menu opens, because the What's This item in that menu refers to this control.
    WhatsThisTarget = control;
    // x and y are twips within the control, while mapTo answers in pixels. At 96 dpi a pixel is 15
    // twips, so a control 10 pixels from the left edge, clicked at x = 60 with dx = 30, opens the
    // menu at 150 + 60 + 30 = 240 twips.
    const QPoint origin = control->mapTo(this, QPoint(0, 0));
    ShowPaneMenu(PaneMenu(), button,
                 QPointF(modControls::PixelsToTwipsX(origin.x()) + x + dx, modControls::PixelsToTwipsY(origin.y()) + y + dy));
}

// Builds one popup menu per pane. A menu item does no work itself: it is routed to the button with
// the same job, so both take one path. This runs before the buttons exist, so routes are given as
// numbers, and the handlers connected here look up their controls only when an item is chosen.
void frmMDIEmployees::BuildMenus() {
    using modShell::AddMenuItem;
    const auto pane = [this](const QString& caption, const QString& name) {
        auto* m = new QMenu(caption, this);
        m->setObjectName(name);
        return m;
    };
    // list gives item numbers and captions, with a dash for a separator; commands maps an item to
    // a button index. The items are made first because the routing loop reads them back out of
    // array. Separators and What's This have no route, and neither do the three search items of
    // the documents menu, which are connected separately below.
    const auto items = [this](QMenu* menu, modShell::MenuArray& array, const QList<QPair<int, const char*>>& list,
                              const std::map<int, int>& commands) {
        for (const auto& [i, c] : list)
            AddMenuItem(menu, array, i, QString::fromLatin1(c));
        for (const auto& [item, command] : commands)
            RouteMenuItem(array[item], command);
    };
    mnuPersonalPayroll = pane(QStringLiteral("Personal"), QStringLiteral("mnuPersonalPayroll"));
    items(mnuPersonalPayroll, mnuPersonal,
          {{100, "&Edit User Information..."}, {101, "Add &New Assistant User..."}, {102, "Dea&ctivate"},
           {103, "&Delete Assistant"}, {104, "-"}, {105, "&Open Card File As Web Page"},
           {106, "Save Card File &As Web Page..."}, {107, "-"}, {108, "&What's This?"}},
          {{100, 102}, {101, 100}, {102, 104}, {103, 101}, {105, 103}, {106, 107}});
    // Registers items together with the button each belongs to, then the separator and the What's
    // This item that close the menu. A pair must name the same button as the route above: item 100
    // goes with 102 in both places. Add New Assistant User has a route but is not registered here.
    RegisterPaneMenu(mnuPersonalPayroll,
                     {{mnuPersonal[100], 102, false}, {mnuPersonal[102], 104, true}, {mnuPersonal[103], 101, false},
                      {mnuPersonal[105], 103, false}, {mnuPersonal[106], 107, false}},
                     mnuPersonal[107], mnuPersonal[108]);

    mnuTrainingManual = pane(QStringLiteral("Training Manual"), QStringLiteral("mnuTrainingManual"));
    items(mnuTrainingManual, mnuTraining,
          {{200, "Move &Up"}, {201, "&Move Down"}, {202, "-"}, {203, "&New Manual Section..."},
           {204, "&Edit Manual Section..."}, {205, "&Delete Manual Section"}, {206, "-"}, {207, "Default &Sections"},
           {208, "-"}, {209, "&Open Manual As Web Page"}, {210, "Save Manual &As Web Page..."}, {211, "-"},
           {212, "New Ins&truction..."}, {213, "Edi&t Instruction..."}, {214, "Delete &Instruction"}, {215, "-"},
           {216, "O&pen Document"}, {217, "Edit D&ocument..."}, {218, "De&lete Document"}, {219, "-"},
           {220, "&What's This?"}},
          {{200, 211}, {201, 212}, {203, 200}, {204, 201}, {205, 202}, {207, 210}, {209, 203}, {210, 204},
           {212, 205}, {213, 206}, {214, 207}, {216, 208}, {217, 213}, {218, 209}});
    RegisterPaneMenu(mnuTrainingManual,
                     {{mnuTraining[200], 211, false}, {mnuTraining[201], 212, false}, {mnuTraining[204], 201, false},
                      {mnuTraining[205], 202, false}, {mnuTraining[213], 206, false}, {mnuTraining[214], 207, false},
                      {mnuTraining[216], 208, false}, {mnuTraining[217], 213, false}, {mnuTraining[218], 209, false}},
                     mnuTraining[219], mnuTraining[220]);

    mnuEvaluations = pane(QStringLiteral("Evaluations"), QStringLiteral("mnuEvaluations"));
    // Item and button numbers cross over here: Delete is item 306 and button 304, Edit is item 307
    // and button 305. The routes and the registered pairs both follow this.
    items(mnuEvaluations, mnuEvaluation,
          {{300, "&Start A New Evaluation..."}, {301, "-"}, {302, "&Move Factor Up"}, {303, "Move &Factor Down"},
           {304, "-"}, {305, "&New Evaluation Factor..."}, {306, "&Delete Evaluation Factor"},
           {307, "&Edit Evaluation Factor..."}, {308, "-"}, {309, "&Reload Default Factors"}, {310, "-"},
           {311, "&Open Document"}, {312, "Edit Doc&ument..."}, {313, "De&lete Document"}, {314, "-"},
           {315, "&What's This?"}},
          {{300, 300}, {302, 301}, {303, 302}, {305, 303}, {306, 304}, {307, 305}, {309, 306}, {311, 307}, {312, 308},
           {313, 309}});
    RegisterPaneMenu(mnuEvaluations,
                     {{mnuEvaluation[306], 304, false}, {mnuEvaluation[307], 305, false}, {mnuEvaluation[311], 307, false},
                      {mnuEvaluation[312], 308, false}, {mnuEvaluation[313], 309, false}},
                     mnuEvaluation[314], mnuEvaluation[315]);

    mnuHelpfulLists = pane(QStringLiteral("Helpful Lists"), QStringLiteral("mnuHelpfulLists"));
    items(mnuHelpfulLists, mnuHelpfulList,
          {{400, "&Open List As Web Page"}, {401, "Save List &As Web Page..."}, {402, "-"}, {403, "O&pen Document"},
           {404, "&Edit Document..."}, {405, "De&lete Document"}, {406, "-"}, {407, "&What's This?"}},
          {{400, 400}, {401, 401}, {403, 402}, {404, 403}, {405, 404}});
    RegisterPaneMenu(mnuHelpfulLists,
                     {{mnuHelpfulList[403], 402, false}, {mnuHelpfulList[404], 403, false},
                      {mnuHelpfulList[405], 404, false}},
                     mnuHelpfulList[406], mnuHelpfulList[407]);

    mnuDocuments = pane(QStringLiteral("Documents"), QStringLiteral("mnuDocuments"));
    // Items 0 to 2 are search modes rather than buttons, which is why they are missing from the
    // routes. The separator after them is numbered 10 to stay clear of both groups.
    items(mnuDocuments, mnuDocs,
          {{0, "&All Documents"}, {1, "&Search By Type/Date"}, {2, "&Full-Text Search"}, {10, "-"},
           {500, "&Open Document"}, {501, "Rena&me/Send Document..."}, {502, "&Delete Document"},
           {503, "&Edit Document..."}, {504, "&Browse Document List"}, {505, "-"}, {506, "Bro&wse Folder"},
           {507, "-"}, {508, "&What's This?"}},
          {{500, 504}, {501, 508}, {502, 505}, {503, 506}, {504, 507}, {506, 503}});
    RegisterPaneMenu(mnuDocuments,
                     {{mnuDocs[500], 504, false}, {mnuDocs[501], 508, false}, {mnuDocs[502], 505, false},
                      {mnuDocs[503], 506, false}, {mnuDocs[504], 507, false}, {mnuDocs[506], 503, false}},
                     mnuDocs[507], mnuDocs[508]);
    for (int i = 0; i <= 2; ++i)
        connect(mnuDocs[i], &QAction::triggered, this, [this, i] {
            // The item number is cast straight to the mode, so the order of these three items has
            // to match the enum. By type then moves to the type combo and full text to the search
            // box, while All Documents moves the focus nowhere. A control that is disabled or
            // hidden does not get it.
            documents->SetMode(QvDocumentsPane::Mode(i));
            QWidget* focus = i == 1 ? static_cast<QWidget*>(qvcbol[500]) : i == 2 ? static_cast<QWidget*>(qvtxt[500]) : nullptr;
            if (focus && focus->isEnabled() && focus->isVisible())
                focus->setFocus();
        });
}

// ---- Load and activation ----

void frmMDIEmployees::Load() {
    const modValidation::UnreadSaidOnce once;
    StyleWithHotKeys();
    UpdateFont();
    IsLoading = true;
    modProbDomainFinancial::FillWithholdingList(qvlstchk[100]);
    modProbDomainEmployees::FillAssistantList(*qvcbol[100], QStringLiteral("Active"));
    modProbDomainEmployees::FillAssistantList(*qvcbol[101], QStringLiteral("Inactive"));
    // Start with the active list unless it is empty and the inactive one is not. With 0 active and
    // 2 inactive assistants the inactive list is used; with none at all it is the active one, so
    // an empty data file opens on that side.
    ShowActiveAssistants = qvcbol[100]->ListCount() > 0 || qvcbol[101]->ListCount() == 0;

    FillTrainingSections();
    FillInstructionList();
    // The headings go on before ListFiled or the documents pane adds rows to these lists.
    for (int i : {200, 301, 401, 500})
        modUI::SetDocumentListHeadings(*qvlv[i]);
    ListFiled(qvlv[200], QStringLiteral("Training Manuals"));

    // The widths are shares of the list: 0.7 for the topic and 0.3 for the value make up the
    // whole.
    qvlv[300]->AddHeadings(QStringLiteral("Topic"), 0.7, {{QStringLiteral("Value"), 1, 0.3}});
    // Every value is a figure: hours, counts, percentages, money, dates, minutes.
    qvlv[300]->setColumnKinds({modControls::ColumnKind::Word, modControls::ColumnKind::Figure});
    modProbDomainEmployees::FillAssistantList(*qvcbol[302], QStringLiteral("All"));
    modUI::FillDateRangeCombo(*qvcbol[303], 0);
    // The period is chosen by its text, so it does not depend on its place among the presets. The
    // Click handler for it runs near the end of Load, once IsLoading is off.
    modUI::SelectListItemByText(*qvcbol[303], QStringLiteral("Last Quarter"));
    FillEvaluationFactors();
    ListFiled(qvlv[301], QStringLiteral("Evaluations"));

    qvlv[400]->AddHeadings(QStringLiteral("Employee List"), 1.0);
    for (const QString& kind : modEmployeeDocuments::EmployeeListKinds())
        qvcbol[400]->AddItem(kind);
    qvcbol[400]->setListIndex(-1);
    ListFiled(qvlv[401], QStringLiteral("Employee Lists"));

    // From here the optional holds a search, though an empty one, so StateValues has something to
    // write even if the user never searches.
    DocumentSearchParams = modFileIO::DocumentSearch{};
    documents->Load();
    IsLoading = false;

    // The handlers are called in the open because nothing has clicked yet. The assistant card
    // comes first, from whichever list ShowActiveAssistants names, then the topic and factor
    // lists, the report period and the documents. The button states come last, since they depend
    // on what the calls before them have set.
    qvcbol_Click(ShowActiveAssistants ? 100 : 101);
    qvlstchk_Click(200);
    qvlstchk_Click(300);
    qvcbol_Click(303);
    documents->OptionClick(QvDocumentsPane::All);
    UpdateFileButtonState();
}

void frmMDIEmployees::showEvent(QShowEvent* event) {
    // Tells Activate that it is being called from within the base class's show handling, so that
    // it puts off anything that opens a dialog. The flag goes down as soon as the base returns.
    m_inShowEvent = true;
    QvManagerWindow::showEvent(event);
    m_inShowEvent = false;
}

// There are two ways through. During the show event the base activation runs at once and a single
// further call is queued; that call, or any later activation, then does the first-run tests before
// the base activation. While the tests are running IsActivating is set, so activations caused by
// their message boxes return at once.
void frmMDIEmployees::Activate() {
    if (IsActivating)
        return;
    if (m_inShowEvent) {
        // The control the window had takes the focus as it shows, as in every other
        // manager: the main window would otherwise hand it to the first control on the way.
        QvManagerWindow::Activate();
        // The first-run boxes and the Employee Editor wait until the window is on screen.
        if (!m_activationQueued) {
            m_activationQueued = true;
            QMetaObject::invokeMethod(this, [this] {
                // Cleared before the call, or Activate would take itself for one that is still
                // waiting and return without running the first-run tests.
                m_activationQueued = false;
                Activate();
            }, Qt::QueuedConnection);
        }
        return;
    }
    if (m_activationQueued)
        return; // the queued activation comes
    FirstRunTests();
    QvManagerWindow::Activate();
}

// Gives an empty data file its default topics and factors and its first assistant, going by the
// row counts of three tables. Each test shows the pane it concerns before its message. The
// assistants come last, so a new data file ends on the personal pane with the user being added
// there.
void frmMDIEmployees::FirstRunTests() {
    // Without an open database, or when the query fails, the answer is 1 and not 0. Only a true
    // count of zero may set off the defaults; a table that could not be read must not be taken for
    // an empty one.
    const auto count = [](const char* table) {
        try {
            return modMain::gdbMain ? vb::CLng(modMain::gdbMain->Scalar(QStringLiteral("SELECT Count(*) FROM [%1]")
                                                                           .arg(QLatin1String(table))))
                                    : 1;
        } catch (...) {
            modFileIO::LogCaught();
            return 1;
        }
    };
    // Held for the whole run, including the message boxes and the assistant prompts, so that
    // Activate does not start the tests a second time.
    IsActivating = true;
    if (count("Training") == 0) {
        qvcmd_click(1);
        LoadDefaultTopics();
        update();
        vb::MsgBox(QStringLiteral("Default training manual topics have been   ") + kCrLf + QStringLiteral("created.") +
                       kCrLf + kCrLf + QStringLiteral("Select the Training tab to generate  ") + kCrLf +
                       QStringLiteral("your training manual.") + kCrLf + kCrLf,
                   vb::vbOKOnly | vb::vbInformation);
    }
    if (count("Evaluations") == 0) {
        qvcmd_click(2);
        RestoreDefaultEvaluationFactors();
        update();
        vb::MsgBox(QStringLiteral("Default evaluation factors (and guidelines)    ") + kCrLf +
                       QStringLiteral("have been created.") + kCrLf + kCrLf +
                       QStringLiteral("Select the Evaluations tab to create an") + kCrLf + QStringLiteral("evaluation.") +
                       kCrLf + kCrLf,
                   vb::vbOKOnly | vb::vbInformation);
    }
    if (count("Assistants") == 0) {
        qvcmd_click(0);
        update();
        vb::MsgBox(QStringLiteral("The program will now prompt you to add an   ") + kCrLf +
                       QStringLiteral("attendant and create their login ") + kCrLf + QStringLiteral("information.") +
                       kCrLf + kCrLf,
                   vb::vbOKOnly | vb::vbInformation);
        // The prompts belong to the main window when there is one, otherwise to this window.
        modProbDomainEmployees::AddAssistantsLoop(modShell::frmMDIMain::Instance()
                                                      ? static_cast<QWidget*>(modShell::frmMDIMain::Instance())
                                                      : this);
        // The combos were filled in Load, before these assistants existed, so they have to be
        // filled again.
        UpdateViewForNewAssistantAdded();
    }
    IsActivating = false;
}

void frmMDIEmployees::UpdateFont() {
    QvManagerWindow::UpdateFont();
    // The check allows for a call made before BuildPersonalPane has created the strip. A size of
    // zero or less is not applied, since Qt accepts only positive point sizes, and the strip then
    // keeps the size it has.
    if (ts) {
        QFont f = ts->font();
        if (modMain::gsngFontSize > 0)
            f.setPointSizeF(modMain::gsngFontSize);
        ts->setFont(f);
    }
}

const QWidget* frmMDIEmployees::MouseMoveSpare() const {
    // find is used because the method is const and operator[] could add an entry. The result is
    // null as long as combo 200 has not been made.
    auto it = qvcbol.find(200);
    return it == qvcbol.end() ? nullptr : it->second;
}

void frmMDIEmployees::AppsKey(QWidget* focused) {
    // On the tab strip the menu opens at the selected tab rather than at the strip's corner.
    if (ts && focused && (focused == ts || ts->isAncestorOf(focused)) && ts->currentIndex() >= 0) {
        // The strip becomes the What's This target only if it has a help number; otherwise the
        // target is cleared, so that one left by an earlier right click does not stay in force.
        WhatsThisTarget = HelpIdOf(ts) > 0 ? static_cast<QWidget*>(ts) : nullptr;
        const QPoint tab = ts->mapTo(this, ts->tabRect(ts->currentIndex()).topLeft());
        // A key press has no mouse button, so the right button is passed to open the menu. It
        // appears 120 twips in from the tab's top left corner, which is 8 pixels at 96 dpi.
        ShowPaneMenu(PaneMenu(), modControls::vbRightButton,
                     QPointF(modControls::PixelsToTwipsX(tab.x()) + 120, modControls::PixelsToTwipsY(tab.y()) + 120));
        return;
    }
    QvManagerWindow::AppsKey(focused);
}

bool frmMDIEmployees::eventFilter(QObject* watched, QEvent* event) {
    // The release of the menu key is dealt with before anything else, whichever widget the filter
    // was watching, and goes no further.
    if (AppsKeyReleased(event)) {
        AppsKey(QApplication::focusWidget());
        return true;
    }
    // Looks for the watched widget among the panels and boxes. The panes 0 to 4 are skipped and
    // left to the base class, as is any widget not in fra.
    for (const auto& [index, frame] : fra) {
        if (frame != watched || index <= 4)
            continue;
        if (event->type() == QEvent::MouseMove) {
            EndOtherRollovers(frame);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A right click on bare panel opens the shown pane's menu with no What's This target,
            // because the panel is not a control with help of its own. Returning true keeps the
            // click from being handled again by a parent. Panel 101 is excepted and its clicks
            // pass on to the base class.
            if (mouse->button() == Qt::RightButton && index != 101) {
                WhatsThisTarget = nullptr;
                const QPoint origin = frame->mapTo(this, mouse->position().toPoint());
                ShowPaneMenu(PaneMenu(), modControls::vbRightButton,
                             QPointF(modControls::PixelsToTwipsX(origin.x()), modControls::PixelsToTwipsY(origin.y())));
                return true;
            }
        }
    }
    return QvManagerWindow::eventFilter(watched, event);
}

// ---- Layout ----

void frmMDIEmployees::ApplyPlace(QWidget* w, const QRectF& r, bool moveOnly) {
    if (!w)
        return;
    const int x = TwipsToPixelsX(int(std::lround(r.left()))), y = TwipsToPixelsY(int(std::lround(r.top())));
    if (moveOnly) {
        w->move(x, y);
        return;
    }
    // In a small window a computed width or height can fall below zero; it is held at 0.
    w->setGeometry(x, y, std::max(0, TwipsToPixelsX(int(std::lround(r.width())))),
                   std::max(0, TwipsToPixelsY(int(std::lround(r.height())))));
}

// Works from the window's current size and not from its arguments. The places are computed in
// twips by name and then put on the controls, after which the tab strip and its pages are
// corrected for the real height of the tabs.
void frmMDIEmployees::LayoutPanes(int, int) {
    // Starts from the design sizes and replaces three of them with heights measured on the real
    // controls, which change with the font. The count tests matter because operator[] would
    // otherwise add a null pointer and then dereference it.
    modEmployees::EmployeesDesignSizes design;
    if (qvlbl.count(105))
        design.qvlbl105H = modControls::PixelsToTwipsY(qvlbl[105]->height());
    if (qvlbl.count(301))
        design.qvlbl301H = modControls::PixelsToTwipsY(qvlbl[301]->height());
    if (m_boxes.count(107))
        design.fra107CaptionH = modControls::PixelsToTwipsY(modControls::CaptionBottom(m_boxes[107]));
    const EmployeesLayout L =
        ComputeEmployeesLayout(modControls::PixelsToTwipsX(width()), modControls::PixelsToTwipsY(height()), design);
    for (const auto& [name, rect] : L.places) {
        // The length tells the panes from the panels: fra(4) has 6 characters and is skipped,
        // fra(100) has 8 and is placed.
        if (name.startsWith(QLatin1String("fra(")) && name.size() <= 6)
            continue; // the base placed the five frames
        // The strip and the folder list have names without an index and are held in members; other
        // controls are found by object name. A name that finds nothing gives null, which
        // ApplyPlace ignores.
        QWidget* w = name == QLatin1String("ts") ? static_cast<QWidget*>(ts)
                     : name == QLatin1String("qvlst") ? static_cast<QWidget*>(qvlst)
                                                      : findChild<QWidget*>(name);
        // These four labels are only moved, so they keep the size their caption and font give
        // them. The label heights fed into the layout above, 105 and 301, are thus real ones.
        const bool label = name.startsWith(QLatin1String("qvlbl(")) &&
                           (name == QLatin1String("qvlbl(105)") || name == QLatin1String("qvlbl(200)") ||
                            name == QLatin1String("qvlbl(301)") || name == QLatin1String("qvlbl(500)"));
        ApplyPlace(w, rect, label);
    }
    if (ts) {
        // The tab strip's pages lie under its tabs.
        const QRectF strip = L.At(QStringLiteral("ts"));
        // Replaces the computed height with the one the tabs ask for, keeping the computed place
        // and width. This must follow the loop, which has just set the strip from the same entry.
        ts->setGeometry(TwipsToPixelsX(int(strip.left())), TwipsToPixelsY(int(strip.top())),
                        TwipsToPixelsX(int(strip.width())), ts->sizeHint().height());
        // The tabs grow with the font; the pages move down below them.
        for (int i : {100, 101})
            if (auto it = fra.find(i); it != fra.end() && it->second->y() < ts->geometry().bottom() + 1) {
                // QRect::bottom() is the last row inside the rectangle, so a strip at y = 100 with
                // a height of 25 has its bottom at 124 and the page goes to 125. A page that
                // already lies lower stays where it is.
                it->second->move(it->second->x(), ts->geometry().bottom() + 1);
            }
    }
}

// ---- Module-window members ----

QvCboList3* frmMDIEmployees::PanelCombo(int index) {
    // Only the two assistant combos are given out; any other index yields null, even when such a
    // combo exists.
    auto it = qvcbol.find(index);
    return (index == 100 || index == 101) && it != qvcbol.end() ? it->second : nullptr;
}
QvLabel3* frmMDIEmployees::PanelLabel(int index) {
    auto it = qvlbl.find(index);
    return it == qvlbl.end() ? nullptr : it->second;
}
QvTextMultiline3* frmMDIEmployees::PanelNotes() {
    return qvtxtm[100];
}
QvListCheck3* frmMDIEmployees::PanelTaxes() {
    return qvlstchk[100];
}

QvCboList3* frmMDIEmployees::CurrentAssistantCombo() const {
    return qvcbol.at(ShowActiveAssistants ? 100 : 101);
}

// Brings the assistant combos up to date after an addition. Each is emptied and filled again, and
// the former choice is found by its text, because a new name can shift the positions: an entry at
// place 2 may now be at 3. The inactive list is not refilled. ShowActiveAssistants follows the
// same rule as in Load.
void frmMDIEmployees::UpdateViewForNewAssistantAdded() {
    const auto refill = [](QvCboList3* list, const QString& filter) {
        const QString kept = list->ListIndex() >= 0 ? list->List(list->ListIndex()) : QString();
        list->Clear();
        modProbDomainEmployees::FillAssistantList(*list, filter);
        if (!kept.isEmpty())
            modUI::SelectListItemByText(*list, kept);
    };
    refill(qvcbol[100], QStringLiteral("Active"));
    ShowActiveAssistants = qvcbol[100]->ListCount() > 0 || qvcbol[101]->ListCount() == 0;
    refill(qvcbol[302], QStringLiteral("All"));
    qvcbol_Click(302);
    UpdateFileButtonState();
}

void frmMDIEmployees::UpdateViewForUserSettingsChange() {
    // The list is filled again before the assistant's handler runs, so that the card is shown
    // against the new rows.
    modProbDomainFinancial::FillWithholdingList(qvlstchk[100]);
    qvcbol_Click(ShowActiveAssistants ? 100 : 101);
}

void frmMDIEmployees::DoPreviousDocumentSearch() {
    documents->DoPreviousDocumentSearch();
}

// ---- State file ----

QStringList frmMDIEmployees::StateValues() const {
    const auto index = [](const auto* list) { return QString::number(list ? int(list->ListIndex()) : -1); };
    // An assistant, section, factor, title, folder or row by its text or key,
    // found again wherever the next opening lists it; the presets, the list
    // kinds and the document types, the program's own fixed lists, by place.
    const auto name = [](const auto* list) { return modUI::StateChoiceValue(*list); };
    const auto row = modUI::StateRowValue;
    // A picker whose value cannot be read as a date gives an empty field instead of failing the
    // whole save.
    const auto date = [](const QvDT3* dt) {
        const auto d = vb::ParseDate(vb::TextOf(dt->Value()));
        return d ? modShell::StateDateText(d->toQDate()) : QString();
    };
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    const auto checked = [](const QvListCheck3* list) { return modUI::StateCheckedValue(*list); };
    // 8 is the answer when no control has the focus; NumberControls starts at 9 to stay clear of
    // it.
    const QString tab = modShell::ActiveControlTabText(this, QStringLiteral("8"));
    const QString blank = QStringLiteral(" ");
    int pane = ShownPane();
    QStringList v;
    // The tab is written counting from 1, so the second tab is stored as 2, and RestoreState
    // subtracts the 1 again.
    v << QString::number(pane) << tab << name(qvcbol.at(100)) << QString::number(ts ? ts->currentIndex() + 1 : 1)
      << blank << checked(qvlstchk.at(200)) << name(qvcbol.at(200)) << row(qvlv.at(200)) << checked(qvlstchk.at(300))
      << name(qvlstchk.at(300)) << row(qvlv.at(301)) << blank << blank << blank << name(qvcbol.at(302))
      << date(qvdt.at(302)) << date(qvdt.at(303)) << blank << flag(panelFilling) << blank << blank << blank
      << index(qvcbol.at(400)) << row(qvlv.at(400)) << row(qvlv.at(401)) << flag(qvopt.at(500)->Value())
      << flag(qvopt.at(501)->Value()) << flag(qvopt.at(502)->Value()) << date(qvdt.at(500)) << index(qvcbol.at(500))
      << row(qvlv.at(500)) << qvtxt.at(500)->Text()
      << (DocumentSearchParams ? modFileIO::DocumentSearchToText(*DocumentSearchParams) : QString())
      << name(qvlstchk.at(200)) << AutoReportParams << row(qvlv.at(300)) << name(qvlst) << index(qvcbol.at(303));
    return v;
}

void frmMDIEmployees::SaveState() {
    // A window that is not on screen leaves the state file as it was.
    if (!isVisible())
        return;
    WriteStateFile(StateValues());
}

// Puts the saved values back in an order that differs from their numbering: a list must have its
// rows before a row can be selected, and a choice that refills others must come before them. If
// there is no saved state, the personal pane is opened instead.
void frmMDIEmployees::RestoreState() {
    modShell::StateReader reader(modUI::ReadStateFile(StateFileName()), StateFileName());
    const auto outcome = reader.Run(
        [this](modShell::StateReader& s) {
            RestorePaneAndFocus(s, 5);
            // The entry or row a value names, where the list now has it.
            const auto choose = [&s](auto* list, int field) { modUI::ChooseStateEntry(*list, s.Text(field)); };
            const auto select = [&s](QvLV3* list, int field) { modUI::SelectStateRow(*list, s.Text(field)); };
            // The card shows the assistant the combo names: a saved "none" (the
            // combo left without a choice when its assistant was deactivated) or
            // an assistant no longer active keeps the assistant the load chose and showed.
            if (const std::optional<int> assistant = modUI::StateChoiceIndex(*qvcbol[100], s.Text(2));
                assistant && *assistant >= 0)
                qvcbol[100]->setListIndex(*assistant);
            const int tab = s.Int(3);
            // The strip has two tabs, so 1 and 2 are accepted. Anything else is thrown out to the
            // reader, and the fields after it are not applied.
            if (tab < 1 || tab > ts->count())
                throw std::runtime_error("tab");
            ts->setCurrentIndex(tab - 1);
            const auto check = [](QvListCheck3* list, const QString& field) {
                for (const int i : modUI::StateCheckedPlaces(*list, field))
                    list->setSelected(i, true);
            };
            check(qvlstchk[200], s.Text(5));
            // Ticks and the current entry are separate fields, 5 and 33, for topics. The current
            // entry is chosen after the ticks, so the last entry ticked does not end up as the
            // chosen one.
            choose(qvlstchk[200], 33);
            choose(qvcbol[200], 6);
            select(qvlv[200], 7);
            check(qvlstchk[300], s.Text(8));
            choose(qvlstchk[300], 9);
            select(qvlv[301], 10);
            // The parameters must be in place before the report is repeated, and the report must
            // be filled before row field 35 can be selected in it.
            AutoReportParams = s.Text(34);
            DoPreviousAutoReport();
            choose(qvcbol[302], 14);
            // The preset goes in ahead of the two dates, so that dates the user had set by hand
            // have the last word over any that the preset brings.
            qvcbol[303]->setListIndex(s.Int(37));
            qvdt[302]->setValue(vb::Variant(vb::Date::fromQDate(s.Date(15))));
            qvdt[303]->setValue(vb::Variant(vb::Date::fromQDate(s.Date(16))));
            select(qvlv[300], 35);
            // The list kind comes before the row in field 23, because the kind decides which rows
            // list 400 has.
            qvcbol[400]->setListIndex(s.Int(22));
            select(qvlv[400], 23);
            select(qvlv[401], 24);
            // At most one mode is applied, the first flag that is set. With none set the pane
            // keeps the mode that Load gave it.
            if (s.Bool(25))
                documents->SetMode(QvDocumentsPane::All);
            else if (s.Bool(26))
                documents->SetMode(QvDocumentsPane::ByType);
            else if (s.Bool(27))
                documents->SetMode(QvDocumentsPane::ByText);
            qvcbol[500]->setListIndex(s.Int(29));
            qvtxt[500]->setText(s.Text(31));
            IsLoading = true; // the folder choice waits for the remembered search
            choose(qvlst, 36);
            IsLoading = false;
            // The search is put in place and repeated before the document row in field 30 is
            // selected, since the repeat decides which rows the list holds.
            DocumentSearchParams = modFileIO::DocumentSearchFromText(s.Text(32));
            DoPreviousDocumentSearch();
            qvdt[500]->setValue(vb::Variant(vb::Date::fromQDate(s.Date(28))));
            select(qvlv[500], 30);
        },
        this, 3, 0);
    if (outcome == modShell::StateReader::Outcome::NoState) {
        // qvcmd_click shows pane 0, and setting the button's value then shows it as the pressed
        // one.
        qvcmd_click(0);
        qvcmd[0]->setValue(true);
    }
}

} // namespace modEmployees
