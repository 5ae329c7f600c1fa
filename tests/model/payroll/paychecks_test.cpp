// The pay check commands' window-free side on a real data file: the check
// states, the presets, paying and voiding in one transaction, showing checks,
// the unpaid time sheet list and the two pages.
#define SQLITE_HAS_CODEC 1 // sqlite3_key
#include "model/payroll/paychecks.h"
#include "model/payroll/paycalendar.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "model/payroll/paycheckview.h"
#include "model/payroll/timesheetlist.h"
#include "model/payroll/transaction.h"
#include "model/payroll/wagestatement.h"

#include "model/payroll/payrolltestfixture.h"
#include "model/payroll/recordedcheck.h"
#include "platform/format.h"
#include "support/payrollinvariants.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace modProbDomainFinancial;
using vb::Currency;

namespace {

// Each test runs on its own database with the modMain globals pointed at the fixture's recordsets,
// so free functions that take no database argument, such as VoidPayment, CheckListLines and
// IsCheckNumberFree, can work on the same records as the transaction. The usual path is AddVisit,
// then InitTransaction, then PostPayment, after which PaidFlags and Count read back what was
// written.
class PayCheckCommands : public PayrollDataFixture {
protected:
    // The base SetUp has to run first, because the globals are copied from members that must
    // already be set. A test that replaces a recordset later must keep these globals in mind.
    void SetUp() override {
        PayrollDataFixture::SetUp();
        InstallTemplate();
        modMain::gdbMain = db;
        modMain::grcsWorkJournal = workJournal;
        modMain::grcsPaymentJournal = paymentJournal;
        modMain::grcsMaster = master;
        modMain::grcsTaxSettings = taxSettings;
        modMain::gstrDataPath = dataFolder();
        // The clock is pinned to 17 January 2024, 10:00. Expected payment dates, the presets' idea
        // of today and the year a check is taxed in all rest on it, and some tests move it on
        // purpose.
        vb::SetClockForTests(QDateTime(QDate(2024, 1, 17), QTime(10, 0)));
        // At 12.50 an hour regular and 18.75 overtime, eight regular hours come to exactly
        // $100.00, which keeps the expected taxes below easy to work out by hand.
        AddAssistant("Ann", Cents(1250), Cents(1875), kFederalList);
    }
    // Computes, shows and posts a check of that number and period.
    bool Pay(const QString& number, const QString& start, const QString& end, const QString& preset) {
        // The "None" preset becomes the flag that leaves the time sheet out of the check. "Manual"
        // starts as an ordinary computed check and is then overridden with four typed hours, so
        // both kinds end up tied to no entry. The period is given by the caller; the preset text
        // does not pick it here.
        auto t = std::make_unique<clsTransaction>();
        t->InitTransaction(db, taxSettings, workJournal, master, paymentJournal, assistants, &check, "Ann", start, end,
                           number, preset.compare("None", Qt::CaseInsensitive) == 0, QString());
        // Typed hours must be set before the check is displayed and posted, or the check would
        // still be the one computed from the time sheet.
        if (preset.compare("Manual", Qt::CaseInsensitive) == 0)
            t->ComputeHoursManually(4, 0);
        t->DisplayCurrentAsCheck();
        // Each outcome other than Posted is folded into false. Tests that care why a payment was
        // turned down call PostPayment themselves. CheckCommandRefusal is not consulted here
        // either, which is how a "None" check with no pay added can be posted below.
        return PostPayment(*t) == PostOutcome::Posted;
    }
    // The flags cover the entries of every assistant and are ordered by the time of the visit, not
    // by insertion, so an expected list has to be written in date order.
    QList<bool> PaidFlags() {
        QList<bool> flags;
        const dao::RecordsetPtr rs =
            db->OpenRecordset("SELECT [PaidFor] FROM [Work Journal] ORDER BY [TimeInDate]", dao::dbOpenForwardOnly);
        for (; !rs->IsEOF(); rs->MoveNext())
            flags << vb::CBool(rs->Get("PaidFor"));
        return flags;
    }
    // The query must name its single column n and must return a row, since the end of the
    // recordset is not tested. Count and Max queries without grouping give one row even over an
    // empty table.
    long Count(const QString& sql) {
        return vb::CLng(db->OpenRecordset(sql, dao::dbOpenForwardOnly)->Get("n"));
    }
    // Every query of the table on this connection fails: a view in its place lacks its columns.
    void Unreadable(const QString& table) {
        // SQLite looks up an unqualified name among the temporary objects before the main ones, so
        // the view hides the table without touching its data. Dropping the view brings the records
        // back, and other connections never see it.
        db->Execute("CREATE TEMP VIEW [" + table + "] AS SELECT 1 AS [nothing]");
    }
    // What another copy of the program does on the same data file.
    void Elsewhere(const QString& sql, const dao::Params& params = {}) {
        // A separate connection is opened and closed around the statement, so the change is in the
        // file before the test goes on, while the transaction under test still holds what it read
        // earlier.
        const dao::DatabasePtr other = dao::Workspace::Default()->OpenDatabase(dataFolder() + "/Quorv.dat");
        other->Execute(sql, params);
        other->Close();
    }
    // A check of $100 posted today by another copy.
    void PostedElsewhere(const QString& payee, int number, const QString& taxes) {
        // The row is marked paid and not void and is dated today, so it counts toward the payee's
        // year to date. The tax text runs in threes: name, amount withheld from the employee,
        // amount owed by the employer.
        Elsewhere("INSERT INTO [Payment Journal] ([Date], Payee, check_number, start_period, end_period, gross_regular, "
                  "gross_overtime, gross_pay, net_pay, withholding_liability_data, eic_pay, Paid, Void) "
                  "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, 1, 0)",
                  {vb::Today(), payee, number, vb::Today() - 6, vb::Today(), Dollars(100), Dollars(100), Dollars(100),
                   taxes});
    }
    // The transaction is handed the address of this object and writes the shown check into it. As
    // a member it outlives the transactions made inside the tests, but each new display overwrites
    // the one before.
    RecordedCheck check;
};

} // namespace

