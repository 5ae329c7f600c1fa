// The keys and the wheel of the program's drop-downs, pressed and turned as the
// user does: Tab in an open list or calendar takes what it highlights and goes
// on to the next control; a chooser's lines that are no choice are passed over
// by the wheel and the arrows on the closed box, and picked from the open list
// they change nothing.
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvtext3.h"
#include "controls/tabkeys.h"
#include "controls_test_util.h"
#include "platform/vbdate.h"
#include "platform/variant.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace ctltest;
using namespace modControls;

namespace {

// Where the keyboard sends a key: the open pop-up's focus, else the focus.
QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = KeyTarget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

// One notch of the wheel over the widget, away from the user (up) or toward.
void Wheel(QWidget* w, bool up) {
    const QPoint at = w->rect().center();
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    QApplication::processEvents();
}

bool Holds(QWidget* control) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

const QString kSeparator = QStringLiteral("------------");
// A chooser's lines as a statement list has them: a blank line, separators round a heading.
const QStringList kLines = {"Summary", "Detailed", "", kSeparator, "Forms", kSeparator, "Form 940", "Form 941", ""};
bool IsChoice(const QString& line) { return !line.trimmed().isEmpty() && line != kSeparator && line != "Forms"; }

class DropDownKeys : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenMetricsForTests(15, 15, QSize(800, 600));
        host = MakeHost(QSize(500, 300), QPoint(0, 0));
    }
    void TearDown() override {
        host.reset();
        SetScreenMetricsForTests(0, 0);
    }
    template <class C> C* Add(int tabIndex, int y) {
        auto* c = new C(host.get());
        c->setTabIndex(tabIndex);
        c->move(10, y);
        return c;
    }
    static void Fill(QvComboBase* c, const QStringList& items) {
        for (const QString& s : items)
            c->AddItem(s);
    }
    std::unique_ptr<QWidget> host;
};

} // namespace

// Alt+Down or F4 opens the list, Down highlights the next line, Tab takes it
// with one Click, closes the list and goes to the next control by TabIndex;
// Shift+Tab the same to the control before. Tab on a line left as it was picks
// it again (one Click). The editable box does the same.
TEST_F(DropDownKeys, TabInAnOpenListTakesTheHighlightedLineAndGoesOn) {
    auto* before = Add<QvText3>(1, 10);
    auto* list = Add<QvCboList3>(2, 50);
    auto* editable = Add<QvCbo3>(3, 90);
    auto* after = Add<QvText3>(4, 130);
    Fill(list, {"Today", "Yesterday", "Last 7 Days"});
    Fill(editable, {"Regular", "Bonus", "Back Pay"});
    list->setListIndex(0);
    editable->setListIndex(0);
    ShowActive(host.get());

    struct Case {
        const char* name;
        QvComboBase* box;
        Qt::Key open;
        Qt::KeyboardModifiers openModifiers;
        int downs;
        Qt::KeyboardModifiers tab;
        int chosen;
        QWidget* next;
    };
    const Case cases[] = {
        {"Alt+Down, Down, Tab", list, Qt::Key_Down, Qt::AltModifier, 1, Qt::NoModifier, 1, editable},
        {"F4, Down, Shift+Tab", list, Qt::Key_F4, Qt::NoModifier, 1, Qt::ShiftModifier, 2, before},
        {"F4, Tab on the line shown", list, Qt::Key_F4, Qt::NoModifier, 0, Qt::NoModifier, 2, editable},
        {"editable: Alt+Down, Down, Down, Tab", editable, Qt::Key_Down, Qt::AltModifier, 2, Qt::NoModifier, 2, after},
    };
    // One log a box: its handlers stay connected as long as the box lives.
    EventLog listLog(list), editableLog(editable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(Holds(c.box));
        EventLog& log = c.box == list ? listLog : editableLog;
        log.events.clear();
        Press(c.open, c.openModifiers);
        QAbstractItemView* open = c.box->InnerBox()->view();
        ASSERT_TRUE(open->isVisible());
        for (int i = 0; i < c.downs; ++i)
            Press(Qt::Key_Down);
        ASSERT_EQ(open->currentIndex().row(), c.chosen);
        Press(Qt::Key_Tab, c.tab);
        EXPECT_FALSE(open->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(c.box->ListIndex(), c.chosen);
        EXPECT_EQ(log.events.count("Click"), 1) << log.events.join(", ").toStdString();
        EXPECT_TRUE(Holds(c.next)) << "the focus is on "
                                   << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                   : "nothing");
    }
    if (QApplication::focusWidget())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// The calendar of a date picker: a click on its arrow opens it, Down goes a
// week on, Tab keeps that day, closes the calendar and goes on to the next
// control.
TEST_F(DropDownKeys, TabInAnOpenCalendarKeepsTheHighlightedDayAndGoesOn) {
    auto* picker = Add<QvDT3>(1, 10);
    auto* after = Add<QvText3>(2, 60);
    picker->setValue(vb::Variant(QStringLiteral("3/13/2024")));
    ShowActive(host.get());
    picker->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(Holds(picker));
    auto* field = picker->findChild<QDateTimeEdit*>();
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 6, field->height() / 2));
    QApplication::processEvents();
    QWidget* calendar = QApplication::activePopupWidget();
    ASSERT_NE(calendar, nullptr);
    ASSERT_NE(calendar->findChild<QCalendarWidget*>(), nullptr);
    Press(Qt::Key_Down);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(field->date(), QDate(2024, 3, 20));
    EXPECT_TRUE(Holds(after));
}

