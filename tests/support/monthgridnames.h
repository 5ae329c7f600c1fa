#pragma once
// The names a month's grid shows, of those asked for: which assistants a
// schedule window put on the month.
#include "model/schedule/monthgrid.h"

#include <QStringList>

namespace quorvtest {

// Those of `candidates` that stand in a cell of the grid, sorted.
inline QStringList NamesOnGrid(const modProbDomainScheduleRoutines::MonthGrid& grid, const QStringList& candidates) {
    QStringList names;
    for (int r = 0; r < grid.RowCount(); ++r)
        for (const QString& cell : grid.RowAt(r).cells)
            if (candidates.contains(cell) && !names.contains(cell))
                names << cell;
    names.sort();
    return names;
}

} // namespace quorvtest
