// The assistant's Schedule Manager on a real data file, offscreen: panes and
// the Scheduling menu, the calendar's placeholder rows, the month step, the
// search commands and the 16-value state file that repeats an advanced search.
#include "assistant/assistantforms.h"
#include "assistant/frmmdiassistantschedule.h"
#include "controls/aoschedule.h"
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
#include "core/ui/resetmainwindow.h"
#include "core/ui/session.h"
#include "model/schedule/scheduledb.h"
#include "model/schedule/schedulesearch.h"
#include "platform/format.h"
#include "reportlisttest.h"
#include "support/monthgridnames.h"
#include "support/rightclick.h"
#include "vbtest.h"

#include <QApplication>
#include "buildpaths.h"

#include <QCalendarWidget>
#include "textclick.h"
#include <QDateTimeEdit>
#include <QFile>
#include <QTest>
#include <QTreeWidgetItem>

namespace {
QStringList Row(QvLV3& lv, int index) {
    QTreeWidgetItem* item = lv.ListItem(index);
    if (!item)
        return {};
    QStringList out{item->text(0)};
    for (int k = 1; k < 4; ++k)
        out << QvLV3::SubItem(item, k);
    return out;
}
} // namespace

class ScheduleWindowTest : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        modMain::gstrCurrentUser = "Ann";
        modMain::gstrToday = "3/10/26";
        SetClock("3/10/26", 10, 0, 0);
        modMain::gudtOptions.option_1 = false;
        modMain::gudtOptions.option_2 = false;
        modMain::gudtOptions.option_3 = false;
        modMain::gAppOptions.Init("RecallDialogState`True`");
        modMain::ResetServices();
        modAssistant::InstallForms();
        AddRoutine("Bath", "Morning bath");
        AddRoutine("Walk", "Park");
    }
    void TearDown() override {
        modMain::ResetServices();
        ScheduleDb::TearDown();
    }
    std::unique_ptr<frmMDIAssistantSchedule> Open() {
        auto w = std::make_unique<frmMDIAssistantSchedule>();
        w->resize(1000, 700);
        w->RestoreState();
        w->show();
        return w;
    }
    // The window where the assistant sees every assistant's visits, on a day of three.
    std::unique_ptr<frmMDIAssistantSchedule> OpenOnEveryonesVisits() {
        modMain::gudtOptions.option_2 = true;
        modMain::gudtOptions.option_3 = true;
        AddPlan("3/2/26", G("9:00 AM", "Bath", "Ann") + G("11:30 AM", "Walk", "Bob") + G("8:45 AM", "Walk", "ann"));
        AddPlan("3/3/26", G("10:00 AM", "Bath", "Bob") + G("9:00 AM", "Bath", "Ann"));
        auto w = Open();
        modUI::SelectListItemByText(*w->qvcbol[200], "All Assistants");
        w->SetCalendarDate(QDate(2026, 3, 2));
        return w;
    }
    // An advanced search for anyone's incomplete visits of the first nine days of March.
    static void SearchIncompleteVisits(frmMDIAssistantSchedule& w) {
        w.qvcmd_click(2);
        w.qvcmd_click(303);
        modUI::SelectListItemByText(*w.qvcbol[310], "Incomplete");
        modUI::SelectListItemByText(*w.qvcbol[320], "Anyone");
        w.qvdt[300]->setValue(vb::Variant(Day("3/1/26")));
        w.qvdt[301]->setValue(vb::Variant(Day("3/9/26")));
        w.qvcmd_click(300);
    }
    QString StatePath() const {
        return modMain::gstrDataPath + "/" + modUI::GetUserStateFileName("QuorvScheduleMgrAsst");
    }
};

