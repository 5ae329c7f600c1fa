// The Schedule Manager on a real data file in a temporary data folder, with
// its controls offscreen and the scheduling dialogs scripted.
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
#include "documentcount.h"
#include "core/appoptions.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/statefiles.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "documents/docindex.h"
#include "documents/fileio.h"
#include "documents/html.h"
#include "platform/format.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "core/ui/listhelpers.h"
#include "core/ui/resetmainwindow.h"
#include "model/schedule/scheduledb.h"
#include "model/schedule/schedulesearch.h"
#include "schedule/frmassistantselector.h"
#include "schedule/frmtimespan.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"
#include "shell/shellservices.h"
#include "platform/ui/modal.h"
#include "reportlisttest.h"
#include "support/monthgridnames.h"
#include "support/rightclick.h"

#include "buildpaths.h"
#include "sessionguard.h"
#include "textclick.h"

#include <QPushButton>
#include <QAbstractItemView>
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidgetItem>

using namespace modSchedule;

namespace {
const QString kAnn8 = "8:00 AM|Bath|Morning bath|Ann|";
const QString kBob9 = "9:00 AM|Meal|Breakfast|Bob|";

// The Time Span Editor answering OK: every day from 12/23/26 to 12/30/26, built from the worksheet.
auto SpanFromWorksheet(const QString& worksheet) {
    return [worksheet](QWidget*, const std::optional<QStringList>&, bool) {
        TimeSpanAnswer a;
        a.response = "OK";
        a.data = QStringList{"12/23/26", "12/30/26", "All", "every", "Wednesday|", "span"};
        a.fromWorksheet = true;
        a.worksheet = worksheet;
        return a;
    };
}

class ScheduleManagerTest : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        SetClock("12/16/26", 10, 0, 0); // a Wednesday
        modMain::gstrToday = "12/16/26";
        modMain::gintDay = 16, modMain::gintMonth = 12, modMain::gintYear = 2026;
        modMain::gstrCurrentUser = "Master";
        modMain::gAppOptions.Init("RecallDialogState`True`");
        ResetDialogs();
        Dialogs().routineScheduler = [this](QWidget*, const RoutineSchedulerRequest& r, const QString& preload) {
            requests << r.mode + " " + r.param1 + " " + r.param2;
            preloads << preload;
            if (answers.empty())
                return RoutineSchedulerAnswer{"Cancel", "", -1};
            auto a = answers.front();
            answers.pop_front();
            return a;
        };
    }
    void TearDown() override {
        window.reset();
        ResetDialogs();
        modProbDomainScheduleRoutines::ResetScheduleDialogs();
        ScheduleDb::TearDown();
    }
    frmMDISchedule* Open() {
        window = std::make_unique<frmMDISchedule>();
        window->resize(900, 700);
        window->RestoreState();
        return window.get();
    }
    // Opened, shown and active, as the user meets it.
    frmMDISchedule* OpenActive() {
        frmMDISchedule* w = Open();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    QStringList DayRows() const {
        QStringList rows;
        QvLV3* lv = window->qvlv[100];
        for (int i = 1; i <= lv->ListItemsCount(); ++i) {
            QStringList cells;
            for (int k = 0; k < 4; ++k)
                cells << QvLV3::SubItem(lv->ListItem(i), k);
            rows << cells.join('/');
        }
        return rows;
    }
    void Pick(const QDate& d) {
        window->calSchedule->setSelectedDate(d); // as the user does: the pane refreshes
    }
    // The main window at the Normal font, its Schedule menu's Monthly Schedules chosen.
    std::unique_ptr<modShell::frmMDIMain> MainWindowOnTheMonth() {
        modShell::ResetServices();
        InstallForms();
        modMain::gsngNormalFontSize = 8.0f;
        modMain::gsngLargeFontSize = 10.0f;
        modMain::gsngFontSize = 8.0f;
        modMain::gbMainLoading = false;
        auto main = std::make_unique<modShell::frmMDIMain>();
        main->show();
        main->ScheduleMenuClick(30);
        QApplication::processEvents();
        return main;
    }

    std::unique_ptr<frmMDISchedule> window;
    std::deque<RoutineSchedulerAnswer> answers;
    QStringList requests, preloads;
};
} // namespace

TEST_F(ScheduleManagerTest, LoadsWithDefaultsAndOpensOnTheCalendarWithoutState) {
    frmMDISchedule* w = Open();
    EXPECT_EQ(w->ShownPane(), 0);
    EXPECT_TRUE(w->qvcmd[0]->Value());
    EXPECT_TRUE(w->mnuCalendar2[10]->isChecked());
    EXPECT_FALSE(w->mnuCalendar2[20]->isChecked());
    EXPECT_EQ(w->qvcbol[300]->List(w->qvcbol[300]->ListIndex()), "All Routines");
    EXPECT_EQ(w->qvcbol[310]->List(w->qvcbol[310]->ListIndex()), "Complete");
    EXPECT_EQ(w->qvcbol[320]->List(w->qvcbol[320]->ListIndex()), "Anyone");
    EXPECT_EQ(w->qvcbol[330]->List(w->qvcbol[330]->ListIndex()), "Last Month");
    EXPECT_EQ(w->qvcbol[200]->List(w->qvcbol[200]->ListIndex()), "All Assistants");
    EXPECT_EQ(w->qvcmd[200]->Caption(), "Dec 2026");
    EXPECT_EQ(w->qvSchedule->Grid().MonthStart(), QDate(2026, 12, 1));
    EXPECT_TRUE(w->DocumentSearchParams.has_value());
    EXPECT_EQ(w->objectName(), "frmMDISchedule");
    EXPECT_EQ(w->Tag(), "0");
    EXPECT_NE(w->findChild<QWidget*>("qvcbol(300)"), nullptr);
    EXPECT_NE(w->findChild<QWidget*>("qvopt(400)"), nullptr);
    EXPECT_NE(w->findChild<QWidget*>("calSchedule"), nullptr);
}

// Opened with no state kept (a first run), the calendar shows today and its day
// list what today holds; a key to the next day lists that day, and Today lists
// today again. A day without a plan lists its one placeholder row and notes
// nothing in err.log.
TEST_F(ScheduleManagerTest, TodaysDayIsListedAtTheFirstOpening) {
    struct Case {
        const char* name;
        QString todaysPlan;  // "": none
        QStringList today;
    };
    const Case cases[] = {
        {"nothing planned", "", {"n/a/Nothing scheduled/n/a/n/a"}},
        {"a plan for today", kAnn8, {"8:00 AM/Bath/Ann/Incompl."}},
    };
    AddPlan("12/17/26", kBob9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.todaysPlan.isEmpty())
            AddPlan("12/16/26", c.todaysPlan);
        ASSERT_FALSE(QFile::exists(dataFolder() + "/QuorvZarvell.tmp"));
        frmMDISchedule* w = Open();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(w->CalendarDate(), QDate(2026, 12, 16));
        EXPECT_EQ(DayRows(), c.today);
        EXPECT_TRUE(w->qvlv[100]->isEnabled());
        EXPECT_TRUE(w->qvcmd[100]->isEnabled());
        EXPECT_FALSE(w->qvcmd[103]->isEnabled()) << "Today is off on today";

        QWidget* days = w->calSchedule->findChild<QAbstractItemView*>();
        ASSERT_NE(days, nullptr);
        days->setFocus(Qt::TabFocusReason);
        QTest::keyClick(days, Qt::Key_Right);
        EXPECT_EQ(DayRows(), QStringList({"9:00 AM/Meal/Bob/Scheduled"}));
        ASSERT_TRUE(w->qvcmd[103]->isEnabled());
        QTest::mouseClick(w->qvcmd[103], Qt::LeftButton);
        EXPECT_EQ(w->CalendarDate(), QDate(2026, 12, 16));
        EXPECT_EQ(DayRows(), c.today);
        EXPECT_EQ(quorvtest::ReadFile(dataFolder() + "/err.log"), "");
        window.reset();
        QFile::remove(dataFolder() + "/QuorvZarvell.tmp");
    }
}

TEST_F(ScheduleManagerTest, CalendarStatesForYesterdayTodayAndTomorrow) {
    AddPlan("12/15/26", kAnn8);
    AddVisit("12/15/26", "Ann", kAnn8);
    AddPlan("12/17/26", kBob9);
    AddPlan("12/18/26", "");
    frmMDISchedule* w = Open();

    Pick(QDate(2026, 12, 15));
    EXPECT_EQ(DayRows(), QStringList({"8:00 AM/Bath/Ann/Compl."}));
    EXPECT_FALSE(w->qvlv[100]->isEnabled());
    EXPECT_FALSE(w->qvcmd[100]->isEnabled());
    EXPECT_FALSE(w->qvcmd[102]->isEnabled());
    EXPECT_TRUE(w->qvcmd[103]->isEnabled());
    Pick(QDate(2026, 12, 14));
    EXPECT_EQ(DayRows(), QStringList({"n/a/Nothing was scheduled/n/a/n/a"}));

    Pick(QDate(2026, 12, 16));
    EXPECT_EQ(DayRows(), QStringList({"n/a/Nothing scheduled/n/a/n/a"}));
    EXPECT_TRUE(w->qvcmd[100]->isEnabled());
    EXPECT_FALSE(w->qvcmd[103]->isEnabled());

    Pick(QDate(2026, 12, 17));
    EXPECT_EQ(DayRows(), QStringList({"9:00 AM/Meal/Bob/Scheduled"}));
    EXPECT_TRUE(w->qvcmd[100]->isEnabled() && w->qvcmd[102]->isEnabled() && w->qvcmd[103]->isEnabled());
    Pick(QDate(2026, 12, 18)); // an empty plan: as no plan, and the list stays usable
    EXPECT_EQ(DayRows(), QStringList({"n/a/Open schedule/n/a/n/a"}));
    EXPECT_TRUE(w->qvlv[100]->isEnabled());
    // The placeholder rows are listed as any other, noting nothing.
    EXPECT_EQ(quorvtest::ReadFile(dataFolder() + "/err.log"), "");

    // The day page lists the rows shown, the name escaped in its heading.
    const QString page = w->GetDayScheduleHTML("ds", "<All>", "12/16/26");
    EXPECT_TRUE(page.contains("<td class=col2>Open&nbsp;schedule</td>"));
    EXPECT_TRUE(page.contains("&lt;All&gt;</span></h1>"));
}

