// The Routine Scheduler on a real data file with the clock fixed: its modes,
// schedule strings in and out, Add and Edit through a scripted assistant-and-
// time dialog, the confirmation, the time-span checks, the merges and the
// Day Schedule pop-up.
#include "schedule/frmselector.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "core/appoptions.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/ui/listhelpers.h"
#include "core/ui/session.h"
#include "model/schedule/scheduledb.h"
#include "schedule/frmgetassistantandtime.h"
#include "schedule/frmscheduleforday.h"
#include "schedule/scheduleforms.h"
#include "support/rightclick.h"
#include "vbtest.h"
#include "sessionguard.h"

#include "textclick.h"
#include <QPushButton>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <array>

namespace {

const QString kEarlier = "Invalid time selection.\r\n\r\nRoutines cannot be scheduled earlier   \r\nthan now.\r\n\r\n"
                         "Select a later time and try again.  \r\n\r\n";

QString Duplicate(const QString& time, const QString& blanks) {
    return "Duplicate routine.\r\n\r\nThe routine is already scheduled for   \r\n" + time +
           ".\r\n\r\nSelect a unique routine and time for" + blanks + "\r\neach assistant and try again.\r\n\r\n";
}

} // namespace

class SelectorTest : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        SetClock("3/10/26", 10, 20, 40);
        modMain::gstrCurrentUser = "Master";
        modMain::gstrToday = "3/10/26";
        for (const char* name : {"Ann", "Bob"})
            quorvtest::SessionDb().Execute("INSERT INTO [Assistants] ([name]) VALUES (?)", {QString(name)});
        AddCategory("Bathing");
        AddRoutine("Bath", "Wash all over", "Bathing|");
        AddRoutine("Walk", "Around the block", "|");
    }
    void TearDown() override {
        selector.reset();
        modMain::ResetServices();
        ScheduleDb::TearDown();
    }
    frmSelector& Open(const QString& mode, const QString& atten, const QString& date,
                      const std::optional<QString>& span = std::nullopt) {
        selector = std::make_unique<frmSelector>();
        selector->initializeForm(mode, atten, date, std::nullopt, span);
        selector->show();
        return *selector;
    }
    // The next assistant-and-time dialog: the time (list entry, or an exact
    // time with the picker), the assistant, then OK.
    void Pick(const QString& time, const QString& assistant = QString(), bool exact = false) {
        onModal([=](QDialog* d) {
            auto* t = static_cast<frmGetAssistantAndTime*>(d);
            if (t->chk->Value() != exact)
                t->chk->setValue(exact);
            if (exact) {
                t->dt->setValue(time);
            } else {
                modUI::SelectListItemByText(*t->cbo[0], time);
            }
            if (!assistant.isEmpty() && t->cbo[1]->isEnabled())
                modUI::SelectListItemByText(*t->cbo[1], assistant);
            t->cmd[0]->click();
            return QDialog::Accepted;
        });
    }
    // The next assistant-and-time dialog as preset: its time and whether the
    // assistant may be changed; then Cancel.
    void Peek(QString& time, QString& assistant, bool& editable) {
        onModal([&](QDialog* d) {
            auto* t = static_cast<frmGetAssistantAndTime*>(d);
            time = t->GetTime();
            assistant = t->GetAssistant();
            editable = t->cbo[1]->isEnabled();
            t->cmd[1]->click();
            return QDialog::Rejected;
        });
    }
    void ChooseRoutine(const QString& routine) { modUI::SelectListItemByText(*selector->qvlst[0], routine); }
    QStringList Rows() const {
        QStringList out;
        for (int i = 1; i <= selector->qvlv->ListItemsCount(); ++i) {
            const QTreeWidgetItem* r = selector->qvlv->ListItem(i);
            out << QvLV3::SubItem(r, 0) + "," + QvLV3::SubItem(r, 1) + "," + QvLV3::SubItem(r, 2);
        }
        return out;
    }
    std::unique_ptr<frmSelector> selector;
};

