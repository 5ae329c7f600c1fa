// The schedule and routine operations on real controls of a shown window.
#include "schedule/frmassistantselector.h"
#include "schedule/scheduleforms.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "core/appoptions.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/ui/session.h"
#include "model/schedule/dayviews.h"
#include "model/schedule/scheduledb.h"
#include "platform/format.h"
#include "vbtest.h"
#include "sessionguard.h"

#include <QPushButton>
#include <QFile>
#include <QWidget>

using namespace modProbDomainScheduleRoutines;

namespace {

// The refusals are compared whole, so the runs of spaces and each \r\n count. With today at
// 3/10/26, this one answers Next scheduled with a start of 3/9.
const QString kFutureRefusal = "Invalid selection.\r\n\r\nTo search your future schedule, your date selection   \r\n"
                               "must be after today.\r\n\r\nSelect a different date and try again.\r\n\r\n";
// Expected when the start is later than the end, as with 3/5 to 3/4.
const QString kOrderRefusal = "Invalid date selection.\r\n\r\nYour start date is after your end date.   \r\n\r\n"
                              "Select a date and try again.\r\n\r\n";
// Expected for Incomplete and Last scheduled when the range ends after today, as with 3/11.
const QString kPastRefusal = "Invalid date selection.\r\n\r\nTo search your past schedule, your date selection   \r\n"
                             "must start and end some time in the past.\r\n\r\nSelect a valid date range and try "
                             "again.\r\n\r\n";

} // namespace

// Holds one window with the controls that the schedule searches read and fill. The tests pick
// entries by index, so the order in which SetUp adds them is part of what they rely on.
class ScheduleRoutinesUi : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        // Today is fixed at noon on 3/10/26, and gstrToday below must name the same day. The
        // expected ranges and the past or future refusals are worked out from it.
        SetClock("3/10/26", 12, 0, 0);
        modMain::gstrCurrentUser = "Master";
        modMain::gstrToday = "3/10/26";
        // Options go back to their defaults, so option_1 or option_3 turned on by one test does
        // not carry over into the next.
        modMain::gudtOptions = {};
        ResetScheduleDialogs();
        // The object name matters: EditRoutine refreshes the screen for a caller named frmMDIMain,
        // not for this one.
        window.setObjectName("frmMDISchedule");
        window.resize(600, 400);
        // Four columns in all: Routine is subitem 0, then date and time, assistant and status as 1
        // to 3, the order in which Rows() joins them.
        lv.AddHeadings("Routine", 0.3, {{"Date & Time", 0, 0.3}, {"Assistant", 0, 0.2}, {"Status", 0, 0.2}});
        // The index is the search kind the tests select: 0 Complete, 1 Incomplete, 2 Next
        // scheduled, 3 Last scheduled.
        for (const QString& o : {"Complete", "Incomplete", "Next scheduled", "Last scheduled"})
            option.AddItem(o);
        // Index 0 is no filter, then Ann 1, Anne 2, O'Neil 3. Ann is the start of Anne, so a match
        // on part of a name would show up, and O'Neil carries the quote that both SQL and the
        // search string must cope with.
        assistant.AddItem("Anyone");
        assistant.AddItem("Ann");
        assistant.AddItem("Anne");
        assistant.AddItem("O'Neil");
        routine.AddItem("All Routines");
        routine.AddItem("Bath");
        routine.AddItem("Walk");
        window.show();
        // The quote is doubled for SQL. This row supplies the address expected in the report
        // subtitle and on the monthly page.
        quorvtest::SessionDb().Execute("INSERT INTO [Assistants] ([name], [email]) VALUES ('O''Neil', 'on@x.org')");
    }
    void TearDown() override {
        // Tests install lambdas that capture their own locals by reference. Dropping the dialogs
        // and services here keeps a later test from calling into variables that no longer exist.
        ResetScheduleDialogs();
        modMain::ResetServices();
        ScheduleDb::TearDown();
    }
    // Returns the search written as one string, its fields each ended by a quote mark, or an empty
    // string when the search is refused.
    QString Quick() { return RunScheduleSearch(&window, lv, routine, option, assistant, start, end, caption); }
    QString Advanced() {
        return RunAdvancedScheduleSearch(&window, lv, routine, option, assistant, start, end, caption);
    }
    // Flattens the result list to one comma-joined text per row, so content and order are compared
    // together. List items count from 1, subitems from 0.
    QStringList Rows() const {
        QStringList out;
        for (int i = 1; i <= lv.ListItemsCount(); ++i) {
            QStringList cols;
            for (int k = 0; k < 4; ++k)
                cols << QvLV3::SubItem(lv.ListItem(i), k);
            out << cols.join(",");
        }
        return out;
    }

    // The window is declared before the controls because they take its address as they are built.
    // Members are destroyed in reverse order, so the controls are gone before their window.
    QWidget window;
    QvLV3 lv{&window};
    QvCboList3 routine{&window}, option{&window}, assistant{&window};
    QvDT3 start{&window}, end{&window};
    QvLabel3 caption{&window};
};