TEST_F(ScheduleWindowTest, PanesFollowTheButtonsAndTheSchedulingMenu) {
    auto w = std::make_unique<frmMDIAssistantSchedule>();
    w->RestoreState();
    // No state file: the monthly pane, focus on tab index 3 at activation.
    EXPECT_EQ(w->VisiblePane(), 0);
    EXPECT_TRUE(w->qvcmd[0]->Value());
    EXPECT_EQ(w->FocusTabIndex, 3);
    w->show();
    EXPECT_EQ(w->FocusTabIndex, 0);
    EXPECT_EQ(w->qvcbol[200]->ListCount(), 1);
    EXPECT_FALSE(w->qvcbol[200]->isEnabled());
    EXPECT_EQ(w->qvcmd[200]->Caption(), "Mar 2026");
    w->mnuSchedule_Click(2);
    EXPECT_EQ(w->VisiblePane(), 2);
    EXPECT_TRUE(w->qvcmd[2]->Value());
    EXPECT_FALSE(w->qvcmd[0]->Value());
    EXPECT_TRUE(w->mnuSchedule[2]->isChecked());
    EXPECT_FALSE(w->mnuSchedule[0]->isChecked());
    EXPECT_EQ(w->qvlbl[0]->Caption(), "-   Search Schedule");
    EXPECT_EQ(w->property("HelpContextID").toInt(), 20009);
    for (int ignored : {5, 202, 301})
        w->qvcmd_click(ignored);
    EXPECT_EQ(w->VisiblePane(), 2);
    EXPECT_TRUE(msgBoxes.empty());

    // The title button pops the Scheduling menu; a right release on a pane its own popup, without What's This.
    w->qvcmd_click(4);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0].title, "&Scheduling");
    QTest::mouseRelease(w->pane[2], Qt::RightButton, {}, QPoint(4, 4));
    ASSERT_EQ(popups.calls.size(), 2u);
    EXPECT_EQ(popups.calls[1].items, QStringList({"&Go", "&Clear Search Results", ">>Advanced"}));
}

