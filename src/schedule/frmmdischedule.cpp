/*
 * Builds and runs a window of four panes: a calendar with a day list, a schedule search, a monthly
 * schedule and a document list. The constructor creates the menus, the panes and then the
 * commands, and ends with Load, which fills the controls and runs the first search. Menu items
 * lead to numbered commands, and BuildCommands gives each number its action. LayoutPanes positions
 * the controls from the window size. StateValues and RestoreState save and bring back the choices
 * through a list of values whose order both must share.
 */
#include "schedule/frmmdischedule.h"

#include "controls/aoschedule.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/dataops.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/statefiles.h"
#include "core/ui/listhelpers.h"
#include "core/ui/reportlist.h"
#include "core/ui/statechoices.h"
#include "core/ui/unreadmsg.h"
#include "documents/doccommands.h"
#include "core/textfiles.h"
#include "documents/ui/docsearchui.h"
#include "employees/employeeforms.h"
#include "model/schedule/schedulesearch.h"
#include "platform/format.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"
#include "shell/sharedmenus.h"
#include "shell/shellservices.h"
#include "shell/activecontrol.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPair>

namespace modSchedule {

using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;
using modShell::TwipsRect;
using modShell::QvManagerWindow;

namespace {

void FillAssistants(QvCboList3& list, const QString& filter, const QString& firstItem) {
    modProbDomainEmployees::FillAssistantList(list, filter, firstItem);
}
} // namespace

// The order of the calls matters: the menus must exist before AddPane is given them, and the
// controls of all panes must exist before Load fills them.
frmMDISchedule::frmMDISchedule(QWidget* parent)
    : QvManagerWindow(QStringLiteral("frmMDISchedule"), 0,
                      QvManagerWindow::Config{.helpContextBase = 14000,
                                              .heightOffset = 1760,
                                              .headerIndex = 5,
                                              .helpIndex = 4,
                                              .noPaneHelpTopic = QStringLiteral("UsingScheduleManager.htm"),
                                              .initialCaption = QStringLiteral("-    Calendar"),
                                              .iconId = 1000},
                      parent) {
    BuildMasterFrame(QStringLiteral("Sched&ule Manager"), QStringLiteral("Schedule Manager Options"),
                     {{QStringLiteral("&Calendar"), QStringLiteral("Routine Calendar")},
                      {QStringLiteral("S&earch"), QStringLiteral("Schedule Search & Analyze")},
                      {QStringLiteral("&Schedules"), QStringLiteral("Monthly Schedules")},
                      {QStringLiteral("&Documents"), QStringLiteral("Schedule Documents")}},
                     QStringLiteral("Help Using Schedule Manager"), &mnuCalendar2, QStringLiteral("mnuCalendarMain"));
    NumberPaneBar(100);
    BuildMenus();
    const QStringList names = {QStringLiteral("Routine Calendar"), QStringLiteral("Schedule Reports"),
                               QStringLiteral("Monthly Schedules"), QStringLiteral("Schedule Documents")};
    const QStringList pages = {QStringLiteral("UsingScheduleManagerCalendar.htm"),
                               QStringLiteral("UsingScheduleManagerSearch.htm"),
                               QStringLiteral("UsingScheduleManagerMonthly.htm"),
                               QStringLiteral("UsingScheduleManagerDocuments.htm")};
    // The pointers are copied here, so BuildMenus must already have run. The order matches the
    // pane numbers 0 to 3, as do names and pages.
    QMenu* menus[4] = {mnuCalendar, mnuS, mnuMonthlySchedule, mnuDocuments};
    for (int i = 0; i < 4; ++i) {
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("fra(%1)").arg(i));
        // The pane's menu number is 10, 20, 30 or 40; UpdateFileButtonState uses the same sum to
        // find the entry to tick.
        AddPane(i, {frame, QStringLiteral("-    ") + names[i], pages[i], menus[i], 10 * (i + 1), 1100 + i});
    }
    // Covers the buttons present at this point, before the panes below are built. Button 5 has its
    // own help number, while the others get 10000 plus their index, so button 2 gets 10002.
    for (auto& [i, b] : qvcmd)
        SetHelpId(b, i == 5 ? 10049 : 10000 + i);
    BuildCalendarPane();
    BuildSearchPane();
    BuildMonthlyPane();
    BuildDocumentsPane();
    BuildCommands();
    FinishBuilding();
    Load();
}