// The quick search picks its own range: 90 days back from 3/10/2026 gives 12/10/2025, and 90 days
// ahead gives 6/8/2026. The returned string holds the routine, option and assistant indexes, the
// two dates, then the two names.
TEST_F(ScheduleRoutinesUi, QuickSearchFillsTheListCaptionAndPickers) {
    AddPlan("3/9/26", G("9:00 AM", "Bath", "Ann") + G("9:30 AM", "Departure", "Ann") + G("8:00 AM", "Bath", "Anne"));
    AddPlan("3/11/26", G("9:00 AM", "Bath", "O'Neil"));
    // The visit matches Ann's 9:00 AM Bath, which makes that row Complete. Anne's 8:00 AM Bath has
    // no visit and stays Incomplete. The Departure entry is not listed.
    AddVisit("3/9/26", "Ann", G("9:00 AM", "Bath", "Ann"));
    routine.setListIndex(1);
    option.setListIndex(3);
    assistant.setListIndex(2); // not used by the quick search
    // The routine and the assistant shown, by name too.
    EXPECT_EQ(Quick(), "1'3'2'12/10/2025'3/10/2026'Bath'Anne'");
    EXPECT_EQ(Rows(), QStringList({"Bath,3/9/2026  9:00 AM,Ann,Complete", "Bath,3/9/2026  8:00 AM,Anne,Incomplete"}));
    EXPECT_EQ(lv.ListIndex(), 1);
    EXPECT_EQ(caption.Caption(), "Res&ults (2):");
    EXPECT_EQ(vb::FormatDate(vb::CDate(start.Value()), "m/d/yy"), "12/10/25");

    // An assistant user sees the own groups only, unless option_3 is on.
    modMain::gstrCurrentUser = "Anne";
    Quick();
    EXPECT_EQ(Rows(), QStringList({"Bath,3/9/2026  8:00 AM,Anne,Incomplete"}));
    modMain::gudtOptions.option_3 = true;
    Quick();
    EXPECT_EQ(lv.ListItemsCount(), 2);

    // The user is still Anne, but option_3 is on, so O'Neil's row for tomorrow is listed.
    option.setListIndex(2);
    EXPECT_EQ(Quick(), "1'2'2'3/10/2026'6/8/2026'Bath'Anne'");
    EXPECT_EQ(Rows(), QStringList({"Bath,3/11/2026  9:00 AM,O'Neil,Scheduled"}));
}

