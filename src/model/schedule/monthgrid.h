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
    // Around a run of AddToSchedule calls: a sink that shows every change may
    // show them once, at the end of the run. Runs may nest.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
};

// Holds a sink's updates for the life of the object.
class MonthScheduleUpdate {
public:
    explicit MonthScheduleUpdate(MonthScheduleSink& sink) : m_sink(sink) { m_sink.BeginUpdate(); }
    ~MonthScheduleUpdate() { m_sink.EndUpdate(); }
    MonthScheduleUpdate(const MonthScheduleUpdate&) = delete;
    MonthScheduleUpdate& operator=(const MonthScheduleUpdate&) = delete;

private:
    MonthScheduleSink& m_sink;
};

} // namespace modProbDomainScheduleRoutines

#include <QDate>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace modProbDomainScheduleRoutines {

// The month grid: one block of rows per calendar week (Sunday to Saturday)
// that holds a day of the month. A block opens with its number row (the day
// numbers, " " for days outside the month) and goes on with entry rows, 7 when
// laid out and more as visits need them; the grid ends with the closing row,
// whose first cell reads "End". A visit takes a blank row and then its lines
// (assistant, time span, category) in its day's column, inside its own block.
// Rows keep their kind, so an entry that reads like a number is still an entry.
class MonthGrid : public MonthScheduleSink {
public:
    enum class RowKind { Number, Entry, Closing };
    struct Row {
        RowKind kind = RowKind::Entry;
        std::array<QString, 7> cells;  // " " for an empty cell
    };

    // Lays out the month of the date text; false (nothing changes) when it is no date.
    bool InitMonth(const QString& anyDateOfMonth);
    void InitMonth(const QDate& anyDateOfMonth);
    void AddToSchedule(const QString& fDate, const QString& asst, const QString& sTime, const QString& eTime,
                       const QString& category) override;
    QString OutputHTMLTableRows() const override;
    // While updates are held, changes are told once, when the last hold ends.
    void BeginUpdate() override { ++m_held; }
    void EndUpdate() override;
    // A raw entry row at a 0-based position (below 0: appended); texts after an empty one are left " ".
    void AddEntry(int index, const QStringList& texts);
    // Removes every row; the month stays.
    void Reset();

    QDate MonthStart() const { return m_monthStart; }
    int RowCount() const { return int(m_rows.size()); }
    const Row& RowAt(int row) const { return m_rows[size_t(row)]; }
    QString Cell(int row, int column) const;
    // The day a cell belongs to: the day number of its column in its own block;
    // an invalid date for a cell of a column whose day lies outside the month.
    QDate CellDate(int row, int column) const;
    // The number row that holds the day, or -1.
    int NumberRowOfDay(int day) const;

    // Called after every change of the rows (the control repaints).
    std::function<void()> changed;

private:
    void AddWeek(const std::array<QString, 7>& days);
    void Changed() {
        if (m_held > 0)
            m_changedWhileHeld = true;
        else if (changed)
            changed();
    }

    std::vector<Row> m_rows;
    int m_held = 0;
    bool m_changedWhileHeld = false;
    QDate m_monthStart;
};

} // namespace modProbDomainScheduleRoutines
