#pragma once
// The table Worksheets: one row per named needs-assessment worksheet, one
// worksheet day string per weekday, and whether it was valid when saved; and
// the worksheet web page.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace modWorksheets {

using WeekStrings = std::array<QString, 7>; // Sunday to Saturday

// The stored names in ascending order; nothing when the table cannot be read.
std::optional<QStringList> WorksheetNames();
// The day strings of the named worksheet (name compared without case); nothing
// when no row has it or the read failed (then *read, when given, is false).
std::optional<WeekStrings> ReadWorksheet(const QString& name, bool* read = nullptr);
// "Unable to read worksheet.": the named worksheet the data file refused.
QString WorksheetUnreadText(const QString& name);
// Adds or replaces the named row in one transaction and requeries the session's
// Worksheets recordset. On failure nothing is written and the reason is returned.
std::optional<QString> WriteWorksheet(const QString& name, const WeekStrings& days, bool valid);
// Deletes the named row in one transaction; the reason on failure.
std::optional<QString> DeleteWorksheet(const QString& name);

// The worksheet page around the grid's table rows; rows and name are escaped
// by the builder for the name, by the grid for its cells. Empty on failure.
QString BuildWorksheetHtml(const QString& typeCode, const QString& assistant, const QString& date,
                           const QString& worksheetName, const QString& tableRows);

// The messages of the worksheets tab, exactly.
QString SaveChangesQuestion(const QString& currentName); // the offer to save
QString SaveInvalidQuestion();                           // Save
QString SaveAsInvalidQuestion();                         // Save As
QString NothingToDeleteMessage();
QString ConfirmDeleteQuestion(const QString& name);
QString OpenFailedMessage();
QString WorksheetValidMessage();
QString SaveFailedMessage(const QString& reason);
QString NoAssistantsMessage(); // before the add-assistants loop
// The proposed name "Assessment m d yy" of a date.
QString ProposedName(const QString& mdyy);

} // namespace modWorksheets
