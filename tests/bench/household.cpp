/*
 * Builds a repeatable household of records in a data folder, and reads such a folder back into the
 * same summary. GenerateHousehold first writes people, routine library and worksheets, which
 * involve no chance, then the days, the weekly checks computed from them, and last the documents.
 * The Household passed along is both tally and input: later steps pick names from the lists
 * earlier ones filled. One random engine runs through days and documents, so an added or moved
 * draw changes everything after it. UseFolders must come first, because it sets the session
 * globals, the clock and the tax figures.
 */
#include "household.h"

#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/datastore.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "documents/fileio.h"
#include "documents/html.h"
#include "model/payroll/paychecks.h"
#include "model/payroll/transaction.h"
#include "model/routines/worksheetgrid.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "model/payroll/financial.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

#include <QDir>
#include <QFile>
#include <random>
#include <stdexcept>

namespace quorvbench {
namespace {

using modWorksheetGrid::WorksheetGridModel;

// Friendly names with the characters that break careless quoting and escaping.
const QStringList kAssistantNames = {"Zoë O'Hara",     "José Núñez",  "Mary-Kate D'Arcy", "Lee & Sons Care",
                                     "Anaïs Bélanger", "Tom O'Neil",  "Chloé Martin",     "Björn Ek",
                                     "Siobhán Ó Briain", "Rita & Ray", "Åsa Öberg",       "Renée Dubois"};
// Every category gets six routines, so these ten names give a library of 60. WriteWorksheets and
// PlanDay index into that library by its size, so adding a category changes which routines a given
// seed picks.
const QStringList kCategories = {"Bathing & Grooming", "Meals",     "Medication", "Mobility",  "Housekeeping",
                                 "Laundry",            "Errands",   "Exercise",   "Night's Rest", "Café Outings"};
// Groups of three fields, a name and two values, each field closed by a bar; empty values keep
// their bars. The text holds no apostrophe, which matters because PostChecks embeds it in a bonus
// whose own fields are separated by apostrophes. "City Tax" is also the name used in kUserTax, so
// change both together.
const QString kWithholdings = QStringLiteral("FIT|Single|2|Soc. Sec.|||Medicare|||FUTA|||SIT|Single|1|City Tax|||");
const QString kUserTax = QStringLiteral("City Tax|||1|0.5|0.25||||");
// No category or routine name contains this word, so within the generated pages it occurs only in
// the rows WriteDocuments adds on purpose.
const QString kDocumentWord = QStringLiteral("Hydrotherapy");

// Turns minutes since midnight into 12-hour text: 420 gives "7:00 AM", 780 gives "1:00 PM", and 0
// gives "12:00 AM" because hour 0 is shown as 12. Hours wrap after 24, so 1440 reads as midnight
// again.
QString ClockText(int minutes) {
    const int h = minutes / 60 % 24;
    const int m = minutes % 60;
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2 %3").arg(h12).arg(m, 2, 10, QLatin1Char('0')).arg(h < 12 ? "AM" : "PM");
}

// A vb::Date counts in days, so the time of day is added as a fraction of 1440 minutes: 6 AM is
// 360 / 1440 = 0.25.
vb::Date At(const QDate& day, int minutes) {
    return vb::Date::fromQDate(day) + minutes / 1440.0;
}

QString DataFile(const QString& dataFolder) { return dataFolder + QStringLiteral("/Quorv.dat"); }

// Takes the engine's raw output with a modulus, because the C++ standard fixes the sequence of
// mt19937 but not the algorithm of uniform_int_distribution. Between(4, 12) is 4 plus a remainder
// from 0 to 8. The high bound must not be below the low one: an empty range can make the modulus
// zero.
class Random {
public:
    explicit Random(uint32_t seed) : m_engine(seed) {}
    // A whole number in [low, high], the same on every platform for a seed.
    int Between(int low, int high) { return low + int(m_engine() % uint32_t(high - low + 1)); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

private:
    std::mt19937 m_engine;
};

// Times are minutes since midnight of the planned day. The departure comes later than the last
// routine's slot, since PlanDay adds half an hour.
struct VisitPlan {
    QString assistant;
    int arrival = 0;
    int departure = 0;
    QStringList routines; // the routines, one every 15 minutes from arrival
};

// Fills h.routines in insertion order, category by category, the same order DescribeHousehold
// restores by rowid. The category is stored with a closing bar, as in "Meals|".
void WriteLibrary(dao::Database& db, Household& h) {
    for (const QString& c : kCategories)
        db.Execute("INSERT INTO [Routine Categories] ([name]) VALUES (?)", {c});
    for (int c = 0; c < kCategories.size(); ++c)
        for (int r = 1; r <= 6; ++r) {
            const QString name = QStringLiteral("%1 %2").arg(kCategories[c]).arg(r);
            db.Execute("INSERT INTO [Routines] ([name], [Description], [category]) VALUES (?, ?, ?)",
                       {name, QStringLiteral("Step %1 of \"%2\": see the manual's page & ask.").arg(r).arg(name),
                        kCategories[c] + "|"});
            h.routines << name;
        }
    h.categories = kCategories;
}

void WritePeople(dao::Database& db, const HouseholdOptions& o, Household& h) {
    db.Execute("INSERT INTO [Master] (name, last_name, first_name, country, state, Login, Password) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               {"Master", "O'Connor-Smith", "Hélène", "United States", "MA", "master", "secret"});
    db.Execute("INSERT INTO [Tax Settings] (PayrollPeriod, PayrollWeeklyDay, SITRate, SUIBase, SUIEmployerRate, "
               "OtherWithholdings, EICReduce) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {0, 6, "3", "7000", "2.7", kUserTax, true});
    // Integer division rounds down: 10 assistants give 3 inactive, 4 give 1, and 2 or 3 give none.
    // The inactive ones are the last created, and at least two always stay active.
    const int inactive = o.assistants * 3 / 10;
    for (int i = 0; i < o.assistants; ++i) {
        const QString name = i < kAssistantNames.size() ? kAssistantNames[i]
                                                        : QStringLiteral("Assistant %1 D'Amico").arg(i + 1);
        const bool active = i < o.assistants - inactive;
        // The first word becomes the first name and all the rest the last name, so "Lee & Sons
        // Care" splits into "Lee" and "& Sons Care". Overtime is exactly one and a half times the
        // regular rate: the second assistant gets 15.50 and 23.25.
        db.Execute("INSERT INTO [Assistants] (name, login, password, email, active, first_name, last_name, country, "
                   "social_security_number, regular_hourly_rate, overtime_hourly_rate, Withholdings, hire_date) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {name, QStringLiteral("a%1").arg(i + 1), "pw", QStringLiteral("a%1@example.com").arg(i + 1), active,
                    name.section(' ', 0, 0), name.section(' ', 1), "United States",
                    QStringLiteral("123-45-%1").arg(6000 + i), vb::Currency::fromCents(1500 + 50 * i),
                    vb::Currency::fromCents(2250 + 75 * i), kWithholdings, vb::Date::fromQDate(h.first)});
        (active ? h.active : h.inactive) << name;
    }
}

// One visit appended to a worksheet day as the grid's user makes it: start
// time, routines, assistant, end time.
void AddWorksheetVisit(WorksheetGridModel& g, int day, int startMinutes, const QStringList& routines,
                       const QString& assistant) {
    // The row's key is read at the moment of the commit rather than kept from earlier, so it
    // belongs to whatever the grid now shows there. A commit carries either a choice or a valid
    // time, never both.
    const auto commit = [&g, day](int row, const std::optional<QString>& choice, const QTime& time) {
        g.Select(day, row);
        g.CommitEdit(day, g.Row(day, row).key, choice, time);
    };
    g.Select(day, g.RowCount(day));
    g.InsertVisit(day, "End");
    // After the insert the selection gives the new visit's first row, its start time. Every scan
    // below begins there, so rows of earlier visits on the same day are not matched.
    const int base = g.Selected(day) - 1;
    commit(base + 1, {}, QTime(0, 0).addSecs(startMinutes * 60));
    for (const QString& routine : routines) {
        // The search for the "Add new..." row starts over for each routine instead of assuming
        // where the previous commit left it.
        int row = base + 1;
        while (row <= g.RowCount(day) && g.Row(day, row).text != "Add new...")
            ++row;
        commit(row, routine, QTime());
    }
    int row = base + 1;
    while (row <= g.RowCount(day) && !g.Row(day, row).key.startsWith("Assistant"))
        ++row;
    g.SetAttendant(day, row, assistant);
    // This scan goes on from the assistant's row, so it relies on the end time standing below it.
    // The visit lasts 90 minutes, and the start must leave room for that before midnight, where
    // QTime wraps.
    while (row <= g.RowCount(day) && !g.Row(day, row).key.startsWith("End Time"))
        ++row;
    commit(row, {}, QTime(0, 0).addSecs((startMinutes + 90) * 60));
}

void WriteWorksheets(dao::Database& db, const Household& h) {
    static const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int w = 0; w < 4; ++w) {
        // Two visits a day of three routines each, built through the grid.
        WorksheetGridModel grid;
        for (int d = 0; d < 7; ++d)
            for (int v = 0; v < 2; ++v) {
                QStringList routines;
                // Starts shift by one a day, seven a week and three for the second visit: week 1,
                // day 2, visit 1 takes routines 12, 13 and 14. No random draw is used, so the seed
                // does not affect worksheets.
                for (int k = 0; k < 3; ++k)
                    routines << h.routines[(w * 7 + d + 3 * v + k) % h.routines.size()];
                // Visits start at 8 AM and 1 PM. The two visits of a day take neighbouring names
                // in the active list, hence different assistants.
                AddWorksheetVisit(grid, d, 8 * 60 + v * 5 * 60, routines, h.active[(d + w + v) % h.active.size()]);
            }
        QStringList values;
        for (int d = 0; d < 7; ++d)
            values << grid.DayString(d);
        // The day names fill the column list in the order of d, with Sunday as 0, so values[d]
        // lands in its own day's column.
        db.Execute(QStringLiteral("INSERT INTO [Worksheets] ([Name], [Valid], [%1]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(QStringList({days[0], days[1], days[2], days[3], days[4], days[5], days[6]}).join("], [")),
                   {QStringLiteral("Week %1 & holidays").arg(w + 1), true, values[0], values[1], values[2], values[3],
                    values[4], values[5], values[6]});
    }
    for (int i = 0; i < 20; ++i)
        db.Execute("INSERT INTO [Evaluations] ([F1], [f2], [Index]) VALUES (?, ?, ?)",
                   {QStringLiteral("Factor %1: punctuality & care").arg(i + 1), "Meets the household's needs.", i});
}

// The day's visits, back to back from 7 AM, each of an active assistant.
QList<VisitPlan> PlanDay(Random& rnd, const Household& h, int visits) {
    QList<VisitPlan> plans;
    int start = 7 * 60;
    for (int v = 0; v < visits; ++v) {
        VisitPlan p;
        p.assistant = h.active[rnd.Between(0, h.active.size() - 1)];
        p.arrival = start;
        // Even four visits of twelve routines end the same day: each takes 210 minutes with 15
        // between, so the last leaves at 9:45 PM. Longer visits or more of them could pass
        // midnight, where ClockText wraps.
        const int count = rnd.Between(4, 12);
        for (int k = 0; k < count; ++k)
            p.routines << h.routines[rnd.Between(0, h.routines.size() - 1)];
        // Four routines from 7:00 last an hour, plus 30 minutes: departure at 8:30 and the next
        // arrival at 8:45.
        p.departure = start + 15 * count + 30;
        start = p.departure + 15;
        plans << p;
    }
    return plans;
}

void WriteDays(dao::Database& db, Random& rnd, Household& h) {
    dao::Transaction writes(db);
    for (QDate day = h.first; day <= h.last; day = day.addDays(1)) {
        // The busy day takes its fixed four without drawing a number, so moving that day also
        // shifts the random sequence.
        const int visits = day == h.busyDay ? 4 : rnd.Between(2, 4);
        QString plan;
        for (const VisitPlan& p : PlanDay(rnd, h, visits)) {
            QString done;
            for (int k = 0; k < p.routines.size(); ++k) {
                // Four fields each closed by a bar: time, routine, an empty one, assistant. The
                // departure entry below has the same shape with its third field filled.
                const QString group =
                    ClockText(p.arrival + 15 * k) + "|" + p.routines[k] + "|" + "|" + p.assistant + "|";
                plan += group;
                // About nine in ten planned routines count as done. The plan gathers the whole
                // day, while done belongs to one visit and leaves out the departure.
                if (rnd.Chance(90))
                    done += group;
            }
            plan += ClockText(p.departure) + "|Departure|Time to leave.|" + p.assistant + "|";
            const vb::Date in = At(day, p.arrival), out = At(day, p.departure);
            // Visit lengths are multiples of 15 minutes, so the integer division loses nothing:
            // 105 minutes become 175 cents, stored as 1.75 hours.
            const vb::Currency hours = vb::Currency::fromCents((p.departure - p.arrival) * 100 / 60);
            db.Execute("INSERT INTO [Work Journal] (name, [Date], Hours, RegHours, OTHours, PaidFor, TimeInDate, "
                       "TimeInTime, TimeOutDate, TimeOutTime, loginDate, loginTime, LogoutDate, LogoutTime, Routines) "
                       "VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {p.assistant, vb::Date::fromQDate(day), hours, hours, in, in, out, out, in, in, out, out, done});
            ++h.journalRows;
        }
        db.Execute("INSERT INTO [Routine Schedule] ([Date], [Routines]) VALUES (?, ?)",
                   {vb::Date::fromQDate(day), plan});
        ++h.scheduleDays;
    }
    writes.Commit();
}

// Weekly checks ending each Saturday, for every active assistant who worked
// that week, computed and posted as the pay check window does; every fourth
// check carries a bonus. The last two weeks stay unpaid.
void PostChecks(const dao::DatabasePtr& db, Household& h) {
    // The check reads the journals through the data file; its recordsets only
    // take the new row. Left out of the session globals, they are not reread
    // after every check, which would make the generator quadratic.
    const dao::RecordsetPtr master = db->OpenRecordset("Master"), assistants = db->OpenRecordset("Assistants"),
                            workJournal = db->OpenRecordset("Work Journal"),
                            taxSettings = db->OpenRecordset("Tax Settings"),
                            paymentJournal = db->OpenRecordset("Payment Journal");
    int number = 1001;
    // Qt numbers Monday 1 to Sunday 7, and the remainder turns Sunday into 0. A first day of
    // Wednesday, January 1, 2025 gives 6 - 3 = 3 days, so the first check week ends on January 4.
    QDate end = h.first.addDays((6 - h.first.dayOfWeek() % 7) % 7); // first Saturday
    for (; end <= h.last.addDays(-14); end = end.addDays(7)) {
        const QString start = vb::FormatDate(vb::Date::fromQDate(end.addDays(-6)), "m/d/yyyy");
        const QString finish = vb::FormatDate(vb::Date::fromQDate(end), "m/d/yyyy");
        // Each week's checks are made at 10 AM on the Sunday after it. The clock stays at the last
        // such Sunday, so GenerateHousehold sets it back afterwards.
        vb::SetClockForTests(QDateTime(end.addDays(1), QTime(10, 0)));
        for (const QString& payee : h.active) {
            // WriteDays stores [Date] without a time of day, so the upper bound still includes
            // Saturday's work.
            const dao::RecordsetPtr worked = db->OpenRecordset(
                "SELECT Count(*) AS n FROM [Work Journal] WHERE [name] = ? AND [Date] >= ? AND [Date] <= ?",
                dao::dbOpenForwardOnly,
                {payee, vb::Date::fromQDate(end.addDays(-6)), vb::Date::fromQDate(end)});
            if (vb::CLng(worked->Get("n")) == 0)
                continue;
            clsTransaction t;
            // Check numbers start at 1001 and advance only when a check is posted, so they have no
            // gaps and the first bonus falls on 1004.
            const QString supp = number % 4 == 0 ? "Bonus'25'" + kWithholdings + "'" : QString();
            if (!t.InitTransaction(db, taxSettings, workJournal, master, paymentJournal, assistants, nullptr, payee,
                                   start, finish, QString::number(number), false, supp))
                throw std::runtime_error("a check could not be computed");
            if (modProbDomainFinancial::PostPayment(t) != modProbDomainFinancial::PostOutcome::Posted)
                throw std::runtime_error("a check could not be posted");
            ++number;
            ++h.checks;
        }
    }
}

void WriteDocuments(const QString& dataFolder, Random& rnd, const HouseholdOptions& o, Household& h) {
    const QString folder = dataFolder + "/Schedule";
    QDir().mkpath(folder);
    for (int i = 0; i < o.documents; ++i) {
        const QString assistant = h.active[i % h.active.size()];
        const QDate day = h.last.addDays(-rnd.Between(0, h.first.daysTo(h.last)));
        const QString date = vb::FormatDate(vb::Date::fromQDate(day), "m/d/yy");
        QString body;
        for (int k = 0; k < 40; ++k)
            body += "<tr><td>" + ClockText(7 * 60 + 15 * k) + "</td><td>" +
                    modHTML::EscapeHtml(h.routines[rnd.Between(0, h.routines.size() - 1)]) + "</td><td>" +
                    modHTML::EscapeHtml(assistant) + "</td></tr>\r\n";
        // Picks the 4th, 14th, 24th file and so on, which makes 100 of 1000 documents.
        if (i % 10 == 3)
            body += "<tr><td colspan=3>" + kDocumentWord + " at 3 PM</td></tr>\r\n";
        const QString page = modFileIO::GetHtmlDoctype() + "<html><head>" + modFileIO::GetHtmlMetaTags() +
                             modFileIO::GetDocumentMetaTags("ds", assistant, date) + "<title>Day Instructions</title>" +
                             "</head><body><table>\r\n" + body + "</table></body></html>\r\n";
        QFile f(folder + QStringLiteral("/Day Instructions %1.htm").arg(i + 1, 4, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly) || f.write(page.toUtf8()) < 0)
            throw std::runtime_error("a document could not be written");
        ++h.documents;
    }
}

} // namespace

QDate LastDay() { return QDate(2025, 12, 31); }

void UseFolders(const QString& programFolder, const QString& dataFolder) {
    modMain::gstrProgramPath = programFolder;
    modMain::gstrDataPath = dataFolder;
    modMain::gstrCurrentUser = QStringLiteral("Master");
    vb::SetClockForTests(QDateTime(LastDay(), QTime(10, 0)));
    modMain::gstrToday = vb::FormatDate(vb::Date::fromQDate(LastDay()), "m/d/yy");
    // The federal tax figures the engine reads, from the shipped template.
    QDir().mkpath(dataFolder);
    // The figures are copied only when absent, so a file already in the data folder is kept.
    // GenerateHousehold replaces just the data file and leaves it alone too.
    const QString figures = dataFolder + "/" + modProbDomainFinancial::kFederalTaxFileName;
    if (!QFile::exists(figures))
        QFile::copy(programFolder + "/" + modProbDomainFinancial::kFederalTaxTemplateName, figures);
}

Household GenerateHousehold(const QString& dataFolder, const HouseholdOptions& o) {
    if (o.years < 1 || o.assistants < 2)
        throw std::invalid_argument("at least one year and two assistants");
    Household h;
    h.last = LastDay();
    // Both ends count: one year runs from January 1 to December 31, 2025, which is 365 days.
    h.first = h.last.addYears(-o.years).addDays(1);
    h.busyDay = h.last.addDays(-3);
    h.documentWord = kDocumentWord;
    Random rnd(o.seed);
    QDir().mkpath(dataFolder);
    QFile::remove(DataFile(dataFolder));
    modDataSchema::CreateDataFile(DataFile(dataFolder));
    const dao::DatabasePtr db = dao::Workspace::Default()->OpenDatabase(DataFile(dataFolder));
    // Only the generator writes without waiting for the disk: a crash leaves a
    // file to write again, never one in use.
    db->Execute("PRAGMA synchronous = OFF");
    {
        dao::Transaction writes(*db);
        WritePeople(*db, o, h);
        WriteLibrary(*db, h);
        WriteWorksheets(*db, h);
        writes.Commit();
    }
    WriteDays(*db, rnd, h);
    // The session's database global is set just for the checks and released before the close.
    modMain::gdbMain = db;
    PostChecks(db, h);
    modMain::gdbMain.reset();
    db->Close();
    vb::SetClockForTests(QDateTime(LastDay(), QTime(10, 0)));
    WriteDocuments(dataFolder, rnd, o, h);
    return h;
}

Household DescribeHousehold(const QString& dataFolder) {
    Household h;
    h.last = LastDay();
    // The busy day and the document word are not stored in the data file, so they must match what
    // GenerateHousehold uses.
    h.busyDay = h.last.addDays(-3);
    h.documentWord = kDocumentWord;
    const dao::DatabasePtr db = dao::Workspace::Default()->OpenDatabase(DataFile(dataFolder), false, true);
    auto each = [&](const QString& sql, const std::function<void(dao::Recordset&)>& read) {
        for (const dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenForwardOnly); !rs->IsEOF(); rs->MoveNext())
            read(*rs);
    };
    // Rowid order is the order of writing, so the lists come back as the generator filled them.
    each("SELECT name, active FROM [Assistants] ORDER BY rowid",
         [&](dao::Recordset& r) { (vb::CBool(r.Get("active")) ? h.active : h.inactive) << vb::TextOf(r.Get("name")); });
    each("SELECT name FROM [Routines] ORDER BY rowid", [&](dao::Recordset& r) { h.routines << vb::TextOf(r.Get("name")); });
    each("SELECT name FROM [Routine Categories] ORDER BY rowid",
         [&](dao::Recordset& r) { h.categories << vb::TextOf(r.Get("name")); });
    // An aggregate query returns one row even from an empty table, so the callback runs exactly
    // once.
    each("SELECT Min([Date]) AS d, Count(*) AS n FROM [Routine Schedule]", [&](dao::Recordset& r) {
        h.first = vb::CDate(r.Get("d")).toQDate();
        h.scheduleDays = vb::CLng(r.Get("n"));
    });
    each("SELECT Count(*) AS n FROM [Work Journal]", [&](dao::Recordset& r) { h.journalRows = vb::CLng(r.Get("n")); });
    each("SELECT Count(*) AS n FROM [Payment Journal]", [&](dao::Recordset& r) { h.checks = vb::CLng(r.Get("n")); });
    db->Close();
    // Counts every file in the folder, whoever wrote it.
    h.documents = int(QDir(dataFolder + "/Schedule").entryList(QDir::Files).size());
    return h;
}

void OpenSession(const QString& dataFolder) {
    // As the session opens it, with the upgrades of older files.
    modMain::gstrDataPath = dataFolder;
    if (!modMain::OpenDataStore())
        throw std::runtime_error("the data file could not be opened");
}

void CloseSession() {
    modMain::CloseDataStore();
}

} // namespace quorvbench
