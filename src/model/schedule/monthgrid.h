#pragma once
// The month grid as the schedule model sees it: the month fill adds each visit to
// it, and the Monthly Schedule page takes it back as HTML table rows. The grid
// model and the month schedule control implement it.
#include <QString>

namespace modProbDomainScheduleRoutines {

class MonthScheduleSink {
public:
    virtual ~MonthScheduleSink() = default;
    // Adds one visit to the cell of the day of fDate; ignored when fDate is no date or
    // lies outside the month the grid shows.
    virtual void AddToSchedule(const QString& fDate, const QString& asst, const QString& sTime,
                               const QString& eTime, const QString& category) = 0;
    // The grid as HTML table rows, texts escaped.
    virtual QString OutputHTMLTableRows() const = 0;
};

} // namespace modProbDomainScheduleRoutines