// The keyboard opens a picker's calendar as the arrow does: Alt+Down opens it
// (once: one DropDown) with the picker's date, a locked picker's too; Esc
// closes it with the date as it was, Alt+Up with the day it highlights (a
// locked picker keeps its date all the same, its calendar too). The focus is the picker's again,
// and Alt+Down opens the calendar anew. A picker with spin buttons has no
// calendar: Alt+Down steps its part as Down does. F4 opens nothing: it is the
// main window's key.
TEST_F(DropDownKeys, AltDownOpensAPickersCalendarEscOrAltUpClosesIt) {
    auto* picker = Add<QvDT3>(1, 10);
    auto* time = Add<QvDT3>(2, 60);
    time->setDateFormat(3);
    time->setCustomFormat(QStringLiteral("h:mm tt"));
    time->setUpDown(true);
    ShowActive(host.get());
    auto* field = picker->findChild<QDateTimeEdit*>();
    ASSERT_NE(field, nullptr);

    struct Case {
        const char* name;
        bool locked;
        Qt::KeyboardModifiers closeModifiers;  // Alt+Up or, with none, Esc
        QDate after;
    };
    const Case cases[] = {
        {"Alt+Down, Down, Esc", false, Qt::NoModifier, QDate(2024, 3, 13)},
        {"Alt+Down, Down, Alt+Up", false, Qt::AltModifier, QDate(2024, 3, 20)},
        {"locked: Alt+Down, Down, Esc", true, Qt::NoModifier, QDate(2024, 3, 13)},
        {"locked: Alt+Down, Down, Alt+Up", true, Qt::AltModifier, QDate(2024, 3, 13)},
    };
    EventLog log(picker);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picker->setLocked(false);
        picker->setValue(vb::Variant(QStringLiteral("3/13/2024")));
        picker->setLocked(c.locked);
        picker->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(Holds(picker));
        log.events.clear();
        Press(Qt::Key_Down, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << "Alt+Down opened no calendar";
        QCalendarWidget* calendar = popup->findChild<QCalendarWidget*>();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 13));
        EXPECT_EQ(field->date(), QDate(2024, 3, 13)) << "Alt+Down stepped the field";
        EXPECT_EQ(log.events.count("DropDown"), 1);
        Press(Qt::Key_Down);
        // A locked picker undoes the move as it comes.
        EXPECT_EQ(calendar->selectedDate(), c.locked ? QDate(2024, 3, 13) : QDate(2024, 3, 20));
        Press(c.closeModifiers ? Qt::Key_Up : Qt::Key_Escape, c.closeModifiers);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(field->date(), c.after);
        EXPECT_EQ(vb::CDate(picker->Value()), vb::DateSerial(c.after.year(), c.after.month(), c.after.day()));
        EXPECT_TRUE(Holds(picker));
        // The next Alt+Down opens it again.
        Press(Qt::Key_Down, Qt::AltModifier);
        ASSERT_EQ(QApplication::activePopupWidget(), popup);
        Press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(field->date(), c.after);
    }
    picker->setLocked(false);

    // F4 is no key of the picker's.
    picker->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    Press(Qt::Key_F4);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // The time picker steps its hour back by Alt+Down, as by Down.
    time->setValue(vb::Variant(QStringLiteral("3:15 PM")));
    time->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(Holds(time));
    auto* timeField = time->findChild<QDateTimeEdit*>();
    timeField->setCurrentSection(QDateTimeEdit::HourSection);
    Press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(timeField->time().hour(), 14);
    Press(Qt::Key_Down);
    EXPECT_EQ(timeField->time().hour(), 13);
}