// The calendar pane of a window 12000 by 9000 twips: the three buttons centred on
// the calendar's width from the pane's edge, the day list from 60 right of the
// calendar to 120 short of the usable width, past the calendar's right edge.
TEST_F(ScheduleWindowTest, TheCalendarPanesButtonsAndDayListStandWhereTheLayoutPutsThem) {
    auto w = Open();
    w->resize(modControls::TwipsToPixelsX(12000), modControls::TwipsToPixelsY(9000));
    QApplication::processEvents();
    QTest::mouseClick(w->qvcmd[1], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(w->VisiblePane(), 1);
    const QRect cal = w->calSchedule->geometry();
    const int usable = modControls::TwipsToPixelsX(12000 - 300);
    int top = cal.bottom() + 1;
    for (int i : {100, 101, 102}) {
        SCOPED_TRACE(i);
        const QvCmd3* b = w->qvcmd[i];
        ASSERT_TRUE(b->isVisible());
        EXPECT_EQ(b->x(), (cal.width() - b->width()) / 2);
        EXPECT_EQ(b->y(), top + modControls::TwipsToPixelsY(20));
        top = b->geometry().bottom() + 1;
    }
    const QRect list = w->qvlv[100]->geometry();
    EXPECT_EQ(list.x(), cal.x() + cal.width() + modControls::TwipsToPixelsX(60));
    EXPECT_EQ(list.width(), usable - (cal.x() + cal.width()) - modControls::TwipsToPixelsX(120));
    // The design's calendar, 120 in and 3855 wide: buttons at 960, list 7605 wide (less a rounding).
    if (cal.x() == modControls::TwipsToPixelsX(120) && cal.width() == modControls::TwipsToPixelsX(3855))
        EXPECT_EQ(list.width(), modControls::TwipsToPixelsX(7605));
}

TEST_F(ScheduleWindowTest, EachPaneHasItsOwnPopupWhoseItemsFollowTheButtons) {
    auto w = Open();
    const auto release = [](QvControl* c) {
        int16_t button = 2, shift = 0;
        float x = 30, y = 45;
        emit c->MouseUp(button, shift, x, y);
    };
    // The month grid: the monthly popup, its second item the month button's caption.
    w->qvcmd_click(0);
    release(w->qvSchedule);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0].name, "mnuMonthlyPopup");
    EXPECT_EQ(popups.calls[0].items,
              QStringList({"<- &Previous Month", "Mar 2026", "&Next Month ->", "-", "&Open Schedule As Web Page"}));
    // With a help text the grid offers What's This, which shows it.
    w->qvSchedule->setWhatsThisHelpId(24500);
    popups.choose("What's This?");
    release(w->qvSchedule);
    ASSERT_EQ(popups.calls.size(), 2u);
    EXPECT_EQ(popups.calls[1].items.mid(5), QStringList({"-", "What's This?"}));
    ASSERT_EQ(helpCalls.calls.size(), 1u);
    EXPECT_EQ(helpCalls.calls[0].helpId, 24500);

    // The day list: the calendar popup; the pane buttons and the help and title buttons pop nothing.
    w->qvcmd_click(1);
    release(w->qvlv[100]);
    for (int bar : {0, 1, 2, 3, 4})
        release(w->qvcmd[bar]);
    ASSERT_EQ(popups.calls.size(), 3u);
    EXPECT_EQ(popups.calls[2].name, "mnuCalendarPopup");
    EXPECT_EQ(popups.calls[2].items,
              QStringList({"&Today", "Arrival/&Departure Times", "&Instructions For The Day"}));
    // The Apps key with nothing focused: the shown pane's popup at (120, 120) twips.
    w->AppsKey(nullptr);
    ASSERT_EQ(popups.calls.size(), 4u);
    EXPECT_EQ(popups.calls[3].name, "mnuCalendarPopup");
    EXPECT_EQ(popups.calls[3].pos, w->mapToGlobal(modShell::TwipsRect(120, 120, 0, 0).topLeft()));

    // The advanced search frame: the search popup, its third item the switch's caption.
    w->qvcmd_click(2);
    w->qvcmd_click(303);
    QTest::mouseRelease(w->fraAdvanced, Qt::RightButton, {}, QPoint(4, 4));
    ASSERT_EQ(popups.calls.size(), 5u);
    EXPECT_EQ(popups.calls[4].name, "mnuHistoryPopup");
    EXPECT_EQ(popups.calls[4].items, QStringList({"&Go", "&Clear Search Results", "<<Normal"}));
    EXPECT_EQ(popups.calls[4].pos, w->mapToGlobal(w->fraAdvanced->mapTo(w.get(), QPoint(4, 4))));
    // Choosing an item runs its command: "<<Normal" switches back.
    popups.choose("<<Normal");
    QTest::mouseRelease(w->pane[2], Qt::RightButton, {}, QPoint(4, 4));
    EXPECT_EQ(w->qvcmd[303]->Caption(), ">>Advanced");
    EXPECT_FALSE(w->AdvancedSearch);

    // The calendar's What's This shows near the window's top left.
    w->qvcmd_click(1);
    w->calSchedule->setProperty("WhatsThisHelpId", 24501);
    popups.choose("What's This?");
    w->AppsKey(w->calSchedule);
    ASSERT_EQ(helpCalls.calls.size(), 2u);
    EXPECT_EQ(helpCalls.calls[1].helpId, 24501);
    EXPECT_EQ(helpCalls.calls[1].pos, w->mapToGlobal(modShell::TwipsRect(3600, 4320, 0, 0).topLeft()));
}

// A real right-button press and release on a pane's list or label pops the pane's own
// popup and no other menu.
TEST_F(ScheduleWindowTest, ARealRightClickPopsOnlyThePanesPopup) {
    auto w = Open();
    QApplication::processEvents();
    struct Case {
        int pane;
        QWidget* control;
        const char* menu;
    };
    const Case cases[] = {
        {1, w->qvlv[100], "mnuCalendarPopup"},
        {2, w->qvlv[300], "mnuHistoryPopup"},
        {2, w->qvlbl[306], "mnuHistoryPopup"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.control);
        SCOPED_TRACE(c.control->objectName().toStdString());
        w->qvcmd_click(c.pane);
        QApplication::processEvents();
        const std::optional<quorvtest::PopupCall> menu = quorvtest::OnlyWindowMenu(popups, c.control);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->name, c.menu);
    }
}