// No data file is needed, because the refusal depends on nothing but the command and the four
// values of the state.
TEST(PayCheckStates, EachCommandInEachState) {
    // The values stand for paid, voided, blank and the amount, in that order.
    const CheckState blank{false, false, true, Currency()};
    const CheckState computed{false, false, false, Cents(100)};
    const CheckState paid{true, false, false, Cents(100)};
    const CheckState voided{true, true, false, Cents(100)};
    // A check voided without ever being paid gets answers of its own: paying it is refused because
    // it is void, voiding it is refused as not voidable, and supplemental pay is still accepted.
    const CheckState unpaidVoid{false, true, false, Cents(100)};
    struct Case {
        CheckCommand command;
        CheckState state;
        const char* firstLine; // nullptr: allowed
    } cases[] = {
        {CheckCommand::Pay, blank, "Unable to pay check."},        {CheckCommand::Pay, computed, nullptr},
        {CheckCommand::Pay, paid, "Check not payable."},           {CheckCommand::Pay, voided, "Check not payable."},
        {CheckCommand::Pay, unpaidVoid, "Unable to pay check."},   {CheckCommand::Void, blank, "Check not voidable."},
        {CheckCommand::Void, computed, "Check not voidable."},     {CheckCommand::Void, paid, nullptr},
        {CheckCommand::Void, voided, "Unable to void check."},     {CheckCommand::Void, unpaidVoid, "Check not voidable."},
        {CheckCommand::AddSupplementalPay, blank, "Check blank."}, {CheckCommand::AddSupplementalPay, computed, nullptr},
        {CheckCommand::AddSupplementalPay, paid, "Check paid."},   {CheckCommand::AddSupplementalPay, voided, "Check paid."},
        {CheckCommand::AddSupplementalPay, unpaidVoid, nullptr},   {CheckCommand::OpenStub, blank, nullptr},
        {CheckCommand::OpenStub, voided, nullptr},
    };
    for (const Case& c : cases) {
        // An empty result means the command may go ahead. Otherwise the text begins with a title
        // line, and the line break is part of the comparison so that a longer title with the same
        // beginning does not match.
        const std::optional<QString> refusal = CheckCommandRefusal(c.command, c.state);
        if (!c.firstLine)
            EXPECT_FALSE(refusal) << int(c.command) << " " << refusal.value_or("").toStdString();
        else
            EXPECT_TRUE(refusal && refusal->startsWith(QString(c.firstLine) + "\r\n")) << int(c.command);
    }
    // The blank state fails on its amount of $0.00, and the whole text is pinned here, line breaks
    // included. The table above checks the title lines alone.
    EXPECT_EQ(*CheckCommandRefusal(CheckCommand::Pay, blank),
              "Unable to pay check.\r\n\r\nThe amount must be greater than\r\n$0.00.\r\n\r\nAdjust the payment amount\r\n"
              "and try again.\r\n\r\n");
    EXPECT_EQ(*CheckCommandRefusal(CheckCommand::Pay, unpaidVoid), "Unable to pay check.\r\n\r\nThe check has been voided.   \r\n\r\n");
    // Two refusals of the same command fall on different sides: voiding a check that was never
    // paid counts as an error, voiding one that is already void does not.
    EXPECT_TRUE(IsCheckRefusalError(*CheckCommandRefusal(CheckCommand::Void, blank)));
    EXPECT_FALSE(IsCheckRefusalError(*CheckCommandRefusal(CheckCommand::Void, voided)));
    // A thousands comma is accepted. A fraction, an empty text and 99999999999, which is past the
    // 32-bit limit of 2147483647, give no number at all, so no rounded or wrapped value can reach
    // a lookup.
    EXPECT_EQ(CheckNumberOf("1,234"), 1234);
    EXPECT_EQ(CheckNumberOf("12.5"), std::nullopt);
    EXPECT_EQ(CheckNumberOf("99999999999"), std::nullopt);
    EXPECT_EQ(CheckNumberOf(""), std::nullopt);
}

