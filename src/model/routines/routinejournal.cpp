/*
 * Reads, shows, checks and changes the rows of the Work Journal table. Reading turns a row into a
 * JournalEntry that keeps the stored values and the names of its damaged columns, and the HTML
 * page and the details text consult those names so that a damaged value shows empty. An edit goes
 * through ValidateEntry, which talks to the user through message boxes, and then UpdateEntry,
 * which writes the values in one transaction. UpdateEntry does not repeat the checks of dates,
 * totals and amounts, so validation has to come first. Errors caught while reading are logged and
 * reported by an empty result.
 */
#include "model/routines/routinejournal.h"

#include "core/datafile.h"
#include "core/rounding.h"
#include "core/unreadtext.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "model/payroll/financial.h"
#include "model/routines/routinesdata.h"
#include "platform/dao/damaged.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/variant.h"

namespace modRoutineJournal {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

using modRoutinesData::Db;
using modRoutinesData::WriteInOneTransaction;

// Null and Empty both become an empty string, so callers can join parts of a row without testing
// them first.
QString Text(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : vb::TextOf(v); }

QString Formatted(const vb::Variant& v, const QString& pattern) {
    if (v.isNull() || v.isEmpty())
        return QString();
    // A value that cannot be read as a date is logged and shown empty, so that one bad cell does
    // not stop a whole list or page.
    try {
        return vb::FormatDate(vb::CDate(v), pattern);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

// In these patterns n is the minute, while m normally means the month, as in ShortDate below. A
// stored time of 14:05 shows as 2:05 PM.
QString TimeOfDay(const vb::Variant& v) { return Formatted(v, QStringLiteral("h:Nn AMPM")); }
QString ShortDate(const vb::Variant& v) { return Formatted(v, QStringLiteral("m/d/yy")); }

// Null or Empty counts as zero here, whereas Number2 and Money report "no value" for it. A failed
// conversion is not caught, so a caller needs its own catch or must know that the value converts.
vb::Currency Amount(const vb::Variant& v) {
    return v.isNull() || v.isEmpty() ? vb::Currency() : vb::CCur(v);
}

// Two decimals, or nothing for a value that holds none.
std::optional<QString> Number2(const vb::Variant& v) {
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    // Going through Currency fixes the value at four decimals before it is formatted to two. A
    // value that does not convert is logged and then treated like a missing one.
    try {
        return vb::FormatNumber(vb::CCur(v).toDouble(), 2);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return std::nullopt;
    }
}

// Follows the same rules as Number2, with currency formatting. The empty optional lets the details
// text leave a line out, while the HTML page turns it into an empty cell.
std::optional<QString> Money(const vb::Variant& v) {
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    try {
        return vb::FormatCurrency(vb::CCur(v), 2);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return std::nullopt;
    }
}

// The list's texts of a Work Journal row (RoutineJournalColumns); a value
// stored as a word shows empty, as a Null does.
vb::Variant Shown(const dao::Recordset& rs, const QString& column) { return dao::ShownValue(rs, column); }
// The blank between date and time is added whatever the parts hold, so a row with neither part
// gives a single blank and not an empty string.
QString TimeInText(const dao::Recordset& rs) {
    return Text(Shown(rs, QStringLiteral("TimeInDate"))) + QLatin1Char(' ') + TimeOfDay(Shown(rs, QStringLiteral("TimeInTime")));
}
QString TimeOutText(const dao::Recordset& rs) {
    return ShortDate(Shown(rs, QStringLiteral("TimeOutDate"))) + QLatin1Char(' ') + TimeOfDay(Shown(rs, QStringLiteral("TimeOutTime")));
}
QString TotalHoursText(const dao::Recordset& rs) {
    // No total without both parts (a part shown empty may be a Null, which counts as none).
    const vb::Variant regular = Shown(rs, QStringLiteral("RegHours")), overtime = Shown(rs, QStringLiteral("OTHours"));
    // Shown gives Null both for a stored Null and for a damaged value, and IsDamaged tells them
    // apart. Regular hours of 8 with Null overtime total 8.00, but 8 with damaged overtime gives
    // no total. Testing isNull first keeps the damage lookup to the parts that show as Null.
    if ((regular.isNull() && dao::IsDamaged(rs, QStringLiteral("RegHours"))) ||
        (overtime.isNull() && dao::IsDamaged(rs, QStringLiteral("OTHours"))))
        return QString();
    try {
        return vb::FormatNumber((Amount(regular) + Amount(overtime)).toDouble(), 2);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

// An entry as read from the journal; with the list's texts only for the list.
JournalEntry EntryOf(dao::Recordset& rs, bool listTexts = true) {
    JournalEntry e;
    // Nothing is caught in this function. In ReadJournal an ID that fails to convert therefore
    // makes the whole query fail; the row is not skipped.
    e.id = vb::CLng(rs.Get(QStringLiteral("ID")));
    e.name = Text(rs.Get(QStringLiteral("name")));
    // These values stay as stored, without conversion, so that later code can still tell a Null
    // from a zero and decide for itself how to show a damaged one.
    e.date = rs.Get(QStringLiteral("Date"));
    e.timeInDate = rs.Get(QStringLiteral("TimeInDate"));
    e.timeInTime = rs.Get(QStringLiteral("TimeInTime"));
    e.timeOutDate = rs.Get(QStringLiteral("TimeOutDate"));
    e.timeOutTime = rs.Get(QStringLiteral("TimeOutTime"));
    e.loginDate = rs.Get(QStringLiteral("loginDate"));
    e.loginTime = rs.Get(QStringLiteral("loginTime"));
    e.logoutDate = rs.Get(QStringLiteral("LogoutDate"));
    e.logoutTime = rs.Get(QStringLiteral("LogoutTime"));
    e.paymentDate = rs.Get(QStringLiteral("PaymentDate"));
    e.regHours = rs.Get(QStringLiteral("RegHours"));
    e.otHours = rs.Get(QStringLiteral("OTHours"));
    e.regRate = rs.Get(QStringLiteral("regrate"));
    e.otRate = rs.Get(QStringLiteral("otrate"));
    e.amount = rs.Get(QStringLiteral("Amount"));
    e.paidFor = rs.Get(QStringLiteral("PaidFor"));
    e.routines = rs.Get(QStringLiteral("Routines"));
    // The list's texts are read from the recordset and not from the entry, so they have to be
    // taken now, while the recordset still stands on this row.
    if (listTexts)
        e.listed = modReports::CellTexts(RoutineJournalColumns(), rs);
    // The row's damaged values are looked up once: nearly every row has none.
    const QStringList damaged = dao::DamagedColumns(rs);
    // Names are matched without regard to case but stored in the spelling of this list. Later
    // lookups in e.damaged compare exactly, so a column added here must be spelled the same way
    // wherever its damage is tested.
    if (!damaged.isEmpty())
        for (const char* column :
             {"Date", "TimeInDate", "TimeInTime", "TimeOutDate", "TimeOutTime", "loginDate", "loginTime", "LogoutDate",
              "LogoutTime", "PaymentDate", "RegHours", "OTHours", "regrate", "otrate", "Amount", "PaidFor"})
            if (damaged.contains(QLatin1String(column), Qt::CaseInsensitive))
                e.damaged << QString::fromLatin1(column);
    return e;
}

// The entry's value to show: Null in place of one stored as a word.
vb::Variant ShownOf(const JournalEntry& e, const char* column, const vb::Variant& v) {
    // The comparison is case-sensitive: "regrate" finds a damaged regular rate, "RegRate" would
    // not, and the raw value would be shown.
    return e.damaged.contains(QLatin1String(column)) ? vb::Variant::null() : v;
}

// Null, Empty and a value that CBool rejects all count as unpaid. Callers that must tell "unpaid"
// from "could not be read" look for PaidFor in e.damaged before they trust a false result.
bool Paid(const vb::Variant& v) {
    try {
        return !v.isNull() && !v.isEmpty() && vb::CBool(v);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return false;
    }
}

// Cuts the "|" separated text into groups of four fields. Each group returned has exactly four, so
// callers can use g[0] and g[1] without checking the size.
QList<QStringList> Groups(const QString& routines) {
    QList<QStringList> groups;
    const QStringList fields = routines.split(QLatin1Char('|'));
    // An incomplete group at the end is dropped: nine fields give the groups starting at 0 and 4,
    // and the ninth is ignored. So is the empty field left by a closing "|". Empty text splits
    // into one empty field and gives no group.
    for (int i = 0; i + 3 < fields.size(); i += 4)
        groups.append(fields.mid(i, 4));
    return groups;
}

// Rounds ten-thousandths to whole cents, half away from zero.
vb::Currency Cents(vb::Currency c) {
    const int64_t raw = c.raw();
    // Integer division cuts toward zero, so the rounding is done on the magnitude and the sign put
    // back afterwards. 12.345 is held as 123450; adding 50 and dividing by 100 gives 1235, or
    // 12.35, and -12.345 gives -12.35.
    const int64_t magnitude = raw < 0 ? -raw : raw;
    const int64_t cents = (magnitude + 50) / 100;
    return vb::Currency::fromCents(raw < 0 ? -cents : cents);
}

// a x b in four decimals, half away from zero.
vb::Currency Times(vb::Currency a, vb::Currency b) {
    // Both factors are scaled by 10000, so their product is scaled twice and could overflow 64
    // bits; one division by Scale brings it back. 15.25 x 7.50 is 152500 x 75000 = 11437500000,
    // which becomes 1143750, or 114.375.
    const __int128 product = __int128(a.raw()) * b.raw();
    const __int128 magnitude = product < 0 ? -product : product;
    const __int128 scaled = (magnitude + vb::Currency::Scale / 2) / vb::Currency::Scale;
    return vb::Currency::fromRaw(int64_t(product < 0 ? -scaled : scaled));
}

// Counting whole days from a fixed date drops the time of day, so two moments on the same day
// compare as equal. January 2, 1900 gives 1.
int DayNumber(vb::Date d) { return int(vb::DateDiff(QStringLiteral("d"), vb::DateSerial(1900, 1, 1), d)); }

// Takes the calendar day from the first value and the time of day from the second, so a time left
// in the date or a date left in the time cannot shift the result. 1:30 PM adds 48600 seconds to
// midnight.
vb::Date Joined(vb::Date date, vb::Date time) {
    return vb::DateAdd(QStringLiteral("s"), vb::Hour(time) * 3600 + vb::Minute(time) * 60 + vb::Second(time),
                       vb::DateSerial(vb::Year(date), vb::Month(date), vb::Day(date)));
}

// Returns the button pressed, which matters for the Yes/No questions; callers that show an OK
// button alone ignore it.
int Warn(std::initializer_list<QString> lines, int buttons) {
    return vb::MsgBox(modValidation::MessageLines(lines), buttons);
}

} // namespace

namespace {

// The journal query; the list's texts of each entry only with listTexts (the page
// writes the entries in full with columns of its own).
std::optional<QList<JournalEntry>> ReadJournal(const QString& assistant, QString start, QString end, bool listTexts) {
    // Both dates are the function's own copies, so trimming them does not change the caller's
    // texts. It also makes a start of nothing but blanks count as no start.
    modValidation::TrimWhiteSpace(start);
    modValidation::TrimWhiteSpace(end);
    // This one wording, in any case, switches the name filter off. Any other text has to equal the
    // stored name, apart from letter case.
    const bool everyone = assistant.compare(QStringLiteral("All Assistants"), Qt::CaseInsensitive) == 0;
    // The start alone decides whether the dates limit the query. With an empty start the end is
    // ignored and entries of all dates are read.
    const bool bounded = !start.isEmpty();
    QStringList where;
    dao::Params params;
    if (!everyone) {
        where << QStringLiteral("[name] = ? COLLATE NOCASE");
        params << vb::Variant(assistant);
    }
    if (bounded) {
        const auto from = vb::ParseDate(start);
        const auto to = vb::ParseDate(end);
        // A date that does not parse gives an empty list and not an empty optional, so the caller
        // sees a journal without entries and not a failed read.
        if (!from || !to)
            return QList<JournalEntry>();
        where << QStringLiteral("[Date] >= ? AND [Date] < ?");
        // The end is exclusive and set to the day after the last one wanted, so entries dated on
        // the last day count even if they carry a time. January 1 to January 31 reads from January
        // 1 up to, but not including, February 1; DateSerial carries day 32 into the next month.
        params << vb::Variant(vb::DateSerial(vb::Year(*from), vb::Month(*from), vb::Day(*from)))
               << vb::Variant(vb::DateSerial(vb::Year(*to), vb::Month(*to), vb::Day(*to) + 1));
    }
    // The columns an entry is made of: a year of visits is read, and each row
    // holds more (the visit's key) that the journal never shows.
    QString sql = QStringLiteral(
        "SELECT [ID], [name], [Date], [TimeInDate], [TimeInTime], [TimeOutDate], [TimeOutTime], [loginDate], "
        "[loginTime], [LogoutDate], [LogoutTime], [PaymentDate], [RegHours], [OTHours], [regrate], [otrate], "
        "[Amount], [PaidFor], [Routines] FROM [Work Journal]");
    // The "?" marks are filled by position, so conditions and parameters must be added in the same
    // order: the name first, then the two dates.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Newest entries come first. Nothing orders entries that have the same Date value, so code
    // should not rely on their sequence.
    sql += QStringLiteral(" ORDER BY [Date] DESC");
    try {
        QList<JournalEntry> entries;
        const dao::RecordsetPtr rs = Db().OpenRecordset(sql, dao::dbOpenForwardOnly, params);
        // A year of visits: the list is made at its size rather than moved as it grows.
        entries.reserve(rs->RecordCount());
        for (; !rs->IsEOF(); rs->MoveNext())
            entries.append(EntryOf(*rs, listTexts));
        return entries;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        // An empty optional means the read failed, as opposed to an empty list. Entries gathered
        // before the failure are dropped, so a partial journal is not taken for the whole.
        return std::nullopt;
    }
}

} // namespace

// Asks for the list's texts because MakeJournalRow takes its cells from them; without them the
// rows would have no text to show.
std::optional<QList<JournalEntry>> QueryJournal(const QString& assistant, QString start, QString end) {
    return ReadJournal(assistant, start, end, true);
}

// Name is made from one field, so it names that field and a text function. The other columns each
// combine two fields and therefore take the whole record. The sort kinds are needed because the
// cells are texts: as plain text "10.00" would sort before "9.00". The table is static, so the
// returned reference stays valid.
const modReports::Columns& RoutineJournalColumns() {
    using modReports::SortKind;
    // The page shows the entries in full, with columns of its own.
    static const modReports::Columns columns = {
        {.heading = "Name", .listWidth = 0.285, .field = "name", .text = &Text},
        {.heading = "Time In", .listWidth = 0.29, .sort = SortKind::Date, .recordText = &TimeInText},
        {.heading = "Time Out", .listWidth = 0.29, .sort = SortKind::Date, .recordText = &TimeOutText},
        {.heading = "Hours", .listWidth = 0.12, .sort = SortKind::Number, .recordText = &TotalHoursText},
    };
    return columns;
}

// The key is the ID behind a "|", so entry 42 gets "|42". EntryIdOfKey undoes this, and the two
// must change together.
JournalRow MakeJournalRow(const JournalEntry& e) { return {e.listed, QStringLiteral("|") + QString::number(e.id)}; }

std::optional<int32_t> EntryIdOfKey(const QString& key, bool dropAlways) {
    if (modValidation::IsBlank(key))
        return std::nullopt;
    QString text = key;
    // A "|" anywhere in the key makes the first character go, whatever it is, so "|42" gives 42.
    // With dropAlways it goes even without a "|": a bare "42" would become 2, so that flag suits
    // only keys known to start with an extra character.
    if (dropAlways || key.contains(QLatin1Char('|')))
        text = key.mid(1);
    bool ok = false;
    const int32_t id = text.trimmed().toInt(&ok);
    // Text that is not a whole number, or one too large for an int, gives no ID instead of 0,
    // which could be mistaken for a real one.
    if (!ok)
        return std::nullopt;
    return id;
}

// An empty result has two meanings, and the optional read flag tells them apart: true when the
// query ran and found no such row, false when reading failed. A caller that passes null for the
// flag cannot distinguish them.
std::optional<JournalEntry> ReadEntry(int32_t id, bool* read) {
    if (read)
        *read = true;
    try {
        const dao::RecordsetPtr rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM [Work Journal] WHERE [ID] = ?"),
                                                        dao::dbOpenForwardOnly, {id});
        if (rs->IsEOF())
            return std::nullopt;
        return EntryOf(*rs);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        if (read)
            *read = false;
        return std::nullopt;
    }
}

// Returns nothing on success and the failure's text otherwise. The number of rows deleted is not
// looked at, so an ID without a row also comes back without a failure.
std::optional<QString> DeleteEntry(int32_t id) {
    const std::optional<QString> failure = WriteInOneTransaction(
        [&](dao::Database& db) -> std::optional<QString> {
            db.Execute(QStringLiteral("DELETE FROM [Work Journal] WHERE [ID] = ?"), {id});
            return std::nullopt;
        },
        modMain::grcsWorkJournal);
    // The log gets the entry's ID along with the reason, while the caller receives the reason
    // alone.
    if (failure)
        modFileIO::LogError(QStringLiteral("Unable to delete journal entry %1: %2").arg(id).arg(*failure));
    return failure;
}

QStringList RoutineItems(const QString& routines) {
    QStringList items;
    // Uses the first two of a group's four fields: "a|b|c|d" gives the single item "a: b".
    for (const QStringList& g : Groups(routines))
        items << g[0] + QStringLiteral(": ") + g[1];
    return items;
}

// Returns HTML with the routine texts already escaped, so the caller must insert it as it is;
// escaping it again would show the entities as text. "a|b|c|d|e|f|g|h" gives "a b, e f."
QString RoutinesSummary(const vb::Variant& routines) {
    const QString text = Text(routines);
    // A non-breaking space stands in for missing routines so that the table cell is not left
    // empty.
    if (modValidation::IsBlank(text))
        return QStringLiteral("&nbsp;");
    QString summary;
    int appended = 0;
    for (const QStringList& g : Groups(text)) {
        summary += modHTML::EscapeHtml(g[0]) + QLatin1Char(' ') + modHTML::EscapeHtml(g[1]) + QStringLiteral(", ");
        // The limit keeps a long list of routines from stretching its table row. The chop takes
        // off the ", " that was added after the last group.
        if (++appended == 6) {
            summary.chop(2);
            return summary + QStringLiteral("...");
        }
    }
    // Text that is not blank can still hold no complete group, for example "a|b". Without this
    // test the cell would show a lone full stop.
    if (appended == 0)
        return QStringLiteral("&nbsp;");
    summary.chop(2);
    return summary + QStringLiteral(".");
}

// Returns an empty string when the journal cannot be read or building the page fails. A journal
// without entries still gives a full page, with the table's heading row and nothing below it.
QString BuildRoutineJournalHtml(const QString& typeCode, const QString& date, const QString& assistant,
                                const QString& start, const QString& end) {
    const auto entries = ReadJournal(assistant, start, end, false);
    if (!entries)
        return QString();
    // A date that does not parse is shown as it was given, trimmed. It then goes into the markup
    // as free text, which is why the result is escaped in either case.
    auto headingDate = [](const QString& text) {
        const auto d = vb::ParseDate(text.trimmed());
        return modHTML::EscapeHtml(d ? vb::FormatDateTime(*d, vb::vbShortDate) : text.trimmed());
    };
    try {
        QString page = modFileIO::GetHtmlDoctype() + QStringLiteral("<html><head>") + modFileIO::GetHtmlMetaTags() +
                       kCrLf + modFileIO::GetDocumentMetaTags(typeCode, assistant, date) + kCrLf +
                       QStringLiteral("<title>Routine Journal</title>") + kCrLf +
                       modHTML::GetDocumentStyleSheet(QStringLiteral("routinejournal")) + QStringLiteral("</head>") +
                       kCrLf + QStringLiteral("<body class=routinejournal>") + kCrLf +
                       modHTML::GetDocumentHeaderHtml(QStringLiteral("RoutineJournals")) + kCrLf;
        // The name is put in capitals before it is escaped. The other way round, an "&" in a name
        // would become "&AMP;" instead of "&amp;".
        page += QStringLiteral("<h1>ROUTINE JOURNAL<br><span class=subtext>ACTIVITY FOR ") +
                modHTML::EscapeHtml(assistant.toUpper()) + QStringLiteral("<br>") + headingDate(start) +
                QStringLiteral(" To ") + headingDate(end) + QStringLiteral("</span></h1>") + kCrLf;
        page += QStringLiteral("<table class=routinejournal cellspacing=0>") + kCrLf + QStringLiteral("<tr>") +
                QStringLiteral("<th class=Heading width='4%'>No.</th>"
                               "<th class=Heading width='14%'>Name</th>"
                               "<th class=Heading width='9%'>Date</th>"
                               "<th class=Heading width='18%'>Time In</th>"
                               "<th class=Heading width='19%'>Time Out</th>"
                               "<th class=Heading width='9%'>Reg. Hrs.</th>"
                               "<th class=Heading width='9%'>O.T. Hrs.</th>"
                               "<th class=Heading width='9%'>Tot. Hrs.</th>"
                               "<th class=Heading width='9%'>Reg. Rate</th>"
                               "<th class=Heading width='9%'>O.T. Rate</th>"
                               "<th class=Heading width='9%'>Gross</th>"
                               "<th class=Heading width='9%'>Paid</th>"
                               "<th class=Heading width='9%'>Pay Date</th>"
                               "<th class=Heading width='24%'>Routines</th></tr>") +
                kCrLf;
        // The count serves both as the number in the first column and for the striping: the
        // second, fourth and later even rows get class "e".
        int n = 0;
        for (const JournalEntry& stored : *entries) {
            ++n;
            // Values stored as words show empty, never as 0 or No (a copy of the
            // entry only when it has such values).
            JournalEntry shown;
            if (!stored.damaged.isEmpty()) {
                shown = stored;
                // Blanks the damaged values in the copy, whose list of damaged names stays intact
                // for the tests below. PaidFor is not among these columns because a blanked one
                // would read as unpaid; paidUnread handles it instead.
                for (auto [column, value] :
                     {std::pair{"Date", &shown.date}, {"TimeInDate", &shown.timeInDate},
                      {"TimeInTime", &shown.timeInTime}, {"TimeOutDate", &shown.timeOutDate},
                      {"TimeOutTime", &shown.timeOutTime}, {"PaymentDate", &shown.paymentDate},
                      {"RegHours", &shown.regHours}, {"OTHours", &shown.otHours}, {"regrate", &shown.regRate},
                      {"otrate", &shown.otRate}, {"Amount", &shown.amount}})
                    *value = ShownOf(stored, column, *value);
            }
            // Refers to the stored entry itself or to the blanked copy. The copy is declared
            // outside the if block so that it lives as long as this reference is used.
            const JournalEntry& e = stored.damaged.isEmpty() ? stored : shown;
            const bool paidUnread = e.damaged.contains(QStringLiteral("PaidFor"));
            const bool paid = !paidUnread && Paid(e.paidFor);
            // A blanked hour value counts as zero in Amount, so 8 hours with damaged overtime
            // would show a total of 8.00. This flag leaves the total empty instead.
            const bool hoursUnread =
                e.damaged.contains(QStringLiteral("RegHours")) || e.damaged.contains(QStringLiteral("OTHours"));
            // Adds just the closing tag, so the opening tag can carry each column's alignment. The
            // text goes in unchanged and must already be valid HTML.
            auto cell = [](const QString& open, const QString& text) {
                return open + text + QStringLiteral("</td>");
            };
            const QString center = QStringLiteral("<td align=center nowrap>");
            const QString right = QStringLiteral("<td align=right>");
            QString row = QStringLiteral("<tr") + (n % 2 == 0 ? QStringLiteral(" class=\"e\"") : QString()) +
                          QStringLiteral(">");
            row += cell(QStringLiteral("<td>"), QString::number(n) + QLatin1Char('.'));
            row += cell(QStringLiteral("<td>"), modHTML::EscapeHtml(e.name));
            row += cell(center, modHTML::EscapeHtml(Text(e.date)));
            row += cell(center, ShortDate(e.timeInDate) + QLatin1Char(' ') + TimeOfDay(e.timeInTime));
            row += cell(center, ShortDate(e.timeOutDate) + QLatin1Char(' ') + TimeOfDay(e.timeOutTime));
            row += cell(right, Number2(e.regHours).value_or(QString()));
            row += cell(right, Number2(e.otHours).value_or(QString()));
            row += cell(right, hoursUnread ? QString()
                                           : vb::FormatNumber((Amount(e.regHours) + Amount(e.otHours)).toDouble(), 2));
            row += cell(right, modHTML::EscapeHtml(Money(e.regRate).value_or(QString())));
            row += cell(right, modHTML::EscapeHtml(Money(e.otRate).value_or(QString())));
            row += cell(right, modHTML::EscapeHtml(Money(e.amount).value_or(QString())));
            // Three outcomes: empty when the mark could not be read, otherwise Yes or No. The
            // unread case must be tested first, because paid is false there too.
            row += cell(QStringLiteral("<td align=center>"), paidUnread ? QString()
                                                             : paid     ? QStringLiteral("Yes")
                                                                        : QStringLiteral("No"));
            // The date is shown for a paid entry alone. UpdateEntry stores a payment date whether
            // or not the entry is paid, so a date in the row does not prove a payment.
            row += cell(center, paid ? ShortDate(e.paymentDate) : paidUnread ? QString() : QStringLiteral("n/a"));
            row += QStringLiteral("<td>") + RoutinesSummary(e.routines) + QStringLiteral("</td></tr>") + kCrLf;
            page += row;
        }
        page += QStringLiteral("</table>") + kCrLf + QStringLiteral("<p class=printdate>Generated ") +
                vb::FormatDateTime(vb::Today(), vb::vbShortDate) + modHTML::GetDocumentFooter() +
                QStringLiteral("</p>") + kCrLf + QStringLiteral("</body></html>");
        return page;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        // A page that is only partly built is thrown away, so the caller gets either a complete
        // page or an empty string.
        return QString();
    }
}

namespace {
// The viewer's parts of the entry's typed columns, in the order it shows them.
const QList<std::pair<const char*, const char*>>& DetailParts() {
    // Maps column names to the captions the user sees. The date and time columns of one moment
    // share a caption, and the column names must be spelled as EntryOf stores them in the entry's
    // damaged list.
    static const QList<std::pair<const char*, const char*>> parts = {
        {"Date", "Date"},           {"TimeInDate", "Time In"},   {"TimeInTime", "Time In"},
        {"TimeOutDate", "Time Out"}, {"TimeOutTime", "Time Out"}, {"loginDate", "Log In"},
        {"loginTime", "Log In"},    {"LogoutDate", "Logout"},    {"LogoutTime", "Logout"},
        {"RegHours", "Regular Hours"}, {"OTHours", "Overtime Hours"}, {"regrate", "Regular Rate/Hr."},
        {"otrate", "O.T. Rate/Hr."}, {"Amount", "Amount"},       {"PaidFor", "Paid For"},
        {"PaymentDate", "Payment Date"}};
    return parts;
}
} // namespace

// Builds the plain text of one entry, line by line. Date and time lines appear even when their
// values are missing, while the lines for hours, rates and payment can be left out.
QString EntryDetailsText(const JournalEntry& e) {
    const auto shown = [&e](const char* column, const vb::Variant& v) { return ShownOf(e, column, v); };
    const auto unread = [&e](const char* column) { return e.damaged.contains(QLatin1String(column)); };
    // A part stored as a word: shown with its line, empty; a Null part: no line, as before.
    const auto part = [&](const char* column, const vb::Variant& v,
                          std::optional<QString> (*form)(const vb::Variant&)) -> std::optional<QString> {
        return unread(column) ? std::optional<QString>(QString()) : form(v);
    };
    QStringList lines;
    lines << QStringLiteral("Routine Journal Entry") << e.name << QStringLiteral("on ") + Text(shown("Date", e.date))
          << QString();
    lines << QStringLiteral("Time In: ") + Text(shown("TimeInDate", e.timeInDate)) + QLatin1Char(' ') +
                 TimeOfDay(shown("TimeInTime", e.timeInTime));
    lines << QStringLiteral("Time Out: ") + ShortDate(shown("TimeOutDate", e.timeOutDate)) + QLatin1Char(' ') +
                 TimeOfDay(shown("TimeOutTime", e.timeOutTime));
    lines << QStringLiteral("Log In: ") + ShortDate(shown("loginDate", e.loginDate)) + QLatin1Char(' ') +
                 TimeOfDay(shown("loginTime", e.loginTime));
    lines << QStringLiteral("Logout: ") + ShortDate(shown("LogoutDate", e.logoutDate)) + QLatin1Char(' ') +
                 TimeOfDay(shown("LogoutTime", e.logoutTime));
    lines << QString();
    // Each part has three outcomes: no value leaves its line out, an empty text keeps the line
    // without a figure, and any other text is the formatted figure.
    const auto reg = part("RegHours", e.regHours, &Number2);
    const auto ot = part("OTHours", e.otHours, &Number2);
    if (reg)
        lines << QStringLiteral("Regular Hours: ") + *reg;
    if (ot)
        lines << QStringLiteral("Overtime Hours: ") + *ot;
    // The total needs both parts: 8 and 1.5 hours give 9.50, while a Null in either drops the
    // line. The isEmpty tests must come before the sum, because a damaged value could make the
    // conversion in Amount throw and nothing catches it here.
    if (reg && ot)
        lines << QStringLiteral("Total Hours: ") +
                     (reg->isEmpty() || ot->isEmpty()
                          ? QString()
                          : vb::FormatNumber((Amount(e.regHours) + Amount(e.otHours)).toDouble(), 2));
    const auto regRate = part("regrate", e.regRate, &Money);
    const auto otRate = part("otrate", e.otRate, &Money);
    // Both rates share one line, so a Null in either one leaves out the other as well.
    if (regRate && otRate)
        lines << QStringLiteral("Regular Rate/Hr.: ") + *regRate + QStringLiteral(", ") +
                     QStringLiteral("O.T. Rate/Hr.: ") + *otRate;
    // A damaged mark counts as unpaid here, so neither the amount nor the payment date is shown;
    // the line below leaves the answer itself empty.
    const bool paid = !unread("PaidFor") && Paid(e.paidFor);
    // The line carries the amount only when paid: one stored as a word gives no
    // line for an unpaid entry, as a Null does, and an empty amount for a paid one.
    const auto amount = unread("Amount") && !paid ? std::nullopt : part("Amount", e.amount, &Money);
    // A Null amount removes the whole "Paid For" line, the Yes or No included.
    if (amount) {
        QString line = QStringLiteral("Paid For: ") + (unread("PaidFor") ? QString()
                                                       : paid            ? QStringLiteral("Yes")
                                                                         : QStringLiteral("No"));
        if (paid)
            line += QStringLiteral(", ") + *amount + QStringLiteral(" on ") + Text(shown("PaymentDate", e.paymentDate));
        lines << line;
    }
    return lines.join(kCrLf);
}

// Lists the captions in the viewer's order and not in the order the damage was found. If both
// TimeInDate and TimeInTime are damaged, "Time In" appears once.
QStringList EntryUnreadParts(const JournalEntry& e) {
    QStringList parts;
    for (const auto& [column, name] : DetailParts())
        if (e.damaged.contains(QLatin1String(column)) && !parts.contains(QLatin1String(name)))
            parts << QString::fromLatin1(name);
    return parts;
}

QString EntryPartsUnreadText(const QStringList& parts) {
    return modValidation::UnreadValuesText(QStringLiteral("journal entry"), parts);
}

// --- The editor ------------------------------------------------------------------

std::optional<vb::Currency> ReadBox(const QString& text) {
    // A blank box and a text that is not an amount both give no value. Callers that must tell them
    // apart test for blank first, as ValidateEntry does for the hours.
    if (modValidation::IsBlank(text))
        return std::nullopt;
    return modProbDomainFinancial::ParseAmount(text);
}

QString BoxText(const vb::Variant& value) {
    if (value.isNull() || value.isEmpty())
        return QString();
    try {
        return vb::FormatNumber(vb::CCur(value).toDouble(), 2, false);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        // A stored value that does not convert goes into the box as its own text, so the user can
        // see what is there instead of an empty box.
        return vb::TextOf(value);
    }
}

// Boxes that are blank or unreadable count as zero, so this gives a figure for half-filled forms
// too. ValidateEntry refuses unreadable hours and rates before it relies on the result.
vb::Currency ExpectedAmount(const EditorValues& v) {
    const vb::Currency regHours = ReadBox(v.regHours).value_or(vb::Currency());
    const vb::Currency otHours = ReadBox(v.otHours).value_or(vb::Currency());
    const vb::Currency regRate = ReadBox(v.regRate).value_or(vb::Currency());
    const vb::Currency otRate = ReadBox(v.otRate).value_or(vb::Currency());
    // The two products are added in four decimals and rounded once. With 0.50 hours at 10.25 and
    // 0.50 at 15.25 the sum is 5.125 + 7.625 = 12.75; rounding each product first would give
    // 12.76.
    return Cents(Times(regRate, regHours) + Times(otRate, otHours));
}

// Runs the checks in a fixed order and stops at the first one that fails, after its message. Later
// checks build on earlier ones: the total uses hours already known to be readable, and the amount
// uses hours and rates that have passed. The result is marked ok just once, after the final Yes.
EditorCheck ValidateEntry(const EditorValues& v) {
    using vb::vbExclamation;
    using vb::vbOKOnly;
    EditorCheck check;
    // Returns a copy of the result as it stands, so a suggested value such as check.created or
    // check.amount has to be set before this is called.
    auto fail = [&](EditorField focus) {
        check.focus = focus;
        return check;
    };
    // Date and time come from separate fields and are joined first, so that work past midnight
    // compares correctly: in at 10 PM and out at 6 AM the next day is in order.
    const vb::Date timeIn = Joined(v.timeInDate, v.timeInTime);
    const vb::Date timeOut = Joined(v.timeOutDate, v.timeOutTime);
    const vb::Date login = Joined(v.loginDate, v.loginTime);
    const vb::Date logout = Joined(v.logoutDate, v.logoutTime);
    // An unusual creation date is questioned but not forbidden; Yes goes on to the next check.
    // Whole days are compared, so the time of day plays no part.
    if (DayNumber(v.created) < DayNumber(v.timeInDate)) {
        if (Warn({"Warning!", "", "The entry creation date is before   ", "the time in date.", "",
                  "Continue with this date?", ""},
                 vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
            return fail(EditorField::Created);
    }
    if (DayNumber(timeOut) < DayNumber(v.created)) {
        if (Warn({"Warning!", "", "The entry creation date is after   ", "the time out date.", "",
                  "Continue with this date?", ""},
                 vb::vbYesNo | vbExclamation) != vb::vbYes) {
            // After a No, the time in date is offered as the creation date. It satisfies the check
            // above, and this one too unless the time out falls on an earlier day.
            check.created = v.timeInDate;
            return fail(EditorField::Created);
        }
    }
    // Equal times pass this check; the hours check further down then decides whether the entry is
    // acceptable.
    if (timeOut < timeIn) {
        Warn({"Warning!", "", "The start time is after the end time.   ", "", "Select an appropriate date and time   ",
              "and try again.", ""},
             vbOKOnly | vbExclamation);
        return fail(EditorField::TimeInDate);
    }
    // The log in and logout are compared with each other alone. No check ties them to the time in
    // and time out.
    if (logout < login) {
        Warn({"Warning!", "", "The log in time is after the logout time.   ", "",
              "Select an appropriate date and time  ", "and try again.", ""},
             vbOKOnly | vbExclamation);
        return fail(EditorField::LoginDate);
    }
    const bool regBlank = modValidation::IsBlank(v.regHours);
    const bool otBlank = modValidation::IsBlank(v.otHours);
    // One blank box is allowed and counts as zero in the total, so an entry without overtime needs
    // no typed 0. Both blank is refused.
    if (regBlank && otBlank) {
        Warn({"Invalid hours total.", "", "Cumulate the hours correctly and try again.   ", ""},
             vbOKOnly | vbExclamation);
        return fail(EditorField::RegHours);
    }
    const auto regHours = ReadBox(v.regHours);
    // A blank box also reads as no value, so it is excluded here; otherwise leaving one box empty
    // would be reported as invalid hours.
    if (!regBlank && !regHours) {
        Warn({"Invalid regular hours.", "", "Cumulate the hours to the nearest quarter hour and try again.   ", ""},
             vbOKOnly | vbExclamation);
        return fail(EditorField::RegHours);
    }
    const auto otHours = ReadBox(v.otHours);
    if (!otBlank && !otHours) {
        Warn({"Invalid overtime hours.", "", "Cumulate the hours to the nearest quarter hour and try again.   ", ""},
             vbOKOnly | vbExclamation);
        return fail(EditorField::OTHours);
    }
    const vb::Currency total = regHours.value_or(vb::Currency()) + otHours.value_or(vb::Currency());
    // The interval "n" is minutes, since "m" would mean months. In at 8:00 and out at 16:30 gives
    // 510.
    const long long span = vb::DateDiff(QStringLiteral("n"), timeIn, timeOut);
    const vb::Currency quarters = vb::Currency::fromDouble(modDataOps::MinutesToHours(int32_t(span)));
    // The computed hours were turned into Currency, so this compares exact four-decimal values and
    // not binary fractions. There is no tolerance: the two boxes must add up to precisely the
    // hours that MinutesToHours gives for the span.
    if (quarters != total) {
        Warn({"Invalid hours total.", "", "The start time and end time hours differ   ", "from the total hours.", "",
              "Cumulate the hours correctly and try again.   ", ""},
             vbOKOnly | vbExclamation);
        return fail(EditorField::RegHours);
    }
    if (v.regRate.isEmpty() || !ReadBox(v.regRate)) {
        Warn({"Invalid regular hourly rate.", "", "Select an appropriate regular hourly rate   ", "and try again.", ""},
             vbOKOnly | vbExclamation);
        return fail(EditorField::RegRate);
    }
    // The overtime rate is required even when there are no overtime hours, unlike the overtime
    // hours box, which may stay blank.
    if (v.otRate.isEmpty() || !ReadBox(v.otRate)) {
        Warn({"Invalid overtime hourly rate.", "", "Select an appropriate overtime hourly rate   ", "and try again.",
              ""},
             vbOKOnly | vbExclamation);
        return fail(EditorField::OTRate);
    }
    // A blank amount gets its own message and no suggested value, while a wrong amount below is
    // answered with the expected figure.
    if (modValidation::IsBlank(v.amount)) {
        Warn({"Invalid gross amount.", "", "Select an appropriate gross payable wage   ", "and try again.", ""},
             vbOKOnly | vbExclamation);
        return fail(EditorField::Amount);
    }
    const vb::Currency expected = ExpectedAmount(v);
    const auto amount = ReadBox(v.amount);
    // The typed amount is rounded to cents before it is compared, because the expected one is
    // already in cents. For an expected 100.00, a typed 100.004 passes and 100.01 does not.
    if (!amount || Cents(*amount) != expected) {
        Warn({"Invalid gross amount.", "", "Recalculate the gross amount payable and try again.   ", "",
              "Note: The amount should be the reg.", "rate x reg. hrs + O.T. rate x O.T. hours.", "",
              QStringLiteral("The amount should be ") + vb::FormatCurrency(expected, 2) + QStringLiteral(" based"),
              "on the current hours.", ""},
             vbOKOnly | vbExclamation);
        // Hands the expected amount back to the caller along with the focus, so that the box can
        // be filled with it.
        check.amount = modProbDomainFinancial::AmountText(expected);
        return fail(EditorField::Amount);
    }
    // A No at this point is a change of mind and not an error, so the result goes back without ok
    // and without naming a field to correct.
    if (Warn({"Confirm update.", "", "Are you sure you want to update   ", "this journal entry?", "",
              "Note: The update cannot be undone.", ""},
             vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return check;
    check.ok = true;
    return check;
}

std::optional<QString> UpdateEntry(int32_t id, const EditorValues& v) {
    dao::Params params;
    QString set;
    try {
        // Every value is converted before the row is touched.
        const auto number = [](const QString& text) -> vb::Variant {
            // A blank box is stored as zero, not as Null. This is the normal case for whichever
            // hours box ValidateEntry allowed to stay empty.
            if (modValidation::IsBlank(text))
                return vb::Variant(vb::Currency());
            const auto value = ReadBox(text);
            // The exception leaves for the catch below before any SQL is run, and its text becomes
            // the function's result, so a bad number cannot lead to a partly updated row.
            if (!value)
                throw std::runtime_error("A value is not a number.");
            return vb::Variant(*value);
        };
        // Date columns get the bare day and time columns the bare time, the split that Joined puts
        // together again. Without it, a control's leftover time or date would be stored as well.
        const auto dateOnly = [](vb::Date d) { return vb::Variant(vb::DateSerial(vb::Year(d), vb::Month(d), vb::Day(d))); };
        const auto timeOnly = [](vb::Date d) { return vb::Variant(vb::TimeSerial(vb::Hour(d), vb::Minute(d), vb::Second(d))); };
        const std::pair<const char*, vb::Variant> values[] = {{"Date", dateOnly(v.created)},
                                                              {"TimeInDate", dateOnly(v.timeInDate)},
                                                              {"TimeInTime", timeOnly(v.timeInTime)},
                                                              {"TimeOutDate", dateOnly(v.timeOutDate)},
                                                              {"TimeOutTime", timeOnly(v.timeOutTime)},
                                                              {"loginDate", dateOnly(v.loginDate)},
                                                              {"loginTime", timeOnly(v.loginTime)},
                                                              {"LogoutDate", dateOnly(v.logoutDate)},
                                                              {"LogoutTime", timeOnly(v.logoutTime)},
                                                              {"PaymentDate", dateOnly(v.paymentDate)},
                                                              {"RegHours", number(v.regHours)},
                                                              {"OTHours", number(v.otHours)},
                                                              {"regrate", number(v.regRate)},
                                                              {"otrate", number(v.otRate)},
                                                              {"Amount", number(v.amount)},
                                                              {"PaidFor", vb::Variant(v.paid)},
                                                              {"Routines", vb::Variant(v.routines)}};
        for (const auto& [column, value] : values) {
            // A kept column is skipped in both the SET text and the parameters. Skipping it in one
            // alone would shift the later values into the wrong columns.
            if (v.kept.contains(QString::fromLatin1(column)))
                continue;
            // Each assignment ends with ", " because the PaymentId assignment follows in the
            // statement. The SQL therefore stays valid even when each listed column is kept.
            set += QStringLiteral("[%1] = ?, ").arg(QString::fromLatin1(column));
            params << value;
        }
        // These two fill the last "?" marks, in this order: the paid mark for the CASE and the ID
        // for the WHERE. The CASE has no ELSE, so an unpaid entry gets a Null PaymentId while a
        // paid one keeps its own.
        params << vb::Variant(v.paid) << vb::Variant(id);
    } catch (const std::exception& e) {
        modFileIO::LogCaught();
        return QString::fromUtf8(e.what());
    }
    return WriteInOneTransaction(
        [&](dao::Database& db) -> std::optional<QString> {
            const long changed =
                db.Execute(QStringLiteral("UPDATE [Work Journal] SET ") + set +
                               // An entry made unpaid by hand is paid by no check.
                               QStringLiteral("[PaymentId] = CASE WHEN ? <> 0 THEN [PaymentId] END WHERE [ID] = ?"),
                           params);
            // A count of 0 means the row is gone, for instance deleted while the editor was open.
            // Without this test the user would be told that a lost edit had been saved.
            if (changed != 1)
                return QStringLiteral("The journal entry was not found.");
            return std::nullopt;
        },
        modMain::grcsWorkJournal);
}

// Supplies just the wording. DeleteEntry asks nothing itself, so the caller must show this and get
// a Yes before calling it.
QString DeleteQuestion() {
    return modValidation::MessageLines({"Confirm delete routine journal", "entry.", "",
                                        "Are you sure you want to delete this   ", "journal entry?", "",
                                        "Note: The delete cannot be undone.", ""});
}

// DeleteEntry does not report a missing row, so a caller has to look the entry up beforehand, for
// example with ReadEntry, to know that this message applies.
QString DeleteNotFoundMessage() {
    return modValidation::MessageLines({"Unable to delete entry.", "", "The journal entry could not be deleted   ",
                                        "because it was not found.", ""});
}

QString DeleteInvalidDataMessage() {
    return modValidation::MessageLines({"Unable to delete entry.", "", "The journal entry could not be deleted   ",
                                        "because of invalid data.", ""});
}

QString DeleteFailedMessage() {
    return modValidation::MessageLines({"Unable to delete entry.", "", "The journal entry could not be deleted   ",
                                        "from your records.", ""});
}

// Suits an empty result from ReadEntry whose read flag is true. When the flag is false the row may
// well exist, and EntryUnreadText is the fitting message.
QString DetailsNotFoundMessage() {
    return modValidation::MessageLines({"Unable to display entry details.", "",
                                        "The journal entry details could not be   ",
                                        "displayed because they were not found.", ""});
}

QString DetailsInvalidDataMessage() {
    return modValidation::MessageLines({"Unable to display entry details.", "",
                                        "The journal entry details could not be   ",
                                        "displayed because of invalid data.", ""});
}

QString EntryUnreadText() {
    return modValidation::UnableToReadText(QStringLiteral("journal entry"),
                                           {"The journal entry could not be read   ", "from your records."});
}

// Belongs to an empty optional from QueryJournal. An empty list is a valid answer, and this text
// would wrongly report it as a failure.
QString JournalUnreadText() {
    return modValidation::UnableToReadText(QStringLiteral("routine journal"),
                                           {"The routine journal could not be read   ", "from your records."});
}

// Does not include the reason that UpdateEntry returns, so a caller that wants the cause kept must
// log or show that text separately.
QString UpdateFailedMessage() {
    return modValidation::MessageLines({"Unable to update entry.", "", "An unexpected error occurred while   ",
                                        "updating journal entry.", "", "Confirm your data and try again.", ""});
}

} // namespace modRoutineJournal
