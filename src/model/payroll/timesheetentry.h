#pragma once
// A time sheet entry as the Time Sheet Editor and Viewer handle it, without the
// windows: the quarter-hour arithmetic of a span of clock times, the proposal
// for a visit that is ending, the two check sequences run before a write, and
// adding, updating and describing a Work Journal row.
#include "platform/vbdate.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace modTimeSheetEntry {

// The span from start to finish ("m/d/yy h:Nn AMPM" each) as rounded hours in
// the shortest decimal form: "0" (after a warning and a beep) when the start
// lies after the finish, the empty text when either side is not a date.
QString DateTextToHoursText(const QString& start, const QString& finish);

// The editor's values as text: dates "m/d/yyyy" (four-digit years, never read
// through a century window), times of day "h:Nn AMPM", the hours boxes as typed.
struct EntryValues {
    QString date;
    QString timeInDate, timeInTime, timeOutDate, timeOutTime;
    QString loginDate, loginTime, logoutDate, logoutTime;
    QString total, regular, overtime;
};

// The Total button: every hour of the span regular, none overtime.
struct HoursSplit {
    QString total, regular, overtime;
};
HoursSplit TotalHours(const EntryValues& values);

// A new entry's proposal for a visit from sessionStart to now: Time In rounded
// down and Time Out rounded up to a quarter hour (past 11:45 PM that is 12:00 AM
// of the next day), and the hours as the Total button gives them.
EntryValues ProposeNewEntry(vb::Date sessionStart, vb::Date now);

// Where a refused check puts the focus.
enum class EntryField { None, Date, TimeInDate, TimeOutDate, LoginDate, Total, Regular, Overtime };
struct EntryCheck {
    bool ok = false;
    EntryField focus = EntryField::None;
    // The hours box that holds no number: its name for the invalid-value box.
    QString invalidValueField;
    // Answering No to "date is after the time out date" sets the Date to this.
    QString resetDate;
};
// The checks of OK, with their message boxes; a new entry is not confirmed, an
// existing one is. Both refuse a Time In or Time Out more than 7 days from the
// entry's Date, and ask to confirm a visit longer than 24 hours.
EntryCheck ValidateNewEntry(const EntryValues& values);
EntryCheck ValidateExistingEntry(const EntryValues& values);

enum class WriteResult { Written, NoAssistant, NotFound, Failed };
// Adds the entry of the visit of user that began at sessionStart ("m/d/yy h:Nn
// AMPM") through the shared Work Journal recordset, with the assistant's rates,
// the routines done and the log-off moment now. Reports a missing assistant or
// a failed write with its message box.
WriteResult AddEntry(const EntryValues& values, const QString& user, const QString& sessionStart,
                     const QString& routines, vb::Date now);
// Updates the entry's times and hours (columns that hold Null stay Null) and its
// Amount at the assistant's current rates. Reports as AddEntry does. With the
// visit's key (as ReadEntry gave it) the visit of that key is updated wherever
// the file numbers it now (a push renumbers the remote copy's visits), and one
// gone or paid since is not found.
WriteResult UpdateEntry(int32_t id, const EntryValues& values, const QString& visitKey = QString());

// An entry read for the editor: its assistant and its values (Null columns blank).
struct StoredEntry {
    QString name;
    QString visitKey; // empty for a visit without one
    EntryValues values;
    // The columns whose stored value is not of their type: left empty in `values`.
    QStringList damaged;
};
// The entry; nothing when it does not exist, or (with *read false) could not be read.
std::optional<StoredEntry> ReadEntry(int32_t id, bool* read = nullptr);

// The Viewer's text of the entry whose ID is given as text; nothing for a blank
// or non-numeric text or an entry that does not exist, and nothing with *read
// (when given) false when the entry could not be read. A value stored as a word
// leaves its part empty (a total of it too), never 0; its name goes in *unread.
std::optional<QString> EntryDetailsText(const QString& id, bool* read = nullptr, QStringList* unread = nullptr);

// Before a check pays the entries of these IDs: each stored with times no visit
// has (more than 7 days from its Date, or longer than 24 hours) is confirmed
// with the question the editor asks; false when the user declines one.
bool ConfirmUnlikelyEntries(const std::vector<int32_t>& ids);

// Messages, exactly.
QString InvalidEntryMessage();

} // namespace modTimeSheetEntry
