#include "core/remotesync.h"
#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/documentnames.h"
#include "core/errorlog.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/textfiles.h"
#include "core/validation.h"
#include "platform/msgbox.h"
#include "platform/progress.h"
#include "platform/vbdate.h"
#include "platform/vberror.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstring>

namespace modFileIO {

using modMain::gdbMain;
using vb::Variant;

namespace {

const QString kEmployeeDocuments = QStringLiteral("Employee Documents");
const QString kMyInbox = QStringLiteral("My Inbox");
const QString kRemoteAlias = QStringLiteral("qvremote");

std::function<void()>& pushHook() {
    static std::function<void()> hook;
    return hook;
}

[[noreturn]] void failFile(const QString& what) { throw vb::VBError(vb::errPathFileAccess, what); }

void showPushFailure() {
    vb::MsgBox(QStringList{"Unable to synchronize remote workstation.", "", "The program encountered an error while",
                           "attempting to access the remote file.", "", "Check your network connection and try",
                           "again."}
                   .join("\r\n"),
               vb::vbOKOnly | vb::vbInformation);
}

void showPullFailure() {
    vb::MsgBox(QStringList{"Unable to synchronize remote workstation.", "", "The program encountered an error while",
                           "attempting to access the remote file.", "Check your network connection and try",
                           "again.", "", "The program will continue without the", "update."}
                   .join("\r\n"),
               vb::vbOKOnly | vb::vbInformation);
}

QString masterText(const QString& field) {
    const Variant v = modMain::grcsMaster->Get(field);
    return v.isNull() ? QString() : v.toString();
}

// The remote folder as typed, without trailing separators ("" when blank).
QString remoteFolder() {
    if (!modMain::grcsMaster || !modMain::grcsMaster->IsOpen() || modMain::grcsMaster->IsEOF())
        return QString();
    QString path = masterText("remote_path");
    if (modValidation::IsBlank(path))
        return QString();
    path = path.trimmed();
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

void clearReadOnly(const QString& path) {
    QFile file(path);
    if (file.exists() && !(file.permissions() & QFileDevice::WriteOwner))
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

// Copies a file over `to` through a temporary file beside it, so that `to` is
// either its old self or the whole copy; the copy keeps the source's time.
void copyFile(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        failFile("Could not read '" + from + "'.");
    const QDateTime modified = QFileInfo(from).lastModified();
    clearReadOnly(to);
    QSaveFile target(to);
    target.setDirectWriteFallback(false);
    if (!target.open(QIODevice::WriteOnly))
        failFile("Could not write '" + to + "'.");
    // In pieces, so that a large data file shows how far the copy is.
    const qint64 total = source.size();
    qint64 done = 0;
    while (!source.atEnd()) {
        const QByteArray piece = source.read(1 << 20);
        if (piece.isEmpty() && source.error() != QFileDevice::NoError)
            failFile("Could not read '" + from + "'.");
        if (target.write(piece) != piece.size())
            failFile("Could not write '" + to + "'.");
        done += piece.size();
        if (total > 0)
            vb::Progress::StepCurrent(int(done * 100 / total));
    }
    source.close();
    if (!target.commit())
        failFile("Could not write '" + to + "'.");
    QFile copied(to);
    if (copied.open(QIODevice::ReadWrite)) {
        copied.setFileTime(modified, QFileDevice::FileModificationTime);
        copied.close();
    }
}

void ensureFolder(const QString& path) {
    if (!QFileInfo(path).isDir() && !QDir().mkdir(path))
        failFile("Could not create the folder '" + path + "'.");
}

// The inbox folders ("... Inbox", any case) directly in a folder.
QStringList inboxFolders(const QString& employeeDocuments) {
    QStringList inboxes;
    const QStringList entries =
        QDir(employeeDocuments).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : entries)
        if (name.endsWith("Inbox", Qt::CaseInsensitive))
            inboxes << name;
    return inboxes;
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// A time taken to its whole minute, for "changed in a later minute".
qint64 wholeMinute(const QDateTime& t) { return t.toSecsSinceEpoch() / 60; }

// last_synchronized, else the start of the inception date; invalid when neither is known.
QDateTime lastSynchronization() {
    const Variant last = modMain::grcsMaster->Get("last_synchronized");
    if (!last.isNull() && !modValidation::IsBlank(last.toString()))
        return last.toDate().toQDateTime();
    if (const auto inception = vb::ParseDate(modMain::gstrInceptionDate))
        return inception->datePart().toQDateTime();
    return QDateTime();
}

void setMasterLastSynchronized(const vb::Date& when) {
    auto& master = modMain::grcsMaster;
    master->Edit();
    master->Set("last_synchronized", Variant(when));
    master->Update();
    master->Requery();
}

// Lists the files of a remote folder; a folder that is there but cannot be
// read fails, as its empty listing would read as "everything was deleted".
QStringList readableFilesIn(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isReadable() || !info.isExecutable())
        failFile("Could not read the folder '" + folder + "'.");
    return filesIn(folder);
}

// Each local inbox ends up holding the files of its remote namesake: local
// files changed since the last push go there first, then the remote files come
// back, and only then are local files the remote side no longer has removed.
// A local file is removed only when the remote inbox was there before this push
// (so its absence there is a deletion made on that side); a remote inbox that
// is missing (a re-installed machine, a share not mounted) gets every local file
// and nothing is removed here.
void mergeInboxes(const QString& remote, const QDateTime& since) {
    const QString localDocs = modMain::gstrDataPath + "/" + kEmployeeDocuments;
    const QString remoteDocs = remote + "/" + kEmployeeDocuments;
    ensureFolder(remoteDocs);
    const qint64 sinceMinute = since.isValid() ? wholeMinute(since) : std::numeric_limits<qint64>::min();
    for (const QString& inbox : inboxFolders(localDocs)) {
        const QString localInbox = localDocs + "/" + inbox;
        const QString remoteInbox = remoteDocs + "/" + inbox;
        const bool remoteKnown = QFileInfo(remoteInbox).isDir();
        ensureFolder(remoteInbox);
        for (const QString& file : filesIn(localInbox)) {
            const QString path = localInbox + "/" + file;
            if (!remoteKnown || wholeMinute(QFileInfo(path).lastModified()) > sinceMinute) {
                clearReadOnly(path);
                copyFile(path, remoteInbox + "/" + file);
            }
        }
        const QStringList remoteFiles = readableFilesIn(remoteInbox);
        for (const QString& file : remoteFiles)
            copyFile(remoteInbox + "/" + file, localInbox + "/" + file);
        if (!remoteKnown)
            continue;
        for (const QString& file : filesIn(localInbox)) {
            if (!remoteFiles.contains(file) && !QFile::remove(localInbox + "/" + file))
                failFile("Could not delete '" + localInbox + "/" + file + "'.");
        }
    }
}

// Copies the documents of a remote inbox that the local one lacks; a local
// document is never replaced.
void pullInbox(const QString& remoteInbox, const QString& localInbox) {
    for (const QString& file : filesIn(remoteInbox)) {
        if (IsReservedDocumentName(file) || FileExists(localInbox + "/" + file))
            continue;
        clearReadOnly(remoteInbox + "/" + file);
        ensureFolder(localInbox);
        copyFile(remoteInbox + "/" + file, localInbox + "/" + file);
    }
}

// The columns of a table as the schema has them, the autonumber key left out when
// asked. A visit's PaymentId names a check of the file it is in: merged visits
// arrive unpaid by any check of this file.
QStringList schemaColumns(const QString& table, bool withKey) {
    QStringList columns;
    for (const auto& field : modDataSchema::FindTable(table)->fields)
        if ((withKey || !field.autoNumber) &&
            !(table == QLatin1String("Work Journal") && field.name == QLatin1String("PaymentId")))
            columns << field.name;
    return columns;
}

QString columnList(const QStringList& columns, const QString& prefix = QString()) {
    QStringList quoted;
    for (const QString& column : columns)
        quoted << prefix + "[" + column + "]";
    return quoted.join(", ");
}

QString columnList(const QString& table, bool withKey, const QString& prefix = QString()) {
    return columnList(schemaColumns(table, withKey), prefix);
}

// The columns the remote copy's table has: a copy made by an older program lacks some.
QStringList remoteColumns(const QString& table) {
    return gdbMain->OpenRecordset("SELECT * FROM " + kRemoteAlias + ".[" + table + "] WHERE 0", dao::dbOpenForwardOnly)
        ->FieldNames();
}

// Takes into this file the attached remote copy's visits it lacks, inside the
// caller's transaction. The two sides number rows independently. A visit with a
// key is here already when this file holds its key, however it was edited since,
// and stays away when this file deleted it since the last push; else it is taken,
// whatever its date. A visit without a key (a blank one is none, and a copy of an
// older program has none) is known by its assistant, date and times, and is taken
// only from this file's newest day on, which is looked at again, as the other side
// may have recorded more visits that day. A taken visit whose key is blank or
// already held here gets a new one from the file's trigger.
void mergeVisits() {
    const QString r = kRemoteAlias + ".";
    const QStringList remoteVisitColumns = remoteColumns("Work Journal");
    QStringList columns;
    for (const QString& column : schemaColumns("Work Journal", false))
        if (remoteVisitColumns.contains(column, Qt::CaseInsensitive))
            columns << column;
    const bool hasKeys = columns.contains(QLatin1String("VisitKey"));
    const QString keyed =
        hasKeys ? QStringLiteral("COALESCE(trim(r.[VisitKey], ' ' || char(9, 10, 11, 12, 13)), '') <> ''") : "0";
    const Variant latest = gdbMain->Scalar("SELECT Max([Date]) FROM main.[Work Journal]");
    QString visits = "INSERT INTO main.[Work Journal] (" + columnList(columns) + ") SELECT " +
                     columnList(columns, "r.") + " FROM " + r + "[Work Journal] AS r WHERE ";
    if (hasKeys)
        visits += "(" + keyed +
                  " AND NOT EXISTS (SELECT 1 FROM main.[Work Journal] AS l WHERE l.[VisitKey] = r.[VisitKey])"
                  " AND NOT EXISTS (SELECT 1 FROM main.[Deleted Visits] AS d WHERE d.[VisitKey] = r.[VisitKey]))"
                  " OR ";
    visits += "(NOT (" + keyed +
              ") AND NOT EXISTS (SELECT 1 FROM main.[Work Journal] AS l"
              " WHERE l.[name] = r.[name] AND l.[Date] IS r.[Date] AND l.TimeInDate IS r.TimeInDate"
              " AND l.TimeInTime IS r.TimeInTime AND l.TimeOutDate IS r.TimeOutDate"
              " AND l.TimeOutTime IS r.TimeOutTime)";
    dao::Params params;
    if (!latest.isNull()) {
        visits += " AND r.[Date] >= ?";
        params << Variant(latest.toDate().datePart());
    }
    visits += ")";
    gdbMain->Execute(visits, params);
}

// How often the push takes the remote visits again when the remote file changed
// while this file was being copied.
constexpr int kPushAttempts = 3;

// Counts the commits others made to the attached remote data file.
qint64 remoteDataVersion() {
    return gdbMain->Scalar("PRAGMA " + kRemoteAlias + ".data_version").toLong();
}

// Replaces the remote data file by a consistent copy of the open local one,
// with the settings that would make the remote side synchronise back cleared.
// The visits recorded there since the last pull are taken into this file first
// (no assistants, no day schedules: what was changed here stays), so that the
// replaced file loses none of them. When the remote file changed between that
// and the finished copy, both are done again.
void pushDataFile(const QString& remote) {
    const QString remoteData = remote + "/" + modMain::kDataFileName;
    const QString part = remote + "/Quorv.dat.part";
    QFile::remove(part);  // a copy left by a push that was cut off
    clearReadOnly(remoteData);
    gdbMain->Attach(remoteData, kRemoteAlias);
    try {
        for (int attempt = 1;; ++attempt) {
            const qint64 version = remoteDataVersion();
            {
                dao::Transaction trans(*gdbMain);
                mergeVisits();
                trans.Commit();
            }
            if (modMain::grcsWorkJournal && modMain::grcsWorkJournal->IsOpen())
                modMain::grcsWorkJournal->Requery();
            gdbMain->ExportTo(part);
            {
                auto copy = dao::Workspace::Default()->OpenDatabase(part);
                copy->Execute("UPDATE Master SET option_7 = 0, option_8 = 0, remote_path = ?", {QString("")});
                copy->Execute("DELETE FROM [Deleted Visits]");
                copy->Close();
            }
            if (pushHook())
                pushHook()();
            if (remoteDataVersion() == version)
                break;
            QFile::remove(part);
            if (attempt == kPushAttempts)
                failFile("The remote data file '" + remoteData + "' kept changing during the update.");
        }
        clearReadOnly(remoteData);
        if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(remoteData).constData()) != 0)
            failFile("Could not replace '" + remoteData + "': " + QString::fromLocal8Bit(strerror(errno)) + ".");
    } catch (...) {
        QFile::remove(part);
        try {
            gdbMain->Detach(kRemoteAlias);
        } catch (...) {
            modFileIO::LogCaught();
        }
        throw;
    }
    gdbMain->Detach(kRemoteAlias);
    clearReadOnly(remoteData);
    // The remote copy no longer holds the visits deleted here; a list left over
    // would keep nothing away that could come back.
    try {
        gdbMain->Execute("DELETE FROM [Deleted Visits]");
    } catch (...) {
        modFileIO::LogCaught();
    }
}

// Merges the remote copy's rows into the local data file in one transaction.
void mergeTables(const QDateTime& since) {
    const QString r = kRemoteAlias + ".";
    dao::Transaction trans(*gdbMain);
    mergeVisits();

    // Day schedules from the day of the last push to the remote side's last
    // day, never past today.
    const Variant lastDay = gdbMain->Scalar("SELECT Max([Date]) FROM " + r + "[Routine Schedule]");
    if (!lastDay.isNull()) {
        const vb::Date first = since.isValid() ? vb::Date::fromQDateTime(since).datePart() : vb::Date(-1e6);
        vb::Date last = lastDay.toDate();
        const vb::Date now = vb::Now();
        if (std::floor(last.serial() * 1440.0 + 1e-6) > std::floor(now.serial() * 1440.0 + 1e-6))
            last = now.datePart();
        last = last.datePart() + (86399.0 / 86400.0);  // the whole last day
        const dao::Params window{Variant(first), Variant(last)};
        // Null on either side is no difference; letter case is none either.
        gdbMain->Execute("UPDATE main.[Routine Schedule] SET Routines = (SELECT r.Routines FROM " + r +
                             "[Routine Schedule] AS r WHERE r.[Date] = main.[Routine Schedule].[Date]"
                             " AND r.Routines IS NOT NULL LIMIT 1)"
                             " WHERE [Date] >= ? AND [Date] <= ? AND Routines IS NOT NULL AND EXISTS (SELECT 1 FROM " +
                             r +
                             "[Routine Schedule] AS r WHERE r.[Date] = main.[Routine Schedule].[Date]"
                             " AND r.Routines IS NOT NULL AND lower(r.Routines) <> lower(main.[Routine "
                             "Schedule].Routines))",
                         window);
        gdbMain->Execute("INSERT INTO main.[Routine Schedule] (" + columnList("Routine Schedule", true) +
                             ") SELECT " + columnList("Routine Schedule", true, "r.") + " FROM " + r +
                             "[Routine Schedule] AS r WHERE r.[Date] >= ? AND r.[Date] <= ?"
                             " AND NOT EXISTS (SELECT 1 FROM main.[Routine Schedule] AS l WHERE l.[Date] = r.[Date])",
                         window);
    }

    // The assistants: taken whole, and only when both sides have as many.
    const long remoteCount = gdbMain->Scalar("SELECT Count(*) FROM " + r + "[Assistants]").toLong();
    const long localCount = gdbMain->Scalar("SELECT Count(*) FROM main.[Assistants]").toLong();
    if (remoteCount == localCount && remoteCount > 0) {
        const QString columns = columnList("Assistants", true);
        gdbMain->Execute("DELETE FROM main.[Assistants]");
        gdbMain->Execute("INSERT INTO main.[Assistants] (" + columns + ") SELECT " + columns + " FROM " + r +
                         "[Assistants]");
    }
    trans.Commit();
}

} // namespace