frmMDISchedule::~frmMDISchedule() = default;

// The folder is ensured first because the page is written into it: a fileName of "Day.htm" ends up
// as Schedule/Day.htm under the data path.
void frmMDISchedule::ShowSchedulePage(QString page, const QString& fileName) {
    modFileIO::EnsureDataFolder(QStringLiteral("Schedule"));
    modFileIO::WriteAndShowDocument(QStringLiteral("Schedule"), QStringLiteral("Schedule"), page,
                                    modMain::gstrDataPath + QStringLiteral("/Schedule/") + fileName, fileName);
}

void frmMDISchedule::SaveSchedulePage(QString page, const QString& proposedName) {
    modFileIO::SaveDocumentAsPrompt(proposedName, QStringLiteral("Schedule"), page, nullptr, true,
                                    modFileIO::PreviousDocumentSearchOf(this));
}

// ---- Menus ----

void frmMDISchedule::BuildMenus() {
    using modShell::AddMenuItem;
    // Each menu is a child of this window, which therefore deletes it.
    const auto pane = [this](const QString& caption, const QString& name) {
        auto* m = new QMenu(caption, this);
        m->setObjectName(name);
        return m;
    };
    mnuCalendar = pane(QStringLiteral("Calendar"), QStringLiteral("mnuCalendar"));
    const QList<QPair<int, const char*>> cal = {{100, "Plan For &Day..."},
                                                {101, "Plan For &Time Span..."},
                                                {102, "&Search for Assistant..."},
                                                {103, "&Today"},
                                                {104, "-"},
                                                {105, "Arrival/Departure Times"},
                                                {106, "Open &Checklist As Web Page"},
                                                {107, "Open &Day Schedule As Web Page"},
                                                {108, "-"},
                                                {109, "What's This?"}};
    for (const auto& [i, c] : cal)
        AddMenuItem(mnuCalendar, mnuCal, i, QString::fromLatin1(c));
    // Item numbers and command numbers are separate series that merely look alike. Item 101, "Plan
    // For Time Span", runs command 102, while item 102, "Search for Assistant", runs command 101.
    // The separators 104 and 108 have no command, and "What's This?" is handed to RegisterPaneMenu
    // instead.
    const std::map<int, int> calCommands = {{100, 100}, {101, 102}, {102, 101}, {103, 103},
                                            {105, 106}, {106, 107}, {107, 104}};
    for (const auto& [item, command] : calCommands)
        RouteMenuItem(mnuCal[item], command);
    RegisterPaneMenu(mnuCalendar, {{mnuCal[100], 100, false}, {mnuCal[101], 102, false}, {mnuCal[103], 103, false}},
                     mnuCal[108], mnuCal[109]);

    mnuS = pane(QStringLiteral("Search"), QStringLiteral("mnuS"));
    const QList<QPair<int, const char*>> search = {{300, "&Go"},
                                                   {302, "C&lear"},
                                                   {303, "&Advanced"},
                                                   {304, "-"},
                                                   {305, "&Open Results As Web Page"},
                                                   {306, "Save Results &As Web Page"},
                                                   {307, "-"},
                                                   {308, "What's This?"}};
    for (const auto& [i, c] : search)
        AddMenuItem(mnuS, mnuSearch, i, QString::fromLatin1(c));
    // Item 304 is a separator, so from there on the items run one ahead of the commands: item 305
    // opens the results through command 304, and item 306 saves them through 305.
    for (const auto& [item, command] : std::map<int, int>{{300, 300}, {302, 302}, {303, 303}, {305, 304}, {306, 305}})
        RouteMenuItem(mnuSearch[item], command);
    RegisterPaneMenu(mnuS, {{mnuSearch[303], 303, true}}, mnuSearch[307], mnuSearch[308]);

    mnuMonthlySchedule = pane(QStringLiteral("Monthly"), QStringLiteral("mnuMonthlySchedule"));
    const QList<QPair<int, const char*>> monthly = {{200, "<- &Prevous Month"},
                                                    {201, "This Month"},
                                                    {202, "&Next Month ->"},
                                                    {203, "-"},
                                                    {204, "&Open Schedule As Web Page"},
                                                    {205, "Save Schedule &As Web Page"},
                                                    {206, "-"},
                                                    {207, "What's This?"}};
    for (const auto& [i, c] : monthly)
        AddMenuItem(mnuMonthlySchedule, mnuMonthly, i, QString::fromLatin1(c));
    // Here the two series follow different orders: the previous month is item 200 but command 203,
    // and the current month is item 201 but command 200. A change to either side has to be made in
    // this map too.
    for (const auto& [item, command] : std::map<int, int>{{200, 203}, {201, 200}, {202, 204}, {204, 201}, {205, 202}})
        RouteMenuItem(mnuMonthly[item], command);
    RegisterPaneMenu(mnuMonthlySchedule, {{mnuMonthly[201], 200, true}}, mnuMonthly[206], mnuMonthly[207]);

    mnuDocuments = pane(QStringLiteral("Documents"), QStringLiteral("mnuDocuments"));
    const QList<QPair<int, const char*>> docs = {{0, "&All Documents"},
                                                 {1, "&Search By Date/Assistant"},
                                                 {2, "&Full-Text Search"},
                                                 {10, "-"},
                                                 {400, "D&isplay Document"},
                                                 {401, "Rena&me/Send Document..."},
                                                 {402, "&Delete Document"},
                                                 {403, "&Edit Document..."},
                                                 {404, "&Browse Document List"},
                                                 {405, "-"},
                                                 {406, "Bro&wse Folder"},
                                                 {407, "-"},
                                                 {408, "What's This?"}};
    for (const auto& [i, c] : docs)
        AddMenuItem(mnuDocuments, mnuDocs, i, QString::fromLatin1(c));
    // Items 0 to 2 are absent because they switch the pane's mode and are connected separately
    // below. Commands 403 and 404, search and clear, have no item in this menu.
    const std::map<int, int> docCommands = {{400, 400}, {401, 408}, {402, 401}, {403, 402}, {404, 407}, {406, 405}};
    for (const auto& [item, command] : docCommands)
        RouteMenuItem(mnuDocs[item], command);
    // The links are built from the same map as the routes, so an item added to docCommands gets
    // both.
    std::vector<MenuLink> links;
    for (const auto& [item, command] : docCommands)
        links.push_back({mnuDocs[item], command, false});
    RegisterPaneMenu(mnuDocuments, links, mnuDocs[407], mnuDocs[408]);
    // The item number doubles as the mode through the cast below, so items 0, 1 and 2 must stay in
    // step with the values of QvDocumentsPane::Mode.
    for (int i = 0; i < 3; ++i)
        connect(mnuDocs[i], &QAction::triggered, this, [this, i] {
            // The menus are built before the documents pane, so the pointer is tested when the
            // item is chosen, not when it is connected.
            if (!documents)
                return;
            documents->SetMode(QvDocumentsPane::Mode(i));
            // Each mode puts the focus on the control its search begins with: the option button,
            // the date or the text box.
            QWidget* focus = i == 0 ? static_cast<QWidget*>(qvopt[400])
                             : i == 1 ? static_cast<QWidget*>(qvdt[400])
                                      : static_cast<QWidget*>(qvtxt[400]);
            if (focus && focus->isEnabled())
                focus->setFocus();
        });
}

