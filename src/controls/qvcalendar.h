#pragma once
// The program's month calendar. A digit typed on a calendar opens a small box
// where a date is typed, which Qt frees only when the typing ends (Enter, Esc
// or a pause); a calendar destroyed before then leaves it behind. This one ends
// the typing as it goes, so a window closed or switched away from mid-date
// leaks nothing.
#include <QCalendarWidget>

namespace modControls {

// Ends a date being typed on the calendar as Esc would: the date shown stays,
// the box goes. Nothing else sees a key, so no window's own Esc runs.
void EndTypedDate(QCalendarWidget* calendar);
// EndTypedDate on every calendar below the widget, the drop-down ones too.
void EndTypedDates(QWidget* root);

} // namespace modControls

class QvCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    using QCalendarWidget::QCalendarWidget;
    ~QvCalendar() override;
};