TEST_F(ScheduleManagerTest, PlanForDayStoresTheSchedulersStringAndMergesTodaysJournalOnce) {
    frmMDISchedule* w = Open();
    Pick(QDate(2026, 12, 20));
    answers.push_back({"Cancel", kAnn8, -1});
    w->qvcmd_click(100);
    EXPECT_EQ(PlanOf("12/20/26"), "<none>");
    answers.push_back({"OK", kAnn8, -1});
    w->qvcmd_click(100);
    EXPECT_EQ(PlanOf("12/20/26"), kAnn8);
    EXPECT_EQ(DayRows(), QStringList({"8:00 AM/Bath/Ann/Scheduled"}));
    EXPECT_EQ(requests, QStringList({"Schedule 12/20/2026 ", "Schedule 12/20/2026 "}));
    // Every group removed: the row stays with an empty schedule.
    answers.push_back({"OK", "", -1});
    w->qvcmd_click(100);
    EXPECT_EQ(PlanOf("12/20/26"), "");

    // Today: the scheduler starts from the groups not yet done; the journal's
    // groups come back after the new ones, each once.
    AddPlan("12/16/26", kAnn8 + kBob9);
    AddVisit("12/16/26", "Ann", kAnn8);
    Pick(QDate(2026, 12, 16));
    answers.push_back({"OK", kBob9 + kAnn8, -1});
    w->qvcmd_click(100);
    EXPECT_EQ(preloads.last(), kBob9);
    EXPECT_EQ(PlanOf("12/16/26"), kBob9 + kAnn8);

    // A journal the data file refuses: what is left to plan today is not known, so the
    // scheduler does not open and nothing is stored over today, where the done groups
    // would be lost; it says so. With the journal back the same command stores the day.
    w->show();
    quorvtest::SessionDb().Execute("ALTER TABLE [Work Journal] RENAME TO [Journal Aside]");
    const qsizetype asked = requests.size();
    msgBoxes.answer(1);
    w->qvcmd_click(100);
    EXPECT_EQ(requests.size(), asked);
    EXPECT_TRUE(msgBoxes.shown("Unable to read schedule.\r\n\r\nThe schedule of the day could not\r\n"
                               "be read from your records.\r\n\r\n"));
    quorvtest::SessionDb().Execute("ALTER TABLE [Journal Aside] RENAME TO [Work Journal]");
    EXPECT_EQ(PlanOf("12/16/26"), kBob9 + kAnn8);
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/err.log").contains("DayRoutinesForPlanning"));
    answers.push_back({"OK", kBob9, -1});
    w->qvcmd_click(100);
    EXPECT_EQ(PlanOf("12/16/26"), kBob9 + kAnn8);
    answers.push_back({"OK", "", -1});
    w->qvcmd_click(100);
    EXPECT_EQ(PlanOf("12/16/26"), kAnn8) << "the done group stays when every planned one is taken out";
}

TEST_F(ScheduleManagerTest, TimeSpanWritesTheWalkedDaysAndBackShowsTheEditorAgain) {
    frmMDISchedule* w = Open();
    AddPlan("12/23/26", kAnn8);
    int editors = 0;
    Dialogs().timeSpanEditor = [&](QWidget*, const std::optional<QStringList>& previous, bool) {
        ++editors;
        TimeSpanAnswer a;
        a.response = "OK";
        a.data = previous ? *previous
                          : QStringList{"12/23/26", "12/30/26", "some", "every", "Monday|Wednesday|", "span"};
        return a;
    };
    answers.push_back({"Back", "", -1});
    answers.push_back({"OK", kBob9, 0}); // Add
    msgBoxes.answer(1);
    w->qvcmd_click(102);
    EXPECT_EQ(editors, 2);
    EXPECT_EQ(PlanOf("12/23/26"), kAnn8 + kBob9);
    EXPECT_EQ(PlanOf("12/28/26"), kBob9);
    EXPECT_EQ(PlanOf("12/30/26"), kBob9);
    EXPECT_EQ(PlanOf("12/24/26"), "<none>");
    EXPECT_TRUE(msgBoxes.shown("The schedule for the time span is   \r\nupdated.   \r\n\r\n"));

    // Delete removes the groups; an emptied day goes.
    answers.push_back({"OK", kBob9, 2});
    msgBoxes.answer(1);
    w->qvcmd_click(102);
    EXPECT_EQ(PlanOf("12/23/26"), kAnn8);
    EXPECT_EQ(PlanOf("12/28/26"), "<none>");

    // A worksheet that is no longer there writes nothing and says so.
    Dialogs().timeSpanEditor = SpanFromWorksheet("Gone");
    msgBoxes.answer(1);
    w->show();
    w->qvcmd_click(102);
    EXPECT_TRUE(msgBoxes.shown("Invalid worksheet selection."));
    EXPECT_FALSE(msgBoxes.shown("The schedule for the time span is   \r\nupdated.   \r\n\r\n") &&
                 msgBoxes.calls.size() > 3);
    EXPECT_EQ(PlanOf("12/23/26"), kAnn8);

    // A worksheet the data file refuses is not called invalid: it is said unread, nothing is written,
    // and the place is logged.
    quorvtest::SessionDb().Execute("INSERT INTO [Worksheets] ([Name], [Valid], [Wednesday]) VALUES ('Week', -1, '')");
    Requery();
    quorvtest::SessionDb().Execute("ALTER TABLE [Worksheets] RENAME TO [Aside]");
    Dialogs().timeSpanEditor = SpanFromWorksheet("Week");
    msgBoxes.clear();
    msgBoxes.answer(1);
    w->qvcmd_click(102);
    EXPECT_TRUE(msgBoxes.shown("Unable to read worksheet.\r\n\r\nThe worksheet could not be read   \r\n"
                               "from your records. No day was changed.\r\n\r\n"));
    EXPECT_FALSE(msgBoxes.shown("Invalid worksheet selection."));
    EXPECT_EQ(PlanOf("12/23/26"), kAnn8);
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/err.log").contains("model/schedule/worksheetschedules.cpp"));
    quorvtest::SessionDb().Execute("ALTER TABLE [Aside] RENAME TO [Worksheets]");
}

TEST_F(ScheduleManagerTest, SearchForAssistantAsksAtTheMonthEndAndFindsTheNextDay) {
    AddPlan("12/18/26", kBob9);
    AddPlan("1/4/27", kAnn8);
    frmMDISchedule* w = Open();
    w->show();
    // Cancel or a blank name: nothing happens.
    Dialogs().selectAssistant = [](QWidget*, const QString&, const QDate&) { return AssistantChoice{"OK", " ", false}; };
    w->qvcmd_click(101);
    EXPECT_FALSE(w->Searching);
    Dialogs().selectAssistant = [](QWidget*, const QString& mode, const QDate&) {
        return AssistantChoice{"OK", mode == "Search" ? "Ann" : "", false};
    };
    msgBoxes.answer(vb::vbYes);
    w->qvcmd_click(101);
    EXPECT_EQ(w->CalendarDate(), QDate(2027, 1, 4));
    EXPECT_TRUE(msgBoxes.shown("Search not found this month.\r\n\r\nAnn is not scheduled again in December.   "
                               "\r\n\r\nSearch January?\r\n\r\n"));
    EXPECT_TRUE(w->Searching);
    // Not found again in January: No ends the search on today.
    msgBoxes.answer(vb::vbNo);
    w->qvcmd_click(101);
    EXPECT_FALSE(w->Searching);
    EXPECT_EQ(w->CalendarDate(), QDate(2026, 12, 16));
}

