#pragma once
// Window state files: one line of terminated values per window (and, for the
// main window and the assistant-side windows, per user), directly in the data
// folder. Windows build and apply their own values; this fixes the names, the
// reading contract and the deletion.
#include <QString>
#include <QStringList>

namespace modUI {

// The Time Span Editor's file, which ends its values with "`" instead of "|".
inline const QString kTimeSpanStateFile = QStringLiteral("QuorvTimeSpan.tmp");

// "base.tmp" for the Master, "basee.tmp" while Emulating, else the user's name
// without blanks followed by "base.tmp".
QString GetUserStateFileName(const QString& base);

// The values of the state file, split at the terminator, the empty last piece
// included. Nothing to restore (no file, or the option "RecallDialogState" not
// true for any file but the time-span one) gives {"", "-1"}; a failure while
// reading gives {"-1", ""}; an empty or unreadable file gives an empty list.
QStringList ReadStateFile(const QString& fileName);

// Removes the state file if it is there; never reports anything.
void DeleteStateFile(const QString& fileName);

// The line a window writes: every value followed by the terminator. A
// terminator inside a value (a search text, a name) is dropped, so that it
// cannot shift the values after it.
QString MakeStateLine(const QStringList& values, QChar terminator = QLatin1Char('|'));

// A value made of several fields, each followed by "'" (a remembered search,
// the last report's parameters). "'", "|", "`" and "%" inside a field are
// written as %27, %7C, %60 and %25, so any text (O'Brien) comes back whole and
// the value never holds a state file's separators. A value written before the
// fields were encoded reads as it always did. Text after the last "'" is no
// field.
QString JoinStateFields(const QStringList& fields);
QStringList SplitStateFields(const QString& value);

} // namespace modUI
