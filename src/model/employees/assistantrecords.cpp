/*
 * Reads and changes rows of the Assistants table and turns them into the texts and lists that
 * windows show. AssistantRow fetches one row for the withholding look-up, the panel and the status
 * change, and lets exceptions through to their handlers. Status changes and deletion go through
 * ChangeAssistantRow, which ties the row and the schedule into one transaction and then requeries
 * the session recordset. The withholding functions share one text layout, entries of three pieces
 * each closed by a bar, so a change to it must reach them all, GetAssistantWithholding included.
 */
#include "model/employees/assistantrecords.h"

#include "core/datafile.h"
#include "core/formatters.h"
#include "core/unreadtext.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/payroll/withholdingchoices.h"
#include "model/schedule/removeassistant.h"
#include "platform/dao/dao.h"
#include "platform/dao/damaged.h"
#include "platform/format.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

#include <QRandomGenerator>
#include <functional>

namespace modProbDomainEmployees {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The assistant's whole row, or null when there is none (or no data file).
dao::RecordsetPtr AssistantRow(const QString& name) {
    if (!modMain::gdbMain)
        return nullptr;
    // An exception here goes on to the caller, which is how callers tell a row that cannot be read
    // from one that does not exist (null).
    dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        QStringLiteral("SELECT * FROM [Assistants] WHERE [name] = ? COLLATE NOCASE"), dao::dbOpenSnapshot, {name});
    if (rs->IsEOF())
        return nullptr;
    return rs;
}

bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Null and empty values give an empty text. A value that will not convert to a date is logged and
// shown as its plain text, so one bad field does not stop the rest of the panel.
QString DateText(const vb::Variant& v) {
    if (vb::IsNull(v) || v.isEmpty())
        return QString();
    try {
        return vb::FormatDateTime(v.toDate(), vb::vbShortDate);
    } catch (...) {
        modFileIO::LogCaught();
        return vb::TextOf(v);
    }
}

// Follows the same path as DateText, with the plain text as the fallback when the value is no
// amount.
QString MoneyText(const vb::Variant& v) {
    if (vb::IsNull(v) || v.isEmpty())
        return QString();
    try {
        return vb::FormatCurrency(v.toCurrency());
    } catch (...) {
        modFileIO::LogCaught();
        return vb::TextOf(v);
    }
}

} // namespace

void RequerySession(dao::RecordsetPtr& rs) {
    try {
        if (rs)
            rs->Requery();
    } catch (...) {
        modFileIO::LogCaught();
    }
}

QString AssistantsUnreadText() {
    return modValidation::UnableToReadText(QStringLiteral("assistant list"),
                                           {"The assistants could not be read from   ", "your records."});
}

QStringList AssistantNames(const QString& filter, bool* read) {
    // Set before the early returns, so an unknown filter or a closed data file gives an empty list
    // with *read still true; only an exception clears it.
    if (read)
        *read = true;
    // The condition is picked from fixed fragments and the filter text itself never enters the
    // SQL. "All" matches no branch and leaves the condition empty.
    QString where;
    if (filter.compare(QLatin1String("Active"), Qt::CaseInsensitive) == 0)
        where = QStringLiteral("WHERE [Active]<>0 ");
    else if (filter.compare(QLatin1String("Inactive"), Qt::CaseInsensitive) == 0)
        where = QStringLiteral("WHERE [Active]=0 ");
    else if (filter.compare(QLatin1String("All"), Qt::CaseInsensitive) != 0)
        return {};
    QStringList names;
    if (!modMain::gdbMain)
        return names;
    try {
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT [name] FROM [Assistants] ") + where +
                QStringLiteral("ORDER BY [name] COLLATE NOCASE ASC"),
            dao::dbOpenForwardOnly);
        // Names are collected one by one, so those read before an exception stay in the list that
        // is returned.
        for (; !rs->IsEOF(); rs->MoveNext())
            names << vb::TextOf(rs->Get(QStringLiteral("name")));
    } catch (...) {
        modFileIO::LogCaught();
        if (read)
            *read = false;
    }
    return names;
}

int CountActiveAssistants() {
    if (!modMain::gdbMain)
        return 0;
    try {
        return modMain::gdbMain->Scalar(QStringLiteral("SELECT Count(*) FROM [Assistants] WHERE [active]<>0")).toLong();
    } catch (...) {
        modFileIO::LogCaught();
        return 0;
    }
}