// ---- Commands ----

void frmMDISchedule::BuildCommands() {
    // Each number must match the one the menu routes use. The actions run later and read the
    // window's state at that time, not as it is now.
    SetCommand(100, [this] { PlanForDay(); });
    SetCommand(101, [this] { SearchForAssistant(); });
    SetCommand(102, [this] { SetTimeSpan(); });
    SetCommand(103, [this] { GoToToday(); });
    SetCommand(104, [this] { OpenDayScheduleAsWebPage(); });
    SetCommand(106, [this] {
        Dialogs().dayScheduleForDate(modShell::frmMDIMain::Instance(), QStringLiteral("All"), CalendarDate());
        update();
    });
    SetCommand(107, [this] {
        modProbDomainScheduleRoutines::ShowDayInstructions(
            this, vb::Variant(vb::Date::fromQDate(CalendarDate())));
    });
    // When today's date changes the text of the month picker, the refresh is left to the picker's
    // own change. With the picker already on today there is no change to react to, and during
    // loading its handlers keep quiet, so in both cases MonthChange is called directly.
    SetCommand(200, [this] {
        const QString before = vb::TextOf(qvdt[200]->Value());
        qvdt[200]->setValue(vb::Variant(vb::Today()));
        if (modMain::gbMainLoading || vb::TextOf(qvdt[200]->Value()) == before)
            MonthChange();
    });
    SetCommand(201, [this] { OpenMonthlyScheduleAsWebPage(); });
    SetCommand(202, [this] { SaveMonthlyScheduleAsWebPage(); });
    SetCommand(203, [this] { MoveMonth(-1); });
    SetCommand(204, [this] { MoveMonth(1); });
    SetCommand(300, [this] { RunSearch(); });
    SetCommand(302, [this] { ClearSearch(); });
    SetCommand(303, [this] { ToggleAdvancedSearch(); });
    SetCommand(304, [this] { OpenSearchResultsAsWebPage(); });
    SetCommand(305, [this] { SaveSearchResultsAsWebPage(); });
    // These actions use documents without a test, so the documents pane has to be built before any
    // of them can run; the constructor sees to that.
    SetCommand(400, [this] { documents->Open(); });
    SetCommand(401, [this] { documents->Delete(); });
    SetCommand(402, [this] { documents->Edit(); });
    SetCommand(403, [this] { documents->Search(); });
    SetCommand(404, [this] { documents->Clear(); });
    SetCommand(405, [this] { documents->BrowseFolder(); });
    SetCommand(407, [this] { documents->BrowseDocumentList(); });
    SetCommand(408, [this] { documents->RenameSend(); });
}

