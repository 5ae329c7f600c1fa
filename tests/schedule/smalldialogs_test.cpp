// The small schedule dialogs on real controls: Select Assistant & Time, the
// one-field name dialog, the Time Span Editor and the titled-text item editor.
#include "schedule/frmcategory.h"
#include "schedule/frmgetassistantandtime.h"
#include "schedule/frmtimespan.h"
#include "schedule/frmtrainingtopic.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/sessionuser.h"
#include "core/statefiles.h"
#include "core/unreadtext.h"
#include "model/schedule/scheduledb.h"
#include "platform/format.h"
#include "presses.h"

#include <QPushButton>
#include <QCloseEvent>
#include <algorithm>
#include <QFile>
#include <QApplication>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

using namespace modProbDomainScheduleRoutines;

namespace {
void Press(QvCmd3* button) { emit button->Click(); }
void Press(QPushButton* button) { button->click(); }
QString Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}
} // namespace

class SmallDialogs : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        SetClock("1/15/27", 10, 20, 40);
        modMain::gstrDataPath = dataFolder();
        modMain::grcsTraining = modMain::gdbMain->OpenRecordset("Training", dao::dbOpenDynaset);
        modMain::grcsRoutineCategories = modMain::gdbMain->OpenRecordset("Routine Categories", dao::dbOpenDynaset);
    }
    void TearDown() override {
        for (dao::RecordsetPtr* rs : {&modMain::grcsTraining, &modMain::grcsRoutineCategories})
            (*rs)->Close();
        ScheduleDb::TearDown();
    }
};

TEST_F(SmallDialogs, AssistantAndTimeFromQuarterHoursOrTheExactTime) {
    modMain::gdbMain->Execute("INSERT INTO [Assistants] ([name], [active]) VALUES ('Bo', 1), ('Al', 1), ('Cy', 0)");
    frmGetAssistantAndTime d;
    EXPECT_EQ(d.cbo[0]->ListCount(), 96);
    EXPECT_EQ(d.cbo[0]->List(0), "12:00 AM");
    EXPECT_EQ(d.cbo[0]->List(48), "12:00 PM");
    EXPECT_EQ(d.cbo[0]->List(95), "11:45 PM");
    EXPECT_EQ(d.cbo[1]->ListCount(), 2);
    EXPECT_EQ(d.GetAssistant(), "Al");

    d.cbo[0]->setListIndex(37); // 9:15 AM
    d.chk->setValue(true);
    EXPECT_FALSE(d.cbo[0]->Enabled());
    EXPECT_EQ(d.GetTime(), "9:15 AM");
    d.dt->setValue("9:07 AM");
    EXPECT_EQ(d.GetTime(), "9:07 AM");
    d.chk->setValue(false);
    EXPECT_EQ(d.GetTime(), "9:15 AM");

    // A fixed assistant is not checked; an open list without a choice is.
    d.SetAssistant("bo", false);
    EXPECT_EQ(d.GetAssistant(), "Bo");
    d.show();
    Press(d.cmd[0]);
    EXPECT_EQ(d.Response, "OK");
    EXPECT_TRUE(msgBoxes.empty());
    d.cbo[1]->setEnabledState(true);
    d.cbo[1]->setListIndex(-1);
    d.show();
    Press(d.cmd[0]);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid assistant selection."));
    QCloseEvent close;
    QApplication::sendEvent(&d, &close);
    EXPECT_EQ(d.Response, "Cancel");
}

// In the exact time picker Space answers OK as Enter does, with the time it shows;
// the dialog can be used again after each answer.
TEST_F(SmallDialogs, SpaceOrEnterInTheTimePickerAnswersOK) {
    modMain::gdbMain->Execute("INSERT INTO [Assistants] ([name], [active]) VALUES ('Al', 1)");
    frmGetAssistantAndTime d;
    d.cbo[0]->setListIndex(37); // 9:15 AM
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Enter");
        d.Response.clear();
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        if (!d.chk->Value())
            d.chk->setValue(true); // exact mode: the picker takes the focus
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), d.dt->Picker());
        d.dt->Picker()->setCurrentSection(QDateTimeEdit::HourSection);
        const QString before = d.GetTime();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); // an hour later
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(d.Response, "OK");
        EXPECT_FALSE(d.isVisible());
        EXPECT_NE(d.GetTime(), before);
    }
    EXPECT_EQ(d.GetTime(), "12:15 PM");
    EXPECT_TRUE(msgBoxes.empty());
}