void SetPushAfterCopyHookForTests(std::function<void()> hook) { pushHook() = std::move(hook); }

void UpdateRemoteWorkstation(bool bSilent, const RemoteUpdateCaller* frmCaller) {
    const QString remote = remoteFolder();
    if (frmCaller && frmCaller->setUpdateWorkstationEnabled)
        frmCaller->setUpdateWorkstationEnabled(!remote.isEmpty());
    if (remote.isEmpty())
        return;
    try {
        vb::Progress progress(QStringLiteral("Updating the remote workstation..."));
        if (!QFileInfo(remote + "/" + modMain::kDataFileName).isFile())
            failFile("The remote data file is missing.");
        progress.SetShare(0, 90);
        pushDataFile(remote);
        progress.SetShare(90, 99);
        mergeInboxes(remote, lastSynchronization());
        setMasterLastSynchronized(vb::Now());
    } catch (...) {
        modFileIO::LogCaught();
        if (!bSilent)
            showPushFailure();
        return;
    }
    if (bSilent)
        return;
    if (frmCaller && frmCaller->doPreviousDocumentSearch)
        frmCaller->doPreviousDocumentSearch();
    vb::MsgBox("Update of remote workstation completed.", vb::vbOKOnly | vb::vbInformation);
}

void SyncFromRemoteWorkstation() {
    const QString remote = remoteFolder();
    if (remote.isEmpty())
        return;
    bool attached = false;
    vb::Progress progress(QStringLiteral("Updating from the remote workstation..."));
    try {
        EnsureDataFolder(kMyInbox);
        const QString remoteMyInbox = remote + "/" + kMyInbox;
        if (!QFileInfo(remoteMyInbox).isDir())
            failFile("The remote folder '" + remoteMyInbox + "' cannot be reached.");
        pullInbox(remoteMyInbox, modMain::gstrDataPath + "/" + kMyInbox);

        const QString remoteDocs = remote + "/" + kEmployeeDocuments;
        ensureFolder(remoteDocs);
        EnsureDataFolder(kEmployeeDocuments);
        for (const QString& inbox : inboxFolders(remoteDocs))
            pullInbox(remoteDocs + "/" + inbox, modMain::gstrDataPath + "/" + kEmployeeDocuments + "/" + inbox);

        const QString remoteData = remote + "/" + modMain::kDataFileName;
        if (!QFileInfo(remoteData).isFile())
            return;
        const QString copy = modMain::gstrDataPath + "/" + kRemoteDataCopyName;
        clearReadOnly(remoteData);
        progress.SetShare(10, 70);
        copyFile(remoteData, copy);
        progress.Step(70);

        gdbMain->Attach(copy, kRemoteAlias);
        attached = true;
        mergeTables(lastSynchronization());
        progress.Step(95);
        gdbMain->Detach(kRemoteAlias);
        attached = false;
        for (auto* rs : {&modMain::grcsWorkJournal, &modMain::grcsRoutineSchedule, &modMain::grcsAssistants})
            if (*rs && (*rs)->IsOpen())
                (*rs)->Requery();
    } catch (...) {
        if (attached) {
            try {
                gdbMain->Detach(kRemoteAlias);
            } catch (...) {
                modFileIO::LogCaught();
            }
        }
        showPullFailure();
    }
}

} // namespace modFileIO
