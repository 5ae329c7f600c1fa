// Times the program's own operations on a generated household and sets each beside a floor, which
// is mostly the bare SQLite queries or file copies for comparable data. Commands builds a list of
// closures that share one floor connection and a few scratch places, and needs an open session
// because it and many closures use the globals of modMain. TimeCommands runs the list strictly in
// order, timing the command and then its floor, and FormatTable turns the results into text. Order
// matters: the push and pull at the end move the session to a copy of the data file.
#define SQLITE_HAS_CODEC 1 // sqlite3_key
#include "benchcommands.h"

#include "core/datafile.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/remotesync.h"
#include "documents/docsearch.h"
#include "model/employees/assistantrecords.h"
#include "model/payroll/finstmnts.h"
#include "model/payroll/paychecks.h"
#include "model/payroll/paydates.h"
#include "model/payroll/payrollbackup.h"
#include "model/payroll/payrollrecords.h"
#include "model/payroll/timesheetlist.h"
#include "model/payroll/transaction.h"
#include "model/routines/routinejournal.h"
#include "model/routines/worksheetgrid.h"
#include "model/routines/worksheetstore.h"
#include "model/schedule/routinelibrary.h"
#include "model/schedule/scheduledocuments.h"
#include "model/schedule/schedulelistings.h"
#include "model/schedule/schedulesearch.h"
#include "platform/dao/dao.h"
#include "platform/dao/pagecache.h"
#include "platform/dao/pagecheck.h"
#include "platform/format.h"
#include "platform/vbdate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <malloc.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/resource.h>
#include <variant>