// A refused search must leave the rows, the caption and the picked dates as they were. A
// successful search with one row comes first, so there is something that a refusal could wrongly
// clear.
TEST_F(ScheduleRoutinesUi, RefusedSearchesChangeNothing) {
    AddPlan("3/9/26", G("9:00 AM", "Bath", "Ann"));
    routine.setListIndex(0);
    option.setListIndex(3);
    assistant.setListIndex(0);
    start.setValue("3/1/26");
    end.setValue("3/9/26");
    ASSERT_FALSE(Advanced().isEmpty());
    ASSERT_EQ(caption.Caption(), "Res&ults (1):");

    struct Case {
        const char* name;
        int option;
        QString from, to;
        QString message;
    };
    // Each case breaks one rule. The reversed dates use Complete, which accepts future dates, so
    // the order of the dates is the sole reason to refuse. The other ranges miss the limit of 3/10
    // by a single day.
    const Case cases[] = {
        {"start after end", 0, "3/5/26", "3/4/26", kOrderRefusal},
        {"incomplete into tomorrow", 1, "3/1/26", "3/11/26", kPastRefusal},
        {"last scheduled into tomorrow", 3, "3/1/26", "3/11/26", kPastRefusal},
        {"next scheduled from yesterday", 2, "3/9/26", "3/20/26", kFutureRefusal},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one below belongs to this search alone.
        msgBoxes.clear();
        option.setListIndex(c.option);
        start.setValue(c.from);
        end.setValue(c.to);
        EXPECT_EQ(Advanced(), "") << c.name;
        ASSERT_EQ(msgBoxes.size(), 1u) << c.name;
        EXPECT_EQ(msgBoxes[0].prompt, c.message) << c.name;
        EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbCritical);
        EXPECT_EQ(lv.ListItemsCount(), 1) << c.name;
        EXPECT_EQ(caption.Caption(), "Res&ults (1):") << c.name;
        // The picker keeps the refused date for the user to correct. Both sides go through the
        // same format, so the comparison is by day.
        EXPECT_EQ(vb::FormatDate(vb::CDate(start.Value()), "m/d/yy"), vb::FormatDate(Day(c.from), "m/d/yy"));
    }
    // Accepted edges: one day; Complete into the future; Next scheduled from today.
    for (const auto& [opt, from, to] :
         {std::tuple{3, "3/9/26", "3/9/26"}, std::tuple{0, "3/1/26", "3/11/26"}, std::tuple{2, "3/10/26", "3/10/26"}}) {
        option.setListIndex(opt);
        start.setValue(from);
        end.setValue(to);
        EXPECT_FALSE(Advanced().isEmpty()) << from;
    }

    // A choice that cannot be searched: the selection message, the empty state.
    msgBoxes.clear();
    // Lands at index 3, after All Routines, Bath and Walk. Departure is an entry in plans but not
    // a routine that can be searched for.
    routine.AddItem("Departure");
    routine.setListIndex(3);
    EXPECT_EQ(Quick(), "");
    // The routine is made valid again, so the missing option is what gets refused next. In the
    // same way the option is restored before the assistant is cleared.
    routine.setListIndex(0);
    option.setListIndex(-1);
    EXPECT_EQ(Quick(), "");
    option.setListIndex(0);
    // Tried with the advanced search, since the quick search does not use the assistant as a
    // filter.
    assistant.setListIndex(-1);
    EXPECT_EQ(Advanced(), "");
    EXPECT_EQ(msgBoxes.size(), 3u);
}

TEST_F(ScheduleRoutinesUi, AdvancedNextScheduledWithANamedAssistantAndRoutine) {
    AddPlan("3/10/26", G("8:00 AM", "Bath", "O'Neil") + G("9:00 AM", "Bath", "Ann"));
    AddPlan("3/12/26", G("8:00 AM", "Bath", "O'Neil"));
    routine.setListIndex(1);
    option.setListIndex(2);
    assistant.setListIndex(3);
    start.setValue("3/10/26");
    end.setValue("4/10/26");
    // The name's "'" encoded, so that it comes back whole.
    EXPECT_EQ(Advanced(), "1'2'3'3/10/2026'4/10/2026'Bath'O%27Neil'");
    EXPECT_EQ(Rows(), QStringList({"Bath,3/12/2026  8:00 AM,O'Neil,Scheduled"}));
    // The subtitle is built from the controls' present choices, with two-digit years, and takes
    // the mail address from the assistant's record.
    EXPECT_EQ(BuildSearchReportSubtitle(routine, option, assistant, start, end, true),
              "ROUTINE SEARCH REPORT<br><span class=subtext>Next Scheduled Bath<br>Assigned To O'Neil<br>"
              "<a href='mailto:on@x.org'>on@x.org</a><br>From 3/10/26 To 4/10/26</span>");
    assistant.setListIndex(0);
    Advanced();
    EXPECT_EQ(lv.ListItemsCount(), 3);

    // The option moves the range to fit it.
    option.setListIndex(3);
    // Last scheduled cannot reach past today, so 3/10 to 4/10 is replaced by the 90 days that end
    // today, the range the quick search uses for the same option.
    AdjustSearchDateRange(option, start, end);
    EXPECT_EQ(vb::FormatDate(vb::CDate(start.Value()), "m/d/yy"), "12/10/25");
    EXPECT_EQ(vb::FormatDate(vb::CDate(end.Value()), "m/d/yy"), "3/10/26");
}

