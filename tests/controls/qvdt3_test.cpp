#include "controls/qvdt3.h"
#include "controls_test_util.h"
#include "platform/format.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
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