// A time typed into the exact time picker keeps its Space: "9:30 PM" is 9:30 PM,
// and Enter answers OK with it; with nothing typed Space still answers OK.
TEST_F(SmallDialogs, SpaceWhileATimeIsTypedIsItsSeparator) {
    modMain::gdbMain->Execute("INSERT INTO [Assistants] ([name], [active]) VALUES ('Al', 1)");
    frmGetAssistantAndTime d;
    d.cbo[0]->setListIndex(37); // 9:15 AM
    struct Case {
        const char* typed;
        Qt::Key then;
        const char* time;  // "" for still open
    };
    const Case cases[] = {
        {"9:30 PM", Qt::Key_Return, "9:30 PM"},
        {"6:00 PM", Qt::Key_Enter, "6:00 PM"},
        {"11:05 AM", Qt::Key_Space, ""},  // a Space after the typed time is typing too
        {"", Qt::Key_Space, "11:05 AM"},  // nothing typed: the time the picker keeps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        d.Response.clear();
        d.cbo[0]->setListIndex(37);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.chk->setValue(false);
        d.chk->setValue(true); // exact mode: the picker takes the focus, its hour selected
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), d.dt->Picker());
        for (const QChar ch : QString::fromLatin1(c.typed))
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), c.then);
        if (*c.time) {
            EXPECT_EQ(d.Response, "OK");
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.GetTime(), c.time);
        } else {
            EXPECT_EQ(d.Response, "");
            EXPECT_TRUE(d.isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(d.Response, "OK");
            EXPECT_EQ(d.GetTime(), "11:05 AM");
        }
    }
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
}

TEST_F(SmallDialogs, NameDialogModesAndNames) {
    modMain::gdbMain->Execute("INSERT INTO [Routine Categories] ([name]) VALUES ('Bath')");
    modMain::gdbMain->Execute("INSERT INTO [Preferences] ([name]) VALUES ('Live Out')");
    struct Case {
        const char *mode, *name;
        const char* refusal; // start of the warning, or nullptr when accepted
    } cases[] = {
        {"New", "  Garden  ", nullptr},
        {"New", "   ", "Invalid name.\r\n\r\nAn empty string is not permitted.   "},
        {"New", "a|b", "Invalid name."},
        {"New", "BATH", "Invalid category name."},
        {"new", "master list", "Invalid category name.\r\n\r\nThe name you typed is reserved for use by   "},
        {"Preferences", "sample live in", "Invalid worksheet name.\r\n\r\nThe name you typed is reserved"},
        {"New Preference", "live out", "Invalid worksheet name."},
        {"New Worksheet", "Sample", nullptr},
        {"Save Interview", "Sample Reference Check", "Invalid interview name."},
        {"Save Time Sheet", "Time Sheet 1 15 27", nullptr},
        {"Save Time Sheet", "a/b", "Invalid name"},
    };
    for (const Case& c : cases) {
        msgBoxes.clear();
        frmCategory d;
        d.InitForm(c.mode, "Caption", "&Name:");
        d.qvtxt->setText(c.name);
        d.show();
        Press(d.cmd[0]);
        if (c.refusal) {
            EXPECT_NE(d.Response, "OK") << c.mode << " " << c.name;
            ASSERT_EQ(msgBoxes.size(), 1u) << c.mode << " " << c.name;
            EXPECT_TRUE(msgBoxes[0].prompt.startsWith(c.refusal)) << msgBoxes[0].prompt.toStdString();
        } else {
            EXPECT_EQ(d.Response, "OK") << c.mode << " " << c.name;
            EXPECT_EQ(d.qvtxt->Text(), QString(c.name).trimmed());
        }
    }
}