TEST_F(PayCheckCommands, PresetsGiveThePickersTheirDates) {
    // One unpaid visit lies before the pinned day, 1/17, and one after it. That separates "All To
    // Pay Date", which stops at the last period's end, from "All Unpaid", which runs on to 1/20.
    AddVisit("Ann", "1/3/24 9:00 AM", 4, 0);
    AddVisit("Ann", "1/20/24 9:00 AM", 4, 0);
    AddVisit("Ann", "1/1/24 9:00 AM", 4, 0, true); // paid: not counted
    // The expected values are taken from this same calendar object, so the test checks which of
    // its dates each preset picks and not how the calendar works them out.
    const modUI::PayCalendar calendar = modPayDates::PayCalendarFor(QString("1/5/24|1/12/24|1/19/24|1/26/24|"), vb::Today());
    const QDateTime now(QDate(2024, 1, 17), QTime(10, 0));
    struct Case {
        const char* preset;
        // An absent value means the preset supplies no date, which is what "Manual" is expected to
        // do for both ends.
        std::optional<QString> start, end;
    } cases[] = {
        {"Last Pay Period", calendar.lastStart(), calendar.lastEnd()},
        {"This Pay Period", calendar.thisStart(), calendar.thisEnd("1/17/2024")},
        {"All To Pay Date", QString("1/3/2024"), calendar.lastEnd()},
        {"All Unpaid", QString("1/3/2024"), QString("1/20/2024")},
        {"Manual", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The last argument is the inception date, used when no unpaid entry gives an end date.
        const PresetPeriod p = PeriodOfPreset(c.preset, "Ann", calendar, now, "1/1/23");
        EXPECT_EQ(p.start, c.start) << c.preset;
        EXPECT_EQ(p.end, c.end) << c.preset;
    }
    // The lower-case spelling is deliberate, since preset names are to be matched in any case. The
    // test asks for one readable day at both ends without fixing which day.
    const PresetPeriod none = PeriodOfPreset("none", "Ann", calendar, now, "1/1/23");
    EXPECT_EQ(none.start, none.end);
    EXPECT_TRUE(vb::ParseDate(*none.start));

    // No pay dates: the calendar gives nothing and today stands in.
    const modUI::PayCalendar noDates = modPayDates::PayCalendarFor(vb::Variant::null(), vb::Today());
    const PresetPeriod last = PeriodOfPreset("Last Pay Period", "Ann", noDates, now, "1/1/23");
    EXPECT_EQ(last.end, QString("1/17/2024"));
    EXPECT_EQ(last.start, last.end);
    // Past 2029 today is read back as itself, not as a day of 1930.
    const PresetPeriod later =
        PeriodOfPreset("Last Pay Period", "Ann", noDates, QDateTime(QDate(2030, 1, 9), QTime(10, 0)), "1/1/23");
    // Both the optional and its parsed date are checked before the next line dereferences them.
    ASSERT_TRUE(later.end && vb::ParseDate(*later.end));
    EXPECT_EQ(vb::ParseDate(*later.end)->toQDate(), QDate(2030, 1, 9));
    // Nothing unpaid: both pickers on the inception date; nothing before today: start equals end.
    const PresetPeriod nobody = PeriodOfPreset("All Unpaid", "Bob", calendar, now, "1/1/23");
    // For a name without entries the earliest unpaid day is today and the latest is the inception
    // date, which taken as they are would put the start, 1/17/2024, after the end, 1/1/23. The
    // preset must return an ordered period, so both ends are 1/1/23.
    EXPECT_EQ(nobody.end, QString("1/1/23"));
    EXPECT_EQ(nobody.start, QString("1/1/23"));
}

// The unpaid span of the "All Unpaid" preset: the earliest unpaid day before
// today and the latest one, over the entries of the name in any case.
TEST_F(PayCheckCommands, TheUnpaidSpanReadsOnlyUnpaidEntriesOfTheName) {
    // Ann's paid visits, 12/1/23 and 2/2/24, are her outermost ones and Bob's unpaid visits lie
    // further out still. A query that ignored the mark or the name would therefore give a wider
    // span. Her name is stored in three spellings so that an exact match would lose entries.
    AddVisit("Ann", "12/1/23 9:00 AM", 4, 0, true); // paid
    AddVisit("ann", "1/3/24 9:00 AM", 4, 0);
    AddVisit("Ann", "1/9/24 11:30 PM", 4, 0);
    AddVisit("ANN", "1/25/24 9:00 AM", 4, 0);
    AddVisit("Ann", "2/2/24 9:00 AM", 4, 0, true); // paid
    AddVisit("Bob", "11/1/23 9:00 AM", 4, 0);
    AddVisit("Bob", "3/1/24 9:00 AM", 4, 0);
    // The upper limit for the earliest day is passed in by the caller, whereas the latest day has
    // no such limit and can lie after today, as 1/25/2024 does.
    const vb::Date today = vb::DateValue("1/17/24");
    struct Case {
        const char* name;
        const char* earliest;
        const char* latest;
    } cases[] = {
        {"Ann", "1/3/2024", "1/25/2024"},
        {"aNN", "1/3/2024", "1/25/2024"},
        {"Bob", "11/1/2023", "3/1/2024"},
        {"Cy", "1/17/2024", "1/1/23"}, // nothing unpaid: today and the inception date
    };
    for (const Case& c : cases) {
        // The results are texts with a four-digit year, but the inception date comes back just as
        // it was given, "1/1/23".
        EXPECT_EQ(GetEarliestUnpaidDate(c.name, today), c.earliest) << c.name;
        EXPECT_EQ(GetLatestUnpaidDate(c.name, "1/1/23"), c.latest) << c.name;
    }
    // Unpaid only after today: the earliest stays today.
    EXPECT_EQ(GetEarliestUnpaidDate("Ann", vb::DateValue("1/2/24")), "1/2/2024");

    // A Null mark is unpaid; paying and voiding move the span with the index.
    db->Execute("UPDATE [Work Journal] SET [PaidFor] = NULL WHERE [TimeInDate] = ?", {vb::DateValue("2/2/24 9:00 AM")});
    // The visit of 2/2/24 was stored as paid. With its mark set to Null it counts as unpaid and
    // becomes the latest day.
    EXPECT_EQ(GetLatestUnpaidDate("Ann", "1/1/23"), "2/2/2024");
    // Check 101 takes the visit of 1/3, stored under "ann", so the earliest unpaid day moves to
    // 1/9. Check 102 takes the one of 1/9 at 11:30 PM; what is left lies after today, so the
    // answer is today, 1/17. Voiding 101 brings back 1/3.
    ASSERT_TRUE(Pay("101", "1/1/24", "1/7/24", "This Pay Period"));
    EXPECT_EQ(GetEarliestUnpaidDate("Ann", today), "1/9/2024");
    ASSERT_TRUE(Pay("102", "1/8/24", "1/14/24", "This Pay Period"));
    EXPECT_EQ(GetEarliestUnpaidDate("Ann", today), "1/17/2024");
    ASSERT_TRUE(VoidPayment(101));
    EXPECT_EQ(GetEarliestUnpaidDate("Ann", today), "1/3/2024");
    // The three rows are 1/3, freed by the void, 1/25, never paid, and 2/2, whose mark was set to
    // Null.
    EXPECT_EQ(ReadUnpaidTimeSheet("ANN")->rows.size(), 3);

    // The unpaid entries are found through the index of unpaid entries alone,
    // not by reading every entry of the name.
    db->Close();
    // The plan is read through a plain SQLite handle, opened read-only after the fixture's own
    // connection is closed.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(dataFolder() + "/Quorv.dat").constData(), &raw, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    // The key is the part of the connection text after its first equals sign. It has to be set
    // before the first statement, because the encrypted file cannot be read without it.
    const QByteArray key = dao::kConnect.mid(dao::kConnect.indexOf('=') + 1).toUtf8();
    sqlite3_key(raw, key.constData(), int(key.size()));
    // Both queries take their condition from modDataSchema::kUnpaidCondition, so a change to that
    // text that stops the index from matching shows up here. The NOCASE collation matters as well:
    // SQLite uses an index for an equality only when the collations agree.
    for (const QString& query :
         {"SELECT [TimeInDate] FROM [Work Journal] WHERE [name] = ? COLLATE NOCASE AND " + modDataSchema::kUnpaidCondition,
          "SELECT * FROM [Work Journal] WHERE [name] = ? COLLATE NOCASE AND " + modDataSchema::kUnpaidCondition +
              " ORDER BY [TimeInDate] DESC, [TimeInTime] DESC"}) {
        sqlite3_stmt* plan = nullptr;
        // EXPLAIN QUERY PLAN describes the query without running it, so the name parameter can
        // stay unbound.
        ASSERT_EQ(sqlite3_prepare_v2(raw, ("EXPLAIN QUERY PLAN " + query).toUtf8().constData(), -1, &plan, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(raw);
        QString detail;
        // The fourth column of each plan row holds the readable step. The steps are joined because
        // the index may be named in any of them.
        while (sqlite3_step(plan) == SQLITE_ROW)
            detail += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
        sqlite3_finalize(plan);
        EXPECT_TRUE(detail.contains("qvindexUnpaid")) << detail.toStdString();
    }
    sqlite3_close(raw);
    // The connection was closed above, so the handle is dropped too and nothing later in the test
    // can use it.
    db.reset();
}

TEST_F(PayCheckCommands, PayingMarksThePeriodsEntriesInOneTransaction) {
    // The second visit starts at 11:30 PM on the period's last day and the third on the day after.
    // Together they show that the end date covers its whole day and nothing beyond it.
    AddVisit("Ann", "1/8/24 9:00 AM", 8, 0);
    AddVisit("Ann", "1/14/24 11:30 PM", 2, 0);
    AddVisit("Ann", "1/15/24 9:00 AM", 4, 0); // the next period
    ASSERT_TRUE(Pay("101", "1/8/24", "1/14/24", "This Pay Period"));
    EXPECT_EQ(PaidFlags(), QList<bool>({true, true, false}));
    // The payment day is stored as a text at midnight of the pinned clock's day, without the 10:00
    // of the clock.
    EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Work Journal] WHERE [PaymentDate] = '2024-01-17 00:00:00'"), 2);
    // The filed line equals the one rebuilt from the control.
    EXPECT_EQ(CheckListLines(), QStringList({CheckListLine(check.number, check.date, check.net, check.payee)}));

    // A used number, a voided one included, is refused; nothing is written.
    EXPECT_FALSE(IsCheckNumberFree(101));
    // The period holds an unpaid visit, so it is the number alone that stops this payment. The
    // unchanged flags show that nothing was marked on the way to the refusal.
    EXPECT_FALSE(Pay("101", "1/15/24", "1/21/24", "This Pay Period"));
    EXPECT_EQ(PaidFlags(), QList<bool>({true, true, false}));
    // Voiding frees the entries but keeps the row in the journal, so the number stays taken and
    // the journal still counts one check.
    ASSERT_TRUE(VoidPayment(101));
    EXPECT_FALSE(Pay("101", "1/15/24", "1/21/24", "This Pay Period"));
    EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Payment Journal]"), 1);

    // Manual and None checks mark nothing.
    ASSERT_TRUE(Pay("102", "1/15/24", "1/21/24", "Manual"));
    // The first two entries were freed when 101 was voided. The third lies inside the period of
    // 102, but that check was paid for typed hours and so claims no entry.
    EXPECT_EQ(PaidFlags(), QList<bool>({false, false, false}));
}

TEST_F(PayCheckCommands, AFailedMarkLeavesNoRowAndNoPaidEntry) {
    AddVisit("Ann", "1/8/24 9:00 AM", 8, 0);
    // The trigger refuses updates of the Work Journal alone, and inserting the payment row remains
    // possible. A row found afterwards would mean that the row and the marks are not written in
    // one transaction.
    db->Execute("CREATE TRIGGER refuse BEFORE UPDATE ON [Work Journal] BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_FALSE(Pay("101", "1/8/24", "1/14/24", "All Unpaid"));
    EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Payment Journal]"), 0);
    EXPECT_EQ(PaidFlags(), QList<bool>({false}));
    // The rollback also gives the number back, so the user can try again with the same one.
    EXPECT_TRUE(IsCheckNumberFree(101));
    EXPECT_EQ(PayFailedMessage(), "Unable to pay check.\r\n\r\nThe payment could not be posted.   \r\n"
                                  "Nothing was changed in your records.\r\n\r\n");
}

TEST_F(PayCheckCommands, VoidingUnpaysOnlyWhatItsCheckPaid) {
    AddVisit("Ann", "1/8/24 9:00 AM", 8, 0);
    AddVisit("Ann", "1/10/24 9:00 AM", 8, 0);
    ASSERT_TRUE(Pay("101", "1/8/24", "1/8/24", "This Pay Period"));
    // Moving the clock gives the two checks different payment days. Two checks of one day covering
    // the same entries are a separate case, tested further down.
    vb::SetClockForTests(QDateTime(QDate(2024, 1, 18), QTime(10, 0)));
    // The period includes 1/8, but that entry already belongs to check 101. Only 1/10 is marked,
    // so voiding 102 must leave 1/8 paid even though its dates cover it.
    ASSERT_TRUE(Pay("102", "1/8/24", "1/14/24", "This Pay Period")); // overlaps, marks 1/10 only
    EXPECT_EQ(PaidFlags(), QList<bool>({true, true}));
    ASSERT_TRUE(VoidPayment(102));
    EXPECT_EQ(PaidFlags(), QList<bool>({true, false}));
    EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Payment Journal] WHERE [Void] <> 0"), 1);
    // A None check marked nothing and un-pays nothing.
    ASSERT_TRUE(Pay("103", "1/18/24", "1/18/24", "None"));
    ASSERT_TRUE(VoidPayment(103));
    EXPECT_EQ(PaidFlags(), QList<bool>({true, false}));
    // Voiding a number that no check carries returns false.
    EXPECT_FALSE(VoidPayment(999));
}

