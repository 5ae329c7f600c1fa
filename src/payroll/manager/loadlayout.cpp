// The Payroll Manager's controls, its Load and the layout that follows the window's size.
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/datafile.h"
#include "core/startup.h"
#include "core/ui/listhelpers.h"
#include "core/ui/reportlist.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/validation.h"
#include "documents/ui/docsearchui.h"
#include "employees/employeeforms.h"
#include "model/payroll/payrollrecords.h"
#include "model/payroll/timesheetlist.h"
#include "payroll/paycheck/aopaycheck.h"
#include "payroll/taxsettings/taxsettingskit.h"
#include "payroll/payrollforms.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "shell/preferredprograms.h"
#include "shell/sharedmenus.h"

#include <QGroupBox>
#include <QListWidget>
#include <QMenu>

namespace modPaymentManager {

using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;
using modShell::QvManagerWindow;
using modShell::PlaceTwips;
using modShell::TwipsRect;

// Short names for the layout rules below.
namespace {
// These are references to functions, so L(w) reads a control's left edge at the moment of the
// call. The results are in twips, like the arguments of PlaceTwips, so the arithmetic below needs
// no conversion to pixels.
const auto& L = modControls::TwipsLeft;
const auto& T = modControls::TwipsTop;
const auto& Wd = modControls::TwipsWidth;
const auto& Ht = modControls::TwipsHeight;
} // namespace

// The order of the steps matters: menus before the panes that refer to them, panes before the tabs
// built inside them, and controls before Load, which fills them by index.
frmMDIPaymentManager::frmMDIPaymentManager(QWidget* parent)
    : QvManagerWindow(QStringLiteral("frmMDIPaymentManager"), 2,
                      QvManagerWindow::Config{.helpContextBase = 16000,
                                              .heightOffset = 1730,
                                              .headerIndex = 7,
                                              .helpIndex = 5,
                                              .noPaneHelpTopic = QStringLiteral("UsingPayrollManager.htm"),
                                              .initialCaption = QStringLiteral("-   Check Stubs"),
                                              .iconId = 1002,
                                              .menuOffsets = {.list = 30, .picker = 30, .button = 30, .label = 30}},
                      parent) {
    // Raised before the first control exists, so that handlers running during construction can
    // tell; Load lowers it once the choosers and lists are filled.
    IsLoading = true;
    // Wide enough for the five tab buttons and the help button of the design.
    resize(TwipsToPixelsX(9300), TwipsToPixelsY(modShell::kManagerMinHeight));
    BuildMasterFrame(QStringLiteral("&Payroll Manager"), QStringLiteral("Payroll Manager Options"),
                     {{QStringLiteral("&Time Sheets"), QStringLiteral("Time Sheets")},
                      {QStringLiteral("&Check Stubs"), QStringLiteral("Check Stubs")},
                      {QStringLiteral("&Journal"), QStringLiteral("Transaction Journal")},
                      {QStringLiteral("&Statements"), QStringLiteral("Financial Statements")},
                      {QStringLiteral(" &Docs"), QStringLiteral("Financial Documents")}},
                     QStringLiteral("Help Using Payroll Manager"), &mnuPayroll2, QStringLiteral("mnuPayrollMain2"));
    // Must come before the menus array below, which copies the menu pointers as they stand at that
    // moment.
    BuildMenus();
    const QStringList titles = {QStringLiteral("-   Time Sheets (List of Unpaid Logins)"),
                                QStringLiteral("-   Check Stubs"),
                                QStringLiteral("-   Transaction Journal (List of All Payments)"),
                                QStringLiteral("-   Financial Statements"), QStringLiteral("-   Financial Documents")};
    const QStringList pages = {QStringLiteral("UsingPayrollManagerTimeSheets.htm"),
                               QStringLiteral("UsingPayrollManagerChecks.htm"),
                               QStringLiteral("UsingPayrollManagerJournal.htm"),
                               QStringLiteral("UsingPayrollManagerStatements.htm"),
                               QStringLiteral("UsingPayrollManagerDocuments.htm")};
    // The five arrays and two string lists run in parallel: entry i describes tab i, in the order
    // of the captions given to BuildMasterFrame. A change to the order of the tabs has to be made
    // in each of them.
    QMenu* menus[5] = {mnuTimeSheets, mnuPayCheck, mnuTransactionJournal, mnuFinancialStatement, mnuDocuments};
    // The gaps leave room for the controls of each pane. Pane 0 has 7 and its controls 8 to 22,
    // pane 1 has 23 and its controls 24 to 46, and so on. A control added to a tab shifts the
    // numbers after it, here and in the Build methods.
    const int frameTabs[5] = {7, 23, 47, 60, 75};
    const int pictures[5] = {313, 305, 301, 314, 111};
    for (int i = 0; i < 5; ++i) {
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("fra(%1)").arg(i));
        modControls::SetControlTabIndex(frame, frameTabs[i]);
        AddPane(i, {frame, titles[i], pages[i], menus[i], 10 * (i + 1), pictures[i]});
        frame->installEventFilter(this);  // the tax tool bar follows the pane shown
    }
    // The help ids do not follow the order of the tabs: Time Sheets, the first one, has 12003 and
    // Check Stubs, the second, 12000. They cannot be computed from i as the HelpContextID property
    // is.
    const long tabHelp[5] = {12003, 12000, 12001, 12002, 12004};
    for (int i = 0; i < 5; ++i) {
        SetHelpId(qvcmd[i], tabHelp[i]);
        qvcmd[i]->setProperty("HelpContextID", 16000 + i);
        qvcmd[i]->setTabIndex(i + 1);
    }
    SetHelpId(qvcmd[5], 12005);
    qvcmd[5]->setProperty("HelpContextID", 13);
    // The frame's own buttons come first in the tab order: button 7 has 0, the five tabs 1 to 5
    // and this one 6, so the first pane starts at 7.
    qvcmd[5]->setTabIndex(6);
    SetHelpId(qvcmd[7], 12066);
    qvcmd[7]->setProperty("HelpContextID", 3000);
    qvcmd[7]->setTabIndex(0);
    qvlbl[0]->setTabIndex(101);
    // A hidden helper. With sorting enabled Qt puts items in order as they are added, so a row's
    // position need not match the order of insertion.
    lstSort = new QListWidget(this);
    lstSort->setObjectName(QStringLiteral("lstSort"));
    lstSort->setSortingEnabled(true);
    lstSort->setGeometry(TwipsRect(8280, 600, 150, 252));
    lstSort->hide();

