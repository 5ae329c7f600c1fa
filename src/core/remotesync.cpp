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

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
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

QString joined(const QStringList& lines) { return lines.join("\r\n"); }

void inform(const QString& text) { vb::MsgBox(text, vb::vbOKOnly | vb::vbInformation); }

const QString kUnable = QStringLiteral("Unable to synchronize remote workstation.");

QString pushFailureText() {
    return joined({kUnable, "", "The program encountered an error while", "attempting to access the remote file.", "",
                   "Check your network connection and try", "again."});
}

QString pushInUseText() {
    return joined(
        {kUnable, "", "The remote workstation's data file is in use.", "Try again when nobody is logged in there."});
}

QString pushReplacedDamagedText(const QString& keptAs) {
    return joined({"The remote workstation's data file was damaged.", "", "It was kept as", keptAs,
                   "and replaced by a copy of this one."});
}

QString pullFailureText(bool damaged) {
    QStringList lines = {kUnable, "", "The program encountered an error while", "attempting to access the remote file."};
    if (damaged)
        lines << "The remote workstation's data file is damaged.";
    else
        lines << "Check your network connection and try" << "again.";
    lines << "" << "The program will continue without the" << "update.";
    return joined(lines);
}

// A file that opens as no data file at all (its format, its pages or its first
// page, which no password reads), as against one that is locked or out of reach.
bool isDamage(const vb::VBError& e) {
    return e.number() == vb::errNotADatabase || e.number() == vb::errWrongPassword;
}

// Another program kept the file locked beyond the data layer's wait, or holds
// it alone (the remote side's compaction at its log-off).
bool isLocked(const vb::VBError& e) { return e.number() == 3218 || e.number() == vb::errFileLocked; }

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
    const QDateTime modified = QFileInfo(from).lastModified();
    clearReadOnly(to);
    vb::CopyFileStepping(from, to);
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

// The visits of both files are told apart by what identifies them: the key, and
// for a visit without one its assistant, date and times.
const QString kSameVisit = QStringLiteral(
    "%1.[name] = r.[name] AND %1.[Date] IS r.[Date] AND %1.TimeInDate IS r.TimeInDate"
    " AND %1.TimeInTime IS r.TimeInTime AND %1.TimeOutDate IS r.TimeOutDate AND %1.TimeOutTime IS r.TimeOutTime");

// Takes into this file the attached remote copy's visits it lacks, inside the
// caller's transaction. The two sides number rows independently. A visit with a
// key is here already when this file holds its key, however it was edited since,
// and stays away when this file ever deleted it; else it is taken, whatever its
// date. A visit without a key (a blank one is none) is known by its assistant,
// date and times: it is taken when this file holds no such visit and did not
// delete one; from a copy of an older program, which has no keys at all, only
// from this file's newest day on, which is looked at again, as the other side may
// have recorded more visits that day. A taken visit whose key is blank or already
// held here gets a new one from the file's trigger. A remote visit numbered up to
// sentUpTo (when given) is one this file had when it wrote that file, and is not
// looked at. Gives how many it took.
long mergeVisits(const Variant& sentUpTo = Variant::null()) {
    const QString r = kRemoteAlias + ".";
    const QStringList remoteVisitColumns = remoteColumns("Work Journal");
    QStringList columns;
    for (const QString& column : schemaColumns("Work Journal", false))
        if (remoteVisitColumns.contains(column, Qt::CaseInsensitive))
            columns << column;
    const bool hasKeys = columns.contains(QLatin1String("VisitKey"));
    const QString keyed =
        hasKeys ? QStringLiteral("COALESCE(trim(r.[VisitKey], ' ' || char(9, 10, 11, 12, 13)), '') <> ''") : "0";
    QString visits = "INSERT INTO main.[Work Journal] (" + columnList(columns) + ") SELECT " +
                     columnList(columns, "r.") + " FROM " + r + "[Work Journal] AS r WHERE ";
    dao::Params params;
    if (hasKeys && !sentUpTo.isNull()) {
        visits += "r.[ID] > CAST(? AS INTEGER) AND (";
        params << sentUpTo;
    } else {
        visits += "(";
    }
    if (hasKeys)
        visits += "(" + keyed +
                  " AND NOT EXISTS (SELECT 1 FROM main.[Work Journal] AS l WHERE l.[VisitKey] = r.[VisitKey])"
                  " AND NOT EXISTS (SELECT 1 FROM main.[Deleted Visits] AS d WHERE d.[VisitKey] = r.[VisitKey]))"
                  " OR ";
    visits += "(NOT (" + keyed + ") AND NOT EXISTS (SELECT 1 FROM main.[Work Journal] AS l WHERE " +
              kSameVisit.arg("l") + ") AND NOT EXISTS (SELECT 1 FROM main.[Deleted Visits] AS d WHERE " +
              kSameVisit.arg("d") + ")";
    if (!hasKeys) {
        if (const Variant latest = gdbMain->Scalar("SELECT Max([Date]) FROM main.[Work Journal]"); !latest.isNull()) {
            visits += " AND r.[Date] >= ?";
            params << Variant(latest.toDate().datePart());
        }
    }
    visits += "))";
    return gdbMain->Execute(visits, params);
}

