#include "controls/qvcalendar.h"

#include <QKeyEvent>

namespace modControls {

void EndTypedDate(QCalendarWidget* calendar) {
    if (!calendar)
        return;
    // Qt's typing helper is a child object that filters the calendar's keys;
    // its own filter is the one way to end the typing, and is called directly
    // so that the program's filters on the calendar never see the Esc.
    for (QObject* child : calendar->children()) {
        if (qstrcmp(child->metaObject()->className(), "QCalendarTextNavigator") != 0)
            continue;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        child->eventFilter(calendar, &esc);
    }
}

void EndTypedDates(QWidget* root) {
    if (!root)
        return;
    for (QCalendarWidget* calendar : root->findChildren<QCalendarWidget*>())
        EndTypedDate(calendar);
}

} // namespace modControls

QvCalendar::~QvCalendar() {
    modControls::EndTypedDate(this);
}