TEST_F(SelectorTest, EachModeSetsCaptionInstructionAndGroups) {
    struct Case {
        const char* mode;
        const char* atten;
        const char* date;
        std::optional<QString> span;
        const char* caption;
        const char* instruction;
        // Back, options, worksheet, preferred, routine buttons, Depart, Arrival/Departure
        std::array<bool, 7> shown;
    } cases[] = {
        {"Schedule",
         "",
         "3/11/26",
         std::nullopt,
         "Routine Scheduler - 3/11/26",
         "Select the routine schedule for Wednesday, March 11, 2026",
         {false, false, true, true, true, true, true}},
        {"Schedule",  // a day past 2029, passed with its four digits, shown short
         "",
         "1/9/2030",
         std::nullopt,
         "Routine Scheduler - 1/9/30",
         "Select the routine schedule for Wednesday, January 9, 2030",
         {false, false, true, true, true, true, true}},
        {"schedule",
         "",
         "soon",
         std::nullopt,
         "Routine Scheduler - soon",
         "Select the routine schedule for soon",
         {false, false, true, true, true, true, true}},
        {"Time Span",
         "",
         "3/11/26",
         QString("3/11/26 - 3/31/26  Every Day"),
         "Routine Scheduler - 3/11/26 - 3/31/26  Every Day",
         "Select the routine schedule for the time span 3/11/26 - 3/31/26  Every Day",
         {true, true, false, true, true, true, true}},
        {"TIME SPAN",
         "",
         "3/11/26",
         std::nullopt,
         "Routine Scheduler - ",
         "Select the routine schedule for the time span ",
         {true, true, false, true, true, true, true}},
        {"Defaults",
         "Ann",
         "",
         std::nullopt,
         "Routine Scheduler - Preferred Routine Schedule for Ann",
         "Select the preferred routine schedule for Ann.",
         {false, false, false, false, true, true, true}},
        {"Journal Edit",
         "Ann",
         "3/9/26",
         std::nullopt,
         "Routine Scheduler - Journal Entry",
         "Select the routine schedule completed for this login session on the journal entry.",
         {false, false, true, true, true, true, true}},
        {"Assistant",
         "Ann",
         "3/10/26",
         std::nullopt,
         "Routine Scheduler",
         "Select the routine schedule for today.",
         {false, false, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        frmSelector& d = Open(c.mode, c.atten, c.date, c.span);
        EXPECT_EQ(d.windowTitle(), c.caption);
        EXPECT_EQ(d.qvlbl[5]->Caption(), c.instruction);
        const std::array<bool, 7> shown = {d.cmd[9]->isVisible(),    d.opt[0]->isVisible(),   d.qvcbol[1]->isVisible(),
                                           d.qvcbol[2]->isVisible(), d.qvcmd[8]->isVisible(), d.qvcmd[7]->isVisible(),
                                           d.qvcmd[6]->isVisible()};
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(d.mnuS[90]->isVisible(), c.shown[2]);
        EXPECT_EQ(d.mnuS[70]->isVisible(), c.shown[3]);
        EXPECT_EQ(d.mnuS[62]->isVisible(), c.shown[4]);
        EXPECT_TRUE(d.mnuS[50]->isVisible());
    }
    // The assistant's routine buttons follow the Master's option; the F1 page follows the user.
    EXPECT_EQ(selector->property("HelpContextID").toInt(), 7);
    modMain::gAppOptions.SetProperty("AllowAssistantsToModifyMasterRoutinesList", "True");
    modMain::gstrCurrentUser = "Ann";
    frmSelector& d = Open("Assistant", "Ann", "3/10/26");
    EXPECT_TRUE(d.qvcmd[8]->isVisible());
    EXPECT_EQ(d.property("HelpContextID").toInt(), 20011);
    d.cmd[8]->click();
    EXPECT_EQ(helpCalls.topics(), QStringList({"QuorvAtten.chm|AttenUsingOtherRoutineScheduler.htm"}));
    modMain::gAppOptions.SetProperty("AllowAssistantsToModifyMasterRoutinesList", "False");
}

// In the time span's mode Back stands clear of OK, as far from it as OK from
// Cancel, at the size the dialog opens with at either font and when it grows.
TEST_F(SelectorTest, BackStandsBesideOkAsOkBesideCancel) {
    const float was = modMain::gsngFontSize;
    for (const float size : {modMain::gsngNormalFontSize, modMain::gsngLargeFontSize}) {
        SCOPED_TRACE(size);
        modMain::gsngFontSize = size;
        frmSelector& d = Open("Time Span", "", "3/11/26", QString("span"));
        QApplication::processEvents();
        for (const int wider : {0, 200}) {
            SCOPED_TRACE(wider);
            if (wider) {
                d.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                d.resize(d.width() + wider, d.height());
                QApplication::processEvents();
            }
            const QRect back = d.cmd[9]->geometry(), ok = d.cmd[5]->geometry(), cancel = d.cmd[6]->geometry();
            ASSERT_TRUE(d.cmd[9]->isVisible());
            EXPECT_FALSE(back.intersects(ok)) << back.right() << " over " << ok.left();
            EXPECT_EQ(back.top(), ok.top());
            EXPECT_NEAR(ok.left() - back.right(), cancel.left() - ok.right(), 1);
        }
    }
    modMain::gsngFontSize = was;
}

TEST_F(SelectorTest, ScheduleStringsInAndOut) {
    frmSelector& d = Open("Schedule", "", "3/11/26");
    d.SetWithValidRoutineString("");
    EXPECT_EQ(d.qvlv->ListItemsCount(), 0);
    EXPECT_EQ(d.GetRoutineStringFromSelector(), "");
    // A two-field tail is dropped; a last group without its final "|" counts.
    d.SetWithValidRoutineString(G("9:00 AM", "Bath", "Ann", "old text") + "9:30 AM|Walk|");
    EXPECT_EQ(Rows(), QStringList({"9:00 AM,Bath,Ann"}));
    d.SetWithValidRoutineString("8:00 AM|Walk||Bob");
    // A group already listed is listed again; "Departure" and a routine
    // no longer in the library still reach the string.
    d.SetWithValidRoutineString(G("9:00 AM", "Bath", "Ann") + G("11:00 AM", "departure", "Ann") +
                                G("7:00 AM", "Gone", "Bob"));
    EXPECT_EQ(Rows(), QStringList({"7:00 AM,Gone,Bob", "8:00 AM,Walk,Bob", "9:00 AM,Bath,Ann", "9:00 AM,Bath,Ann",
                                   "11:00 AM,departure,Ann"}));
    EXPECT_EQ(d.qvlv->ListIndex(), 1);
    EXPECT_EQ(d.GetRoutineStringFromSelector(),
              G("7:00 AM", "Gone", "Bob", "Description not found.") + G("8:00 AM", "Walk", "Bob", "Around the block") +
                  G("9:00 AM", "Bath", "Ann", "Wash all over") + G("9:00 AM", "Bath", "Ann", "Wash all over") +
                  G("11:00 AM", "departure", "Ann", "Time to leave."));

    // Rows of the same minute swap at every sort.
    d.qvlv->Reset();
    d.SetWithValidRoutineString(G("9:00 AM", "Bath", "Ann") + G("9:00 AM", "Walk", "Bob"));
    EXPECT_EQ(Rows(), QStringList({"9:00 AM,Walk,Bob", "9:00 AM,Bath,Ann"}));
    EXPECT_TRUE(d.GetRoutineStringFromSelector().startsWith("9:00 AM|Walk|"));
    d.SetWithValidRoutineString("");
    EXPECT_EQ(Rows(), QStringList({"9:00 AM,Bath,Ann", "9:00 AM,Walk,Bob"}));

    // Headings: "Routine" orders by name, descending at the first click.
    d.SetWithValidRoutineString(G("8:00 AM", "Lunch", "Ann"));
    emit d.qvlv->ColumnClick(2);
    EXPECT_EQ(Rows(), QStringList({"9:00 AM,Walk,Bob", "8:00 AM,Lunch,Ann", "9:00 AM,Bath,Ann"}));
    emit d.qvlv->ColumnClick(1);
    EXPECT_EQ(Rows().first(), "8:00 AM,Lunch,Ann");

    // The duplicate test ignores case but not blanks.
    EXPECT_TRUE(d.IsDuplicateEntry("9:00 am", "BATH", "ann"));
    EXPECT_FALSE(d.IsDuplicateEntry("9:00 AM ", "Bath", "Ann"));
    EXPECT_FALSE(d.IsDuplicateEntry("09:00 AM", "Bath", "Ann"));
}

TEST_F(SelectorTest, AddRefusesTimesBeforeNowOnTodayAndDuplicates) {
    frmSelector& d = Open("Schedule", "", "3/10/26");
    ChooseRoutine("Bath");
    Pick("10:15 AM", "Bob");
    d.qvcmd_click(0);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, kEarlier);
    EXPECT_EQ(d.qvlv->ListItemsCount(), 0);

    Pick("10:20 AM", "Bob", true); // exact time, seconds of the clock dropped
    d.qvcmd_click(0);
    Pick("9:00 PM", "Ann");
    d.qvcmd_click(0);
    EXPECT_EQ(Rows(), QStringList({"10:20 AM,Bath,Bob", "9:00 PM,Bath,Ann"}));
    EXPECT_EQ(d.qvlv->ListIndex(), 2);

    // A row differing only in case is the same entry; another assistant is not.
    d.SetWithValidRoutineString(G("11:00 am", "BATH", "ann"));
    Pick("11:00 AM", "Ann");
    d.qvcmd_click(0);
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(msgBoxes[1].prompt, Duplicate("11:00 AM", "  "));
    Pick("11:00 AM", "Bob");
    d.qvcmd_click(0);
    EXPECT_EQ(d.qvlv->ListItemsCount(), 4);

    // Another day takes any time; Depart adds "Departure" to the routine list.
    frmSelector& other = Open("Time Span", "", "3/11/26");
    Pick("12:00 AM", "Ann");
    other.qvcmd_click(7);
    EXPECT_EQ(Rows(), QStringList({"12:00 AM,Departure,Ann"}));
    EXPECT_TRUE(modUI::ListContainsText(*other.qvlst[0], "Departure"));
    EXPECT_EQ(msgBoxes.size(), 2u);
}

// The exact time of an added routine typed as a person types it: the mark
// ticked with the mouse, a click on a part of the time box, the time typed, Tab,
// OK clicked. The row and the schedule the selector gives are at the time typed.
// A minute no hour has is refused with the box put back, and the time it shows
// again is the one scheduled.
TEST_F(SelectorTest, TheExactTimeTypedIsTheTimeScheduled) {
    frmSelector& d = Open("Schedule", "", "3/11/26");
    ChooseRoutine("Bath");
    onModal([this](QDialog* dialog) {
        auto* t = static_cast<frmGetAssistantAndTime*>(dialog);
        dialog->show();
        QApplication::setActiveWindow(dialog);
        QApplication::processEvents();
        modUI::SelectListItemByText(*t->cbo[1], "Ann");
        QAbstractButton* tick = t->chk->InnerButton();
        QTest::mouseClick(tick, Qt::LeftButton, {}, tick->rect().center());
        QApplication::processEvents();
        EXPECT_TRUE(t->dt->isEnabled());
        msgBoxes.clear();
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(t->dt, 1, "9:40 PM"));
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(t->dt, 1, "61"));
        EXPECT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(msgBoxes.shown("Invalid time."));
        EXPECT_EQ(t->dt->Picker()->time(), QTime(21, 40)) << "the box is put back";
        msgBoxes.clear();
        QTest::mouseClick(t->cmd[0], Qt::LeftButton, {}, t->cmd[0]->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(t->Response, "OK");
        return dialog->result();
    });
    QTest::mouseClick(d.qvcmd[0], Qt::LeftButton, {}, d.qvcmd[0]->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(Rows(), QStringList({"9:40 PM,Bath,Ann"}));
    EXPECT_TRUE(d.GetRoutineStringFromSelector().startsWith("9:40 PM|Bath|")) << d.GetRoutineStringFromSelector().toStdString();
}

TEST_F(SelectorTest, AddWithoutARoutineAndWithoutAssistants) {
    frmSelector& d = Open("Schedule", "", "3/11/26");
    modUI::SelectListItemByText(*d.qvcbol[0], "Bathing");
    d.qvlst[0]->setListIndex(-1);
    d.qvcmd_click(0);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(msgBoxes.empty());
    d.qvlst[0]->Clear();
    d.qvcmd_click(0);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.contains("No routines to select."));

    // Nobody on file: the prompt, the add loop, and no time dialog when none was added.
    quorvtest::SessionDb().Execute("DELETE FROM [Assistants]");
    int loops = 0;
    modMain::Services().addAssistantsLoop = [&](QWidget*) { ++loops; };
    d.qvcmd_click(0);
    d.qvcmd_click(3);
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("The program will now prompt you to add an   \r\n"));
    EXPECT_TRUE(modalDialogs.isEmpty());
}