// In the main window, the Search For Assistant button clicked and No answered in
// the real message box: the status bar keeps "Done searching for Anna" once the
// box has closed and the focus is back on the button.
TEST_F(ScheduleManagerTest, TheDoneSearchingStatusOutlastsTheMonthQuestionsBox) {
    AddPlan("12/18/26", kBob9);
    auto main = MainWindowOnTheMonth();
    auto* w = dynamic_cast<frmMDISchedule*>(main->frmCur());
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->qvcmd[0], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(w->ShownPane(), 0);
    Dialogs().selectAssistant = [](QWidget*, const QString&, const QDate&) {
        return AssistantChoice{"OK", "Anna", false};
    };
    vb::InstallWindowedPlatform();  // the fixture puts its own answerers back afterwards
    QString asked;
    quorvtest::WhenModalShows([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            ADD_FAILURE() << modal->metaObject()->className();
            modal->close();
            return;
        }
        asked = box->text();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    w->qvcmd[101]->setFocus();
    QTest::mouseClick(w->qvcmd[101], Qt::LeftButton);
    // The desktop gives the main window back its activation once the box is gone,
    // and with it the focus to the button.
    main->activateWindow();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_TRUE(w->qvcmd[101]->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == w->qvcmd[101]);
    EXPECT_TRUE(asked.startsWith("Search not found this month.")) << asked.toStdString();
    EXPECT_FALSE(w->Searching);
    EXPECT_EQ(w->CalendarDate(), QDate(2026, 12, 16));
    EXPECT_EQ(main->StatusMsg(), "Done searching for Anna");
    // The focus moved on to another control of the pane is a new focus, with its own text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(main->StatusMsg(), "Done searching for Anna");
}

TEST_F(ScheduleManagerTest, StateFileRoundTripsAndBadFilesRestoreWhatTheyCan) {
    const QString path = dataFolder() + "/QuorvZarvell.tmp";
    {
        frmMDISchedule* w = Open();
        w->qvcmd_click(2);
        w->qvcmd_click(303);
        w->SetCalendarDate(QDate(2026, 12, 20));
        w->qvtxt[400]->setText("a|b");
        w->Unload(modUI::vbFormCode);
    }
    const QStringList saved = quorvtest::ReadFile(path).split('|');
    ASSERT_EQ(saved.size(), 29);
    EXPECT_EQ(saved[0], "2");
    EXPECT_EQ(saved[2], "12/20/2026");
    EXPECT_EQ(saved[6], "True");
    EXPECT_EQ(saved[19], "ab");
    window.reset();
    {
        frmMDISchedule* w = Open();
        EXPECT_EQ(w->ShownPane(), 2);
        EXPECT_TRUE(w->AdvancedSearch);
        EXPECT_EQ(w->qvcmd[303]->Caption(), "<<Normal");
        EXPECT_EQ(w->CalendarDate(), QDate(2026, 12, 20));
        EXPECT_TRUE(QFile::exists(path));
    }
    window.reset();

    // Two values restore nothing and keep the file.
    quorvtest::WriteFile(path, "2|");
    EXPECT_EQ(Open()->ShownPane(), 0);
    EXPECT_TRUE(QFile::exists(path));
    window.reset();

    // Ending after value 9: the pane, the date and the mode stay, the file goes.
    QStringList ten = saved.mid(0, 10);
    ten[2] = "12/1/2026"; // a day before today opens on today
    quorvtest::WriteFile(path, ten.join('|') + "|");
    frmMDISchedule* w = Open();
    EXPECT_EQ(w->ShownPane(), 2);
    EXPECT_EQ(w->CalendarDate(), QDate(2026, 12, 16));
    EXPECT_TRUE(w->AdvancedSearch);
    EXPECT_FALSE(QFile::exists(path));
    window.reset();

    // RecallDialogState off: the calendar pane, and the file is still written at closing.
    quorvtest::WriteFile(path, saved.join('|'));
    modMain::gAppOptions.Init("RecallDialogState`False`");
    w = Open();
    EXPECT_EQ(w->ShownPane(), 0);
    QFile::remove(path);
    w->Unload(modUI::vbFormCode);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ScheduleManagerTest, SearchStatusCountsAndClearAsksOnlyWhileShown) {
    frmMDISchedule* w = Open();
    struct Case {
        QString caption;
        int rows;
        QString status;
    } cases[] = {
        {"Res&ults (0):", 0, "0 routines found"},
        {"Res&ults (100):", 100, "100 routines found"},
        {"Res&ults (100+):", 103, "100+ routines found"},
    };
    for (const Case& c : cases) {
        w->qvlv[200]->Reset();
        for (int i = 0; i < c.rows; ++i)
            w->qvlv[200]->AddEntry("Bath", std::nullopt, {"12/1/26 8:00 AM", "Ann", "Compl."});
        w->qvlbl[306]->setCaption(c.caption);
        EXPECT_EQ(w->SearchResultsStatus(), c.status);
    }
    w->qvcmd_click(302); // hidden: no question
    EXPECT_EQ(w->qvlv[200]->ListItemsCount(), 0);
    EXPECT_EQ(w->qvlbl[306]->Caption(), "Results:");
    w->qvlv[200]->AddEntry("Bath", std::nullopt, {"12/1/26 8:00 AM", "Ann", "Compl."});
    w->show();
    msgBoxes.answer(vb::vbNo);
    w->qvcmd_click(302);
    EXPECT_EQ(w->qvlv[200]->ListItemsCount(), 1);
    EXPECT_TRUE(msgBoxes.shown("Confirm clear search results."));
}

TEST_F(ScheduleManagerTest, IsTheMastersFirstModuleWindowAndARegisteredForm) {
    modShell::ResetServices();
    InstallForms();
    ASSERT_TRUE(modShell::RegisteredForm("frmMDISchedule"));
    std::unique_ptr<QWidget> made(modShell::RegisteredForm("frmMDISchedule")(nullptr));
    EXPECT_NE(dynamic_cast<frmMDISchedule*>(made.get()), nullptr);
    made.reset();
    std::unique_ptr<modShell::QvModuleWindow> module(modShell::Services().CreateModuleWindow(true, 0, nullptr));
    EXPECT_NE(dynamic_cast<frmMDISchedule*>(module.get()), nullptr);
    std::unique_ptr<modShell::QvModuleWindow> other(modShell::Services().CreateModuleWindow(true, 1, nullptr));
    EXPECT_EQ(dynamic_cast<frmMDISchedule*>(other.get()), nullptr);
    modShell::ResetServices();
}

TEST_F(ScheduleManagerTest, PopUpMenusFollowTheShownPaneAndTheControlsHelp) {
    frmMDISchedule* w = Open();
    w->show();
    // The day list has no help text: the calendar menu without What's This.
    w->ControlMouseUp(w->qvlv[100], 2, 5, 5);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0].title, "Calendar");
    EXPECT_FALSE(popups.calls[0].items.contains("What's This?"));

    // The documents pane: an option has a help text; with an empty list the
    // document items are disabled and Browse Folder only in "All Documents".
    w->qvcmd_click(3);
    QDir(dataFolder() + "/Schedule").removeRecursively();
    w->documents->OptionClick(QvDocumentsPane::All);
    popups.choose("What's This?");
    w->ControlMouseUp(w->qvopt[402], 2, 5, 5);
    ASSERT_EQ(popups.calls.size(), 2u);
    EXPECT_EQ(popups.calls[1].title, "Documents");
    EXPECT_EQ(popups.calls[1].items,
              QStringList({"&All Documents", "&Search By Date/Assistant", "&Full-Text Search", "-",
                           "[D&isplay Document]", "[Rena&me/Send Document...]", "[&Delete Document]",
                           "[&Edit Document...]", "[&Browse Document List]", "-", "[Bro&wse Folder]", "-",
                           "What's This?"}));
    ASSERT_FALSE(helpCalls.calls.empty());
    EXPECT_EQ(helpCalls.calls.back().helpId, 10037);

    // The search pane: the application key on a text box or a pane button does
    // nothing; on Go the search menu pops with What's This and the button's caption.
    w->qvcmd_click(1);
    w->qvcmd_click(303);
    w->AppsKey(w->qvtxt[400]);
    w->AppsKey(w->qvcmd[2]);
    EXPECT_EQ(popups.calls.size(), 2u);
    w->AppsKey(w->qvcmd[300]);
    ASSERT_EQ(popups.calls.size(), 3u);
    EXPECT_EQ(popups.calls[2].title, "Search");
    EXPECT_TRUE(popups.calls[2].items.contains("<<Normal"));
    EXPECT_TRUE(popups.calls[2].items.contains("What's This?"));
}

// A real right-button press and release on a pane's list, label, picker or option pops
// the pane's own menu and no other.
TEST_F(ScheduleManagerTest, ARealRightClickPopsOnlyThePanesMenu) {
    frmMDISchedule* w = Open();
    w->show();
    QApplication::processEvents();
    struct Case {
        int pane;
        bool advanced;
        QWidget* control;
        const char* title;
    };
    const Case cases[] = {
        {0, false, w->qvlv[100], "Calendar"},  {0, false, w->qvlbl[100], "Calendar"},
        {2, false, w->qvdt[200], "Monthly"},
        {1, false, w->qvlv[200], "Search"},    {1, true, w->qvdt[300], "Search"},
        {1, true, w->qvdt[301], "Search"},     {3, false, w->qvlv[400], "Documents"},
        {3, false, w->qvlst, "Documents"},     {3, false, w->qvdt[400], "Documents"},
        {3, false, w->qvopt[402], "Documents"}, {3, false, w->qvlbl[400], "Documents"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.control);
        SCOPED_TRACE(c.control->objectName().toStdString());
        w->qvcmd_click(c.pane);
        if (c.advanced && !c.control->isVisible())
            w->qvcmd_click(303);
        QApplication::processEvents();
        const std::optional<quorvtest::PopupCall> menu = quorvtest::OnlyWindowMenu(popups, c.control);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->title, c.title);
    }
}

// Where a right click pops the pane's menu, from the release: 60 twips right and
// down on a list, picker, option or the folder list, right at the pointer on a
// label or a pane's button.
TEST_F(ScheduleManagerTest, PaneMenusPopAtTheirOffsetFromTheRelease) {
    frmMDISchedule* w = Open();
    w->show();
    QApplication::processEvents();
    // The advanced search's pickers show once its options are.
    const auto show = [w](const quorvtest::MenuOffsetCase& c) {
        w->qvcmd_click(c.pane);
        if (!c.control->isVisible())
            w->qvcmd_click(303);
        // The documents' month picker takes part in the search by type and date.
        if (c.pane == 3)
            w->qvopt[401]->setValue(true);
    };
    quorvtest::ExpectMenuOffsets(popups, show,
                                 {{0, w->qvlv[100], 60}, {0, w->qvlbl[100], 0},  {0, w->qvcmd[101], 0},
                                  {2, w->qvdt[200], 60}, {1, w->qvlv[200], 60},  {1, w->qvdt[300], 60},
                                  {1, w->qvcmd[300], 0}, {3, w->qvlv[400], 60},  {3, w->qvlst, 60},
                                  {3, w->qvdt[400], 60}, {3, w->qvopt[402], 60}, {3, w->qvlbl[400], 0}});
}

TEST_F(ScheduleManagerTest, EnterAndSpaceOnTheCalendarPlanOnlyWhenPlanningIsOpen) {
    frmMDISchedule* w = Open();
    w->show();
    Pick(QDate(2026, 12, 20));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(w->calSchedule, &space);
    EXPECT_EQ(requests.size(), 1);
    Pick(QDate(2026, 12, 10)); // a past day: planning is closed
    QApplication::sendEvent(w->calSchedule, &space);
    EXPECT_EQ(requests.size(), 1);
    // Delete on the day list of a later day plans it.
    Pick(QDate(2026, 12, 21));
    int16_t code = 46, shift = 0;
    emit w->qvlv[100]->KeyUp(code, shift);
    EXPECT_EQ(requests.size(), 2);
}

// Past 2029 a day keeps its century all the way to what is shown: yesterday,
// today and tomorrow list their own rows (not those of the same days in 1930),
// planning today starts from its groups not yet done, and the month shows its
// visits.
TEST_F(ScheduleManagerTest, DaysPast2029ShowTheirOwnRows) {
    SetClock("1/9/2030", 10, 0, 0);
    modMain::SetSessionDate();
    AddRoutine("Bath", "Morning bath");
    AddPlan("1/8/2030", kAnn8 + "10:00 AM|Departure|Time to leave.|Ann|");
    AddVisit("1/8/2030", "Ann", kAnn8);
    AddPlan("1/9/2030", kAnn8 + kBob9);
    AddVisit("1/9/2030", "Ann", kAnn8);
    AddPlan("1/10/2030", kBob9 + "11:00 AM|Departure|Time to leave.|Bob|");
    for (const char* century : {"1/8/1930", "1/9/1930", "1/10/1930"})
        AddPlan(century, "7:00 AM|Walk|Old walk|Cy|");
    frmMDISchedule* w = Open();

    Pick(QDate(2030, 1, 8));
    EXPECT_EQ(DayRows(), QStringList({"8:00 AM/Bath/Ann/Compl.", "10:00 AM/Departure/Ann/Incompl."}));
    Pick(QDate(2030, 1, 10));
    EXPECT_EQ(DayRows(), QStringList({"9:00 AM/Meal/Bob/Scheduled", "11:00 AM/Departure/Bob/Scheduled"}));
    Pick(QDate(2030, 1, 9));
    EXPECT_EQ(DayRows(), QStringList({"8:00 AM/Bath/Ann/Compl.", "9:00 AM/Meal/Bob/Incompl."}));
    answers.push_back({"OK", kBob9 + kAnn8, -1});
    w->qvcmd_click(100);
    EXPECT_EQ(requests.last(), "Schedule 1/9/2030 ");
    EXPECT_EQ(preloads.last(), kBob9) << "the done group is not offered again";
    EXPECT_EQ(PlanOf("1/9/2030"), kBob9 + kAnn8);
    EXPECT_EQ(PlanOf("1/9/1930"), "7:00 AM|Walk|Old walk|Cy|");

    // The month: Ann's visit on the 8th and Bob's on the 10th, nobody's of 1930.
    const auto& grid = w->qvSchedule->Grid();
    ASSERT_EQ(grid.MonthStart(), QDate(2030, 1, 1));
    const auto visitsOn = [&](int day) {
        const int r = grid.NumberRowOfDay(day);
        const int column = QDate(2030, 1, day).dayOfWeek() % 7;
        QStringList cells;
        for (int k = r + 1; r >= 0 && k < r + 8 && k < grid.RowCount(); ++k)
            cells << grid.Cell(k, column).trimmed();
        cells.removeAll(QString());
        return cells.join('|');
    };
    EXPECT_TRUE(visitsOn(8).contains("Ann")) << visitsOn(8).toStdString();
    EXPECT_TRUE(visitsOn(10).contains("Bob")) << visitsOn(10).toStdString();
    EXPECT_FALSE(visitsOn(9).contains("Cy")) << visitsOn(9).toStdString();
}

