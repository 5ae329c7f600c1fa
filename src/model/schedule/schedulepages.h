#pragma once
// The Day Schedule page and the Routine Search Results page, built from their
// values: the document code, the assistant text and date of the meta block, the
// heading, and the table rows as the window's list gives them (already HTML).
#include <QDate>
#include <QString>

namespace modProbDomainScheduleRoutines {

// "Routine Schedule" of a day; the assistant text is escaped in the heading.
QString BuildDayScheduleHtml(const QString& code, const QString& assistant, const QString& metaDate,
                             const QDate& day, const QString& tableRows);
// "Routine Search Results" under the search's heading (HTML the search built).
QString BuildSearchResultsHtml(const QString& code, const QString& assistant, const QString& metaDate,
                               const QString& heading, const QString& tableRows);

} // namespace modProbDomainScheduleRoutines
