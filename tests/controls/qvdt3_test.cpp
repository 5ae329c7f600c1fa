#include "controls/qvdt3.h"
#include "core/ui/locindephotkeys.h"
#include "controls/qvlabel3.h"
#include "controls/qvchoice.h"
#include "controls_test_util.h"
#include "platform/format.h"
#include "testsupport.h"
#include "textclick.h"
#include "presses.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QDialog>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace ctltest;
using namespace modControls;

namespace {

class DateTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenMetricsForTests(15, 15, QSize(800, 600));
        vb::SetClockForTests(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        host = MakeHost(QSize(400, 300), QPoint(0, 0));
        dt = new QvDT3(host.get());
        dt->setGeometry(10, 10, 150, 30);
        log = std::make_unique<EventLog>(dt);
    }
    void TearDown() override {
        vb::SetClockForTests(std::nullopt);
        SetScreenMetricsForTests(0, 0);
    }
    // The user changes the date in the picker.
    void UserPicks(QDate d) { dt->Picker()->setDate(d); }
    std::unique_ptr<QWidget> host;
    QvDT3* dt;
    std::unique_ptr<EventLog> log;
};

} // namespace

TEST_F(DateTest, ValueTakesDatesAndTimeTexts) {
    dt->setValue(vb::Variant(vb::DateSerial(2026, 3, 4)));
    EXPECT_EQ(vb::CDate(dt->Value()), vb::DateSerial(2026, 3, 4));
    EXPECT_EQ(dt->ValueText(), vb::FormatDateTime(vb::DateSerial(2026, 3, 4)));
    dt->setDateFormat(3);
    dt->setCustomFormat("h:mm tt");
    dt->setUpDown(true);
    dt->setValue(vb::Variant(QString("3:15 PM")));
    EXPECT_EQ(vb::Hour(vb::CDate(dt->Value())), 15);
    EXPECT_EQ(vb::Minute(vb::CDate(dt->Value())), 15);
    EXPECT_EQ(dt->ValueText(), "3:15 PM");
    // A text that names no date leaves the picker's date; ValueText still takes the text.
    const vb::Variant before = dt->Value();
    dt->setValue(vb::Variant(QString("")));
    EXPECT_EQ(vb::CDate(dt->Value()), vb::CDate(before));
    EXPECT_EQ(dt->ValueText(), "");
}

TEST_F(DateTest, EmptyValueThroughTheCheckBox) {
    dt->setValue(vb::Variant::null());  // no check box: the picker keeps its date
    EXPECT_FALSE(dt->Value().isNull());
    dt->setCheckBox(true);
    dt->setValue(vb::Variant(vb::DateSerial(2026, 1, 2)));
    dt->setValue(vb::Variant::null());
    EXPECT_TRUE(dt->Value().isNull());
    EXPECT_EQ(dt->ValueText(), vb::FormatDateTime(vb::DateSerial(2026, 1, 2)));  // Null has no text form
    dt->setLocked(true);
    dt->setValue(vb::Variant::null());
    EXPECT_TRUE(dt->Locked());
    dt->setValue(vb::Variant(vb::DateSerial(2026, 5, 6)));
    EXPECT_FALSE(dt->Value().isNull());
    EXPECT_EQ(vb::Month(vb::CDate(dt->Value())), 5);
}

TEST_F(DateTest, LockedUndoesTheUserButTakesCode) {
    dt->setLocked(true);
    log->clear();
    dt->setValue(vb::Variant(vb::DateSerial(2026, 7, 1)));
    EXPECT_EQ(log->count("Change"), 1);  // code's change passes while unlocked for it
    EXPECT_TRUE(dt->Locked());
    log->clear();
    UserPicks(QDate(2026, 7, 9));
    EXPECT_EQ(vb::Day(vb::CDate(dt->Value())), 1);
    EXPECT_EQ(log->count("Change"), 0);
    // Never set by code: the first change snaps to the moment of that change, and stays there.
    QvDT3 fresh(host.get());
    EventLog freshLog(&fresh);
    fresh.setLocked(true);
    fresh.Picker()->setDate(QDate(2020, 1, 1));
    EXPECT_EQ(vb::CDate(fresh.Value()), vb::DateSerial(2026, 12, 12) + 9.5 / 24);
    vb::SetClockForTests(QDateTime(QDate(2027, 1, 1), QTime(8, 0)));
    fresh.Picker()->setDate(QDate(2021, 1, 1));
    EXPECT_EQ(vb::Year(vb::CDate(fresh.Value())), 2026);
    EXPECT_EQ(freshLog.count("Change"), 0);
    dt->setLocked(false);
    UserPicks(QDate(2026, 7, 9));
    EXPECT_EQ(log->count("Change"), 1);
}