// A day's date or a visit's date stored as a word: that row may belong to any
// day, so the day, the month and the search say once that they could not be
// read and list nothing, rather than "Nothing scheduled", a done routine as not
// done, or "Results (0)"; planning does not start from an empty day. Once the
// date is back, each shows as before.
TEST_F(ScheduleManagerTest, ADateStoredAsAWordIsSaidAndNoDayIsShownShortOrWritten) {
    AddRoutine("Bath", "Morning bath");
    AddPlan("12/14/26", kAnn8 + kBob9);
    AddVisit("12/14/26", "Ann", kAnn8);
    AddPlan("12/21/26", kBob9);
    frmMDISchedule* w = Open();
    Pick(QDate(2026, 12, 14));
    const QStringList day = DayRows();
    ASSERT_EQ(day, QStringList({"8:00 AM/Bath/Ann/Compl.", "9:00 AM/Meal/Bob/Incompl."}));
    const QString dayUnread = "Unable to read schedule.\r\n\r\nThe schedule of the day could not\r\n"
                              "be read from your records.\r\n\r\n";
    const auto search = [w] {
        modUI::SelectListItemByText(*w->qvcbol[310], "Complete");
        w->qvcmd_click(300);
    };
    struct Case {
        const char* table;
        const char* sql;     // stores the word in place of the 12/14 date
        const char* restore; // puts the date back
    } cases[] = {
        {"Routine Schedule", "UPDATE [Routine Schedule] SET [Date] = 'garbled' WHERE [Routines] = ?",
         "UPDATE [Routine Schedule] SET [Date] = ? WHERE [Date] = 'garbled'"},
        {"Work Journal", "UPDATE [Work Journal] SET [Date] = 'garbled' WHERE [Routines] = ?",
         "UPDATE [Work Journal] SET [Date] = ? WHERE [Date] = 'garbled'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const dao::Params which = {std::string_view(c.table) == "Routine Schedule" ? kAnn8 + kBob9 : kAnn8};
        quorvtest::SessionDb().Execute(c.sql, which);
        Requery();
        const auto plans = [] {
            return Column("SELECT [Routines] FROM [Routine Schedule] ORDER BY rowid", "Routines");
        };
        const QString planned = plans();

        msgBoxes.clear();
        Pick(QDate(2026, 12, 13));
        Pick(QDate(2026, 12, 14));
        EXPECT_TRUE(DayRows().isEmpty()) << DayRows().join('|').toStdString();
        EXPECT_TRUE(msgBoxes.shown(dayUnread)) << msgBoxes.prompts().join("\n").toStdString();

        // Planning a day whose plan could not be read is not offered from an
        // empty day: the scheduler does not open and nothing is stored.
        if (std::string_view(c.table) == "Routine Schedule") {
            msgBoxes.clear();
            const qsizetype asked = requests.size();
            answers.push_back({"OK", kBob9, -1});
            w->qvcmd_click(100);
            answers.clear();
            EXPECT_EQ(requests.size(), asked);
            EXPECT_EQ(plans(), planned);
            EXPECT_EQ(msgBoxes.prompts(), QStringList({dayUnread}));
        }

        msgBoxes.clear();
        search();
        EXPECT_EQ(w->qvlv[200]->ListItemsCount(), 0);
        EXPECT_EQ(w->qvlbl[306]->Caption(), "Res&ults:");
        EXPECT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();

        // Back: the day, the search and the month as before, nothing said.
        quorvtest::SessionDb().Execute(c.restore, {vb::Variant(Day("12/14/26"))});
        Requery();
        msgBoxes.clear();
        Pick(QDate(2026, 12, 13));
        Pick(QDate(2026, 12, 14));
        EXPECT_EQ(DayRows(), day);
        search();
        EXPECT_EQ(w->qvlbl[306]->Caption(), "Res&ults (1):");
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    }
    // A word in the date of a day that is not shown leaves the month unread too.
    quorvtest::SessionDb().Execute("UPDATE [Routine Schedule] SET [Date] = 'garbled' WHERE [Routines] = ?", {kBob9});
    Requery();
    msgBoxes.clear();
    w->MonthChange();
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes.prompts().join("").contains("The schedule of the month could not"));
}

TEST_F(ScheduleManagerTest, TheMonthShowsPlannedVisitsAndAResultLeadsToItsDay) {
    AddRoutine("Bath", "Morning bath");
    AddPlan("12/20/26", "8:00 AM|Bath|Morning bath|Ann|10:00 AM|Departure|Time to leave.|Ann|");
    frmMDISchedule* w = Open();
    const auto& grid = w->qvSchedule->Grid();
    const int r = grid.NumberRowOfDay(20);
    ASSERT_GE(r, 0);
    QStringList column;
    for (int k = r + 1; k < r + 8; ++k)
        column << grid.Cell(k, 0);
    EXPECT_TRUE(column.contains("Ann")) << column.join('|').toStdString();

    // The coming routines: Go lists the planned day; Enter on it opens its day.
    modUI::SelectListItemByText(*w->qvcbol[310], "Next scheduled");
    w->qvcmd_click(300);
    ASSERT_GE(w->qvlv[200]->ListItemsCount(), 1);
    EXPECT_TRUE(w->SearchReportTitle.startsWith("ROUTINE SEARCH REPORT"));
    w->qvcmd_click(1);
    w->qvlv[200]->setListIndex(1);
    int16_t enter = 13;
    emit w->qvlv[200]->KeyPress(enter);
    EXPECT_EQ(w->ShownPane(), 0);
    EXPECT_EQ(w->CalendarDate(), QDate(2026, 12, 20));
    EXPECT_EQ(DayRows().size(), 2);
}

TEST_F(ScheduleManagerTest, WithoutAnAssistantTheMonthStaysEmptyAndTheShownPaneSaysSo) {
    AddRoutine("Bath", "Morning bath");
    AddPlan("12/20/26", "8:00 AM|Bath|Morning bath|Ann|10:00 AM|Departure|Time to leave.|Ann|");
    frmMDISchedule* w = Open();
    const auto annOnThe20th = [w] {
        const auto& grid = w->qvSchedule->Grid();
        const int r = grid.NumberRowOfDay(20);
        QStringList column;
        for (int k = r + 1; r >= 0 && k < r + 8; ++k)
            column << grid.Cell(k, 0);
        return column.contains("Ann");
    };
    ASSERT_TRUE(annOnThe20th());
    const QString refused = modValidation::InvalidSelectionText("Assistant");
    // A hidden window says nothing, but the grid is left empty.
    w->qvcbol[200]->setListIndex(-1);
    w->qvcmd_click(204);
    w->qvcmd_click(203);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_FALSE(annOnThe20th());
    // On the shown pane a month change and the assistant's Click each say it once.
    w->show();
    w->qvcmd_click(2);
    msgBoxes.clear();
    w->qvcmd_click(204);
    w->qvcmd_click(203);
    emit w->qvcbol[200]->Click();
    ASSERT_EQ(msgBoxes.size(), 3u);
    for (const auto& box : msgBoxes)
        EXPECT_EQ(box.prompt, refused);
    EXPECT_FALSE(annOnThe20th());
    modUI::SelectListItemByText(*w->qvcbol[200], "All Assistants");
    EXPECT_TRUE(annOnThe20th());
    EXPECT_EQ(msgBoxes.size(), 3u);
}

TEST_F(ScheduleManagerTest, ASavedNoPaneOpensTheCalendarNotTheHelp) {
    const QString path = dataFolder() + "/QuorvZarvell.tmp";
    quorvtest::WriteFile(path, "4|0|12/20/2026|");
    frmMDISchedule* w = Open();
    EXPECT_EQ(w->ShownPane(), 0);
    EXPECT_EQ(w->CalendarDate(), QDate(2026, 12, 20));
    EXPECT_TRUE(helpCalls.topics().isEmpty());
    EXPECT_FALSE(QFile::exists(path)); // value 3 is missing
}

TEST_F(ScheduleManagerTest, ANewAssistantKeepsEachComboOnItsChoice) {
    const auto addAssistant = [](const QString& name, bool active) {
        quorvtest::SessionDb().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {name, active});
    };
    addAssistant("Ann", true);
    addAssistant("Cy", false);
    frmMDISchedule* w = Open();
    modUI::SelectListItemByText(*w->qvcbol[320], "Cy");
    modUI::SelectListItemByText(*w->qvcbol[200], "Ann");
    addAssistant("Bob", true);
    w->UpdateViewForNewAssistantAdded();
    const auto items = [](QvCboList3* c) {
        QStringList all;
        for (int i = 0; i < c->ListCount(); ++i)
            all << c->List(i);
        return all;
    };
    EXPECT_EQ(items(w->qvcbol[320]), QStringList({"Anyone", "Ann", "Bob", "Cy"}));
    EXPECT_EQ(items(w->qvcbol[200]), QStringList({"All Assistants", "Ann", "Bob"}));
    EXPECT_EQ(w->qvcbol[320]->List(w->qvcbol[320]->ListIndex()), "Cy");
    EXPECT_EQ(w->qvcbol[200]->List(w->qvcbol[200]->ListIndex()), "Ann");
}

// The day list and the search results at their load, after each heading click
// one way and the other, and the page of each order, as they are written byte
// for byte.
TEST_F(ScheduleManagerTest, DayAndSearchListsTheirSortingAndPagesAreWrittenByteForByte) {
    AddRoutine("Bath", "Morning bath");
    AddPlan("12/20/26", "10:00 AM|Walk|Park|Bob|8:00 AM|Bath|Morning bath|Ann|12:30 PM|Meal & rest|Lunch|Cy <Jo>|"
                        "9:15 AM|Bath|Morning bath|ann|");
    AddPlan("12/21/26", kAnn8 + kBob9);
    frmMDISchedule* w = Open();
    Pick(QDate(2026, 12, 20));
    const QString date = "12/16/2026 10:00:00 AM";
    QString text = quorvtest::ListTextAtEachColumnClick(
        *w->qvlv[100], [w, date] { return w->GetDayScheduleHTML("ds", "All Assistants", date); });
    modUI::SelectListItemByText(*w->qvcbol[310], "Next scheduled");
    w->qvcmd_click(300);
    EXPECT_EQ(w->qvlv[200]->ListItemsCount(), 6);
    text += "\r\n==== search\r\n" + quorvtest::ListTextAtEachColumnClick(*w->qvlv[200], [w, date] {
                return w->GetSearchResultsHTML("sr", "All Assistants", date);
            });
    EXPECT_TRUE(quorvtest::SameAsFile(text, QUORV_SOURCE_DIR "/tests/schedule/schedulelists.htm"));
}

