// The Payment Journal row of a posted check and its lists, read back from the data file.
#include "model/payroll/financial.h"
#include "model/payroll/payrolltestfixture.h"
#include "model/payroll/transaction.h"
#include <gtest/gtest.h>

using vb::Currency;

namespace {

// Earlier checks go in by plain SQL through the base fixture, a new one is computed and posted by
// clsTransaction, and the stored row is then read back with a query of its own. The tests so see
// what reached the file, not what the object still holds.
class PaymentJournal : public PayrollDataFixture {
protected:
    void SetUp() override {
        PayrollDataFixture::SetUp();
        InstallTemplate();
        // The posted row takes its Date from this clock, 1/16/2024. The year matters too: a check
        // dated 12/31/23 has to stay out of the year to date.
        vb::SetClockForTests(QDateTime(QDate(2024, 1, 16), QTime(9, 0)));
        // These parts come back, joined into lines, in the employer_info text of the first test.
        db->Execute("UPDATE [Master] SET address1 = ?, city = ?, state = ?, zip = ?",
                    {"1 Main St", "Springfield", "IL", "62701"});
        Requery();
    }
    // Ascending id puts the row posted last at the end, so MoveLast after this query lands on the
    // check under test and not on an earlier one.
    dao::RecordsetPtr Rows(const QString& payee) {
        return db->OpenRecordset("SELECT * FROM [Payment Journal] WHERE Payee = ? ORDER BY id", dao::dbOpenSnapshot,
                                 {payee});
    }
    // Adds up one field, counted from 0, over the entries of a list. For
    // "Bonus'100'...'Tip'20'...'" with three fields and column 1 it gives 100 + 20 = 120. The
    // column must be below the number of fields, as the entry is indexed directly.
    static Currency SumOf(const QString& list, QChar separator, int fields, int column) {
        Currency sum;
        for (const QStringList& entry : modProbDomainFinancial::ReadListEntries(list, separator, fields))
            sum += modProbDomainFinancial::ReadAmount(entry[column]);
        return sum;
    }
};

} // namespace

TEST_F(PaymentJournal, PostedCheckReadsBackWithItsLists) {
    AddAssistant("Ann", Cents(1250), Cents(1875), kFederalList);
    AddVisit("Ann", "1/8/24 9:00 AM", 10, 0);
    // This check supplies the year-to-date part of the figures below: 300 gross, 250 net, 5 FIT,
    // Tip 10 + 5 and Bonus 50.
    AddPostedCheck("Ann", "1/7/24", Dollars(300), Dollars(250),
                   "FIT|5|0|Soc. Sec.|18.6|18.6|Medicare|4.35|4.35|FUTA|0|1.8|", Currency(), false,
                   "Tip'10'FIT|||'Tip'5'FIT|||'Bonus'50''");
    // Dated in the previous year. If its 900 gross, 50 FIT or Tip of 99 leaked in, the
    // year-to-date sums below would break.
    AddPostedCheck("Ann", "12/31/23", Dollars(900), Dollars(800), "FIT|50|0|", Currency(), false, "Tip'99''");

    auto t = Compute("Ann", "1/8/24", "1/14/24");
    // A supplemental entry is name, amount and withholding list, each closed by an apostrophe,
    // because the list inside it already uses the bar.
    t->AddSuppPay("Bonus'100'" + kFederalList + "'");
    t->AddSuppPay("Tip'20'" + kFederalList + "'");
    // 10 hours at 12.50 make 125, plus Bonus 100 and Tip 20.
    ASSERT_EQ(t->Gross(), Dollars(245));
    ASSERT_TRUE(t->ExecutePayment());
    EXPECT_TRUE(msgBoxes.empty());

    auto rs = Rows("Ann");
    rs->MoveLast();
    EXPECT_EQ(rs->Get("Date").toDate(), vb::DateSerial(2024, 1, 16));
    EXPECT_EQ(rs->Get("start_period").toDate(), vb::DateSerial(2024, 1, 8));
    EXPECT_EQ(rs->Get("end_period").toDate(), vb::DateSerial(2024, 1, 14));
    EXPECT_EQ(rs->Get("check_number").toLong(), 101);
    EXPECT_TRUE(rs->Get("Paid").toBool());
    EXPECT_FALSE(rs->Get("Void").toBool());
    EXPECT_EQ(rs->Get("employer_info").toString(), "Doe, Jane\r\n1 Main St\r\nSpringfield, IL 62701\r\nEmployer ID: Pending");
    EXPECT_EQ(rs->Get("employee_info").toString(), "Annson, Ann\r\n123-45-6789");
    // Earlier supplemental payments of the same name count, two in one row included.
    EXPECT_EQ(rs->Get("Earnings").toString(),
              "Regular|10|12.5|125|425|Overtime|0|18.75|0|0|Bonus|0|0|100|150|Tip|0|0|20|35|");

    const QString wl = rs->Get("withholding_liability_data").toString();
    EXPECT_EQ(wl, t->GetWithholdingsAndLiabilities());
    // The size is asserted before taxes[0] is indexed; an entry holds the name, the amount
    // withheld and a third field.
    const auto taxes = modProbDomainFinancial::ReadListEntries(wl, '|', 3);
    ASSERT_EQ(taxes.size(), 4);
    // The FIT amount depends on the installed tax tables, so it is taken from the stored list and
    // not written out. The others can be worked by hand: 245 x 6.2% = 15.19, plus the earlier
    // 18.60 gives 33.79.
    const Currency fit = modProbDomainFinancial::ReadAmount(taxes[0][1]);
    // Deductions never list FUTA; each carries its year to date.
    EXPECT_EQ(rs->Get("Deductions").toString(), "FIT|" + taxes[0][1] + "|" + (fit + Dollars(5)).toPlainString() +
                                                    "|Soc. Sec.|15.19|33.79|Medicare|3.55|7.9|");

    EXPECT_EQ(rs->Get("supplemental_pay_data").toString(),
              "Bonus'100'" + kFederalList + "'Tip'20'" + kFederalList + "'");
    EXPECT_EQ(rs->Get("eic_pay").toCurrency(), Currency());
    // The row's invariants.
    const Currency grossPay = rs->Get("gross_pay").toCurrency();
    EXPECT_EQ(grossPay, rs->Get("gross_regular").toCurrency() + rs->Get("gross_overtime").toCurrency() +
                            SumOf(rs->Get("supplemental_pay_data").toString(), '\'', 3, 1) +
                            rs->Get("eic_pay").toCurrency());
    // Only the second field lowers the net pay; the third field of the withholding list is no
    // deduction.
    EXPECT_EQ(rs->Get("net_pay").toCurrency(), grossPay - SumOf(wl, '|', 3, 1));
    // 300 from the earlier check of the year plus 245 from this one.
    EXPECT_EQ(rs->Get("gross_pay_ytd").toCurrency(), Dollars(545));
    EXPECT_EQ(rs->Get("net_pay_ytd").toCurrency(), Dollars(250) + rs->Get("net_pay").toCurrency());
}