bool IsActiveAssistantName(const QString& name, bool* read) {
    if (read)
        *read = true;
    if (!modMain::gdbMain)
        return false;
    try {
        return modMain::gdbMain
                   ->Scalar(QStringLiteral("SELECT Count(*) FROM [Assistants] WHERE [name] = ? COLLATE NOCASE AND "
                                           "[active]<>0"),
                            {name})
                   .toLong() > 0;
    } catch (...) {
        modFileIO::LogCaught();
        if (read)
            *read = false;
        return false;
    }
}

std::optional<std::array<QString, 2>> GetAssistantWithholding(const QString& tax, const QString& name) {
    std::array<QString, 2> result;
    try {
        bool read = true;
        // A false answer has two meanings, told apart by read: the tax takes no filing status (two
        // empty strings), or that could not be found out (nothing).
        if (!modProbDomainFinancial::NeedsFilingStatus(tax, &read))
            return read ? std::optional(result) : std::nullopt;
        const dao::RecordsetPtr row = AssistantRow(name);
        if (!row)
            return result;
        const QString list = vb::TextOf(row->Get(QStringLiteral("Withholdings")));
        if (modValidation::IsBlank(list))
            return result;
        const QStringList pieces = list.split('|');
        // Steps through whole entries of three. "A|Single|2|B|Married|0|" splits into seven
        // pieces, the last one empty because of the closing bar, so k runs over 0 and 3. An empty
        // list splits into one piece and the loop does not start.
        for (int k = 0; k <= pieces.size() - 3; k += 3)
            if (Same(pieces[k], tax)) {
                result = {pieces[k + 1], pieces[k + 2]};
                // The first entry of the tax wins, whereas RemoveWithholding drops every entry of
                // the name.
                break;
            }
    } catch (...) {
        // Not "none required": what the row says is not known.
        modFileIO::LogCaught();
        return std::nullopt;
    }
    return result;
}

int CountAssistantsWithValue(const QString& field, const QString& value) {
    // A column name cannot be a bound parameter, so the field is put into the SQL text below. This
    // list is what limits it to known columns; a new field must be added here or it counts 0.
    static const QStringList allowed = {QStringLiteral("name"), QStringLiteral("login"), QStringLiteral("password")};
    if (!modMain::gdbMain || !allowed.contains(field, Qt::CaseInsensitive))
        return 0;
    try {
        return modMain::gdbMain
            ->Scalar(QStringLiteral("SELECT Count(*) FROM [Assistants] WHERE [%1] = ? COLLATE NOCASE")
                         .arg(field.toLower()),
                     {value})
            .toLong();
    } catch (...) {
        modFileIO::LogCaught();
        return 0;
    }
}

int FirstFreeAttendantNumber() {
    int n = 1;
    // Takes the lowest gap, not the number after the highest: with MyAttendant1, MyAttendant2 and
    // MyAttendant4 present the result is 3.
    while (CountAssistantsWithValue(QStringLiteral("name"), QStringLiteral("MyAttendant%1").arg(n)) > 0)
        ++n;
    return n;
}

QString DefaultPasscode(int n) {
    QString word;
    // bounded(26) gives 0 to 25, which added to 'a' covers a to z. With n = 12 the result has ten
    // characters, eight letters and then "12".
    for (int i = 0; i < 8; ++i)
        word += QChar('a' + QRandomGenerator::global()->bounded(26));
    return word + QString::number(n);
}

QString AddWithholding(const QString& list, const QString& name, const QString& status, const QString& allowances) {
    // The closing bar lets the next entry be appended without a separator: an empty list with "A",
    // "Single" and "2" becomes "A|Single|2|", and the same call with "B" continues straight after
    // it.
    return list + name + '|' + status + '|' + allowances + '|';
}

QString RemoveWithholding(const QString& list, const QString& name) {
    const QStringList pieces = list.split('|');
    QString kept;
    // Rebuilds the list from the entries that stay, each with its closing bar, so the result can
    // go back into AddWithholding. Pieces at the end that do not make up a full entry are lost.
    for (int k = 0; k <= pieces.size() - 3; k += 3)
        if (!Same(pieces[k], name))
            kept += pieces[k] + '|' + pieces[k + 1] + '|' + pieces[k + 2] + '|';
    return kept;
}

QStringList WithholdingNames(const QString& list) {
    const QStringList pieces = list.split('|');
    QStringList names;
    // Every third piece is a name; the bound skips the empty piece after the last bar.
    for (int k = 0; k <= pieces.size() - 3; k += 3)
        names << pieces[k];
    return names;
}