TEST_F(SelectorTest, PresetsProposeTheNextQuarterHourAndNeverBeforeNowToday) {
    QString time, assistant;
    bool editable = true;
    frmSelector& d = Open("Schedule", "", "3/11/26");
    ChooseRoutine("Walk");
    const struct {
        const char* row;
        const char* proposal;
    } cases[] = {{"9:07 AM", "9:30 AM"}, {"11:50 PM", "12:15 AM"}, {"9:00 AM", "9:15 AM"}};
    for (const auto& c : cases) {
        d.qvlv->Reset();
        d.SetWithValidRoutineString(G(c.row, "Bath", "Bob"));
        Peek(time, assistant, editable);
        d.qvcmd_click(0);
        EXPECT_EQ(time, c.proposal) << c.row;
        EXPECT_EQ(assistant, "Bob");
        EXPECT_TRUE(editable);
    }
    // Edit proposes the row itself.
    Peek(time, assistant, editable);
    d.qvcmd_click(3);
    EXPECT_EQ(time, "9:00 AM");

    // On the session date nothing earlier than now is proposed.
    frmSelector& today = Open("Schedule", "", "3/10/26");
    today.SetWithValidRoutineString(G("8:00 AM", "Bath", "Ann"));
    ChooseRoutine("Walk");
    Peek(time, assistant, editable);
    today.qvcmd_click(0);
    EXPECT_EQ(time, "10:30 AM");
    EXPECT_EQ(assistant, "Ann");
    today.qvlv->Reset();
    Peek(time, assistant, editable);
    today.qvcmd_click(0);
    EXPECT_EQ(time, "10:30 AM");
}

TEST_F(SelectorTest, FixedAssistantModesAndTheTimeTestOfEdit) {
    QString time, assistant;
    bool editable = true;
    // A preferred schedule keeps its assistant in Add and in Edit.
    quorvtest::SessionDb().Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES ('Ann', ?)",
                              {G("9:00 AM", "Bath", "Ann")});
    frmSelector& d = Open("Defaults", "Ann", "");
    d.LoadDefaultRoutines("ann");
    ChooseRoutine("Walk");
    Peek(time, assistant, editable);
    d.qvcmd_click(0);
    EXPECT_EQ(assistant, "Ann");
    EXPECT_FALSE(editable);
    Peek(time, assistant, editable);
    d.qvcmd_click(3);
    EXPECT_FALSE(editable);
    ChooseRoutine("Bath");
    Pick("9:00 AM");
    d.qvcmd_click(0);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, Duplicate("9:00 AM", "   "));

    // An assistant's own day takes a time before now on Add, for the assistant only.
    frmSelector& own = Open("Assistant", "Ann", "3/10/26");
    ChooseRoutine("Walk");
    Pick("8:00 AM", "Bob");
    own.qvcmd_click(0);
    EXPECT_EQ(Rows(), QStringList({"8:00 AM,Walk,Ann"}));
    EXPECT_EQ(msgBoxes.size(), 1u);

    // A journal entry of today may be corrected to a past time; planning may not.
    frmSelector& journal = Open("Journal Edit", "Bob", "3/10/26");
    journal.SetWithValidRoutineString(G("10:30 AM", "Bath", "Bob"));
    Pick("8:00 AM", "Ann");
    journal.qvcmd_click(3);
    EXPECT_EQ(Rows(), QStringList({"8:00 AM,Bath,Bob"}));
    frmSelector& plan = Open("Schedule", "", "3/10/26");
    plan.SetWithValidRoutineString(G("10:30 AM", "Bath", "Bob") + G("11:00 AM", "Walk", "Ann"));
    Pick("8:00 AM");
    plan.qvcmd_click(3);
    EXPECT_EQ(msgBoxes.last().prompt, kEarlier);
    // Changing only the assistant re-sorts and keeps the row selected.
    plan.qvlv->setListIndex(2);
    Pick("11:00 AM", "Bob");
    plan.qvcmd_click(3);
    EXPECT_EQ(Rows(), QStringList({"10:30 AM,Bath,Bob", "11:00 AM,Walk,Bob"}));
    EXPECT_EQ(plan.qvlv->ListIndex(), 2);
    // Unchanged: nothing happens.
    const size_t boxes = msgBoxes.size();
    Pick("11:00 AM", "Bob");
    plan.qvcmd_click(3);
    EXPECT_EQ(msgBoxes.size(), boxes);
}