    // The tab builders take their parent widgets from fra[0] to fra[4], so they can run only after
    // the loop that adds the panes.
    BuildTimeSheetsTab();
    BuildCheckStubsTab();
    BuildJournalTab();
    BuildStatementsTab();
    BuildDocumentsTab();
    BuildTaxToolBar();
    BuildCommands();
    BuildStatusTexts();
    ConnectChoices();
    FinishBuilding();
    // Comes last because it looks up controls by index in qvcbol, qvlv, qvdt and the other tables,
    // and calls the choosers' handlers directly.
    Load();
}

// Members are destroyed in reverse order of declaration. The explicit resets keep the order right
// however the header declares them. The list view itself outlives both, since child widgets go
// with the QWidget base, after the members.
frmMDIPaymentManager::~frmMDIPaymentManager() {
    // The statement builder writes into the list view's adapter: it goes first.
    FinStmnts.reset();
    clsTrans.reset();
}

// ---- Building blocks ----

QvLabel3* frmMDIPaymentManager::AddLabel(QWidget* parent, int index, const QString& caption, QRect twips, long help,
                                         int tab) {
    // The QRect serves as a plain holder of left, top, width and height in twips; TwipsRect turns
    // it into pixels. The label belongs to its parent widget, and the table keeps a bare pointer
    // to it under the index.
    auto* l = new QvLabel3(parent);
    l->setObjectName(QStringLiteral("qvlbl(%1)").arg(index));
    l->setCaption(caption);
    l->setGeometry(TwipsRect(twips));
    l->setWhatsThisHelpId(help);
    l->setTabIndex(tab);
    connect(l, &QvControl::MouseMove, this, [this, l](int16_t&, int16_t&, float&, float&) { EndOtherRollovers(l); });
    // The tab's menu, which offers What's This for the control, is the only one.
    l->setShowWhatsThisMenu(false);
    connect(l, &QvControl::MouseUp, this,
            [this, l](int16_t& b, int16_t&, float& x, float& y) { ControlMouseUp(l, b, x, y); });
    qvlbl[index] = l;
    return l;
}

// Only creates and registers the chooser. Its signals are not connected here, unlike those of
// AddLabel and AddList; the constructor calls ConnectChoices once the tabs are built.
QvCboList3* frmMDIPaymentManager::AddChooser(QWidget* parent, int index, QRect twips, long help, int tab) {
    auto* c = new QvCboList3(parent);
    c->setObjectName(QStringLiteral("qvcbol(%1)").arg(index));
    c->setGeometry(TwipsRect(twips));
    c->setWhatsThisHelpId(help);
    c->setTabIndex(tab);
    qvcbol[index] = c;
    return c;
}

QvDT3* frmMDIPaymentManager::AddPicker(QWidget* parent, int index, QRect twips, const QString& tip, long help,
                                       int tab) {
    auto* d = new QvDT3(parent);
    d->setObjectName(QStringLiteral("qvdt(%1)").arg(index));
    d->setGeometry(TwipsRect(twips));
    d->setToolTipText(tip);
    d->setWhatsThisHelpId(help);
    d->setTabIndex(tab);
    d->setShowWhatsThisMenu(false);
    // The period pickers of the Journal and Statements sit in a frame of their
    // own: their menus pop 30 twips further right and down.
    const float extra = index == 200 || index == 201 || index == 500 || index == 501 ? 30 : 0;
    // Buttons other than the right one are dropped here, where AddLabel passes them on. As an
    // example of the shift, a right click at 100, 50 on picker 500 is reported as 130, 80, while
    // on picker 100 it stays 100, 50.
    connect(d, &QvControl::MouseUp, this, [this, d, extra](int16_t& b, int16_t&, float& x, float& y) {
        if (b == modControls::vbRightButton)
            ControlMouseUp(d, b, x + extra, y + extra);
    });
    qvdt[index] = d;
    return d;
}