TEST_F(PayCheckCommands, ShowingTheComputedAndTheStoredCheck) {
    AddVisit("Ann", "1/8/24 9:00 AM", 8, 0);
    auto t = std::make_unique<clsTransaction>();
    t->InitTransaction(db, taxSettings, workJournal, master, paymentJournal, assistants, &check, "Ann", "1/8/24",
                       "1/14/24", "101", false, QString());
    t->DisplayCurrentAsCheck();
    // A single Clear is recorded, and the fields read next are filled, so the old contents are
    // wiped before the new check is written and not after.
    EXPECT_EQ(check.calls, QStringList({"Clear"}));
    EXPECT_EQ(check.payee, "Ann");
    // Eight hours at 12.50.
    EXPECT_EQ(check.gross, Cents(10000));
    EXPECT_FLOAT_EQ(check.reg, 8.0f);
    EXPECT_FALSE(check.supp);
    // A copy is kept because the transaction still holds the address of the live object, and the
    // comparison must be with what was shown before posting.
    const RecordedCheck shown = check;
    ASSERT_EQ(PostPayment(*t), PostOutcome::Posted);
    const long id = Count("SELECT Max([id]) AS n FROM [Payment Journal]");

    RecordedCheck stored;
    stored.Clear();
    // A transaction that was never initialised is enough here, since the stored check is read from
    // the journal recordset by its row id and nothing is computed.
    clsTransaction().DisplayPaidCheck(&stored, *paymentJournal, id);
    // The stored check shows what was computed, but the dates.
    EXPECT_EQ(stored.gross, shown.gross);
    EXPECT_EQ(stored.net, shown.net);
    EXPECT_EQ(stored.earnings, shown.earnings);
    EXPECT_EQ(stored.deductions, shown.deductions);
    EXPECT_EQ(stored.employee, shown.employee);
    EXPECT_EQ(stored.number, "101");
    EXPECT_TRUE(stored.paid);
    // With an id that does not exist, the control must be emptied. Leaving it alone would keep
    // showing the check displayed just before.
    clsTransaction().DisplayPaidCheck(&stored, *paymentJournal, 424242);
    EXPECT_EQ(stored.payee, "");
    EXPECT_EQ(stored.gross, Currency());
}

TEST_F(PayCheckCommands, UnpaidTimeSheetRowsAndSummary) {
    AddVisit("Ann", "1/8/24 9:00 AM", 8, 0);
    AddVisit("Ann", "1/9/24 1:30 PM", 2.5f, 1.25f);
    AddVisit("Ann", "1/10/24 9:00 AM", 8, 0, true);
    AddVisit("Bob", "1/9/24 9:00 AM", 5, 0);
    // This entry gives no paid mark and Null regular hours, and it still has to be listed as
    // unpaid. Its time of day is stored on 30 December 1899, the zero day of Visual Basic dates,
    // so only the time part carries meaning.
    db->Execute("INSERT INTO [Work Journal] (name, [Date], TimeInDate, TimeInTime, RegHours) VALUES "
                "('Ann', '2024-01-07 00:00:00', '2024-01-07 00:00:00', '1899-12-30 07:15:00', NULL)");
    // Rows come newest first: 1/9, 1/8, 1/7. The paid visit of 1/10 and Bob's visit are left out.
    const auto sheet = ReadUnpaidTimeSheet("ann");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->rows.size(), 3);
    EXPECT_EQ(sheet->rows[0].columns[3], "2.50");
    // The total column adds both kinds of hours, 2.50 and 1.25.
    EXPECT_EQ(sheet->rows[0].columns[5], "3.75");
    EXPECT_TRUE(sheet->rows[0].key.startsWith("|"));
    EXPECT_EQ(sheet->rows[2].columns[1], "7:15 AM");
    EXPECT_EQ(sheet->rows[2].columns[3], "0.00"); // a Null field reads as 0
    // Regular hours are 2.50 + 8 + 0 and overtime is 1.25, so the Null field adds nothing and does
    // not spoil the sum.
    EXPECT_EQ(sheet->summary, "Reg.: 10.50  O.T.: 1.25  Total: 11.75");
    // A name without entries still gives a sheet, with no rows and zero totals. The optional
    // result is thus no sign of an empty sheet.
    EXPECT_EQ(ReadUnpaidTimeSheet("Nobody")->summary, "Reg.: 0.00  O.T.: 0.00  Total: 0.00");

    // A row's key is a bar followed by the entry's id. Any other text gives no id, so a blank or
    // damaged key cannot lead to a deletion.
    EXPECT_EQ(TimeSheetEntryId(sheet->rows[0].key), sheet->rows[0].key.mid(1).toInt());
    EXPECT_EQ(TimeSheetEntryId("|x"), std::nullopt);
    EXPECT_EQ(TimeSheetEntryId(" "), std::nullopt);
    ASSERT_TRUE(DeleteWorkJournalEntry(*TimeSheetEntryId(sheet->rows[0].key)));
    EXPECT_EQ(ReadUnpaidTimeSheet("Ann")->rows.size(), 2);
    db->Execute("CREATE TRIGGER keep BEFORE DELETE ON [Work Journal] BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The key was read before the first deletion and is still good, because it holds the entry's
    // id and not its position. The failed delete must be reported as false with both rows still
    // there.
    EXPECT_FALSE(DeleteWorkJournalEntry(*TimeSheetEntryId(sheet->rows[1].key)));
    EXPECT_EQ(ReadUnpaidTimeSheet("Ann")->rows.size(), 2);
}