// The wheel on the closed chooser steps over the blank, separator and heading
// lines to the next choice each way, and stays at either end; the arrow keys
// do the same. Each step is one Click.
TEST_F(DropDownKeys, TheWheelAndTheArrowsOnAClosedChooserPassOverLinesThatAreNoChoice) {
    auto* chooser = Add<QvCboList3>(1, 10);
    Fill(chooser, kLines);
    chooser->setChoiceRule(IsChoice);
    chooser->setListIndex(0);
    ShowActive(host.get());
    chooser->setFocus();
    QApplication::processEvents();
    const auto shown = [chooser] { return chooser->List(chooser->ListIndex()); };
    const QStringList down = {"Summary", "Detailed", "Form 940", "Form 941", "Form 941"};
    const QStringList up = {"Form 941", "Form 940", "Detailed", "Summary", "Summary"};
    EventLog log(chooser);
    for (const bool wheel : {true, false}) {
        SCOPED_TRACE(wheel ? "wheel" : "arrows");
        const auto step = [&](bool toward) {
            if (wheel)
                Wheel(chooser->InnerBox(), !toward);
            else
                Press(toward ? Qt::Key_Down : Qt::Key_Up);
        };
        log.events.clear();
        QStringList went{shown()};
        for (int i = 1; i < down.size(); ++i) {
            step(true);
            went << shown();
        }
        EXPECT_EQ(went, down);
        EXPECT_EQ(log.events.count("Click"), 3);
        went = QStringList{shown()};
        for (int i = 1; i < up.size(); ++i) {
            step(false);
            went << shown();
        }
        EXPECT_EQ(went, up);
        EXPECT_EQ(log.events.count("Click"), 6);
    }
    // Without a rule every line is a choice, as the box has it.
    auto* plain = Add<QvCboList3>(2, 50);
    Fill(plain, kLines);
    plain->setListIndex(1);
    plain->show();
    Wheel(plain->InnerBox(), false);
    EXPECT_EQ(plain->ListIndex(), 2);
}

// A separator, heading or blank line picked from the open list by Enter, by a
// click or by Tab leaves the choice shown and runs no Click; code may still
// select such a line.
TEST_F(DropDownKeys, ALineThatIsNoChoicePickedFromTheOpenListChangesNothing) {
    auto* chooser = Add<QvCboList3>(1, 10);
    auto* after = Add<QvText3>(2, 60);
    Fill(chooser, kLines);
    chooser->setChoiceRule(IsChoice);
    chooser->setListIndex(1);
    ShowActive(host.get());
    struct Case {
        const char* name;
        int line;
        int how;  // 0 Enter, 1 click, 2 Tab
    };
    const Case cases[] = {{"blank by Enter", 2, 0}, {"separator by a click", 3, 1}, {"heading by Tab", 4, 2}};
    EventLog log(chooser);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chooser->setFocus();
        QApplication::processEvents();
        log.events.clear();
        Press(Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* open = chooser->InnerBox()->view();
        ASSERT_TRUE(open->isVisible());
        while (open->currentIndex().row() < c.line)
            Press(Qt::Key_Down);
        ASSERT_EQ(open->currentIndex().row(), c.line);
        if (c.how == 0) {
            Press(Qt::Key_Return);
        } else if (c.how == 1) {
            const QRect row = open->visualRect(open->currentIndex());
            QTest::mouseClick(open->viewport(), Qt::LeftButton, {}, row.center());
            QApplication::processEvents();
        } else {
            Press(Qt::Key_Tab);
            EXPECT_TRUE(Holds(after));
        }
        if (open->isVisible())
            Press(Qt::Key_Escape);
        EXPECT_EQ(chooser->List(chooser->ListIndex()), "Detailed");
        EXPECT_EQ(log.events.count("Click"), 0) << log.events.join(", ").toStdString();
    }
    chooser->setListIndex(3);
    EXPECT_EQ(chooser->ListIndex(), 3);
}