// ---- Load ----

void frmMDISchedule::Load() {
    // A named local on purpose: it lives until Load returns and so spans all the filling and
    // searching below.
    const modValidation::UnreadSaidOnce once;
    StyleWithHotKeys();
    UpdateFont();
    // The lists' own handlers stay quiet while they are filled.
    modMain::gbMainLoading = true;
    // The headings go in before calSchedule_AfterUpdate lists the day under them.
    modUI::SetReportHeadings(*qvlv[100], modProbDomainScheduleRoutines::DayScheduleColumns());
    SetCalendarDate(vb::Today().toQDate());
    // The calendar was set quietly: its day list is filled here, as a day chosen.
    calSchedule_AfterUpdate();
    modProbDomainScheduleRoutines::FillRoutineList(*qvcbol[300], QStringLiteral("All Routines"));
    // The saved state holds this choice as an index, so the order of the entries is part of the
    // file format: a stored 1 has to go on meaning "Incomplete".
    modDataOps::FillListItems(*qvcbol[310], {QStringLiteral("Complete"), QStringLiteral("Incomplete"),
                                             QStringLiteral("Next scheduled"), QStringLiteral("Last scheduled")});
    FillAssistants(*qvcbol[320], QStringLiteral("All"), QStringLiteral("Anyone"));
    // This choice is also saved by index, and the text selected next must match one of the entries
    // filled in here.
    modUI::FillDateRangeCombo(*qvcbol[330], 2);
    modUI::SelectListItemByText(*qvcbol[330], QStringLiteral("Last Month"));
    modUI::SetReportHeadings(*qvlv[200], modProbDomainScheduleRoutines::ScheduleSearchColumns());
    AdvancedSearch = false;
    FillAssistants(*qvcbol[200], QStringLiteral("Active"), QStringLiteral("All Assistants"));
    qvdt[200]->setValue(vb::Variant(vb::Today()));
    qvcmd[200]->setCaption(vb::Format(vb::Variant(vb::Today()), QStringLiteral("MMM yyyy")));
    documents->Load();
    modMain::gbMainLoading = false;  // whatever it was before
    // The panes are filled: the date range, the search, the month and the documents.
    modUI::SetDateRange(qvcbol[330]->List(qvcbol[330]->ListIndex()), *qvdt[300], *qvdt[301]);
    qvcmd_click(300);
    MonthChange();
    documents->OptionClick(QvDocumentsPane::All);
}

