#include "controls/qvdt3.h"
#include "controls_test_util.h"
#include "platform/format.h"
#include "testsupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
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

// A whole value typed over the whole selection of a box, key by key, the keys
// going to the widget that has the focus, as a person types them.
class TypedOverTest : public quorvtest::Fixture {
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
    // A fresh box for each case.
    void Rebuild() {
        host = MakeHost(QSize(400, 300), QPoint(0, 0));
        dt = new QvDT3(host.get());
        dt->setGeometry(10, 10, 200, 30);
        next = new QLineEdit(host.get());
        next->setGeometry(10, 60, 100, 24);
        ShowActive(host.get());
    }
    void Kind(const QString& custom) {
        if (!custom.isEmpty()) {
            dt->setDateFormat(3);
            dt->setCustomFormat(custom);
        }
    }
    // Focus on the box, everything selected, the text typed; the keys to the focus widget.
    void TypeOverAll(const QString& text, bool shownAsTyped = true) {
        dt->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), dt->Picker());
        Key(QApplication::focusWidget(), Qt::Key_A, "a", Qt::ControlModifier);
        QLineEdit* field = dt->Picker()->findChild<QLineEdit*>();
        ASSERT_EQ(field->selectedText(), field->text());
        for (const QChar c : text) {
            const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
            Key(QApplication::focusWidget(), key, QString(c));
        }
        if (shownAsTyped)
            EXPECT_EQ(field->text(), text) << "shown as typed";
    }
    void Tab() {
        Key(QApplication::focusWidget(), Qt::Key_Tab, "\t");
        QApplication::processEvents();
    }
    std::unique_ptr<QWidget> host;
    QvDT3* dt;
    QLineEdit* next;
};

struct TypedCase {
    const char* format;  // "" the plain date
    QDateTime before;
    const char* typed;
    QDateTime after;  // invalid: refused
};

} // namespace

TEST_F(TypedOverTest, AWholeValueTypedOverTheWholeTextIsTakenAsTypedOrRefused) {
    const QDateTime dec13(QDate(2026, 12, 13), QTime(9, 30));
    const TypedCase cases[] = {
        {"", dec13, "4/2/1990", QDateTime(QDate(1990, 4, 2), QTime(9, 30))},
        {"", QDateTime(QDate(2026, 11, 2), QTime(9, 30)), "12/2/2026", QDateTime(QDate(2026, 12, 2), QTime(9, 30))},
        {"", dec13, "4/2/90", QDateTime(QDate(1990, 4, 2), QTime(9, 30))},
        {"", dec13, "2/30/1990", QDateTime()},
        {"", dec13, "4/2", QDateTime(QDate(2026, 4, 2), QTime(9, 30))},  // this year's, as the program reads it
        {"", dec13, "13/45/2026", QDateTime()},
        {"", dec13, "tomorrow", QDateTime()},
        {"h:mm tt", dec13, "8:15 PM", QDateTime(QDate(2026, 12, 13), QTime(20, 15))},
        {"h:mm tt", dec13, "7:05 am", QDateTime(QDate(2026, 12, 13), QTime(7, 5))},
        {"h:mm tt", dec13, "25:00", QDateTime()},
        {"MMMM yyyy", dec13, "April 1990", QDateTime(QDate(1990, 4, 13), QTime(9, 30))},
        {"MMMM yyyy", dec13, "Smarch 1990", QDateTime()},
        {"yyyy", dec13, "1990", QDateTime(QDate(1990, 12, 13), QTime(9, 30))},
        {"yyyy", dec13, "90", QDateTime()},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.typed);
        Rebuild();
        Kind(QString::fromLatin1(c.format));
        dt->setValue(vb::Variant(vb::Date::fromQDateTime(c.before)));
        int changes = 0;
        QObject::connect(dt, &QvControl::Change, dt, [&] { ++changes; });
        msgBoxes.calls.clear();
        TypeOverAll(QString::fromLatin1(c.typed));
        Tab();
        if (c.after.isValid()) {
            EXPECT_EQ(dt->Picker()->dateTime(), c.after);
            EXPECT_EQ(vb::CDate(dt->Value()).toQDateTime(), c.after);
            EXPECT_TRUE(msgBoxes.calls.empty());
            EXPECT_EQ(QApplication::focusWidget(), next) << "Tab leaves the box";
        } else {
            EXPECT_EQ(dt->Picker()->dateTime(), c.before) << "never another value";
            EXPECT_EQ(changes, 0);
            ASSERT_EQ(msgBoxes.calls.size(), 1u);
            EXPECT_TRUE(msgBoxes.calls[0].prompt.startsWith("Invalid ")) << msgBoxes.calls[0].prompt.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), dt->Picker()) << "the box keeps the focus";
            EXPECT_EQ(dt->Picker()->findChild<QLineEdit*>()->text(), QLocale::c().toString(c.before, dt->Picker()->displayFormat()));
        }
    }
}

// Escape puts the value back; Backspace takes back the last key; leaving by a
// click elsewhere reads the typed value as Tab does; a refused value left by a
// click gets its message once the focus has moved.
TEST_F(TypedOverTest, EscapeBackspaceAndLeavingByTheMouse) {
    dt->setValue(vb::Variant(vb::DateSerial(2026, 12, 13)));
    TypeOverAll("4/2/19900");
    Key(QApplication::focusWidget(), Qt::Key_Backspace, "\b");
    EXPECT_EQ(dt->Picker()->findChild<QLineEdit*>()->text(), "4/2/1990");
    Key(QApplication::focusWidget(), Qt::Key_Escape, "\x1b");
    EXPECT_EQ(dt->Picker()->findChild<QLineEdit*>()->text(), "12/13/2026");
    EXPECT_EQ(dt->Picker()->date(), QDate(2026, 12, 13));

    TypeOverAll("4/2/1990");
    next->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dt->Picker()->date(), QDate(1990, 4, 2));
    EXPECT_TRUE(msgBoxes.calls.empty());

    TypeOverAll("13/45/2026");
    next->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dt->Picker()->date(), QDate(1990, 4, 2));
    ASSERT_EQ(msgBoxes.calls.size(), 1u);
    EXPECT_EQ(msgBoxes.calls[0].prompt, "Invalid date.\r\n\r\nType a valid date and try again.     \r\n\r\n");
}

// What stays as it was: typing into one selected part, the arrow keys, and a
// locked box's undo.
TEST_F(TypedOverTest, OnePartArrowsAndLockedStayAsTheyWere) {
    dt->setValue(vb::Variant(vb::DateSerial(2026, 12, 13)));
    dt->setFocus();
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    dt->Picker()->setSelectedSection(QDateTimeEdit::MonthSection);
    Key(focus, Qt::Key_4, "4");
    Tab();
    EXPECT_EQ(dt->Picker()->date(), QDate(2026, 4, 13));
    EXPECT_EQ(QApplication::focusWidget(), focus) << "Tab moves to the next part";
    dt->Picker()->setSelectedSection(QDateTimeEdit::DaySection);
    Key(focus, Qt::Key_Up);
    EXPECT_EQ(dt->Picker()->date(), QDate(2026, 4, 14));

    dt->setLocked(true);
    TypeOverAll("5/6/2020", false);
    Tab();
    EXPECT_EQ(dt->Picker()->date(), QDate(2026, 4, 14));
    EXPECT_TRUE(msgBoxes.calls.empty());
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