QvLV3* frmMDIPaymentManager::AddList(QWidget* parent, int index, QRect twips, long help, int tab) {
    auto* lv = new QvLV3(parent);
    lv->setObjectName(QStringLiteral("qvlv(%1)").arg(index));
    lv->setGeometry(TwipsRect(twips));
    lv->setWhatsThisHelpId(help);
    lv->setTabIndex(tab);
    lv->setFullRowSelect(true);
    // True for the statement list alone. The other lists keep their selected row highlighted when
    // the focus moves away, for instance to the buttons that act on it.
    lv->setHideSelection(index == 200);
    lv->setLabelEdit(1);
    connect(lv, &QvControl::MouseMove, this, [this, lv](int16_t&, int16_t&, float&, float&) { EndOtherRollovers(lv); });
    lv->setShowWhatsThisMenu(false);
    // The handlers capture the index rather than the control, so one set of qvlv_ methods serves
    // the lists of the five tabs and tells them apart by number.
    connect(lv, &QvControl::MouseUp, this,
            [this, index](int16_t& b, int16_t&, float& x, float& y) { qvlv_MouseUp(index, b, x, y); });
    connect(lv, &QvLV3::ColumnClick, this, [this, index](int column) { qvlv_ColumnClick(index, column); });
    connect(lv, &QvControl::KeyUp, this, [this, index](int16_t& code, int16_t&) { qvlv_KeyUp(index, code); });
    connect(lv, &QvControl::DblClick, this, [this, index] { qvlv_DblClick(index); });
    connect(lv, &QvControl::KeyPress, this, [this, index](int16_t& ascii) { qvlv_KeyPress(index, ascii); });
    qvlv[index] = lv;
    return lv;
}

QWidget* frmMDIPaymentManager::AddFrame(QWidget* parent, int index, const QString& caption, QRect twips) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QStringLiteral("fra(%1)").arg(index));
    f->setGeometry(TwipsRect(twips));
    f->installEventFilter(this);
    // Without tracking, Qt reports mouse moves only while a button is held, and the event filter
    // installed above would miss plain hovering over the frame.
    f->setMouseTracking(true);
    fra[index] = f;
    return f;
}

// ---- Tabs ----

void frmMDIPaymentManager::BuildTimeSheetsTab() {
    // Indexes are grouped by tab: 300s here, 100s for Check Stubs, 500s for the Journal, 200s for
    // Statements and 400s for Documents. A few labels break the pattern: 2 is on Check Stubs, 601
    // and 602 on the Journal and 501 on Documents.
    QWidget* pane = fra[0];
    AddLabel(pane, 300, QStringLiteral("Assista&nt:"), {120, 165, 900, 255}, 12038, 8);
    AddChooser(pane, 300, {1200, 165, 3330, 375}, 12038, 9);
    // A row gives the button's index, caption, tip text, rectangle in twips, help id and tab
    // index. The index is the key under which the button is later found in qvcmd, so it has to be
    // unique among buttons.
    AddButtons(pane, {{305, "Det&ails", "Show entry details", {1155, 555, 3495, 405}, 12039, 10},
                      {306, "&Edit...", "Edit entry...", {1515, 975, 3135, 405}, 12040, 11},
                      {307, "De&lete", "Delete entry", {1755, 1395, 2895, 405}, 12041, 12},
                      {300, "&Open As Web Page", "Open time sheet as Web page", {1995, 1815, 2655, 405}, 12042, 13},
                      {301, "Save &As Web Page...", "Save time sheet as Web page...", {2220, 2235, 2430, 405}, 12043,
                       14}});
    AddLabel(pane, 302, QStringLiteral("Ti&me Sheet (Click for Details):"), {4680, 60, 2685, 255}, 12048, 15);
    // The size given here is a starting value. LayoutPanes sets the list's width and height from
    // the size of the pane, as it does for the other lists.
    QvLV3* entries = AddList(pane, 300, {4680, 360, 3210, 3495}, 12048, 16);
    entries->setGridLines(true);
    QWidget* filed = AddFrame(pane, 300, QStringLiteral("Filed Time Sheets"), {120, 2640, 4500, 1455});
    modControls::SetControlTabIndex(filed, 17);
    // The parent is the frame, not the pane, so the rectangle counts from the frame's corner.
    // LayoutPanes does the same when it places this list and its buttons at left 60 and top 240.
    AddList(filed, 301, {60, 240, 4320, 735}, 12044, 18);
    AddButtons(filed, {{302, "O&pen", "Open document", {840, 960, 1095, 420}, 12045, 19},
                       {303, "Ed&it...", "Edit document...", {1815, 960, 1095, 420}, 12046, 20},
                       {304, "Delete", "Delete document", {2910, 960, 1095, 420}, 12047, 21}});
    AddLabel(pane, 301, QStringLiteral("Hours:"), {7080, 3960, 630, 255}, 12049, 22);
}