// The day list and the search results, their pages and the order a heading
// click gives, one way and then the other, follow their column tables; the
// pages head the assistant "Attendant" and the status "Current Status".
TEST_F(ScheduleManagerTest, TheDayAndSearchListsPagesAndSortingFollowTheirColumnTables) {
    AddRoutine("Bath", "Morning bath");
    AddPlan("12/20/26", "10:00 AM|Walk|Park|Bob|8:00 AM|Bath|Morning bath|Ann|12:30 PM|Meal|Lunch|Cy|");
    AddPlan("12/22/26", "7:00 AM|Walk|Park|ann|");
    frmMDISchedule* w = Open();
    Pick(QDate(2026, 12, 20));
    modUI::SelectListItemByText(*w->qvcbol[310], "Next scheduled");
    w->qvcmd_click(300);
    ASSERT_EQ(w->qvlv[200]->ListItemsCount(), 4);
    const auto click = [](QvLV3* lv) { return [lv](int column) { emit lv->ColumnClick(column); }; };
    const quorvtest::ReportListCase cases[] = {
        {"day", w->qvlv[100], modProbDomainScheduleRoutines::DayScheduleColumns(), "dayschedule",
         [w] { return w->GetDayScheduleHTML("ds", "Ann", "now"); }, click(w->qvlv[100])},
        {"search", w->qvlv[200], modProbDomainScheduleRoutines::ScheduleSearchColumns(), "routinesearch",
         [w] { return w->GetSearchResultsHTML("sr", "Ann", "now"); }, click(w->qvlv[200])},
    };
    for (const auto& c : cases) {
        quorvtest::ExpectFollowsColumns(c);
        const QString page = c.page();
        EXPECT_TRUE(page.contains(">Attendant</th>")) << c.name;
        EXPECT_TRUE(page.contains(">Current&nbsp;Status</th></tr>")) << c.name;
    }
    // The placeholder of a day without a plan fills the columns too.
    Pick(QDate(2026, 12, 24));
    EXPECT_EQ(DayRows(), QStringList({"n/a/Open schedule/n/a/n/a"}));
}

TEST_F(ScheduleManagerTest, WebPageCommandsWriteTheirFixedPagesAndShowThem) {
    AddPlan("12/20/26", kAnn8);
    frmMDISchedule* w = Open();
    Pick(QDate(2026, 12, 20));
    for (int command : {104, 201, 304})
        w->qvcmd_click(command);
    const QString folder = dataFolder() + "/Schedule/";
    EXPECT_TRUE(quorvtest::ReadFile(folder + "DaySchedule.htm").contains("<td class=col2>Bath</td>"));
    EXPECT_TRUE(quorvtest::ReadFile(folder + "MonthlySchedule.htm").contains("<table class=monthlyschedule"));
    EXPECT_TRUE(quorvtest::ReadFile(folder + "ScheduleReport.htm").contains("<title>Routine Search Results</title>"));
    ASSERT_EQ(shellCalls.calls.size(), 3u);
    // The documents pane never lists the pages of fixed name.
    w->documents->OptionClick(QvDocumentsPane::All);
    EXPECT_EQ(w->qvlv[400]->ListItemsCount(), 0);
}

// Both browse buttons, clicked, write the index and the frame page character
// for character as the Schedule Documents pane lays them out: the frame page
// keeps the index's title and opens the first document by its file address.
TEST_F(ScheduleManagerTest, BrowsePagesAreWrittenCharacterForCharacter) {
    const quorvtest::FixedClock clock; // the pages' creation time, compared below
    ASSERT_TRUE(quorvtest::WriteDocuments(dataFolder() + "/Schedule", "ms", {"Alpha", "Beta"}));
    frmMDISchedule* w = Open();
    w->show();
    QTest::mouseClick(w->qvcmd[3], Qt::LeftButton, {}, w->qvcmd[3]->rect().center());
    QvLV3* list = w->qvlv[400];
    ASSERT_EQ(list->ListItemsCount(), 2);
    const QString crlf = "\r\n", folder = dataFolder() + "/Schedule/";
    const QString head = modFileIO::GetHtmlDoctype() + crlf + "<html><head>" + modFileIO::GetHtmlMetaTags() + crlf +
                         "<title>Schedule Documents Index</title>" + crlf +
                         modHTML::GetDocumentStyleSheet("scheduleindex") + "</head>" + crlf;
    const QString index =
        head + quorvtest::IndexPageBody(list, folder, "scheduleindex", "Schedule Documents Index", ". ");
    const QString frames = head + "<frameset cols='20%, 80%, *'>" + crlf +
                           "<frame scrolling=auto name='index' frameborder=0 src='doc-index.htm'>" + crlf +
                           "<frame name=body id='body' frameborder=0 src='" +
                           modFileIO::EncodedFileUrl(folder + QvLV3::ItemKey(list->ListItem(1))) + "'>" + crlf +
                           "</frameset></html>";
    quorvtest::ExpectBrowsePages({w->qvcmd[407], w->qvcmd[405]}, folder, index, frames);
}

// The count above the documents names the documents listed after every
// delete by the Delete key.
TEST_F(ScheduleManagerTest, TheDocumentCountNamesTheDocumentsListedAfterADelete) {
    ASSERT_TRUE(quorvtest::WriteDocuments(dataFolder() + "/Schedule", "ms", {"A", "B", "C", "D", "E"}));
    frmMDISchedule* w = Open();
    w->show();
    QTest::mouseClick(w->qvcmd[3], Qt::LeftButton, {}, w->qvcmd[3]->rect().center());
    ASSERT_EQ(w->qvlv[400]->ListItemsCount(), 5);
    quorvtest::ExpectTheDeleteKeyKeepsTheCount(w->qvlv[400], w->qvlbl[400], msgBoxes);
}

// Select Assistant for the day instructions opens with nobody chosen. The row the
// list outlines as Tab gives it the focus is not chosen: Enter and Space in the
// list and OK say so and keep the dialog open, also once that warning has put
// the focus back in the list; Esc opens the help; Cancel writes nothing; a row
// selected by the arrow keys or a click is the one whose instructions are written.
TEST_F(ScheduleManagerTest, TheDayInstructionsAreWrittenOnlyForTheAssistantShownSelected) {
    InstallForms();
    for (const QString& name : {QString("Anna"), QString("Bob")})
        db().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {name, true});
    AddPlan("12/20/26", G("9:00 AM", "Bath", "Anna") + G("10:00 AM", "Walk", "Bob"));
    frmMDISchedule* w = Open();
    w->show();
    Pick(QDate(2026, 12, 20));
    const QString page = dataFolder() + "/Schedule/DayInstructions.htm";
    const auto writtenFor = [&page] {
        const QString text = quorvtest::ReadFile(page);
        const int at = text.indexOf("</span></h1>");
        const int from = text.lastIndexOf("<br>", at) + 4;
        return at < 0 ? QString() : text.mid(from, at - from);
    };
    // The dialog active with the focus where it puts it, then Tab to the list.
    const auto tabToTheList = [](frmAssistantSelector* d) {
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QListWidget* list = d->listChange->InnerList();
        for (int i = 0; i < 5 && QApplication::focusWidget() != list; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), list);
        return list;
    };
    const QString refused = modValidation::InvalidSelectionText("Assistant");

    int asked = 0;
    onModal([&](QDialog* dialog) {
        ++asked;
        auto* d = static_cast<frmAssistantSelector*>(dialog);
        QListWidget* list = tabToTheList(d);
        // "Anna" outlined as the list's current row, nothing selected.
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        EXPECT_EQ(d->listChange->ListIndex(), -1);
        const std::pair<const char*, std::function<void()>> presses[] = {
            {"Enter", [&] { QTest::keyClick(list, Qt::Key_Return); }},
            {"Space", [&] { QTest::keyClick(list, Qt::Key_Space); }},
            {"OK", [&] { QTest::mouseClick(d->cmdOK, Qt::LeftButton); }},
            {"Enter after the warning", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
            {"Space after the warning", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); }},
        };
        for (const auto& [name, press] : presses) {
            SCOPED_TRACE(name);
            msgBoxes.clear();
            press();
            QApplication::processEvents();
            EXPECT_EQ(msgBoxes.prompts(), QStringList{refused});
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->Response, "");
            EXPECT_EQ(QApplication::focusWidget(), list);
            EXPECT_TRUE(list->selectedItems().isEmpty());
        }
        // Esc opens the help and leaves the dialog open; Cancel closes it.
        helpCalls.clear();
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_EQ(helpCalls.topics(), QStringList{"Quorv.chm|UsingOtherSelectAssistant.htm"});
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
        EXPECT_EQ(d->Response, "Cancel");
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->qvcmd[107], Qt::LeftButton);
    dropModalHandlers();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(page));
    EXPECT_TRUE(shellCalls.calls.empty());

    // The next time Down selects the row after the outlined one: Bob's page.
    onModal([&](QDialog* dialog) {
        auto* d = static_cast<frmAssistantSelector*>(dialog);
        QListWidget* list = tabToTheList(d);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(d->listChange->ListIndex(), 1);
        msgBoxes.clear();
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(msgBoxes.empty());
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->qvcmd[107], Qt::LeftButton);
    dropModalHandlers();
    EXPECT_EQ(writtenFor(), "Bob");
    EXPECT_EQ(shellCalls.calls.size(), 1u);

    // A click on the outlined row selects it, and OK writes Anna's.
    onModal([&](QDialog* dialog) {
        auto* d = static_cast<frmAssistantSelector*>(dialog);
        QListWidget* list = tabToTheList(d);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        EXPECT_EQ(d->listChange->ListIndex(), 0);
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->qvcmd[107], Qt::LeftButton);
    dropModalHandlers();
    EXPECT_EQ(writtenFor(), "Anna");
    EXPECT_EQ(shellCalls.calls.size(), 2u);
}

// A routine's instructions typed on several lines keep their lines on the
// day's page, as on the Master Routines List, and stay escaped; an empty one
// keeps its blank cell.
TEST_F(ScheduleManagerTest, TheDayInstructionsKeepTheLinesOfTheRoutinesInstructions) {
    InstallForms();
    db().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {QString("Anna"), true});
    AddPlan("12/20/26", G("9:00 AM", "Bath", "Anna", "Run the bath.\r\nTest the water: <warm> & \"not hot\".") +
                            G("10:00 AM", "Walk", "Anna", "To the park.\r\n\r\nTake a coat.") +
                            G("11:00 AM", "Tea", "Anna"));
    frmMDISchedule* w = Open();
    w->show();
    Pick(QDate(2026, 12, 20));
    // One assistant scheduled: the page is written without a question.
    QTest::mouseClick(w->qvcmd[107], Qt::LeftButton);
    EXPECT_EQ(shellCalls.calls.size(), 1u);
    const QStringList cells = [&] {
        QStringList out;
        const QString page = quorvtest::ReadFile(dataFolder() + "/Schedule/DayInstructions.htm");
        for (qsizetype at = page.indexOf("<td width=50%>"); at >= 0; at = page.indexOf("<td width=50%>", at + 1))
            out << page.mid(at + 14, page.indexOf("</td>", at) - at - 14);
        return out;
    }();
    EXPECT_EQ(cells, QStringList({"Run the bath.<br>Test the water: &lt;warm&gt; &amp; &quot;not hot&quot;.",
                                  "<p>To the park.</p><p>Take a coat.</p>", "&nbsp;"}));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
}