namespace quorvbench {
namespace {

using namespace modProbDomainScheduleRoutines;

// The floor's connection: the data file opened and keyed through the C API with
// the program's page cache, one prepared statement per query text, every column
// of every row read.
class SqlFloor {
public:
    using Value = std::variant<qint64, QString>;
    // The file is opened read-only, so the floor cannot alter what the commands measure. The key
    // has to be set before the first statement that touches a page.
    explicit SqlFloor(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("the floor cannot open the data file");
        Key(m_db);
        // The program's own page cache: with the smaller default the floor would
        // decrypt the pages of a long journal again on every run.
        const QByteArray cache = "PRAGMA cache_size = -" + QByteArray::number(dao::kPageCacheKiB);
        // A negative cache_size is a size in KiB; a positive one would count pages.
        sqlite3_exec(m_db, cache.constData(), nullptr, nullptr, nullptr);
    }
    // SQLite refuses to close a connection that still has prepared statements, so they are
    // finalized first.
    ~SqlFloor() {
        for (auto& [sql, stmt] : m_statements)
            sqlite3_finalize(stmt);
        sqlite3_close(m_db);
    }
    // Gives back the cached pages but keeps the connection and its prepared statements, so the
    // next query works and just reads its pages again.
    void ReleaseCache() { sqlite3_db_release_memory(m_db); }
    static void Key(sqlite3* db) {
        // The password is all that follows the first equals sign of the connect string. Without
        // such a sign indexOf gives -1 and mid(0) takes the whole string.
        const QByteArray password = dao::kConnect.mid(dao::kConnect.indexOf('=') + 1).toUtf8();
        sqlite3_key(db, password.constData(), int(password.size()));
    }
    // The rows of the query with the values bound in order.
    int Rows(const char* sql, std::initializer_list<Value> values = {}) {
        // The reference points into the map, so a new entry starts as null and is prepared in
        // place. Later calls with the same text find the statement ready, which keeps the cost of
        // preparing out of the runs after the warm-up.
        sqlite3_stmt*& stmt = m_statements[sql];
        if (!stmt && sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("the floor cannot prepare: ") + sqlite3_errmsg(m_db));
        // A statement that has been stepped must be reset before values can be bound again; on a
        // new one this does nothing.
        sqlite3_reset(stmt);
        int index = 0;
        for (const Value& v : values) {
            // SQLite numbers its parameters from 1, so the index is raised before the first bind.
            ++index;
            if (const qint64* n = std::get_if<qint64>(&v)) {
                sqlite3_bind_int64(stmt, index, *n);
            } else {
                const QByteArray t = std::get<QString>(v).toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the text, because the byte array dies at the
                // end of this block, before the statement is stepped.
                sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            // Asking for the length makes SQLite deliver each value as bytes, numbers converted to
            // text included, so the floor pays for reading the columns and not just for finding
            // the rows.
            for (int c = sqlite3_column_count(stmt) - 1; c >= 0; --c)
                sqlite3_column_bytes(stmt, c);
        }
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
    // Owns the statements, keyed by the query text and not by its address, so equal texts at
    // different places share one statement.
    std::map<std::string, sqlite3_stmt*> m_statements;
};

// A stored date as the data file keeps it.
QString Stored(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }
// The form the program's functions take dates in, without leading zeros: 5 March 2024 gives
// 3/5/2024, where Stored gives 2024-03-05 00:00:00 for the queries.
QString Mdyyyy(const QDate& d) { return vb::FormatDate(vb::Date::fromQDate(d), QStringLiteral("m/d/yyyy")); }

// Stands in for the list of a window. It keeps the rows instead of only counting them, so the cost
// of holding the text is part of the timing. Selecting does nothing, as there is no list to show
// it.
class CountingRows : public ScheduleRowSink {
public:
    void Reset() override { m_rows.clear(); }
    void AddRow(const QStringList& columns) override { m_rows << columns; }
    int RowCount() const override { return int(m_rows.size()); }
    void SelectRow(int) override {}

private:
    QList<QStringList> m_rows;
};

// Collects the month's visits as plain three-cell table rows, which then go into the page. The
// fifth argument is dropped, so the markup here is simpler than a full calendar grid.
class RecordingMonth : public MonthScheduleSink {
public:
    void AddToSchedule(const QString& fDate, const QString& asst, const QString& sTime, const QString& eTime,
                       const QString&) override {
        m_rows << "<tr><td>" + fDate + "</td><td>" + asst + "</td><td>" + sTime + "-" + eTime + "</td></tr>";
    }
    // Joins the rows in the order they were added, with nothing between them.
    QString OutputHTMLTableRows() const override { return m_rows.join(QString()); }
    int Count() const { return int(m_rows.size()); }

private:
    QStringList m_rows;
};

// Each call fills a fresh sink, so repeated runs do not add up. The end of the range is also
// passed as the last argument, so the day given here comes from the household and not from the
// clock.
int ScheduleSearchRows(const QString& routine, const QDate& from, const QDate& to) {
    CountingRows rows;
    ScheduleSearch s{routine, kOptionLastScheduled, kAnyone, false, vb::Date::fromQDate(from), vb::Date::fromQDate(to)};
    return RunScheduleSearchRows(rows, s, SessionScheduleViewer(), vb::Date::fromQDate(to));
}

// The journal rows the payroll statements read over the year.
const char* kYearChecks = "SELECT * FROM [Payment Journal] WHERE COALESCE([Void], 0) = 0 AND [Date] >= ? AND [Date] < ?";

} // namespace

// Building the list already has effects: it sets the inception date, copies files into the scratch
// folder and queries the session. The scratch folder must exist and the session must be open. The
// closures capture by value and outlive this call, so state they share sits behind shared
// pointers.
QList<Command> Commands(const Household& h, const QString& dataFolder, const QString& scratchFolder) {
    // Shared by all the closures that query it, and closed when the last of them is gone. It stays
    // on the original data file even after the session has moved to a copy. A file that cannot be
    // opened throws here, before anything is timed.
    auto floor = std::make_shared<SqlFloor>(dataFolder + "/Quorv.dat");
    const QString dataFile = dataFolder + "/Quorv.dat";
    // The household's last day plays the part of today, so the ranges below fall on existing
    // records whatever day the benchmark runs.
    const QDate today = h.last;
    const QDate yearStart(today.year(), 1, 1);
    const QDate monthStart(today.year(), today.month(), 1);
    // The value call gives an empty string when the list is too short, where indexing would be out
    // of bounds.
    const QString payee = h.active.value(0);
    const QString routine = h.routines.value(7);
    // The unpaid span command passes this date on, so it has to match the household before any
    // command runs.
    modMain::gstrInceptionDate = vb::FormatDate(vb::Date::fromQDate(h.first), QStringLiteral("m/d/yy"));
    QList<Command> list;

    // Opening and compacting need the file closed, as at the program's start and
    // end; while the session holds it they work on a copy.
    const QString openCopy = scratchFolder + "/open.dat";
    // QFile::copy does not overwrite, so a copy left from an earlier run must go first or it would
    // be used again.
    QFile::remove(openCopy);
    QFile::copy(dataFile, openCopy);
    // As the session opens it: the whole-file check runs beside it (and is
    // cut short by the close); the line after times that check alone.
    list.append({"Open the data file", [openCopy] {
                     const dao::DatabasePtr db = dao::OpenDatabaseCheckedBeforeWrites(*dao::Workspace::Default(),
                                                                                      openCopy, dao::kConnect);
                     db->Close();
                     return 1;
                 },
                 [openCopy] {
                     sqlite3* db = nullptr;
                     sqlite3_open_v2(QFile::encodeName(openCopy).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
                     SqlFloor::Key(db);
                     // Setting a key reads nothing from the file. This small query forces the
                     // first page to be read and decrypted, so a wrong key fails here and gives 0
                     // rows.
                     const int ok = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
                     sqlite3_close(db);
                     return ok == SQLITE_OK ? 1 : 0;
                 },
                 false, 1});

    // With no floor given, the table shows dashes in the floor and ratio columns.
    list.append({"Open and check every page", [openCopy] {
                     const dao::DatabasePtr db =
                         dao::Workspace::Default()->OpenDatabase(openCopy, false, false, dao::kConnect);
                     db->Close();
                     return 1;
                 },
                 {}, false, 1});

    // The program started as the user starts it, until its login window shows,
    // on a data folder of its own; the floor starts the same program and quits
    // before it reads any data.
    const QString startFolder = scratchFolder + "/start";
    QDir().mkpath(startFolder);
    // The started program gets a copy in its own folder, so nothing it writes reaches the file the
    // other commands read.
    QFile::remove(startFolder + "/Quorv.dat");
    QFile::copy(dataFile, startFolder + "/Quorv.dat");
    // 1 when the program ended by itself and, for the login, said the window showed.
    const auto startProgram = [startFolder](const QString& argument) {
        QProcess quorv;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program show its window without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUORV_DATA_DIR", startFolder);
        env.insert("QUORV_SETTINGS_FILE", startFolder + "/Quorvane.ini");
        // A value inherited from the caller's environment would otherwise pass to the started
        // program.
        env.remove("QUORV_PROGRAM_DIR");
        quorv.setProcessEnvironment(env);
        quorv.start(QCoreApplication::applicationDirPath() + "/Quorv", {argument});
        // After 20 seconds the program counts as hung. It is killed and waited for, so that no
        // process is left behind when the QProcess object goes, and the 0 rows mark the failure.
        if (!quorv.waitForFinished(20000)) {
            quorv.kill();
            quorv.waitForFinished();
            return 0;
        }
        // The exit code means something only after a normal exit, so both are checked.
        const bool ended = quorv.exitStatus() == QProcess::NormalExit && quorv.exitCode() == 0;
        const bool login = quorv.readAllStandardOutput().contains("login window shown");
        // The login run must also have printed its message; the smoke run passes on its clean exit
        // alone.
        return ended && (login || argument == QLatin1String("--smoke")) ? 1 : 0;
    };
    list.append({"Start to the login window",
                 [=] { return startProgram("--time-to-login"); },
                 [=] { return startProgram("--smoke"); }, true, 1});

    // The searches read the days newest first until 100 rows; the floor fetches
    // the days' plans and the journal rows of the range.
    for (const int days : {90, 365}) {
        // The loop's values are copied into the closures, so each of the two searches keeps its
        // own start day.
        const QDate from = today.addDays(-days);
        list.append({QStringLiteral("Schedule search, %1 days").arg(days),
                     [=] { return ScheduleSearchRows(routine, from, today); },
                     [=] {
                         // The upper bound is the day after today and excluded, so a time of day
                         // on the last day still falls inside: 2024-03-05 14:30:00 sorts before
                         // 2024-03-06 00:00:00. Comparing as text works because the stored form
                         // runs from year to second in fixed width.
                         return floor->Rows("SELECT [Date], [Routines] FROM [Routine Schedule] WHERE [Date] >= ? AND "
                                            "[Date] < ? ORDER BY [Date] DESC",
                                            {Stored(from), Stored(today.addDays(1))}) +
                                floor->Rows("SELECT [Routines] FROM [Work Journal] WHERE [Date] >= ? AND [Date] < ?",
                                            {Stored(from), Stored(today.addDays(1))});
                     }});
    }

    list.append({"Month schedule and page", [=] {
                     RecordingMonth grid;
                     // The month is filled first because the page is built from the rows the grid
                     // collected. An empty page returns 0, so a failure of either step shows in
                     // the row count.
                     FillMonthSchedule(grid, kAllAssistants, vb::FormatDate(vb::Date::fromQDate(today), "m/d/yy"));
                     MonthlyScheduleChoice choice{0, kAllAssistants, QString()};
                     const QString page =
                         BuildMonthlyScheduleHtml("ms", kAllAssistants, vb::FormatDate(vb::Date::fromQDate(today), "m/d/yy"),
                                                  grid.OutputHTMLTableRows(), choice, today.toString("MMMM yyyy"));
                     return page.isEmpty() ? 0 : grid.Count();
                 },
                 [=] {
                     // The first day of the next month is the excluded end, which needs no month
                     // length and carries December into January of the next year.
                     return floor->Rows("SELECT [Date], [Routines] FROM [Routine Schedule] WHERE [Date] >= ? AND [Date] < ?",
                                        {Stored(monthStart), Stored(monthStart.addMonths(1))});
                 }});

    list.append({"Day Instructions, 4 visits", [=] {
                     const QString page = BuildDayInstructionsHtml(
                         "ds", vb::FormatDate(vb::Date::fromQDate(h.busyDay), "m/d/yy"), kAllAssistants);
                     // Counts every opening table row of the page, headings included, so the
                     // number is a sign of content and not a count of visits.
                     return int(page.count(QStringLiteral("<tr")));
                 },
                 [=] {
                     // The floor reads the one day's plan and then the names and descriptions of
                     // the whole routine table.
                     return floor->Rows("SELECT [Routines] FROM [Routine Schedule] WHERE [Date] = ?",
                                        {Stored(h.busyDay)}) +
                            floor->Rows("SELECT [name], [Description] FROM [Routines]");
                 }});

    // The last week's check (still unpaid) with its year-to-date sums, computed as
    // the pay check window does.
    const QDate weekEnd = today.addDays(-((today.dayOfWeek() % 7) + 1)); // the Saturday before today
    list.append({"Compute a pay check", [=] {
                     clsTransaction t;
                     // The week runs from Sunday, six days before its end, to Saturday. The
                     // transaction works on the session's open recordsets, and PostPayment is not
                     // called here, so this command only computes.
                     const bool ok = t.InitTransaction(modMain::gdbMain, modMain::grcsTaxSettings,
                                                       modMain::grcsWorkJournal, modMain::grcsMaster,
                                                       modMain::grcsPaymentJournal, modMain::grcsAssistants, nullptr,
                                                       payee, Mdyyyy(weekEnd.addDays(-6)), Mdyyyy(weekEnd), "999999",
                                                       false, QString());
                     return ok && t.IsComputed() ? 1 : 0;
                 },
                 [=] {
                     // The year-to-date part starts in the year of the week's end, not of today.
                     // If today is Friday 2 January, the week ended on Saturday 27 December and
                     // the sums begin with the January before it.
                     return floor->Rows("SELECT * FROM [Work Journal] WHERE [name] = ? AND [TimeInDate] >= ? AND "
                                        "[TimeInDate] < ?",
                                        {payee, Stored(weekEnd.addDays(-6)), Stored(weekEnd.addDays(1))}) +
                            floor->Rows("SELECT * FROM [Payment Journal] WHERE [Payee] = ? AND [Date] >= ? AND [Date] < ?",
                                        {payee, Stored(QDate(weekEnd.year(), 1, 1)), Stored(weekEnd.addDays(1))}) +
                            floor->Rows("SELECT * FROM [Assistants] WHERE [name] = ?", {payee}) +
                            floor->Rows("SELECT * FROM [Master]") + floor->Rows("SELECT * FROM [Tax Settings]");
                 },
                 false, 1});

    // One line is expected for each check of the household, so a missing check shows as a wrong
    // count.
    list.append({"Filed checks list", [] { return int(modProbDomainFinancial::CheckListLines().size()); },
                 [=] {
                     return floor->Rows("SELECT [check_number], [Date], [net_pay], [Payee] FROM [Payment Journal] "
                                        "ORDER BY [Date] DESC, [id] DESC");
                 },
                 false, h.checks});

    list.append({"Unpaid time sheet list", [=] {
                     const auto sheet = modProbDomainFinancial::ReadUnpaidTimeSheet(payee);
                     // A failed read gives -1, which tells it apart from an assistant with nothing
                     // unpaid, who gives 0.
                     return sheet ? int(sheet->rows.size()) : -1;
                 },
                 [=] {
                     return floor->Rows("SELECT * FROM [Work Journal] WHERE [name] = ? AND COALESCE([PaidFor], 0) = 0",
                                        {payee});
                 }});

    list.append({"Unpaid span", [=] {
                     const vb::Date now = vb::Date::fromQDate(today);
                     // Both ends of the span are looked up, and each one found counts as a row,
                     // hence the expected 2.
                     const QString a = modProbDomainFinancial::GetEarliestUnpaidDate(payee, now);
                     const QString b = modProbDomainFinancial::GetLatestUnpaidDate(payee, modMain::gstrInceptionDate);
                     return int(!a.isEmpty()) + int(!b.isEmpty());
                 },
                 [=] {
                     // Min and Max without grouping return exactly one row even when nothing
                     // matches, so the floor also gives 2.
                     return floor->Rows("SELECT Min([TimeInDate]) FROM [Work Journal] WHERE [name] = ? AND "
                                        "COALESCE([PaidFor], 0) = 0 AND [TimeInDate] < ?",
                                        {payee, Stored(today)}) +
                            floor->Rows("SELECT Max([TimeInDate]) FROM [Work Journal] WHERE [name] = ? AND "
                                        "COALESCE([PaidFor], 0) = 0",
                                        {payee});
                 },
                 false, 2});

    list.append({"Pay dates of the calendar", [=] {
                     const modPayDates::CalendarRule rule = modPayDates::DefaultRule(today.year());
                     const QStringList dates = modPayDates::PayDateList(rule, today.year());
                     const int current = modPayDates::CurrentPayDateIndex(dates, vb::Date::fromQDate(today));
                     // An index of -1 is accepted, so the dates still count when none of them is
                     // the current one.
                     return current >= -1 ? int(dates.size()) : 0;
                 },
                 {}});

    // Every statement of the chooser over the year for "All Assistants".
    {
        // This probe only supplies the list of statement types; each command makes its own object
        // when it runs.
        clsFinStmnts probe;
        CountingRows sink;
        probe.Init(modMain::gdbMain, &sink);
        bool select = false;
        for (const QString& type : probe.GetStatementTypes(select)) {
            // Blank entries, the separator and these four texts get no command. Whatever else the
            // chooser offers is timed, so a new statement type joins the benchmark without a
            // change here.
            if (type.isEmpty() || type == modFinStmnts::kChooserSeparator || type == "Tax Forms" ||
                type == "Federal Taxes" || type == "Other Taxes" || type == "Supplemental Payments")
                continue;
            // Capturing by value copies the string behind the loop's reference, so the closure
            // stays valid after the list of types is gone.
            list.append({"Statement: " + type, [=] {
                             CountingRows rows;
                             clsFinStmnts fs;
                             fs.Init(modMain::gdbMain, &rows);
                             // Fresh variables on every run keep whatever the call does to its
                             // arguments from reaching the next run.
                             QString t = type, who = modFinStmnts::kAllAssistants, s = Mdyyyy(yearStart),
                                     e = Mdyyyy(today);
                             fs.DoStatement(t, who, s, e);
                             return rows.RowCount();
                         },
                         [=] {
                             // The query text is the same for every statement type, so they all
                             // share one prepared statement. It leaves out void checks and takes a
                             // NULL in that column as not void.
                             return floor->Rows(kYearChecks, {Stored(yearStart), Stored(today.addDays(1))}) +
                                    floor->Rows("SELECT * FROM [Tax Settings]");
                         }});
        }
    }

    // The Routine Manager's journal tab: a year of every assistant's visits,
    // listed and as its page.
    const QString journalFrom = Mdyyyy(yearStart), journalTo = Mdyyyy(today);
    // One floor serves both the list and the page, because both begin from the same journal rows;
    // the gap between their ratios is the cost of building the page.
    const auto journalFloor = [=] {
        return floor->Rows("SELECT * FROM [Work Journal] WHERE [Date] >= ? AND [Date] < ? ORDER BY [Date] DESC",
                           {Stored(yearStart), Stored(today.addDays(1))});
    };
    list.append({"Routine journal list, a year", [=] {
                     const auto entries = modRoutineJournal::QueryJournal("All Assistants", journalFrom, journalTo);
                     int rows = 0;
                     // A failed query falls back to an empty list and so gives 0 rows. Each entry
                     // is turned into its display columns, since that work belongs to showing the
                     // list.
                     for (const auto& e : entries.value_or(QList<modRoutineJournal::JournalEntry>()))
                         rows += modRoutineJournal::MakeJournalRow(e).columns.isEmpty() ? 0 : 1;
                     return rows;
                 },
                 journalFloor});
    list.append({"Routine journal page, a year", [=] {
                     const QString page = modRoutineJournal::BuildRoutineJournalHtml(
                         "rj", journalTo, "All Assistants", journalFrom, journalTo);
                     return int(page.count(QStringLiteral("<tr")));
                 },
                 journalFloor});
    // A needs worksheet opened into the grid and written as its page.
    list.append({"Worksheet and its page", [=] {
                     const auto names = modWorksheets::WorksheetNames();
                     // A failed read and an empty list both end in 0 rows, and the check must come
                     // before first is called on the names.
                     if (!names || names->isEmpty())
                         return 0;
                     const auto week = modWorksheets::ReadWorksheet(names->first());
                     if (!week)
                         return 0;
                     modWorksheetGrid::WorksheetGridModel grid;
                     // The worksheet holds seven days, and its day index is also the grid's.
                     for (int d = 0; d < 7; ++d)
                         grid.FillDay(d, (*week)[d]);
                     const QString page = modWorksheets::BuildWorksheetHtml("ws", payee, journalTo, names->first(),
                                                                            grid.OutputHTMLTableRows());
                     return int(page.count(QStringLiteral("<tr")));
                 },
                 [=] {
                     // The command opens the first worksheet listed, while the floor asks for one
                     // by name. The two read the same sheet as long as this name sorts first.
                     return floor->Rows("SELECT [Name] FROM [Worksheets] ORDER BY [Name]") +
                            floor->Rows("SELECT * FROM [Worksheets] WHERE [Name] = ?",
                                        {QStringLiteral("Week 1 & holidays")});
                 }});

    // The Payroll Manager's transaction journal of a year for every assistant,
    // and a year's payroll backup page.
    list.append({"Transaction journal, a year", [=] {
                     // The session's database is dereferenced here, so it must be open when the
                     // command runs.
                     const auto listing = modPayrollRecords::ReadTransactionJournal(*modMain::gdbMain, "All Assistants",
                                                                                    journalFrom, journalTo);
                     return listing ? int(listing->rows.size()) : 0;
                 },
                 [=] {
                     return floor->Rows("SELECT * FROM [Payment Journal] WHERE [Date] >= ? AND [Date] < ? "
                                        "ORDER BY [Date] DESC, [id] DESC",
                                        {Stored(yearStart), Stored(today.addDays(1))});
                 }});
    list.append({"Payroll backup page, a year", [=] {
                     // The last two dates are both the household's last day, so the page does not
                     // take its day from the clock at this call.
                     const QString page = modPayrollBackup::BuildPayrollBackupPage(
                         *modMain::gdbMain, vb::Date::fromQDate(yearStart), vb::Date::fromQDate(today),
                         vb::Date::fromQDate(today));
                     return int(page.count(QStringLiteral("<tr")));
                 },
                 [=] {
                     return floor->Rows("SELECT * FROM [Payment Journal] WHERE [Date] >= ? AND [Date] < ?",
                                        {Stored(yearStart), Stored(today.addDays(1))});
                 }});

    // The expected count comes from the household, so it follows the generator when the number of
    // categories changes.
    list.append({"Routine categories", [] { return int(FillCategoryList().size()); },
                 [=] { return floor->Rows("SELECT [name] FROM [Routine Categories] ORDER BY [name]"); }, false,
                 int(h.categories.size())});
    list.append({"Routines of a category", [=] {
                     return int(FillCategoryRoutineList(h.categories.value(1)).value_or(QStringList()).size());
                 },
                 [=] {
                     // The pattern looks for the category's name followed by a bar, as the column
                     // can hold several names: a pattern of %B|% finds A|B|.
                     return floor->Rows("SELECT [name] FROM [Routines] WHERE [category] LIKE ? ORDER BY [name]",
                                        {"%" + h.categories.value(1) + "|%"});
                 },
                 false, 6});
    list.append({"Routine list", [] { return int(FillRoutineList().size()); },
                 [=] { return floor->Rows("SELECT [name] FROM [Routines] ORDER BY [name]"); }, false,
                 int(h.routines.size())});

    list.append({"Assistant names", [] { return int(modProbDomainEmployees::AssistantNames("All").size()); },
                 [=] { return floor->Rows("SELECT [name] FROM [Assistants] ORDER BY [name]"); }, false,
                 int(h.active.size() + h.inactive.size())});
    list.append({"Assistant panel", [=] {
                     return modProbDomainEmployees::AssistantPanelTexts(payee, "Master", true) ? 1 : 0;
                 },
                 [=] { return floor->Rows("SELECT * FROM [Assistants] WHERE [name] = ?", {payee}); }, false, 1});

    // The document search reads every file; its floor reads them without parsing.
    const QString documents = dataFolder + "/Schedule";
    list.append({"Document search by text", [=] {
                     // Only the text is set; the three other criteria stay null strings.
                     modFileIO::DocumentSearch search{QString(), QString(), QString(), h.documentWord};
                     return int(modFileIO::FindDocuments("Schedule", search).size());
                 },
                 [=] {
                     int found = 0;
                     for (const QString& name : QDir(documents).entryList(QDir::Files)) {
                         QFile f(documents + "/" + name);
                         // A file that cannot be opened is passed over and lowers the count. The
                         // word is compared as UTF-8 bytes, so nothing is decoded or parsed.
                         if (f.open(QIODevice::ReadOnly) && f.readAll().contains(h.documentWord.toUtf8()))
                             ++found;
                     }
                     return found;
                 },
                 false, h.documents / 10});

    // Paying and voiding a check on a copy of the file, as the session has it
    // open: the copy is made and opened before the clock starts.
    struct PostPlace {
        // The open copy passes from the prepare step to the run through this struct, which both
        // closures share.
        QString copy;
        dao::DatabasePtr db;
    };
    auto post = std::make_shared<PostPlace>(PostPlace{scratchFolder + "/post.dat", nullptr});
    // Runs before the warm-up and before each timed run, because a run uses up its copy. A
    // database still open from a run that stopped early is closed before its file is removed.
    const auto preparePost = [=] {
        if (post->db)
            post->db->Close();
        post->db.reset();
        QFile::remove(post->copy);
        QFile::copy(dataFile, post->copy);
        post->db = dao::Workspace::Default()->OpenDatabase(post->copy);
    };
    Command postCommand{"Post and void a check", [=] {
                            // The session's database is kept aside and put back at the end.
                            // VoidPayment is given only a check number, so the global must name
                            // the copy while the check is posted and voided.
                            const dao::DatabasePtr saved = modMain::gdbMain;
                            const dao::DatabasePtr db = post->db;
                            modMain::gdbMain = db;
                            int done = 0;
                            {
                                // The recordsets and the transaction live in an inner block, so
                                // they are gone before the database they belong to is closed.
                                auto tax = db->OpenRecordset("Tax Settings"), wj = db->OpenRecordset("Work Journal"),
                                     master = db->OpenRecordset("Master"), pj = db->OpenRecordset("Payment Journal"),
                                     as = db->OpenRecordset("Assistants");
                                clsTransaction t;
                                // From 13 days back to today are 14 days, the two weeks the
                                // household leaves unpaid.
                                if (t.InitTransaction(db, tax, wj, master, pj, as, nullptr, payee,
                                                      Mdyyyy(today.addDays(-13)), Mdyyyy(today), "999999", false,
                                                      QString()) &&
                                    (modProbDomainFinancial::PostPayment(t) ==
                                     modProbDomainFinancial::PostOutcome::Posted))
                                    done += 1;
                                // Voids by the number the check was posted under, so the two must
                                // stay equal. Posting and voiding count 1 each, and anything below
                                // 2 shows that a step failed.
                                if (modProbDomainFinancial::VoidPayment(999999))
                                    done += 1;
                            }
                            // Closing is part of the timed run. The shared pointer is cleared too,
                            // so the next prepare step does not close the same database again.
                            db->Close();
                            post->db.reset();
                            modMain::gdbMain = saved;
                            QFile::remove(post->copy);
                            return done;
                        },
                        [=] {
                            return floor->Rows("SELECT * FROM [Work Journal] WHERE [name] = ? AND [TimeInDate] >= ? "
                                               "AND [TimeInDate] < ?",
                                               {payee, Stored(today.addDays(-13)), Stored(today.addDays(1))}) +
                                   floor->Rows("SELECT * FROM [Payment Journal] WHERE [Payee] = ? AND [Date] >= ?",
                                               {payee, Stored(QDate(today.year(), 1, 1))});
                        },
                        true, 2};
    // The prepare step is called outside the timer, which keeps copying and opening the file out
    // of the result.
    postCommand.prepare = preparePost;
    list.append(postCommand);

    // Compacting in place as the log-off does, on a copy made before the clock starts.
    Command compact{"Compact the whole file", [=] {
                        const QString target = scratchFolder + "/compact.dat";
                        dao::CompactDatabaseFile(target, scratchFolder + "/compact-temp.dat");
                        // Success means the file stands under its own name and the temporary one
                        // is gone, so a compaction that stopped halfway gives 0.
                        const bool ok = QFile::exists(target) && !QFile::exists(scratchFolder + "/compact-temp.dat");
                        QFile::remove(target);
                        return ok ? 1 : 0;
                    },
                    [=] {
                        const QString target = scratchFolder + "/copy.dat";
                        QFile::remove(target);
                        // A plain copy is the floor because compacting has to read and write the
                        // whole file at least once.
                        const bool ok = QFile::copy(openCopy, target);
                        QFile::remove(target);
                        return ok ? 1 : 0;
                    },
                    true, 1};
    compact.prepare = [=] {
        QFile::remove(scratchFolder + "/compact.dat");
        // The source is the copy made for the opening commands, which no session holds open.
        QFile::copy(openCopy, scratchFolder + "/compact.dat");
    };
    list.append(compact);
    // Push and pull with a remote copy of the whole file. They write to the
    // session's file, so they come last and move the session to a copy first.
    struct SyncPlace {
        QString local, remote;
        // Shared by push and pull, so the move happens once, whichever of them runs first.
        bool moved = false;
    };
    auto sync = std::make_shared<SyncPlace>(SyncPlace{scratchFolder + "/sync-local", scratchFolder + "/sync-remote"});
    // The push and pull call this inside their run, yet it does not distort the timing: the
    // untimed warm-up makes the move, and the timed runs return at the first line. A command
    // marked to run once has no warm-up and would time the move as well.
    auto moveSession = [sync, dataFile] {
        if (sync->moved)
            return;
        sync->moved = true;
        // The session is closed before its file is copied, so that the copies are taken from a
        // file it no longer has open.
        CloseSession();
        // Both folders are emptied because copying would not replace a data file left there.
        QDir(sync->local).removeRecursively();
        QDir(sync->remote).removeRecursively();
        QDir().mkpath(sync->local);
        QDir().mkpath(sync->remote);
        QFile::copy(dataFile, sync->local + "/Quorv.dat");
        // The remote workstation: another installation of the same file.
        QFile::copy(dataFile, sync->remote + "/Quorv.dat");
        QDir().mkpath(sync->remote + "/My Inbox");
        // The data path is set before the session opens, so both name the local copy from here on.
        // The session stays there for whatever runs later.
        modMain::gstrDataPath = sync->local;
        OpenSession(sync->local);
        // Only the local copy gets the remote path, as the remote file was copied before this. The
        // open Master recordset is then queried again so that it shows the new value.
        modMain::gdbMain->Execute("UPDATE [Master] SET [remote_path] = ?", {sync->remote});
        modMain::grcsMaster->Requery();
    };
    list.append({"Push to the remote copy", [=] {
                     moveSession();
                     // Taken after the move, which itself writes the remote file and would
                     // otherwise pass for a push.
                     const QDateTime before = QFileInfo(sync->remote + "/Quorv.dat").lastModified();
                     modFileIO::UpdateRemoteWorkstation(true);
                     // A silent push fails silently: a replaced remote file tells it worked.
                     const QFileInfo after(sync->remote + "/Quorv.dat");
                     return after.isFile() && after.lastModified() != before ? 1 : 0;
                 },
                 [=] {
                     const QString target = sync->remote + "/floor.dat";
                     QFile::remove(target);
                     const bool ok = QFile::copy(dataFile, target);
                     QFile::remove(target);
                     return ok ? 1 : 0;
                 },
                 true, 1});
    list.append({"Pull from the remote copy", [=] {
                     // Does nothing when the push has run already, and lets the pull work on its
                     // own when it has not.
                     moveSession();
                     modFileIO::SyncFromRemoteWorkstation();
                     return QFile::exists(sync->local + "/" + modFileIO::kRemoteDataCopyName) ? 1 : 0;
                 },
                 [=] {
                     const QString target = sync->local + "/floor.dat";
                     QFile::remove(target);
                     // The floor copies in the direction of the pull, from the remote folder to
                     // the local one.
                     const bool ok = QFile::copy(sync->remote + "/Quorv.dat", target);
                     QFile::remove(target);
                     return ok ? 1 : 0;
                 },
                 true, 1});
    // The floor's pages are kept only while its command is timed (its warm-up
    // reads them again): the program holds one cache of the file, not two.
    for (Command& c : list)
        if (c.floor)
            c.done = [floor] { floor->ReleaseCache(); };
    return list;
}

namespace {

// What the process holds after a command: its peak and resident size, the
// resident size's anonymous part (heap, caches) beside the mapped files
// (libraries, fonts), SQLite's own memory, the main heap's blocks in use and
// free, and the live widgets (windows closed but never deleted show here).
QString MemoryTrace(const QString& command) {
    QString text = QStringLiteral("memory after %1: peak %2 MB").arg(command).arg(PeakMemoryMB(), 0, 'f', 1);
    QFile status(QStringLiteral("/proc/self/status"));
    // Where the file cannot be opened, as on systems without /proc, these three figures are simply
    // left out. Calling simplified turns the tabs and padding of each line into single spaces.
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS") || line.startsWith("RssAnon") || line.startsWith("RssFile"))
                text += ", " + QString::fromLatin1(line.simplified());
    // The mallinfo2 fields are of type size_t, so sizes beyond 2 GB do not wrap.
    const struct mallinfo2 heap = mallinfo2();
    const auto mb = [](double bytes) { return QString::number(bytes / 1048576.0, 'f', 1); };
    text += QStringLiteral(", SQLite %1 MB, heap in use %2 MB, heap free %3 MB, widgets %4")
                .arg(mb(double(sqlite3_memory_used())), mb(double(heap.uordblks)), mb(double(heap.fordblks)))
                .arg(QApplication::allWidgets().size());
    return text;
}

} // namespace

// Both run counts must be at least 1, because the median is read from the list of times without a
// check for an empty one. Results come back in the order of the commands, one for each, and
// callers pair them by index.
QList<Timing> TimeCommands(const QList<Command>& commands, int runs, int heavyRuns) {
    auto measure = [](const std::function<int()>& f, int n, int& rows, const std::function<void()>& prepare = {},
                      bool once = false) {
        // A command marked once gets neither a warm-up nor repeats, so its single time includes
        // whatever happens only the first time.
        if (once) {
            n = 1;
        } else {
            if (prepare)
                prepare();
            rows = f(); // warm-up
        }
        QList<double> ms;
        for (int i = 0; i < n; ++i) {
            if (prepare)
                prepare();
            // The clock starts after the prepare step, so only the call itself is measured. The
            // row count kept is that of the last run.
            QElapsedTimer timer;
            timer.start();
            rows = f();
            ms << timer.nsecsElapsed() / 1e6;
        }
        // Sorting lets the median and the percentile be picked by position.
        std::sort(ms.begin(), ms.end());
        return ms;
    };
    QList<Timing> out;
    for (const Command& c : commands) {
        Timing t;
        t.name = c.name;
        // The once mark wins over the heavy mark, and commands with neither get the full number of
        // runs.
        t.runs = c.once ? 1 : c.heavy ? heavyRuns : runs;
        const QList<double> ms = measure(c.run, t.runs, t.rows, c.prepare, c.once);
        // With an even number of runs this is the upper of the two middle values: of 4 times it
        // takes the third.
        t.median = ms[ms.size() / 2];
        // For 50 runs 47.5 is cut to index 47, the third slowest. For 10 runs 9.5 gives index 9,
        // the slowest, so with few runs this column is simply the maximum.
        t.p95 = ms[std::min<qsizetype>(ms.size() - 1, qsizetype(ms.size() * 0.95))];
        if (c.floor) {
            // The floor gets as many timed runs as its command, but no prepare step. It is always
            // warmed up, even for a command marked once.
            const QList<double> f = measure(c.floor, t.runs, t.floorRows);
            t.floorMedian = f[f.size() / 2];
        }
        out << t;
        // Called after both timings and before the memory line, so the floor's pages are not
        // counted as the program's.
        if (c.done)
            c.done();
        // It is enough that the variable is set, even to nothing. The lines go to stderr, apart
        // from the table.
        if (qEnvironmentVariableIsSet("QUORV_BENCH_MEMTRACE"))
            std::fprintf(stderr, "%s\n", qPrintable(MemoryTrace(c.name)));
    }
    return out;
}

// The heading and the rows use the same widths, so a change to one must be made in the other; a
// negative width aligns to the left. The name is filled in first, so it must not contain a percent
// sign followed by a digit, which the later values would replace.
QString FormatTable(const QList<Timing>& timings) {
    QString s = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                    .arg("Command", -36)
                    .arg("median ms", 10)
                    .arg("p95 ms", 10)
                    .arg("floor ms", 10)
                    .arg("ratio", 8)
                    .arg("rows", 7)
                    .arg("floor rows", 10)
                    .arg("runs", 5);
    for (const Timing& t : timings) {
        // A negative median marks a command without a floor, while 0 is a real measurement.
        const bool floor = t.floorMedian >= 0;
        // The ratio is the command's median over the floor's: 12 ms over 3 ms gives 4.0. The floor
        // counts as at least 0.001 ms, so a floor of 0 gives a large number instead of a division
        // by zero. Names are cut to the 36 characters of their column.
        s += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                 .arg(t.name.left(36), -36)
                 .arg(t.median, 10, 'f', 3)
                 .arg(t.p95, 10, 'f', 3)
                 .arg(floor ? QString::number(t.floorMedian, 'f', 3) : QStringLiteral("-"), 10)
                 .arg(floor ? QString::number(t.median / std::max(t.floorMedian, 0.001), 'f', 1) : QStringLiteral("-"), 8)
                 .arg(t.rows, 7)
                 .arg(floor ? QString::number(t.floorRows) : QStringLiteral("-"), 10)
                 .arg(t.runs, 5);
    }
    return s;
}

// The highest resident size since the process started, so it never falls from one command to the
// next. Linux reports it in KiB: 204800 gives 200.
double PeakMemoryMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace quorvbench