void frmMDIPaymentManager::BuildCheckStubsTab() {
    QWidget* pane = fra[1];
    // LayoutPanes moves this header row sideways but keeps the tops and widths given here. The
    // widths of the five fields and four gaps of 60 add up to its constant 7635: 2055 + 1695 +
    // 1455 + 1455 + 735 + 240. A change of width here needs a change there.
    AddLabel(pane, 100, QStringLiteral("Assista&nt:"), {120, 60, 900, 255}, 12006, 24);
    AddChooser(pane, 100, {120, 360, 2055, 345}, 12006, 25);
    AddLabel(pane, 101, QStringLiteral("Pay Peri&od:"), {2220, 60, 1050, 255}, 12007, 26);
    AddChooser(pane, 101, {2220, 360, 1695, 375}, 12007, 27);
    AddLabel(pane, 102, QStringLiteral("Sta&rt:"), {4020, 60, 555, 255}, 12008, 28);
    AddPicker(pane, 100, {4020, 330, 1455, 375}, QStringLiteral("Pay period start date"), 12008, 29);
    AddLabel(pane, 103, QStringLiteral("End:"), {5460, 60, 450, 255}, 12009, 30);
    AddPicker(pane, 101, {5460, 330, 1455, 375}, QStringLiteral("Pay period end date"), 12009, 31);
    AddLabel(pane, 104, QStringLiteral("Ch&k No.:"), {6900, 60, 825, 255}, 12010, 32);
    auto* number = new QvText3(pane);
    number->setObjectName(QStringLiteral("qvtxt(100)"));
    number->setGeometry(TwipsRect(7020, 330, 735, 360));
    number->setToolTipText(QStringLiteral("Check number"));
    number->setWhatsThisHelpId(12010);
    number->setTabIndex(33);
    // Nine digits reach at most 999,999,999, which fits a signed 32-bit integer; ten digits might
    // not.
    number->setMaxLength(9);
    number->setFontSize(7.5f);
    qvtxt[100] = number;
    // The paid checks' chooser takes the whole row under the buttons, so that closed it
    // shows a check's number, date and amount whole ("1001 12/13/2026 $55,555.55") in
    // either font; only the payee may end in "…". Post stands over Void, at the left of
    // the first row, and Tab reads the left column, the right one, then the paid checks.
    AddButtons(pane, {{102, "Post", "Pay this check by posting the payment to the Transaction Journal",
                       {120, 840, 900, 420}, 12011, 34},
                      {105, "&Void", "Void check", {120, 1320, 975, 420}, 12016, 35},
                      {103, "&Open As Web Page", "Open check stub as Web page", {1080, 840, 2535, 420}, 12013, 36},
                      {104, "Save &As Web Page...", "Save check stub as Web page...", {1425, 1260, 2190, 420}, 12014,
                       37},
                      {100, "Supp. Pa&y...", "Add supplemental pay...", {2085, 1680, 1530, 420}, 12012, 38}});
    AddLabel(pane, 2, QStringLiteral("Pa&id Checks"), {120, 1740, 1110, 255}, 12015, 39);
    AddChooser(pane, 102, {120, 2100, 3495, 345}, 12015, 40);
    QWidget* filed = AddFrame(pane, 100, QStringLiteral("Filed Check Stubs"), {120, 2520, 3456, 1695});
    modControls::SetControlTabIndex(filed, 41);
    AddList(filed, 100, {60, 240, 3360, 975}, 12017, 42);
    AddButtons(filed, {{106, "O&pen", "Open document", {120, 1215, 975, 420}, 12018, 43},
                       {107, "&Edit...", "Edit document...", {1260, 1215, 975, 420}, 12019, 44},
                       {108, "De&lete", "Delete document", {2400, 1215, 975, 420}, 12020, 45}});
    for (int i : {106, 107, 108})
        qvcmd[i]->setFontObject(QFont(QStringLiteral("MS Sans Serif"), 8));
    qvPayCheck = new aoPayCheck(pane);
    qvPayCheck->setForeColor(0x80000008L); // the system's window text
    qvPayCheck->setObjectName(QStringLiteral("qvPayCheck"));
    qvPayCheck->setGeometry(TwipsRect(3720, 840, 4935, 2775));
    qvPayCheck->setWhatsThisHelpId(12014);
    qvPayCheck->setProperty("HelpContextID", 3001);
    qvPayCheck->setTabIndex(46);
    // The check does not go through ControlMouseUp, so this handler repeats what a right click
    // needs: it names the target for What's This and opens the tab's menu.
    connect(qvPayCheck, &QvControl::MouseUp, this, [this](int16_t& b, int16_t&, float& x, float& y) {
        if (b != modControls::vbRightButton)
            return;
        // Set before the menu opens, because the menu's What's This entry refers to the control
        // that was clicked.
        WhatsThisTarget = qvPayCheck;
        // The click arrives relative to the check, while the menu wants a place in the window.
        // With the check at 3720 in its pane, a click at x 100 gives 3820 plus the pane's own
        // left; the top works the same way.
        ShowContextMenu(mnuPayCheck, b, float(L(qvPayCheck) + L(fra[1])) + x, float(T(qvPayCheck) + T(fra[1])) + y);
    });
}

void frmMDIPaymentManager::BuildJournalTab() {
    QWidget* pane = fra[2];
    AddLabel(pane, 500, QStringLiteral("&Assistant:"), {120, 180, 900, 255}, 12021, 48);
    AddChooser(pane, 500, {1140, 180, 3495, 360}, 12021, 49);
    QWidget* periods = AddFrame(pane, 501, QStringLiteral("Time Periods"), {1080, 600, 3495, 1140});
    modControls::SetControlTabIndex(periods, 50);
    AddChooser(periods, 501, {120, 240, 2295, 420}, 12022, 51);
    // Stands between two ways of giving the period: the ready-made ranges of chooser 501 above and
    // the start and end pickers below. It has no help topic, hence the 0.
    AddLabel(periods, 601, QStringLiteral("&OR"), {2520, 240, 330, 270}, 0, 52);
    AddPicker(periods, 500, {120, 675, 1575, 360}, QStringLiteral("Journal start date"), 12023, 53);
    AddPicker(periods, 501, {1800, 675, 1575, 360}, QStringLiteral("Journal end date"), 12024, 54);
    AddButtons(pane, {{502, "D&etails", "Show entry details", {1080, 1830, 3495, 420}, 12025, 55},
                      {500, "&Open As Web Page", "Open Transaction Journal as web page", {1560, 2310, 3015, 420},
                       12026, 56},
                      {501, "Save &As Web Page...", "Save transaction journal as Web page...", {2025, 2790, 2550, 420},
                       12027, 57}});
    AddLabel(pane, 602, QStringLiteral("Jou&rnal (Click Entry For Details):"), {4680, 60, 2865, 255}, 12028, 58);
    // List 501 and chooser 501 belong to this tab, but label 501 is on the Documents tab. This is
    // no clash, because labels, choosers, pickers, lists, buttons and frames have separate tables.
    // It is why this tab's labels go on at 601.
    QvLV3* journal = AddList(pane, 501, {4680, 360, 3180, 3720}, 12028, 59);
    journal->setGridLines(true);
    journal->setFontName(QStringLiteral("MS Sans Serif"));
}

