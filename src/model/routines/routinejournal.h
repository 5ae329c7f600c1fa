#pragma once
// The routine journal over the Work Journal without its windows: the journal
// query by assistant and period, the list's rows, the journal page, the
// viewer's text, and the editor's entry with its checks and its one-update save.
#include "core/reportcolumns.h"
#include "platform/currency.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace modRoutineJournal {

// One Work Journal row as the journal reads it (Null fields are Null variants).
struct JournalEntry {
    int32_t id = 0;
    QString name;
    vb::Variant date, timeInDate, timeInTime, timeOutDate, timeOutTime, loginDate, loginTime, logoutDate, logoutTime,
        paymentDate, regHours, otHours, regRate, otRate, amount, paidFor, routines;
    QStringList listed; // the journal list's texts, a text per column of RoutineJournalColumns()
    QStringList damaged; // the columns whose stored value is not of their type (read as 0, No or the word)
};

// The entries of an assistant ("All Assistants", any case, for everyone) whose
// Date lies on the days from start to end, newest Date first. A blank start
// means no bounds; a start or end that is no date selects nothing. Nothing when
// the query fails.
std::optional<QList<JournalEntry>> QueryJournal(const QString& assistant, QString start, QString end);

// The journal list's columns: Name, Time In, Time Out and Hours. The list's
// headings, its rows (read with the entry) and its sorting are made from it.
// (The page shows the entries in full, with columns of its own.)
const modReports::Columns& RoutineJournalColumns();

// The list row of an entry: a text per column of RoutineJournalColumns(), and the key "|" + ID.
struct JournalRow {
    QStringList columns;
    QString key;
};
JournalRow MakeJournalRow(const JournalEntry& entry);

// The ID a row key or bare number names; nothing for blank or non-numeric text.
// dropAlways: the first character goes whatever it is (delete, details);
// otherwise only when the text holds "|" (edit).
std::optional<int32_t> EntryIdOfKey(const QString& key, bool dropAlways);
// Reads one entry by ID; nothing when it is gone or the read failed (then
// *read, when given, is false).
std::optional<JournalEntry> ReadEntry(int32_t id, bool* read = nullptr);
// Deletes an entry in one transaction and requeries the session's Work Journal;
// the reason on failure.
std::optional<QString> DeleteEntry(int32_t id);

// The routines of a schedule string as "time: routine", complete groups only.
QStringList RoutineItems(const QString& routines);
// The page's summary: up to six "time routine" joined by ", ", ended by "." or
// "..." (six or more groups); "&nbsp;" for none. Texts escaped.
QString RoutinesSummary(const vb::Variant& routines);
// The routine journal page of the entries the query selects; the heading names
// headingAssistant and the two heading dates as given. Empty on failure.
QString BuildRoutineJournalHtml(const QString& typeCode, const QString& date, const QString& assistant,
                                const QString& start, const QString& end);

// The viewer's text; the viewer shows RoutineItems beside it. A value stored as
// a word leaves its part empty (a total of it too), never 0 or No.
QString EntryDetailsText(const JournalEntry& entry);
// The parts of the viewer's text left empty for values stored as words, by the
// names the viewer shows them with; none when every value was read.
QStringList EntryUnreadParts(const JournalEntry& entry);
// "Unable to read journal entry." with those parts.
QString EntryPartsUnreadText(const QStringList& parts);

// --- The editor ---------------------------------------------------------------
struct EditorValues {
    vb::Date created, timeInDate, timeInTime, timeOutDate, timeOutTime, loginDate, loginTime, logoutDate, logoutTime,
        paymentDate;
    QString regHours, otHours, regRate, otRate, amount;
    bool paid = false;
    QString routines;
    // Columns the editor leaves as stored: a value it could not read, in a box not in use.
    QStringList kept;
};
enum class EditorField { None, Created, TimeInDate, LoginDate, RegHours, OTHours, RegRate, OTRate, Amount };
struct EditorCheck {
    bool ok = false;
    EditorField focus = EditorField::None;
    std::optional<vb::Date> created; // the Created picker's correction (check 2 answered No)
    std::optional<QString> amount;   // the Amt. box's correction (check 12)
};
// The checks and the confirmation, with their message boxes.
EditorCheck ValidateEntry(const EditorValues& values);
// Reads a box of the editor: "." decimal, "," grouping, "$" tolerated; nothing
// for blank or no number.
std::optional<vb::Currency> ReadBox(const QString& text);
// A box's text of a stored number: two decimals, no grouping.
QString BoxText(const vb::Variant& value);
// regular rate x hours + overtime rate x hours, rounded to cents half away from zero.
vb::Currency ExpectedAmount(const EditorValues& values);
// Writes every value in one update; blank hours store 0. The reason on failure
// (the entry gone included); nothing was written then.
std::optional<QString> UpdateEntry(int32_t id, const EditorValues& values);

// Messages, exactly.
QString DeleteQuestion();
QString DeleteNotFoundMessage();
QString DeleteInvalidDataMessage();
QString DeleteFailedMessage();
QString DetailsNotFoundMessage();
QString DetailsInvalidDataMessage();
QString UpdateFailedMessage();
// "Unable to read journal entry.": an entry, or the journal, the data file refused.
QString EntryUnreadText();
QString JournalUnreadText();

} // namespace modRoutineJournal
