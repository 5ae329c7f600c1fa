#pragma once
// The rows of a report list's page, made from its column table
// (core/reportcolumns.h) as the list makes its own.
#include "core/reportcolumns.h"

#include <QList>
#include <QString>

namespace modReports {

// The page's heading row: "<tr><th width='13%'>Date</th>...<th>Payee</th></tr>".
QString HeadingRowHtml(const Columns& columns);
// The page's body rows as the list writes its rows: every other row shaded, each
// text cell of class colN, a blank cell "&nbsp;".
QString BodyRowsHtml(const QList<Row>& rows);

} // namespace modReports