void frmMDISchedule::UpdateFont() { QvManagerWindow::UpdateFont(); }

// Looks the list up with find, so a call before the monthly pane is built gets null and adds no
// empty entry to the map.
const QWidget* frmMDISchedule::MouseMoveSpare() const {
    auto it = qvcbol.find(200);
    return it == qvcbol.end() ? nullptr : it->second;
}

// Refills both assistant lists while keeping what was chosen in them, then refreshes the month.
void frmMDISchedule::UpdateViewForNewAssistantAdded() {
    const auto refill = [](QvCboList3* list, const QString& filter, const QString& first) {
        // The choice is kept as text because a refill can move it: a new name listed ahead of the
        // one at index 3 pushes that one to index 4. With nothing selected the kept text is empty.
        const QString kept = list->ListIndex() >= 0 ? list->List(list->ListIndex()) : QString();
        FillAssistants(*list, filter, first);
        modUI::SelectListItemByText(*list, kept);
    };
    // The filters and first entries must be the same as in Load, or the lists would change their
    // contents after the first new assistant.
    refill(qvcbol[320], QStringLiteral("All"), QStringLiteral("Anyone"));
    refill(qvcbol[200], QStringLiteral("Active"), QStringLiteral("All Assistants"));
    MonthChange();
}

void frmMDISchedule::DoPreviousDocumentSearch() { documents->DoPreviousDocumentSearch(); }

void frmMDISchedule::UpdateFileButtonState() {
    // Tolerates a call before the documents pane exists.
    if (documents)
        documents->UpdateFileButtonState();
    // All four entries are cleared before the shown one is ticked, so no more than one stays
    // ticked. A menu entry that does not exist is passed over.
    for (int i = 0; i < 4; ++i)
        if (auto it = mnuCalendar2.find(10 * (i + 1)); it != mnuCalendar2.end() && it->second)
            it->second->setChecked(false);
    const int p = ShownPane();
    // A shown pane numbered 4 or above has no entry here, which leaves all four unticked.
    if (p < 4)
        if (auto it = mnuCalendar2.find(10 * (p + 1)); it != mnuCalendar2.end() && it->second)
            it->second->setChecked(true);
}

// ---- Layout ----