void frmMDIPaymentManager::BuildStatementsTab() {
    QWidget* pane = fra[3];
    AddLabel(pane, 200, QStringLiteral("T&ype:"), {120, 240, 555, 255}, 12029, 61);
    // Stays empty until Load asks the statement builder for its types. If there is no database,
    // Load skips that step.
    AddChooser(pane, 200, {840, 240, 3495, 405}, 12029, 62);
    QWidget* periods = AddFrame(pane, 201, QStringLiteral("Time Periods"), {120, 780, 3495, 1120});
    modControls::SetControlTabIndex(periods, 63);
    AddChooser(periods, 201, {120, 260, 2412, 420}, 12030, 64);
    AddLabel(periods, 202, QStringLiteral("&OR"), {2880, 240, 330, 270}, 0, 65);
    AddPicker(periods, 200, {120, 680, 1575, 360}, QStringLiteral("Statement start date"), 12031, 66);
    AddPicker(periods, 201, {1800, 680, 1575, 360}, QStringLiteral("Statement end date"), 12032, 67);
    AddLabel(pane, 201, QStringLiteral("&For:"), {120, 2040, 405, 255}, 12033, 68);
    AddChooser(pane, 202, {720, 1995, 2895, 420}, 12033, 69);
    AddButtons(pane, {{201, "&Reset", "Reset statement", {120, 2415, 3375, 420}, 12034, 70},
                      {203, "&Open As Web Page", "Open statement as Web page", {120, 2895, 2775, 420}, 12035, 71},
                      {202, "Save &As Web Page...", "Save statement as Web page...", {120, 3375, 2190, 420}, 12036,
                       72}});
    AddLabel(pane, 203, QStringLiteral("State&ment"), {4680, 140, 945, 255}, 12037, 73);
    QvLV3* statement = AddList(pane, 200, {4680, 420, 3180, 3855}, 12037, 74);
    statement->setFontName(QStringLiteral("MS Sans Serif"));
}

void frmMDIPaymentManager::BuildDocumentsTab() {
    QWidget* pane = fra[4];
    // Gathers the pointers that the documents pane works with. They are filled in as the controls
    // are made, so the pane object is created at the end, when the set is complete.
    DocumentsPaneControls c;
    c.all = AddPaneOption(pane, 400, QStringLiteral("&All Documents"), QStringLiteral("List all in folder"),
                          {240, 180, 1695, 255}, 12050, 76);
    c.byType = AddPaneOption(pane, 401, QStringLiteral("Search &By Type && Date"),
                             QStringLiteral("List by type and date"), {240, 720, 2415, 375}, 12051, 77);
    c.byText = AddPaneOption(pane, 402, QStringLiteral("Search for Te&xt"), QStringLiteral("Full-text search"),
                             {240, 2280, 1815, 255}, 12054, 78);
    // The type list and the month picker are the window's own (choices.cpp): a type
    // lists its documents of every month, the month then narrows the list.
    AddChooser(pane, 400, {480, 1170, 2175, 420}, 12052, 79)->setEnabled(false);
    QvDT3* month = AddPicker(pane, 400, {455, 1590, 2215, 360}, QString(), 12053, 80);
    // The custom pattern below shows month and year without the day, such as "March 2026". The
    // value remains a full date, and Load sets it to today.
    month->setDateFormat(3);
    month->setCustomFormat(QStringLiteral("MMMM yyyy"));
    month->setEnabled(false);
    auto* find = new QvText3(pane);
    find->setObjectName(QStringLiteral("qvtxt(400)"));
    find->setGeometry(TwipsRect(480, 2640, 2775, 375));
    find->setWhatsThisHelpId(12055);
    find->setTabIndex(81);
    qvtxt[400] = find;
    c.findText = find;
    AddButtons(pane, {{401, "S&earch", "Start search", {480, 3015, 2295, 420}, 12056, 82},
                      {402, "Clear", "Clear search", {480, 3555, 1695, 420}, 12057, 83},
                      {404, "&Open", "Open document", {2880, 180, 2175, 420}, 12058, 84},
                      {408, "&Rename/Send...", "Rename/move document...", {3000, 645, 2055, 420}, 12059, 85},
                      {405, "De&lete", "Delete document", {3120, 1110, 1935, 420}, 12060, 86},
                      {406, "Ed&it...", "Edit document...", {3240, 1584, 1815, 420}, 12061, 87},
                      {407, "&Browse List", "Browse list index", {3360, 2055, 1695, 420}, 12062, 88},
                      {403, "Bro&wse Folder", "Browse folder index", {3480, 2520, 1575, 420}, 12063, 89}});
    // AddButtons has to run first, since these lines read the buttons it registered. Match by
    // index and not by place on screen: 408 is Rename/Send, 406 is Edit and 403, the last in the
    // column, is Browse Folder.
    c.search = qvcmd[401];
    c.clear = qvcmd[402];
    c.open = qvcmd[404];
    c.edit = qvcmd[406];
    c.renameSend = qvcmd[408];
    c.browseList = qvcmd[407];
    c.browseFolder = qvcmd[403];
    // The delete command is the window's own: the filed lists lose the row too.
    c.remove = nullptr;
    AddLabel(pane, 501, QStringLiteral("&Folders:"), {5140, 60, 735, 240}, 12064, 90);
    qvlst = new QvList3(pane);
    qvlst->setObjectName(QStringLiteral("qvlst"));
    qvlst->setGeometry(TwipsRect(5160, 315, 2775, 1455));
    qvlst->setWhatsThisHelpId(12064);
    qvlst->setTabIndex(91);
    qvlst->setShowWhatsThisMenu(false);
    connect(qvlst, &QvControl::MouseUp, this,
            [this](int16_t& b, int16_t&, float& x, float& y) { ControlMouseUp(qvlst, b, x, y); });
    c.folders = qvlst;
    // The label above the list is also handed to the pane as its count label, so its caption here
    // is just the starting text.
    c.countLabel = AddLabel(pane, 400, QStringLiteral("Docu&ments:"), {5140, 1845, 1065, 240}, 12065, 92);
    c.list = AddList(pane, 400, {5160, 2160, 2835, 2055}, 12065, 93);
    DocumentsPaneTexts texts;
    texts.rootFolder = QStringLiteral("Financial");
    // The frame page names the first document by its own name; no folder chosen
    // is an invalid folder selection.
    texts.index.title = QStringLiteral("Financial Documents Index");
    texts.index.styleKind = QStringLiteral("financialindex");
    texts.index.frameTitle = QStringLiteral("Financial Documents");
    texts.index.relativeBody = true;
    texts.index.indexHead.breakAfterHtmlHead = true;
    texts.index.indexHead.breakAfterStyles = true;
    texts.index.frameHead.breakAfterDoctype = false; // the frame page's "<html><head>" follows the DOCTYPE directly
    texts.index.frameHead.breakAfterHtmlHead = true;
    texts.index.frameHead.breakAfterStyles = true;
    texts.noFolderSelectionItem = QStringLiteral("Folder");
    texts.monthResetsType = false;
    texts.emptySearchMessage = QStringLiteral("Invalid search string.\r\n\r\nType a search string and try again.   \r\n\r\n");
    documents = new QvDocumentsPane(this, c, texts);
}