TEST_F(DateTest, TheUsersPickIsTheValueTextAndWhatALockHolds) {
    dt->setValue(vb::Variant(QString("2/1/27")));
    ShowActive(host.get());
    dt->Picker()->setFocus();
    dt->Picker()->setCurrentSection(QDateTimeEdit::MonthSection);
    Key(dt->Picker(), Qt::Key_Up); // the user steps the month on
    EXPECT_EQ(vb::CDate(dt->Value()), vb::DateSerial(2027, 3, 1));
    EXPECT_EQ(dt->ValueText(), vb::FormatDateTime(vb::DateSerial(2027, 3, 1)));
    // Locked afterwards, the picker comes back to the user's pick, not to the value code gave.
    dt->setLocked(true);
    Key(dt->Picker(), Qt::Key_Up);
    EXPECT_EQ(vb::CDate(dt->Value()), vb::DateSerial(2027, 3, 1));
    // A cleared check box is no date: the text stays the last one.
    dt->setLocked(false);
    dt->setCheckBox(true);
    dt->PickerCheckBox()->setChecked(false);
    EXPECT_TRUE(dt->Value().isNull());
    EXPECT_EQ(dt->ValueText(), vb::FormatDateTime(vb::DateSerial(2027, 3, 1)));
}

TEST_F(DateTest, FocusRectangleMouseOffsetsAndMenu) {
    ShowActive(host.get());
    dt->Picker()->setFocus();
    EXPECT_TRUE(dt->HasFocus());
    EXPECT_EQ(dt->Picker()->geometry(), QRect(2, 2, 146, 26));
    auto* other = new QDateTimeEdit(host.get());
    other->move(10, 100);
    other->show();
    other->setFocus();
    EXPECT_FALSE(dt->HasFocus());
    log->clear();
    Press(dt->Picker(), Qt::LeftButton, QPoint(100 / 15, 1));
    EXPECT_EQ(log->events.value(0), "MouseDown 1 120 45");  // 6 px + 2 px of margin, in twips
    Release(dt->Picker(), Qt::LeftButton, QPoint(6, 1));
    EXPECT_FALSE(log->events.join(",").contains("MouseUp"));
    dt->setWhatsThisHelpId(0);
    Release(dt->Picker(), Qt::RightButton, QPoint(6, 1));
    EXPECT_FALSE(dt->WhatsThisMenu()->isVisible());
    EXPECT_FALSE(log->events.join(",").contains("MouseUp"));
    dt->setShowWhatsThisMenu(false);
    Release(dt->Picker(), Qt::RightButton, QPoint(6, 1));
    EXPECT_TRUE(log->events.join(",").contains("MouseUp 2"));
    dt->setShowWhatsThisMenu(true);
    dt->setWhatsThisHelpId(44);
    dt->Picker()->setFocus();
    Key(dt->Picker(), Qt::Key_Menu);
    EXPECT_EQ(dt->LastMenuPos(), dt->mapToGlobal(QPoint(8, 8)));
    CloseMenu(dt);
}

TEST_F(DateTest, StoredProperties) {
    dt->setForeColor(0x123456);
    dt->setCalendarTitleBackColor(0xFF8080);
    dt->setDateFormat(3);
    dt->setCustomFormat("MMMM yyyy");
    PropertyBag bag;
    dt->WriteProperties(bag);
    EXPECT_FALSE(bag.Contains("ObjectID"));
    QvDT3 loaded(host.get());
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.ForeColor(), 0x123456);
    EXPECT_EQ(loaded.CalendarTitleBackColor(), 0xFF8080);
    EXPECT_EQ(loaded.CustomFormat(), "MMMM yyyy");
    EXPECT_EQ(loaded.ValueText(), "");  // loading does not set ValueText
    PropertyBag empty;
    loaded.ReadProperties(empty);
    EXPECT_EQ(loaded.ForeColor(), 0);
    EXPECT_EQ(loaded.DateFormat(), 1);
}

// A new picker holds its container's text colour as ForeColor.
TEST_F(DateTest, NewPickerTakesTheContainersTextColour) {
    QWidget container;
    QPalette p = container.palette();
    p.setColor(QPalette::WindowText, QColor(0x12, 0x34, 0x56));
    container.setPalette(p);
    QvDT3 picker(&container);
    EXPECT_EQ(picker.ForeColor(), QColorToVbColor(QColor(0x12, 0x34, 0x56)));
}