QString WithholdingDetailsText(const QString& tax, const QString& status, const QString& allowances) {
    QString text;
    if (!modValidation::IsBlank(status))
        text += QStringLiteral("Filing Status:  ") + status + kCrLf;
    // EIC allowances are left out before the blank test below, so EIC with no status reads "None
    // required." even when allowances are stored.
    if (!modValidation::IsBlank(allowances) && !Same(tax, QStringLiteral("EIC")))
        text += QStringLiteral("Exemptions:  ") + allowances;
    if (modValidation::IsBlank(text))
        text = QStringLiteral("None required.");
    return text;
}

QString AssistantUnreadText(const QString& name) {
    return modValidation::UnableToReadText(QStringLiteral("assistant"),
                                           {"The record of " + name + " could not be   ", "read from your records."});
}

std::optional<PanelTexts> AssistantPanelTexts(const QString& name, const QString& viewer, bool showNotesAndRaise,
                                              bool* read) {
    if (read)
        *read = true;
    dao::RecordsetPtr row;
    try {
        // On an exception row stays null, so the check below returns nothing for a failed read and
        // for a missing row alike; only *read tells them apart.
        row = AssistantRow(name);
    } catch (...) {
        modFileIO::LogCaught();
        if (read)
            *read = false;
    }
    if (!row)
        return std::nullopt;
    const dao::Recordset& r = *row;
    auto text = [&](const char* field) { return vb::TextOf(r.Get(QString::fromLatin1(field))); };
    // A value of the wrong type shows empty, never as a 0 or No.
    auto shown = [&](const char* field) { return dao::ShownValue(r, QString::fromLatin1(field)); };
    // Decides both the identification lines from the passcode to the hire date and the whole pay
    // text. For other viewers pay stays empty.
    const bool privileged = Same(viewer, QStringLiteral("Master")) || Same(viewer, name);
    PanelTexts p;
    p.legalName = modDataOps::FormatLastFirstName(r, false);

    QString address;
    const QString block = modDataOps::FormatAddress(r, true);
    if (!modValidation::IsBlank(block))
        address += block;
    address += modDataOps::FormatDayPhoneLine(r, true) + modDataOps::FormatNightPhoneLine(r, true) +
               modDataOps::FormatEmailLine(r, true) + kCrLf;
    if (modValidation::IsBlank(text("emergency_first_name")))
        address += QStringLiteral("Emergency Contact Name: unknown");
    else
        address += QStringLiteral("Emergency Contact: ") + text("emergency_first_name") + ' ' +
                   text("emergency_last_name");
    address += kCrLf + modDataOps::FormatEmergencyPhoneLine(r, true);
    p.address = address;

    QString id = QStringLiteral("Friendly Name: ") + text("name") + kCrLf + QStringLiteral("User Name: ") +
                 text("login") + kCrLf;
    if (privileged) {
        id += QStringLiteral("Passcode: ") + text("password") + kCrLf;
        // The country chooses the label of the same stored field. Outside the United States a
        // blank number reads "unknown"; within it the label stands with nothing after it.
        if (Same(text("country"), QStringLiteral("United States")))
            id += QStringLiteral("Social Security Number: ") + text("social_security_number") + kCrLf;
        else if (modValidation::IsBlank(text("social_security_number")))
            id += QStringLiteral("Employee ID No.: unknown") + kCrLf;
        else
            id += QStringLiteral("Employee ID No.: ") + text("social_security_number") + kCrLf;
        id += QStringLiteral("D.O.B.: ") + DateText(shown("dob")) + kCrLf;
        if (modValidation::IsBlank(text("official_id")))
            id += QStringLiteral("Offical ID No.: unknown") + kCrLf;
        else
            id += QStringLiteral("Offical ID No.: ") + text("official_id") + kCrLf;
        id += QStringLiteral("Hire Date: ") + DateText(shown("hire_date")) + kCrLf;
    }
    const vb::Variant active = r.Get("active");
    // Tested first, because a damaged value would otherwise fall through and be reported as active
    // or inactive. A null is not damaged text but counts as inactive.
    if (dao::IsDamaged(r, QStringLiteral("active")))
        id += QStringLiteral("Status: ");
    else if (!vb::IsNull(active) && active.toBool())
        id += QStringLiteral("Status: ACTIVE");
    else
        id += QStringLiteral("Status: INACTIVE as of ") + DateText(shown("release_date"));
    p.identification = id;

    if (privileged) {
        p.pay = QStringLiteral("Reg. Rate/Hr.: ") + MoneyText(shown("regular_hourly_rate")) + kCrLf +
                QStringLiteral("O.T. Rate/Hr.: ") + MoneyText(shown("overtime_hourly_rate")) + kCrLf;
        // Needs the flag as well as a privileged viewer; the notes further down depend on the flag
        // alone.
        if (showNotesAndRaise)
            p.pay += QStringLiteral("Last Raise: ") + DateText(shown("last_raise")) + kCrLf;
    }
    const QString notes = text("annotations");
    if (showNotesAndRaise && !modValidation::IsBlank(notes))
        p.notes = notes;
    p.withholdings = text("Withholdings");
    return p;
}