TEST_F(PayCheckCommands, TimeSheetAndWageStatementPages) {
    db->Execute("UPDATE [Assistants] SET [email] = ? WHERE [name] = 'Ann'", {"ann's@x.org"});
    // The fourth argument is shown in the heading and has to be escaped, while the fifth is
    // ready-made table rows and goes in as markup.
    const QString page = BuildTimeSheetHtml("ts", "Ann", "1/17/24", "Ann <b>", "<tr><td>1</td></tr>\r\n");
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.contains("<h1>TIME SHEET<br><span class=subtext>Ann &lt;b&gt;<br>"));
    EXPECT_FALSE(page.contains("<b>"));
    const QString withMail = BuildTimeSheetHtml("ts", "Ann", "1/17/24", "Ann", "");
    // The link's attribute is enclosed in single quotes, so an apostrophe in the address must be
    // written as an entity there or it would end the attribute early. In the visible text it can
    // stay as it is.
    EXPECT_TRUE(withMail.contains("<a href='mailto:ann&#39;s@x.org'>ann's@x.org</a><br>"));
    EXPECT_TRUE(withMail.contains("<title>Time Sheet</title>"));
    EXPECT_TRUE(withMail.contains("<th width='16%'>Total Hours</th></tr>\r\n</table>"));

    check.Clear();
    check.setCheckNumber("101");
    const QString stub = BuildWageStatementHtml("pc", "Ann", "1/17/24", check);
    const QStringList order = {"<html><head>", "<title>Wage Statement</title>", "</head>", "<body class=paycheck>",
                               "<h1>WAGE STATEMENT</h1>", "<table class=paycheckframe cellspacing=0>",
                               "<tr><td><table>check 101</table></td></tr>", "</table><p class=printdate>Generated ",
                               "</body></html>"};
    // Each search starts where the previous piece was found, so the pieces must be present and
    // also stand in this order. A piece that is missing gives -1 and fails the comparison.
    qsizetype at = 0;
    for (const QString& piece : order) {
        const qsizetype found = stub.indexOf(piece, at);
        EXPECT_GE(found, at) << piece.toStdString();
        at = found;
    }
}

TEST_F(PayCheckCommands, PayingMarksExactlyTheEntriesTheCheckWasComputedFrom) {
    AddVisit("Ann", "3/4/24 9:00 AM", 8, 0);
    AddVisit("Ann", "3/6/24 9:00 AM", 2, 1);
    const QString path = dataFolder() + "/Quorv.dat";
    // What a second copy of the program on the same file does between computing and paying.
    struct Case {
        const char* what;
        QString sql;
        // Hours are stored as fixed-point numbers with four decimals, the same scale as money, so
        // Dollars(4) writes four hours as 40000.
        dao::Params params;
    } cases[] = {
        {"a visit added", "INSERT INTO [Work Journal] (name, [Date], TimeInDate, RegHours, OTHours, PaidFor) "
                          "VALUES ('Ann', ?, ?, ?, 0, 0)",
         {vb::DateValue("3/8/24"), vb::DateValue("3/8/24 9:00 AM"), Dollars(4)}},
        {"hours changed", "UPDATE [Work Journal] SET [OTHours] = ? WHERE [TimeInDate] = ?",
         {Dollars(2), vb::DateValue("3/6/24 9:00 AM")}},
        {"paid elsewhere", "UPDATE [Work Journal] SET [PaidFor] = 1 WHERE [TimeInDate] = ?",
         {vb::DateValue("3/4/24 9:00 AM")}},
        {"a visit deleted", "DELETE FROM [Work Journal] WHERE [TimeInDate] = ?", {vb::DateValue("3/6/24 9:00 AM")}},
    };
    int number = 101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = std::make_unique<clsTransaction>();
        t->InitTransaction(db, taxSettings, workJournal, master, paymentJournal, assistants, &check, "Ann", "3/4/24",
                           "3/10/24", QString::number(number), false, QString());
        ASSERT_TRUE(t->IsComputed());
        // The entries as the check saw them are kept aside, to show below that a refused payment
        // does not quietly replace them.
        const std::vector<TimeSheetHours> before = t->ComputedEntries();
        const dao::DatabasePtr other = dao::Workspace::Default()->OpenDatabase(path);
        other->Execute(c.sql, c.params);
        other->Close();
        EXPECT_EQ(PostPayment(*t), PostOutcome::TimeSheetChanged);
        // Each earlier case ends with one posted check, so the count before this payment is 0, 1,
        // 2 and 3 in turn.
        EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Payment Journal]"), number - 101);
        EXPECT_EQ(t->ComputedEntries(), before);  // the check shown is untouched until computed again
        // Computed again, the check pays what the time sheet now holds, and marks exactly that.
        t->Recompute();
        ASSERT_EQ(PostPayment(*t), PostOutcome::Posted);
        const long id = Count("SELECT Max([id]) AS n FROM [Payment Journal]");
        // The payment's row id on an entry ties it to its check. The cases mark 3, 3, 2 and 2
        // entries: the added visit stays for the later cases, the third case finds one already
        // paid, and the fourth deletes one.
        const long marked = Count(QString("SELECT Count(*) AS n FROM [Work Journal] WHERE [PaymentId] = %1").arg(id));
        EXPECT_EQ(marked, long(t->ComputedEntries().size()));
        EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Work Journal] WHERE COALESCE([PaidFor], 0) = 0"), 0);
        // The next case starts from unpaid entries again.
        db->Execute("UPDATE [Work Journal] SET [PaidFor] = 0, [PaymentId] = NULL");
        // A used number is refused, so each case needs a fresh one.
        ++number;
    }
    EXPECT_EQ(TimeSheetChangedMessage(),
              "Unable to pay check.\r\n\r\nThe assistant's time sheet changed after the check   \r\n"
              "was computed. The check has been computed again.\r\n\r\nReview the check and try again.\r\n\r\n");
}

TEST_F(PayCheckCommands, TypedHoursAndNoTimeSheetChecksMarkNothingWhateverTheSheetDoes) {
    AddVisit("Ann", "3/4/24 9:00 AM", 8, 0);
    // The first pass types eight hours over a computed check. The second leaves the time sheet out
    // from the start and gets its amount from a supplemental payment of 20.
    for (bool typed : {true, false}) {
        auto t = std::make_unique<clsTransaction>();
        t->InitTransaction(db, taxSettings, workJournal, master, paymentJournal, assistants, &check, "Ann", "3/4/24",
                           "3/10/24", typed ? "101" : "102", !typed, QString());
        if (typed)
            t->ComputeHoursManually(8, 0);
        else
            t->AddSuppPay("Bonus'20''");
        // With no entries recorded as its source, the check has nothing to compare when it is
        // paid, so the visit added next cannot make the payment fail as a changed time sheet
        // would.
        EXPECT_FALSE(t->HoursFromTimeSheet());
        EXPECT_TRUE(t->ComputedEntries().empty());
        AddVisit("Ann", "3/5/24 9:00 AM", 1, 0);  // a change the check does not depend on
        EXPECT_EQ(PostPayment(*t), PostOutcome::Posted);
    }
    // The three entries are the first visit and one added in each pass.
    EXPECT_EQ(PaidFlags(), QList<bool>({false, false, false}));
}

