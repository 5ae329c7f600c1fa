/*
 * Lays out a month as seven-column text rows, places visits in them and renders the rows as HTML.
 * InitMonth sets the month and builds the rows; until then AddToSchedule has no valid month and
 * returns. Places are found by scanning for number rows on each call, so rows can be inserted
 * without any stored index going stale. Public calls that alter rows end in Changed(), which calls
 * the listener or, while updates are held, leaves a flag for EndUpdate.
 */
#include "model/schedule/monthgrid.h"

#include "core/validation.h"
#include "documents/html.h"
#include "platform/vbdate.h"

#include <QtGlobal>

namespace modProbDomainScheduleRoutines {

namespace {
const QString kBlank = QStringLiteral(" ");

bool IsBlankCell(const QString& text) { return text.trimmed().isEmpty(); }

// A day number as the number row holds it: 1 to 31.
int DayNumber(const QString& text) {
    bool ok = false;
    // Anything that is no number from 1 to 31 gives 0, so callers can use the result as a
    // condition: "31" gives 31, " " and "End" give 0.
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 31 ? n : 0;
}

std::optional<QDate> ParseDay(const QString& text) {
    const auto d = vb::ParseDate(text.trimmed());
    if (!d)
        return std::nullopt;
    return d->toQDate();
}
} // namespace

bool MonthGrid::InitMonth(const QString& anyDateOfMonth) {
    const auto d = ParseDay(anyDateOfMonth);
    if (!d || !d->isValid())
        return false;
    InitMonth(*d);
    return true;
}

void MonthGrid::InitMonth(const QDate& date) {
    if (!date.isValid())
        return;
    m_monthStart = QDate(date.year(), date.month(), 1);
    m_rows.clear();
    const int last = m_monthStart.daysInMonth();
    int day = 1;
    // Qt numbers Monday 1 to Sunday 7, so the remainder turns Sunday into 0. A month that starts
    // on a Wednesday (3) leaves columns 0 to 2 blank.
    const int firstColumn = m_monthStart.dayOfWeek() % 7;  // Sunday 0
    while (day <= last) {
        std::array<QString, 7> days;
        for (int c = 0; c < 7; ++c) {
            // The first test pads the first week until day 1 is placed, the second pads the last
            // week.
            if ((day == 1 && c < firstColumn) || day > last)
                days[size_t(c)] = kBlank;
            else
                days[size_t(c)] = QString::number(day++);
        }
        AddWeek(days);
    }
    if (!m_rows.empty()) {
        // The last blank row that AddWeek made becomes the closing row, so the last block starts
        // with six entry rows instead of seven.
        m_rows.back().kind = RowKind::Closing;
        m_rows.back().cells[0] = QStringLiteral("End");
    }
    Changed();
}

void MonthGrid::AddWeek(const std::array<QString, 7>& days) {
    m_rows.push_back({RowKind::Number, days});
    Row blank;
    blank.cells.fill(kBlank);
    for (int i = 0; i < 7; ++i)
        m_rows.push_back(blank);
}

void MonthGrid::AddEntry(int index, const QStringList& texts) {
    Row row;
    row.cells.fill(kBlank);
    row.cells[0] = texts.value(0);
    for (int k = 1; k < 7 && k < texts.size() && !texts[k].isEmpty(); ++k)
        row.cells[size_t(k)] = texts[k];
    // An index at or past the end appends, like a negative one.
    if (index < 0 || index >= int(m_rows.size()))
        m_rows.push_back(row);
    else
        m_rows.insert(m_rows.begin() + index, row);
    Changed();
}

void MonthGrid::EndUpdate() {
    // The order of the tests counts: an unmatched call returns before the decrement, so the count
    // never drops below 0, and an inner call returns after it. With two holds the first call goes
    // from 2 to 1 and stops; the second reaches 0 and goes on if something changed.
    if (m_held == 0 || --m_held > 0 || !m_changedWhileHeld)
        return;
    m_changedWhileHeld = false;
    Changed();
}

void MonthGrid::Reset() {
    m_rows.clear();
    Changed();
}

QString MonthGrid::Cell(int row, int column) const {
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column > 6)
        return QString();
    return m_rows[size_t(row)].cells[size_t(column)];
}

int MonthGrid::NumberRowOfDay(int day) const {
    const QString d = QString::number(day);
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (m_rows[size_t(r)].kind != RowKind::Number)
            continue;
        for (const QString& cell : m_rows[size_t(r)].cells)
            if (cell.trimmed() == d)
                return r;
    }
    return -1;
}

