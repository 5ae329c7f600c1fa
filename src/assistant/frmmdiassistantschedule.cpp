/*
 * Runs three panes in one window: a month grid, a day calendar with its routine list, and a
 * search. Buttons and popup items send a command number to qvcmd_click, which calls the pane's
 * method or passes the number to the base class. Month changes made in code go through SetMonth to
 * ShowMonth, day changes through SetCalendarDate to calSchedule_AfterUpdate, and searches through
 * Go, whose rows can be opened in the calendar. Whether fraAdvanced is hidden decides what Go runs
 * and how LayoutContent arranges the pane. Saved values are read back by position, so
 * OwnStateValues and ApplyOwnState must change together.
 */
#include "assistant/frmmdiassistantschedule.h"

#include "controls/aoschedule.h"
#include "controls/qvcalendar.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "core/appoptions.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/statefiles.h"
#include "core/ui/listhelpers.h"
#include "core/ui/reportlist.h"
#include "core/ui/session.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/usermail.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "documents/htmlhelp.h"
#include "documents/ui/listadapters.h"
#include "employees/employeeforms.h"
#include "model/memos/maildomain.h"
#include "model/schedule/dayviews.h"
#include "model/schedule/schedulesearch.h"
#include "model/schedule/schedulestring.h"
#include "model/schedule/sessiondata.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/drawedge.h"
#include "platform/ui/modal.h"
#include "platform/ui/popupmenu.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"
#include "shell/sharedmenus.h"

#include <QCalendarWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

using modUI::TwipsRect;
using namespace modProbDomainScheduleRoutines;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const char* const kPaneTitles[] = {"-   Monthly Schedule", "-   Routine Calendar", "-   Search Schedule"};
const char* const kPaneTopics[] = {"AttenUsingScheduleMonthly.htm", "AttenUsingScheduleCalendar.htm",
                                   "AttenUsingScheduleSearch.htm"};

// The pop-up menu of each pane: item index, caption and the command it runs
// (-1 a separator); "What's This?" and its separator follow.
struct PopupItem {
    int index;
    const char* caption;
    // Handed to qvcmd_click, so a popup item does exactly what the button of that number does.
    int command;
};
const PopupItem kCalendarPopup[] = {
    {100, "&Today", 100}, {101, "Arrival/&Departure Times", 101}, {102, "&Instructions For The Day", 102}};
// Item and command numbers differ here: item 200 runs command 203, a month back, and item 202 runs
// 204, a month on.
const PopupItem kMonthlyPopup[] = {{200, "<- &Previous Month", 203}, {201, "&This Month", 200},
                                   {202, "&Next Month ->", 204},     {203, "-", -1},
                                   {204, "&Open Schedule As Web Page", 201}};
const PopupItem kHistoryPopup[] = {
    {300, "&Go", 300}, {302, "&Clear Search Results", 302}, {303, "Advanced/Normal Search", 303}};

// Read back as a date: four digits, which the 1930-2029 window leaves alone.
QString DayText(const QDate& d) {
    return vb::FormatDate(vb::Date::fromQDate(d), QStringLiteral("m/d/yyyy"));
}

// Converts a distance across by the width of a TwipsRect that starts at zero; PxV does the same
// for a distance down, by the height.
int Px(int twips) {
    return TwipsRect(0, 0, twips, 0).width();
}
int PxV(int twips) {
    return TwipsRect(0, 0, 0, twips).height();
}
} // namespace

