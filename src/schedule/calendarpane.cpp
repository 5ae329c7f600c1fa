// The Routine Calendar pane: the calendar, the day list and the day's commands.
#include "schedule/frmmdischedule.h"

#include "controls/qvcalendar.h"
#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/ui/listhelpers.h"
#include "core/ui/reportlist.h"
#include "core/ui/unreadmsg.h"
#include "documents/doccommands.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "documents/ui/listadapters.h"
#include "model/schedule/dayviews.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/schedulepages.h"
#include "model/schedule/sessiondata.h"
#include "core/validation.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"

#include <QCalendarWidget>
#include <QSignalBlocker>

namespace modSchedule {

using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;

namespace {
// Used by the month question in SearchForAssistant, which is built up line by line.
const QString kCrLf = QStringLiteral("\r\n");

// Only for text the user reads. Its form follows the system's short date setting, so lookups by
// day use DayText instead.
QString ShortDate(const QDate& d) {
    return vb::Format(vb::Variant(vb::Date::fromQDate(d)), QStringLiteral("Short Date"));
}
// Read back as a date: four digits, which the 1930-2029 window leaves alone.
QString DayText(const QDate& d) { return d.toString(QStringLiteral("M/d/yyyy")); }

// Does nothing while the main window has no instance, so callers need no check of their own.
void SetStatus(const QString& text) {
    if (auto* main = modShell::frmMDIMain::Instance())
        main->SetStatusMsg(text);
}
} // namespace

// Builds the pane inside fra[0] and connects its events. The handlers look up qvcmd[100] when an
// event arrives, not while they are being connected, which is why the buttons can be added last.
// Label 100 has to be added before the day list, because the list becomes its buddy.
void frmMDISchedule::BuildCalendarPane() {
    QWidget* pane = fra[0];
    calSchedule = new QvCalendar(pane);
    calSchedule->setObjectName(QStringLiteral("calSchedule"));
    calSchedule->setGeometry(TwipsToPixelsX(120), TwipsToPixelsY(120), TwipsToPixelsX(3855), TwipsToPixelsY(3000));
    calSchedule->setToolTip(QStringLiteral("Routine Calendar"));
    calSchedule->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    SetHelpId(calSchedule, 10005);
    modControls::SetControlTabIndex(calSchedule, 1);
    calSchedule->installEventFilter(this);
    // An event filter sees only the events of the object it is installed on. The calendar's inner
    // widgets receive mouse and key events themselves, so each one needs the filter as well as the
    // calendar.
    for (QWidget* inner : calSchedule->findChildren<QWidget*>())
        inner->installEventFilter(this);
    // A date the user picks refreshes the pane through this signal. Dates set by SetCalendarDate
    // do not pass here.
    connect(calSchedule, &QCalendarWidget::selectionChanged, this, [this] { calSchedule_AfterUpdate(); });
    // Enter or a double-click on a date plans it. When Plan For Day is disabled, as on a past day,
    // nothing happens, whereas the day list beeps.
    connect(calSchedule, &QCalendarWidget::activated, this, [this] {
        if (qvcmd[100]->isEnabled())
            PlanForDay();
    });
    SetStatusText(calSchedule, QStringLiteral("Routine calendar"));

    AddLabel(pane, 100, QStringLiteral("Routine Ca&lendar"), QPoint(0, 60), 10010);

    auto* day = new QvLV3(pane);
    day->setObjectName(QStringLiteral("qvlv(100)"));
    day->setTabIndex(3);
    qvlv[100] = day;
    qvlbl[100]->setBuddy(day);
    SetStatusText(day, [this] { return QStringLiteral("Routine schedule for ") + ShortDate(CalendarDate()); });
    // Asks for the button's state at the time of the event, so the list obeys whatever
    // calSchedule_AfterUpdate last set for the selected day.
    const auto planOrBeep = [this] {
        if (qvcmd[100]->isEnabled())
            PlanForDay();
        else
            vb::Beep();
    };
    connect(day, &QvControl::DblClick, this, planOrBeep);
    connect(day, &QvControl::KeyPress, this, [planOrBeep](int16_t& ascii) {
        if (ascii == modControls::vbKeySpace || ascii == modControls::vbKeyReturn)
            planOrBeep();
    });
    // Delete removes nothing here: it opens planning for the day, like Enter. Planning can move
    // the focus or leave the list disabled or hidden, so the focus is given back only if the list
    // can take it.
    connect(day, &QvControl::KeyUp, this, [this, day, planOrBeep](int16_t& code, int16_t&) {
        if (code == modControls::vbKeyDelete) {
            planOrBeep();
            if (day->isEnabled() && day->isVisible())
                day->setFocus();
        }
    });
    connect(day, &QvLV3::ColumnClick, this, [day](int column) {
        modUI::SortReportListOnColumnClick(*day, modProbDomainScheduleRoutines::DayScheduleColumns(), column);
    });
    // The pane's menu, which offers What's This for the day's list, is the only one.
    day->setShowWhatsThisMenu(false);
    connect(day, &QvControl::MouseUp, this, [this, day](int16_t& b, int16_t&, float& x, float& y) {
        ControlMouseUp(day, b, x, y);
    });

    AddButtons(pane, {
                         {100, "&Plan For Day...", "Plan schedule for day...", {0, 0, 1815, 420}, 10006, 4},
                         {102, "Plan &Time Span...", "Plan schedule for time span...", {0, 0, 1935, 420}, 10007, 5},
                         {101, "Search For &Assistant...", "Search schedule for assistant...", {0, 0, 2895, 420},
                          10008, 6},
                         {103, "T&oday", "Today's schedule", {0, 0, 1935, 420}, 10009, 7},
                         {106, "Arri&val/Departure Times", "Arrival and departure times", {0, 0, 3735, 420}, 10011,
                          8},
                         {107, "Open &Checklist As Web Page",
                          "Open the day instructions and checklist as a Web page", {0, 0, 3255, 420}, 10012, 9},
                         {104, "&Open Day As Web Page", "Open the routine schedule for the day as a Web Page",
                          {0, 0, 2610, 420}, 10013, 10},
                     });
    // Passed as a function because the selected date changes after the pane is built; a fixed
    // string would keep naming the first day.
    SetStatusText(qvcmd[100], [this] { return QStringLiteral("Edit schedule for ") + ShortDate(CalendarDate()); });
    SetStatusText(qvcmd[102], QStringLiteral("Edit schedule for time span"));
}

QDate frmMDISchedule::CalendarDate() const { return calSchedule->selectedDate(); }

// Moves the calendar without running calSchedule_AfterUpdate. The day list, status and buttons
// still belong to the former date until the caller runs it. The assistant search relies on this to
// step over many days without refilling the list for each.
void frmMDISchedule::SetCalendarDate(const QDate& date) {
    const QSignalBlocker quiet(calSchedule);
    calSchedule->setSelectedDate(date);
}

// Replaces the list's content with one row. The first text becomes the entry and the rest its
// further columns; value(0) yields an empty string should the row have no texts.
void frmMDISchedule::SetDayListPlaceholder(const QString& routineText) {
    QvLV3* day = qvlv[100];
    day->Reset();
    const QStringList row = modProbDomainScheduleRoutines::DayPlaceholderRow(routineText);
    day->AddEntry(row.value(0), std::nullopt, row.mid(1));
}

// Brings the list, status text and buttons in line with the selected date. A past day turns off
// both planning buttons, today turns off only the Today button, and a later day leaves all three
// on. Call it after each quiet date change.
void frmMDISchedule::calSchedule_AfterUpdate() {
    const QDate date = CalendarDate();
    const QString text = DayText(date);
    SetStatus(QStringLiteral("Routine schedule ") + ShortDate(date));
    const QDate today = vb::Today().toQDate();
    QvLV3* day = qvlv[100];
    QvLV3ScheduleRows rows(*day);
    bool plan = true, span = true, todayOn = true, read = true;
    try {
        // Past days can be looked at but not planned. Disabling the list also keeps its keys and
        // double-click from starting a plan.
        if (date < today) {
            day->setEnabled(false);
            read = modProbDomainScheduleRoutines::FillDayScheduleView(rows, text);
            modDataOps::SortListViewByDate(*day, 0, 0);
            plan = span = false;
        } else if (date == today) {
            read = modProbDomainScheduleRoutines::FillDayScheduleView(rows, text);
            modDataOps::SortListViewByDate(*day, 0, 0);
            day->setEnabled(true);
            todayOn = false;
        } else {
            // This local plan hides the bool of the same name inside the branch. The outer flag
            // keeps its true, so Plan For Day stays enabled for later days with or without a
            // stored plan.
            const std::optional<QString> plan = modProbDomainScheduleRoutines::FindDayPlan(vb::Date::fromQDate(date));
            if (!plan || modValidation::IsBlank(*plan)) {
                SetDayListPlaceholder(QStringLiteral("Open schedule"));
                // A later day without a schedule keeps the day list enabled: Delete and Enter plan it.
                day->setEnabled(true);
            } else {
                read = modProbDomainScheduleRoutines::FillCurrentScheduleView(rows, text);
                modDataOps::SortListViewByDate(*day, 0, 0);
                if (day->ListItemsCount() > 0)
                    day->setListIndex(1);
                day->setEnabled(true);
            }
        }
    } catch (const std::exception& caught) {
        // An exception is treated like a read that reported failure, so both end in the one
        // message below.
        modFileIO::LogCaught(caught);
        read = false;
    }
    if (!read) {
        // Neither the day shown before nor an open day: the list stays empty.
        day->Reset();
        modValidation::ShowUnableToRead(modProbDomainScheduleRoutines::DayScheduleUnreadText());
    }
    calSchedule->update();
    // Set after a failed read too: the buttons depend on the date, not on whether the list could
    // be filled.
    qvcmd[100]->setEnabledState(plan);
    qvcmd[102]->setEnabledState(span);
    qvcmd[103]->setEnabledState(todayOn);
}

void frmMDISchedule::GoToToday() {
    // The calendar signals a selection change only when the date really differs. The direct call
    // that follows refreshes the pane when today was already selected.
    calSchedule->setSelectedDate(vb::Today().toQDate());  // the pane refreshes through its after-update
    calSchedule_AfterUpdate();
    // Ends a running assistant search, so the next one starts afresh from today.
    Searching = false;
    calSchedule->setFocus();
}

// The table rows come from the day list as it stands, while the date comes from the calendar. The
// two agree only once calSchedule_AfterUpdate has run for the selected date.
QString frmMDISchedule::GetDayScheduleHTML(const QString& strType, const QString& strAssist,
                                           const QString& strdate) const {
    return modProbDomainScheduleRoutines::BuildDayScheduleHtml(strType, strAssist, strdate, CalendarDate(),
                                                               qvlv.at(100)->OutputHTMLTableRows(true));
}

void frmMDISchedule::OpenDayScheduleAsWebPage() {
    ShowSchedulePage(GetDayScheduleHTML(QStringLiteral("ds"), QStringLiteral("All Assistants"),
                                        vb::TextOf(vb::Variant(vb::Now()))),
                     QStringLiteral("DaySchedule.htm"));
}

// Finds the next day on which an assistant is scheduled; each call continues where the last one
// stopped. Searching, SearchAssistant and SearchingMonth carry the search from call to call. The
// first call starts at today, later ones normally at the day after the one shown.
void frmMDISchedule::SearchForAssistant() {
    auto* main = modShell::frmMDIMain::Instance();
    // Only the Master may choose whom to search for, and is asked just at the start of a search.
    // Other users always search for themselves.
    if (!modUI::SameText(modMain::gstrCurrentUser, QStringLiteral("Master"))) {
        SearchAssistant = modMain::gstrCurrentUser;
    } else if (!Searching) {
        const AssistantChoice choice = Dialogs().selectAssistant(main, QStringLiteral("Search"), CalendarDate());
        if (main && !choice.autoSelected)
            main->RefreshScreen();
        // Only a chosen, non-blank assistant is searched for.
        if (!modUI::SameText(choice.response, QStringLiteral("OK")) || modValidation::IsBlank(choice.assistant))
            return;
        SearchAssistant = choice.assistant;
    }
    // Declared after the dialog, so the busy pointer does not cover the choice of an assistant.
    vb::Hourglass busy;
    const QDate today = vb::Today().toQDate();
    if (!Searching) {
        SetCalendarDate(today);
        SearchingMonth = QString::number(today.month());
        Searching = true;
    } else {
        const QDate session(modMain::gintYear, modMain::gintMonth, modMain::gintDay);
        const QDate shown = CalendarDate();
        // With a valid session date of 10 March, a calendar showing 8 March is two days behind and
        // the search restarts at today. Showing 9 March, one day behind, it goes on to 10 March. A
        // shown day after the session date gives a negative count and also just moves on.
        if (session.isValid() && shown.daysTo(session) >= 2)
            SetCalendarDate(today);
        else
            SetCalendarDate(shown.addDays(1));
    }
    // The search stays within a few years: a name never scheduled ends at the month question.
    for (int guard = 0; guard < 3700; ++guard) {
        // One pass tests one day, so the 3700 passes cover about ten years.
        const QDate d = CalendarDate();
        // SearchingMonth holds the month number as text. When a search in "3" reaches 1 April, the
        // user reads that the assistant is not scheduled again in March and is asked about April;
        // Yes stores "4", and the search goes on with the same day.
        if (QString::number(d.month()) != SearchingMonth) {
            const QString text =
                QStringLiteral("Search not found this month.") + kCrLf + kCrLf + SearchAssistant +
                QStringLiteral(" is not scheduled again in ") + QLocale::c().monthName(d.addMonths(-1).month()) +
                QStringLiteral(".   ") + kCrLf + kCrLf + QStringLiteral("Search ") +
                QLocale::c().monthName(d.month()) + QStringLiteral("?") + kCrLf + kCrLf;
            if (vb::MsgBox(text, vb::vbQuestion | vb::vbYesNo) == vb::vbYes) {
                SearchingMonth = QString::number(d.month());
            } else {
                Searching = false;
                SetCalendarDate(today);
                // The date was set quietly, so the pane is refreshed by hand. This writes its own
                // status text, and the search's message must therefore come after it.
                calSchedule_AfterUpdate();
                SetStatus(QStringLiteral("Done searching for ") + SearchAssistant);
                return;
            }
        }
        bool found = false;
        try {
            found = modProbDomainScheduleRoutines::IsTextInDaySchedule(SearchAssistant, DayText(d));
        } catch (const std::exception& caught) {
            // A day that cannot be read counts as one without the assistant: the cause is logged
            // and the search continues.
            modFileIO::LogCaught(caught);
        }
        if (found) {
            // The list is filled only now, for the day found. Searching stays true, so the next
            // call looks from the following day on.
            calSchedule_AfterUpdate();
            SetStatus(SearchAssistant + QStringLiteral(" is scheduled on ") + ShortDate(d));
            return;
        }
        SetStatus(SearchAssistant + QStringLiteral(" not found"));
        SetCalendarDate(d.addDays(1));
    }
}

} // namespace modSchedule