TEST_F(PayCheckCommands, VoidUnpaysTheEntriesItsCheckMarkedEvenWhenAnotherCheckOfTheDayCoversThem) {
    AddVisit("Ann", "1/3/24 9:00 AM", 4, 0);  // forgotten, older
    AddVisit("Ann", "1/8/24 9:00 AM", 8, 0);
    AddVisit("Ann", "1/10/24 9:00 AM", 8, 0);
    // This marks 1/8 and 1/10. Check 102 then finds only 1/3 unpaid, although its period spans all
    // three entries.
    ASSERT_TRUE(Pay("101", "1/6/24", "1/12/24", "Last Pay Period"));
    ASSERT_TRUE(Pay("102", "1/3/24", "1/12/24", "All To Pay Date"));  // same day, covers 101's period
    EXPECT_EQ(PaidFlags(), QList<bool>({true, true, true}));
    // The recorded check id decides here: 1/8 and 1/10 name 101 and are freed, even though 102 is
    // valid, was paid the same day and covers those dates.
    ASSERT_TRUE(VoidPayment(101));
    EXPECT_EQ(PaidFlags(), QList<bool>({true, false, false}));
    // Freed entries lose their check id along with the mark, so a later void of the same check
    // cannot claim them.
    EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Work Journal] WHERE [PaymentId] IS NULL AND [PaidFor] = 0"), 2);
    // Entries paid before checks were recorded on them keep the older rule: an entry
    // another valid check of that day may have paid stays paid.
    db->Execute("UPDATE [Work Journal] SET [PaymentId] = NULL");
    // Check 103 takes the two freed entries and writes its id on them. Clearing the ids again
    // leaves marks that no longer say which check made them.
    ASSERT_TRUE(Pay("103", "1/6/24", "1/12/24", "Last Pay Period"));
    db->Execute("UPDATE [Work Journal] SET [PaymentId] = NULL");
    ASSERT_TRUE(VoidPayment(103));
    EXPECT_EQ(PaidFlags(), QList<bool>({true, true, true}));  // 102 covers them
    // With 103 already void, no valid check of that day remains that could have paid the entries,
    // so all three are freed.
    ASSERT_TRUE(VoidPayment(102));
    EXPECT_EQ(PaidFlags(), QList<bool>({false, false, false}));
}

TEST_F(PayCheckCommands, AFailedReadLeavesTheCheckNotComputed) {
    AddVisit("Ann", "3/4/24 9:00 AM", 8, 0);
    // A state tax is set up and added to Ann's withholdings so that a correct check must carry a
    // SIT entry. Its presence at the end proves that the complete data does lead to that tax.
    SetTaxSetting("SITRate", "5");
    SetTaxSetting("SITSingle", "0");
    db->Execute("UPDATE [Assistants] SET [Withholdings] = ?", {kFederalList + "SIT|Single|0|"});
    // The recordsets have to be refreshed before the cases are built, because the helper below
    // captures the pointers at that moment.
    Requery();
    struct Case {
        const char* what;
        // Each source is a function and not a recordset, so a closed one is made only when its
        // case runs.
        std::function<dao::RecordsetPtr(PayCheckCommands&)> taxSettings, master, assistants;
        QString unreadable;  // a table whose reads by query fail
    };
    const auto open = [](dao::RecordsetPtr rs) { return [rs](PayCheckCommands&) { return rs; }; };
    const auto closed = [this](const QString& table) {
        return [this, table](PayCheckCommands&) {
            // A fresh recordset is opened and closed here, so the fixture's own stays usable for
            // the other cases and the final check.
            dao::RecordsetPtr rs = db->OpenRecordset(table);
            rs->Close();
            return rs;
        };
    };
    const Case cases[] = {
        {"tax definitions", closed("Tax Settings"), open(master), open(assistants)},
        {"the employer's country", open(taxSettings), closed("Master"), open(assistants)},
        {"the payee's rates and withholdings", open(taxSettings), open(master), closed("Assistants")},
        {"the year's earlier checks", open(taxSettings), open(master), open(assistants), "Payment Journal"},
        {"the time sheet", open(taxSettings), open(master), open(assistants), "Work Journal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages and the log are cleared for each case, or a line left by the previous one could
        // satisfy the checks below.
        msgBoxes.clear();
        QFile::remove(dataFolder() + "/err.log");
        if (!c.unreadable.isEmpty())
            Unreadable(c.unreadable);
        auto t = std::make_unique<clsTransaction>();
        EXPECT_FALSE(t->InitTransaction(db, c.taxSettings(*this), workJournal, c.master(*this), paymentJournal,
                                        c.assistants(*this), &check, "Ann", "3/4/24", "3/10/24", "101", false,
                                        QString()));
        // A check whose data could not be read must not pass for one with no taxes. It stays
        // uncomputed, carries its own message for the window to show, and is refused when paid.
        EXPECT_FALSE(t->IsComputed());
        // The window tells the user; the transaction shows nothing itself.
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" / ").toStdString();
        EXPECT_TRUE(t->NotComputedMessage().startsWith("Check not computed.\r\n")) << t->NotComputedMessage().toStdString();
        EXPECT_TRUE(ReadFile(dataFolder() + "/err.log").contains("Unable to compute the check of Ann"));
        EXPECT_EQ(PostPayment(*t), PostOutcome::NotPosted);
        // The view has to go before the next case, which would otherwise fail for this case's
        // reason.
        if (!c.unreadable.isEmpty())
            db->Execute("DROP VIEW temp.[" + c.unreadable + "]");
    }
    // With every record readable the same check is computed with its taxes.
    auto t = Compute("Ann", "3/4/24", "3/10/24");
    EXPECT_TRUE(lastResult);
    EXPECT_TRUE(t->GetWithholdingsAndLiabilities().contains("SIT|"));
}

TEST_F(PayCheckCommands, ADamagedPaymentRowIsListedWithEmptyTexts) {
    AddPostedCheck("Ann", "1/5/24", Dollars(100), Dollars(90), kFederalList);
    // The first row lacks an amount and the second lacks everything but the amount, so between
    // them each part of a list line is tried empty.
    db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, net_pay) VALUES (?, 'Ann', 7, NULL)",
                {vb::DateValue("1/6/24")});
    db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, net_pay) VALUES (NULL, NULL, NULL, ?)",
                {Dollars(5)});
    const QStringList lines = CheckListLines();
    ASSERT_EQ(lines.size(), 3);
    // The separators stay when a part is missing: the two spaces before the name are the ones on
    // either side of the absent amount. The undated row sorts last.
    EXPECT_EQ(lines[0], QString("7 %1  Ann").arg(ShortDateText(vb::DateValue("1/6/24"))));
    EXPECT_EQ(lines[1], CheckListLine("1", ShortDateText(vb::DateValue("1/5/24")), Dollars(90), "Ann"));
    // Number, date and name are all empty, which leaves two spaces before the amount and one after
    // it.
    EXPECT_EQ(lines[2], "  $5.00 ");
}