void frmMDISchedule::LayoutPanes(int W, int H) {
    // Sizes are in twips. The controls are placed in order of dependence: most positions are read
    // back from a control placed a few lines earlier, so moving a line can make it use an outdated
    // position. A value passed as nullopt is one this method does not set.
    const auto place = &modShell::PlaceTwips;
    const auto L = &modShell::TwipsLeft;
    const auto T = &modShell::TwipsTop;
    const auto Wd = &modShell::TwipsWidth;
    const auto Ht = &modShell::TwipsHeight;

    // Routine Calendar.
    place(calSchedule, std::nullopt, std::nullopt, std::nullopt, std::min(H - 1560, 3515));
    QvCmd3* c100 = qvcmd[100];
    // The first button hangs from the calendar's lower edge, and the buttons after it are placed
    // from its position, so the whole group follows when the calendar changes height.
    place(c100, Wd(calSchedule) / 2 - 1850, T(calSchedule) + Ht(calSchedule), std::nullopt, std::nullopt);
    place(qvcmd[102], L(c100) + Wd(c100) + 60, T(c100), std::nullopt, std::nullopt);
    place(qvcmd[101], (Wd(calSchedule) - Wd(qvcmd[101])) / 2 + 120, T(c100) + 440, std::nullopt, std::nullopt);
    place(qvcmd[103], (Wd(calSchedule) - Wd(qvcmd[103])) / 2 + 120, T(qvcmd[101]) + 440, std::nullopt, std::nullopt);
    QvLV3* day = qvlv[100];
    // The list takes the width the calendar leaves, with 60 on either side. With W = 10000 and a
    // calendar at 60 that is 4000 wide, the list starts at 4120 and is 10000 - 4180 = 5820 wide,
    // ending at 9940.
    place(day, L(calSchedule) + Wd(calSchedule) + 60, 360, W - (Wd(calSchedule) + L(calSchedule) + 120), H - 1720);
    place(qvlbl[100], L(day) + 15, std::nullopt, std::nullopt, std::nullopt);
    // The three buttons are centred under the day list and stacked, each one 20 below the last;
    // their order here is their order on screen.
    place(qvcmd[106], L(day) + (Wd(day) - Wd(qvcmd[106])) / 2, T(day) + Ht(day) + 20, std::nullopt, std::nullopt);
    place(qvcmd[107], L(day) + (Wd(day) - Wd(qvcmd[107])) / 2, T(qvcmd[106]) + Ht(qvcmd[106]) + 20, std::nullopt,
          std::nullopt);
    place(qvcmd[104], L(day) + (Wd(day) - Wd(qvcmd[104])) / 2, T(qvcmd[107]) + Ht(qvcmd[107]) + 20, std::nullopt,
          std::nullopt);

    // Monthly Schedules.
    place(qvSchedule, 60, 1010, W - 120, H - 1533);
    // Both buttons are taken to have the same width, as the width of 201 is counted twice.
    place(qvcmd[201], (W - 2 * Wd(qvcmd[201]) - 180) / 2, T(qvSchedule) + Ht(qvSchedule) + 60, std::nullopt,
          std::nullopt);
    place(qvcmd[202], L(qvcmd[201]) + Wd(qvcmd[201]) + 60, T(qvcmd[201]), std::nullopt, std::nullopt);

    // Schedule Search.
    QWidget* adv = fra[300];
    // The advanced panel is moved just while it is shown. The button row below reads its position
    // under the same condition.
    if (AdvancedSearch)
        place(adv, (W - Wd(adv)) / 2, 440, std::nullopt, std::nullopt);
    // The width of the row: three buttons and two gaps of 60.
    const int r = Wd(qvcmd[300]) + Wd(qvcmd[302]) + Wd(qvcmd[303]) + 120;
    // The row sits 30 below the advanced panel when that is open and otherwise 30 below the
    // routine list. Heading and results hang from this row, so they move down as the panel opens.
    place(qvcmd[300], (W - r) / 2,
          AdvancedSearch ? T(adv) + Ht(adv) + 30 : T(qvcbol[300]) + Ht(qvcbol[300]) + 30, std::nullopt, std::nullopt);
    place(qvcmd[302], L(qvcmd[300]) + Wd(qvcmd[300]) + 60, T(qvcmd[300]), std::nullopt, std::nullopt);
    place(qvcmd[303], L(qvcmd[302]) + Wd(qvcmd[302]) + 60, T(qvcmd[300]), std::nullopt, std::nullopt);
    place(qvlbl[306], 60, T(qvcmd[300]) + 200, std::nullopt, std::nullopt);
    QvLV3* results = qvlv[200];
    // The results take the height that is left. With H = 7000 and a heading at 1500 that is 250
    // high, the list starts at 1780 and is 7000 - 1500 - 250 - 540 = 4710 high, ending at 6490.
    // That leaves 510 for the two buttons beneath it.
    place(results, 60, T(qvlbl[306]) + Ht(qvlbl[306]) + 30, W - 120, H - T(qvlbl[306]) - Ht(qvlbl[306]) - 540);
    place(qvcmd[304], L(results) + (Wd(results) - (Wd(qvcmd[304]) + Wd(qvcmd[305]) + 60)) / 2,
          T(results) + Ht(results) + 30, std::nullopt, std::nullopt);
    place(qvcmd[305], L(qvcmd[304]) + Wd(qvcmd[304]) + 60, T(qvcmd[304]), std::nullopt, std::nullopt);
    // Centres the label and its two lists as one group with two gaps of 60. This changes just
    // their left edges, so the heights already used for the button row still hold.
    const int s = Wd(qvlbl[300]) + Wd(qvcbol[300]) + Wd(qvcbol[310]) + 120;
    place(qvlbl[300], (W - s) / 2, std::nullopt, std::nullopt, std::nullopt);
    place(qvcbol[300], L(qvlbl[300]) + Wd(qvlbl[300]) + 60, std::nullopt, std::nullopt, std::nullopt);
    place(qvcbol[310], L(qvcbol[300]) + Wd(qvcbol[300]) + 60, std::nullopt, std::nullopt, std::nullopt);

    // Schedule Documents.
    place(qvlst, 5160, 360, W - 5187, std::nullopt);
    // The 320 between the two lists makes room for the label, which is placed 290 above the lower
    // list and so 30 below the upper one.
    place(qvlv[400], 5160, T(qvlst) + Ht(qvlst) + 320, W - 5187, H - 2180);
    place(qvlbl[400], L(qvlv[400]) + 15, T(qvlv[400]) - 290, std::nullopt, std::nullopt);
}