TEST_F(ScheduleWindowTest, CalendarShowsPlaceholdersAndOnlyTheUsersDays) {
    AddPlan("3/9/26", "");
    AddPlan("3/11/26", G("9:00 AM", "Bath", "Bob"));
    AddPlan("3/12/26", G("9:00 AM", "Bath", "Annette", "with Ann"));
    AddPlan("3/13/26", G("10:00 AM", "Walk", "ann") + G("8:00 AM", "Bath", "Ann") + G("9:00 AM", "Bath", "Bob"));
    auto w = Open();
    const QStringList none = {"n/a", "Nothing scheduled", "n/a", "n/a"};
    EXPECT_EQ(Row(*w->qvlv[100], 1), none);
    // Today already shown: the notice only.
    w->qvcmd_click(100);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Today's date is already selected.   \r\n\r\n");
    w->SetCalendarDate(QDate(2026, 3, 9));
    EXPECT_EQ(Row(*w->qvlv[100], 1), (QStringList{"n/a", "Nothing was scheduled", "n/a", "n/a"}));
    const QStringList open = {"n/a", "Open schedule", "n/a", "n/a"};
    for (const QDate& d : {QDate(2026, 3, 11), QDate(2026, 3, 12), QDate(2026, 3, 20)}) {
        w->SetCalendarDate(d);
        EXPECT_EQ(w->qvlv[100]->ListItemsCount(), 1) << d.toString().toStdString();
        EXPECT_EQ(Row(*w->qvlv[100], 1), open) << d.toString().toStdString();
    }
    w->SetCalendarDate(QDate(2026, 3, 13));
    ASSERT_EQ(w->qvlv[100]->ListItemsCount(), 2);
    EXPECT_EQ(Row(*w->qvlv[100], 1), (QStringList{"8:00 AM", "Bath", "Ann", "Scheduled"}));
    EXPECT_EQ(Row(*w->qvlv[100], 2), (QStringList{"10:00 AM", "Walk", "ann", "Scheduled"}));
    // Today by the command: the calendar moves and the list follows.
    w->qvcmd_click(100);
    EXPECT_EQ(w->CalendarDate(), QDate(2026, 3, 10));
    EXPECT_EQ(Row(*w->qvlv[100], 1), none);
}

// The day list and the search results at their load and after each heading
// click one way and the other, as they are written byte for byte.
TEST_F(ScheduleWindowTest, DayAndSearchListsAndTheirSortingAreWrittenByteForByte) {
    auto w = OpenOnEveryonesVisits();
    QString text = quorvtest::ListTextAtEachColumnClick(*w->qvlv[100]);
    SearchIncompleteVisits(*w);
    EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 5);
    text += "\r\n==== search\r\n" + quorvtest::ListTextAtEachColumnClick(*w->qvlv[300]);
    EXPECT_TRUE(quorvtest::SameAsFile(text, QUORV_SOURCE_DIR "/tests/assistant/schedulelists.txt"));
}

// The day list and the search results have the Master's columns, laid out at
// the window's own widths, and sort as the columns' kinds sort.
TEST_F(ScheduleWindowTest, TheDayAndSearchListsFollowTheMastersColumnTables) {
    auto w = OpenOnEveryonesVisits();
    SearchIncompleteVisits(*w);
    const auto click = [](QvLV3* lv) { return [lv](int column) { emit lv->ColumnClick(column); }; };
    const quorvtest::ReportListCase cases[] = {
        {"day", w->qvlv[100],
         modReports::WithListWidths(modProbDomainScheduleRoutines::DayScheduleColumns(), {{"Routine", 0.43}}), "", {},
         click(w->qvlv[100])},
        {"search", w->qvlv[300],
         modReports::WithListWidths(modProbDomainScheduleRoutines::ScheduleSearchColumns(),
                                    {{"Routine", 0.39}, {"Date & Time", 0.24}}),
         "", {}, click(w->qvlv[300])},
    };
    for (const auto& c : cases)
        quorvtest::ExpectFollowsColumns(c);
}