QString quoted(const QString& name) { return "\"" + QString(name).replace("\"", "\"\"") + "\""; }

struct SchemaObject {
    QString type, name, sql;
};

// The tables, indexes, triggers and views of an attached file as stored, in the
// order they were made; the engine's own tables left out.
QList<SchemaObject> schemaObjects(const QString& alias) {
    QList<SchemaObject> objects;
    for (const dao::RecordsetPtr rs = gdbMain->OpenRecordset(
             "SELECT [type], [name], [sql] FROM " + alias +
                 ".sqlite_master WHERE [sql] IS NOT NULL AND [name] NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
             dao::dbOpenSnapshot);
         !rs->IsEOF(); rs->MoveNext())
        objects.append({vb::TextOf(rs->Get("type")), vb::TextOf(rs->Get("name")), vb::TextOf(rs->Get("sql"))});
    return objects;
}

// An object's statement made for the remote file: the engine keeps each as
// written, "CREATE TABLE [name] ...", and the name gets the file's alias.
QString inRemote(const SchemaObject& object) {
    static const QRegularExpression head(
        QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?(?:TABLE|INDEX|TRIGGER|VIEW)\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = head.match(object.sql);
    if (!match.hasMatch())
        failFile("The data file holds a statement it cannot copy: " + object.sql);
    return object.sql.left(match.capturedEnd()) + kRemoteAlias + "." + object.sql.mid(match.capturedEnd());
}

bool hasSequence(const QString& alias) {
    return gdbMain->Scalar("SELECT Count(*) FROM " + alias + ".sqlite_master WHERE [name] = 'sqlite_sequence'")
               .toLong() > 0;
}

// The columns of a table of this file, and whether one is the row's number
// itself (an autonumber).
struct TableColumns {
    QStringList names;
    bool numberColumn = false;
};

TableColumns tableColumns(const QString& table) {
    TableColumns columns;
    for (const dao::FieldDef& field : gdbMain->TableDefs(table).Fields()) {
        columns.names << field.name;
        columns.numberColumn = columns.numberColumn || field.autoNumber;
    }
    return columns;
}

bool sameObjects(const QList<SchemaObject>& a, const QList<SchemaObject>& b) {
    const auto listed = [](const QList<SchemaObject>& objects) {
        QStringList lines;
        for (const SchemaObject& o : objects)
            lines << o.type + "\n" + o.name + "\n" + o.sql;
        lines.sort();
        return lines;
    };
    return listed(a) == listed(b);
}

// Makes a remote table hold this file's rows, row by row: a row this file lacks
// goes, and a row it holds otherwise (or not at all) is written; an unchanged
// row is not touched. Each row keeps its number, as in this file. Only this
// file's rows that meet `only` count, when given.
void copyChangedRows(const QString& table, const QString& only = QString()) {
    const TableColumns columns = tableColumns(table);
    QStringList quotedColumns, same;
    for (const QString& column : columns.names) {
        quotedColumns << quoted(column);
        same << "r." + quoted(column) + " IS l." + quoted(column) + " COLLATE BINARY";
    }
    const QString remoteTable = kRemoteAlias + "." + quoted(table), localTable = "main." + quoted(table);
    const QString number = columns.numberColumn ? QString() : QStringLiteral("rowid, ");
    const QString onlyHere = only.isEmpty() ? QString() : " WHERE " + only;
    gdbMain->Execute("DELETE FROM " + remoteTable + " WHERE rowid NOT IN (SELECT rowid FROM " + localTable + onlyHere +
                     ")");
    gdbMain->Execute("INSERT OR REPLACE INTO " + remoteTable + " (" + number + quotedColumns.join(", ") + ") SELECT " +
                     (columns.numberColumn ? QString() : QStringLiteral("l.rowid, ")) + "l." +
                     quotedColumns.join(", l.") + " FROM " + localTable + " AS l WHERE " +
                     (only.isEmpty() ? QString() : "(" + only + ") AND ") + "NOT EXISTS (SELECT 1 FROM " +
                     remoteTable + " AS r WHERE r.rowid = l.rowid AND " + same.join(" AND ") + ")");
}

// Of this file's record of its pushes, the remote file needs only the push's
// mark (below): the assistants and day plans sent are this side's to weigh, and
// ten years of day plans would only fill that file.
const QString kPushedRowsTable = QStringLiteral("Pushed Rows");
const QString kVisitsTable = QStringLiteral("Work Journal");
// The push's mark in "Pushed Rows" (of that table's alias when given): the one
// row of the visits' table with a key.
QString markOnly(const QString& alias = QString()) {
    const QString at = alias.isEmpty() ? QString() : alias + ".";
    return at + "TableName = '" + kVisitsTable + "' AND " + at + "RowKey IS NOT NULL";
}
QString sentThere(const QString& table) {
    return table.compare(kPushedRowsTable, Qt::CaseInsensitive) == 0 ? markOnly() : QString();
}

// Makes the attached remote file hold what this one holds, inside the caller's
// transaction: through the remote file's own connection lock, so that a program
// that has it open there goes on with the new contents. A remote file of this
// file's layout gets only the rows that differ; any other is made anew. Its
// settings that would make the remote side synchronise back are cleared.
void writeRemoteContents() {
    const QString r = kRemoteAlias + ".";
    const QList<SchemaObject> objects = schemaObjects("main"), theirs = schemaObjects(kRemoteAlias);
    // Their triggers would key or list the rows written here as new ones.
    for (const SchemaObject& object : theirs)
        if (object.type == QLatin1String("trigger") || object.type == QLatin1String("view"))
            gdbMain->Execute("DROP " + object.type.toUpper() + " " + r + quoted(object.name));
    if (sameObjects(objects, theirs)) {
        for (const SchemaObject& object : objects)
            if (object.type == QLatin1String("table"))
                copyChangedRows(object.name, sentThere(object.name));
    } else {
        for (const SchemaObject& object : theirs)
            if (object.type == QLatin1String("table"))
                gdbMain->Execute("DROP TABLE " + r + quoted(object.name));  // its indexes go with it
        for (const SchemaObject& object : objects)
            if (object.type == QLatin1String("table")) {
                gdbMain->Execute(inRemote(object));
                const QString only = sentThere(object.name);
                gdbMain->Execute("INSERT INTO " + r + quoted(object.name) + " SELECT * FROM main." +
                                 quoted(object.name) + (only.isEmpty() ? QString() : " WHERE " + only));
            }
        for (const SchemaObject& object : objects)
            if (object.type == QLatin1String("index"))
                gdbMain->Execute(inRemote(object));
    }
    // The autonumbers go on where this file's do.
    if (hasSequence(kRemoteAlias))
        gdbMain->Execute("DELETE FROM " + r + "sqlite_sequence");
    if (hasSequence("main"))
        gdbMain->Execute("INSERT INTO " + r + "sqlite_sequence (name, seq) SELECT name, seq FROM main.sqlite_sequence");
    for (const QString& type : {QStringLiteral("view"), QStringLiteral("trigger")})
        for (const SchemaObject& object : objects)
            if (object.type == type)
                gdbMain->Execute(inRemote(object));
    gdbMain->Execute(QStringLiteral("PRAGMA %1.user_version = %2")
                         .arg(kRemoteAlias)
                         .arg(gdbMain->Scalar("PRAGMA main.user_version").toLong()));
    gdbMain->Execute("UPDATE " + r + "Master SET option_7 = 0, option_8 = 0, remote_path = ?", {QString("")});
}

const QString kAssistantsTable = QStringLiteral("Assistants");
const QString kDaysTable = QStringLiteral("Routine Schedule");

// An assistant's stored values as one text, with the columns both files have:
// the remote copy's as the pull finds it, this file's as the push leaves it there.
QString assistantText(const QString& prefix, const QStringList& there) {
    QStringList parts;
    for (const QString& column : schemaColumns(kAssistantsTable, false))
        if (there.contains(column, Qt::CaseInsensitive))
            parts << "quote(" + prefix + "[" + column + "])";
    return parts.join(" || '|' || ");
}

// The first day the pull looks at: the day of the last push (every day when unknown).
Variant firstPulledDay(const QDateTime& since) {
    return Variant(since.isValid() ? vb::Date::fromQDateTime(since).datePart() : vb::Date(-1e6));
}

// Records the assistants and the day plans of the days the next pull looks at
// as this push sends them, inside the push's transaction.
void recordPushedRows(const QDateTime& since) {
    gdbMain->Execute("DELETE FROM main.[Pushed Rows]");
    gdbMain->Execute("INSERT INTO main.[Pushed Rows] (TableName, RowKey, Sent) VALUES (?, NULL, NULL), (?, NULL, NULL)",
                     {kAssistantsTable, kDaysTable});
    gdbMain->Execute("INSERT INTO main.[Pushed Rows] (TableName, RowKey, Sent) SELECT ?, a.[name], " +
                         assistantText("a.", tableColumns(kAssistantsTable).names) +
                         " FROM main.[Assistants] AS a",
                     {kAssistantsTable});
    gdbMain->Execute("INSERT INTO main.[Pushed Rows] (TableName, RowKey, Sent) SELECT ?, quote(d.[Date]), "
                     "quote(d.Routines) FROM main.[Routine Schedule] AS d WHERE d.[Date] >= ?",
                     {kDaysTable, firstPulledDay(since)});
}

// Marks this push with a mark of its own beside the visits' counter it sends, in
// this file's record, which the remote file then gets with the rest: while that
// file holds the same mark and its counter has not gone back, every visit there
// numbered up to the counter is one this file had at the push.
void recordPushedVisits() {
    if (hasSequence("main"))
        gdbMain->Execute("INSERT INTO main.[Pushed Rows] (TableName, RowKey, Sent) SELECT ?, ?, CAST(seq AS TEXT) "
                         "FROM main.sqlite_sequence WHERE [name] = ?",
                         {kVisitsTable, QUuid::createUuid().toString(QUuid::WithoutBraces), kVisitsTable});
}

// Whether the attached remote file is the one the last push wrote (above): it
// holds that push's mark. A file put there since (another one, a backup, a fresh
// copy) lacks it.
bool carriesLastPush() {
    const QString r = kRemoteAlias + ".";
    if (gdbMain->Scalar("SELECT Count(*) FROM " + r + "sqlite_master WHERE type = 'table' AND [name] = ?",
                        {kPushedRowsTable})
            .toLong() == 0)
        return false;
    const QString marks = "SELECT Count(*) FROM %1[Pushed Rows] WHERE " + markOnly();
    if (gdbMain->Scalar(marks.arg("main.")).toLong() != 1 || gdbMain->Scalar(marks.arg(r)).toLong() != 1)
        return false;
    return gdbMain
               ->Scalar("SELECT Count(*) FROM main.[Pushed Rows] AS m JOIN " + r +
                            "[Pushed Rows] AS t ON t.TableName = m.TableName AND t.RowKey = m.RowKey AND "
                            "t.Sent = m.Sent WHERE " + markOnly("m"))
               .toLong() == 1;
}

// The counter the last push sent, when the attached remote file is the one that
// push wrote and its own counter has not gone back; else Null: every visit there
// is looked at.
Variant visitsSentThere(bool marked) {
    const QString r = kRemoteAlias + ".";
    if (!marked || !hasSequence(kRemoteAlias))
        return Variant::null();
    return gdbMain->Scalar("SELECT m.Sent FROM main.[Pushed Rows] AS m WHERE " + markOnly("m") +
                               " AND (SELECT s.seq FROM " + r +
                               "sqlite_sequence AS s WHERE s.[name] = ?) >= CAST(m.Sent AS INTEGER)",
                           {kVisitsTable});
}

bool recorded(const QString& table) {
    return gdbMain->Scalar("SELECT Count(*) FROM main.[Pushed Rows] WHERE TableName = ? AND RowKey IS NULL", {table})
               .toLong() > 0;
}

// A copy kept beside the remote file under a dated name no other file has.
QString keptName(const QString& remoteData) {
    const QString base = remoteData + ".damaged-" + vb::Now().toQDateTime().date().toString("yyyy-MM-dd");
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + "-" + QString::number(n);
    return name;
}

// A remote file that is no data file at all is kept aside and a fresh copy of
// this one takes its place; nothing can have it open. Gives the kept file's name.
QString replaceDamaged(const QString& remote) {
    const QString remoteData = remote + "/" + modMain::kDataFileName;
    const QString part = remoteData + ".part";
    QFile::remove(part);
    gdbMain->ExportTo(part);
    try {
        auto copy = dao::Workspace::Default()->OpenDatabase(part);
        copy->Execute("UPDATE Master SET option_7 = 0, option_8 = 0, remote_path = ?", {QString("")});
        copy->Close();
        const QString kept = keptName(remoteData);
        if (std::rename(QFile::encodeName(remoteData).constData(), QFile::encodeName(kept).constData()) != 0)
            failFile("Could not keep '" + remoteData + "': " + QString::fromLocal8Bit(strerror(errno)) + ".");
        if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(remoteData).constData()) != 0) {
            const QString why = QString::fromLocal8Bit(strerror(errno));
            std::rename(QFile::encodeName(kept).constData(), QFile::encodeName(remoteData).constData());
            failFile("Could not replace '" + remoteData + "': " + why + ".");
        }
        return QFileInfo(kept).fileName();
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

void detachRemote() {
    try {
        gdbMain->Detach(kRemoteAlias);
    } catch (...) {
        modFileIO::LogCaught();
    }
}

// Makes the remote data file a copy of the open local one, with the settings that
// would make the remote side synchronise back cleared. In one transaction that
// holds both files: the visits recorded there since the last pull are taken into
// this file, this file notes what it sends, then the remote file gets this file's
// contents. A damaged remote file is replaced (its kept name is given back).
QString pushDataFile(const QString& remote) {
    const QString remoteData = remote + "/" + modMain::kDataFileName;
    QFile::remove(remoteData + ".part");  // a copy left by a push that was cut off
    clearReadOnly(remoteData);
    const QDateTime since = lastSynchronization();
    // Held from here to the commit (and the detach): the remote side's log-off
    // compaction is refused meanwhile, and one holding the file refuses this push.
    QString kept;
    try {
        gdbMain->Attach(remoteData, kRemoteAlias);
    } catch (const vb::VBError& e) {
        if (!isDamage(e))
            throw;
        modFileIO::LogCaught(e);
        kept = replaceDamaged(remote);
        // The fresh copy gets this push's mark as any remote file does.
        gdbMain->Attach(remoteData, kRemoteAlias);
    }
    long taken = 0;
    try {
        dao::Transaction trans(*gdbMain);
        taken = mergeVisits(visitsSentThere(carriesLastPush()));
        recordPushedRows(since);
        recordPushedVisits();
        writeRemoteContents();
        if (pushHook())
            pushHook()();
        trans.Commit();
    } catch (...) {
        detachRemote();
        throw;
    }
    gdbMain->Detach(kRemoteAlias);
    if (taken > 0 && modMain::grcsWorkJournal && modMain::grcsWorkJournal->IsOpen())
        modMain::grcsWorkJournal->Requery();
    clearReadOnly(remoteData);
    return kept;
}

// The day plans from the day of the last push to the remote side's last day,
// never past today. A remote day differing from this one's (Null on either side
// is no difference; letter case is none either) is taken only from the file the
// last push wrote (`marked`), when that side changed it since the push and this
// side did not; one changed on both sides keeps this side's plan, with a log
// line. A remote day this file lacks is added unless this file had it at the
// push, from any file.
bool mergeDays(const QDateTime& since, bool marked) {
    const QString r = kRemoteAlias + ".";
    const Variant lastDay = gdbMain->Scalar("SELECT Max([Date]) FROM " + r + "[Routine Schedule]");
    if (lastDay.isNull())
        return false;
    vb::Date last = lastDay.toDate();
    const vb::Date now = vb::Now();
    if (std::floor(last.serial() * 1440.0 + 1e-6) > std::floor(now.serial() * 1440.0 + 1e-6))
        last = now.datePart();
    last = last.datePart() + (86399.0 / 86400.0);  // the whole last day
    const dao::Params window{firstPulledDay(since), Variant(last)};
    const QString local = "main.[Routine Schedule]";
    const QString remoteDay = "(SELECT r.Routines FROM " + r + "[Routine Schedule] AS r WHERE r.[Date] = " + local +
                              ".[Date] AND r.Routines IS NOT NULL LIMIT 1)";
    const QString differs = local + ".Routines IS NOT NULL AND lower(" + remoteDay + ") <> lower(" + local + ".Routines)";
    const bool known = recorded(kDaysTable);
    // A plan as this file sent it at the last push (a day it did not send never is).
    const auto asSent = [&](const QString& routines) {
        return "EXISTS (SELECT 1 FROM main.[Pushed Rows] AS p WHERE p.TableName = '" + kDaysTable +
               "' AND p.RowKey = quote(" + local + ".[Date]) AND p.Sent IS quote(" + routines + "))";
    };
    const QString inWindow = local + ".[Date] >= ? AND " + local + ".[Date] <= ?";
    long changed = 0;
    if (marked && known) {
        const QString changedThere = inWindow + " AND " + differs + " AND NOT " + asSent(remoteDay);
        for (const dao::RecordsetPtr rs =
                 gdbMain->OpenRecordset("SELECT [Date] FROM " + local + " WHERE " + changedThere + " AND NOT " +
                                            asSent(local + ".Routines"),
                                        dao::dbOpenSnapshot, window);
             !rs->IsEOF(); rs->MoveNext())
            modFileIO::LogError("The pull kept this file's day plan of " + vb::TextOf(rs->Get("Date")) +
                                ": it was changed here and at the remote workstation since the last push.");
        changed += gdbMain->Execute("UPDATE " + local + " SET Routines = " + remoteDay + " WHERE " + changedThere +
                                        " AND " + asSent(local + ".Routines"),
                                    window);
    }
    changed += gdbMain->Execute("INSERT INTO main.[Routine Schedule] (" + columnList("Routine Schedule", true) +
                                ") SELECT " +
                         columnList("Routine Schedule", true, "r.") + " FROM " + r +
                         "[Routine Schedule] AS r WHERE r.[Date] >= ? AND r.[Date] <= ?"
                         " AND NOT EXISTS (SELECT 1 FROM main.[Routine Schedule] AS l WHERE l.[Date] = r.[Date])" +
                         (known ? " AND NOT EXISTS (SELECT 1 FROM main.[Pushed Rows] AS p WHERE p.TableName = '" +
                                      kDaysTable + "' AND p.RowKey = quote(r.[Date]))"
                                : QString()),
                     window);
    return changed > 0;
}

struct AssistantRow {
    long long row = 0;
    QString name, text;
};

QList<AssistantRow> assistantRows(const QString& alias) {
    QList<AssistantRow> rows;
    for (const dao::RecordsetPtr rs = gdbMain->OpenRecordset("SELECT a.rowid AS [row], a.[name], " +
                                                                 assistantText("a.", remoteColumns(kAssistantsTable)) +
                                                                 " AS [text] FROM " + alias + ".[Assistants] AS a",
                                                             dao::dbOpenSnapshot);
         !rs->IsEOF(); rs->MoveNext())
        rows.append({static_cast<long long>(rs->Get("row").toDouble()), vb::TextOf(rs->Get("name")),
                     vb::TextOf(rs->Get("text"))});
    return rows;
}

// The assistants, looked at only in the file the last push wrote (`marked`; any
// other file, another data file or an older copy, is no record of changes made
// there and replaces nothing here) and only when both sides have as many. A
// remote assistant is matched by her name (else, renamed there, by her row among
// the ones the remote side no longer names: the push wrote the rows with this
// file's numbers) and taken when that side changed her since the last push and
// this side did not; one changed on both sides keeps this side's values.
void mergeAssistants(bool marked) {
    if (!marked || !recorded(kAssistantsTable))
        return;
    const QString r = kRemoteAlias + ".";
    const long remoteCount = gdbMain->Scalar("SELECT Count(*) FROM " + r + "[Assistants]").toLong();
    const long localCount = gdbMain->Scalar("SELECT Count(*) FROM main.[Assistants]").toLong();
    if (remoteCount != localCount || remoteCount == 0)
        return;
    const auto folded = [](const QString& name) { return name.trimmed().toCaseFolded(); };
    QHash<QString, QString> sent;
    for (const dao::RecordsetPtr rs = gdbMain->OpenRecordset(
             "SELECT RowKey, Sent FROM main.[Pushed Rows] WHERE TableName = ? AND RowKey IS NOT NULL",
             dao::dbOpenSnapshot, {kAssistantsTable});
         !rs->IsEOF(); rs->MoveNext())
        sent.insert(folded(vb::TextOf(rs->Get("RowKey"))), vb::TextOf(rs->Get("Sent")));
    const QList<AssistantRow> here = assistantRows("main"), there = assistantRows(kRemoteAlias);
    QSet<QString> namedThere;
    for (const AssistantRow& row : there)
        namedThere.insert(folded(row.name));
    const QStringList columns = [] {
        QStringList all;
        const QStringList remote = remoteColumns(kAssistantsTable);
        for (const QString& column : schemaColumns(kAssistantsTable, false))
            if (remote.contains(column, Qt::CaseInsensitive))
                all << column;
        return all;
    }();
    for (const AssistantRow& theirs : there) {
        const AssistantRow* ours = nullptr;
        for (const AssistantRow& row : here)
            if (folded(row.name) == folded(theirs.name))
                ours = &row;
        if (!ours)
            for (const AssistantRow& row : here)
                if (row.row == theirs.row && !namedThere.contains(folded(row.name)))
                    ours = &row;
        if (!ours || ours->text == theirs.text)
            continue;
        // The remote row is weighed against what this file sent for it (under its
        // own name: the row here may since be renamed, or another in its place):
        // still as sent, only this side changed it, and this side's stays.
        const auto sentTheirs = sent.constFind(folded(theirs.name));
        if (sentTheirs != sent.constEnd() && *sentTheirs == theirs.text)
            continue;
        const auto sentOurs = sent.constFind(folded(ours->name));
        if (sentOurs == sent.constEnd() || *sentOurs != ours->text) {
            modFileIO::LogError("The pull kept this file's record of " + ours->name +
                                ": it was changed here and at the remote workstation since the last push.");
            continue;
        }
        QStringList sets;
        for (const QString& column : columns)
            sets << "[" + column + "] = (SELECT r.[" + column + "] FROM " + r + "[Assistants] AS r WHERE r.rowid = ?)";
        dao::Params params;
        for (int i = 0; i < columns.size(); ++i)
            params << Variant(theirs.row);
        params << Variant(ours->row);
        gdbMain->Execute("UPDATE main.[Assistants] SET " + sets.join(", ") + " WHERE rowid = ?", params);
    }
}

// Merges the remote copy's rows into the local data file in one transaction;
// gives the session's recordsets to read again: the visits' and the days' when
// it changed them (ten years of them take a while), the assistants' always.
QList<dao::RecordsetPtr*> mergeTables(const QDateTime& since) {
    dao::Transaction trans(*gdbMain);
    QList<dao::RecordsetPtr*> changed;
    const bool marked = carriesLastPush();
    if (mergeVisits(visitsSentThere(marked)) > 0)
        changed << &modMain::grcsWorkJournal;
    if (mergeDays(since, marked))
        changed << &modMain::grcsRoutineSchedule;
    mergeAssistants(marked);
    changed << &modMain::grcsAssistants;
    trans.Commit();
    return changed;
}

} // namespace