// ---- Keys ----

bool frmMDISchedule::eventFilter(QObject* watched, QEvent* event) {
    // A key pressed in the calendar may arrive at one of its inner widgets, so its descendants
    // count as well. The null test covers events that come before the calendar is built.
    if (watched == calSchedule || (calSchedule && calSchedule->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // The key is consumed even when the button is disabled, so the calendar does not
                // handle it in its own way instead.
                if (qvcmd[100]->isEnabled())
                    PlanForDay();
                return true;
            }
        }
        // The release is not consumed; it goes on to the base class and then to the calendar.
        if (event->type() == QEvent::MouseButtonRelease)
            EndOtherRollovers(calSchedule);
    }
    return QvManagerWindow::eventFilter(watched, event);
}

// ---- State file ----

QStringList frmMDISchedule::StateValues() const {
    // The position of each value is the file format: RestoreState reads them back by number, 0 to
    // 24 here and 25 to 27 for the names. New values belong at the end, since one put in between
    // would shift all that follow. Lookups use at(), because operator[] is not available on a
    // const map. A list that does not exist is written as -1.
    const auto index = [](const auto* list) { return QString::number(list ? list->ListIndex() : -1); };
    const auto row = modShell::StateRowText;
    // Goes through the displayed text, so a picker without a readable date is saved as an empty
    // value.
    const auto date = [](const QvDT3* dt) {
        const auto d = vb::ParseDate(vb::TextOf(dt->Value()));
        return d ? modShell::StateDateText(d->toQDate()) : QString();
    };
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    const QString tab = modShell::ActiveControlTabText(this, QStringLiteral("0"));
    QStringList v;
    // Value 21, the report title, is not read back by RestoreState, but it must keep its place for
    // the numbers after it to stay right.
    v << QString::number(ShownPane()) << tab << modShell::StateDateText(CalendarDate()) << row(qvlv.at(100))
      << index(qvcbol.at(300)) << index(qvcbol.at(310)) << flag(AdvancedSearch) << index(qvcbol.at(320))
      << date(qvdt.at(300)) << date(qvdt.at(301)) << row(qvlv.at(200)) << index(qvcbol.at(200))
      << date(qvdt.at(200)) << flag(qvopt.at(400)->Value()) << flag(qvopt.at(401)->Value())
      << flag(qvopt.at(402)->Value()) << date(qvdt.at(400)) << index(qvcbol.at(400)) << modUI::StateRowValue(qvlv.at(400))
      << qvtxt.at(400)->Text() << SearchState << SearchReportTitle
      << (DocumentSearchParams ? modFileIO::DocumentSearchToText(*DocumentSearchParams) : QString()) << index(qvlst)
      << index(qvcbol.at(330));
    // After the places: the names that find the routine and the assistants again
    // whatever was added, deactivated or renamed before the next opening.
    v << modUI::ChosenEntryText(*qvcbol.at(300)) << modUI::ChosenEntryText(*qvcbol.at(320))
      << modUI::ChosenEntryText(*qvcbol.at(200));
    return v;
}

