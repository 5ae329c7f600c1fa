#pragma once
// The automatic evaluation report: an assistant's work over a period computed from
// the Work Journal, the Routine Schedule and the assistant's pay facts, as rows of
// a two-column report list (topic, value).
#include "model/schedule/dayviews.h"
#include "platform/vbdate.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace modEvaluations {

// Punctuality figures: [0] on time, [1]..[5] the lateness bands, [6] the excluded
// outliers, [7] the average difference in minutes of the visits not excluded.
using PunctualityStats = std::array<double, 8>;

// The band of one difference in minutes (0 to 5, or 6 for an outlier). The arrival
// block (A) counts -9 to 0 as on time; the others -15 to 0.
int PunctualityBand(long long minutes, bool arrivalBlock);
// The figures of a block's differences. The arrival block adds 0 for an on-time visit
// and keeps the average unrounded; the others add every counted difference and round
// the average to one decimal.
PunctualityStats PunctualityStatistics(const QList<long long>& minutes, bool arrivalBlock);
// The earliest group time of a schedule string, "11:59:59 PM" for one without groups;
// nothing when a group time is no time.
std::optional<vb::Date> EarliestRoutineTime(const QString& schedule);
// "h.#" as the report shows work weeks: at most two decimals, a whole number keeps its
// separator ("2.5", "2.", "0.").
QString WorkWeeksText(double weeks);

// Replaces the rows with the report of the assistant over the period (dates as the
// pickers give them, both days included). An unreadable date gives the report of no data.
// False, and no row, when a record the report is made from could not be read or
// holds a date or hours stored as a word.
bool BuildAutoEvaluationReport(modProbDomainScheduleRoutines::ScheduleRowSink& rows, const QString& assistant,
                               const QString& start, const QString& end);

} // namespace modEvaluations