TEST_F(ScheduleManagerTest, TheMainWindowsScheduleMenuOpensThePaneAndFocusesItsControl) {
    auto main = MainWindowOnTheMonth();
    auto* w = dynamic_cast<frmMDISchedule*>(main->frmCur());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ShownPane(), 2);
    EXPECT_TRUE(w->qvcbol[200]->isAncestorOf(QApplication::focusWidget()) || w->qvcbol[200]->hasFocus());
    main->ScheduleMenuClick(40);
    EXPECT_EQ(main->frmCur(), w);
    EXPECT_EQ(w->ShownPane(), 3);
    main.reset();
    modShell::ResetServices();
    EXPECT_TRUE(QFile::exists(dataFolder() + "/QuorvZarvell.tmp"));
}

TEST_F(ScheduleManagerTest, TheTimeSpanEditorStartsAtTheSessionPresetAndItsCancelWritesNothing) {
    modShell::ResetServices();
    InstallForms(); // the real Time Span Editor
    Dialogs().routineScheduler = [this](QWidget*, const RoutineSchedulerRequest& r, const QString&) {
        requests << r.mode + " " + r.param1 + " " + r.param2;
        return RoutineSchedulerAnswer{"OK", kBob9, 1}; // Replace
    };
    modMain::gAppOptions.Init("RecallDialogState`False`");
    frmMDISchedule* w = Open();
    onModal([](QDialog* d) {
        auto* span = dynamic_cast<frmTimeSpan*>(d);
        EXPECT_NE(span, nullptr);
        if (span)
            span->cmd[1]->click(); // Cancel
        return int(QDialog::Rejected);
    });
    w->qvcmd_click(102);
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_TRUE(msgBoxes.calls.empty());

    onModal([](QDialog* d) {
        auto* span = dynamic_cast<frmTimeSpan*>(d);
        if (span)
            span->cmd[0]->click(); // OK on the preset
        return int(QDialog::Accepted);
    });
    msgBoxes.answer(1);
    w->qvcmd_click(102);
    ASSERT_EQ(requests.size(), 1);
    // The quick range "This Month", from tomorrow on.
    EXPECT_TRUE(requests[0].startsWith("Time Span 12/17/")) << requests[0].toStdString();
    EXPECT_EQ(PlanOf("12/17/26"), kBob9);
    EXPECT_EQ(PlanOf("12/31/26"), kBob9);
    EXPECT_EQ(PlanOf("12/16/26"), "<none>");
    EXPECT_TRUE(msgBoxes.shown("The schedule for the time span is   \r\nupdated."));
    modShell::ResetServices();
}

// The Time Span Editor's From and To typed as a person types them: a click on a
// part, the date typed, Tab; OK clicked. The days planned are the days typed
// ("27" read as 2027). A day no month has is refused with the box put back, and
// the span planned is the one the boxes show.
TEST_F(ScheduleManagerTest, TheTimeSpanTypedIntoTheEditorIsTheSpanPlanned) {
    modShell::ResetServices();
    InstallForms();  // the real Time Span Editor
    Dialogs().routineScheduler = [this](QWidget*, const RoutineSchedulerRequest& r, const QString&) {
        requests << r.mode + " " + r.param1 + " " + r.param2;
        return RoutineSchedulerAnswer{"OK", kBob9, 1};  // Replace
    };
    modMain::gAppOptions.Init("RecallDialogState`False`");
    frmMDISchedule* w = Open();
    onModal([this](QDialog* d) {
        auto* span = dynamic_cast<frmTimeSpan*>(d);
        EXPECT_NE(span, nullptr);
        if (!span)
            return int(QDialog::Rejected);
        d->show();
        QApplication::setActiveWindow(d);
        QApplication::processEvents();
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(span->dt[0], 0, "1/4/27"));
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(span->dt[1], 1, "1/8/2027"));
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(span->dt[1], 1, "32"));
        EXPECT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes.shown("Invalid date.")) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_EQ(span->dt[1]->Picker()->date(), QDate(2027, 1, 8)) << "the box is put back";
        EXPECT_EQ(QApplication::focusWidget(), span->dt[1]->Picker());
        msgBoxes.clear();
        QTest::mouseClick(span->cmd[0], Qt::LeftButton, {}, span->cmd[0]->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(span->Response, "OK") << msgBoxes.prompts().join(" | ").toStdString();
        return d->result();
    });
    msgBoxes.answer(1);
    w->qvcmd_click(102);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].startsWith("Time Span 1/4/")) << requests[0].toStdString();
    for (const char* day : {"1/4/27", "1/5/27", "1/8/27"})
        EXPECT_EQ(PlanOf(day), kBob9) << day;
    for (const char* day : {"12/17/26", "1/3/27", "1/9/27", "1/8/28"})
        EXPECT_EQ(PlanOf(day), "<none>") << day;
    EXPECT_TRUE(msgBoxes.shown("The schedule for the time span is   \r\nupdated."));
    modShell::ResetServices();
}

// The Schedules pane's month and the advanced search's dates typed as a person
// types them: the pane's button clicked, a click on a part of the box, the value
// typed, Tab. The month the grid shows is the month typed ("27" as 2027, a
// number in the month's part as that month), with its visits; the search lists
// the days between the dates typed. A month or a day that is none is refused
// with the box put back and the grid or the list as it was.
TEST_F(ScheduleManagerTest, TheMonthAndTheSearchDatesTypedAreTheOnesShown) {
    AddRoutine("Bath", "Morning bath");
    for (const char* day : {"1/4/27", "1/20/27", "3/10/27"})
        AddPlan(day, kAnn8);
    frmMDISchedule* w = Open();
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    const auto clickButton = [](QWidget* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QApplication::processEvents();
    };
    clickButton(w->qvcmd[2]);
    QvDT3* month = w->qvdt[200];
    ASSERT_TRUE(month->isVisible());
    const auto& grid = w->qvSchedule->Grid();
    const auto annOn = [&](int day) {
        const int r = grid.NumberRowOfDay(day);
        const int column = grid.MonthStart().addDays(day - 1).dayOfWeek() % 7;
        QString cells;
        for (int k = r + 1; r >= 0 && k < r + 8 && k < grid.RowCount(); ++k)
            cells += grid.Cell(k, column);
        return cells.contains("Ann");
    };
    const struct {
        int part;
        const char* typed;
        QDate shown;  // invalid: refused
        int annDay;   // a day of the month with Ann's visit, 0 none
    } months[] = {
        {1, "27", QDate(2027, 12, 1), 0}, {0, "1", QDate(2027, 1, 1), 20},     {0, "March 27", QDate(2027, 3, 1), 10},
        {0, "Smarch", QDate(), 10},       {1, "April 2027", QDate(2027, 4, 1), 0}};
    QDate before = grid.MonthStart();
    ASSERT_EQ(before, QDate(2026, 12, 1));
    for (const auto& m : months) {
        SCOPED_TRACE(m.typed);
        msgBoxes.clear();
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(month, m.part, m.typed));
        const QDate shown = m.shown.isValid() ? m.shown : before;
        EXPECT_EQ(msgBoxes.size(), m.shown.isValid() ? 0u : 1u) << msgBoxes.prompts().join(" | ").toStdString();
        if (!m.shown.isValid())
            EXPECT_TRUE(msgBoxes.shown("Invalid month."));
        EXPECT_EQ(grid.MonthStart(), shown);
        EXPECT_EQ(month->Picker()->date().year(), shown.year()) << "the box shows the month shown";
        EXPECT_EQ(month->Picker()->date().month(), shown.month());
        if (m.annDay)
            EXPECT_TRUE(annOn(m.annDay)) << m.annDay;
        before = shown;
    }

    // The advanced search from 1/1/27 to the end typed.
    clickButton(w->qvcmd[1]);
    clickButton(w->qvcmd[303]);
    ASSERT_TRUE(w->qvdt[300]->isVisible());
    modUI::SelectListItemByText(*w->qvcbol[310], "Next scheduled");
    modUI::SelectListItemByText(*w->qvcbol[320], "Anyone");
    const auto listed = [&] {
        QStringList days;
        for (int i = 1; i <= w->qvlv[200]->ListItemsCount(); ++i)
            for (int k = 0; k < 3; ++k)
                if (const QString cell = QvLV3::SubItem(w->qvlv[200]->ListItem(i), k); cell.contains('/'))
                    days << cell.section(' ', 0, 0);
        return days.join(',');
    };
    msgBoxes.clear();
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[300], 1, "1/1/27"));
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[301], 0, "1/31/2027"));
    clickButton(w->qvcmd[300]);
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(listed(), "1/4/2027,1/20/2027");
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[301], 1, "19"));
    clickButton(w->qvcmd[300]);
    EXPECT_EQ(listed(), "1/4/2027");
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(w->qvdt[301], 1, "32"));
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes.shown("Invalid date."));
    EXPECT_EQ(w->qvdt[301]->Picker()->date(), QDate(2027, 1, 19)) << "the box is put back";
    EXPECT_EQ(listed(), "1/4/2027");
}

// The Documents pane's month typed as a person types it, the search by type and
// date chosen with the mouse: the documents listed are those of the month typed
// ("25" as 2025, a number in the month's part as that month). A month that is
// none is refused with the box put back and the list as it was.
TEST_F(ScheduleManagerTest, TheDocumentMonthTypedIsTheMonthListed) {
    ASSERT_TRUE(quorvtest::WriteDocumentMonths(dataFolder() + "/Schedule", "ms"));
    frmMDISchedule* w = Open();
    quorvtest::ExpectDocumentMonthsListed(w, w->qvcmd[3], w->qvopt[401]->InnerButton(), w->qvdt[400], w->qvlv[400],
                                          msgBoxes);
}

