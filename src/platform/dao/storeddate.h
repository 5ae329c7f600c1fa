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
// Every connection of the data layer has the function: it answers as
// (%1 IS strftime('%Y-%m-%d %H:%M:%S', %1, '+0 days')) does (the engine working
// the date out, a day past the month's end coming back as another day), at a
// small part of the cost: statements ask it of every row of a range.
inline constexpr const char* kStoredDateFunction = "quorv_stored_date";
inline QString IsStoredDate(const QString& column) {
    return QStringLiteral("(%1(%2) = 1)").arg(QLatin1String(kStoredDateFunction), column);
}

} // namespace dao