// Runs after Load has filled the lists, since it selects among their entries.
void frmMDISchedule::RestoreState() {
    modShell::StateReader reader(modUI::ReadStateFile(StateFileName()), StateFileName());
    const auto outcome = reader.Run(
        [this](modShell::StateReader& s) {
            RestorePaneAndFocus(s, 4);
            QDate day = s.Date(2);
            const QDate today = vb::Today().toQDate();
            // A day that has passed is replaced by today: saved on the 3rd and opened on the 5th,
            // the calendar shows the 5th, while a saved 9th is kept.
            if (day < today)
                day = today;
            SetCalendarDate(day);
            // As in Load, setting the date does not fill the day list, and the list must be filled
            // before a row in it can be selected.
            calSchedule_AfterUpdate();
            qvlv[100]->setListIndex(int16_t(s.Int(3)));
            // ToggleAdvancedSearch flips the flag, so it has to start from false for a saved True
            // to end as open.
            AdvancedSearch = false;
            if (s.Bool(6))
                ToggleAdvancedSearch();
            // The saved search runs again only on the routine and assistant it
            // named; where one is gone the search of the opening stays. Either
            // way the heading is the one built with the rows listed.
            bool searchedAgain = false;
            const std::optional<modProbDomainScheduleRoutines::SavedSearch> saved =
                modProbDomainScheduleRoutines::ReadSearchState(s.Text(20));
            // Short-circuit order: the saved search is dereferenced only once it has been read.
            // ChooseSavedSearch also sets the three lists, so RunSearch below works on the saved
            // choices.
            if (saved &&
                modProbDomainScheduleRoutines::ChooseSavedSearch(*saved, *qvcbol[300], *qvcbol[310], *qvcbol[320])) {
                // A start or end that cannot be parsed leaves the date already in its picker.
                if (const auto d = vb::ParseDate(saved->start))
                    qvdt[300]->setValue(vb::Variant(*d));
                if (const auto d = vb::ParseDate(saved->end))
                    qvdt[301]->setValue(vb::Variant(*d));
                searchedAgain = RunSearch();
            }
            // Each choice by the name kept after the 25 values (a file written
            // before holds the places alone); a name no longer listed leaves the
            // list's first entry.
            const auto choose = [&s](QvCboList3* list, int nameValue, int placeValue) {
                modUI::ChooseKeptEntry(*list, s.Added(nameValue), s.Int(placeValue), 0);
            };
            // The boxes are set again after the search, because they may have been changed since
            // it last ran. The rows listed are then those of the saved search, while the boxes
            // show what stood in them at saving.
            choose(qvcbol[300], 25, 4);
            qvcbol[310]->setListIndex(s.Int(5));
            choose(qvcbol[320], 26, 7);
            qvcbol[330]->setListIndex(s.Int(24));
            // The saved dates are written after the range entry, so they have the last word over
            // any dates that choosing a range brings with it.
            qvdt[300]->setValue(vb::Variant(vb::Date::fromQDate(s.Date(8))));
            qvdt[301]->setValue(vb::Variant(vb::Date::fromQDate(s.Date(9))));
            // The row is a place among the saved search's rows.
            const int resultRow = s.Int(10);
            // The row is selected only if the search ran again and returned enough rows: a saved
            // row 12 is dropped when just 10 are listed.
            if (searchedAgain && qvlv[200]->ListItemsCount() >= resultRow)
                qvlv[200]->setListIndex(int16_t(resultRow));
            choose(qvcbol[200], 27, 11);
            qvdt[200]->setValue(vb::Variant(vb::Date::fromQDate(s.Date(12))));
            // Called once both the assistant and the date are in place, so the month is drawn for
            // the restored pair.
            MonthChange();
            qvcbol[400]->setListIndex(s.Int(17));
            qvtxt[400]->setText(s.Text(19));
            // The first true flag decides; with none set the pane stays in its present mode.
            const bool all = s.Bool(13), byType = s.Bool(14), byText = s.Bool(15);
            if (all)
                documents->SetMode(QvDocumentsPane::All);
            else if (byType)
                documents->SetMode(QvDocumentsPane::ByType);
            else if (byText)
                documents->SetMode(QvDocumentsPane::ByText);
            qvlst->setListIndex(s.Int(23));
            DocumentSearchParams = modFileIO::DocumentSearchFromText(s.Text(22));
            // The search must be repeated before the row is selected below, since it fills the
            // list in which the saved document is looked for.
            DoPreviousDocumentSearch();
            qvdt[400]->setValue(vb::Variant(vb::Date::fromQDate(s.Date(16))));
            // The document by its file, wherever the search lists it now.
            modUI::SelectStateRow(*qvlv[400], s.Text(18));
        },
        this);
    // With no saved state the window opens on the first pane. The click shows it, and the value
    // set after it leaves its button pressed.
    if (outcome == modShell::StateReader::Outcome::NoState) {
        qvcmd_click(0);
        qvcmd[0]->setValue(true);
    }
}

} // namespace modSchedule
