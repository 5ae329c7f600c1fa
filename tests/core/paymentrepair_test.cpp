// Which check paid each entry an older file marked paid without one: the rules
// on small files of the shapes older copies of the program left.
#include "core/dataschema.h"
#include "platform/dao/dao.h"
#include "platform/vbdate.h"
#include "testsupport.h"

#include <QFile>
#include <algorithm>

namespace {

// One row of the Payment Journal. The date may carry an hour, which is stored with it; start and
// end bound the days the check covers.
struct PostedCheck {
    int number;
    const char* payee;
    const char* date;  // posted on
    const char* start;
    const char* end;
    bool isVoid;
    // Text in the form Earnings builds. It is only pointed to, so the string behind it must
    // outlive the case.
    const char* earnings;
};

// One row of the Work Journal. Its hours are what the repair weighs against the hours in a check's
// earnings when more than one check could have paid it.
struct PaidEntry {
    const char* name;
    const char* timeIn;
    double regular, overtime;
    const char* paidOn;  // "" unpaid; "-" marked paid with no payment date
    int recordedCheck;   // a check the entry already records (a file upgraded before), 0 none
};

struct Case {
    const char* what;
    std::vector<PostedCheck> checks;
    std::vector<PaidEntry> entries;
    QStringList paidBy;  // per entry: the check number, "-" paid by none recorded, "unpaid"
    // One note for each entry that is marked paid and records no check yet, whether it ends up
    // matched, undecided or unpaid; entries already recorded or never paid add none.
    int logLines;
};

// Earnings(8, 1) gives "Regular|8|12.5|0|0|Overtime|1|18.75|0|0|": the hours vary, the rates stay
// fixed.
QString Earnings(double regular, double overtime) {
    return QString("Regular|%1|12.5|0|0|Overtime|%2|18.75|0|0|").arg(regular).arg(overtime);
}

class PaymentRepair : public quorvtest::Fixture {};

} // namespace