// Departure is stored as a routine of the Meals category here, yet both the category list and the
// full list leave it out.
TEST_F(ScheduleRoutinesUi, LibraryChoicesAndTheRoutineEditor) {
    AddCategory("Meals");
    AddRoutine("Tea", "", "Meals|");
    AddRoutine("Departure", "", "Meals|");
    QvCboList3 categories(&window);
    FillCategoryList(categories, QString("Master List"));
    // The given first entry plus Meals, with the first entry selected.
    EXPECT_EQ(categories.ListCount(), 2);
    EXPECT_EQ(categories.ListIndex(), 0);
    QvList3 routines(&window);
    routines.AddItem("old");
    FillCategoryRoutineList(routines, "");
    EXPECT_EQ(routines.List(0), "old"); // a blank category leaves the list alone
    FillCategoryRoutineList(routines, "Meals");
    EXPECT_EQ(routines.ListCount(), 1);
    EXPECT_EQ(routines.List(0), "Tea");
    FillRoutineList(routine, QString("All Routines"));
    // The three entries from SetUp are replaced by All Routines and Tea, not added to.
    EXPECT_EQ(routine.ListCount(), 2);

    // The stand-in cancels.
    EXPECT_EQ(NewRoutine(&window), "");
    QStringList asked;
    int refreshed = 0;
    modMain::Services().refreshScreen = [&] { ++refreshed; };
    // The answer differs from the name passed in, Tea becoming Green Tea, so the checks below
    // prove that the editor's answer is what the caller gets back. Mode, name and calling window
    // are recorded for the last check.
    ScheduleDialogs().routineEditor = [&](const QString& mode, const QString& name, QWidget* caller) {
        asked << mode + ":" + name + ":" + caller->objectName();
        return RoutineEditorAnswer{"ok", name.isEmpty() ? "Soup" : "Green Tea"};
    };
    EXPECT_EQ(NewRoutine(&window), "Soup");
    EXPECT_EQ(EditRoutine(&window, "Tea"), "Green Tea");
    // Neither adding nor editing from the schedule window refreshes the main screen.
    EXPECT_EQ(refreshed, 0);
    QWidget main;
    main.setObjectName("frmMDIMain");
    EditRoutine(&main, "Tea");
    EXPECT_EQ(refreshed, 1);
    // A new routine is passed with an empty name, hence the two colons in a row.
    EXPECT_EQ(asked, QStringList({"New::frmMDISchedule", "Edit:Tea:frmMDISchedule", "Edit:Tea:frmMDIMain"}));
}

TEST_F(ScheduleRoutinesUi, DayRoutinesSelectTheFirstEntryOfEveryListKind) {
    // Entered out of time order on purpose: the filled list must start with the 9:00 AM Bath.
    AddPlan("3/11/26", G("1:00 PM", "Lunch", "Ann") + G("9:00 AM", "Bath", "Ann") + G("2:00 PM", "Departure", "Ann"));
    QvList3 items(&window);
    // The last argument decides whether Departure is listed: three entries with true, two with
    // false.
    FillDayRoutineList(items, "3/11/26", "", true);
    ASSERT_EQ(items.ListCount(), 3);
    EXPECT_EQ(items.List(0), "9:00 AM:  Bath");
    EXPECT_EQ(items.ListIndex(), 0);
    QvList3 one(&window);
    // The assistant's name matches whatever its case.
    FillDayRoutineList(one, "3/11/26", "ann", false);
    ASSERT_EQ(one.ListCount(), 2);
    QvList3 single(&window);
    // A day with a single entry must have it selected too.
    AddPlan("3/12/26", G("9:00 AM", "Bath", "Ann"));
    FillDayRoutineList(single, "3/12/26", "Ann", false);
    EXPECT_EQ(single.ListIndex(), 0);

    QvLV3 rows(&window);
    rows.AddHeadings("Time", 0.3, {{"Routine", 0, 0.4}, {"Assistant", 0, 0.3}});
    FillDayRoutineList(rows, "3/11/26", "", false);
    ASSERT_EQ(rows.ListItemsCount(), 2);
    EXPECT_EQ(QvLV3::SubItem(rows.ListItem(1), 1), "Bath");
    // The list view counts rows from 1, so its first row is 1 where the plain list's is 0.
    EXPECT_EQ(rows.ListIndex(), 1);
}

