// The calendar of every date picker of every window of a running session,
// opened as a keyboard user opens it: Alt+Down on the picker opens it on the
// picker's date, every weekday's heading is drawn in a colour apart from its
// band's, and Esc closes it with the date as it was. The picker keeps the
// focus and the window stays open: the Esc was the calendar's alone.
#include "changeofmind.h"
#include "keyboard.h"
#include "sessionwalk.h"
#include "walknames.h"

#include "controls/qvdt3.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QPointer>

using namespace registrywalk;
using shelltest::PressKey;

namespace {

bool Holds(const QWidget* control, const QWidget* focus) {
    return focus && control && (focus == control || control->isAncestorOf(focus));
}

// The weekday headings of the calendar whose text does not stand apart from its band.
QStringList UnreadableHeadings(const QCalendarWidget* calendar) {
    const auto* days = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!days || !days->model())
        return {"(no days shown)"};
    QStringList unreadable;
    int headings = 0;
    const QAbstractItemModel* model = days->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex heading = model->index(0, column);
        const QString text = heading.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;  // the corner over the week numbers
        ++headings;
        const QColor ink = heading.data(Qt::ForegroundRole).value<QColor>();
        const QColor band = heading.data(Qt::BackgroundRole).value<QColor>();
        if (ink == band)
            unreadable << QStringLiteral("\"%1\" in %2 on %3").arg(text, ink.name(), band.name());
    }
    if (headings != 7)
        unreadable << QStringLiteral("%1 weekday headings").arg(headings);
    return unreadable;
}

class CalendarKeys : public SessionWalk {
protected:
    // Each picker with a calendar that the page shows: opened by Alt+Down, closed by Esc.
    int OpenEach(QWidget* shown, const std::string& where) {
        int opened = 0;
        const QPointer<QWidget> window(shown->window());
        QList<QPointer<QvDT3>> pickers;
        for (QvDT3* picker : shown->findChildren<QvDT3*>())
            pickers << picker;
        for (const QPointer<QvDT3>& picker : pickers) {
            if (!window || !picker || !picker->isVisible() || picker->UpDown() || picker->window() != window)
                continue;
            QDateTimeEdit* field = picker->Picker();
            if (!field->isEnabled())
                continue;  // a cleared check box holds the date back
            const std::string what = PlaceOf(picker) + where;
            field->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!Holds(picker, QApplication::focusWidget())) {
                ADD_FAILURE() << what << ": the picker took no focus";
                continue;
            }
            const QDateTime before = field->dateTime();
            PressKey(Qt::Key_Down, Qt::AltModifier);
            QWidget* popup = QApplication::activePopupWidget();
            QCalendarWidget* calendar = popup ? popup->findChild<QCalendarWidget*>() : nullptr;
            if (!calendar) {
                ADD_FAILURE() << what << ": Alt+Down opened no calendar"
                              << (field->dateTime() != before ? " and changed the date" : "");
                if (popup)
                    popup->close();
                continue;
            }
            ++opened;
            EXPECT_EQ(calendar->selectedDate(), before.date()) << what << ": the calendar opened on another day";
            const QStringList unreadable = UnreadableHeadings(calendar);
            EXPECT_TRUE(unreadable.isEmpty()) << what << ": " << unreadable.join(", ").toStdString();
            PressKey(Qt::Key_Escape);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << what << ": Esc left the calendar open";
            if (!window || !window->isVisible() || !picker) {
                ADD_FAILURE() << what << ": Esc closed the window";
                return opened;
            }
            EXPECT_FALSE(popup->isVisible()) << what << ": Esc left the calendar open";
            EXPECT_EQ(field->dateTime(), before) << what << ": Esc kept another date";
            EXPECT_TRUE(Holds(picker, QApplication::focusWidget())) << what << ": the picker lost the focus";
            msgBoxes.clear();
        }
        return opened;
    }
};

TEST_P(CalendarKeys, AltDownOpensEveryPickersCalendarAndEscClosesIt) {
    int opened = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        shelltest::AnswerWithAChangeOfMind();
        ForEachState(window, [&](const QString& state) {
            msgBoxes.clear();
            opened += OpenEach(window, " (" + state.toStdString() + ")");
        });
    });
    if (!shown)
        GTEST_SKIP() << "not a window of the session";
    RecordProperty("Opened", opened);
}

INSTANTIATE_TEST_SUITE_P(Session, CalendarKeys, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