void frmMDIPaymentManager::BuildTaxToolBar() {
    // The parent is the window, not a pane, so one bar can serve the five tabs. The rectangle's
    // position is provisional: PositionTaxToolBar moves the bar beside the contents of the pane
    // shown and keeps its size.
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("fra(1000)"));
    bar->setGeometry(TwipsRect(3840, 4680, 2235, 600));
    modControls::SetControlTabIndex(bar, 95);
    fra[1000] = bar;
    AddButtons(bar, {{1000, "", "Calculator", {60, 200, 360, 300}, 26013, 96},
                     {1001, "1", "", {495, 160, 360, 360}, 26014, 97},
                     {1002, "2", "", {930, 160, 360, 360}, 26014, 98},
                     {1003, "3", "", {1365, 160, 360, 360}, 26014, 99},
                     {1004, "4", "", {1800, 160, 360, 360}, 26014, 100}});
    QvCmd3* calculator = qvcmd[1000];
    calculator->setObjectID(101);  // a picture button: the styler loads its picture by id
    calculator->setPictureID(114);
    calculator->setPicture(modUI::LoadResPicture(114, false));
    // The reference buttons show their number in white on the reference picture.
    for (int index = 1001; index <= 1004; ++index) {
        qvcmd[index]->setObjectID(101);
        qvcmd[index]->setPictureID(117);
        qvcmd[index]->setPicture(modUI::LoadResPicture(117, false));
    }
    taxsettingskit::ColourToolButtons(qvcmd);
    // Sibling widgets that overlap are drawn in stacking order; the bar has to lie above the panes
    // it covers.
    bar->raise();
}

// ---- Load ----