TEST_F(SelectorTest, ConfirmScheduleAsksOneOfThreeQuestions) {
    frmSelector& d = Open("Schedule", "", "3/11/26");
    msgBoxes.answer(vb::vbNo);
    EXPECT_FALSE(d.ConfirmSchedule());
    EXPECT_EQ(msgBoxes[0].prompt, "Confirm schedule.\r\n\r\nYou did not schedule any routines.   \r\n\r\n"
                                  "Continue with an empty\r\nschedule?\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].title, "Confirm Schedule");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbQuestion);

    d.SetWithValidRoutineString(G("9:00 AM", "Bath", "Ann") + G("10:00 AM", "Departure", "Ann") +
                                G("9:30 AM", "Walk", "Bob"));
    EXPECT_TRUE(d.ConfirmSchedule());
    EXPECT_EQ(msgBoxes[1].prompt, "Confirm schedule.\r\n\r\nIncomplete schedule selection.  See the   \r\n"
                                  "'?' symbol below.\r\n\r\n    Ann\r\n    9:00 AM-10:00 AM\r\n    Bob\r\n"
                                  "    9:30 AM-?\r\n    \r\nContinue with this schedule anyway?\r\n\r\n");

    // A "?" in a name does not make a visit incomplete.
    d.qvlv->Reset();
    d.SetWithValidRoutineString(G("9:00 AM", "Bath", "Who?") + G("10:00 AM", "Departure", "Who?"));
    EXPECT_TRUE(d.ConfirmSchedule());
    EXPECT_EQ(msgBoxes[2].prompt, "Confirm schedule.\r\n\r\nContinue with the schedule indicated   \r\nbelow? \r\n\r\n"
                                  "    Who?\r\n    9:00 AM-10:00 AM\r\n    \r\n");

    // OK answered No stays open; Yes hides with "OK".
    msgBoxes.answer(vb::vbNo);
    d.cmd[5]->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Response, "");
    d.cmd[5]->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Response, "OK");
}

// A visit that begins with its departure has no arrival ("?"): the times shown and
// the question before OK order it among the others, and neither notes anything in
// err.log, a normal step.
TEST_F(SelectorTest, AVisitWithoutItsArrivalIsShownAndConfirmedWithNothingLogged) {
    frmSelector& d = Open("Schedule", "", "3/11/26");
    d.SetWithValidRoutineString(G("8:00 AM", "Departure", "Ann") + G("9:00 AM", "Bath", "Ann") +
                                G("10:00 AM", "Departure", "Ann") + G("9:30 AM", "Walk", "Bob"));
    QString shown;
    onModal([&](QDialog* p) {
        shown = static_cast<frmScheduleForDay*>(p)->Text();
        return QDialog::Accepted;
    });
    QTest::mouseClick(d.qvcmd[6], Qt::LeftButton);
    EXPECT_EQ(shown, "Ann\r\n9:00 AM-10:00 AM\r\n\r\nBob\r\n9:30 AM-?\r\n\r\nAnn\r\n?-8:00 AM\r\n\r\n");
    msgBoxes.answer(vb::vbYes);
    QTest::mouseClick(d.cmd[5], Qt::LeftButton);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.contains("    ?-8:00 AM\r\n")) << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(d.Response, "OK");
    EXPECT_EQ(quorvtest::ReadFile(dataFolder() + "/err.log"), "");
}

TEST_F(SelectorTest, TimeSpanOkChecksTheChoiceAndBackReturns) {
    frmSelector& d = Open("Time Span", "", "3/11/26", QString("span"));
    d.cmd[5]->click();
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Incomplete selection.\r\n"));
    d.opt[0]->setValue(true);
    d.cmd[5]->click();
    EXPECT_EQ(msgBoxes.last().prompt,
              "Invalid routine selection.\r\n\r\nSelect routines for the time   \r\nperiod and try again.\r\n\r\n");
    d.opt[2]->setValue(true);
    d.cmd[5]->click();
    EXPECT_TRUE(
        msgBoxes.last().prompt.startsWith("Invalid routine selection.\r\n\r\nSelect routines to delete from  "));
    EXPECT_EQ(msgBoxes.size(), 3u);
    EXPECT_TRUE(d.isVisible());

    // Replace with no rows: Cancel stays; OK then asks the empty-schedule question.
    d.opt[1]->setValue(true);
    msgBoxes.answer(vb::vbCancel);
    d.cmd[5]->click();
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm selection.\r\n"));
    EXPECT_TRUE(d.isVisible());
    msgBoxes.answer({vb::vbOK, vb::vbYes});
    d.cmd[5]->click();
    EXPECT_TRUE(msgBoxes.last().prompt.contains("You did not schedule any routines."));
    EXPECT_EQ(d.Response, "OK");
    EXPECT_EQ(d.GetRoutineStringFromSelector(), "");

    // Back only in this mode; the close box leaves no answer.
    d.show();
    d.cmd[9]->click();
    EXPECT_EQ(d.Response, "Back");
    frmSelector& day = Open("Schedule", "", "3/11/26");
    day.SetWithValidRoutineString(G("9:00 AM", "Bath", "Ann"));
    day.cmd[9]->click();
    EXPECT_TRUE(day.isVisible());
    day.close();
    EXPECT_EQ(day.Response, "");
    EXPECT_EQ(day.GetRoutineStringFromSelector(), "");
}