TEST_F(ScheduleWindowTest, MonthStepsKeepTheDayWhereItExists) {
    auto w = Open();
    w->qvdt[200]->setValue(vb::Variant(Day("3/31/26")));
    w->qvcmd_click(203);
    EXPECT_EQ(vb::FormatDate(vb::CDate(w->qvdt[200]->Value()), "m/d/yyyy"), "2/28/2026");
    w->qvdt[200]->setValue(vb::Variant(Day("12/15/25")));
    w->qvcmd_click(204);
    EXPECT_EQ(vb::FormatDate(vb::CDate(w->qvdt[200]->Value()), "m/d/yyyy"), "1/15/2026");
    w->qvcmd_click(203);
    w->qvcmd_click(203);
    EXPECT_EQ(vb::FormatDate(vb::CDate(w->qvdt[200]->Value()), "m/d/yyyy"), "11/15/2025");
    // The month page goes into the user's inbox as LastDisplayedMonthly.htm.
    w->qvcmd_click(201);
    EXPECT_TRUE(QFile::exists(modMain::gstrDataPath + "/Employee Documents/Ann Inbox/LastDisplayedMonthly.htm"));
}

// The month box shows the month as "March 2026", and a month set in it by the
// user (Up on its month, a day picked in its calendar) is the month the grid shows.
TEST_F(ScheduleWindowTest, TheMonthBoxChoosesTheMonthTheGridShows) {
    AddPlan("4/2/26", G("9:00 AM", "Bath", "Ann"));
    AddPlan("6/15/26", G("10:00 AM", "Walk", "Ann"));
    auto w = Open();
    QvDT3* month = w->qvdt[200];
    EXPECT_EQ(month->Picker()->text(), "March 2026");
    EXPECT_EQ(w->qvSchedule->Grid().MonthStart(), QDate(2026, 3, 1));
    // The day's column of the grid, below its number row.
    const auto dayHolds = [&w](int day) {
        const auto& grid = w->qvSchedule->Grid();
        const int row = grid.NumberRowOfDay(day);
        const int column = QDate(grid.MonthStart().year(), grid.MonthStart().month(), day).dayOfWeek() % 7;
        QStringList cells;
        for (int k = row + 1; row >= 0 && k < row + 6; ++k)
            cells << grid.Cell(k, column);
        return cells.join('|');
    };

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    month->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(month->Picker()->hasFocus());
    month->Picker()->setCurrentSection(QDateTimeEdit::MonthSection);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(month->Picker()->text(), "April 2026");
    EXPECT_EQ(w->qvSchedule->Grid().MonthStart(), QDate(2026, 4, 1));
    EXPECT_TRUE(dayHolds(2).contains("Ann")) << dayHolds(2).toStdString();

    // A day picked in the box's calendar.
    QCalendarWidget* calendar = month->Picker()->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(QDate(2026, 6, 15));
    emit calendar->clicked(QDate(2026, 6, 15));
    QApplication::processEvents();
    EXPECT_EQ(month->Picker()->text(), "June 2026");
    EXPECT_EQ(w->qvSchedule->Grid().MonthStart(), QDate(2026, 6, 1));
    EXPECT_TRUE(dayHolds(15).contains("Ann")) << dayHolds(15).toStdString();

    // The month commands still show their month once, and the box follows.
    w->qvcmd_click(203);
    EXPECT_EQ(month->Picker()->text(), "May 2026");
    EXPECT_EQ(w->qvSchedule->Grid().MonthStart(), QDate(2026, 5, 1));
    w->qvcmd_click(200);
    EXPECT_EQ(month->Picker()->text(), "March 2026");
    EXPECT_EQ(w->qvSchedule->Grid().MonthStart(), QDate(2026, 3, 1));
    EXPECT_TRUE(msgBoxes.empty());
}