TEST_F(SmallDialogs, RenamingACategoryRewritesItsRoutines) {
    modMain::gdbMain->Execute("INSERT INTO [Routine Categories] ([name]) VALUES ('Bath'), ('Morning')");
    AddRoutine("Wash", "w", "Bath|Morning|");
    AddRoutine("Soak", "s", "Bathing|");
    frmCategory d;
    d.InitForm("Edit", "ignored", "&Name:", QString("Bath"));
    EXPECT_EQ(d.windowTitle(), "Rename Category");
    d.qvtxt->setText("morning"); // in use
    d.show();
    Press(d.cmd[0]);
    EXPECT_NE(d.Response, "OK");
    d.qvtxt->setText("Washing");
    Press(d.cmd[0]);
    EXPECT_EQ(d.Response, "OK");
    const dao::RecordsetPtr rs =
        modMain::gdbMain->OpenRecordset("SELECT [category] FROM [Routines] ORDER BY [name]", dao::dbOpenForwardOnly);
    EXPECT_EQ(vb::TextOf(rs->Get("category")), "Bathing|");
    rs->MoveNext();
    EXPECT_EQ(vb::TextOf(rs->Get("category")), "Washing|Morning|");
    // Only the case changes: no in-use test.
    frmCategory again;
    again.InitForm("Edit", "", "&Name:", QString("Washing"));
    again.qvtxt->setText("WASHING");
    again.show();
    Press(again.cmd[0]);
    EXPECT_EQ(again.Response, "OK");
}

TEST_F(SmallDialogs, TimeSpanLoadsThisMonthAndChecksOnOK) {
    frmTimeSpan d;
    EXPECT_EQ(d.qvcbol[1]->List(d.qvcbol[1]->ListIndex()), "This Month");
    EXPECT_EQ(vb::FormatDate(vb::CDate(d.dt[0]->Value()), "m/d/yyyy"), "1/16/2027"); // started tomorrow
    EXPECT_EQ(vb::FormatDate(vb::CDate(d.dt[1]->Value()), "m/d/yyyy"), "1/31/2027");
    EXPECT_TRUE(d.opt[2]->Value());
    EXPECT_TRUE(d.opt[0]->Value());
    EXPECT_TRUE(d.opt[5]->Value());
    EXPECT_FALSE(d.opt[5]->Enabled());
    EXPECT_FALSE(d.qvcbol[0]->Enabled());
    EXPECT_FALSE(d.lst[0]->isEnabled());

    d.InitForm("1/16/27", "2/16/27", "All", "every", "Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday|");
    EXPECT_EQ(d.lst[1]->ListCount(), 7);
    EXPECT_EQ(d.lst[0]->ListCount(), 0);
    d.show();
    d.dt[0]->setValue("8/1/27"); // more than six months ahead
    d.dt[1]->setValue("8/5/27");
    Press(d.cmd[0]);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, TimeSpanDateMessage('C'));
    d.dt[0]->setValue("1/15/27"); // today: starts tomorrow
    Press(d.cmd[0]);
    EXPECT_EQ(vb::FormatDate(vb::CDate(d.dt[0]->Value()), "m/d/yy"), "1/16/27");
    EXPECT_NE(d.Response, "OK");

    // Some days: move Tuesday and Saturday back and forth; the lists stay in weekday order.
    d.opt[3]->setValue(true);
    EXPECT_TRUE(d.lst[0]->isEnabled());
    Press(d.qvcmd[2]); // Clear
    EXPECT_EQ(d.lst[0]->List(0), "Monday");
    d.lst[0]->setListIndex(-1);
    Press(d.qvcmd[0]);
    EXPECT_EQ(beeps, 1);
    for (const char* day : {"Saturday", "Tuesday"}) {
        for (int i = 0; i < d.lst[0]->ListCount(); ++i)
            if (d.lst[0]->List(i) == day)
                d.lst[0]->setListIndex(i);
        Press(d.qvcmd[0]);
    }
    EXPECT_EQ(d.lst[1]->List(0), "Tuesday");
    EXPECT_EQ(d.lst[1]->List(1), "Saturday");
    msgBoxes.clear();
    d.dt[0]->setValue("2/1/27");
    d.dt[1]->setValue("2/28/27");
    Press(d.cmd[0]);
    EXPECT_EQ(d.Response, "OK");
    EXPECT_EQ(d.GetData(), QStringList({"2/1/2027", "2/28/2027", "some", "every", "Tuesday|Saturday|",
                                        "2/1/2027 - 2/28/2027  Every TuSa"}));
}