TEST_F(ScheduleManagerTest, TheApplicationKeyOnTheCalendarOffersItsWhatsThis) {
    frmMDISchedule* w = Open();
    w->show();
    QWidget* inner = w->calSchedule->findChild<QAbstractItemView*>();
    ASSERT_NE(inner, nullptr);
    popups.choose("What's This?");
    w->AppsKey(inner);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0].title, "Calendar");
    EXPECT_EQ(w->WhatsThisTarget, w->calSchedule);
    ASSERT_FALSE(helpCalls.calls.empty());
    EXPECT_EQ(helpCalls.calls.back().helpId, 10005);
}

// A month whose schedule the data file refuses to give is said so, not shown
// as a month without visits; the cause is logged with its place.
TEST_F(ScheduleManagerTest, AMonthThatCannotBeReadIsSaidSoNotShownEmpty) {
    AddRoutine("Bath", "Morning bath");
    AddPlan("12/20/26", "8:00 AM|Bath|Morning bath|Ann|10:00 AM|Departure|Time to leave.|Ann|");
    frmMDISchedule* w = Open();
    msgBoxes.clear();
    quorvtest::SessionDb().Execute("ALTER TABLE [Routine Schedule] RENAME TO [Routine Schedule Aside]");
    w->MonthChange();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to read schedule.\r\n\r\nThe schedule of the month could not\r\n"
                                  "be read from your records.\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbExclamation);
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/err.log").contains("model/schedule/schedulelistings.cpp"));

    // Readable again: the visits show and nothing is said.
    msgBoxes.clear();
    quorvtest::SessionDb().Execute("ALTER TABLE [Routine Schedule Aside] RENAME TO [Routine Schedule]");
    w->MonthChange();
    EXPECT_TRUE(msgBoxes.empty());
    const auto& grid = w->qvSchedule->Grid();
    const int r = grid.NumberRowOfDay(20);
    ASSERT_GE(r, 0);
    QStringList column;
    for (int k = r + 1; k < r + 8; ++k)
        column << grid.Cell(k, 0);
    EXPECT_TRUE(column.contains("Ann")) << column.join('|').toStdString();
}

// The documents search text refuses the backtick, the apostrophe and the bar as they are typed.
TEST_F(ScheduleManagerTest, TheDocumentsSearchTextRefusesTheSeparatorsTyped) {
    frmMDISchedule* w = Open();
    w->show();
    w->documents->SetMode(QvDocumentsPane::ByText);
    QTest::keyClicks(w->qvtxt[400]->InnerBox(), "a`b'c|d");
    EXPECT_EQ(w->qvtxt[400]->Text(), "abcd");
}

// The month grid as the Master meets it: the Schedule Manager in the main
// window at the sizes of a 1366 x 768 screen, at both fonts, a month of six
// weeks with visits, Down pressed from the top on the focused grid. Each press
// shows what it shows whole; near the end it shows the closing "End" row
// rather than stopping with only the last entry line and the closing row out
// of sight, and held down it ends on the last row.
TEST_F(ScheduleManagerTest, DownArrowFromTheTopOfTheMonthGridShowsItsLastRow) {
    AddRoutine("Bath", "Morning bath");
    for (const QString day : {"5/1/26", "5/13/26", "5/22/26", "5/30/26", "5/31/26"})
        AddPlan(day, "8:00 AM|Bath|Morning bath|Ann|10:00 AM|Departure|Time to leave.|Ann|");
    quorvtest::SessionDb().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES ('Ann', 1)");
    auto main = MainWindowOnTheMonth();
    auto* w = dynamic_cast<frmMDISchedule*>(main->frmCur());
    ASSERT_NE(w, nullptr);
    w->qvdt[200]->setValue(vb::Variant(vb::DateSerial(2026, 5, 1)));
    QApplication::processEvents();
    QTableWidget* lv = w->qvSchedule->List();
    const int last = lv->rowCount() - 1;
    ASSERT_EQ(lv->item(last, 0)->text(), "End");
    int weeks = 0;
    for (int r = 0; r <= last; ++r)
        weeks += w->qvSchedule->Grid().RowAt(r).kind == modProbDomainScheduleRoutines::MonthGrid::RowKind::Number;
    ASSERT_EQ(weeks, 6);
    // The rows below the lowest one whose cells the view shows whole.
    const auto outOfSight = [lv, last] {
        const QRect view = lv->viewport()->rect();
        int lowest = -1;
        for (int r = 0; r <= last; ++r) {
            bool whole = true;
            for (int c = 0; c < 7; ++c)
                whole = whole && view.contains(lv->visualItemRect(lv->item(r, c)));
            if (whole)
                lowest = r;
        }
        return last - lowest;
    };
    for (const int font : {6, 5}) // the Normal and Large buttons
        for (const QSize size : {QSize(1366, 768), QSize(1366, 738), QSize(1366, 705), QSize(1024, 600)}) {
            main->resize(size);
            main->qvcmd_click(font);
            QApplication::processEvents();
            w->qvSchedule->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), lv);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
            QApplication::processEvents();
            ASSERT_EQ(lv->rowAt(0), 0);
            ASSERT_GT(outOfSight(), 3) << "the month does not fit";
            QStringList seen;
            for (int i = 0, atEnd = 0; i < lv->rowCount() && atEnd < 2; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                QApplication::processEvents();
                const int below = outOfSight();
                atEnd = below == 0 ? atEnd + 1 : 0;
                seen << QString::number(below);
            }
            const QString trace = QString("%1 at %2 x %3, rows out of sight after each Down: %4")
                                      .arg(font == 6 ? "Normal" : "Large")
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(seen.join(' '));
            EXPECT_FALSE(seen.contains("1") || seen.contains("2")) << trace.toStdString();
            EXPECT_EQ(seen.last(), "0") << trace.toStdString();
        }
    main.reset();
    modShell::ResetServices();
}

// A folder chosen on the Documents pane, then a click below the folder list's
// last row (single or double): the folder stays chosen, and the documents it
// lists open and go to Rename/Send from it.
TEST_F(ScheduleManagerTest, AClickBelowTheFoldersKeepsTheFolderItsDocumentsCameFrom) {
    ASSERT_TRUE(quorvtest::WriteFile(dataFolder() + "/Employee Documents/Inbox/Plan.htm", "<html>plan</html>"));
    frmMDISchedule* w = Open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::mouseClick(w->qvcmd[3], Qt::LeftButton, {}, w->qvcmd[3]->rect().center());
    QListWidget* folders = w->qvlst->InnerList();
    ASSERT_TRUE(folders->isVisible());
    const QList<QListWidgetItem*> inbox = folders->findItems("Inbox", Qt::MatchExactly);
    ASSERT_EQ(inbox.size(), 1);
    const int row = folders->row(inbox[0]);
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, folders->visualItemRect(inbox[0]).center());
    ASSERT_EQ(w->qvlst->ListIndex(), row);
    ASSERT_EQ(w->qvlv[400]->ListItemsCount(), 1);
    const QRect last = folders->visualItemRect(folders->item(folders->count() - 1));
    const QPoint below(last.left() + 4, last.bottom() + 8);
    ASSERT_LT(below.y(), folders->viewport()->height());
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(w->qvlst->ListIndex(), row);
    EXPECT_EQ(folders->selectedItems(), inbox);
    ASSERT_EQ(w->qvlv[400]->ListItemsCount(), 1);

    QTreeWidget* documents = w->qvlv[400]->InnerView();
    QTest::mouseClick(documents->viewport(), Qt::LeftButton, {},
                      documents->visualItemRect(documents->topLevelItem(0)).center());
    QTest::mouseClick(w->qvcmd[400], Qt::LeftButton, {}, w->qvcmd[400]->rect().center());
    ASSERT_EQ(shellCalls.calls.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(shellCalls.calls[0].arguments.join(' ').contains("/Employee Documents/Inbox/Plan.htm"))
        << shellCalls.calls[0].arguments.join(' ').toStdString();
    QStringList asked;
    const auto before = modFileIO::SetFilePathAsker([&](const modFileIO::FilePathRequest& r) {
        asked << r.caption + " " + r.currentFolder + " " + r.proposedName;
        return modFileIO::FilePathAnswer{"Cancel", "", "", false};
    });
    QTest::mouseClick(w->qvcmd[408], Qt::LeftButton, {}, w->qvcmd[408]->rect().center());
    modFileIO::SetFilePathAsker(before);
    EXPECT_EQ(msgBoxes.prompts(), QStringList());
    EXPECT_EQ(asked, QStringList{"Rename/Send to... Inbox Plan"});
    EXPECT_TRUE(QFile::exists(dataFolder() + "/Employee Documents/Inbox/Plan.htm"));
}

namespace {
// A page's heading and the first column of its rows, as the reader sees them.
struct PageText {
    QString heading;
    QStringList rows;
};
PageText ReadPage(const QString& path) {
    const QString page = quorvtest::ReadFile(path);
    PageText text;
    const qsizetype h = page.indexOf("<h1>");
    text.heading = page.mid(h, page.indexOf("</h1>") - h);
    static const QRegularExpression cell("<td class=col1>([^<]*)</td>");
    for (auto m = cell.globalMatch(page); m.hasNext();)
        text.rows << m.next().captured(1).replace("&nbsp;", " ");
    return text;
}
} // namespace