TEST_F(SelectorTest, CommandStateDeleteClearAndMenu) {
    frmSelector& d = Open("Schedule", "", "3/11/26");
    const auto enabled = [&] {
        return std::array<bool, 4>{d.qvcmd[3]->isEnabled(), d.qvcmd[1]->isEnabled(), d.qvcmd[2]->isEnabled(),
                                   d.qvcmd[6]->isEnabled()};
    };
    EXPECT_EQ(enabled(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_FALSE(d.mnuS[20]->isEnabled());
    EXPECT_FALSE(d.qvcmd[5]->isEnabled()); // no worksheet
    EXPECT_FALSE(d.mnuS[90]->isEnabled());
    EXPECT_TRUE(d.qvcmd[4]->isEnabled());

    // Empty list: Delete informs, Clear warns.
    d.qvcmd_click(1);
    d.qvcmd_click(2);
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbInformation);
    EXPECT_EQ(msgBoxes[1].prompt,
              "Invalid option.   \r\n\r\nThere are no routines on the schedule to delete.   \r\n\r\n");

    d.SetWithValidRoutineString(G("9:00 AM", "Bath", "Ann") + G("10:00 AM", "Walk", "Bob"));
    EXPECT_EQ(enabled(), (std::array<bool, 4>{true, true, true, true}));
    msgBoxes.answer(vb::vbNo);
    d.qvcmd_click(1);
    EXPECT_EQ(d.qvlv->ListItemsCount(), 2);
    d.qvcmd_click(1);
    EXPECT_EQ(Rows(), QStringList({"10:00 AM,Walk,Bob"}));
    d.qvcmd_click(2);
    EXPECT_EQ(d.qvlv->ListItemsCount(), 0);
    EXPECT_EQ(enabled(), (std::array<bool, 4>{false, false, false, false}));

    // The menu names the chosen assistant and shows What's This only with a help id.
    d.SetWhatsThisTarget(nullptr);
    d.ShowSelectorMenu(2, QPoint(300, 300));
    EXPECT_EQ(d.mnuS[70]->text(), "Pre&ferred by Ann");
    EXPECT_FALSE(d.mnuS[112]->isVisible());
    d.mnuSelectRoutines->close();
    d.qvcbol[2]->setListIndex(-1);
    d.ShowSelectorMenu(1, QPoint(300, 300));
    EXPECT_EQ(d.mnuS[70]->text(), "Pre&ferred by Ann");
    d.ShowSelectorMenu(2, QPoint(300, 300));
    EXPECT_EQ(d.mnuS[70]->text(), "Pre&ferred");
    d.mnuSelectRoutines->close();
}

// A real right-button press and release on a label, an option, the routine list or the
// schedule list pops the selector's menu and no other.
TEST_F(SelectorTest, ARealRightClickPopsOnlyTheSelectorsMenu) {
    frmSelector& d = Open("Schedule", "", "3/11/26");
    QApplication::processEvents();
    for (QWidget* control : QList<QWidget*>{d.qvlbl[4], d.opt[0], d.qvlst[0], d.qvlv}) {
        ASSERT_TRUE(control);
        SCOPED_TRACE(control->objectName().toStdString());
        if (!control->isVisible())
            continue;
        const quorvtest::RightClickMenus menus = quorvtest::RightClick(popups, control);
        ASSERT_EQ(menus.count(), 1u) << menus.describe();
        EXPECT_EQ(menus.controlMenus, QStringList{"mnuSelectRoutines"}) << menus.describe();
    }
}

TEST_F(SelectorTest, PreferredScheduleAndWorksheetMerges) {
    frmSelector& d = Open("Schedule", "", "3/11/26");
    // No preferred schedule yet: a warning and nothing added.
    modUI::SelectListItemByText(*d.qvcbol[2], "Bob");
    d.qvcmd_click(4);
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_TRUE(msgBoxes[0].prompt.endsWith("Bob?\r\n\r\n"));
    EXPECT_EQ(msgBoxes[1].prompt, "The preferred routine schedule for Bob   \r\nhas not been created. \r\n\r\n"
                                  "Open Routine Manager and select the Preferred tab   \r\n"
                                  "to create the preferred routine schedule.\r\n\r\n");
    EXPECT_EQ(d.qvlv->ListItemsCount(), 0);

    // Groups already listed (any case) are not added again.
    quorvtest::SessionDb().Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES ('Bob', ?)",
                              {G("9:00 AM", "Bath", "Bob") + G("8:00 AM", "Walk", "Bob")});
    d.SetWithValidRoutineString(G("9:00 AM", "BATH", "bob"));
    d.qvcmd_click(4);
    EXPECT_EQ(Rows(), QStringList({"8:00 AM,Walk,Bob", "9:00 AM,BATH,bob"}));
    d.LoadDefaultRoutines("Bob");
    EXPECT_EQ(d.qvlv->ListItemsCount(), 2);
    EXPECT_EQ(d.qvlv->ListIndex(), 1);

    // A name is a value, never part of the query.
    d.LoadDefaultRoutines("Bob\" OR \"x\"=\"x");
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("The preferred routine schedule for Bob\" OR"));
    EXPECT_EQ(d.qvlv->ListItemsCount(), 2);
}

TEST_F(SelectorTest, FirstActivationMakesTheRoutineLibrary) {
    quorvtest::SessionDb().Execute("DELETE FROM [Routines]");
    quorvtest::SessionDb().Execute("DELETE FROM [Routine Categories]");
    quorvtest::SessionDb().Execute("DELETE FROM [Default Categories]");
    AddSeed("Meals", "Lunch|Make lunch|");
    Requery();
    frmSelector& d = Open("Schedule", "", "3/11/26");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Default Master Routines List and categories   \r\ncreated."));
    EXPECT_TRUE(modUI::ListContainsText(*d.qvlst[0], "Lunch"));
    EXPECT_TRUE(modUI::ListContainsText(*d.qvcbol[0], "Meals"));
    d.hide();
    d.show();
    EXPECT_EQ(msgBoxes.size(), 1u);
}

TEST_F(SelectorTest, AFailedLibraryBuildIsSaidOnceAndNothingIsAnnounced) {
    quorvtest::SessionDb().Execute("DELETE FROM [Routines]");
    quorvtest::SessionDb().Execute("DELETE FROM [Routine Categories]");
    quorvtest::SessionDb().Execute("DELETE FROM [Default Categories]");
    AddSeed("Meals", "Lunch|Make lunch|");
    quorvtest::SessionDb().Execute("CREATE TRIGGER refuse BEFORE INSERT ON [Routines] BEGIN SELECT RAISE(ABORT, 'locked'); END");
    Requery();
    const QString failed = "Unable to create default routines.\r\n\r\nThe Master Routines List and categories could "
                           "not be stored.   \r\nNothing was changed in your records.\r\n\r\n";
    frmSelector& d = Open("Schedule", "", "3/11/26");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, failed);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbCritical);
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/err.log")
                    .contains("Error in Activate in frmSelector. The default routine library could not be built."));
    // The build was rolled back: the category written before the failing routine is gone too.
    EXPECT_EQ(CountRows("Routines"), 0);
    EXPECT_EQ(CountRows("Routine Categories"), 0);
    // Shown again, it says nothing more; it stays usable and answers as always.
    d.hide();
    d.show();
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(d.qvlst[0]->ListCount(), 0);
    d.cmd[6]->click();
    EXPECT_EQ(d.Response, "Cancel");
    // The next opening tries again and says so again.
    Open("Schedule", "", "3/11/26");
    EXPECT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(msgBoxes[1].prompt, failed);
}

TEST_F(SelectorTest, ArrivalDepartureTimesShowTheComposedSchedule) {
    frmSelector& d = Open("Schedule", "", "3/11/26");
    d.SetWithValidRoutineString(G("9:00 AM", "Bath", "Ann") + G("9:45 AM", "Departure", "Ann"));
    QString text, heading;
    onModal([&](QDialog* p) {
        auto* popup = static_cast<frmScheduleForDay*>(p);
        text = popup->Text();
        heading = popup->Heading();
        QTest::keyClick(popup, Qt::Key_Escape);
        EXPECT_FALSE(popup->isVisible());
        return QDialog::Accepted;
    });
    d.qvcmd_click(6);
    EXPECT_EQ(text, "Ann\r\n9:00 AM-9:45 AM\r\n\r\n");
    EXPECT_EQ(heading, "");
    EXPECT_EQ(d.qvlv->ListItemsCount(), 2);
}