// Both day lists show the whole week, each day clear of the list's frame,
// at either font size: all seven included, then all seven cleared back.
// A pay calendar the data file refuses: the pay period presets say so once and
// leave both dates blank, not This Month's shown before; OK refuses the blank
// dates and Cancel keeps nothing of them. With the table back, the same preset
// sets a period after today.
TEST_F(SmallDialogs, TimeSpanPayPeriodThatCannotBeReadLeavesTheDatesBlank) {
    modMain::gdbMain->Execute("INSERT INTO [Tax Settings] ([PayrollPeriod]) VALUES (0)");
    modMain::grcsTaxSettings = modMain::gdbMain->OpenRecordset("Tax Settings", dao::dbOpenDynaset);
    auto choose = [](frmTimeSpan& d, const QString& preset) {
        for (int i = 0; i < d.qvcbol[1]->ListCount(); ++i)
            if (d.qvcbol[1]->List(i) == preset)
                d.qvcbol[1]->setListIndex(i);
    };
    const QString unread = modValidation::UnableToReadText(
        "pay periods", {"The pay periods could not be read   ", "from your records."});
    frmTimeSpan d;
    d.show();
    modMain::gdbMain->Execute("ALTER TABLE [Tax Settings] RENAME TO [Aside]");
    for (const char* preset : {"This Pay Period", "Next Pay Period"}) {
        SCOPED_TRACE(preset);
        choose(d, "This Month");
        ASSERT_FALSE(d.dt[0]->Value().isNull());
        msgBoxes.clear();
        choose(d, preset);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, unread);
        EXPECT_TRUE(d.dt[0]->Value().isNull() && d.dt[1]->Value().isNull());
        msgBoxes.clear();
        Press(d.cmd[0]);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid")) << msgBoxes[0].prompt.toStdString();
        EXPECT_NE(d.Response, "OK");
    }
    modMain::gdbMain->Execute("ALTER TABLE [Aside] RENAME TO [Tax Settings]");
    choose(d, "This Month");
    msgBoxes.clear();
    choose(d, "Next Pay Period");
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    ASSERT_FALSE(d.dt[0]->Value().isNull());
    ASSERT_FALSE(d.dt[1]->Value().isNull());
    EXPECT_GT(vb::CDate(d.dt[0]->Value()), vb::Today());
    modMain::grcsTaxSettings->Close();
    modMain::grcsTaxSettings.reset();
}

TEST_F(SmallDialogs, TimeSpanDayListsShowTheWholeWeekAtEitherFontSize) {
    const auto cutRows = [](QvList3* list) {
        QListWidget* view = list->InnerList();
        QStringList cut;
        for (int row = 0; row < view->count(); ++row) {
            const QRect place = view->visualItemRect(view->item(row));
            if (place.top() < 0 || place.bottom() >= view->viewport()->height() - 1) // one pixel clear below
                cut << view->item(row)->text();
        }
        if (view->verticalScrollBar()->maximum() > 0)
            cut << "(scrolls)";
        return cut.join(' ').toStdString();
    };
    for (float size : {modMain::gsngNormalFontSize, modMain::gsngLargeFontSize}) {
        SCOPED_TRACE(size);
        modMain::gsngFontSize = size;
        frmTimeSpan d;
        d.InitForm("2/1/27", "2/20/27", "some", "every", "Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday|");
        d.show();
        QApplication::processEvents();
        ASSERT_EQ(d.lst[1]->ListCount(), 7);
        EXPECT_EQ(cutRows(d.lst[1]), "");
        Press(d.qvcmd[2]); // Clear: the week goes back to the excluded days
        QApplication::processEvents();
        ASSERT_EQ(d.lst[0]->ListCount(), 7);
        EXPECT_EQ(cutRows(d.lst[0]), "");
        EXPECT_EQ(d.lst[0]->height(), d.lst[1]->height());
        // The check box below the lists moved down with them, inside the dialog.
        EXPECT_GE(d.qvchk->mapTo(&d, QPoint(0, 0)).y(), d.lst[0]->mapTo(&d, QPoint(0, d.lst[0]->height())).y());
        EXPECT_TRUE(d.rect().contains(QRect(d.cmd[0]->mapTo(&d, QPoint(0, 0)), d.cmd[0]->size())));
    }
}