void SetPushAfterCopyHookForTests(std::function<void()> hook) { pushHook() = std::move(hook); }

void UpdateRemoteWorkstation(bool bSilent, const RemoteUpdateCaller* frmCaller) {
    const QString remote = remoteFolder();
    if (frmCaller && frmCaller->setUpdateWorkstationEnabled)
        frmCaller->setUpdateWorkstationEnabled(!remote.isEmpty());
    if (remote.isEmpty())
        return;
    QString keptAs;
    try {
        vb::Progress progress(QStringLiteral("Updating the remote workstation..."));
        if (!QFileInfo(remote + "/" + modMain::kDataFileName).isFile())
            failFile("The remote data file is missing.");
        progress.SetShare(0, 90);
        keptAs = pushDataFile(remote);
        progress.SetShare(90, 99);
        mergeInboxes(remote, lastSynchronization());
        setMasterLastSynchronized(vb::Now());
    } catch (const std::exception& e) {
        modFileIO::LogCaught(e);
        const auto* error = dynamic_cast<const vb::VBError*>(&e);
        const QString text = error && isLocked(*error) ? pushInUseText() : pushFailureText();
        if (bSilent)
            modFileIO::LogError(text);
        else
            inform(text);
        return;
    } catch (...) {
        modFileIO::LogCaught();
        if (!bSilent)
            inform(pushFailureText());
        return;
    }
    const QString done =
        keptAs.isEmpty() ? QStringLiteral("Update of remote workstation completed.") : pushReplacedDamagedText(keptAs);
    if (!keptAs.isEmpty())
        modFileIO::LogError(done);
    if (bSilent)
        return;
    if (frmCaller && frmCaller->doPreviousDocumentSearch)
        frmCaller->doPreviousDocumentSearch();
    inform(done);
}

void SyncFromRemoteWorkstation() {
    const QString remote = remoteFolder();
    if (remote.isEmpty())
        return;
    bool attached = false, damaged = false;
    try {
        // Ended before any message: a box under the modal progress window answers no key.
        vb::Progress progress(QStringLiteral("Updating from the remote workstation..."));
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
        try {
            // Whole, though the program there may be writing it.
            dao::CopyDatabaseFile(remoteData, copy);
            progress.Step(70);
            gdbMain->Attach(copy, kRemoteAlias);
        } catch (const vb::VBError& e) {
            damaged = isDamage(e);
            throw;
        }
        attached = true;
        const QList<dao::RecordsetPtr*> changed = mergeTables(lastSynchronization());
        progress.Step(95);
        gdbMain->Detach(kRemoteAlias);
        attached = false;
        for (auto* rs : changed)
            if (*rs && (*rs)->IsOpen())
                (*rs)->Requery();
    } catch (...) {
        modFileIO::LogCaught();
        if (attached)
            detachRemote();
        inform(pullFailureText(damaged));
    }
}

} // namespace modFileIO