// The search for Night Check's next visits, a result clicked, the window closed.
// A routine added that sorts before it, an assistant added before the one
// searched for: the window opens on the same search, its rows under its own
// heading, the row clicked chosen; Open As Web Page writes that heading over
// those rows, and Enter on the row opens its day. The routine or assistant
// renamed or deleted: the search of the opening (every routine completed)
// stays with its own heading, and the list whose entry is gone stands on its
// first entry.
TEST_F(ScheduleManagerTest, TheSavedSearchComesBackByItsRoutineAndAssistantNames) {
    struct Case {
        const char* name;
        bool advanced;
        std::function<void()> change;
        bool kept;
        // Each list on its own choice where that is still listed, else on its first entry.
        QString routine, assistant;
    };
    auto& db = quorvtest::SessionDb();
    const auto addAssistant = [&db](const QString& name) {
        db.Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {name, true});
    };
    const Case cases[] = {
        {"a routine added before it", false, [] { AddRoutine("Nap", "Rest"); }, true, "Night Check", "Anyone"},
        {"an assistant added before Bea", true, [&] { addAssistant("Abe"); }, true, "Night Check", "Bea"},
        {"the routine renamed", false,
         [&db] { db.Execute("UPDATE [Routines] SET [name] = 'Round' WHERE [name] = 'Night Check'"); }, false,
         "All Routines", "Anyone"},
        {"the routine deleted", false, [&db] { db.Execute("DELETE FROM [Routines] WHERE [name] = 'Night Check'"); },
         false, "All Routines", "Anyone"},
        {"the assistant renamed", true,
         [&db] { db.Execute("UPDATE [Assistants] SET [name] = 'Bee' WHERE [name] = 'Bea'"); }, false, "Night Check",
         "Anyone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.Execute("DELETE FROM [Routines]");
        db.Execute("DELETE FROM [Assistants]");
        db.Execute("DELETE FROM [Routine Schedule]");
        QFile::remove(dataFolder() + "/QuorvZarvell.tmp");
        AddRoutine("Bath", "Morning bath");
        AddRoutine("Night Check", "Lights out");
        for (const QString name : {"Ann", "Bea"})
            addAssistant(name);
        AddPlan("12/18/26", G("9:00 PM", "Night Check", "Bea") + G("1:00 PM", "Nap", "Ann"));
        AddPlan("12/20/26", G("9:00 PM", "Night Check", "Bea") + G("9:30 PM", "Night Check", "Ann"));
        AddPlan("12/21/26", G("1:00 PM", "Nap", "Bea"));
        Requery();
        frmMDISchedule* w = OpenActive();
        QTest::mouseClick(w->qvcmd[1], Qt::LeftButton);
        if (c.advanced) {
            ASSERT_TRUE(quorvtest::RunAdvancedSearchByHand(*w, "Night Check", "Next scheduled", "Bea",
                                                           Day("12/17/26"), Day("12/31/26")));
        } else {
            ASSERT_TRUE(quorvtest::ChooseByKeys(w->qvcbol[300], "Night Check"));
            ASSERT_TRUE(quorvtest::ChooseByKeys(w->qvcbol[310], "Next scheduled"));
            QTest::mouseClick(w->qvcmd[300], Qt::LeftButton);
        }
        // Routine, day and assistant of each row.
        const auto results = [this] {
            QStringList rows;
            QvLV3* lv = window->qvlv[200];
            for (int i = 1; i <= lv->ListItemsCount(); ++i)
                rows << QStringList{QvLV3::SubItem(lv->ListItem(i), 0),
                                    QvLV3::SubItem(lv->ListItem(i), 1).section(' ', 0, 0),
                                    QvLV3::SubItem(lv->ListItem(i), 2)}
                            .join(' ');
            return rows;
        };
        const QStringList found = results();
        const QStringList listed = c.advanced ? QStringList{"Night Check 12/18/2026 Bea", "Night Check 12/20/2026 Bea"}
                                              : QStringList{"Night Check 12/18/2026 Bea", "Night Check 12/20/2026 Bea",
                                                            "Night Check 12/20/2026 Ann"};
        ASSERT_EQ(found, listed);
        const QString heading =
            c.advanced ? "Next Scheduled Night Check<br>Assigned To Bea" : "Next Scheduled Night Check";
        ASSERT_TRUE(w->SearchReportTitle.contains(heading)) << w->SearchReportTitle.toStdString();
        quorvtest::ClickReportRow(w->qvlv[200], 2);
        w->Unload(modUI::vbFormCode);
        window.reset();

        c.change();
        Requery();
        w = OpenActive();
        EXPECT_EQ(w->ShownPane(), 1);
        EXPECT_EQ(w->AdvancedSearch, c.advanced);
        QTest::mouseClick(w->qvcmd[304], Qt::LeftButton);
        const PageText page = ReadPage(dataFolder() + "/Schedule/ScheduleReport.htm");
        QStringList shownRoutines;
        for (QString row : results())
            shownRoutines << row.remove(QRegularExpression(" \\S+ \\S+$"));
        EXPECT_EQ(page.rows, shownRoutines) << "the page lists the rows shown";
        EXPECT_EQ(w->qvcbol[300]->List(w->qvcbol[300]->ListIndex()), c.routine);
        EXPECT_EQ(w->qvcbol[320]->List(w->qvcbol[320]->ListIndex()), c.assistant);
        if (c.kept) {
            EXPECT_EQ(results(), found);
            EXPECT_TRUE(page.heading.contains(heading)) << page.heading.toStdString();
            EXPECT_EQ(w->qvlv[200]->ListIndex(), 2);
            // The day of the row shown chosen.
            w->qvlv[200]->InnerView()->setFocus();
            QTest::keyClick(w->qvlv[200]->InnerView(), Qt::Key_Return);
            EXPECT_EQ(w->ShownPane(), 0);
            EXPECT_EQ(w->CalendarDate(), QDate(2026, 12, 20));
        } else {
            EXPECT_TRUE(page.heading.contains("All Completed Routines")) << page.heading.toStdString();
            EXPECT_EQ(results(), QStringList()) << "nothing was completed in the last three months";
        }
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        window.reset();
    }
}

// Bea's month chosen by the keyboard, the window closed. An assistant added
// who sorts before her: the window opens on Bea's month, her visits alone, and
// Open As Web Page names her. Bea deactivated, so no longer listed: it opens on
// every assistant's month, never on another's by place.
TEST_F(ScheduleManagerTest, TheMonthComesBackOnItsAssistantByName) {
    struct Case {
        const char* name;
        const char* sql;
        QString shown;
        QStringList onTheGrid;
    };
    const Case cases[] = {
        {"an assistant added before her", "INSERT INTO [Assistants] ([name], [active]) VALUES ('Abe', 1)", "Bea",
         {"Bea"}},
        {"Bea deactivated", "UPDATE [Assistants] SET [active] = 0 WHERE [name] = 'Bea'", "All Assistants",
         {"Ann", "Bea", "Cal"}},
    };
    auto& db = quorvtest::SessionDb();
    AddRoutine("Bath", "Morning bath");
    AddPlan("12/20/26", G("8:00 AM", "Bath", "Ann") + G("9:00 AM", "Bath", "Bea"));
    AddPlan("12/22/26", G("10:00 AM", "Bath", "Cal"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.Execute("DELETE FROM [Assistants]");
        for (const QString name : {"Ann", "Bea", "Cal"})
            db.Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {name, true});
        QFile::remove(dataFolder() + "/QuorvZarvell.tmp");
        frmMDISchedule* w = OpenActive();
        QTest::mouseClick(w->qvcmd[2], Qt::LeftButton);
        ASSERT_TRUE(quorvtest::ChooseByKeys(w->qvcbol[200], "Bea"));
        w->Unload(modUI::vbFormCode);
        window.reset();

        db.Execute(c.sql);
        Requery();
        w = Open();
        w->show();
        EXPECT_EQ(w->ShownPane(), 2);
        EXPECT_EQ(w->qvcbol[200]->List(w->qvcbol[200]->ListIndex()), c.shown);
        const QStringList names = quorvtest::NamesOnGrid(w->qvSchedule->Grid(), {"Abe", "Ann", "Bea", "Cal"});
        EXPECT_EQ(names, c.onTheGrid);
        QTest::mouseClick(w->qvcmd[201], Qt::LeftButton);
        const PageText page = ReadPage(dataFolder() + "/Schedule/MonthlySchedule.htm");
        EXPECT_TRUE(page.heading.contains("December 2026<br>" + c.shown)) << page.heading.toStdString();
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        window.reset();
    }
}

// A file written before the names were kept holds the places alone: they are
// applied as they always were.
TEST_F(ScheduleManagerTest, AStateFileOfPlacesAloneIsReadByPlace) {
    AddRoutine("Bath", "Morning bath");
    AddRoutine("Walk", "Park");
    for (const QString name : {"Ann", "Bea"})
        quorvtest::SessionDb().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {name, true});
    {
        frmMDISchedule* w = Open();
        modUI::SelectListItemByText(*w->qvcbol[300], "Walk");
        modUI::SelectListItemByText(*w->qvcbol[320], "Bea");
        modUI::SelectListItemByText(*w->qvcbol[200], "Ann");
        w->Unload(modUI::vbFormCode);
        window.reset();
    }
    const QString path = dataFolder() + "/QuorvZarvell.tmp";
    QStringList values = quorvtest::ReadFile(path).split('|');
    ASSERT_EQ(values.size(), 29);
    EXPECT_EQ(values.mid(25, 3), (QStringList{"Walk", "Bea", "Ann"}));
    EXPECT_EQ((QStringList{values[4], values[7], values[11]}), (QStringList{"2", "2", "1"}));
    const QStringList search = modUI::SplitStateFields(values[20]);
    ASSERT_EQ(search.size(), 7);
    EXPECT_EQ(search.mid(5), (QStringList{"All Routines", "Anyone"}));
    // The same file as the version before wrote it.
    values = values.mid(0, 25);
    values[20] = modUI::JoinStateFields(search.mid(0, 5));
    quorvtest::WriteFile(path, values.join('|') + "|");
    frmMDISchedule* w = Open();
    EXPECT_EQ(w->qvcbol[300]->List(w->qvcbol[300]->ListIndex()), "Walk");
    EXPECT_EQ(w->qvcbol[320]->List(w->qvcbol[320]->ListIndex()), "Bea");
    EXPECT_EQ(w->qvcbol[200]->List(w->qvcbol[200]->ListIndex()), "Ann");
    EXPECT_TRUE(QFile::exists(path));
}

// A saved search of coming routines whose first day has passed is refused when
// it runs again at the opening: the search of the opening stays, and Open As
// Web Page writes that search's heading over its rows, not the saved heading.
TEST_F(ScheduleManagerTest, ASavedSearchRefusedAtTheOpeningKeepsTheHeadingOfTheRowsListed) {
    AddRoutine("Night Check", "Lights out");
    quorvtest::SessionDb().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES ('Ann', 1)");
    AddPlan("12/18/26", G("9:00 PM", "Night Check", "Ann"));
    frmMDISchedule* w = OpenActive();
    QTest::mouseClick(w->qvcmd[1], Qt::LeftButton);
    ASSERT_TRUE(quorvtest::RunAdvancedSearchByHand(*w, "Night Check", "Next scheduled", "Ann", Day("12/17/26"),
                                                   Day("12/31/26")));
    ASSERT_EQ(w->qvlv[200]->ListItemsCount(), 1);
    w->Unload(modUI::vbFormCode);
    window.reset();

    SetClock("12/19/26", 10, 0, 0);
    modMain::gstrToday = "12/19/26";
    modMain::gintDay = 19;
    msgBoxes.clear();
    w = Open();
    EXPECT_EQ(msgBoxes.prompts().join("").count("Invalid selection."), 1)
        << msgBoxes.prompts().join(" | ").toStdString();
    w->show();
    QTest::mouseClick(w->qvcmd[304], Qt::LeftButton);
    const PageText page = ReadPage(dataFolder() + "/Schedule/ScheduleReport.htm");
    EXPECT_TRUE(page.heading.contains("All Completed Routines")) << page.heading.toStdString();
    EXPECT_EQ(page.rows, QStringList());
    EXPECT_EQ(w->qvlv[200]->ListItemsCount(), 0);
}