// The sections of the date edit stand in for callback fields: each is sized
// through FormatSize, and a key in one raises CallbackKeyDown, whose answer
// becomes the date.
TEST_F(DateTest, SectionsRaiseFormatSizeAndCallbackKeyDown) {
    QStringList sized;
    QObject::connect(dt, &QvDT3::FormatSize, dt,
                     [&](const QString& field, int16_t& size) { sized << QString("%1 %2").arg(field).arg(size); });
    dt->setDateFormat(3);
    dt->setCustomFormat("MMMM yyyy");
    EXPECT_EQ(dt->CallbackFields(), (QStringList{"MMMM", "yyyy"}));
    EXPECT_EQ(sized.mid(sized.size() - 2), (QStringList{"MMMM 8", "yyyy 4"})); // December 2026
    QString field;
    int16_t keyCode = 0;
    QObject::connect(dt, &QvDT3::CallbackKeyDown, dt,
                     [&](int16_t code, int16_t, const QString& f, vb::Date& date) {
                         keyCode = code;
                         field = f;
                         if (code == vbKeyDown)
                             date = vb::DateSerial(2027, 1, 1);
                     });
    ShowActive(host.get());
    dt->Picker()->setFocus();
    dt->Picker()->setCurrentSection(QDateTimeEdit::YearSection);
    KeyDown(dt->Picker(), Qt::Key_Down);
    EXPECT_EQ(keyCode, vbKeyDown);
    EXPECT_EQ(field, "yyyy");
    EXPECT_EQ(dt->Picker()->date(), QDate(2027, 1, 1));
}

namespace {

// What a person types into a box, key by key, each key sent as a key click to
// the widget that has the focus, the box reached with Tab.
class TypingTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        quorvtest::Fixture::SetUp();
        SetScreenMetricsForTests(15, 15, QSize(800, 600));
        vb::SetClockForTests(QDateTime(QDate(2026, 12, 13), QTime(9, 30)));
        Rebuild();
    }
    void TearDown() override {
        host.reset();
        vb::SetClockForTests(std::nullopt);
        SetScreenMetricsForTests(0, 0);
        quorvtest::Fixture::TearDown();
    }
    // A fresh box for each case, between two text boxes in the tab order.
    void Rebuild(const QString& custom = QString()) {
        host = MakeHost(QSize(400, 300), QPoint(0, 0));
        prev = new QLineEdit(host.get());
        prev->setGeometry(10, 10, 100, 24);
        dt = new QvDT3(host.get());
        dt->setGeometry(10, 40, 220, 30);
        if (!custom.isEmpty()) {
            dt->setDateFormat(3);
            dt->setCustomFormat(custom);
        }
        next = new QLineEdit(host.get());
        next->setGeometry(10, 80, 100, 24);
        ShowActive(host.get());
    }
    QLineEdit* Field() const { return dt->Picker()->findChild<QLineEdit*>(); }
    // The text of the box's part, and a click (or a double-click) inside it.
    QString PartText(int part) const {
        return Field()->text().split(QRegularExpression("[^0-9A-Za-z]+"), Qt::SkipEmptyParts).value(part);
    }
    void ClickPart(int part, bool twice = false) {
        const QString text = Field()->text();
        const QRegularExpressionMatch m = [&] {
            auto it = QRegularExpression("[0-9A-Za-z]+").globalMatch(text);
            QRegularExpressionMatch match;
            for (int i = 0; i <= part && it.hasNext(); ++i)
                match = it.next();
            return match;
        }();
        ASSERT_TRUE(m.hasMatch());
        // A point whose caret falls inside the part (or right after its one character).
        ASSERT_TRUE(quorvtest::ClickAtCaret(Field(), int(m.capturedStart()) + 1, twice));
    }
    static void Click(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), m);
        QApplication::processEvents();
    }
    static void Type(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QApplication::processEvents();
    }
    std::unique_ptr<QWidget> host;
    QLineEdit* prev;
    QvDT3* dt;
    QLineEdit* next;
};

// How the box was entered and what of its text is selected when the typing starts.
enum class Selected {
    First,    // Tab into the box: its first part
    Last,     // Shift+Tab into the box from the next one: its last part
    All,      // Ctrl+A
    Several,  // the first two parts and the separator between them
    CaretEnd, // no selection, the caret after the last character
    Click0,   // a click on the first part, the box reached with Tab first
    Click1,   // a click on the second part
    Click2,   // a click on the third part
    Double1,  // a double-click on the second part
};

struct TypingCase {
    const char* format;  // "" the plain date
    Selected selected;
    const char* typed;
    QDateTime after;  // invalid: refused
};

} // namespace