// The month and the search dates typed as a person types them: a click on a
// part of the box, the value typed, Tab; Go clicked. The grid shows the month
// typed with its visits, and the search lists the days between the dates
// typed. A month or a day that is none is refused with the box put back and
// the grid or the list as it was.
TEST_F(ScheduleWindowTest, TheMonthAndTheSearchDatesTypedAreTheOnesShown) {
    AddPlan("3/2/26", G("9:00 AM", "Bath", "Ann"));
    AddPlan("3/3/26", G("9:00 AM", "Bath", "Ann"));
    AddPlan("4/2/26", G("9:00 AM", "Bath", "Ann"));
    auto w = Open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QvDT3* month = w->qvdt[200];
    const auto& grid = w->qvSchedule->Grid();
    const auto annOn = [&](int day) {
        const int row = grid.NumberRowOfDay(day);
        const int column = grid.MonthStart().addDays(day - 1).dayOfWeek() % 7;
        QString cells;
        for (int k = row + 1; row >= 0 && k < row + 6; ++k)
            cells += grid.Cell(k, column);
        return cells.contains("Ann");
    };
    const struct {
        int part;
        const char* typed;
        QDate shown;
        bool refused;
    } months[] = {{0, "April 26", QDate(2026, 4, 1), false}, {0, "6", QDate(2026, 6, 1), false},
                  {1, "27", QDate(2027, 6, 1), false},       {0, "Smarch", QDate(2027, 6, 1), true},
                  {1, "April 2026", QDate(2026, 4, 1), false}};
    for (const auto& m : months) {
        SCOPED_TRACE(m.typed);
        msgBoxes.clear();
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(month, m.part, m.typed));
        EXPECT_EQ(msgBoxes.size(), m.refused ? 1u : 0u) << msgBoxes.prompts().join(" | ").toStdString();
        if (m.refused)
            EXPECT_TRUE(msgBoxes.shown("Invalid month."));
        EXPECT_EQ(grid.MonthStart(), m.shown);
        EXPECT_EQ(month->Picker()->text(), QLocale::c().toString(m.shown, "MMMM yyyy"));
    }
    EXPECT_TRUE(annOn(2));

    const auto click = [](QWidget* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QApplication::processEvents();
    };
    click(w->qvcmd[2]);
    click(w->qvcmd[303]);
    ASSERT_TRUE(w->qvdt[300]->isVisible());
    modUI::SelectListItemByText(*w->qvcbol[300], "Bath");
    modUI::SelectListItemByText(*w->qvcbol[310], "Incomplete");
    msgBoxes.clear();
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[300], 1, "3/1/26"));
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[301], 0, "3/9/2026"));
    click(w->qvcmd[300]);
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 2);
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[301], 1, "2"));
    click(w->qvcmd[300]);
    EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 1);
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[301], 1, "32"));
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes.shown("Invalid date."));
    EXPECT_EQ(w->qvdt[301]->Picker()->date(), QDate(2026, 3, 2)) << "the box is put back";
    EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 1);
}

TEST_F(ScheduleWindowTest, StateRepeatsTheLastAdvancedSearch) {
    AddPlan("3/2/26", G("9:00 AM", "Bath", "Ann") + G("9:00 AM", "Walk", "Ann"));
    AddPlan("3/3/26", G("9:00 AM", "Bath", "Ann") + G("10:00 AM", "Bath", "Bob"));
    {
        auto w = Open();
        w->qvcmd_click(2);
        w->qvcmd_click(303);
        EXPECT_EQ(w->qvcmd[303]->Caption(), "<<Normal");
        EXPECT_TRUE(w->AdvancedSearch);
        modUI::SelectListItemByText(*w->qvcbol[300], "Bath");
        modUI::SelectListItemByText(*w->qvcbol[310], "Incomplete");
        w->qvdt[300]->setValue(vb::Variant(Day("3/1/26")));
        w->qvdt[301]->setValue(vb::Variant(Day("3/9/26")));
        w->qvcmd_click(300);
        EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 2);
        EXPECT_FALSE(w->LastAdvancedSearch.isEmpty());
        EXPECT_FALSE(w->SearchReportSubtitle.isEmpty());
        const QString subtitle = w->SearchReportSubtitle;
        // A refused search keeps the subtitle that describes the rows listed.
        w->qvdt[300]->setValue(vb::Variant(Day("3/9/26")));
        w->qvdt[301]->setValue(vb::Variant(Day("3/1/26")));
        w->qvcmd_click(300);
        EXPECT_EQ(w->SearchReportSubtitle, subtitle);
        EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 2);
        w->qvdt[300]->setValue(vb::Variant(Day("3/1/26")));
        w->qvdt[301]->setValue(vb::Variant(Day("3/9/26")));
        w->qvcmd_click(300);
        w->qvlv[300]->setListIndex(2);
        EXPECT_EQ(w->StatusTextOf(w->qvlv[300]), "2 routines found");
        EXPECT_EQ(w->StatusTextOf(w->qvcmd[300]), "Start search");
        EXPECT_EQ(w->StatusTextOf(w->qvcbol[310]), "Search options");
        // Clear asks first; the kept search stays.
        msgBoxes.answer(vb::vbYes);
        w->qvcmd_click(302);
        EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 0);
        EXPECT_EQ(w->qvlbl[306]->Caption(), "Results:");
        w->SaveState();
    }
    QFile f(StatePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList values = QString::fromUtf8(f.readAll()).split('|');
    f.close();
    ASSERT_EQ(values.size(), 20);
    EXPECT_EQ(values.mid(16, 3), (QStringList{"Ann", "Bath", "Ann"}));
    EXPECT_EQ(values[1], "2");
    EXPECT_EQ(values[8], "True");
    auto w = Open();
    EXPECT_EQ(w->VisiblePane(), 2);
    EXPECT_TRUE(w->AdvancedSearch);
    EXPECT_FALSE(w->fraAdvanced->isHidden());
    EXPECT_EQ(w->qvcbol[300]->List(w->qvcbol[300]->ListIndex()), "Bath");
    EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 2);
    EXPECT_EQ(w->qvlv[300]->ListIndex(), -1);
}