TEST_F(SelectorTest, DaySchedulePopUpForADate) {
    AddPlan("3/11/26", G("9:00 AM", "Bath", "Ann") + G("9:45 AM", "Departure", "Ann") + G("1:00 PM", "Walk", "Bob"));
    frmScheduleForDay popup;
    popup.DisplayScheduleForDate("", "3/12/26");
    EXPECT_EQ(popup.Heading(), "Mar 12, 2026");
    EXPECT_EQ(popup.Text(), "");
    for (const char* all : {"", "All", "All Assistants"}) {
        popup.DisplayScheduleForDate(all, "3/11/2026");
        EXPECT_EQ(popup.Heading(), "Mar 11, 2026");
        EXPECT_EQ(popup.Text(), "Ann\r\n9:00 AM-9:45 AM\r\n\r\nBob\r\n1:00 PM-?\r\n\r\n") << all;
    }
    popup.DisplayScheduleForDate("bob", "3/11/26");
    EXPECT_EQ(popup.Text(), "Bob\r\n1:00 PM-?\r\n\r\n");
    popup.DisplayPreview("text");
    const QRect high = popup.txt->geometry();
    popup.DisplayPreview("text", QString("Heading"));
    EXPECT_EQ(popup.Heading(), "Heading");
    EXPECT_LT(high.top(), popup.txt->geometry().top());
    EXPECT_GT(high.height(), popup.txt->geometry().height());

    onModal([](QDialog* p) {
        QTest::keyClick(p, Qt::Key_Return);
        EXPECT_FALSE(p->isVisible());
        return QDialog::Accepted;
    });
    modSchedule::ShowScheduleForDate(nullptr, "All", "3/11/26");
    EXPECT_EQ(modalDialogs, QStringList({"frmScheduleForDay"}));
}

TEST_F(SelectorTest, WorksheetDayIsMergedForTheWeekdayOfTheDate) {
    // One visit of a worksheet day as the grid writes it, given twice.
    const QString visit = "Start Time|Space101|8:00 AM|Start Time102|&nbsp;|Space103|Routine(s)|Space104|&nbsp;|"
                          "Space105|Bath|RoutineItem200|Add new...|Routine300|&nbsp;|Space301|Assistant|Space302|"
                          "Ann|Assistant303|&nbsp;|Space304|End Time|Space305|9:00 AM|End Time306|&nbsp;|Space307|";
    quorvtest::SessionDb().Execute("INSERT INTO [Worksheets] ([Name], [Valid], [Wednesday]) VALUES ('Week', -1, ?)",
                              {visit + visit + "Add visit...|AddVisit1|"});
    Requery();
    frmSelector& d = Open("Schedule", "", "3/11/26");
    ASSERT_TRUE(d.qvcmd[5]->isEnabled());
    msgBoxes.answer(vb::vbCancel);
    d.qvcmd_click(5);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Confirm add from worksheet.\r\n\r\nContinue to add the worksheet's Wednesday "
                                  "routines   \r\nto the schedule?\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKCancel | vb::vbQuestion);
    EXPECT_EQ(d.qvlv->ListItemsCount(), 0);

    d.qvcmd_click(5);
    EXPECT_EQ(Rows(), QStringList({"8:00 AM,Bath,Ann", "9:00 AM,Departure,Ann"}));
    d.qvcmd_click(5); // all already listed: nothing added, nothing said
    EXPECT_EQ(d.qvlv->ListItemsCount(), 2);
    EXPECT_EQ(msgBoxes.size(), 3u);

    // A weekday the worksheet leaves empty.
    frmSelector& tuesday = Open("Journal Edit", "Ann", "3/10/26");
    tuesday.qvcmd_click(5);
    EXPECT_EQ(msgBoxes.last().prompt, "The worksheet did not have any routines   \r\nscheduled for Tuesday.\r\n\r\n"
                                      "To modify the worksheet, select Worksheets   \r\nin Routine Manager.\r\n\r\n");
    EXPECT_EQ(tuesday.qvlv->ListItemsCount(), 0);
}

TEST_F(SelectorTest, KeysOfTheScheduleList) {
    frmSelector& d = Open("Schedule", "", "3/11/26");
    d.SetWithValidRoutineString(G("9:00 AM", "Bath", "Ann") + G("10:00 AM", "Walk", "Bob"));
    d.qvlv->setFocus();
    // Delete asks as the button does; No keeps the row.
    msgBoxes.answer(vb::vbNo);
    QTest::keyClick(d.qvlv->InnerView(), Qt::Key_Delete);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm delete routine. "));
    EXPECT_EQ(d.qvlv->ListItemsCount(), 2);
    // Left arrow goes to the routine list, the selection stays.
    QTest::keyClick(d.qvlv->InnerView(), Qt::Key_Left);
    EXPECT_EQ(d.qvlv->ListIndex(), 1);
    // Space deletes the row after the confirmation.
    QTest::keyClick(d.qvlv->InnerView(), Qt::Key_Space);
    EXPECT_EQ(Rows(), QStringList({"10:00 AM,Walk,Bob"}));
}