// In every selection state and every kind of box, what is typed is the value,
// or it is refused with the kind's message and the value stays. One part typed
// into edits that part; a separator ends the part and goes on to the next.
TEST_F(TypingTest, TypedValuesAreTakenAsTypedOrRefused) {
    const QTime t930(9, 30);
    const auto on = [&](int y, int m, int d, QTime t = QTime(9, 30)) { return QDateTime(QDate(y, m, d), t); };
    const TypingCase cases[] = {
        // Dates.
        {"", Selected::First, "11/2/2026", on(2026, 11, 2)},  // not 11/13/2202
        {"", Selected::First, "4/2/1990", on(1990, 4, 2)},
        {"", Selected::First, "3", on(2026, 3, 13)},
        {"", Selected::First, "13", QDateTime()},
        {"", Selected::First, "/5", on(2026, 12, 5)},  // the month kept, the day typed
        {"", Selected::Last, "2030", on(2030, 12, 13)},
        {"", Selected::Last, "20300", QDateTime()},
        {"", Selected::All, "4/2/1990", on(1990, 4, 2)},
        {"", Selected::All, "4/2/90", on(1990, 4, 2)},
        {"", Selected::All, "2/30/1990", QDateTime()},
        {"", Selected::All, "tomorrow", QDateTime()},
        {"", Selected::Several, "1/5", on(2026, 1, 5)},
        {"", Selected::CaretEnd, "\b\b\b\b2031", on(2031, 12, 13)},
        {"", Selected::CaretEnd, "7", QDateTime()},
        // A click selects the part under the mouse: typing replaces it, and a whole
        // date typed from any part is that date.
        {"", Selected::Click0, "11/16/2026", on(2026, 11, 16)},  // not 11/1620/2026
        {"", Selected::Click1, "20", on(2026, 12, 20)},
        {"", Selected::Click1, "11/16/2026", on(2026, 11, 16)},
        {"", Selected::Click2, "2031", on(2031, 12, 13)},
        {"", Selected::Click2, "11/16/2026", on(2026, 11, 16)},
        {"", Selected::Double1, "7", on(2026, 12, 7)},
        {"", Selected::Click1, "32", QDateTime()},
        // A month's name and one number: the number is the day, which the month must have.
        {"", Selected::All, "April 31", QDateTime()},  // not 4/1/1931
        {"", Selected::All, "Feb 30", QDateTime()},
        {"", Selected::All, "Feb 29", QDateTime()},  // 2026 is no leap year
        {"", Selected::All, "Feb 28", on(2026, 2, 28)},
        {"", Selected::All, "April 30", on(2026, 4, 30)},
        {"", Selected::All, "Dec 5", on(2026, 12, 5)},
        {"", Selected::All, "April 2, 1990", on(1990, 4, 2)},
        // ... typed from any part: over the day clicked, "March 4" is no year 2004.
        {"", Selected::Click1, "March 4", on(2026, 3, 4)},
        {"", Selected::Click0, "Dec 5", on(2026, 12, 5)},
        {"", Selected::Click2, "Feb 30", QDateTime()},
        // Two-digit years in the window of 1930-2029 (the clock in 2026).
        {"", Selected::All, "1/5/30", on(1930, 1, 5)},
        {"", Selected::All, "1/5/29", on(2029, 1, 5)},
        {"", Selected::Last, "29", on(2029, 12, 13)},
        // Times of day.
        {"h:mm tt", Selected::First, "6:45 PM", on(2026, 12, 13, QTime(18, 45))},
        {"h:mm tt", Selected::First, "6:45PM", on(2026, 12, 13, QTime(18, 45))},
        {"h:mm tt", Selected::First, "11", on(2026, 12, 13, QTime(11, 30))},
        {"h:mm tt", Selected::First, "13", QDateTime()},
        {"h:mm tt", Selected::Last, "P", on(2026, 12, 13, QTime(21, 30))},
        {"h:mm tt", Selected::All, "8:15 PM", on(2026, 12, 13, QTime(20, 15))},
        {"h:mm tt", Selected::All, "7:05 am", on(2026, 12, 13, QTime(7, 5))},
        {"h:mm tt", Selected::All, "25:00", QDateTime()},
        {"h:mm tt", Selected::Several, "10:05", on(2026, 12, 13, QTime(10, 5))},
        {"h:mm tt", Selected::Click0, "8:50 AM", on(2026, 12, 13, QTime(8, 50))},  // not 87:50 AM:00 AM
        {"h:mm tt", Selected::Click1, "45", on(2026, 12, 13, QTime(9, 45))},
        {"h:mm tt", Selected::Click2, "P", on(2026, 12, 13, QTime(21, 30))},
        {"h:mm tt", Selected::Click1, "8:50 PM", on(2026, 12, 13, QTime(20, 50))},
        // Months.
        {"MMMM yyyy", Selected::First, "April 1990", on(1990, 4, 13)},
        {"MMMM yyyy", Selected::Last, "2027", on(2027, 12, 13)},
        {"MMMM yyyy", Selected::All, "January 2027", on(2027, 1, 13)},
        {"MMMM yyyy", Selected::All, "Smarch 1990", QDateTime()},
        {"MMMM yyyy", Selected::Last, "27", on(2027, 12, 13)},  // two digits give that year
        {"MMMM yyyy", Selected::Last, "31", on(1931, 12, 13)},
        {"MMMM yyyy", Selected::First, "3", on(2026, 3, 13)},   // a number chooses the month
        {"MMMM yyyy", Selected::Click0, "11", on(2026, 11, 13)},
        {"MMMM yyyy", Selected::First, "13", QDateTime()},
        {"MMMM yyyy", Selected::All, "June 27", on(2027, 6, 13)},
        {"MMMM yyyy", Selected::Click1, "June 27", on(2027, 6, 13)},
        // Month and day: the day must be the month's.
        {"MMMM d", Selected::All, "June 31", QDateTime()},  // not June 1
        {"MMMM d", Selected::All, "June 30", on(2026, 6, 30)},
        {"MMMM d", Selected::Last, "32", QDateTime()},
        {"MMMM d", Selected::First, "7", on(2026, 7, 13)},
        {"MMMM dd", Selected::Click1, "9", on(2026, 12, 9)},
        // Years.
        {"yyyy", Selected::First, "1990", on(1990, 12, 13)},
        {"yyyy", Selected::All, "2027", on(2027, 12, 13)},
        {"yyyy", Selected::CaretEnd, "\b\b27", on(2027, 12, 13)},
        {"yyyy", Selected::All, "90", QDateTime()},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " [" + std::to_string(int(c.selected)) + "] " + c.typed);
        Rebuild(QString::fromLatin1(c.format));
        const QDateTime before = on(2026, 12, 13, t930);
        dt->setValue(vb::Variant(vb::Date::fromQDateTime(before)));
        const QString shown = Field()->text();
        int changes = 0;
        QObject::connect(dt, &QvControl::Change, dt, [&] { ++changes; });
        switch (c.selected) {
        case Selected::First:
        case Selected::Several:
        case Selected::CaretEnd:
            prev->setFocus();
            QApplication::processEvents();
            Click(Qt::Key_Tab);
            break;
        case Selected::Last:
            next->setFocus();
            QApplication::processEvents();
            Click(Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Selected::All:
            prev->setFocus();
            QApplication::processEvents();
            Click(Qt::Key_Tab);
            Click(Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(Field()->selectedText(), shown);
            break;
        case Selected::Click0:
        case Selected::Click1:
        case Selected::Click2:
        case Selected::Double1: {
            prev->setFocus();
            QApplication::processEvents();
            Click(Qt::Key_Tab);
            const int part = c.selected == Selected::Click0 ? 0 : c.selected == Selected::Click2 ? 2 : 1;
            ClickPart(part, c.selected == Selected::Double1);
            ASSERT_EQ(Field()->selectedText(), PartText(part));
            break;
        }
        }
        ASSERT_EQ(QApplication::focusWidget(), dt->Picker());
        if (c.selected == Selected::Several)
            Field()->setSelection(0, int(shown.indexOf(QRegularExpression("[^0-9A-Za-z]"), shown.indexOf(QRegularExpression("[^0-9A-Za-z]")) + 1)));
        if (c.selected == Selected::CaretEnd)
            Field()->setCursorPosition(int(shown.size()));
        msgBoxes.calls.clear();
        for (const QChar ch : QString::fromLatin1(c.typed)) {
            if (ch == '\b')
                Click(Qt::Key_Backspace);
            else
                Type(QString(ch));
        }
        Click(Qt::Key_Tab);
        if (c.after.isValid()) {
            EXPECT_EQ(dt->Picker()->dateTime(), c.after);
            EXPECT_EQ(vb::CDate(dt->Value()).toQDateTime(), c.after);
            EXPECT_TRUE(msgBoxes.calls.empty());
            EXPECT_EQ(Field()->text(), QLocale::c().toString(c.after, dt->Picker()->displayFormat()));
        } else {
            EXPECT_EQ(dt->Picker()->dateTime(), before) << "never another value";
            EXPECT_EQ(changes, 0);
            ASSERT_EQ(msgBoxes.calls.size(), 1u);
            const QString format(c.format);
            const QString kind = format.isEmpty() || format.contains('d') ? "date"
                                 : format.startsWith('h')                 ? "time"
                                 : format.startsWith('M')                 ? "month"
                                                                          : "year";
            EXPECT_TRUE(msgBoxes.calls[0].prompt.startsWith("Invalid " + kind + ".")) << msgBoxes.calls[0].prompt.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), dt->Picker()) << "the box keeps the focus";
            EXPECT_EQ(Field()->text(), shown);
        }
    }
}