QString AppendNoteLine(const QString& notes, const QString& line) {
    if (modValidation::IsBlank(notes))
        return line;
    return notes + kCrLf + kCrLf + line;
}

namespace {
// Runs the row change and takes the assistant off what is still to come on the schedule
// (unless only the row changes), all in one transaction; the session's dynaset follows.
bool ChangeAssistantRow(const QString& name, bool offSchedule, const std::function<bool(dao::Database&)>& change) {
    if (!modMain::gdbMain)
        return false;
    try {
        dao::Database& db = *modMain::gdbMain;
        // Opened before the row change, so leaving early or by an exception skips Commit and
        // neither the row nor the schedule is changed.
        dao::Transaction transaction(db);
        if (!change(db))
            return false;
        // Runs after the row change. On a deletion the row is already gone by now, so only the
        // name is passed on.
        if (offSchedule && !modProbDomainScheduleRoutines::RemoveAssistantFromSchedule(name))
            return false;
        transaction.Commit();
    } catch (...) {
        modFileIO::LogCaught();
        return false;
    }
    // Comes after the commit, so the session sees the final row. RequerySession logs its own
    // failure, and the change still counts as done.
    RequerySession(modMain::grcsAssistants);
    return true;
}
} // namespace

bool SetAssistantActive(const QString& name, bool active) {
    // The second argument is the inverse of active: deactivating takes the assistant off the
    // schedule, while reactivating leaves the schedule alone and does not bring earlier entries
    // back.
    return ChangeAssistantRow(name, !active, [&](dao::Database& db) {
        const dao::RecordsetPtr row = AssistantRow(name);
        // A missing row ends the change here, before anything is written.
        if (!row)
            return false;
        const QString today = vb::FormatDate(vb::Today(), QStringLiteral("m/d/yy"));
        const QString line = (active ? QStringLiteral("Reactivated ") : QStringLiteral("Deactivated ")) + today;
        // The notes are read inside the transaction and written back whole with the new line at
        // the end, so earlier notes are kept.
        const QString notes = AppendNoteLine(vb::TextOf(row->Get("annotations")), line);
        // The values are bound by position and must keep the order of the question marks, with the
        // name last for the condition.
        db.Execute(QStringLiteral("UPDATE [Assistants] SET [active] = ?, [release_date] = ?, [annotations] = ? "
                                  "WHERE [name] = ? COLLATE NOCASE"),
                   {active, vb::Today(), notes, name});
        return true;
    });
}

bool DeleteAssistant(const QString& name) {
    return ChangeAssistantRow(name, true, [&](dao::Database& db) {
        db.Execute(QStringLiteral("DELETE FROM [Assistants] WHERE [name] = ? COLLATE NOCASE"), {name});
        // Returns true even when no row had the name, so the schedule is cleared of it all the
        // same; SetAssistantActive gives false in that case.
        return true;
    });
}

// This and the two functions below only build text. SetAssistantActive and DeleteAssistant ask
// nothing themselves, so the caller has to get the answer first.
QString DeactivateQuestion(const QString& name) {
    return QStringLiteral("Confirm deactivate assistant.\r\n\r\n") + name +
           QStringLiteral(" will not be available for scheduling\r\nand will be deleted from your\r\nfuture routine "
                          "schedule. \r\n\r\nAre you sure you want to deactivate   \r\n") +
           name + QStringLiteral("?\r\n\r\n");
}

QString ReactivateQuestion(const QString& name) {
    return QStringLiteral("Confirm reactivate assistant.\r\n\r\nAre you sure you want to reactivate   \r\n") + name +
           QStringLiteral("?\r\n\r\nNote: ") + name +
           QStringLiteral(" will again be available\r\nfor scheduling and will again be available in   \r\nother "
                          "contexts of the program.\r\n\r\n");
}

QString DeleteQuestion(const QString& name) {
    return QStringLiteral("Confirm delete employee\r\ninformation.\r\n\r\nAre you sure you want to permenantly   "
                          "\r\ndelete employee information on\r\n") +
           name + QStringLiteral("?\r\n\r\nNote: This action cannot be undone.\r\n\r\n");
}

} // namespace modProbDomainEmployees
