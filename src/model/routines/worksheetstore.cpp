/*
 * Stores needs-assessment worksheets in the [Worksheets] table, one row per name with a day string
 * for each weekday and a valid flag, and builds the worksheet's printable page and message texts.
 * The reads catch their own exceptions, log them and hand back an empty optional, while save and
 * delete run as a callback inside WriteInOneTransaction and pass its result on. Names are matched
 * without regard to case in the read, save and delete, so those three must keep the same collation
 * to reach the same row. The message functions only compose text; showing it and acting on the
 * answer is left to the caller.
 */
#include "model/routines/worksheetstore.h"

#include "core/unreadtext.h"

#include "core/datafile.h"
#include "core/programrun.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "model/routines/routinesdata.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/variant.h"

namespace modWorksheets {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

using modRoutinesData::Db;
using modRoutinesData::WriteInOneTransaction;

} // namespace

// An empty list means there are no worksheets; nullopt means the query failed and was logged.
// Callers must keep the two apart, or a database error looks like an empty table.
std::optional<QStringList> WorksheetNames() {
    try {
        QStringList names;
        const dao::RecordsetPtr rs = Db().OpenRecordset(
            QStringLiteral("SELECT [Name] FROM [Worksheets] ORDER BY [Name] COLLATE NOCASE ASC"), dao::dbOpenForwardOnly);
        for (; !rs->IsEOF(); rs->MoveNext())
            names.append(vb::TextOf(rs->Get(QStringLiteral("Name"))));
        return names;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return std::nullopt;
    }
}

// Returns nullopt both when no row has the name and when the read threw. The optional read flag
// tells them apart: it stays true for a missing row and turns false only after an exception.
std::optional<WeekStrings> ReadWorksheet(const QString& name, bool* read) {
    if (read)
        *read = true;
    try {
        const dao::RecordsetPtr rs =
            Db().OpenRecordset(QStringLiteral("SELECT * FROM [Worksheets] WHERE [Name] = ? COLLATE NOCASE"),
                               dao::dbOpenForwardOnly, {name});
        if (rs->IsEOF())
            return std::nullopt;
        WeekStrings days;
        for (int d = 0; d < 7; ++d) {
            // Columns are fetched by day name, so the SELECT * does not depend on the table's
            // column order. Index 0 is Sunday, the same numbering WriteWorksheet uses.
            const vb::Variant v = rs->Get(modMain::gastrDayNames[size_t(d)]);
            // A Null column becomes a null QString, so a day that was never filled reads as empty
            // instead of failing the whole worksheet.
            days[size_t(d)] = v.isNull() ? QString() : vb::TextOf(v);
        }
        return days;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        if (read)
            *read = false;
        return std::nullopt;
    }
}

QString WorksheetUnreadText(const QString& name) {
    return modValidation::UnableToReadText(QStringLiteral("worksheet"),
                                           {"The worksheet " + name + " could not be   ", "read from your records."});
}