// A stored date that is no date, or a time out of range, lists as a Null date
// does; the rows around it list as usual.
TEST_F(PayCheckCommands, AStoredCheckDateThatIsNoDateListsEmpty) {
    AddPostedCheck("Ann", "1/5/24", Dollars(100), Dollars(90), kFederalList);
    const QString good = CheckListLine("1", ShortDateText(vb::DateValue("1/5/24")), Dollars(90), "Ann");
    for (const char* stored : {"2019-02-30", "", "13/45/2019", "2019-01-02 25:00:00", "2019-01-02 12:60:00"}) {
        SCOPED_TRACE(stored);
        // The row of the previous round is removed first, so exactly two lines are expected each
        // time.
        db->Execute("DELETE FROM [Payment Journal] WHERE check_number = 7");
        db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, net_pay) VALUES (?, 'Bob', 7, ?)",
                    {QString(stored), Dollars(12)});
        QStringList lines;
        ASSERT_NO_THROW(lines = CheckListLines());
        ASSERT_EQ(lines.size(), 2);
        // The lines are looked up by content, because the place of a row without a usable date is
        // not what is tested here.
        EXPECT_TRUE(lines.contains(good));
        EXPECT_TRUE(lines.contains(CheckListLine("7", "", Dollars(12), "Bob")));
    }
}

TEST_F(PayCheckCommands, AYearToDateThatCannotBeReadNeverLiftsTheWageBases) {
    // Ann was paid $140,000 this year: past the Social Security and FUTA bases.
    AddPostedCheck("Ann", "1/12/24", Dollars(140000), Dollars(120000), "Soc. Sec.|8239.8|8239.8|FUTA|0|42|");
    // These eight hours are worth $100.00. If the unreadable journal were taken as a year without
    // pay, the check would wrongly owe 6.20 of Social Security on each side and 0.60 of FUTA.
    AddVisit("Ann", "1/15/24 9:00 AM", 8, 0);
    Unreadable("Payment Journal");
    auto t = Compute("Ann", "1/14/24", "1/20/24");
    EXPECT_FALSE(lastResult);
    // No taxes at all are given while the journal cannot be read, not even those that do not
    // depend on a wage base.
    EXPECT_EQ(t->GetWithholdingsAndLiabilities(), "");
    EXPECT_EQ(PostPayment(*t), PostOutcome::NotPosted);
    db->Execute("DROP VIEW temp.[Payment Journal]");
    // The recordsets are read again once the view is gone, before the check is computed a second
    // time.
    Requery();
    EXPECT_EQ(Count("SELECT Count(*) AS n FROM [Payment Journal]"), 1);
    EXPECT_EQ(PaidFlags(), QList<bool>({false}));
    // Readable again, the check owes no more Social Security or FUTA.
    t->Recompute();
    ASSERT_TRUE(t->IsComputed());
    // Medicare has no wage base to reach, so it is still charged at 1.45 on each side of $100.00,
    // while Social Security and FUTA are used up.
    EXPECT_EQ(t->GetWithholdingsAndLiabilities(), "FIT|0|0|Soc. Sec.|0|0|Medicare|1.45|1.45|FUTA|0|0|");
    EXPECT_EQ(PostPayment(*t), PostOutcome::Posted);
}

// A value stored as a word after the check was computed (by this copy of the
// program or another), where computing found none, is found when paying (a mark,
// a day, or an amount the check's row sums): nothing is posted, no entry marked.
// Once the value is back, the check is paid.
TEST_F(PayCheckCommands, AValueStoredAsAWordAfterComputingStopsThePayment) {
    // One earlier check and the visits of 1/2 and 1/3 lie outside the period to be paid, 1/14 to
    // 1/20, which holds the visit of 1/15 alone. The records damaged below are these outside ones,
    // so paying has to look beyond the entries of its own check.
    AddPostedCheck("Ann", "1/6/24", Dollars(100), Dollars(90), "Soc. Sec.|6.2|6.2|");
    AddVisit("Ann", "1/2/24 9:00 AM", 8, 0, true);
    AddVisit("Ann", "1/3/24 9:00 AM", 2, 0);
    AddVisit("Ann", "1/15/24 9:00 AM", 8, 0);
    const struct {
        const char *table, *column, *where;
        // The value to put back after the refusal; the flag next to it says whether the damage is
        // done over a second connection or over this one.
        vb::Variant was;
        bool elsewhere;
    } cases[] = {
        {"Work Journal", "PaidFor", "[TimeInDate] < '2024-01-03'", true, true},
        {"Work Journal", "TimeInDate", "[RegHours] = 20000", vb::DateValue("1/3/24 9:00 AM"), false},
        {"Payment Journal", "Date", "[check_number] = 1", vb::DateValue("1/6/24"), true},
        {"Payment Journal", "Paid", "[check_number] = 1", true, false},
        {"Payment Journal", "Void", "[check_number] = 1", false, true},
        {"Payment Journal", "net_pay", "[check_number] = 1", Dollars(90), true},
        {"Payment Journal", "gross_regular", "[check_number] = 1", Dollars(100), false},
    };
    int number = 101;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1.%2").arg(c.table, c.column).toStdString());
        auto t = std::make_unique<clsTransaction>();
        t->InitTransaction(db, taxSettings, workJournal, master, paymentJournal, assistants, &check, "Ann", "1/14/24",
                           "1/20/24", QString::number(number), false, QString());
        ASSERT_TRUE(t->IsComputed());
        const QString set = QString("UPDATE [%1] SET [%2] = ? WHERE %3").arg(c.table, c.column, c.where);
        if (c.elsewhere)
            Elsewhere(set, {"garbled"});
        else
            db->Execute(set, {"garbled"});
        // The first query looks for a row under this check's number, the second for any entry tied
        // to a check, so a payment written halfway would show in one of them.
        const QString posted = QString("SELECT Count(*) AS n FROM [Payment Journal] WHERE [check_number] = %1").arg(number);
        const QString marked = "SELECT Count(*) AS n FROM [Work Journal] WHERE [PaymentId] IS NOT NULL";
        EXPECT_EQ(PostPayment(*t), PostOutcome::NotPosted);
        EXPECT_EQ(Count(posted), 0);
        EXPECT_EQ(Count(marked), 0);
        // The damaged row is found by its damaged value, because the column that was overwritten
        // may be one that would otherwise identify it.
        db->Execute(QString("UPDATE [%1] SET [%2] = ? WHERE [%2] = 'garbled'").arg(c.table, c.column), {c.was});
        t->Recompute();
        ASSERT_TRUE(t->IsComputed());
        ASSERT_EQ(PostPayment(*t), PostOutcome::Posted);
        EXPECT_EQ(Count(posted), 1);
        EXPECT_EQ(Count(marked), 1);
        // In date order: 1/2 was paid from the start, 1/3 lies outside the period, and 1/15 has
        // just been paid.
        EXPECT_EQ(PaidFlags(), QList<bool>({true, false, true}));
        // Voiding frees the visit of 1/15 and clears its check id, which the next case needs to
        // start from no marks. The number stays used, so it is raised as well.
        ASSERT_TRUE(VoidPayment(number));
        ++number;
    }
}