// Edit, Delete, Clear and Arrival/Departure Times follow the row shown
// selected, on the buttons and in the menu key's menu, however it was chosen:
// a Ctrl+click takes the selection off and greys them, each key that selects a
// row enables them; Space selects the row with the focus and asks to delete
// it, the Delete key with nothing selected says so, Delete answered No leaves
// them as the selection is, and Edit, cancelled, then acts on the row keyed to.
TEST_F(SelectorTest, TheRowCommandsFollowTheRowShownSelectedHoweverChosen) {
    frmSelector& d = Open("Schedule", "", "3/11/26");
    d.SetWithValidRoutineString(G("9:00 AM", "Bath", "Ann") + G("10:00 AM", "Walk", "Bob") +
                                G("11:00 AM", "Bath", "Bob"));
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTreeWidget* view = d.qvlv->InnerView();
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                          view->visualItemRect(view->topLevelItem(row)).center());
    };
    // The four buttons, then the four items of the menu the menu key pops.
    const auto commands = [&] {
        std::array<bool, 8> on{};
        int i = 0;
        for (int n : {3, 1, 2, 6})
            on[size_t(i++)] = d.qvcmd[n]->isEnabled();
        QTest::keyClick(view, Qt::Key_Menu);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_EQ(menu, d.mnuSelectRoutines) << "the menu key popped no menu";
        for (int n : {15, 20, 30, 110})
            on[size_t(i++)] = d.mnuS[n]->isEnabled();
        if (menu)
            QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), view);
        return on;
    };
    std::array<bool, 8> enabled;
    enabled.fill(true);
    std::array<bool, 8> greyed{};
    const struct {
        const char* name;
        Qt::Key key;
        int selected;
    } keys[] = {{"Down", Qt::Key_Down, 2}, {"Up", Qt::Key_Up, 0}, {"Home", Qt::Key_Home, 0}, {"End", Qt::Key_End, 2}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        click(1);
        click(1, Qt::ControlModifier);
        ASSERT_EQ(d.qvlv->ListIndex(), -1);
        EXPECT_EQ(commands(), greyed);
        QTest::keyClick(view, key.key);
        ASSERT_EQ(d.qvlv->ListIndex(), key.selected + 1);
        EXPECT_EQ(commands(), enabled);
    }

    // Space selects the row with the focus, then runs Delete on it, which asks;
    // No leaves the row selected and the commands as a click on it leaves them.
    // A row clicked, then Ctrl+clicked, then Space with Delete's question answered.
    const auto spaceAfterACtrlClick = [&](int row, int answer) {
        click(row);
        click(row, Qt::ControlModifier);
        ASSERT_EQ(d.qvlv->ListIndex(), -1);
        const size_t asked = msgBoxes.size();
        msgBoxes.answer(answer);
        QTest::keyClick(view, Qt::Key_Space);
        ASSERT_EQ(msgBoxes.size(), asked + 1);
        EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm delete routine. "));
    };
    spaceAfterACtrlClick(1, vb::vbNo);
    EXPECT_EQ(d.qvlv->ListIndex(), 2);
    EXPECT_EQ(d.qvlv->ListItemsCount(), 3);
    EXPECT_EQ(commands(), enabled);

    // The Delete key with nothing selected asks about no row: it says so and removes nothing.
    view->setFocus();
    click(1, Qt::ControlModifier);
    ASSERT_EQ(d.qvlv->ListIndex(), -1);
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Invalid routine selection.")) << msgBoxes[1].prompt.toStdString();
    EXPECT_EQ(d.qvlv->ListItemsCount(), 3);
    EXPECT_EQ(commands(), greyed);

    // Down again, Delete answered No: the row stays and so do the commands.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    ASSERT_EQ(d.qvlv->ListIndex(), 3);
    msgBoxes.answer(vb::vbNo);
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_EQ(msgBoxes.size(), 3u);
    EXPECT_EQ(d.qvlv->ListItemsCount(), 3);
    EXPECT_EQ(commands(), enabled);
    // Edit, then Esc in its dialog: it opened on the row keyed to, which stays.
    QString edited;
    onModal([&](QDialog* dialog) {
        edited = dialog->metaObject()->className();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(d.qvcmd[3], Qt::LeftButton, {}, d.qvcmd[3]->rect().center());
    EXPECT_EQ(edited, "frmGetAssistantAndTime");
    EXPECT_EQ(msgBoxes.size(), 3u);
    EXPECT_EQ(Rows(), QStringList({"9:00 AM,Bath,Ann", "10:00 AM,Walk,Bob", "11:00 AM,Bath,Bob"}));
    EXPECT_EQ(d.qvlv->ListIndex(), 3);
    // Back from the dialog as from any: the window active again, the list focused.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    view->setFocus();
    EXPECT_EQ(commands(), enabled);

    // After a Ctrl+click, Space answered Yes removes the row with the focus, and only it.
    spaceAfterACtrlClick(0, vb::vbYes);
    EXPECT_EQ(Rows(), QStringList({"10:00 AM,Walk,Bob", "11:00 AM,Bath,Bob"}));
}

TEST_F(SelectorTest, TheScheduleManagersHooksReachTheDialogs) {
    modSchedule::InstallForms();
    AddPlan("3/11/26", G("9:00 AM", "Bath", "Ann"));
    const modSchedule::RoutineSchedulerRequest span{"Time Span", "", "3/11/26", "3/31/26", "span", 1};
    // "Back" keeps the composed rows for the next pass of the same planning.
    onModal([](QDialog* d) {
        auto* s = static_cast<frmSelector*>(d);
        s->SetWithValidRoutineString(G("8:00 AM", "Walk", "Bob"));
        s->cmd[9]->click();
        return QDialog::Rejected;
    });
    auto answer = modSchedule::Dialogs().routineScheduler(nullptr, span, QString());
    EXPECT_EQ(answer.response, "Back");
    onModal([](QDialog* d) {
        auto* s = static_cast<frmSelector*>(d);
        EXPECT_EQ(s->qvlv->ListItemsCount(), 1);
        s->opt[1]->setValue(true);
        s->cmd[5]->click();
        return QDialog::Accepted;
    });
    answer = modSchedule::Dialogs().routineScheduler(nullptr, span, QString());
    EXPECT_EQ(answer.response, "OK");
    EXPECT_EQ(answer.timeSpanOption, 1);
    EXPECT_EQ(answer.schedule, G("8:00 AM", "Walk", "Bob", "Around the block"));

    // Plan For Day starts from the day's groups; Cancel gives no schedule.
    onModal([](QDialog* d) {
        auto* s = static_cast<frmSelector*>(d);
        EXPECT_EQ(s->windowTitle(), "Routine Scheduler - 3/11/26");
        EXPECT_EQ(s->qvlv->ListItemsCount(), 1);
        s->cmd[6]->click();
        return QDialog::Rejected;
    });
    answer = modSchedule::Dialogs().routineScheduler(nullptr, {"Schedule", "", "3/11/26", "", ""},
                                                     G("9:00 AM", "Bath", "Ann"));
    EXPECT_EQ(answer.response, "Cancel");
    EXPECT_EQ(answer.schedule, "");

    QString heading;
    onModal([&](QDialog* d) {
        heading = static_cast<frmScheduleForDay*>(d)->Heading();
        return QDialog::Accepted;
    });
    modSchedule::Dialogs().dayScheduleForDate(nullptr, "All", QDate(2026, 3, 11));
    EXPECT_EQ(heading, "Mar 11, 2026");
    modSchedule::ResetDialogs();
}

// Lists the data file refuses to give are said so, not shown as an empty
// library; the cause is logged with its place.
TEST_F(SelectorTest, ListsThatCannotBeReadAreSaidSo) {
    const QString unread = "Unable to read routine lists.\r\n\r\nThe routines, categories or worksheets   \r\n"
                           "could not be read from your records.\r\n\r\n";
    for (const char* table : {"Routines", "Routine Categories", "Worksheets"}) {
        SCOPED_TRACE(table);
        msgBoxes.clear();
        quorvtest::SessionDb().Execute(QString("ALTER TABLE [%1] RENAME TO [Aside]").arg(table));
        selector = std::make_unique<frmSelector>();
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, unread);
        EXPECT_EQ(msgBoxes[0].buttons, vb::vbExclamation);
        // Unread categories leave no "Master List" alone to pass for the list of them.
        if (QString(table) == "Routine Categories")
            EXPECT_EQ(selector->qvcbol[0]->ListCount(), 0);
        selector.reset();
        quorvtest::SessionDb().Execute(QString("ALTER TABLE [Aside] RENAME TO [%1]").arg(table));
    }
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/err.log").contains("model/schedule/routinelibrary.cpp"));

    // All readable: the routines are listed and nothing is said.
    msgBoxes.clear();
    frmSelector& s = Open("Schedule", "", "3/11/26");
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(s.qvlst[0]->ListCount(), 2);
}