TEST_F(SmallDialogs, AllDaysNeedsNoIncludedDaysAndPlansEveryWeekday) {
    frmTimeSpan d;
    d.InitForm("2/1/27", "2/10/27", "some", "other", "");
    d.opt[2]->setValue(true);
    d.show();
    Press(d.cmd[0]);
    EXPECT_EQ(d.Response, "OK");
    EXPECT_EQ(d.GetData()[4], "Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday|");
    EXPECT_EQ(d.GetData()[5], "2/1/2027 - 2/10/2027  Every Other Day");
}

TEST_F(SmallDialogs, TimeSpanStateFileRoundTripAndDamage) {
    const QString path = dataFolder() + "/" + modUI::kTimeSpanStateFile;
    {
        frmTimeSpan d;
        d.InitForm("2/1/27", "2/20/27", "some", "other", "Wednesday|Friday|");
        d.show();
        Press(d.cmd[1]); // Cancel saves the inputs as they stand
        EXPECT_EQ(d.Response, "Cancel");
    }
    const QString line = Read(path);
    EXPECT_EQ(line.count('`'), 13);
    EXPECT_TRUE(line.contains("`Wednesday|Friday|`"));
    frmTimeSpan back;
    ASSERT_TRUE(back.RestoreState());
    EXPECT_TRUE(back.opt[3]->Value());
    EXPECT_TRUE(back.opt[1]->Value());
    EXPECT_EQ(back.lst[1]->ListCount(), 2);
    EXPECT_EQ(vb::FormatDate(vb::CDate(back.dt[1]->Value()), "m/d/yyyy"), "2/20/2027");

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString(line).replace(0, 1, "x").toLatin1());
    f.close();
    frmTimeSpan damaged;
    EXPECT_FALSE(damaged.RestoreState());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SmallDialogs, TheStateFileKeepsTheDatesTheUserPicked) {
    const QString path = dataFolder() + "/" + modUI::kTimeSpanStateFile;
    // The user steps a picker's month on, as with the arrow keys.
    const auto stepMonth = [](QvDT3* dt, int key) {
        QDateTimeEdit* picker = dt->Picker();
        picker->setFocus();
        picker->setCurrentSection(QDateTimeEdit::MonthSection);
        QTest::keyClick(picker, Qt::Key(key));
    };
    const auto dates = [&] { return Read(path).split('`').mid(1, 2); };
    {
        frmTimeSpan d;
        d.InitForm("2/1/27", "2/20/27", "All", "every", "");
        d.show();
        d.activateWindow();
        stepMonth(d.dt[0], Qt::Key_Up);
        stepMonth(d.dt[1], Qt::Key_Up);
        stepMonth(d.dt[1], Qt::Key_Up);
        Press(d.cmd[1]); // Cancel keeps the dates as they stood
        EXPECT_EQ(d.Response, "Cancel");
    }
    EXPECT_EQ(dates(), QStringList({"3/1/2027", "4/20/2027"}));
    {
        frmTimeSpan d;
        ASSERT_TRUE(d.RestoreState());
        EXPECT_EQ(vb::FormatDate(vb::CDate(d.dt[1]->Value()), "m/d/yyyy"), "4/20/2027");
        d.show();
        d.activateWindow();
        // A start moved back to today is refused and moved to tomorrow; OK then stores the accepted dates.
        stepMonth(d.dt[0], Qt::Key_Down);
        stepMonth(d.dt[0], Qt::Key_Down);
        EXPECT_EQ(vb::FormatDate(vb::CDate(d.dt[0]->Value()), "m/d/yyyy"), "1/1/2027");
        Press(d.cmd[0]);
        EXPECT_NE(d.Response, "OK");
        EXPECT_EQ(dates(), QStringList({"3/1/2027", "4/20/2027"})); // nothing stored on a refusal
        stepMonth(d.dt[1], Qt::Key_Down);
        Press(d.cmd[0]);
        EXPECT_EQ(d.Response, "OK");
        EXPECT_EQ(d.GetData().mid(0, 2), QStringList({"1/16/2027", "3/20/2027"}));
    }
    EXPECT_EQ(dates(), QStringList({"1/16/2027", "3/20/2027"}));
}

