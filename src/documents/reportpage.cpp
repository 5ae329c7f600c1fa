/*
 * Builds the heading and body rows of a report's page table as HTML text, leaving the body markup
 * to modHTML::TableRowsHtml.
 */
#include "documents/reportpage.h"

#include "documents/html.h"

namespace modReports {

QString HeadingRowHtml(const Columns& columns) {
    QString html = QStringLiteral("<tr>");
    // Escaping comes before the no-break spaces become "&nbsp;", so that ampersand isn't escaped
    // itself. pageAttributes goes in as raw markup.
    for (const Column& c : columns)
        html += (c.pageAttributes.isEmpty() ? QStringLiteral("<th>")
                                            : QStringLiteral("<th ") + c.pageAttributes + QLatin1Char('>')) +
                modHTML::EscapeHtml(c.pageHeading.isEmpty() ? c.heading : c.pageHeading)
                    .replace(QChar(0xA0), QStringLiteral("&nbsp;")) +
                QStringLiteral("</th>");
    return html + QStringLiteral("</tr>");
}

QString BodyRowsHtml(const QList<Row>& rows) {
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const Row& r : rows)
        cells << r.cells;
    return modHTML::TableRowsHtml(cells, true);
}

} // namespace modReports