// Runs each case on a file made without the PaymentId column and again on one that has it, since
// the repair must reach the same result from both.
TEST_F(PaymentRepair, EachPaidEntryGetsTheCheckTheRulesGiveIt) {
    // These strings own the earnings text that the cases reach through c_str(), so they have to
    // stay alive as long as the table below.
    const std::string e8 = Earnings(8, 1).toStdString(), e4 = Earnings(4, 0).toStdString(),
                      e5 = Earnings(5, 0).toStdString(), e12 = Earnings(12, 1).toStdString();
    // In the second case check 102 covers 1/3 to 1/12 with 4 hours and check 101 covers 1/6 to
    // 1/12 with 8 and 1 overtime. The entry of 1/3 fits only 102 and uses up its 4 hours; the
    // other two add up to 8 and 1, which is 101. With two equal checks the entries could be
    // swapped, so neither is assigned. With checks of 5 and of 8 and 1, entries of 4 and of 4 and
    // 1 fit in no way.
    const std::vector<Case> cases = {
        {"the one valid check of the day covering it, whatever the case of the name or the hour",
         {{101, "Ann", "1/12/24 10:30", "1/6/24", "1/12/24", false, e8.c_str()}},
         {{"ann", "1/8/24 9:00", 4, 0, "1/12/24", 0}, {"Ann", "1/12/24 23:00", 4, 1, "1/12/24", 0}},
         {"101", "101"},
         2},
        {"two valid checks of one day with overlapping periods: the one division that fits",
         {{101, "Ann", "1/12/24", "1/6/24", "1/12/24", false, e8.c_str()},
          {102, "Ann", "1/12/24", "1/3/24", "1/12/24", false, e4.c_str()}},
         {{"Ann", "1/3/24 9:00", 4, 0, "1/12/24", 0},
          {"Ann", "1/8/24 9:00", 4, 0, "1/12/24", 0},
          {"Ann", "1/10/24 9:00", 4, 1, "1/12/24", 0}},
         {"102", "101", "101"},
         3},
        {"the same, one entry recorded by the earlier upgrade: it counts for its check",
         {{101, "Ann", "1/12/24", "1/6/24", "1/12/24", false, e8.c_str()},
          {102, "Ann", "1/12/24", "1/3/24", "1/12/24", false, e4.c_str()}},
         {{"Ann", "1/3/24 9:00", 4, 0, "1/12/24", 102},
          {"Ann", "1/8/24 9:00", 4, 0, "1/12/24", 0},
          {"Ann", "1/10/24 9:00", 4, 1, "1/12/24", 0}},
         {"102", "101", "101"},
         2},
        {"two divisions fit (equal hours): left paid, undecided",
         {{101, "Ann", "1/12/24", "1/6/24", "1/12/24", false, e4.c_str()},
          {102, "Ann", "1/12/24", "1/6/24", "1/12/24", false, e4.c_str()}},
         {{"Ann", "1/8/24 9:00", 4, 0, "1/12/24", 0}, {"Ann", "1/10/24 9:00", 4, 0, "1/12/24", 0}},
         {"-", "-"},
         2},
        {"no division fits (typed hours): left paid, undecided",
         {{101, "Ann", "1/12/24", "1/6/24", "1/12/24", false, e5.c_str()},
          {102, "Ann", "1/12/24", "1/6/24", "1/12/24", false, e8.c_str()}},
         {{"Ann", "1/8/24 9:00", 4, 0, "1/12/24", 0}, {"Ann", "1/10/24 9:00", 4, 1, "1/12/24", 0}},
         {"-", "-"},
         2},
        {"only a void check of the day covers it: unpaid again; the other payee's entry is not touched",
         {{101, "Ann", "1/12/24", "1/6/24", "1/12/24", true, e12.c_str()},
          {102, "Bob", "1/12/24", "1/6/24", "1/12/24", false, e4.c_str()}},
         {{"Ann", "1/8/24 9:00", 4, 0, "1/12/24", 0},
          {"Ann", "1/10/24 9:00", 8, 1, "1/12/24", 0},
          {"Bob", "1/9/24 9:00", 4, 0, "1/12/24", 0}},
         {"unpaid", "unpaid", "102"},
         3},
        {"a void check of that day covers it and the valid one does not: unpaid again",
         {{101, "Ann", "1/12/24", "1/6/24", "1/12/24", true, e4.c_str()},
          {102, "Ann", "1/12/24", "1/13/24", "1/19/24", false, e4.c_str()}},
         {{"Ann", "1/8/24 9:00", 4, 0, "1/12/24", 0}},
         {"unpaid"},
         1},
        {"a void and a valid check of that day both cover it: the valid one paid it",
         {{101, "Ann", "1/12/24", "1/6/24", "1/12/24", true, e4.c_str()},
          {102, "Ann", "1/12/24", "1/6/24", "1/12/24", false, e4.c_str()}},
         {{"Ann", "1/8/24 9:00", 4, 0, "1/12/24", 0}},
         {"102"},
         1},
        {"no check of that day at all, or no payment date: left as it is",
         {{101, "Ann", "1/12/24", "1/6/24", "1/12/24", true, e4.c_str()}},
         {{"Ann", "1/8/24 9:00", 4, 0, "1/13/24", 0}, {"Ann", "1/9/24 9:00", 4, 0, "-", 0}, {"Ann", "1/10/24 9:00", 4, 0, "", 0}},
         {"-", "-", "unpaid"},
         2},
    };
    const QString path = dataFolder() + "/Quorv.dat";
    for (const bool older : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(older ? "older file: " : "upgraded file: ") + c.what);
            // An older file records no check at all.
            if (older && std::any_of(c.entries.begin(), c.entries.end(), [](const PaidEntry& e) { return e.recordedCheck; }))
                continue;
            // Every case starts from an empty file at the same path; a missing file on the first
            // round is no error.
            QFile::remove(path);
            // The second argument names the columns to leave out, which is how a file of the older
            // shape is made.
            modDataSchema::CreateDataFile(path, older ? QStringList{"Work Journal.PaymentId"} : QStringList{});
            auto db = dao::Workspace::Default()->OpenDatabase(path);
            if (!older)
                db->Execute("PRAGMA user_version = 1");
            // Having the column is not enough to count as repaired: the upgraded file must also
            // still be waiting for the repair.
            EXPECT_FALSE(modDataSchema::PaymentsRepaired(*db));
            // DateValue gives the day and TimeValue the hour, so "1/12/24 10:30" is stored with
            // its time while the entries' payment date is a bare day. The repair therefore has to
            // match by day, not by equal values.
            for (const PostedCheck& p : c.checks)
                db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, start_period, end_period, "
                            "Earnings, Paid, Void) VALUES (?, ?, ?, ?, ?, ?, 1, ?)",
                            {vb::DateValue(p.date) + vb::TimeValue(p.date).serial(), p.payee, p.number,
                             vb::DateValue(p.start), vb::DateValue(p.end), p.earnings, p.isVoid});
            for (const PaidEntry& e : c.entries) {
                const QString paidOn = e.paidOn;
                // Both "" and "-" store a Null payment date; they differ in PaidFor, which is
                // false for "" and true for "-".
                const vb::Variant day = paidOn.isEmpty() || paidOn == "-" ? vb::Variant::null()
                                                                          : vb::Variant(vb::DateValue(paidOn));
                db->Execute("INSERT INTO [Work Journal] (name, [Date], TimeInDate, RegHours, OTHours, PaidFor, "
                            "PaymentDate) VALUES (?, ?, ?, ?, ?, ?, ?)",
                            {e.name, vb::DateValue(e.timeIn), vb::DateValue(e.timeIn) + vb::TimeValue(e.timeIn).serial(),
                             vb::Currency::fromDouble(e.regular), vb::Currency::fromDouble(e.overtime),
                             !paidOn.isEmpty(), day});
                // PaymentId holds the payment row's id, not the check number, so the number is
                // looked up first. The highest ID is the entry just inserted.
                if (e.recordedCheck)
                    db->Execute("UPDATE [Work Journal] SET [PaymentId] = (SELECT [id] FROM [Payment Journal] WHERE "
                                "check_number = ?) WHERE [ID] = (SELECT Max([ID]) FROM [Work Journal])",
                                {e.recordedCheck});
            }
            QStringList notes;
            // The result tells whether the column had to be added, not whether entries were
            // repaired: it is false for the upgraded file, though its entries are matched too.
            // PaymentsRepaired is what shows that the work is done.
            EXPECT_EQ(modDataSchema::AddPaymentIds(*db, &notes), older);
            EXPECT_TRUE(modDataSchema::PaymentsRepaired(*db));
            QStringList paidBy;
            // The left join keeps entries without a payment, whose check number then reads Null,
            // and the order by ID puts the answers in the order of the case's entries. PaidFor is
            // looked at first, so an entry set back to unpaid reads "unpaid" and not "-".
            for (auto rs = db->OpenRecordset("SELECT w.[PaidFor], p.[check_number] FROM [Work Journal] AS w LEFT JOIN "
                                             "[Payment Journal] AS p ON p.[id] = w.[PaymentId] ORDER BY w.[ID]",
                                             dao::dbOpenForwardOnly);
                 !rs->IsEOF(); rs->MoveNext())
                paidBy << (!vb::CBool(rs->Get("PaidFor"))         ? QString("unpaid")
                           : rs->Get("check_number").isNull() ? QString("-")
                                                              : vb::TextOf(rs->Get("check_number")));
            EXPECT_EQ(paidBy, c.paidBy);
            EXPECT_EQ(notes.size(), c.logLines) << notes.join("\n").toStdString();
            // Once: a second look finds the file marked and changes nothing.
            QStringList again;
            EXPECT_FALSE(modDataSchema::AddPaymentIds(*db, &again));
            EXPECT_TRUE(again.isEmpty());
            // Closed before the next round deletes the file and creates it anew.
            db->Close();
        }
    }
}