// A date typed into To from its first part, as Tab leaves it, and the editor
// confirmed at once: OK's access key (which moves the focus to OK, as every
// button's does here) then Space; Enter; a function key (F1, which the editor
// does not take) then OK's access key and Enter. OK sees the date typed and the
// state file keeps it. The editor has no menu. A date the box refuses is said,
// the focus stays in the box and OK does not run; Escape while typing puts the
// date back and the next Escape cancels.
TEST_F(SmallDialogs, TheTimeSpanEditorSeesTheDateTypedHoweverOKIsRun) {
    const QString path = dataFolder() + "/" + modUI::kTimeSpanStateFile;
    const auto click = [](int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), m);
        QApplication::processEvents();
    };
    // OK pressed by its access key, which shows it pressed first.
    const auto pressOK = [&] {
        click(Qt::Key_O, Qt::AltModifier);
        ASSERT_TRUE(quorvtest::PressesEnded());
    };
    const auto open = [](frmTimeSpan& d) {
        d.InitForm("2/1/27", "2/20/27", "All", "every", "");
        d.show();
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
    };
    const auto typeIntoTo = [&](frmTimeSpan& d, const QString& text) {
        d.dt[0]->Picker()->setFocus(Qt::TabFocusReason);
        d.dt[0]->Picker()->setCurrentSectionIndex(d.dt[0]->Picker()->sectionCount() - 1);
        QApplication::processEvents();
        click(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), d.dt[1]->Picker());
        ASSERT_EQ(d.dt[1]->Picker()->currentSectionIndex(), 0);
        for (const QChar c : text)
            click(c.toLatin1());
    };
    struct Way {
        const char* name;
        const char* typed;
        std::function<void(frmTimeSpan&)> confirm;
    };
    const Way ways[] = {
        {"Alt+O", "3/15/2027", [&](frmTimeSpan&) { pressOK(); }},
        {"Enter", "3/16/2027", [&](frmTimeSpan&) { click(Qt::Key_Return); }},
        {"F1, Alt+O", "3/17/2027", [&](frmTimeSpan&) {
             click(Qt::Key_F1);
             pressOK();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        msgBoxes.clear();
        frmTimeSpan d;
        open(d);
        typeIntoTo(d, way.typed);
        way.confirm(d);
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_EQ(d.Response, "OK");
        EXPECT_EQ(d.GetData().mid(0, 2), QStringList({"2/1/2027", way.typed}));
        EXPECT_EQ(Read(path).split('`').mid(1, 2), QStringList({"2/1/2027", way.typed}));
    }

    // Refused: the box keeps the focus and its date; the next OK sees that date.
    {
        msgBoxes.clear();
        frmTimeSpan d;
        open(d);
        typeIntoTo(d, "2/30/2027");
        pressOK();
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid date.")) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), d.dt[1]->Picker());
        EXPECT_EQ(d.dt[1]->Picker()->date(), QDate(2027, 2, 20));
        typeIntoTo(d, "2/31/2027");
        click(Qt::Key_Return);
        EXPECT_EQ(msgBoxes.size(), 2u);
        EXPECT_TRUE(d.Response.isEmpty());
        pressOK();
        EXPECT_EQ(d.Response, "OK");
        EXPECT_EQ(d.GetData().mid(0, 2), QStringList({"2/1/2027", "2/20/2027"}));
    }
    // Escape while typing puts the date back; the next Escape cancels, keeping it.
    {
        msgBoxes.clear();
        frmTimeSpan d;
        open(d);
        typeIntoTo(d, "4/1/2027");
        click(Qt::Key_Escape);
        EXPECT_TRUE(d.Response.isEmpty());
        EXPECT_EQ(d.dt[1]->Picker()->date(), QDate(2027, 2, 20));
        click(Qt::Key_Escape);
        EXPECT_EQ(d.Response, "Cancel");
        EXPECT_TRUE(msgBoxes.empty());
    }
    EXPECT_EQ(Read(path).split('`').mid(1, 2), QStringList({"2/1/2027", "2/20/2027"}));
}

// Past 2029 the quick ranges and the refused start keep their century: "This
// Month" from tomorrow, and a start of today moved on to tomorrow.
TEST_F(SmallDialogs, TheTimeSpanEditorKeepsTheCenturyPast2029) {
    SetClock("1/9/2030", 10, 20, 40);
    frmTimeSpan d;
    EXPECT_EQ(d.qvcbol[1]->List(d.qvcbol[1]->ListIndex()), "This Month");
    EXPECT_EQ(vb::FormatDate(vb::CDate(d.dt[0]->Value()), "m/d/yyyy"), "1/10/2030");
    EXPECT_EQ(vb::FormatDate(vb::CDate(d.dt[1]->Value()), "m/d/yyyy"), "1/31/2030");
    d.show();
    d.dt[0]->setValue(vb::Variant(vb::DateSerial(2030, 1, 9)));
    Press(d.cmd[0]);
    EXPECT_NE(d.Response, "OK");
    EXPECT_EQ(vb::FormatDate(vb::CDate(d.dt[0]->Value()), "m/d/yyyy"), "1/10/2030");
    msgBoxes.clear();
    Press(d.cmd[0]);
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(d.Response, "OK");
    EXPECT_EQ(d.GetData().mid(0, 2), QStringList({"1/10/2030", "1/31/2030"}));
}

TEST_F(SmallDialogs, TitledItemEditorChecksConfirmsAndStores) {
    frmTrainingTopic d;
    d.InitForm("new", "Topic", 3);
    EXPECT_EQ(d.windowTitle(), "Training Manual Editor");
    d.qvtxt->setText("  Lifting  ");
    d.qvtxtm->setText("Bend the knees");
    d.show();
    msgBoxes.answer(vb::vbNo);
    Press(d.cmd[0]);
    EXPECT_EQ(d.Response, "");
    EXPECT_EQ(msgBoxes[0].prompt, "Confirm add new topic.\r\n\r\nContinue to add this new topic?   \r\n\r\n");
    msgBoxes.answer(vb::vbYes);
    Press(d.cmd[0]);
    EXPECT_EQ(d.Response, "OK");
    EXPECT_EQ(d.qvtxt->Text(), "Lifting");

    // A question is stored at once; an edit whose row is gone answers Cancel with the error box and a log line.
    frmTrainingTopic q;
    q.InitForm("New Job Application", "", 1);
    q.qvtxt->setText("Car");
    q.qvtxtm->setText("Do you drive? Yes/No");
    q.show();
    msgBoxes.clear();
    Press(q.cmd[0]);
    EXPECT_EQ(q.Response, "OK");
    EXPECT_TRUE(msgBoxes.empty());
    frmTrainingTopic gone;
    gone.InitForm("Edit Job Description", "", 0, QString("Duties"), QString("x"));
    gone.show();
    Press(gone.cmd[0]); // confirmation answered Yes by default
    EXPECT_EQ(gone.Response, "Cancel");
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Error updating\r\njob description section"));
    EXPECT_TRUE(Read(dataFolder() + "/err.log")
                    .contains("Unable to locate job description section after validate in UpdateJobDescriptionItem"));
}

// Each mode of the titled-item editor opens with its icon from the shipped pictures,
// and nothing is written to the error log about a missing one.
TEST_F(SmallDialogs, TitledItemEditorShowsTheIconOfEachMode) {
    const std::pair<const char*, const char*> modes[] = {{"New", "Topic"},
                                                          {"New", "Instruction"},
                                                          {"New Job Description", ""},
                                                          {"New Job Application", ""},
                                                          {"New Evaluation Factor", "Evaluation Factor"}};
    for (const auto& [mode, kind] : modes) {
        SCOPED_TRACE(std::string(mode) + " " + kind);
        frmTrainingTopic d;
        d.InitForm(mode, kind, 0);
        d.show();
        QApplication::processEvents();
        EXPECT_FALSE(d.windowIcon().isNull());
        EXPECT_FALSE(d.windowIcon().pixmap(32, 32).isNull());
    }
    EXPECT_FALSE(Read(dataFolder() + "/err.log").contains("Missing picture")) << Read(dataFolder() + "/err.log").toStdString();
}

// Worksheets the data file refuses are not "no valid worksheet": the editor
// says so once as it opens, and again when the list is wanted later (the check
// box turned on, OK with it on), shows no short list, keeps the remembered
// choice, and reads the list again on the next of those once the table is back.
TEST_F(SmallDialogs, TimeSpanWorksheetsThatCannotBeReadAreSaidSo) {
    const QString unread =
        "Unable to read worksheets.\r\n\r\nThe worksheets could not be read   \r\nfrom your records.\r\n\r\n";
    const auto count = [&] { return std::count_if(msgBoxes.begin(), msgBoxes.end(), [&](const vb::MsgBoxCall& c) {
                                 return c.prompt == unread;
                             }); };
    const auto items = [](const QvCboList3* list) {
        QStringList out;
        for (int i = 0; i < list->ListCount(); ++i)
            out << list->List(i);
        return out;
    };
    modMain::gdbMain->Execute("INSERT INTO [Worksheets] ([Name], [Valid]) VALUES ('Week A', -1), ('Week B', -1)");
    {
        // Week B chosen and kept for the next time.
        frmTimeSpan d;
        d.show();
        d.qvchk->setValue(true);
        ASSERT_EQ(items(d.qvcbol[0]), QStringList({"Week A", "Week B"}));
        d.qvcbol[0]->setListIndex(1);
        Press(d.cmd[1]);
    }
    ASSERT_TRUE(msgBoxes.empty());

    modMain::gdbMain->Execute("ALTER TABLE [Worksheets] RENAME TO [Aside]");
    {
        frmTimeSpan opened; // said as it opens, once
        EXPECT_EQ(count(), 1);
        EXPECT_EQ(msgBoxes.size(), 1u);
    }
    {
        // The remembered inputs turn the check box on as it opens: said once for
        // the opening. Cancel keeps the remembered worksheet for the next time.
        frmTimeSpan cancelled;
        ASSERT_TRUE(cancelled.RestoreState());
        EXPECT_EQ(count(), 2);
        cancelled.show();
        Press(cancelled.cmd[1]);
        EXPECT_EQ(cancelled.Response, "Cancel");
        EXPECT_EQ(count(), 2);
    }
    frmTimeSpan d;
    ASSERT_TRUE(d.RestoreState());
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(d.qvcbol[0]->ListCount(), 0);
    EXPECT_TRUE(d.qvcbol[0]->Enabled());
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/err.log").contains("model/schedule/worksheetschedules.cpp"));
    d.show();
    // OK reads again and says so again, not "Invalid worksheet selection."; nothing is answered.
    Press(d.cmd[0]);
    EXPECT_EQ(count(), 4);
    EXPECT_FALSE(msgBoxes.shown("Invalid worksheet selection."));
    EXPECT_NE(d.Response, "OK");
    // Off and on again: read again when wanted again.
    d.qvchk->setValue(false);
    EXPECT_EQ(count(), 4);
    d.qvchk->setValue(true);
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(d.qvcbol[0]->ListCount(), 0);

    // The table back: OK shows the whole list for the choice, then asks as always.
    modMain::gdbMain->Execute("ALTER TABLE [Aside] RENAME TO [Worksheets]");
    msgBoxes.clear();
    Press(d.cmd[0]);
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_NE(d.Response, "OK");
    EXPECT_EQ(items(d.qvcbol[0]), QStringList({"Week A", "Week B"}));
    EXPECT_EQ(d.qvcbol[0]->ListIndex(), 1); // the remembered choice
    d.qvcbol[0]->setListIndex(0);
    msgBoxes.answer(vb::vbNo);
    Press(d.cmd[0]);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm schedule worksheet."));
    EXPECT_NE(d.Response, "OK");
    msgBoxes.answer(vb::vbYes);
    Press(d.cmd[0]);
    EXPECT_EQ(d.Response, "OK");
    EXPECT_EQ(count(), 0);
    frmTimeSpan next;
    ASSERT_TRUE(next.RestoreState());
    EXPECT_EQ(next.qvcbol[0]->List(next.qvcbol[0]->ListIndex()), "Week A");
}
