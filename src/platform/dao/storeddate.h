#pragma once
// The stored form of dates in statements.
#include <QString>

namespace dao {

// The condition, for a statement, that a date column holds a date in the form a
// date is stored in ("2024-01-05 00:00:00"), or Null. Statements that select rows
// by comparing stored dates add it, so that a text that reads as no date
// ("2024-02-30", "2024-01-05 25:00:00") never falls in a range by its letters; a
// date left in another form is not in the range either (the open stores check
// dates in this form).
inline QString IsStoredDate(const QString& column) {
    // The '+0 days' makes the engine work the date out, so that a day past the
    // month's end comes back as another day.
    return QStringLiteral("(%1 IS strftime('%Y-%m-%d %H:%M:%S', %1, '+0 days'))").arg(column);
}

} // namespace dao