// Reads the data file refuses after the dialog opened: each command says so
// instead of showing what would pass for an answer (an empty category, a
// schedule never made, a blank worksheet day), logs the place, adds nothing,
// and runs as always once the table is back.
TEST_F(SelectorTest, CommandsWhoseReadsAreRefusedSaySo) {
    const auto aside = [](const char* table) {
        quorvtest::SessionDb().Execute(QString("ALTER TABLE [%1] RENAME TO [Aside]").arg(table));
    };
    const auto back = [](const char* table) {
        quorvtest::SessionDb().Execute(QString("ALTER TABLE [Aside] RENAME TO [%1]").arg(table));
    };
    const QString log = dataFolder() + "/err.log";
    quorvtest::SessionDb().Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES ('Bob', ?)",
                              {G("7:00 AM", "Walk", "Bob")});
    const QString visit = "Start Time|Space101|8:00 AM|Start Time102|&nbsp;|Space103|Routine(s)|Space104|&nbsp;|"
                          "Space105|Bath|RoutineItem200|Add new...|Routine300|&nbsp;|Space301|Assistant|Space302|"
                          "Ann|Assistant303|&nbsp;|Space304|End Time|Space305|9:00 AM|End Time306|&nbsp;|Space307|";
    quorvtest::SessionDb().Execute("INSERT INTO [Worksheets] ([Name], [Valid], [Wednesday]) VALUES ('Week', -1, ?)",
                              {visit + "Add visit...|AddVisit1|"});
    Requery();
    frmSelector& d = Open("Schedule", "", "3/11/26");
    d.SetWithValidRoutineString(G("1:00 PM", "Bath", "Ann"));
    ASSERT_TRUE(msgBoxes.empty());

    // A category's routines: the list is emptied, not left with the last category's.
    ASSERT_GT(d.qvlst[0]->ListCount(), 0);
    aside("Routines");
    modUI::SelectListItemByText(*d.qvcbol[0], "Bathing");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to read routine lists.\r\n\r\nThe routines, categories or worksheets   \r\n"
                                  "could not be read from your records.\r\n\r\n");
    EXPECT_EQ(d.qvlst[0]->ListCount(), 0);
    EXPECT_TRUE(quorvtest::ReadFile(log).contains("model/schedule/routinelibrary.cpp"));
    back("Routines");
    modUI::SelectListItemByText(*d.qvcbol[0], "Master List");
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(d.qvlst[0]->ListCount(), 2);

    // A preferred schedule that cannot be read is not one "not created".
    msgBoxes.clear();
    aside("Default Routines");
    modUI::SelectListItemByText(*d.qvcbol[2], "Bob");
    d.qvcmd_click(4);
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(msgBoxes[1].prompt, "Unable to read preferred routine schedule.\r\n\r\nThe preferred routine schedule "
                                  "for Bob   \r\ncould not be read from your records.\r\n\r\n");
    EXPECT_EQ(msgBoxes[1].buttons, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(Rows(), QStringList({"1:00 PM,Bath,Ann"}));
    EXPECT_TRUE(quorvtest::ReadFile(log).contains("schedule/frmselector.cpp"));
    EXPECT_TRUE(quorvtest::ReadFile(log).contains("LoadDefaultRoutines"));
    // No: nothing is read, nothing said.
    msgBoxes.clear();
    msgBoxes.answer(vb::vbNo);
    d.qvcmd_click(4);
    EXPECT_EQ(msgBoxes.size(), 1u);
    back("Default Routines");
    msgBoxes.clear();
    d.qvcmd_click(4);
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(Rows(), QStringList({"7:00 AM,Walk,Bob", "1:00 PM,Bath,Ann"}));

    // A worksheet that cannot be read is not a blank day.
    msgBoxes.clear();
    aside("Worksheets");
    d.qvcmd_click(5);
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(msgBoxes[1].prompt,
              "Unable to read worksheet.\r\n\r\nThe worksheet could not be read   \r\nfrom your records.\r\n\r\n");
    EXPECT_EQ(d.qvlv->ListItemsCount(), 2);
    EXPECT_TRUE(quorvtest::ReadFile(log).contains("model/schedule/worksheetschedules.cpp"));
    back("Worksheets");
    msgBoxes.clear();
    d.qvcmd_click(5);
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(Rows(), QStringList({"7:00 AM,Walk,Bob", "8:00 AM,Bath,Ann", "9:00 AM,Departure,Ann", "1:00 PM,Bath,Ann"}));

    // A command that stops on a refused read says so; the dialog answers as always.
    msgBoxes.clear();
    aside("Assistants");
    ChooseRoutine("Walk");
    d.qvcmd_click(0);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to read records.\r\n\r\nThe records this command needs could not   \r\n"
                                  "be read. Nothing was changed.\r\n\r\n");
    EXPECT_TRUE(quorvtest::ReadFile(log).contains("qvcmd_click"));
    EXPECT_EQ(d.qvlv->ListItemsCount(), 4);
    back("Assistants");
    Pick("3:00 PM", "Ann");
    d.qvcmd_click(0);
    EXPECT_EQ(d.qvlv->ListItemsCount(), 5);
    d.cmd[6]->click();
    EXPECT_EQ(d.Response, "Cancel");
}

// The routines list with "Dinner" cut at its bottom edge and "Dishes" below it:
// a click on Dinner's words chooses Dinner, which then stands whole in view,
// and Add schedules Dinner; a double click on Dinner, shown in part again,
// adds Dinner too. A Ctrl+click on the routine chosen keeps it chosen.
TEST_F(SelectorTest, APressOnARoutineShownInPartChoosesThatRoutine) {
    for (const char* routine : {"Breakfast", "Coffee", "Dessert", "Dinner", "Dishes", "Lunch"})
        AddRoutine(routine, QString(routine) + " text", "|");
    frmSelector& d = Open("Schedule", "", "3/11/26");
    QApplication::setActiveWindow(&d);
    QListWidget* routines = d.qvlst[0]->InnerList();
    // The list scrolled to its top, the point of Dinner's words in its visible part.
    const auto dinner = [&] {
        routines->scrollToTop();
        const QListWidgetItem* item = routines->findItems("Dinner", Qt::MatchExactly).value(0);
        EXPECT_TRUE(item);
        const QRect row = item ? routines->visualItemRect(item) : QRect();
        const QRect shown = row.intersected(routines->viewport()->rect());
        EXPECT_TRUE(!shown.isEmpty() && shown.height() < row.height())
            << "Dinner's row " << row.top() << ".." << row.bottom() << " in a list " << routines->viewport()->height()
            << " high";
        return QPoint(row.left() + 12, shown.center().y());
    };
    const auto chosen = [&] { return d.qvlst[0]->Text(); };
    const auto wholeInView = [&] {
        const QListWidgetItem* item = routines->findItems("Dinner", Qt::MatchExactly).value(0);
        return routines->viewport()->rect().contains(routines->visualItemRect(item));
    };

    QTest::mouseClick(routines->viewport(), Qt::LeftButton, {}, dinner());
    EXPECT_EQ(chosen(), "Dinner");
    EXPECT_TRUE(QTest::qWaitFor(wholeInView)) << "Dinner is still cut";
    QTest::mouseClick(routines->viewport(), Qt::LeftButton, Qt::ControlModifier, dinner());
    EXPECT_EQ(chosen(), "Dinner");
    Pick("9:00 PM", "Ann");
    QTest::mouseClick(d.qvcmd[0], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Rows(), QStringList({"9:00 PM,Dinner,Ann"}));

    ChooseRoutine("Bath");
    Pick("8:00 PM", "Bob");
    const QPoint at = dinner();
    QTest::mousePress(routines->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(routines->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(routines->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(routines->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(chosen(), "Dinner");
    EXPECT_EQ(Rows(), QStringList({"8:00 PM,Dinner,Bob", "9:00 PM,Dinner,Ann"}));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
}