TEST_F(ScheduleRoutinesUi, DayInstructionsChooseTheAssistant) {
    const QString schedule = dataFolder() + "/Schedule/DayInstructions.htm";
    // Reads the name at the end of the page heading: it finds the closing tags, goes back to the
    // nearest <br> and takes the text between. With <br> at 100 and the closing tags at 118, it
    // takes 14 characters from 104, "All Assistants". A page without such a heading gives an empty
    // string.
    auto title = [](const QString& path) {
        const QString page = quorvtest::ReadFile(path);
        const int at = page.indexOf("</span></h1>");
        return at < 0 ? QString() : page.mid(page.lastIndexOf("<br>", at) + 4, at - page.lastIndexOf("<br>", at) - 4);
    };
    int asked = 0;
    QString answer = "Cancel";
    // Counts how often the dialog is asked for and picks Anne. The answer is captured by
    // reference, so changing it to OK later changes what the dialog returns.
    ScheduleDialogs().selectInstructionsAssistant = [&](const QString&, QWidget*) {
        ++asked;
        return modMain::AssistantChoice{false, "Anne", answer};
    };

    // Nobody scheduled: everyone's page, no dialog.
    ShowDayInstructions(&window, vb::Variant(Day("3/10/26")));
    EXPECT_EQ(title(schedule), "All Assistants");
    // One scheduled: that assistant's page, no dialog.
    AddPlan("3/10/26", G("9:00 AM", "Bath", "O'Neil"));
    ShowDayInstructions(&window, vb::Variant(Day("3/10/26")));
    EXPECT_EQ(title(schedule), "O'Neil");
    EXPECT_EQ(asked, 0);
    // Two: the dialog; Cancel writes nothing.
    AddPlan("3/11/26", G("9:00 AM", "Bath", "O'Neil") + G("9:00 AM", "Bath", "Anne"));
    ShowDayInstructions(&window, vb::Variant(Day("3/11/26")));
    EXPECT_EQ(asked, 1);
    // The page for 3/10 is still in place. Had Cancel been ignored, it would now be headed Anne.
    EXPECT_EQ(title(schedule), "O'Neil");
    answer = "OK";
    start.setValue("3/11/26");
    // The date may come from a picker as well as from a plain value.
    ShowDayInstructions(&window, start);
    EXPECT_EQ(title(schedule), "Anne");

    // An assistant user without option_1 gets the own page at once, in the own inbox.
    modMain::gstrCurrentUser = "Ann";
    ShowDayInstructions(&window, vb::Variant(Day("3/11/26")));
    EXPECT_EQ(asked, 2);
    const QString inbox = dataFolder() + "/Employee Documents/Ann Inbox/DayInstructions.htm";
    EXPECT_EQ(title(inbox), "Ann");
    modMain::gudtOptions.option_1 = true;
    ShowDayInstructions(&window, vb::Variant(Day("3/11/26")));
    EXPECT_EQ(asked, 3);
    // With option_1 the user may choose, but the page still goes to the inbox of the user, not of
    // the chosen assistant.
    EXPECT_EQ(title(inbox), "Anne");
}