TEST_F(PaymentJournal, VoidRowsLeaveYearToDateAndChecksWithoutExtrasStayPlain) {
    AddAssistant("Ann", Cents(1000), Cents(1500), "EIC|Single or Head of Household|0|" + kFederalList);
    // Of the 300 gross, 10 is EIC, so the fixture stores 290 as regular pay. With the current 100
    // that makes the 390 expected in the Regular entry.
    AddPostedCheck("Ann", "1/7/24", Dollars(300), Dollars(250), "FIT|5|0|", Dollars(10));
    AddPostedCheck("Ann", "1/7/24", Dollars(700), Dollars(650), "FIT|7|0|", Currency(), true);
    AddVisit("Ann", "1/8/24 9:00 AM", 10, 2);
    auto t = Compute("Ann", "1/8/24", "1/14/24");
    ASSERT_TRUE(t->ExecutePayment());
    auto rs = Rows("Ann");
    rs->MoveLast();
    // Earlier EIC keeps its line; only the row that is not void counts.
    EXPECT_EQ(rs->Get("Earnings").toString(),
              "Regular|10|10|100|390|Overtime|2|15|30|30|EIC|0|0|0|10|");
    EXPECT_EQ(rs->Get("supplemental_pay_data").toString(), "");
    // 300 + 100 regular + 30 overtime; the void 700 would have made it 1130.
    EXPECT_EQ(rs->Get("gross_pay_ytd").toCurrency(), Dollars(430));
}

TEST_F(PaymentJournal, InfoTextsInAndOutsideTheUnitedStates) {
    AddAssistant("Ann", Cents(1000), Cents(1500), "", "Canada");
    auto t = Compute("Ann", "1/8/24", "1/14/24");
    EXPECT_EQ(t->GetEmployeeInfo(), "Annson, Ann\r\nCanada\r\nID: 123-45-6789");
    db->Execute("UPDATE [Master] SET country = ?", {"Canada"});
    Requery();
    // The transaction works on the session's recordsets, so after the requery the same object
    // answers with the changed Master row.
    const QString employer = t->GetEmployerInfo();
    EXPECT_TRUE(employer.startsWith("Doe, Jane\r\n1 Main St\r\n"));
    EXPECT_TRUE(employer.endsWith("\r\n"));
    // Outside the United States a missing employer number leaves no ID line, where the first test
    // expects "Employer ID: Pending".
    EXPECT_FALSE(employer.contains("ID"));
    db->Execute("UPDATE [Master] SET federal_employer_id = ?", {"BN 12345"});
    Requery();
    EXPECT_TRUE(t->GetEmployerInfo().endsWith("\r\nID: BN 12345"));
    EXPECT_EQ(Compute("Nobody", "1/8/24", "1/14/24")->GetEmployeeInfo(), "");
}

TEST_F(PaymentJournal, CheckThatWasNotComputedIsNeverPosted) {
    // The fourth field holds a word, not a number, and Ann's withholdings name this same Local
    // entry.
    SetTaxSetting("OtherWithholdings", "Local|||one||||||");
    AddAssistant("Ann", Cents(1000), Cents(1500), "Local|||");
    // The visit gives the check hours to pay, so the refusal cannot come from an empty period.
    AddVisit("Ann", "1/8/24 9:00 AM", 10, 0);
    auto t = Compute("Ann", "1/8/24", "1/14/24");
    EXPECT_FALSE(t->ExecutePayment());
    auto rs = Rows("Ann");
    EXPECT_TRUE(rs->IsEOF());
}
