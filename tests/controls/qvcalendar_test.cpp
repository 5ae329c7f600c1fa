#include "controls/qvcalendar.h"
#include "controls/qvdt3.h"
#include "controls_test_util.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFrame>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace ctltest;

namespace {

// The small box a digit typed on a calendar makes, while the date is typed
// (shown only while the calendar is).
QFrame* DateBeingTyped(QCalendarWidget* calendar) {
    for (QObject* child : calendar->children()) {
        auto* frame = qobject_cast<QFrame*>(child);
        if (frame && qstrcmp(frame->metaObject()->className(), "QFrame") == 0)
            return frame;
    }
    return nullptr;
}

void EndDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

struct KeyCount : QObject {
    int keys = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            ++keys;
        return false;
    }
};

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = MakeHost(QSize(400, 300), QPoint(0, 0));
        calendar = new QvCalendar(host.get());
        calendar->setGeometry(10, 10, 300, 220);
        calendar->setSelectedDate(QDate(2026, 12, 15));
        ShowActive(host.get());
        view = calendar->findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        view->setFocus();
    }
    std::unique_ptr<QWidget> host;
    QvCalendar* calendar = nullptr;
    QTableView* view = nullptr;
};

// Ending the typing takes the box away and keeps the date shown; no filter of
// the calendar sees a key, and a digit typed next opens the box again.
TEST_F(CalendarTest, EndingATypedDateKeepsTheDateAndSendsNoKey) {
    QTest::keyClick(view, Qt::Key_1);
    ASSERT_NE(DateBeingTyped(calendar), nullptr);
    KeyCount count;
    view->installEventFilter(&count);
    calendar->installEventFilter(&count);
    modControls::EndTypedDate(calendar);
    EndDeferredDeletes();
    EXPECT_EQ(DateBeingTyped(calendar), nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 15));
    EXPECT_EQ(count.keys, 0);
    // Nothing being typed: nothing to end, nothing changes.
    modControls::EndTypedDate(calendar);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 15));
    view->removeEventFilter(&count);
    calendar->removeEventFilter(&count);
    QTest::keyClick(view, Qt::Key_2);
    EXPECT_NE(DateBeingTyped(calendar), nullptr);
}

// A calendar, or a date field whose drop-down calendar is mid-date, destroyed
// before the typing ends (a window switched away from at once). Qt frees the
// typing's state only when it ends: without the ending these two leak, which
// the sanitized build's leak check reports.
TEST_F(CalendarTest, ACalendarDestroyedMidDateLeavesNothingBehind) {
    QTest::keyClick(view, Qt::Key_1);
    ASSERT_NE(DateBeingTyped(calendar), nullptr);
    delete calendar;
    calendar = nullptr;

    auto* field = new QvDT3(host.get());
    field->setGeometry(10, 10, 150, 30);
    field->show();
    QApplication::processEvents();
    QTest::keyClick(field->Picker(), Qt::Key_Down, Qt::AltModifier);
    auto* dropDown = field->Picker()->findChild<QCalendarWidget*>();
    ASSERT_NE(dropDown, nullptr);
    auto* dropDownView = dropDown->findChild<QTableView*>();
    ASSERT_NE(dropDownView, nullptr);
    QTest::keyClick(dropDownView, Qt::Key_3);
    ASSERT_NE(DateBeingTyped(dropDown), nullptr);
    delete field;
    EndDeferredDeletes();
}

} // namespace