QDate MonthGrid::CellDate(int row, int column) const {
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column > 6 || !m_monthStart.isValid())
        return QDate();
    // The nearest number row at or above the cell decides. A blank column there gives an invalid
    // date; the search does not go on into the week above.
    for (int r = row; r >= 0; --r) {
        if (m_rows[size_t(r)].kind != RowKind::Number)
            continue;
        const int day = DayNumber(m_rows[size_t(r)].cells[size_t(column)]);
        return day ? QDate(m_monthStart.year(), m_monthStart.month(), day) : QDate();
    }
    return QDate();
}

void MonthGrid::AddToSchedule(const QString& fDate, const QString& asst, const QString& sTime,
                              const QString& eTime, const QString& category) {
    const auto d = ParseDay(fDate);
    if (!d || !d->isValid() || !m_monthStart.isValid())
        return;
    if (d->year() != m_monthStart.year() || d->month() != m_monthStart.month())
        return;
    if (m_rows.size() < 2)
        return;
    const int r = NumberRowOfDay(d->day());
    if (r < 0)
        return;
    // This stops below 7, because NumberRowOfDay found the row by the same trimmed comparison.
    int c = 0;
    for (; c < 7; ++c)
        if (m_rows[size_t(r)].cells[size_t(c)].trimmed() == QString::number(d->day()))
            break;

    // The end time is not counted, as it shares the row of the start time.
    const int n = 3 - (asst.isEmpty() ? 1 : 0) - (sTime.isEmpty() ? 1 : 0) - (category.isEmpty() ? 1 : 0);
    // The block ends at the next number row; the last block at the closing row, which is never free.
    int end = int(m_rows.size()) - 1;
    for (int k = r + 1; k < int(m_rows.size()); ++k)
        if (m_rows[size_t(k)].kind == RowKind::Number) {
            end = k;
            break;
        }
    // Only this day's column is searched, upward from the end of the block. If the day has no
    // visit yet, last ends up at the number row r.
    int last = end - 1;
    while (last > r && IsBlankCell(m_rows[size_t(last)].cells[size_t(c)]))
        --last;
    const int free = end - 1 - last;
    // A full visit (n = 3) needs five rows: a blank, three lines and a blank after them. With r =
    // 0 and end = 8, the first visit finds 7 free rows and fills rows 2 to 4. For the second, last
    // is 4 and 3 rows are free, so 2 are inserted and it fills rows 6 to 8.
    const int missing = n + 2 - free;
    if (missing > 0) {
        Row blank;
        blank.cells.fill(kBlank);
        m_rows.insert(m_rows.begin() + last + 1, size_t(missing), blank);
    }
    const auto put = [&](int row, const QString& text) { m_rows[size_t(row)].cells[size_t(c)] = text; };
    if (!modValidation::IsBlank(asst))
        put(last + 2, asst);
    if (!modValidation::IsBlank(sTime))
        put(last + 3, eTime.isEmpty() ? sTime : sTime + QLatin1Char('-') + eTime);
    if (!modValidation::IsBlank(category))
        put(last + 4, category);
    Changed();
}

QString MonthGrid::OutputHTMLTableRows() const {
    QString out;
    const int count = int(m_rows.size());
    for (int i = 0; i < count; ++i) {
        const Row& row = m_rows[size_t(i)];
        const bool number = row.kind == RowKind::Number;
        const bool top = i == 0;
        // The first row gets the number class only when its first cell holds a day, that is, when
        // the month starts on a Sunday.
        out += number && (!top || DayNumber(row.cells[0])) ? QStringLiteral("<tr class=number>")
                                                           : QStringLiteral("<tr>");
        for (int c = 0; c < 7; ++c) {
            const QString& cell = row.cells[size_t(c)];
            const QString t = IsBlankCell(cell) ? QStringLiteral("&nbsp;") : modHTML::EscapeHtml(cell);
            // This test comes first, so day numbers in the first row get the class top, not day.
            // Further down, the "End" marker of the closing row is shown as an empty cell.
            if (top)
                out += QStringLiteral("<td class=top>") + t + QStringLiteral("</td>");
            else if (number && DayNumber(cell))
                out += QStringLiteral("<td class=day>") + t + QStringLiteral("</td>");
            else if (row.kind == RowKind::Closing && c == 0)
                out += QStringLiteral("<td>&nbsp;</td>");
            else
                out += QStringLiteral("<td>") + t + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\r\n");
    }
    return out;
}

} // namespace modProbDomainScheduleRoutines