// Tab and Shift+Tab leave the box from any part, typed in or not; Left and
// Right go to the part before and after, also while a value is typed. Escape
// puts the value back; Backspace takes back the last key; Up and Down step
// nothing while a value is typed.
TEST_F(TypingTest, TabEscapeBackspaceAndArrows) {
    dt->setValue(vb::Variant(vb::DateSerial(2026, 12, 13)));
    prev->setFocus();
    Click(Qt::Key_Tab);
    Type("4");
    Click(Qt::Key_Tab);
    EXPECT_EQ(dt->Picker()->date(), QDate(2026, 4, 13));
    EXPECT_EQ(QApplication::focusWidget(), next) << "out of the box after one part typed";
    Click(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), dt->Picker());
    EXPECT_EQ(dt->Picker()->currentSection(), QDateTimeEdit::YearSection);
    Click(Qt::Key_Left);
    EXPECT_EQ(dt->Picker()->currentSection(), QDateTimeEdit::DaySection);
    EXPECT_EQ(Field()->selectedText(), "13");
    Click(Qt::Key_Up);  // the arrows before typing are the editor's
    EXPECT_EQ(dt->Picker()->date(), QDate(2026, 4, 14));
    Click(Qt::Key_Left);
    Click(Qt::Key_Left);  // the first part stays
    EXPECT_EQ(dt->Picker()->currentSection(), QDateTimeEdit::MonthSection);
    Type("5");
    Click(Qt::Key_Right);  // on to the day while typing
    Type("20");
    Click(Qt::Key_Right);
    Type("2027");
    Click(Qt::Key_Left);  // back to the day
    Type("21");
    Click(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(dt->Picker()->date(), QDate(2027, 5, 21));
    EXPECT_EQ(QApplication::focusWidget(), prev) << "Shift+Tab leaves the box from a middle part";

    Click(Qt::Key_Tab);
    Click(Qt::Key_A, Qt::ControlModifier);
    Type("4/2/19900");
    Click(Qt::Key_Backspace);
    Click(Qt::Key_Down);
    EXPECT_EQ(Field()->text(), "4/2/1990");
    Click(Qt::Key_Escape);
    EXPECT_EQ(Field()->text(), "5/21/2027");
    EXPECT_EQ(dt->Picker()->date(), QDate(2027, 5, 21));

    prev->setFocus();
    Click(Qt::Key_Tab);
    Type("5/6/2027");
    Click(Qt::Key_Tab);
    EXPECT_EQ(dt->Picker()->date(), QDate(2027, 5, 6));
    EXPECT_EQ(QApplication::focusWidget(), next);
    // A time box: Tab from its hour leaves it too.
    Rebuild("h:mm tt");
    dt->setValue(vb::Variant(QString("9:30 AM")));
    prev->setFocus();
    Click(Qt::Key_Tab);
    Click(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(dt->Picker()->time(), QTime(9, 30));
}

// Leaving by the mouse reads the typed value before the press reaches what was
// clicked; a refused value keeps the press from it and the box keeps its value.
TEST_F(TypingTest, APressElsewhereReadsTheTypedValueFirst) {
    auto* button = new QPushButton("OK", host.get());
    button->setGeometry(150, 100, 80, 30);
    button->show();
    QDate seen;
    QObject::connect(button, &QPushButton::clicked, button, [&] { seen = dt->Picker()->date(); });
    dt->setValue(vb::Variant(vb::DateSerial(2026, 12, 13)));
    prev->setFocus();
    Click(Qt::Key_Tab);
    Type("4/2/1990");
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(seen, QDate(1990, 4, 2));
    EXPECT_TRUE(msgBoxes.calls.empty());

    seen = QDate();
    dt->setFocus();
    Click(Qt::Key_A, Qt::ControlModifier);
    Type("13/45/2026");
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(seen.isValid()) << "the button never ran";
    EXPECT_EQ(dt->Picker()->date(), QDate(1990, 4, 2));
    ASSERT_EQ(msgBoxes.calls.size(), 1u);
    EXPECT_EQ(msgBoxes.calls[0].prompt, "Invalid date.\r\n\r\nType a valid date and try again.     \r\n\r\n");
    EXPECT_EQ(QApplication::focusWidget(), dt->Picker());
    // The next click is the button's again.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(seen, QDate(1990, 4, 2));
}

// A command run by an access key, Enter, a function key or a menu item reads
// the value typed before it, with no Tab in between; a value the box cannot
// take is refused and the command does not run.
TEST_F(TypingTest, EveryWayOfRunningACommandSeesTheTypedValue) {
    QDialog dialog;
    dialog.resize(400, 300);
    auto* before = new QLineEdit(&dialog);
    before->setGeometry(10, 10, 100, 24);
    auto* box = new QvDT3(&dialog);
    box->setGeometry(10, 40, 220, 30);
    auto* ok = new QPushButton("&OK", &dialog);
    ok->setGeometry(10, 100, 80, 30);
    ok->setDefault(true);
    auto* menuBar = new QMenuBar(&dialog);
    QMenu* file = menuBar->addMenu("&File");
    QAction* save = file->addAction("&Save");
    auto* refresh = new QAction("Refresh", &dialog);
    refresh->setShortcut(Qt::Key_F5);
    dialog.addAction(refresh);
    QStringList seen;
    const auto record = [&](const QString& how) {
        seen << how + " " + box->Picker()->date().toString("M/d/yyyy");
    };
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] { record("ok"); });
    QObject::connect(save, &QAction::triggered, &dialog, [&] { record("save"); });
    QObject::connect(refresh, &QAction::triggered, &dialog, [&] { record("F5"); });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    box->setValue(vb::Variant(vb::DateSerial(2026, 12, 13)));

    const auto typeThen = [&](const QString& typed, const std::function<void()>& run) {
        before->setFocus();
        QApplication::processEvents();
        Click(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), box->Picker());
        Type(typed);  // into the first part, the state Tab leaves it in
        run();
        ASSERT_TRUE(quorvtest::PressesEnded());  // a button run by its key clicks a moment later
    };
    typeThen("1/2/2027", [] { Click(Qt::Key_O, Qt::AltModifier); });
    typeThen("1/3/2027", [] { Click(Qt::Key_Return); });
    typeThen("1/4/2027", [] { Click(Qt::Key_F5); });
    typeThen("1/5/2027", [&] {
        Click(Qt::Key_F, Qt::AltModifier);  // opens the menu
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_S);
    });
    typeThen("1/6/2027", [&] {  // a menu item picked with the mouse
        QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(file->menuAction()).center());
        QApplication::processEvents();
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(save).center());
    });
    EXPECT_EQ(seen, QStringList({"ok 1/2/2027", "ok 1/3/2027", "F5 1/4/2027", "save 1/5/2027", "save 1/6/2027"}));
    EXPECT_TRUE(msgBoxes.calls.empty());

    // Refused: the message, the old value, and neither the button nor the shortcut runs.
    seen.clear();
    typeThen("2/30/2027", [] { Click(Qt::Key_O, Qt::AltModifier); });
    typeThen("2/31/2027", [] { Click(Qt::Key_Return); });
    typeThen("2/32/2027", [] { Click(Qt::Key_F5); });
    EXPECT_TRUE(seen.isEmpty()) << seen.join(", ").toStdString();
    EXPECT_EQ(box->Picker()->date(), QDate(2027, 1, 6));
    EXPECT_EQ(msgBoxes.calls.size(), 3u);
    EXPECT_EQ(QApplication::focusWidget(), box->Picker());
}