TEST_F(PayCheckCommands, PayingReadsTheYearToDateAgainAndTheYear) {
    // 2023's wages of $132,000, $900 under the Social Security base, are no wages of 2024.
    AddPostedCheck("Ann", "12/22/23", Dollars(132000), Dollars(100000), "Soc. Sec.|8184|8184|FUTA|0|42|");
    // Each visit is 80 hours, or $1,000.00.
    AddVisit("Ann", "12/26/23 9:00 AM", 80, 0);
    AddVisit("Ann", "12/28/23 9:00 AM", 80, 0);  // 160 hours: $2,000
    const auto checks = [this] { return Count("SELECT Count(*) AS n FROM [Payment Journal]"); };

    // "Last Pay Period" computed on the last evening of 2023 and paid on 1/2/24.
    vb::SetClockForTests(QDateTime(QDate(2023, 12, 31), QTime(23, 0)));
    auto t = std::make_unique<clsTransaction>();
    t->InitTransaction(db, taxSettings, workJournal, master, paymentJournal, assistants, &check, "Ann", "12/23/23",
                       "12/29/23", "101", false, QString());
    EXPECT_EQ(t->TaxYear(), 2023);
    // In 2023 just $900 is left under the base of $132,900, so Social Security is 900 x 0.062 =
    // 55.80. Medicare takes 2,000 x 0.0145 = 29, and FUTA is nothing because its base of $7,000
    // was passed long before.
    EXPECT_EQ(t->GetWithholdingsAndLiabilities(), "FIT|311.74|0|Soc. Sec.|55.8|55.8|Medicare|29|29|FUTA|0|0|");
    vb::SetClockForTests(QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    // The check was taxed as one of 2023 but would now be dated 2024, so it is turned away and the
    // journal keeps its single row.
    EXPECT_EQ(PostPayment(*t), PostOutcome::YearChanged);
    EXPECT_EQ(checks(), 1);
    t->Recompute();
    EXPECT_EQ(t->TaxYear(), 2024);
    // In the new year the whole $2,000 is under both bases: 2,000 x 0.062 = 124 and 2,000 x 0.006
    // = 12. The period worked has not changed; the day of payment decides the tax year.
    EXPECT_EQ(t->GetWithholdingsAndLiabilities(), "FIT|311.74|0|Soc. Sec.|124|124|Medicare|29|29|FUTA|0|12|");

    // Another copy posts a check of Ann, then voids it, then posts one and voids another,
    // then voids that one, between computing and paying: each time nothing is posted, the
    // check is computed again, and a check posted meanwhile is what is said over one voided.
    PostedElsewhere("Ann", 90, "Soc. Sec.|6.2|6.2|FUTA|0|0.6|");
    EXPECT_EQ(PostPayment(*t), PostOutcome::YearToDateChanged);
    EXPECT_EQ(checks(), 2);
    EXPECT_EQ(PaidFlags(), QList<bool>({false, false}));
    t->Recompute();
    // The recomputed check counts the $100 posted by the other copy, and so the next change has to
    // be measured from there.
    EXPECT_EQ(t->GrossYTD(), Dollars(100));
    Elsewhere("UPDATE [Payment Journal] SET [Void] = 1 WHERE [check_number] = 90");
    EXPECT_EQ(PostPayment(*t), PostOutcome::YearToDateVoided);
    EXPECT_EQ(checks(), 2);
    t->Recompute();
    EXPECT_EQ(t->GrossYTD(), Dollars(0));
    PostedElsewhere("Ann", 92, "Soc. Sec.|6.2|6.2|FUTA|0|0.6|");
    t->Recompute();
    // One check of $100 is voided and another of $100 is posted, so the year's gross is the same
    // as when the check was computed. Comparing totals alone would miss the change.
    Elsewhere("UPDATE [Payment Journal] SET [Void] = 1 WHERE [check_number] = 92");
    PostedElsewhere("Ann", 93, "Soc. Sec.|6.2|6.2|FUTA|0|0.6|");
    EXPECT_EQ(PostPayment(*t), PostOutcome::YearToDateChanged);
    t->Recompute();
    EXPECT_EQ(t->GrossYTD(), Dollars(100));
    Elsewhere("UPDATE [Payment Journal] SET [Void] = 1 WHERE [check_number] = 93");
    EXPECT_EQ(PostPayment(*t), PostOutcome::YearToDateVoided);
    // The four rows are the check of December 2023 and numbers 90, 92 and 93, all three void by
    // now. None of the refused attempts left a row.
    EXPECT_EQ(checks(), 4);
    EXPECT_EQ(PaidFlags(), QList<bool>({false, false}));
    t->Recompute();
    EXPECT_EQ(t->GrossYTD(), Dollars(0));
    // A check of another assistant posted meanwhile changes nothing of this one.
    PostedElsewhere("Bob", 91, "Soc. Sec.|6.2|6.2|FUTA|0|0.6|");
    // Year-to-date figures are kept per payee, so Bob's check gives no reason to compute Ann's
    // again.
    ASSERT_EQ(PostPayment(*t), PostOutcome::Posted);
    const dao::RecordsetPtr posted = db->OpenRecordset(
        "SELECT [Date], [gross_pay], [withholding_liability_data] AS [taxes] FROM [Payment Journal] "
        "WHERE [check_number] = 101",
        dao::dbOpenForwardOnly);
    // The row carries the day of payment, not the end of the period worked, 12/29/23.
    EXPECT_EQ(posted->Get("Date").toDate(), vb::DateSerial(2024, 1, 2));
    EXPECT_EQ(posted->Get("gross_pay").toCurrency(), Dollars(2000));
    EXPECT_EQ(vb::TextOf(posted->Get("taxes")), "FIT|311.74|0|Soc. Sec.|124|124|Medicare|29|29|FUTA|0|12|");
    EXPECT_EQ(PaidFlags(), QList<bool>({true, true}));
    EXPECT_EQ(quorvtest::payroll::WageBaseFaults(), QStringList());
    // 2024's check, statement and tax forms agree to the cent.
    const QMap<QString, QString> agreed = {
        {"checks Soc. Sec.", "$248.00"},       {"checks FUTA", "$12.00"},
        {"Detailed Soc. Sec.", "$248.00"},     {"Detailed FUTA", "$12.00"},
        {"Schedule H Soc. Sec.", "$248.00"},   {"Schedule H FUTA", "$12.00"},
        {"941 Soc. Sec.", "$248.00"},          {"Schedule H Soc. Sec. wages", "$2,000.00"},
        {"Schedule H FUTA wages", "$2,000.00"}, {"941 Soc. Sec. wages", "$2,000.00"}};
    // Social Security is 248.00 because the employee's and the employer's 124.00 are added, while
    // FUTA is the employer's 12.00 alone. Wages of $2,000.00 also show that the voided checks are
    // left out.
    EXPECT_EQ(quorvtest::payroll::TaxFigures("Ann", "1/1/24", "12/31/24"), agreed);

    EXPECT_EQ(ComputedAgainMessage(PostOutcome::YearToDateChanged),
              "Unable to pay check.\r\n\r\nAnother check of this assistant was posted after this one was computed. "
              "The check has been computed again.\r\n\r\nReview the check and try again.\r\n");
    EXPECT_EQ(ComputedAgainMessage(PostOutcome::YearToDateVoided),
              "Unable to pay check.\r\n\r\nAnother check of this assistant was voided after this one was computed. "
              "The check has been computed again.\r\n\r\nReview the check and try again.\r\n");
    EXPECT_EQ(ComputedAgainMessage(PostOutcome::TimeSheetChanged), TimeSheetChangedMessage());
    EXPECT_TRUE(ComputedAgainMessage(PostOutcome::YearChanged)->startsWith("Unable to pay check.\r\n"));
    // A posted check needs no message, and a plain failure has none here because nothing was
    // computed again.
    EXPECT_EQ(ComputedAgainMessage(PostOutcome::Posted), std::nullopt);
    EXPECT_EQ(ComputedAgainMessage(PostOutcome::NotPosted), std::nullopt);
}