namespace {
QStringList Rows(QvLV3& lv) {
    QStringList rows;
    for (int i = 1; i <= lv.ListItemsCount(); ++i)
        rows << Row(lv, i).mid(0, 3).join(" / ");
    return rows;
}
} // namespace

// Ann, who may see every assistant's routines, searches for Bea's next Night
// Checks, clicks the second and closes the window. A routine added that sorts
// before Night Check, or an assistant before Bea: the window opens on the same
// search, the row clicked chosen, and Enter opens its day. Night Check deleted
// or Bea deactivated: no search is listed, and the list whose entry is gone
// stands on its first entry, never on a neighbour by place.
TEST_F(ScheduleWindowTest, TheKeptSearchComesBackByItsRoutineAndAssistantNames) {
    struct Case {
        const char* name;
        const char* sql;
        bool kept;
        // Each list on its own choice where that is still listed, else on its first entry.
        QString routine, assistant;
    };
    const Case cases[] = {
        {"a routine added before it",
         "INSERT INTO [Routines] ([name], [Description], [category]) VALUES ('Nail Care', '', '|')", true,
         "Night Check", "Bea"},
        {"an assistant added before Bea", "INSERT INTO [Assistants] ([name], [active]) VALUES ('Abe', 1)", true,
         "Night Check", "Bea"},
        {"the routine deleted", "DELETE FROM [Routines] WHERE [name] = 'Night Check'", false, "All Routines", "Bea"},
        {"Bea deactivated", "UPDATE [Assistants] SET [active] = 0 WHERE [name] = 'Bea'", false, "Night Check",
         "Anyone"},
    };
    const auto chosen = [](QvCboList3* combo) {
        return combo->ListIndex() >= 0 ? combo->List(combo->ListIndex()) : QString("(none)");
    };
    modMain::gudtOptions.option_3 = true;
    AddPlan("3/12/26", G("9:00 PM", "Night Check", "Bea") + G("8:00 PM", "Nail Care", "Bea"));
    AddPlan("3/14/26", G("9:00 PM", "Night Check", "Bea") + G("9:30 PM", "Night Check", "Cal"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute("DELETE FROM [Assistants]");
        for (const QString name : {"Ann", "Bea", "Cal"})
            db().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, 1)", {name});
        db().Execute("DELETE FROM [Routines] WHERE [name] IN ('Night Check', 'Nail Care')");
        AddRoutine("Night Check", "Lights out");
        QFile::remove(StatePath());
        QStringList found;
        {
            auto w = Open();
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            QTest::mouseClick(w->qvcmd[2], Qt::LeftButton);
            ASSERT_TRUE(quorvtest::RunAdvancedSearchByHand(*w, "Night Check", "Next scheduled", "Bea", Day("3/11/26"),
                                                           Day("3/31/26")));
            found = Rows(*w->qvlv[300]);
            ASSERT_EQ(found.size(), 2);
            for (const QString& row : found)
                EXPECT_TRUE(row.startsWith("Night Check / ") && row.endsWith(" / Bea")) << row.toStdString();
            quorvtest::ClickReportRow(w->qvlv[300], 2);
            ASSERT_EQ(w->qvlv[300]->ListIndex(), 2);
            w->Unload(modUI::vbFormCode);
        }
        db().Execute(c.sql);
        Requery();
        auto w = Open();
        EXPECT_EQ(w->VisiblePane(), 2);
        EXPECT_TRUE(w->AdvancedSearch);
        EXPECT_EQ(chosen(w->qvcbol[300]), c.routine);
        EXPECT_EQ(chosen(w->qvcbol[320]), c.assistant);
        if (c.kept) {
            EXPECT_EQ(Rows(*w->qvlv[300]), found);
            EXPECT_EQ(w->qvlv[300]->ListIndex(), 2);
            EXPECT_TRUE(w->SearchReportSubtitle.contains("Next Scheduled Night Check<br>Assigned To Bea"))
                << w->SearchReportSubtitle.toStdString();
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            w->qvlv[300]->InnerView()->setFocus();
            QTest::keyClick(w->qvlv[300]->InnerView(), Qt::Key_Return);
            EXPECT_EQ(w->VisiblePane(), 1);
            EXPECT_EQ(w->CalendarDate(), QDate(2026, 3, 14));
        } else {
            EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 0);
            EXPECT_EQ(w->SearchReportSubtitle, "");
        }
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    }
}