// A day's plan the data file refuses, or a plan whose date is a word (it may be
// the day's): who is scheduled is not known, so the day instructions say so once,
// offer nobody and write no page, not everyone's page for "nobody scheduled".
// Once the plan reads again, the same command asks through the selector.
TEST_F(ScheduleRoutinesUi, DayInstructionsOfADayThatCannotBeReadAreNotWritten) {
    // Puts the real selector form in place, so the modal hook below has an actual dialog to drive.
    modSchedule::InstallForms();
    const QString page = dataFolder() + "/Schedule/DayInstructions.htm";
    AddPlan("3/11/26", G("9:00 AM", "Bath", "O'Neil") + G("9:00 AM", "Bath", "Anne"));
    AddPlan("3/12/26", G("9:00 AM", "Bath", "Ann"));
    int asked = 0;
    onModal([&](QDialog* d) {
        ++asked;
        auto* selector = qobject_cast<frmAssistantSelector*>(d);
        EXPECT_NE(selector, nullptr);
        selector->listChange->setListIndex(1);
        selector->cmdOK->click();
        return int(QDialog::Accepted);
    });
    // One statement makes the plan unreadable, the other puts it back. The pattern |Ann| needs the
    // bars on both sides, so it hits the plan of 3/12 and not the one with Anne.
    struct Case {
        const char* what;
        const char* away;
        const char* back;
        const char* day;
    } cases[] = {
        {"table away", "ALTER TABLE [Routine Schedule] RENAME TO [Aside]",
         "ALTER TABLE [Aside] RENAME TO [Routine Schedule]", "3/11/26"},
        {"date a word", "UPDATE [Routine Schedule] SET [Date] = 'garbled' WHERE [Routines] LIKE '%|Ann|%'",
         "UPDATE [Routine Schedule] SET [Date] = ? WHERE [Date] = 'garbled'", "3/12/26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed first, so that finding no page afterwards proves that this call wrote none.
        QFile::remove(page);
        quorvtest::SessionDb().Execute(c.away);
        msgBoxes.clear();
        ShowDayInstructions(&window, vb::Variant(Day(c.day)));
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, DayScheduleUnreadText());
        EXPECT_EQ(asked, 0);
        EXPECT_FALSE(QFile::exists(page));
        // A statement with a placeholder gets the day bound as a real date, replacing the word.
        // The table rename takes no value.
        if (QString(c.back).contains('?'))
            quorvtest::SessionDb().Execute(c.back, {vb::Variant(Day(c.day))});
        else
            quorvtest::SessionDb().Execute(c.back);
        Requery();
    }
    // Back: the day of two asks whom, the day of one is that assistant's.
    msgBoxes.clear();
    ShowDayInstructions(&window, vb::Variant(Day("3/11/26")));
    // One question in total: the two unreadable days asked nothing, and 3/12 below has a single
    // assistant and needs no choice.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(quorvtest::ReadFile(page).contains("O'Neil</span></h1>"));
    ShowDayInstructions(&window, vb::Variant(Day("3/12/26")));
    EXPECT_TRUE(quorvtest::ReadFile(page).contains("Ann</span></h1>"));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
}

// The day becomes one grid entry: date, assistant, 9:00 AM from Bath and 10:00 AM from Departure.
TEST_F(ScheduleRoutinesUi, MonthFillAndMonthlyPage) {
    AddPlan("3/10/26", G("9:00 AM", "Bath", "Ann") + G("10:00 AM", "Departure", "Ann"));
    RecordingGrid grid;
    FillMonthSchedule(&window, grid, "All Assistants", "3/1/26");
    EXPECT_EQ(grid.added, QStringList({"3/10/2026,Ann,9:00 AM,10:00 AM,"}));

    QvCboList3 who(&window);
    who.AddItem("All Assistants");
    who.AddItem("Ann");
    who.AddItem("O'Neil");
    QvDT3 month(&window);
    // The heading must follow this picker: it says February 2026 although the date passed as text
    // is in March.
    month.setValue("2/14/26");
    who.setListIndex(2);
    const QString page = BuildMonthlyScheduleHtml("ms", "O'Neil", "3/10/26", grid, who, month);
    EXPECT_TRUE(page.contains("February 2026<br>O'Neil<br><a href='mailto:on@x.org'>on@x.org</a></span></h1>"));
    EXPECT_TRUE(page.contains("<tr><td>rows</td></tr>"));
    // For all assistants the heading ends after the title, with no mail link.
    who.setListIndex(0);
    EXPECT_TRUE(BuildMonthlyScheduleHtml("ms", "All Assistants", "3/10/26", grid, who, month)
                    .contains("February 2026<br>All Assistants</span></h1>"));
}