// Updates the row of that name or inserts a new one. The valid flag is stored as the caller gives
// it; the day strings are not checked against it here.
std::optional<QString> WriteWorksheet(const QString& name, const WeekStrings& days, bool valid) {
    return WriteInOneTransaction(
        [&](dao::Database& db) -> std::optional<QString> {
            // The count ignores case, so saving "week a" when "Week A" exists updates that row.
            // The update does not set [Name], so the stored spelling stays "Week A".
            const long existing = vb::CLng(
                db.Scalar(QStringLiteral("SELECT Count(*) FROM [Worksheets] WHERE [Name] = ? COLLATE NOCASE"), {name}));
            // Monday to Saturday, then Sunday: the order the row is written in.
            static const int order[] = {1, 2, 3, 4, 5, 6, 0};
            // The placeholders are positional, so the values must be appended in the order the SQL
            // names them: seven days, valid, name. With the order above, the first value is
            // days[1] (Monday), the seventh days[0] (Sunday), the eighth valid and the ninth the
            // name.
            dao::Params params;
            QStringList sets;
            for (int d : order) {
                sets << QStringLiteral("[%1] = ?").arg(modMain::gastrDayNames[size_t(d)]);
                params << vb::Variant(days[size_t(d)]);
            }
            params << vb::Variant(valid);
            if (existing > 0) {
                params << vb::Variant(name);
                db.Execute(QStringLiteral("UPDATE [Worksheets] SET ") + sets.join(QStringLiteral(", ")) +
                               QStringLiteral(", [Valid] = ? WHERE [Name] = ? COLLATE NOCASE"),
                           params);
            } else {
                // The column list runs through the same order array as the values. [Valid] and
                // [Name] follow, which makes nine columns for the nine question marks; a new
                // column needs a change in all three places.
                QStringList columns;
                for (int d : order)
                    columns << QStringLiteral("[%1]").arg(modMain::gastrDayNames[size_t(d)]);
                params << vb::Variant(name);
                db.Execute(QStringLiteral("INSERT INTO [Worksheets] (") + columns.join(QStringLiteral(", ")) +
                               QStringLiteral(", [Valid], [Name]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           params);
            }
            return std::nullopt;
        },
        modMain::grcsWorksheets);
}

std::optional<QString> DeleteWorksheet(const QString& name) {
    return WriteInOneTransaction(
        [&](dao::Database& db) -> std::optional<QString> {
            // A name that matches no row deletes nothing and still ends the callback normally, so
            // a missing worksheet is not reported as an error.
            db.Execute(QStringLiteral("DELETE FROM [Worksheets] WHERE [Name] = ? COLLATE NOCASE"), {name});
            return std::nullopt;
        },
        modMain::grcsWorksheets);
}

// The worksheet name is escaped here, but tableRows goes in as it stands, so it must already be
// escaped HTML, as OutputHTMLTableRows promises. The "Generated" line shows today's date, while
// the date argument goes only into the meta tags. Returns an empty string if a step throws.
QString BuildWorksheetHtml(const QString& typeCode, const QString& assistant, const QString& date,
                           const QString& worksheetName, const QString& tableRows) {
    try {
        return modFileIO::GetHtmlDoctype() + QStringLiteral("<html><head>") + modFileIO::GetHtmlMetaTags() + kCrLf +
               modFileIO::GetDocumentMetaTags(typeCode, assistant, date) + kCrLf +
               QStringLiteral("<title>Needs Assessment Worksheet</title>") + kCrLf +
               modHTML::GetDocumentStyleSheet(QStringLiteral("worksheet")) + kCrLf + QStringLiteral("</head>") + kCrLf +
               QStringLiteral("<body class=worksheet>") + kCrLf +
               modHTML::GetDocumentHeaderHtml(QStringLiteral("Worksheets")) + kCrLf +
               QStringLiteral("<h1>NEEDS ASSESSMENT WORKSHEET<br><span class=subtext>") +
               modHTML::EscapeHtml(worksheetName) + QStringLiteral("</span></h1>") + kCrLf +
               QStringLiteral("<table class=worksheet cellspacing=0>") + kCrLf + tableRows + QStringLiteral("</table>") +
               kCrLf + QStringLiteral("<p class=printdate>Generated ") +
               vb::FormatDateTime(vb::Today(), vb::vbShortDate) + modHTML::GetDocumentFooter() + QStringLiteral("</p>") +
               kCrLf + QStringLiteral("</body></html>");
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

// A blank name stands for a worksheet that has no name to show yet, so the question is asked
// without the quotes.
QString SaveChangesQuestion(const QString& currentName) {
    if (modValidation::IsBlank(currentName))
        return QStringLiteral("Save changes to this worksheet?   ") + kCrLf + kCrLf;
    return QStringLiteral("Save changes to '") + currentName + QStringLiteral("'?   ") + kCrLf + kCrLf;
}

// WriteWorksheet does not refuse an invalid worksheet, so the caller has to ask this before saving
// one.
QString SaveInvalidQuestion() {
    return modValidation::MessageLines({"The worksheet you are saving is invalid.   ", "",
                                        "This means the worksheet will be unavailable   ",
                                        "during routine scheduling.", "",
                                        "Do you still want to save this worksheet?   ", ""});
}

QString SaveAsInvalidQuestion() {
    return modValidation::MessageLines({"Note: Invalid worksheet.", "", "The worksheet you are saving is", "invalid.",
                                        "", "This means the worksheet will be unavailable   ",
                                        "during routine scheduling.", "", "Do you still want to save this",
                                        "worksheet?", ""});
}

QString NothingToDeleteMessage() {
    return modValidation::MessageLines(
        {"Invalid selection.", "", "You do not have any worksheets   ", "to delete.", "", ""});
}

// DeleteWorksheet removes the row and keeps no copy, hence the note in the text.
QString ConfirmDeleteQuestion(const QString& name) {
    return modValidation::MessageLines({"Confirm delete worksheet.", "",
                                        "Continue to delete the following worksheet:   ", "",
                                        QStringLiteral("'") + name + QStringLiteral("'?"), "",
                                        "Note: The delete cannot be undone.   ", ""});
}

QString OpenFailedMessage() {
    return modValidation::MessageLines({"Unable to open worksheet.", "", "An unexpected error occurred.",
                                        "Worksheet not found.", "", "Make a another selection and try again.   ", ""});
}

// The closing note matters because each save overwrites [Valid] with the value passed in, so an
// earlier validation does not outlast a later save as invalid.
QString WorksheetValidMessage() {
    return modValidation::MessageLines({"Worksheet valid.", "", "Your worksheet has been marked as  ",
                                        "valid and will now appear in the Routine  ",
                                        "Scheduler for automatic scheduling.  ", "",
                                        "Note: If you modify the worksheet,", "be sure to re-validate it or it",
                                        "may be unavailable for automatic  ", "scheduling.", ""});
}

QString SaveFailedMessage(const QString& reason) {
    return modValidation::MessageLines({"Unable to save worksheet.", "", reason, ""});
}

QString NoAssistantsMessage() {
    return modValidation::MessageLines(
        {"The program will now prompt you to add an   ", "attendant user to the program.   ", ""});
}

// Works on a copy because replace changes the string in place. "3/7/24" gives "Assessment 3 7 24";
// text without slashes is appended unchanged.
QString ProposedName(const QString& mdyy) {
    QString date = mdyy;
    return QStringLiteral("Assessment ") + date.replace(QLatin1Char('/'), QLatin1Char(' '));
}

} // namespace modWorksheets