// Works in a fixed order: controls, tab order, menus, handlers, then the first load. The load
// relies on the rest, as it calls SetCalendarDate, SetMonth and SelectPane, which use the
// controls, handlers and panes set up before.
frmMDIAssistantSchedule::frmMDIAssistantSchedule(QWidget* parent)
    : QvAssistantWindow(QStringLiteral("frmMDIAssistantSchedule"), 1, parent) {
    const QStringList panes = {"&Monthly", "&Calendar", "S&earch"};
    const QStringList tips = {"Monthly Schedule", "Routine Calendar", "Routine Search"};
    for (int i = 0; i < 3; ++i) {
        // The pane buttons belong to the window itself and not to a pane, so they stay in view
        // when the pane changes. They start at one and the same place; LayoutContent sets them
        // side by side.
        QvCmd3* b = AddButton(this, i, panes[i], tips[i], QRect(0, 555, 1095, 300));
        b->setOptionButton(true);
        auto* p = new QFrame(fra);
        p->setObjectName(QStringLiteral("fra(%1)").arg(i));
        pane[i] = p;
    }
    auto* title = new QvLabel3(this);
    title->setObjectName(QStringLiteral("qvlbl(0)"));
    title->setCaption(QString::fromLatin1(kPaneTitles[0]));
    title->setAutoSize(true);
    title->setForeColor(255);
    title->setRolloverActive(false);
    title->move(TwipsRect(2400, 80, 0, 0).topLeft());
    qvlbl[0] = title;

    // Monthly Schedule.
    QWidget* monthly = pane[0];
    AddLabel(monthly, 200, QStringLiteral("&Assistant:"), 120, 60);
    qvcbol[200] = new QvCboList3(monthly);
    qvcbol[200]->setObjectName(QStringLiteral("qvcbol(200)"));
    qvcbol[200]->setGeometry(TwipsRect(120, 360, 2400, 420));
    AddLabel(monthly, 201, QStringLiteral("M&onth"), 2640, 60);
    qvdt[200] = new QvDT3(monthly);
    qvdt[200]->setObjectName(QStringLiteral("qvdt(200)"));
    qvdt[200]->setDateFormat(3);
    // Shows month and year alone, but the value behind it is a whole date, which StepMonth moves
    // by months.
    qvdt[200]->setCustomFormat(QStringLiteral("MMMM yyyy"));
    qvdt[200]->setGeometry(TwipsRect(2640, 360, 1900, 420));
    // A month typed, stepped with the arrows or picked in the calendar is shown at once.
    connect(qvdt[200], &QvControl::Change, this, [this] {
        // A Change caused by SetMonth's own write is skipped, because SetMonth calls ShowMonth
        // itself afterwards; the month would otherwise be filled twice.
        if (!m_settingMonth)
            ShowMonth();
    });
    AddButton(monthly, 203, QStringLiteral("<- &Prev"), QStringLiteral("Previous month's schedule"), {4660, 360, 960, 420});
    // Left without a caption here: the load below writes the current month on it, and the popup's
    // item 201 takes its caption from this button.
    AddButton(monthly, 200, QString(), QStringLiteral("This month's schedule"), {5680, 360, 1080, 420});
    AddButton(monthly, 204, QStringLiteral("&Next ->"), QStringLiteral("Next month's schedule"), {6820, 360, 960, 420});
    qvSchedule = new aoSchedule(monthly);
    qvSchedule->setObjectName(QStringLiteral("qvSchedule"));
    AddPopupSource(qvSchedule);
    AddButton(monthly, 201, QStringLiteral("&Open As Web Page"), QStringLiteral("Open schedule as Web page"),
              {0, 0, 2415, 420});

    // Routine Calendar.
    QWidget* calendar = pane[1];
    calSchedule = new QvCalendar(calendar);
    calSchedule->setObjectName(QStringLiteral("calSchedule"));
    calSchedule->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calSchedule->setGeometry(TwipsRect(120, 120, 3855, 3000));
    connect(calSchedule, &QCalendarWidget::selectionChanged, this, [this] { calSchedule_AfterUpdate(); });
    AddButton(calendar, 100, QStringLiteral("&Today"), QStringLiteral("Today' schedule"), {0, 0, 1935, 420});
    AddButton(calendar, 101, QStringLiteral("&Arrival/Departure Times"), QStringLiteral("Arrival and departure times"),
              {0, 0, 3255, 420});
    AddButton(calendar, 102, QStringLiteral("&Instructions"), QStringLiteral("Open instructions and checklist as Web page"),
              {0, 0, 1935, 420});
    AddLabel(calendar, 100, QStringLiteral("&Routines"), 4100, 60);
    qvlv[100] = new QvLV3(calendar);
    qvlv[100]->setObjectName(QStringLiteral("qvlv(100)"));
    AddPopupSource(qvlv[100]);

    // Search Schedule.
    QWidget* search = pane[2];
    AddLabel(search, 300, QStringLiteral("Se&arch:"), 120, 180);
    for (const auto& [index, left, width] : {std::tuple{300, 1000, 2900}, std::tuple{310, 3960, 2100}}) {
        qvcbol[index] = new QvCboList3(search);
        qvcbol[index]->setObjectName(QStringLiteral("qvcbol(%1)").arg(index));
        qvcbol[index]->setGeometry(TwipsRect(left, 120, width, 420));
    }
    fraAdvanced = new QFrame(search);
    fraAdvanced->setObjectName(QStringLiteral("fra(300)"));
    // Starts far above the pane and hidden. ToggleAdvanced brings it down; Go and LayoutContent
    // ask whether it is hidden, so that state has to stay right even when another pane is in
    // front.
    fraAdvanced->setGeometry(TwipsRect(0, -20000, 6000, 1335));
    AddFrame(fraAdvanced);
    fraAdvanced->hide();
    AddLabel(fraAdvanced, 320, QStringLiteral("Ass&igned To:"), 60, 60);
    AddLabel(fraAdvanced, 330, QStringLiteral("&Date:"), 3060, 60);
    AddLabel(fraAdvanced, 302, QStringLiteral("S&tart Period:"), 60, 720);
    AddLabel(fraAdvanced, 303, QStringLiteral("AND"), 2760, 960);
    AddLabel(fraAdvanced, 304, QStringLiteral("End &Period:"), 3300, 720);
    for (const auto& [index, left, top] : {std::tuple{320, 60, 300}, std::tuple{330, 3060, 300}}) {
        qvcbol[index] = new QvCboList3(fraAdvanced);
        qvcbol[index]->setObjectName(QStringLiteral("qvcbol(%1)").arg(index));
        qvcbol[index]->setGeometry(TwipsRect(left, top, 2700, 420));
    }
    for (const auto& [index, left, tip] : {std::tuple{300, 60, "Search start date"}, std::tuple{301, 3300, "Search end date"}}) {
        qvdt[index] = new QvDT3(fraAdvanced);
        qvdt[index]->setObjectName(QStringLiteral("qvdt(%1)").arg(index));
        qvdt[index]->setGeometry(TwipsRect(left, 960, 2640, 375));
        qvdt[index]->setToolTip(QString::fromLatin1(tip));
    }
    AddButton(search, 300, QStringLiteral("&Go"), QStringLiteral("Start search"), {0, 0, 1095, 420});
    AddButton(search, 302, QStringLiteral("C&lear"), QStringLiteral("Clear search"), {0, 0, 1095, 420});
    AddButton(search, 303, QStringLiteral(">>Advanced"), QStringLiteral("Normal/advanced search"), {0, 0, 1455, 420});
    AddLabel(search, 306, QStringLiteral("Res&ults:"), 60, 1200);
    qvlv[300] = new QvLV3(search);
    qvlv[300]->setObjectName(QStringLiteral("qvlv(300)"));
    AddPopupSource(qvlv[300]);

    // The pane bar as it reads, its help button at the right end last; then
    // each pane from the top left.
    int tab = 2;
    // The place in this list is the tab order, counted from 2. Each control must exist by now, so
    // the loop has to stay below the code that creates them.
    for (QWidget* w : QList<QWidget*>{qvcmd[0], qvcmd[1], qvcmd[2], qvcmd[3], qvcbol[200], qvdt[200], qvcmd[203], qvcmd[200],
                                      qvcmd[204], qvSchedule, qvcmd[201], calSchedule, qvcmd[100], qvcmd[101], qvcmd[102],
                                      qvlv[100], qvcbol[300], qvcbol[310], qvcbol[320], qvcbol[330], qvdt[300], qvdt[301],
                                      qvcmd[300], qvcmd[302], qvcmd[303], qvlv[300]})
        modControls::SetControlTabIndex(w, tab++);
    // Each label's access key reaches the control it captions.
    for (const auto& [label, control] :
         {std::pair<int, QWidget*>{200, qvcbol[200]}, {201, qvdt[200]}, {100, qvlv[100]}, {300, qvcbol[300]},
          {320, qvcbol[320]}, {330, qvcbol[330]}, {302, qvdt[300]}, {304, qvdt[301]}, {306, qvlv[300]}})
        qvlbl[label]->setBuddy(control);

    BuildFrameMenus();
    QMenu* own = modShell::AddOwnMenu(this, QStringLiteral("&Scheduling"), QStringLiteral("mnuScheduleMenu"));
    mnuScheduleMenu = own;
    const char* const items[] = {"&Monthly Schedules", "&Routine Calendar", "Routine &Search"};
    for (int i = 0; i < 3; ++i) {
        // The item number is also the pane number, so mnuSchedule_Click can hand it to qvcmd_click
        // unchanged.
        QAction* a = modShell::AddMenuItem(own, mnuSchedule, i, QString::fromLatin1(items[i]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { mnuSchedule_Click(i); });
    }
    // The title button pops the Scheduling menu; the pane shown checks its item.
    setModuleMenu(&mnuSchedule, own);
    // links: an item that takes the caption of a button when the menu pops up.
    const auto popup = [this](const char* name, modShell::MenuArray& array, const auto& entries, int whatsThisIndex,
                              std::vector<std::pair<int, int>> captionOf) {
        // Adds the given items, then the separator and What's This? at the two numbers ending in
        // whatsThisIndex. For the monthly pane, 206, that makes items 200 to 204, the separator
        // 205 and What's This? 206, so a new item must stay below the separator's number.
        auto* menu = new QMenu(QStringLiteral("Popup"), this);
        menu->setObjectName(QString::fromLatin1(name));
        for (const PopupItem& item : entries) {
            QAction* a = modShell::AddMenuItem(menu, array, item.index, QString::fromLatin1(item.caption));
            // The number is copied out of the table entry for the handler to keep. A negative one
            // gets no handler.
            if (const int command = item.command; command >= 0)
                connect(a, &QAction::triggered, this, [this, command] { qvcmd_click(command); });
        }
        QAction* separator = modShell::AddMenuItem(menu, array, whatsThisIndex - 1, QStringLiteral("-"));
        QAction* whatsThis = modShell::AddMenuItem(menu, array, whatsThisIndex, QStringLiteral("What's This?"));
        // Built after the items, because a link holds the action itself, taken from the array that
        // the loop above has filled.
        std::vector<MenuLink> links;
        for (const auto& [item, button] : captionOf)
            links.push_back({array[item], button, true});
        RegisterPaneMenu(menu, std::move(links), separator, whatsThis);
        return menu;
    };
    // The pair {201, 200} lets item 201 show the caption of button 200. In the search pane {303,
    // 303} makes the item read >>Advanced or <<Normal, as the button does.
    mnuMonthlyPopupMenu = popup("mnuMonthlyPopup", mnuMonthlyPopup, kMonthlyPopup, 206, {{201, 200}});
    mnuCalendarPopupMenu = popup("mnuCalendarPopup", mnuCalendarPopup, kCalendarPopup, 104, {});
    mnuHistoryPopupMenu = popup("mnuHistoryPopup", mnuHistoryPopup, kHistoryPopup, 305, {{303, 303}});
    QMenu* const paneMenus[] = {mnuMonthlyPopupMenu, mnuCalendarPopupMenu, mnuHistoryPopupMenu};
    for (int i = 0; i < 3; ++i)
        AddPane(i, {pane[i], QString::fromLatin1(kPaneTitles[i]), QString::fromLatin1(kPaneTopics[i]), paneMenus[i], i});

    connect(qvcbol[200], &QvControl::Click, this, [this] {
        if (qvcbol[200]->ListIndex() < 0)
            modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Assistant"), qvcbol[200]);
        else
            ShowMonth();
    });
    // A click is dropped when it carries no valid day or no assistant is selected, as both are
    // needed to look the times up.
    connect(qvSchedule, &aoSchedule::DateClick, this, [this](const QDate& day) {
        if (!day.isValid() || qvcbol[200]->ListIndex() < 0)
            return;
        modSchedule::ShowScheduleForDate(this, qvcbol[200]->List(qvcbol[200]->ListIndex()), DayText(day));
    });
    connect(qvcbol[310], &QvControl::Click, this,
            [this] { AdjustSearchDateRange(*qvcbol[310], *qvdt[300], *qvdt[301]); });
    // A named period writes both date pickers. The search option in combo 310 writes them as well,
    // so the last of the two choices is the one that shows.
    connect(qvcbol[330], &QvControl::Click, this, [this] {
        if (qvcbol[330]->ListIndex() >= 0)
            modUI::SetDateRange(qvcbol[330]->List(qvcbol[330]->ListIndex()), *qvdt[300], *qvdt[301]);
    });
    connect(qvlv[300], &QvControl::DblClick, this, [this] { OpenResultInCalendar(); });
    // Space and Enter on a result do the same as a double click.
    connect(qvlv[300], &QvControl::KeyPress, this, [this](int16_t& ascii) {
        if (ascii == modControls::vbKeySpace || ascii == modControls::vbKeyReturn)
            OpenResultInCalendar();
    });
    // Sorting gets the same column description that the headings are built from below, so the
    // column number clicked means the same in both. The result list follows the same rule with its
    // own columns.
    connect(qvlv[100], &QvLV3::ColumnClick, this, [this](int column) {
        modUI::SortReportListOnColumnClick(*qvlv[100], modProbDomainScheduleRoutines::DayScheduleColumns(), column);
    });
    connect(qvlv[300], &QvLV3::ColumnClick, this, [this](int column) {
        modUI::SortReportListOnColumnClick(*qvlv[300], modProbDomainScheduleRoutines::ScheduleSearchColumns(), column);
    });

    qvSchedule->setProperty("StatusText", QStringLiteral("Monthly schedule"));
    calSchedule->setProperty("StatusText", QStringLiteral("Routine calendar"));
    const std::pair<int, const char*> comboTexts[] = {{200, "Active assistants"},
                                                      {300, "Routine to search for"},
                                                      {310, "Search options"},
                                                      {320, "Routine assigned to"}};
    for (const auto& [index, text] : comboTexts)
        qvcbol[index]->setProperty("StatusText", QString::fromLatin1(text));

    // Load: the day list's columns and today, the month, then the search lists.
    // A table they cannot read is said once.
    const modValidation::UnreadSaidOnce once;
    AdvancedSearch = false;
    // The same columns as the Master's lists, the routines a little narrower.
    modUI::SetReportHeadings(*qvlv[100], modReports::WithListWidths(modProbDomainScheduleRoutines::DayScheduleColumns(),
                                                                    {{QStringLiteral("Routine"), 0.43}}));
    // A new calendar already has today selected, so no selectionChanged would come;
    // SetCalendarDate sees this and fills the list itself. The headings are set first, as the rows
    // need their columns.
    SetCalendarDate(vb::Today().toQDate());
    // With the option off the combo holds just the user's name, selected and disabled, so the
    // month shown is the user's own. Combo 320 of the search does the same under option_3, so the
    // two can differ.
    if (modMain::gudtOptions.option_2) {
        modProbDomainEmployees::FillAssistantList(*qvcbol[200], QStringLiteral("Active"), QStringLiteral("All Assistants"));
    } else {
        qvcbol[200]->AddItem(modMain::gstrCurrentUser);
        qvcbol[200]->setListIndex(0);
        qvcbol[200]->setEnabledState(false);
    }
    // Comes after the combo is filled: ShowMonth reports an invalid selection when no assistant is
    // selected.
    SetMonth(vb::Variant(vb::Today()));
    qvcmd[200]->setCaption(vb::FormatDate(vb::Today(), QStringLiteral("mmm yyyy")));
    modUI::SetReportHeadings(*qvlv[300],
                             modReports::WithListWidths(modProbDomainScheduleRoutines::ScheduleSearchColumns(),
                                                        {{QStringLiteral("Routine"), 0.39}, {QStringLiteral("Date & Time"), 0.24}}));
    FillRoutineList(*qvcbol[300], QStringLiteral("All Routines"));
    modDataOps::FillListItems(*qvcbol[310], {QStringLiteral("Complete"), QStringLiteral("Incomplete"),
                                             QStringLiteral("Next scheduled"), QStringLiteral("Last scheduled")});
    AdjustSearchDateRange(*qvcbol[310], *qvdt[300], *qvdt[301]);
    if (modMain::gudtOptions.option_3) {
        modProbDomainEmployees::FillAssistantList(*qvcbol[320], QStringLiteral("Active"), QStringLiteral("Anyone"));
    } else {
        qvcbol[320]->AddItem(modMain::gstrCurrentUser);
        qvcbol[320]->setListIndex(0);
        qvcbol[320]->setEnabledState(false);
    }
    // Last Month, where the list has it, replaces the dates that AdjustSearchDateRange has just
    // set. The index is tested because the entry may not be found.
    modUI::FillDateRangeCombo(*qvcbol[330], 2);
    modUI::SelectListItemByText(*qvcbol[330], QStringLiteral("Last Month"));
    if (qvcbol[330]->ListIndex() >= 0)
        modUI::SetDateRange(qvcbol[330]->List(qvcbol[330]->ListIndex()), *qvdt[300], *qvdt[301]);
    AdvancedSearch = false;
    SelectPane(0);
}

// Takes the rectangle in twips, files the button in qvcmd under its number and sends its click to
// qvcmd_click with that number. LayoutContent, the tab order and the popup links find the button
// through qvcmd.
QvCmd3* frmMDIAssistantSchedule::AddButton(QWidget* parent, int index, const QString& caption, const QString& tip,
                                           const QRect& twips) {
    auto* b = new QvCmd3(parent);
    b->setObjectName(QStringLiteral("qvcmd(%1)").arg(index));
    b->setCaption(caption);
    b->setContainerToolTipText(tip);
    b->setToolTip(tip);
    b->setRolloverColor(65535);
    b->setRolloverBevel(true);
    b->setGeometry(TwipsRect(twips));
    qvcmd[index] = b;
    // Numbers below 7 are the window's own bar, here the pane buttons 0 to 2; the buttons inside
    // the panes start at 100 and become popup sources.
    if (index >= 7)
        AddPopupSource(b);
    connect(b, &QvControl::Click, this, [this, index] { qvcmd_click(index); });
    return b;
}

// Only the position is given, as the label sizes itself to its caption. Filed in qvlbl so that the
// buddy loop and LayoutContent can find it.
QvLabel3* frmMDIAssistantSchedule::AddLabel(QWidget* parent, int index, const QString& caption, int left, int top) {
    auto* l = new QvLabel3(parent);
    l->setObjectName(QStringLiteral("qvlbl(%1)").arg(index));
    l->setCaption(caption);
    l->setAutoSize(true);
    l->setRolloverColor(65535);
    l->move(TwipsRect(left, top, 0, 0).topLeft());
    qvlbl[index] = l;
    AddPopupSource(l);
    return l;
}

// The two lists report live text, the day shown or the number of rows; a date picker reports its
// tooltip, and other controls are left to the base class. Uses at(), because a const method cannot
// use a map's [].
QString frmMDIAssistantSchedule::StatusTextOf(QWidget* control) const {
    if (control == qvlv.at(100))
        return QStringLiteral("Routine schedule ") + vb::FormatDate(vb::Date::fromQDate(CalendarDate()), QStringLiteral("Short Date"));
    if (control == qvlv.at(300)) {
        // The search is handed this label for its caption. Where the caption says 100+, that is
        // repeated in place of the row count, which would pass for the full number.
        if (qvlbl.at(306)->Caption().contains(QStringLiteral("100+"), Qt::CaseInsensitive))
            return QStringLiteral("100+ routines found");
        return QString::number(qvlv.at(300)->ListItemsCount()) + QStringLiteral(" routines found");
    }
    for (const auto& [index, picker] : qvdt)
        if (control == picker)
            return picker->toolTip();
    return QvAssistantWindow::StatusTextOf(control);
}

// Opens the pane first, since its first control cannot take the focus while hidden. The visibility
// test skips the focus when the pane did not come up.
void frmMDIAssistantSchedule::mnuSchedule_Click(int index) {
    qvcmd_click(index);
    QWidget* first = index == 0 ? static_cast<QWidget*>(qvcbol[200])
                                : index == 1 ? static_cast<QWidget*>(calSchedule) : static_cast<QWidget*>(qvcbol[300]);
    if (first->isVisible())
        first->setFocus();
}

// The hundreds tell the pane: 100 calendar, 200 monthly, 300 search. Buttons, popup items and
// ApplyOwnState come through here, so a command behaves the same from each of them.
void frmMDIAssistantSchedule::qvcmd_click(int index) {
    switch (index) {
    case 100: GoToToday(); break;
    case 101: ShowArrivalDepartureTimes(); break;
    case 102: ShowDayInstructions(this, vb::Variant(DayText(CalendarDate()))); break;
    case 200: SetMonth(vb::Variant(vb::Today())); break;
    case 201: OpenMonthlyScheduleAsWebPage(); break;
    case 203: StepMonth(-1); break;
    case 204: StepMonth(1); break;
    case 300: Go(); break;
    case 302: ClearSearch(); break;
    case 303: ToggleAdvanced(); break;
    // The panes (0-2), help (3) and the title button (4).
    default: QvAssistantWindow::qvcmd_click(index); break;
    }
}

// ---- Routine Calendar ----

QDate frmMDIAssistantSchedule::CalendarDate() const {
    return calSchedule->selectedDate();
}

// Selecting the date that is already selected raises no selectionChanged, so the handler is called
// directly; the list is then refilled for the same day too.
void frmMDIAssistantSchedule::SetCalendarDate(const QDate& date) {
    if (calSchedule->selectedDate() == date)
        calSchedule_AfterUpdate();
    else
        calSchedule->setSelectedDate(date); // selectionChanged runs the after-update handler
}

// Empties the day list and puts one row in its place. The first text of the row becomes the entry
// and the rest its sub-items; after the Reset the entry goes in at position 1.
void frmMDIAssistantSchedule::SetDayPlaceholder(const QString& text) {
    qvlv[100]->Reset();
    const QStringList row = modProbDomainScheduleRoutines::DayPlaceholderRow(text);
    qvlv[100]->AddEntry(row.value(0), qvlv[100]->ListItemsCount() + 1, row.mid(1));
}

// Fills the day list in one of three ways. Today and earlier days come from FillDayScheduleView; a
// later day shows the placeholder when it has no plan or the user is not in it, and otherwise the
// planned routines from FillCurrentScheduleView. A failed read ends in an empty list and a
// message.
void frmMDIAssistantSchedule::calSchedule_AfterUpdate() {
    const QDate date = CalendarDate();
    if (!date.isValid())
        return;
    const QString text = DayText(date);
    if (modShell::frmMDIMain* main = modShell::frmMDIMain::Instance())
        main->SetStatusMsg(QStringLiteral("Routine schedule ") +
                           vb::FormatDate(vb::Date::fromQDate(date), QStringLiteral("Short Date")));
    QvLV3ScheduleRows rows(*qvlv[100]);
    bool read = true;
    try {
        // daysTo counts from today to the chosen day: yesterday gives -1 and today 0, which take
        // this branch, while tomorrow gives 1 and is looked up as a plan.
        if (vb::Today().toQDate().daysTo(date) <= 0) {
            read = FillDayScheduleView(rows, text);
        } else if (const std::optional<QString> plan = FindDayPlan(vb::Date::fromQDate(date));
                   // Only the user's own groups make a day theirs: a name inside another
                   // name or a description does not.
                   !plan || modValidation::IsBlank(*plan) ||
                   !IsAssistantInSchedule(*plan, modMain::gstrCurrentUser)) {
            SetDayPlaceholder(QStringLiteral("Open schedule"));
        } else {
            read = FillCurrentScheduleView(rows, text);
            // Sorted before the selection, so that the row selected is the earliest one on top.
            // Rows count from 1 here, and an empty list gets no selection.
            modDataOps::SortListViewByDate(*qvlv[100], 0, 0);
            if (qvlv[100]->ListItemsCount() > 0)
                qvlv[100]->setListIndex(1);
            calSchedule->update();
        }
    } catch (const std::exception& caught) {
        // An exception is logged and then treated like a read that returned false, so both end in
        // the same empty list and message.
        modFileIO::LogCaught(caught);
        read = false;
    }
    if (!read) {
        // Neither the day shown before nor an open day.
        qvlv[100]->Reset();
        modValidation::ShowUnableToRead(DayScheduleUnreadText());
    }
}

// The message needs a session date that can be parsed and is the day selected; where it cannot be
// parsed the method goes on to select today.
void frmMDIAssistantSchedule::GoToToday() {
    const std::optional<vb::Date> session = vb::ParseDate(modMain::gstrToday);
    if (session && session->toQDate() == CalendarDate()) {
        vb::MsgBox(QStringLiteral("Today's date is already selected.   ") + kCrLf + kCrLf,
                   vb::vbOKOnly | vb::vbInformation);
        return;
    }
    SetCalendarDate(vb::Today().toQDate());
    calSchedule->setFocus();
}

void frmMDIAssistantSchedule::ShowArrivalDepartureTimes() {
    // The option decides whose times are shown for the day selected in the calendar: the whole
    // staff's or the user's alone.
    modSchedule::ShowScheduleForDate(this, modMain::gudtOptions.option_1 ? QStringLiteral("All Assistants")
                                                                         : modMain::gstrCurrentUser,
                                     DayText(CalendarDate()));
}

void frmMDIAssistantSchedule::OpenResultInCalendar() {
    QTreeWidgetItem* row = qvlv[300]->SelectedItem();
    if (!row)
        return;
    // The column holds date and time with two spaces between, so the part before the first pair of
    // spaces is the date. A row whose text does not parse, such as a message row, is ignored.
    const QString when = QvLV3::SubItem(row, 1).section(QStringLiteral("  "), 0, 0).trimmed();
    const std::optional<vb::Date> day = vb::ParseDate(when);
    if (!day)
        return;
    // The day is set before the pane is opened, so the calendar pane comes up with the right list.
    // The focus follows once the calendar can be seen.
    SetCalendarDate(day->toQDate());
    qvcmd_click(1);
    if (calSchedule->isVisible())
        calSchedule->setFocus();
}

// ---- Monthly Schedule ----

void frmMDIAssistantSchedule::ShowMonth() {
    pane[0]->update();
    // Sets the grid to the picker's month before the assistant is checked, so grid and picker
    // agree even when no name is selected and the fill is refused.
    qvSchedule->InitMonth(vb::TextOf(qvdt[200]->Value()));
    if (qvcbol[200]->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Assistant"), qvcbol[200]);
        return;
    }
    FillMonthSchedule(this, *qvSchedule, qvcbol[200]->List(qvcbol[200]->ListIndex()), vb::TextOf(qvdt[200]->Value()));
}

// Counts from the month in the picker, or from today when its value is not a date. Going through
// SetMonth fills the grid once for the new month.
void frmMDIAssistantSchedule::StepMonth(int months) {
    const std::optional<vb::Date> shown = vb::ParseDate(vb::TextOf(qvdt[200]->Value()));
    const QDate base = shown ? shown->toQDate() : vb::Today().toQDate();
    // QDate keeps the day of the month where it exists, else takes the month's last day.
    SetMonth(vb::Variant(vb::Date::fromQDate(base.addMonths(months))));
}

// Raises the flag around the write so that the picker's Change handler stays quiet, then fills the
// grid once. ShowMonth runs even when the value was the same before, which refreshes the month.
void frmMDIAssistantSchedule::SetMonth(const vb::Variant& day) {
    m_settingMonth = true;
    qvdt[200]->setValue(day);
    m_settingMonth = false;
    ShowMonth();
}

// Does nothing when the user has no inbox folder. The page is built from the grid, the combo and
// the picker as they stand, then written once both folders have been asked for. The file name is
// the same for any month and assistant.
void frmMDIAssistantSchedule::OpenMonthlyScheduleAsWebPage() {
    const QString folder = modUserMail::InboxFolder(modMain::gstrCurrentUser);
    if (folder.isEmpty())
        return;
    const QString chosen = qvcbol[200]->ListIndex() >= 0 ? qvcbol[200]->List(qvcbol[200]->ListIndex()) : QString();
    QString page = BuildMonthlyScheduleHtml(QStringLiteral("ms"), chosen, vb::TextOf(vb::Variant(vb::Now())),
                                            *qvSchedule, *qvcbol[200], *qvdt[200]);
    modFileIO::EnsureDataFolder(QStringLiteral("Employee Documents"));
    modFileIO::EnsureDataFolder(folder);
    const QString name = QStringLiteral("LastDisplayedMonthly.htm");
    modFileIO::WriteAndShowDocument(QStringLiteral("Monthly Schedule"), folder, page,
                                    modMain::gstrDataPath + QLatin1Char('/') + folder + QLatin1Char('/') + name, name);
}

// ---- Search ----

bool frmMDIAssistantSchedule::Go() {
    // Asks isHidden and not isVisible: the frame counts as invisible whenever its pane is not in
    // front, as when ApplyOwnState runs the kept search behind another pane.
    const bool advanced = !fraAdvanced->isHidden();
    PaneSearchResult run;
    {
        // Lives to the end of this block, so the wait cursor is gone before the result is dealt
        // with.
        vb::Hourglass busy;
        run = RunPaneSearch(this, advanced, *qvlv[300], *qvcbol[300], *qvcbol[310], *qvcbol[320], *qvdt[300],
                            *qvdt[301], *qvlbl[306]);
    }
    // A normal search leaves the last advanced one in place, so that is the one saved with the
    // window and run again at the next opening.
    if (advanced)
        LastAdvancedSearch = run.state;
    // A refused search lists nothing new: the heading keeps describing the rows shown.
    if (!run.subtitle)
        return false;
    SearchReportSubtitle = *run.subtitle;
    return true;
}

// Cleared after a Yes alone. Setting the caption back also removes a 100+ from it, which
// StatusTextOf would otherwise go on reporting for an empty list.
void frmMDIAssistantSchedule::ClearSearch() {
    if (vb::MsgBox(QStringLiteral("Confirm clear search results.") + kCrLf + kCrLf +
                       QStringLiteral("Are you sure you want to delete   ") + kCrLf +
                       QStringLiteral("the current search results?") + kCrLf + kCrLf,
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    qvlv[300]->Reset();
    qvlbl[306]->setCaption(QStringLiteral("Results:"));
}

// Turns the advanced fields on or off by the frame's present state. AdvancedSearch follows the
// frame and is what gets saved.
void frmMDIAssistantSchedule::ToggleAdvanced() {
    if (!fraAdvanced->isHidden()) {
        fraAdvanced->hide();
        AdvancedSearch = false;
        fraAdvanced->move(fraAdvanced->x(), PxV(-20000));
        qvcmd[303]->setCaption(QStringLiteral(">>Advanced"));
    } else {
        AdvancedSearch = true;
        fraAdvanced->move(fraAdvanced->x(), PxV(620));
        fraAdvanced->show();
        qvcmd[303]->setCaption(QStringLiteral("<<Normal"));
    }
    // The buttons and the result list stand below the frame when it is shown and below the combos
    // when it is not, so the layout is run again after the change.
    Form_Resize();
}

// ---- Popups, state, layout ----

void frmMDIAssistantSchedule::ShowWhatsThisOfControl() {
    // The calendar has no What's This of its own: its text shows near the window's top left.
    if (WhatsThisTarget && WhatsThisTarget == calSchedule) {
        // The popup wants a place on the screen, so the point 3600 by 4320 twips inside the window
        // is mapped to screen coordinates.
        const QPoint at = mapToGlobal(TwipsRect(3600, 4320, 0, 0).topLeft());
        modHTMLHelp::ShowWhatsThisPopup(this, HelpIdOf(calSchedule), float(at.x()), float(at.y()));
        return;
    }
    QvAssistantWindow::ShowWhatsThisOfControl();
}

// With fewer than three entries there is nothing to put back, and the window opens on the monthly
// pane.
void frmMDIAssistantSchedule::RestoreState() {
    if (modUI::ReadStateFile(StateFileName()).size() < 3) {
        SelectPane(0);
        FocusTabIndex = 3;
        return;
    }
    QvAssistantWindow::RestoreState();
}

// The order is fixed: ApplyOwnState finds the first value here at position 1, the shown pane, the
// period combo at 15 and the three names at 16 to 18. New values belong at the end, or those
// already saved would be read into the wrong controls.
QStringList frmMDIAssistantSchedule::OwnStateValues() const {
    const auto index = [](const QvCboList3* c) { return QString::number(c->ListIndex()); };
    return {QString::number(ShownPane()),
            DayText(CalendarDate()),
            QString::number(qvlv.at(100)->ListedIndex()),
            index(qvcbol.at(200)),
            vb::TextOf(qvdt.at(200)->Value()),
            index(qvcbol.at(300)),
            index(qvcbol.at(310)),
            AdvancedSearch ? QStringLiteral("True") : QStringLiteral("False"),
            index(qvcbol.at(320)),
            vb::TextOf(qvdt.at(300)->Value()),
            vb::TextOf(qvdt.at(301)->Value()),
            QString::number(qvlv.at(300)->ListedIndex()),
            LastAdvancedSearch,
            SearchReportSubtitle,
            index(qvcbol.at(330)),
            // After the places: the names that find the assistants and the
            // routine again whatever was added, deactivated or renamed.
            modUI::ChosenEntryText(*qvcbol.at(200)),
            modUI::ChosenEntryText(*qvcbol.at(300)),
            modUI::ChosenEntryText(*qvcbol.at(320))};
}

// Needs 16 fields, the one at 0 and the 15 values up to the period combo. A bad number or date
// throws, and what was applied before it stays applied.
void frmMDIAssistantSchedule::ApplyOwnState(const QStringList& fields) {
    if (fields.size() < 16)
        throw std::runtime_error("state values");
    const auto number = [](const QString& text) {
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok)
            throw std::runtime_error("state number");
        return n;
    };
    const auto date = [](const QString& text) {
        const std::optional<vb::Date> d = vb::ParseDate(text);
        if (!d)
            throw std::runtime_error("state date");
        return *d;
    };
    // A place outside the list is passed over and the combo keeps its entry; -1, no selection, is
    // accepted.
    const auto select = [&number](QvCboList3* combo, const QString& text) {
        const int n = number(text);
        if (n >= -1 && n < combo->ListCount())
            combo->setListIndex(n);
    };
    // A choice by the name kept after the 16 values (a file written before
    // holds the place alone); a name no longer listed leaves the first entry.
    const modShell::StateReader kept(fields, StateFileName());
    const auto choose = [&kept, &number](QvCboList3* combo, int nameField, const QString& place) {
        modUI::ChooseKeptEntry(*combo, kept.Added(nameField), number(place), 0);
    };
    const int visible = number(fields[1]);
    if (visible >= 0 && visible <= 2)
        qvcmd_click(visible);
    // A day that has gone by since the window was saved is moved up to today; a later day is kept.
    QDate day = date(fields[2]).toQDate();
    if (day < vb::Today().toQDate())
        day = vb::Today().toQDate();
    SetCalendarDate(day);
    // Read and applied after SetCalendarDate, which refills the list; a row chosen earlier would
    // be lost. A place beyond the present rows is dropped.
    const int dayRow = number(fields[3]);
    if (dayRow <= qvlv[100]->ListItemsCount())
        qvlv[100]->setListIndex(int16_t(dayRow));
    // The assistant comes before the month, because SetMonth fills the grid for whoever is
    // selected then.
    choose(qvcbol[200], 16, fields[4]);
    SetMonth(vb::Variant(date(fields[5])));
    // Command 303 is a toggle, so it is sent only while the frame is hidden; otherwise it would
    // close the fields it is meant to open.
    if (fields[8] == QLatin1String("True") && fraAdvanced->isHidden())
        qvcmd_click(303);
    // The kept search runs again only on the routine and assistant it named;
    // where one is gone no search is listed, and the subtitle stays the one
    // built with the rows listed.
    bool searchedAgain = false;
    if (const std::optional<SavedSearch> saved = ReadSearchState(fields[13]);
        saved && ChooseSavedSearch(*saved, *qvcbol[300], *qvcbol[310], *qvcbol[320])) {
        // The kept search runs with its own dates and choices. The controls are then set once more
        // below, as the user may have changed them after that search.
        qvdt[300]->setValue(vb::Variant(date(saved->start)));
        qvdt[301]->setValue(vb::Variant(date(saved->end)));
        searchedAgain = Go();
    }
    choose(qvcbol[300], 17, fields[6]);
    select(qvcbol[310], fields[7]);
    choose(qvcbol[320], 18, fields[9]);
    select(qvcbol[330], fields[15]);
    // Combos 310 and 330 have handlers that write these pickers, so the saved dates go in after
    // both choices and are the ones that stay.
    qvdt[300]->setValue(vb::Variant(date(fields[10])));
    qvdt[301]->setValue(vb::Variant(date(fields[11])));
    // The row is a place among the kept search's rows.
    const int resultRow = number(fields[12]);
    // Without the kept search the place would point into other rows or none, so no row is selected
    // then.
    if (searchedAgain && resultRow <= qvlv[300]->ListItemsCount())
        qvlv[300]->setListIndex(int16_t(resultRow));
}

void frmMDIAssistantSchedule::LayoutContent(int w, int h) {
    // The top row of pane buttons and the help button.
    int left = Px(180);
    // Sets the buttons in a row from 180 twips with 120 between them. right() is the last column
    // inside a QRect, hence the + 1. The help button keeps its own height in the window.
    for (int i : {0, 1, 2, 3}) {
        QvCmd3* b = qvcmd[i];
        b->move(left, i == 3 ? b->y() : PxV(555));
        left = b->geometry().right() + 1 + Px(120);
    }
    const QRect area(QPoint(0, 0), fra->size());
    for (int i = 0; i < 3; ++i)
        pane[i]->setGeometry(area);
    // Calendar pane.
    QRect cal = calSchedule->geometry();
    // Leaves room for the three buttons: a calendar at 120 with the pane's height less 1460, then
    // three times 20 + 420, ends 20 above the pane's edge. A pane of 4000 gives 2540; one of 6000
    // would give 4540 and is held to 3100. At 1657 or less the calendar keeps its height.
    if (pane[1]->height() > PxV(1657))
        cal.setHeight(std::min(pane[1]->height() - PxV(1460), PxV(3100)));
    calSchedule->setGeometry(cal);
    int top = cal.bottom() + 1;
    // Stacks the buttons under the calendar, 20 twips apart, each starting from the lower edge of
    // the one before.
    for (int i : {100, 101, 102}) {
        QvCmd3* b = qvcmd[i];
        b->move((cal.width() - b->width()) / 2, top + PxV(20));
        top = b->geometry().bottom() + 1;
    }
    const int calRight = cal.x() + cal.width();
    const int listLeft = calRight + Px(60);
    // Fills the space right of the calendar with 60 twips free on both sides, and ends 60 above
    // the bottom, since 360 + (h - 420) = h - 60. At least 50 pixels of width remain in a narrow
    // window.
    qvlv[100]->setGeometry(listLeft, PxV(360), std::max(Px(w) - calRight - Px(120), 50), PxV(h - 420));
    qvlbl[100]->move(listLeft - Px(20), qvlbl[100]->y());
    // Monthly pane.
    qvSchedule->setGeometry(TwipsRect(60, 1010, w - 120, h - 1533));
    // Sits 60 below the grid, which ends at 1010 + (h - 1533) = h - 523; a button 420 high then
    // ends 43 above the bottom. Taking off 180 before halving puts it 90 left of the middle.
    qvcmd[201]->move((Px(w) - qvcmd[201]->width() - Px(180)) / 2, qvSchedule->geometry().bottom() + 1 + PxV(60));
    // Search pane.
    int goTop;
    // The button row starts 30 below whatever is lowest. With the sizes set in the constructor
    // that is 120 + 420 + 30 = 570 in the normal search and 440 + 1335 + 30 = 1805 with the
    // advanced fields.
    if (!fraAdvanced->isHidden()) {
        fraAdvanced->move((Px(w) - fraAdvanced->width()) / 2, PxV(440));
        goTop = fraAdvanced->geometry().bottom() + 1 + PxV(30);
    } else {
        goTop = qvcbol[300]->geometry().bottom() + 1 + PxV(30);
    }
    // The three widths and two gaps of 60: 1095 + 1095 + 1455 + 120 = 3765. Half of what remains
    // of the width goes to the left of Go, which centres the row.
    const int t = qvcmd[302]->width() + qvcmd[300]->width() + qvcmd[303]->width() + Px(120);
    qvcmd[300]->move((Px(w) - t) / 2, goTop);
    qvcmd[302]->move(qvcmd[300]->geometry().right() + 1 + Px(60), goTop);
    qvcmd[303]->move(qvcmd[302]->geometry().right() + 1 + Px(60), goTop);
    qvlbl[306]->move(Px(60), goTop + PxV(200));
    // The list stands 30 below the label and is as high as the pane below the label, less 60.
    const int labelBottom = qvlbl[306]->geometry().bottom() + 1;
    qvlv[300]->setGeometry(Px(60), labelBottom + PxV(30), Px(w - 120), std::max(PxV(h) - labelBottom - PxV(60), 50));
    // Centres the label and both combos as one group. The label's width is measured because it
    // follows its caption and font; the combo is placed first and the label then set 60 to its
    // left.
    const int u = qvlbl[300]->width() + qvcbol[300]->width() + qvcbol[310]->width() + Px(120);
    const int routineLeft = (Px(w) - u) / 2 + qvlbl[300]->width() + Px(60);
    qvcbol[300]->move(routineLeft, qvcbol[300]->y());
    qvcbol[310]->move(qvcbol[300]->geometry().right() + 1 + Px(60), qvcbol[310]->y());
    qvlbl[300]->move(routineLeft - qvlbl[300]->width() - Px(60), qvlbl[300]->y());
}