// A letter typed into a box is part of the value and Ctrl+A selects its text:
// neither is the window's access key.
TEST_F(TypingTest, LettersAndCtrlAAreNeverAccessKeys) {
    auto window = MakeHost(QSize(400, 300), QPoint(0, 0));
    auto* tick = new QvChk3(window.get());
    tick->setCaption("&All days");
    modControls::SetControlTabIndex(tick, 0);
    tick->setGeometry(10, 10, 150, 24);
    auto* time = new QvDT3(window.get());
    time->setDateFormat(3);
    time->setCustomFormat("h:mm tt");
    time->setUpDown(true);
    modControls::SetControlTabIndex(time, 1);
    time->setGeometry(10, 40, 150, 30);
    auto* label = new QvLabel3(window.get());
    label->setCaption("Ti&me Out:");
    modControls::SetControlTabIndex(label, 2);
    label->setGeometry(10, 80, 100, 24);
    auto* out = new QvDT3(window.get());
    modControls::SetControlTabIndex(out, 3);
    out->setGeometry(110, 80, 150, 30);
    clsLocIndepHotKeys hotKeys;
    hotKeys.InitLocIndepHK(window.get());
    hotKeys.Attach(window.get());
    ShowActive(window.get());
    time->setValue(vb::Variant(QString("9:30 AM")));
    time->setFocus();
    QApplication::processEvents();
    Click(Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(tick->Value()) << "Ctrl+A ticked the box";
    EXPECT_EQ(QApplication::focusWidget(), time->Picker()) << "Ctrl+A moved the focus";
    Type("6:45 PM");
    EXPECT_EQ(QApplication::focusWidget(), time->Picker()) << "the M of PM moved the focus";
    Click(Qt::Key_Tab);
    EXPECT_EQ(time->Picker()->time(), QTime(18, 45));
    // A locked box takes no typing: its letters are the window's again.
    time->setLocked(true);
    time->setFocus();
    QApplication::processEvents();
    Type("m");
    EXPECT_EQ(QApplication::focusWidget(), out->Picker());
}

// A locked box undoes what is typed, as it undoes every change, and says nothing.
TEST_F(TypingTest, ALockedBoxUndoesTyping) {
    dt->setValue(vb::Variant(vb::DateSerial(2026, 12, 13)));
    dt->setLocked(true);
    EXPECT_FALSE(dt->TakesTyping());
    prev->setFocus();
    Click(Qt::Key_Tab);
    Type("5/6/2020");
    Click(Qt::Key_Tab);
    EXPECT_EQ(dt->Picker()->date(), QDate(2026, 12, 13));
    EXPECT_TRUE(msgBoxes.calls.empty());
    dt->setLocked(false);
    EXPECT_TRUE(dt->TakesTyping());
}

// The drop-down calendar is made when it first opens, with the colours set
// before; a picker never opened has none (a window builds many).
TEST_F(DateTest, CalendarIsMadeAtItsFirstOpenWithItsColours) {
    dt->setCalendarBackColor(0x80FF80);
    dt->setCalendarTitleBackColor(0xFF8080);
    EXPECT_EQ(dt->Picker()->findChild<QCalendarWidget*>(), nullptr);
    host->show();
    QApplication::processEvents();
    QTest::keyClick(dt->Picker(), Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = dt->Picker()->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->palette().color(QPalette::Base), VbColorToQColor(0x80FF80));
    EXPECT_EQ(calendar->palette().color(QPalette::Highlight), VbColorToQColor(0xFF8080));
    calendar->window()->hide();
    // A colour set after it was made reaches it.
    dt->setCalendarBackColor(0x8080FF);
    EXPECT_EQ(calendar->palette().color(QPalette::Base), VbColorToQColor(0x8080FF));
}

// Every weekday's heading of the opened calendar is drawn in the heading's
// text colour on its band, Saturday and Sunday too (the calendar's own red
// had hidden them on a red band); their days in the calendar's text colour.
TEST_F(DateTest, EveryWeekdayHeadingShowsOnItsBand) {
    dt->setCalendarForeColor(0x000000);
    dt->setCalendarTitleBackColor(0x0000FF);  // red
    dt->setCalendarTitleForeColor(0xFFFFFF);
    dt->setValue(vb::Variant(vb::DateSerial(2026, 12, 13)));  // a Sunday
    host->show();
    QApplication::processEvents();
    dt->setFocus();
    QTest::keyClick(dt->Picker(), Qt::Key_Down, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    auto* view = popup->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* days = view->model();
    QStringList headings;
    for (int column = 0; column < days->columnCount(); ++column) {
        const QModelIndex heading = days->index(0, column);
        const QString text = heading.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;  // the corner over the week numbers
        headings << text;
        EXPECT_EQ(heading.data(Qt::BackgroundRole).value<QColor>(), VbColorToQColor(0x0000FF)) << text.toStdString();
        EXPECT_EQ(heading.data(Qt::ForegroundRole).value<QColor>(), VbColorToQColor(0xFFFFFF)) << text.toStdString();
    }
    EXPECT_EQ(headings.size(), 7) << headings.join(' ').toStdString();
    EXPECT_TRUE(headings.contains("Sat") && headings.contains("Sun")) << headings.join(' ').toStdString();
    // The 13th, a Sunday, in the text colour among the other days.
    bool found = false;
    for (int row = 1; row < days->rowCount() && !found; ++row)
        for (int column = 0; column < days->columnCount() && !found; ++column) {
            const QModelIndex day = days->index(row, column);
            if (day.data(Qt::DisplayRole).toString() != "13" || column == 0)
                continue;
            found = true;
            EXPECT_EQ(day.data(Qt::ForegroundRole).value<QColor>(), VbColorToQColor(0x000000));
        }
    EXPECT_TRUE(found);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A date typed and then Alt+Down: the typed date is read first and the calendar
// opens on it; a refused one is told and no calendar opens.
TEST_F(TypingTest, AltDownReadsTheTypedDateBeforeTheCalendarOpens) {
    prev->setFocus();
    Click(Qt::Key_Tab);
    Type("4/2/2024");
    Click(Qt::Key_Down, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->findChild<QCalendarWidget*>()->selectedDate(), QDate(2024, 4, 2));
    EXPECT_EQ(dt->Picker()->date(), QDate(2024, 4, 2));
    QTest::keyClick(popup->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(dt->Picker()->date(), QDate(2024, 4, 2));
    EXPECT_TRUE(msgBoxes.calls.empty());

    Type("13/45/2024");
    Click(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(msgBoxes.calls.size(), 1u);
    EXPECT_EQ(dt->Picker()->date(), QDate(2024, 4, 2));
}
