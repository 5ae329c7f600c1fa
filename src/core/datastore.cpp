/*
 * Opens the data file into the shared globals gwsMain, gdbMain and the grcs recordsets, bringing
 * an older file up to the current layout on the way, and later closes, compacts or scans it. Each
 * table is upgraded before the recordset that stays in use is opened, or its recordset is closed
 * and reopened around the change, because an open recordset does not show a column added after it.
 * An error that escapes an upgrade step ends the open with a message, a log line and false; the
 * repairs that can wait only log and leave the file for the next open.
 */
#include "core/datastore.h"
#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/errorlog.h"
#include "core/folders.h"
#include "core/paymentrepair.h"
#include "core/textfiles.h"
#include "platform/dao/damaged.h"
#include "platform/dao/pagecheck.h"
#include "platform/msgbox.h"
#include "platform/progress.h"
#include "platform/shell.h"

#include <QFile>
#include <QFileInfo>

namespace modMain {

using vb::Variant;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Text made only of spaces counts as blank too.
bool isBlank(const Variant& v) {
    return vb::TextOf(v).trimmed().isEmpty();
}

// An empty part becomes a blank line, and the last part also gets its line end.
QString lines(const QStringList& parts) {
    return parts.join(kCrLf) + kCrLf;
}

void showNotice(const QStringList& parts) {
    vb::MsgBox(lines(parts), vb::vbOKOnly | vb::vbInformation);
}

// Set by the mail code, which counts a user's inbox (SetInboxCounter).
int16_t (*gInboxCounter)(const QString& userName) = nullptr;

bool same(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Here n is the number of rows that were just given a value. The wording follows it: 1 gives "1
// assistant was assumed", 3 gives "3 assistants were assumed". A column with no branch here, such
// as Master's additional_options, is added without a notice.
void showUpgradeNotices(dao::Recordset& rs, const QString& table, const QString& column, long n) {
    if (n < 1)
        return;
    if (same(table, "Assistants") && same(column, "country")) {
        showNotice({"Assistant address update.", "", "The program is updated for international support.",
                    n == 1 ? QString("1 assistant was assumed to have a ")
                           : QString::number(n) + " assistants were assumed to have a ",
                    "United States address.",
                    "", "If that is incorrect, use Employee Manager", "to update assistant address information.", ""});
    } else if (same(table, "Assistants") && same(column, "message_count")) {
        showNotice({"Assistant new mail counter reset.", "", "The program mail system is updated and",
                    "all new mail notices for assistants have been", "reset to 0.", ""});
    } else if (same(table, "Master")) {
        // The caller's fill loop has left the recordset past its end, so it must go back to a row
        // before the address can be read.
        rs.MoveFirst();
        const bool hasAddress = !isBlank(rs.Get("address1")) || !isBlank(rs.Get("city")) || !isBlank(rs.Get("state")) ||
                                !isBlank(rs.Get("zip"));
        // A master user with no address entered gets neither notice, not even the one about the
        // mail counter.
        if (!hasAddress)
            return;
        if (same(column, "country"))
            showNotice({"Master user address update.", "", "The program is updated for international support.",
                        "The master user was assumed to have a ", "United States address.", "",
                        "If that is incorrect, use User Settings", "to update the address information.", ""});
        else if (same(column, "message_count"))
            showNotice({"Master user new mail counter reset.", "", "The program mail system is updated and",
                        "the new mail notice for the master user", "has been reset to 0.", ""});
    } else if (same(table, "Contacts") && same(column, "country")) {
        showNotice({"Recruitment contacts address update.", "", "The program is updated for international support.   ",
                    n == 1 ? QString("1 recruitment contact was assumed to have a ")
                           : QString::number(n) + " recruitment contacts were assumed to have a ",
                    "United States address. ",
                    "", "If that is incorrect, select a contact and  ", "press Edit to update the address ",
                    "information.", ""});
    }
}

} // namespace

// Has to be set before OpenDataStore for an upgrade to fill message_count from the inboxes; with
// no counter set the rows get 0.
void SetInboxCounter(int16_t (*counter)(const QString& userName)) {
    gInboxCounter = counter;
}

// Returns true when the column was there already and false when it had to be added, even if the
// table has no rows. Two arguments are changed for the caller: recordset is replaced by a newly
// opened one, and for message_count defaultValue ends as the count of the last row filled.
bool AddFieldIfMissing(dao::RecordsetPtr& recordset, const QString& table, const QString& column, int16_t type,
                       int16_t size, bool allowZeroLength, Variant& defaultValue, int16_t position) {
    for (const QString& name : recordset->FieldNames())
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return true;

    dao::TableDef tableDef = gdbMain->TableDefs(table);
    recordset->Close();
    dao::FieldDef field(column, type, size);
    // A memo is passed with size -1 and still takes the setting. A dbInteger with -1, such as
    // message_count, skips it.
    if (type == dao::dbMemo || size >= 0)
        field.AllowZeroLength(allowZeroLength);
    // The column's default is taken here, before the loop below can overwrite defaultValue with a
    // user's count.
    field.Default(defaultValue);
    // A position of -1 leaves the place of the column unset.
    if (position >= 0)
        field.OrdinalPosition(position);
    tableDef.AppendField(field);
    // Reopened so that its fields include the new column, which the loop below sets.
    recordset = gdbMain->OpenRecordset(table, dao::dbOpenDynaset);

    // Every row gets its value in one transaction: a failure leaves no row half
    // done (the column itself then reads its default).
    long n = 0;
    const bool isMessageCount = column.compare("message_count", Qt::CaseInsensitive) == 0;
    if (recordset->RecordCount() > 0) {
        dao::Transaction transaction(*gdbMain);
        recordset->MoveFirst();
        while (!recordset->IsEOF()) {
            recordset->Edit();
            if (isMessageCount) {
                // The Master row is counted under the fixed name "Master", not under the name
                // stored in the row.
                const QString user = same(table, "Assistants") ? vb::TextOf(recordset->Get("name")) : "Master";
                defaultValue = gInboxCounter ? gInboxCounter(user) : int16_t(0);
            }
            recordset->Set(column, defaultValue);
            recordset->Update();
            recordset->MoveNext();
            ++n;
        }
        transaction.Commit();
    }
    if (recordset->RecordCount() < 1)
        return false;
    showUpgradeNotices(*recordset, table, column, n);
    return false;
}

namespace {

void logNotes(const QStringList& notes) {
    if (!notes.isEmpty() && !gstrDataPath.isEmpty()) {
        // The closing line end makes the next text appended to the log start on its own line.
        QString text = notes.join(kCrLf) + kCrLf;
        modFileIO::AppendTextFile(text, gstrDataPath + QStringLiteral("/err.log"));
    }
}

// Records which check paid each paid entry an older file left without one. An
// older file is not used without the column: its open fails as any failed
// upgrade does. On a file that has the column, a failed look is noted and
// tried again at the next open; the file stays as it was.
void AddPaymentIds() {
    QStringList notes;
    try {
        modDataSchema::AddPaymentIds(*gdbMain, &notes);
    } catch (const std::exception& e) {
        // The schema step runs in one transaction, so if the column was missing and the step
        // failed, it is still missing here. The rethrow then reaches OpenDataStore, which returns
        // false.
        if (!gdbMain->TableDefs("Work Journal").HasField("PaymentId"))
            throw;
        modFileIO::LogCaught(e);
    }
    // After a failure there is nothing to write: the schema step adds its notes only once it has
    // committed.
    logNotes(notes);
}

// Check dates an older copy of the program or a hand edit left in another form
// are stored as a posting stores them; a failure is noted and tried again at the
// next open, the file as it was.
void StoreCheckDates() {
    try {
        logNotes(modPaymentRepair::StoreCheckDates(*gdbMain));
    } catch (const std::exception& e) {
        modFileIO::LogCaught(e);
    }
}

} // namespace

bool OpenDataStore() {
    try {
        gwsMain = dao::Workspace::Default();
        // The whole-file check runs beside the session's start; the first write waits for it.
        gdbMain = dao::OpenDatabaseCheckedBeforeWrites(*gwsMain, DataFilePath());
        // An index whose columns the file still lacks is passed over here. The one on VisitKey,
        // for example, is then made by AddVisitKeys below.
        modDataSchema::AddMissingIndexes(*gdbMain);
        auto open = [](const QString& source) { return gdbMain->OpenRecordset(source, dao::dbOpenDynaset); };

        grcsMaster = open("Master");
        Variant emptyText = QString("");
        AddFieldIfMissing(grcsMaster, "Master", "additional_options", dao::dbMemo, -1, true, emptyText, 38);
        Variant country = QString("United States");
        AddFieldIfMissing(grcsMaster, "Master", "country", dao::dbText, 255, true, country, 11);
        Variant count = int16_t(0);
        AddFieldIfMissing(grcsMaster, "Master", "message_count", dao::dbInteger, -1, false, count, -1);

        // Done before the Payment Journal is opened, so that its recordset starts from the dates
        // as finally stored.
        StoreCheckDates();
        grcsPaymentJournal = open("Payment Journal");
        grcsAssistants = open("Assistants");
        country = QString("United States");
        AddFieldIfMissing(grcsAssistants, "Assistants", "country", dao::dbText, 255, true, country, 12);
        // Must be set back to 0: if Master's upgrade left 3 in it, 3 would become the default of
        // the Assistants column.
        count = int16_t(0);
        AddFieldIfMissing(grcsAssistants, "Assistants", "message_count", dao::dbInteger, -1, false, count, -1);

        grcsDefaultRoutines = open("Default Routines");
        grcsRoutineSchedule = open("Routine Schedule");
        grcsRoutines = open("Routines");
        grcsRoutineCategories = open("Routine Categories");
        grcsDefaultCategories = open("Default Categories");
        // This step and the next can each add a column to Work Journal, so both come before its
        // recordset is opened.
        AddPaymentIds();
        // Not guarded as the two repairs are: an error here makes the whole open fail.
        modDataSchema::AddVisitKeys(*gdbMain);
        grcsWorkJournal = open("Work Journal");
        grcsTaxSettings = open("Tax Settings");
        grcsWorksheets = open("Worksheets");
        grcsInterviews = open("Interviews");

        // Looked for first: an open that finds nothing to remove writes nothing.
        if (gdbMain->Scalar("SELECT COUNT(*) FROM [Training] WHERE F1 = ? AND ItemData = ?",
                            {"First Page Header", "Option"})
                .toLong() > 0)
            gdbMain->Execute("DELETE FROM [Training] WHERE F1 = ? AND ItemData = ?", {"First Page Header", "Option"});
        if (gdbMain->Scalar("SELECT COUNT(*) FROM [Default Training] WHERE F1 = ?", {"First Page Header"}).toLong() > 0)
            gdbMain->Execute("DELETE FROM [Default Training] WHERE F1 = ?", {"First Page Header"});

        grcsTraining = open("Training");
        grcsEvaluations = open("SELECT * FROM Evaluations ORDER BY [Index]");
    } catch (const vb::VBError& e) {
        vb::MsgBox(e.description(), vb::vbOKOnly);
        modFileIO::LogError("Error in OpenDataStore. " + QString::number(e.number()) + ": " + e.description() + ".");
        return false;
    } catch (const std::exception& e) {
        // An exception of this kind carries no error number, so the log line shows 0 in its place.
        vb::MsgBox(QString::fromUtf8(e.what()), vb::vbOKOnly);
        modFileIO::LogError("Error in OpenDataStore. 0: " + QString::fromUtf8(e.what()) + ".");
        return false;
    }

    // A recordset that an upgrade walked past its end goes back onto its last row.
    const auto recordsets = gdbMain->Recordsets();
    for (auto it = recordsets.rbegin(); it != recordsets.rend(); ++it) {
        try {
            // An empty recordset is also at its end but has no last row to go to, hence the count.
            if ((*it)->IsEOF() && (*it)->RecordCount() != 0)
                (*it)->MoveLast();
        } catch (...) {
            // A recordset that cannot be moved is logged, and the open still succeeds.
            modFileIO::LogCaught();
        }
    }
    for (const QString& folder : kDataSubFolders)
        modFileIO::EnsureDataFolder(folder);
    return true;
}

// Closes the recordsets first, then the database, then the workspace. Each close has its own
// handler, so one that fails is logged and does not keep the others from closing.
void CloseDataStore() {
    if (gdbMain) {
        try {
            const auto recordsets = gdbMain->Recordsets();
            for (auto it = recordsets.rbegin(); it != recordsets.rend(); ++it) {
                try {
                    (*it)->Close();
                } catch (...) {
                    modFileIO::LogCaught();
                }
            }
            gdbMain->Close();
        } catch (...) {
            modFileIO::LogCaught();
        }
    }
    if (gwsMain) {
        try {
            gwsMain->Close();
        } catch (...) {
            modFileIO::LogCaught();
        }
    }
    // Released even when a close failed. A second call then finds both empty and does nothing.
    gdbMain.reset();
    gwsMain.reset();
}

void CompactDataFile() {
    const QString dataFile = DataFilePath();
    // Asked now, not at start: another instance may have come or gone since.
    if (vb::PreviousInstance() || dao::IsDatabaseInUse(dataFile))
        return;
    const QString temp = gstrDataPath + "/temp.dat";
    if (QFileInfo::exists(temp)) {
        // A leftover temp.dat may be read-only, and Windows does not delete such a file, so write
        // permission is given first.
        QFile::setPermissions(temp, QFile::permissions(temp) | QFile::WriteOwner);
        QFile::remove(temp);
    }
    if (!QFileInfo::exists(dataFile)) {
        vb::MsgBox(lines({"Error compacting data file.", "", "The data file could not be compacted because",
                          "it was not found."}),
                   vb::vbOKOnly | vb::vbInformation);
        return;
    }
    try {
        // Lives only as long as the try block, so it is gone before an error is logged.
        vb::Progress progress(QStringLiteral("Compacting the data file..."));
        dao::CompactDatabaseFile(dataFile, temp, dao::kConnect);
    } catch (const vb::VBError& e) {
        // A description that ends its own sentence gets no second full stop.
        const QString description = e.description();
        // "Disk full" is logged as "Disk full.", while "Disk full." stays as it is.
        modFileIO::LogError("Error in CompactDatabase. " + QString::number(e.number()) + ": " +
                            (description.endsWith('.') ? description : description + "."));
    }
}

void ScanForDamageAhead() {
    static const std::pair<const char*, const char*> kColumns[] = {
        {"Work Journal", "Date"},         {"Work Journal", "TimeInDate"}, {"Work Journal", "PaidFor"},
        {"Work Journal", "RegHours"},     {"Work Journal", "OTHours"},    {"Routine Schedule", "Date"},
        {"Payment Journal", "Date"},      {"Payment Journal", "Paid"},    {"Payment Journal", "Void"}};
    // A copy of the handle keeps the whole scan on one database, even if gdbMain is reset
    // meanwhile.
    const dao::DatabasePtr db = gdbMain;
    if (!db)
        return;
    for (const auto& [table, column] : kColumns) {
        try {
            // The answer is not used here. An error on one column is logged and the scan goes on
            // with the next.
            dao::AnyDamaged(*db, QString::fromLatin1(table), QString::fromLatin1(column));
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
    }
}

} // namespace modMain