void frmMDIPaymentManager::Load() {
    // A named local, so it lasts until Load returns and spans the reads made by the handlers
    // called at the end as well. As an unnamed temporary it would end on this very line.
    const modValidation::UnreadSaidOnce once;
    // Load works in two phases. With the flag up it fills the headings, choosers and fixed lists;
    // then it lowers the flag and calls the handlers itself, so that the selections made here take
    // effect once, in a known order.
    IsLoading = true;
    StyleWithHotKeys();
    UpdateFont();
    clsTrans = std::make_unique<clsTransaction>();
    // Check Stubs.
    modUI::SetDocumentListHeadings(*qvlv[100]);
    modProbDomainEmployees::FillAssistantList(*qvcbol[100], QStringLiteral("Active"));
    for (const char* preset : {"This Pay Period", "Last Pay Period", "All To Pay Date", "All Unpaid", "Manual", "None"})
        qvcbol[101]->AddItem(QString::fromLatin1(preset));
    // Entry 0 is "This Pay Period". Selecting it here does not yet settle the dates; the call of
    // qvcbol_Click(101) near the end applies the preset to the pickers.
    qvcbol[101]->setListIndex(0);
    qvcbol_Click(100);
    FillCheckList(qvcbol[102]);
    // Transaction Journal.
    modProbDomainEmployees::FillAssistantList(*qvcbol[500], QStringLiteral("All"), QStringLiteral("All Assistants"));
    modUI::FillDateRangeCombo(*qvcbol[501], 0);
    modUI::SelectListItemByText(*qvcbol[501], QStringLiteral("This Month"));
    // The columns are set up before rows are put in, whether those come from the fill below or
    // from the handler at the end.
    modUI::SetReportHeadings(*qvlv[501], modPayrollRecords::TransactionJournalColumns());
    // The range chosen lists its checks at the end of the load (qvcbol_Click(501));
    // the whole journal is read here only when no assistant or range is chosen
    // to list by, rather than read and replaced at once at every show.
    const bool rangeListed = qvcbol[500]->ListIndex() >= 0 && qvcbol[501]->ListIndex() >= 0 &&
                             !modValidation::IsBlank(qvcbol[500]->List(qvcbol[500]->ListIndex()));
    // Nothing selected shows as index -1. The two index tests stand first in rangeListed, so that
    // the assistant's text is not asked for at entry -1. A blank assistant entry counts as no
    // choice too.
    if (!rangeListed)
        FillTransactionJournal(qvlv[501], QString(), QString(), QString());
    // Financial Statements.
    modUI::SetReportHeadings(*qvlv[200], modFinStmnts::StatementColumns());
    // The adapter through which the statement builder writes its rows into list 200. Init gets a
    // bare pointer to it, so this object must outlive FinStmnts.
    m_statementSink = std::make_unique<QvLV3ScheduleRows>(*qvlv[200]);
    FinStmnts = std::make_unique<clsFinStmnts>();
    // Without an open database the builder object still exists but is not initialised, and the
    // type chooser stays empty. The rest of the load goes on.
    if (modMain::gdbMain) {
        modMain::TryStep([this] { FinStmnts->Init(modMain::gdbMain, m_statementSink.get()); });
        modMain::TryStep([this] {
            if (!FinStmnts->PopulateStatementTypes(*qvcbol[200]))
                modValidation::ShowUnableToRead(modPayrollRecords::StatementTypesNotReadMessage());
        });
    }
    modProbDomainEmployees::FillAssistantList(*qvcbol[202], QStringLiteral("All"), QStringLiteral("All Assistants"));
    modUI::FillDateRangeCombo(*qvcbol[201], 0);
    modUI::SelectListItemByText(*qvcbol[201], QStringLiteral("This Month"));
    // Time Sheets.
    modProbDomainFinancial::SetFiledDocumentListHeadings(*qvlv[301]);
    modProbDomainEmployees::FillAssistantList(*qvcbol[300], QStringLiteral("Active"));
    modUI::SetReportHeadings(*qvlv[300], modProbDomainFinancial::TimeSheetColumns());
    // Fills lists 100 and 301, whose headings were set further up, so it must stay below both of
    // those calls.
    RefillFiledLists();
    // Financial Documents.
    documents->Load();
    // The folders are the financial ones; the types start with the payroll group.
    modUI::FillDocumentTypeCombo(*qvcbol[400], QStringLiteral("Payroll"));
    // The choosers and pickers are already connected at this point. The flag marks the change of
    // value below as made by the program and is raised for that one call only.
    m_quietPickers = true;
    qvdt[400]->setValue(vb::Variant(vb::Today()));
    m_quietPickers = false;
    // Must come before the handler calls below; while the flag is up, handlers that check it would
    // do nothing and the tabs would open without their contents.
    IsLoading = false;
    // The pay period preset shown is applied, so the pickers show its period.
    qvcbol_Click(101);
    // Not a mere refresh: when an assistant and a range are selected, the journal has not been
    // read above, and this call is what lists it.
    qvcbol_Click(501);
    qvcbol_Click(201);
    qvcbol_Click(300);
    // The option handling idles while loading: the documents are listed here.
    documents->OptionClick(QvDocumentsPane::All);
}

// Both searches look under the same root folder and differ in the document type and the list they
// fill: check stubs go to list 100, time sheets to list 301.
void frmMDIPaymentManager::RefillFiledLists() {
    modFileIO::SearchDocuments(this, *qvlv[100], QStringLiteral("Financial"), QString(), QStringLiteral("Check Stubs"),
                               QString(), QString(), nullptr, false);
    modFileIO::SearchDocuments(this, *qvlv[301], QStringLiteral("Financial"), QString(), QStringLiteral("Time Sheets"),
                               QString(), QString(), nullptr, false);
}

void frmMDIPaymentManager::UpdateFont() {
    QvManagerWindow::UpdateFont();
    // The reference buttons 1001 to 1004 are built with empty tips; they get their texts here,
    // after the base class has dealt with the font.
    modFileIO::SetTaxReferenceToolTips(this);
}

// ---- Layout ----

void frmMDIPaymentManager::Form_Resize() {
    // The base class goes first, because the tool bar is placed from the positions the panes have
    // after the resize.
    QvManagerWindow::Form_Resize();
    PositionTaxToolBar();
}