// Ann, who may see every assistant's month, chooses Bea's by the keyboard and
// closes the window. An assistant added who sorts before Bea: it opens on Bea's
// month, and Open As Web Page names her. Bea deactivated: every assistant's
// month, never another assistant's by place.
TEST_F(ScheduleWindowTest, TheMonthComesBackOnItsAssistantByName) {
    struct Case {
        const char* name;
        const char* sql;
        QString shown;
    };
    const Case cases[] = {
        {"an assistant added before her", "INSERT INTO [Assistants] ([name], [active]) VALUES ('Abe', 1)", "Bea"},
        {"Bea deactivated", "UPDATE [Assistants] SET [active] = 0 WHERE [name] = 'Bea'", "All Assistants"},
    };
    modMain::gudtOptions.option_2 = true;
    AddPlan("3/12/26", G("9:00 AM", "Bath", "Bea") + G("10:00 AM", "Walk", "Ann"));
    AddPlan("3/13/26", G("9:00 AM", "Bath", "Cal"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute("DELETE FROM [Assistants]");
        for (const QString name : {"Ann", "Bea", "Cal"})
            db().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, 1)", {name});
        Requery();
        QFile::remove(StatePath());
        {
            auto w = Open();
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            ASSERT_TRUE(quorvtest::ChooseByKeys(w->qvcbol[200], "Bea"));
            w->Unload(modUI::vbFormCode);
        }
        db().Execute(c.sql);
        Requery();
        auto w = Open();
        EXPECT_EQ(w->VisiblePane(), 0);
        ASSERT_GE(w->qvcbol[200]->ListIndex(), 0);
        EXPECT_EQ(w->qvcbol[200]->List(w->qvcbol[200]->ListIndex()), c.shown);
        const QStringList names = quorvtest::NamesOnGrid(w->qvSchedule->Grid(), {"Abe", "Ann", "Bea", "Cal"});
        const QStringList onTheGrid = c.shown == "Bea" ? QStringList{"Bea"} : QStringList{"Ann", "Bea", "Cal"};
        EXPECT_EQ(names, onTheGrid);
        QTest::mouseClick(w->qvcmd[201], Qt::LeftButton);
        const QString page = quorvtest::ReadFile(modMain::gstrDataPath + "/Employee Documents/Ann Inbox/"
                                                                         "LastDisplayedMonthly.htm");
        EXPECT_TRUE(page.contains("March 2026<br>" + c.shown + "<")) << page.toStdString();
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    }
}