// W and H are the pane's size in twips, and std::nullopt leaves a coordinate as it is. The check
// keeps 120 free at the right and takes 61.6 % of the height up to 3500: for H = 4000 it is 2464
// high, and from about 5682 on it stops growing.
void frmMDIPaymentManager::LayoutPanes(int W, int H) {
    // Check Stubs: the header row centred, between 120 and 1500 from the left.
    int x = (W - 7635) / 2;
    // For W = 9300 the centred left edge is 832 and stays. For W = 7000 it would be -317, off the
    // pane, and becomes 120; for W = 11000 it would be 1682 and becomes 1500.
    x = std::clamp(x, 120, 1500);
    PlaceTwips(qvcbol[100], x, std::nullopt);
    // The row is chained: each field starts 60 to the right of the one just placed. The calls must
    // run from left to right, or a field would be set from its neighbour's old position.
    PlaceTwips(qvcbol[101], L(qvcbol[100]) + Wd(qvcbol[100]) + 60, std::nullopt);
    PlaceTwips(qvdt[100], L(qvcbol[101]) + Wd(qvcbol[101]) + 60, std::nullopt);
    PlaceTwips(qvdt[101], L(qvdt[100]) + Wd(qvdt[100]) + 60, std::nullopt);
    PlaceTwips(qvtxt[100], L(qvdt[101]) + Wd(qvdt[101]) + 60, std::nullopt);
    // The labels follow once the fields have their final places, shifted a little to the left of
    // them.
    PlaceTwips(qvlbl[100], L(qvcbol[100]) - 20, std::nullopt);
    PlaceTwips(qvlbl[101], L(qvcbol[101]) - 20, std::nullopt);
    PlaceTwips(qvlbl[102], L(qvdt[100]) - 30, std::nullopt);
    PlaceTwips(qvlbl[103], L(qvdt[101]) - 30, std::nullopt);
    PlaceTwips(qvlbl[104], L(qvtxt[100]) - 30, std::nullopt);
    // The check.
    PlaceTwips(qvPayCheck, 3720, std::nullopt, W - 3840, std::min(int(0.616 * H), 3500));
    // Filed check stubs.
    QWidget* stubs = fra[100];
    // For H = 4000 the frame is 1360 high and ends 120 above the pane's foot. The list gets 1360 -
    // 720 = 640, which leaves room for the row of buttons under it.
    PlaceTwips(stubs, 120, 2520, 3456, H - 2640);
    PlaceTwips(qvlv[100], 60, 240, Wd(stubs) - 120, Ht(stubs) - 720);
    const int stubTop = T(qvlv[100]) + Ht(qvlv[100]);
    // Three steps of 1092 make 3276. In a frame 3456 wide the first button starts at 90, the
    // others at 1182 and 2274.
    PlaceTwips(qvcmd[106], (Wd(stubs) - 3276) / 2, stubTop);
    PlaceTwips(qvcmd[107], L(qvcmd[106]) + 1092, stubTop);
    PlaceTwips(qvcmd[108], L(qvcmd[106]) + 2 * 1092, stubTop);
    // Journal and statement.
    PlaceTwips(qvlv[501], 4680, 360, W - 4722, H - 435);
    // This list and the journal's start at different tops, 420 and 360, but both end 75 above the
    // foot (420 + H - 495 and 360 + H - 435) and 42 short of the right edge.
    PlaceTwips(qvlv[200], 4680, 420, W - 4722, H - 495);
    // Time sheet.
    PlaceTwips(qvlv[300], 4680, 360, W - 4722, H - 1440);
    // The time sheet list is kept 1080 short of the foot, leaving space for the hours and the tool
    // bar. For H = 4000 it ends at 2920 and this label starts at 2950.
    PlaceTwips(qvlbl[301], 4695, T(qvlv[300]) + Ht(qvlv[300]) + 30);
    // Filed time sheets: the frame reaches down to a pixel above the tab's foot, so that
    // at the main window's first size (H at its least, 4000) the list shows a whole row.
    QWidget* sheets = fra[300];
    PlaceTwips(sheets, 120, 2640, 4500, H - 2655);
    PlaceTwips(qvlv[301], 60, 240, Wd(sheets) - 120, Ht(sheets) - 720);
    const int sheetTop = T(qvlv[301]) + Ht(qvlv[301]);
    // Works like the check stubs' row with a step of 1212: in a frame 4500 wide the buttons start
    // at 432, 1644 and 2856.
    PlaceTwips(qvcmd[302], (Wd(sheets) - 3636) / 2, sheetTop);
    PlaceTwips(qvcmd[303], L(qvcmd[302]) + 1212, sheetTop);
    PlaceTwips(qvcmd[304], L(qvcmd[302]) + 2 * 1212, sheetTop);
    // Documents.
    PlaceTwips(qvlst, 5160, 360, W - 5187);
    // Starts from the real foot of the folder list, so that list has to be placed first. With a
    // folder list 1455 high the top is 360 + 1455 + 320 = 2135, and the documents end about 45
    // above the pane's foot.
    PlaceTwips(qvlv[400], 5160, T(qvlst) + Ht(qvlst) + 320, W - 5187, H - 2180);
    // The gap of 320 above the list holds this label: it sits 290 above the documents, which
    // leaves 30 under the folders.
    PlaceTwips(qvlbl[400], L(qvlv[400]) + 15, T(qvlv[400]) - 290);
    // Comes last because the bar takes its place from the check and from lists 200, 300 and 400,
    // which have just moved.
    PositionTaxToolBar();
}

void frmMDIPaymentManager::PositionTaxToolBar() {
    // The panes and their event filter exist before the bar does, so a call during construction
    // may find no bar yet; it then has nothing to place.
    QWidget* bar = fra[1000];
    if (!bar)
        return;
    // The bar's height serves the lambda below, which puts it 120 above a pane's foot: a pane at
    // 600 and 4000 high with a bar of 600 gives 3880. The first pane not hidden decides. isHidden
    // looks at the pane's own state and so works before the window is shown, when isVisible would
    // be false for all five.
    const int bw = Wd(bar), bh = Ht(bar);
    const auto bottom = [bh](const QWidget* f) { return T(f) + Ht(f) - bh - 120; };
    if (!fra[0]->isHidden())
        PlaceTwips(bar, L(fra[0]) + L(qvlv[300]) + 60, bottom(fra[0]));
    else if (!fra[1]->isHidden())
        PlaceTwips(bar, L(fra[1]) + 3720, T(fra[1]) + T(qvPayCheck) + Ht(qvPayCheck));
    else if (!fra[2]->isHidden())
        PlaceTwips(bar, 200, bottom(fra[2]));
    else if (!fra[3]->isHidden())
        PlaceTwips(bar, L(fra[3]) + L(qvlv[200]) - bw - 60, bottom(fra[3]));
    else if (!fra[4]->isHidden())
        PlaceTwips(bar, L(fra[4]) + L(qvlv[400]) - bw - 60, bottom(fra[4]));
    // Repeated at each placement, since a pane raised in the meantime would otherwise cover the
    // bar.
    bar->raise();
}

} // namespace modPaymentManager
