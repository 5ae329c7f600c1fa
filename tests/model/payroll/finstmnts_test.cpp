// Financial statements over a real data file: the chooser, the journal query,
// the Summary and Detailed statements, the per-tax statements and their totals.
#include "model/payroll/finstmnts.h"

#include "controls/qvlv3.h"
#include "core/ui/reportlist.h"
#include "documents/ui/listadapters.h"
#include "model/payroll/finstmntstestfixture.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

using modFinStmnts::PayeeAmounts;
using modFinStmnts::StatementRows;
using modFinStmnts::TaxDefinition;
using vb::Currency;

namespace {

// Gives these tests their own suite name over the shared fixture, which supplies the data file,
// the builder and the recorded rows.
class FinStmnts : public FinStmntsFixture {};

// Removes the row but leaves the table, so reads succeed and find no settings.
const QString kEmptyTaxSettings = "DELETE FROM [Tax Settings]";

} // namespace

// --- Chooser -----------------------------------------------------------------------------------

TEST_F(FinStmnts, ChooserInAndOutsideTheUnitedStates) {
    // One filled setting is enough to offer a state tax. SDI stays blank here and is missing from
    // the expected list.
    SetTaxSetting("SITRate", "5");
    SetTaxSetting("SUIBase", "7000");
    SetTaxSetting("OtherWithholdings", "City Tax|||1|0.5|0.25||||");
    // Supplemental payments are stored as name'amount'taxes' groups, each part closed by an
    // apostrophe.
    AddCheck("Ann", "3/1/24", Dollars(500), "FIT|1|0|", {}, "Tips'20'FIT|Single|1|'");
    // A void check. Its "Bonus" must still be offered, and its "tips" must not become a second
    // entry beside "Tips".
    AddCheck("Ann", "3/8/24", Dollars(500), "FIT|1|0|", {}, "Bonus'50''tips'5''", true);
    fs.Init(db, &rows);

    RecordingList list;
    fs.PopulateStatementTypes(list);
    // Rules and headings are entries of their own in the chooser, which is why a chosen text can
    // turn out to be no statement at all.
    const QStringList us = {"Summary",
                            "Detailed",
                            "",
                            "------------",
                            "Tax Forms",
                            "------------",
                            "Form 1040 Schedule H",
                            "Form 940EZ",
                            "Form 940",
                            "Form 941",
                            "",
                            "------------",
                            "Federal Taxes",
                            "------------",
                            "Soc. Sec.",
                            "Medicare",
                            "FIT",
                            "FUTA",
                            "EIC",
                            "",
                            "------------",
                            "Other Taxes",
                            "------------",
                            "SIT",
                            "SUI",
                            "City Tax",
                            "",
                            "------------",
                            "Supplemental Payments",
                            "------------",
                            "Bonus",
                            "Tips",
                            ""};
    EXPECT_EQ(list.items, us);
    // The first entry is selected once, after the list is filled.
    EXPECT_EQ(list.selections, QList<int>{0});
    // Names met only on void checks are offered; "tips" is "Tips" as first met.
    EXPECT_EQ(fs.SupplementalPaymentNames(), (QStringList{"Bonus", "Tips"}));

    db->Execute("UPDATE [Master] SET country = ?", {"Canada"});
    // The same list is filled again and must hold only the new entries. Outside the United States
    // the tax forms, federal taxes and state taxes go, and the other heading becomes "User Taxes".
    fs.PopulateStatementTypes(list);
    EXPECT_EQ(list.items,
              (QStringList{"Summary", "Detailed", "", "------------", "User Taxes", "------------", "City Tax", "",
                           "------------", "Supplemental Payments", "------------", "Bonus", "Tips", ""}));

    // Without a Tax Settings row the chooser stops after the federal entries and selects nothing.
    db->Execute("UPDATE [Master] SET country = ?", {"united states"});
    db->Execute(kEmptyTaxSettings);
    // A new builder, so that nothing read earlier from the settings or the journal can show up.
    clsFinStmnts fresh;
    fresh.Init(db, &rows);
    RecordingList bare;
    fresh.PopulateStatementTypes(bare);
    // The 20 entries run from "Summary" to the blank line after "EIC".
    EXPECT_EQ(bare.items.size(), 20);
    EXPECT_EQ(bare.items.last(), "");
    EXPECT_TRUE(bare.selections.isEmpty());
    EXPECT_TRUE(fresh.SupplementalPaymentNames().isEmpty());
}

// Each table the chooser depends on refused in turn: the chooser is left empty
// (never the federal entries alone, nor the entries shown before) and says it
// could not read; with the table back it lists every entry again.
TEST_F(FinStmnts, AChooserWhoseTablesCannotBeReadIsEmptyAndSaysSo) {
    SetTaxSetting("SITRate", "5");
    AddCheck("Ann", "3/1/24", Dollars(500), "FIT|1|0|", {}, "Tips'20'FIT|Single|1|'");
    fs.Init(db, &rows);
    RecordingList full;
    EXPECT_TRUE(fs.PopulateStatementTypes(full));
    // With SIT as the only other tax, the federal and other sections make 25 entries, so more than
    // 25 shows that the supplemental payments were read too.
    ASSERT_GT(full.items.size(), 25);
    for (const QString table : {"Master", "Tax Settings", "Payment Journal"}) {
        SCOPED_TRACE(table.toStdString());
        // Renaming makes reads of the table fail while its rows are kept for the next pass.
        db->Execute("ALTER TABLE [" + table + "] RENAME TO [Aside]");
        // Bound while the table is away, so both the binding and the listing meet the failure.
        clsFinStmnts refused;
        refused.Init(db, &rows);
        RecordingList list;
        // Entries of an earlier listing, which a failed listing must clear rather than leave
        // standing.
        list.items = {"Summary", "Detailed"};
        EXPECT_FALSE(refused.PopulateStatementTypes(list));
        EXPECT_TRUE(list.items.isEmpty()) << list.items.join('/').toStdString();
        EXPECT_TRUE(list.selections.isEmpty());
        EXPECT_TRUE(refused.SupplementalPaymentNames().isEmpty());
        db->Execute("ALTER TABLE [Aside] RENAME TO [" + table + "]");
        list.items.clear();
        // After the rename back the same builder recovers, except for Tax Settings, where a new
        // binding may be needed. That is why this table is excused here and tested below.
        EXPECT_TRUE(refused.PopulateStatementTypes(list) || table == "Tax Settings");
    }
    // A builder bound while its table was away reads it at the next binding.
    clsFinStmnts again;
    again.Init(db, &rows);
    RecordingList list;
    EXPECT_TRUE(again.PopulateStatementTypes(list));
    // The full list from before the failures is the measure: nothing was lost by renaming the
    // tables away and back.
    EXPECT_EQ(list.items, full.items);
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(FinStmnts, DispatchIgnoresHeadingsAndFindsTypesInAnyCase) {
    AddCheck("Ann", "3/1/24", Dollars(400), "FIT|12|0|", {}, "Bonus'50''");
    fs.Init(db, &rows);
    RecordingList list;
    fs.PopulateStatementTypes(list);

    Statement("summary", "", "3/1/24", "3/31/24");
    EXPECT_EQ(rows.Description(1), "SUMMARY STATEMENT");
    // Headings, rules and blanks can be picked in the chooser. The statement shown before has to
    // stay, so its title is checked after each one.
    for (const QString heading : {"Federal Taxes", "------------", "", "  ", "Supplemental Payments"}) {
        Statement(heading, "", "3/1/24", "3/31/24");
        EXPECT_EQ(rows.Description(1), "SUMMARY STATEMENT") << heading.toStdString();
    }
    Statement("fit", "", "3/1/24", "3/31/24");
    EXPECT_EQ(rows.Description(1), "FEDERAL INCOME TAX STATEMENT");
    Statement("BONUS", "", "3/1/24", "3/31/24");
    EXPECT_EQ(rows.Description(1), "BONUS STATEMENT");

    // A blank payee becomes "All Assistants" and the texts come back trimmed.
    QString type = "Summary", payee = "  ", start = " 3/1/24 ", end = "3/31/24  ";
    // The four texts are passed by reference, and the cleaned values are written back for the
    // caller to show.
    fs.DoStatement(type, payee, start, end);
    EXPECT_EQ(payee, "All Assistants");
    EXPECT_EQ(start, "3/1/24");
    EXPECT_EQ(end, "3/31/24");
    // The period line uses the trimmed texts, not the ones passed in.
    EXPECT_EQ(rows.Description(2), "3/1/24 to 3/31/24");
}

// --- Journal query ---------------------------------------------------------------------------------

TEST_F(FinStmnts, JournalQuerySelectsWholeDaysAndBindsThePayee) {
    AddCheck("Ann", "3/1/24 9:00 AM", Dollars(100), "");
    // In the afternoon of the last day; a range that ended at midnight would lose it.
    AddCheck("Ann", "3/31/24 2:00 PM", Dollars(200), "");
    AddCheck("ann", "4/1/24", Dollars(400), "");
    AddCheck("Bob \"B\"", "3/15/24", Dollars(800), "");
    // A void check. Its 1,600 is larger than all the others together, so any total that included
    // it would stand out.
    AddCheck("Ann", "3/20/24", Dollars(1600), "", {}, {}, true);

    struct Case {
        QString payee, start, end;
        Currency expected;
    };
    // March holds Ann's 100 + 200 and Bob's 800, 1,100 in all. Without a start date Ann's 400 of
    // April joins in, since payees match in any case, for 700 and 1,500. A text that is no date
    // selects nothing.
    const Case cases[] = {
        {"Ann", "3/1/24 5:00 PM", "3/31/24", Dollars(300)}, // times of day never cut a day off
        {"ANN", "", "1/1/20", Dollars(700)},                // no start: every date, end unused
        {"All Assistants", "3/1/24", "3/31/24", Dollars(1100)},
        {"all assistants", "", "", Dollars(1500)},
        {"Bob \"B\"", "3/1/24", "3/31/24", Dollars(800)}, // a quote in a name is only a value
        {"Ann", "not a date", "3/31/24", Currency()},
        {"Ann", "3/1/24", "someday", Currency()},
    };
    for (const Case& c : cases) {
        // Copies, because the call takes its texts by reference and may change them.
        QString payee = c.payee, start = c.start, end = c.end;
        // An empty tax name totals the payments of every check in the range.
        EXPECT_EQ(fs.GetTaxablePayments("", payee, start, end), c.expected)
            << c.payee.toStdString() << " " << c.start.toStdString();
    }
    QString payee = " Ann ", start = " 3/1/24", end = "3/31/24 ";
    // The query trims the caller's texts as well, so the form shows what was searched for.
    const modFinStmnts::JournalQuery q = fs.GetJournalQuery(payee, start, end);
    EXPECT_EQ(payee, "Ann");
    EXPECT_EQ(start, "3/1/24");
    // The name travels as a bound parameter. This is what lets a payee such as Bob "B" be found
    // without altering the SQL.
    EXPECT_FALSE(q.sql.contains("Ann"));
    // Stops here if nothing was bound, because first() needs an element.
    ASSERT_FALSE(q.params.isEmpty());
    EXPECT_EQ(q.params.first().toString(), "Ann");
}

TEST_F(FinStmnts, UnreadableDatesGiveTheEmptyStatementOnceAndALogLine) {
    AddCheck("Ann", "3/1/24", Dollars(100), "FIT|1|0|");
    Statement("Summary", "Ann", "3/1/24", "the end");
    // Eleven rows is the size of an empty Summary: the layout is complete and only the amounts are
    // zero.
    EXPECT_EQ(rows.RowCount(), 11);
    // Ann's 100 lies on the start date but must not count once the end date cannot be read.
    EXPECT_EQ(Amount("Gross Wages"), "$0.00");
    EXPECT_EQ(rows.Description(2), "3/1/24 to the end");
    // Several figures are totalled over the same bad range, yet the log gets a single line.
    EXPECT_EQ(ErrorLog().count("no date range"), 1);
}

// --- Summary and Detailed ----------------------------------------------------------------------------

TEST_F(FinStmnts, EmptyRangeRowCounts) {
    struct Case {
        const char* country;
        const char* type;
        int rowsExpected;
    };
    // The United States adds one row to each layout, and Detailed has three more rows than
    // Summary.
    const Case cases[] = {{"United States", "Summary", 11},
                          {"United States", "Detailed", 14},
                          {"Canada", "Summary", 10},
                          {"Canada", "Detailed", 13}};
    for (const Case& c : cases) {
        db->Execute("UPDATE [Master] SET country = ?", {c.country});
        Statement(c.type, "All Assistants", "1/1/24", "12/31/24");
        EXPECT_EQ(rows.RowCount(), c.rowsExpected) << c.type << " " << c.country;
        EXPECT_EQ(rows.SelectedRow(), 1);
        // A single space in the amount column marks a title or spacer row. Every other row must
        // show a zero amount, not a blank.
        for (const QStringList& row : rows.Rows())
            if (row.value(1) != " ") {
                EXPECT_EQ(row.value(1), "$0.00");
            }
    }
}

TEST_F(FinStmnts, DetailedStatementTotalsByPaymentAndTaxName) {
    // Taxes are stored as name|withheld|employer's share triples. The net pay fits them: 500 - 31
    // - 20 = 449.
    AddCheck("Ann", "3/1/24", Dollars(500), "Soc. Sec.|31|31|FIT|20|0|FUTA|0|3|", Dollars(20), "Bonus'50''", false,
             Dollars(449));
    // "bonus" has to add to the "Bonus" of the first check: 50 + 25 = 75. The net is 300 - 4.35 =
    // 295.65.
    AddCheck("Ann", "3/8/24", Dollars(300), "Medicare|4.35|4.35|", {}, "bonus'25''Tip'10''", false, Cents(29565));
    // Void, with large amounts under known names, so that counting it would upset several lines at
    // once.
    AddCheck("Ann", "3/9/24", Dollars(9999), "FIT|999|0|", {}, "Bonus'999''", true);

    Statement("Detailed", "Ann", "3/1/24", "3/31/24");
    // Tax names come out sorted and appear under both totals, even where one side is zero. The
    // period is written with four-digit years here, unlike in the Summary.
    EXPECT_EQ(Descriptions(), (QStringList{"DETAILED STATEMENT",
                                           "3/1/2024 to 3/31/2024",
                                           "",
                                           "Gross Wages",
                                           "     Regular",
                                           "     Overtime",
                                           "     Supplemental",
                                           "          Bonus",
                                           "          Tip",
                                           "     EIC",
                                           "",
                                           "Net Wages",
                                           "",
                                           "Total withholdings",
                                           "     FIT",
                                           "     FUTA",
                                           "     Medicare",
                                           "     Soc. Sec.",
                                           "",
                                           "Total liabilities",
                                           "     FIT",
                                           "     FUTA",
                                           "     Medicare",
                                           "     Soc. Sec."}));
    const QStringList amounts = [&] {
        QStringList out;
        for (const QStringList& row : rows.Rows())
            out << row.value(1);
        return out;
    }();
    // Withheld: 20 + 4.35 + 31 = 55.35. Owed by the employer: 3 + 4.35 + 31 = 38.35. Net: 449 +
    // 295.65 = 744.65. Supplemental: 75 + 10 = 85.
    EXPECT_EQ(amounts, (QStringList{" ",      " ",      " ", "$800.00", "$780.00", "$0.00",  "$85.00", "$75.00",
                                    "$10.00", "$20.00", " ", "$744.65", " ",       "$55.35", "$20.00", "$0.00",
                                    "$4.35",  "$31.00", " ", "$38.35",  "$0.00",   "$3.00",  "$4.35",  "$31.00"}));

    Statement("Summary", "Ann", "3/1/24", "3/31/24");
    EXPECT_EQ(rows.Description(2), "3/1/24 to 3/31/24");
    // Both layouts must agree on the totals over the same checks.
    EXPECT_EQ(Amount("     Supplemental"), "$85.00");
    EXPECT_EQ(Amount("Total liabilities"), "$38.35");
}

// --- Per-tax statements ---------------------------------------------------------------------------------

TEST_F(FinStmnts, FITStatement) {
    AddCheck("Ann", "3/1/24", Dollars(400), "FIT|12.00|0|Soc. Sec.|24.8|24.8|");
    AddCheck("Ann", "3/8/24", Dollars(450), "FIT|15.50|0|");
    // "PROFIT" ends in the letters FIT. A search by substring would add 1,000 to the payments and
    // 99 to the withholdings.
    AddCheck("Ann", "3/9/24", Dollars(1000), "PROFIT|99|0|");
    Statement("FIT", "Ann", "3/1/24", "3/31/24");
    // Fixed by the layout and asserted first, since the checks after it look rows up by their
    // text.
    ASSERT_EQ(rows.RowCount(), 20);
    EXPECT_EQ(rows.Description(2), "3/1/24 TO 3/31/24");
    EXPECT_EQ(Amount("Total taxable payments"), "$850.00");
    // 12.00 + 15.50, taken from the entries on the checks.
    EXPECT_EQ(Amount("Total withholdings"), "$27.50");
    EXPECT_EQ(Amount("Employee liability"), "n/a");
    EXPECT_EQ(Amount("Employer liability"), "$0.00");
    EXPECT_EQ(Amount("Employer tax rate"), "0.00%");
    EXPECT_EQ(rows.SelectedRow(), 1);
}

TEST_F(FinStmnts, FUTAStatementAtBothRates) {
    // Paid before the range, yet it uses up 5,000 of the 7,000 base, so only 2,000 of March's
    // 4,000 is taxed.
    AddCheck("Ann", "2/1/24", Dollars(5000), "FUTA|0|0|");
    AddCheck("Ann", "3/1/24", Dollars(4000), "FUTA|0|0|");
    struct Case {
        const char *rate, *net, *employer, *withCredit, *rateText;
    };
    // On the 2,000 within the base: 2,000 x 0.062 = 124 and x 0.008 = 16; at the other rates 120
    // and 12.
    const Case cases[] = {{"0.062", "0.008", "$124.00", "$16.00", "6.20%"},
                          {"0.06", "0.006", "$120.00", "$12.00", "6.00%"}};
    for (const Case& c : cases) {
        // The rates have to be set before the statement is built, because its amounts are worked
        // out from them.
        UseRates(c.rate, c.net);
        Statement("FUTA", "Ann", "3/1/24", "3/31/24");
        ASSERT_EQ(rows.RowCount(), 23);
        EXPECT_EQ(Amount("Tax rate:"), c.rateText);
        EXPECT_EQ(Amount("Total taxable payments"), "$4,000.00");
        EXPECT_EQ(Amount("Payments within base limit"), "$2,000.00");
        EXPECT_EQ(Amount("Payments in excess of base"), "$2,000.00");
        EXPECT_EQ(Amount("Employer liability"), c.employer);
        EXPECT_EQ(Amount("     With full state credit"), c.withCredit);
        EXPECT_EQ(Amount("Employee liability"), "$0.00");
    }
    // Each payee has a base of its own.
    AddCheck("Bob", "1/5/24", Dollars(6000), "FUTA|0|0|");
    // Bob and Cy have 6,000 each. A base shared between them would cap the 12,000 at 7,000.
    AddCheck("Cy", "1/5/24", Dollars(6000), "FUTA|0|0|");
    Statement("FUTA", "All Assistants", "1/1/24", "1/31/24");
    EXPECT_EQ(Amount("Payments within base limit"), "$12,000.00");
    EXPECT_EQ(Amount("Payments in excess of base"), "$0.00");
}

TEST_F(FinStmnts, MedicareAndSocialSecurityStatements) {
    // The 500 includes 20 of EIC, which is no taxable pay, so 480 counts below.
    AddCheck("Ann", "3/1/24", Dollars(500), "Soc. Sec.|31|31|Medicare|7.25|7.25|", Dollars(20), "Tip'40''Tips'10''");
    // Without a Medicare or Social Security entry this check adds to the Medicare statement's
    // total payments (480 + 100 = 580) but not to its wages.
    AddCheck("Bob", "3/2/24", Dollars(100), "FIT|0|0|");
    Statement("Medicare", "All Assistants", "3/1/24", "3/31/24");
    ASSERT_EQ(rows.RowCount(), 21);
    EXPECT_EQ(Amount("Tax rate:"), "2.90%");
    EXPECT_EQ(Amount("Total payments"), "$580.00");
    EXPECT_EQ(Amount("Medicare wages and tips"), "$480.00");
    // Worked out as 480 x 0.0145 = 6.96, while the withholdings line below adds up the 7.25 stored
    // on the check. The two need not agree.
    EXPECT_EQ(Amount("Employer liability"), "$6.96");
    EXPECT_EQ(Amount("Total withholdings"), "$7.25");

    Statement("Soc. Sec.", "All Assistants", "3/1/24", "3/31/24");
    ASSERT_EQ(rows.RowCount(), 23);
    EXPECT_EQ(Amount("Wage base limit: "), "$132,900.00");
    // Unlike the Medicare statement, this one leaves Bob's check out of total payments as well.
    EXPECT_EQ(Amount("Total payments"), "$480.00");
    EXPECT_EQ(Amount("Total Social Security payments"), "$480.00");
    // "Tip" and "Tips" are both tips.
    EXPECT_EQ(Amount("     Total Social Security tips"), "$50.00");
    // What remains of the 480 once the 50 of tips is taken off.
    EXPECT_EQ(Amount("     Total Social Security wages"), "$430.00");
    // 480 x 0.062 = 29.76, computed from the limited payments and not from the 31 on the check.
    EXPECT_EQ(Amount("Employee liability"), "$29.76");
}

TEST_F(FinStmnts, SocialSecurityTipsNeverExceedTheLimitedPayments) {
    // Base 132,900: 132,800 paid before the range, then a check of 100 wages and 400 tips.
    AddCheck("Ann", "1/10/24", Dollars(132800), "Soc. Sec.|0|0|");
    AddCheck("Ann", "3/1/24", Dollars(500), "Soc. Sec.|0|0|", {}, "Tips'400''");
    Statement("Soc. Sec.", "Ann", "3/1/24", "3/31/24");
    EXPECT_EQ(Amount("Total payments"), "$500.00");
    // Only 132,900 - 132,800 = 100 of the 500 still fits under the base.
    EXPECT_EQ(Amount("Total Social Security payments"), "$100.00");
    // The 400 of tips is cut to the 100 that fits. Otherwise the wages line, which is the
    // difference, would come out at -300.
    EXPECT_EQ(Amount("     Total Social Security tips"), "$100.00");
    EXPECT_EQ(Amount("     Total Social Security wages"), "$0.00");
}

TEST_F(FinStmnts, EICStatement) {
    AddCheck("Ann", "3/1/24", Dollars(520), "FIT|0|0|", Dollars(20));
    AddCheck("Ann", "3/2/24", Dollars(300), "FIT|0|0|");
    // The setting and the line on the statement are opposites: paying in full reads as "No" limit.
    SetTaxSetting("EICPayInFull", true);
    Statement("EIC", "Ann", "3/1/24", "3/31/24");
    ASSERT_EQ(rows.RowCount(), 14);
    EXPECT_EQ(Amount("Limit each payment to taxes due"), "No");
    // 520 less the 20 of EIC, plus 300: the EIC itself is not part of the pay it is based on.
    EXPECT_EQ(Amount("Total of payments subject to EIC"), "$800.00");
    EXPECT_EQ(Amount("Total amount of EIC paid"), "$20.00");
    SetTaxSetting("EICPayInFull", false);
    Statement("EIC", "Ann", "3/1/24", "3/31/24");
    EXPECT_EQ(Amount("Limit each payment to taxes due"), "Yes");
    db->Execute(kEmptyTaxSettings);
    Statement("EIC", "Ann", "3/1/24", "3/31/24");
    // One row fewer than before, as the settings row that the limit line depends on is gone.
    EXPECT_EQ(rows.RowCount(), 13);
}

// --- Per-tax totals ------------------------------------------------------------------------------------------

TEST_F(FinStmnts, ChecksAreSubjectToATaxByExactGroupNames) {
    // The same tax twice on one check, to separate counting checks from adding entries.
    AddCheck("Ann", "3/1/24", Dollars(500), "FIT|10|0|FIT|5|0|", Dollars(20), "Tip'30''");
    // Both names contain a real tax name as their ending and must match neither FIT nor Soc. Sec.
    AddCheck("Ann", "3/2/24", Dollars(200), "PROFIT|7|0|City Soc. Sec.|1|0|", {}, "Tip'40''");
    AddCheck("Ann", "3/3/24", Dollars(100), "fit|2|0|", {}, "tips'5''Cash Tip'9''");
    QString p = "Ann", s = "3/1/24", e = "3/31/24";
    // Once per check, though the first names FIT twice; every withheld amount adds.
    EXPECT_EQ(fs.GetTaxablePayments("FIT", p, s, e), Dollars(580));
    // 10 + 5 from the first check and 2 from the one written in lower case.
    EXPECT_EQ(fs.GetTaxWithholdings("FIT", p, s, e), Dollars(17));
    EXPECT_EQ(fs.GetTaxablePayments("Soc. Sec.", p, s, e), Currency());
    EXPECT_EQ(fs.GetSuppPayments({"Tip"}, "Soc. Sec.", p, s, e), Currency());
    // Tip 30 and tips 5 are on checks with a FIT entry. The 40 sits on the PROFIT check, and "Cash
    // Tip" is another name.
    EXPECT_EQ(fs.GetSuppPayments({"Tip", "Tips"}, "FIT", p, s, e), Dollars(35));
    // Without a tax all checks count, but only the name asked for: 30 + 40, without the 5 of
    // "tips".
    EXPECT_EQ(fs.GetSuppPayments({"Tip"}, "", p, s, e), Dollars(70));
    EXPECT_EQ(fs.GetTaxablePayments("", p, s, e), Dollars(780));
    // For EIC this gives the EIC paid, not the pay it was based on.
    EXPECT_EQ(fs.GetTaxablePayments("EIC", p, s, e), Dollars(20));
    // The opposite side of the EIC case: the payments subject to it, 480 + 200 + 100, whatever
    // names are passed.
    EXPECT_EQ(fs.GetSuppPayments({"x"}, "EIC", p, s, e), Dollars(780));
    // Every withheld amount under any name: 10 + 5 + 7 + 1 + 2.
    EXPECT_EQ(fs.GetTaxWithholdings("", p, s, e), Dollars(25));
}

TEST_F(FinStmnts, WagesUpToBasePerPayeeWithExactYearToDate) {
    AddCheck("Ann", "2/1/24", Dollars(90000), "SUI|0|0|");
    AddCheck("Ann", "3/1/24", Dollars(20000), "SUI|0|0|");
    AddCheck("Bob", "1/2/24", Dollars(60000), "SUI|0|0|");
    // The amount is given in raw units because the seven cents matter for the case below.
    AddCheck("Cy", "2/1/24", Currency::fromRaw(1500000700), "SUI|0|0|"); // 150,000.07
    AddCheck("Cy", "3/1/24", Dollars(1), "SUI|0|0|");
    AddCheck("Bob", "3/2/24", Dollars(60000), "SUI|0|0|");

    struct Case {
        QString payee, start;
        Currency base, expected;
    };
    // A February payment of 90,000 leaves 7,500 of a 97,500 base for Ann's March check, and
    // nothing of an 80,000 base. Started on January 1, the range itself holds 110,000 and is
    // capped at 97,500. Bob's 120,000 stays below his base.
    const Case cases[] = {
        {"Ann", "3/1/24", Dollars(97500), Dollars(7500)},
        {"Ann", "3/1/24", Dollars(80000), Currency()},
        {"Ann", "1/1/24", Dollars(97500), Dollars(97500)},
        {"Bob", "1/1/24", Dollars(200000), Dollars(120000)},
        // Exact amounts: single precision would take 150,000.07 as 150,000.0625.
        {"Cy", "3/1/24", Currency::fromRaw(1500001000), Cents(3)},
    };
    for (const Case& c : cases) {
        QString payee = c.payee, start = c.start, end = "3/31/24";
        EXPECT_EQ(modFinStmnts::SumOf(fs.GetTaxableWagesUpToBase("SUI", c.base, payee, start, end)), c.expected)
            << c.payee.toStdString() << " " << c.start.toStdString();
    }
    QString all = "All Assistants", start = "1/1/24", end = "3/31/24";
    // Returned per payee rather than as one sum, so that an allowance can later be taken off each
    // payee's own amount.
    const PayeeAmounts each = fs.GetTaxableWagesUpToBase("SUI", Dollars(100000), all, start, end);
    ASSERT_EQ(each.size(), 3);
    EXPECT_EQ(each[0].payee, "Ann");
    // Ann's 110,000, Bob's 120,000 and Cy's 150,001.07 are each cut to 100,000.
    EXPECT_EQ(each[0].amount, Dollars(100000));
    EXPECT_EQ(each[1].amount, Dollars(100000));
    EXPECT_EQ(each[2].amount, Dollars(100000));
}

// A base is a calendar year's: a range across January 1 limits each year on its own.
TEST_F(FinStmnts, WageBasesAcrossJanuaryFirstApplyPerCalendarYear) {
    // Ann's two payments of 6,000 pass 7,000 together but not within either year.
    AddCheck("Ann", "12/15/23", Dollars(6000), "FUTA|0|0|");
    AddCheck("Ann", "1/15/24", Dollars(6000), "FUTA|0|0|");
    AddCheck("Bob", "12/15/23", Dollars(100000), "Soc. Sec.|0|0|");
    AddCheck("Bob", "1/15/24", Dollars(100000), "Soc. Sec.|0|0|");
    // With January's 100,000 this brings Bob to 140,000 in 2024, which is 7,100 over the base.
    AddCheck("Bob", "2/15/24", Dollars(40000), "Soc. Sec.|0|0|");

    Statement("FUTA", "All Assistants", "12/1/23", "1/31/24");
    EXPECT_EQ(Amount("Total taxable payments"), "$12,000.00");
    // One base for the whole range would allow only 7,000 here.
    EXPECT_EQ(Amount("Payments within base limit"), "$12,000.00");
    EXPECT_EQ(Amount("Payments in excess of base"), "$0.00");

    // 100,000 in 2023, then 132,900 of 140,000 in 2024.
    Statement("Soc. Sec.", "Bob", "12/1/23", "2/29/24");
    EXPECT_EQ(Amount("Total payments"), "$240,000.00");
    EXPECT_EQ(Amount("Total Social Security payments"), "$232,900.00");
    // A part that starts after January 1 still counts the year's earlier wages.
    QString bob = "Bob", start = "12/20/23", end = "2/29/24";
    // The December check lies before the start, so 2023 adds nothing and 2024 reaches its full
    // base.
    EXPECT_EQ(modFinStmnts::SumOf(fs.GetTaxableWagesUpToBase("Soc. Sec.", Dollars(132900), bob, start, end)),
              Dollars(132900));
    start = "1/20/24";
    // January's 100,000 is outside the range but still uses the base: 132,900 - 100,000 leaves
    // 32,900 of February's 40,000.
    EXPECT_EQ(modFinStmnts::SumOf(fs.GetTaxableWagesUpToBase("Soc. Sec.", Dollars(132900), bob, start, end)),
              Dollars(32900));
    // A range of three years: each year its own base.
    QString ann = "Ann", from = "1/1/22", to = "12/31/24";
    // 2022 has no checks; 2023 and 2024 each give 5,000 of Ann's 6,000.
    EXPECT_EQ(modFinStmnts::SumOf(fs.GetTaxableWagesUpToBase("FUTA", Dollars(5000), ann, from, to)), Dollars(10000));
}

TEST_F(FinStmnts, PayeeListIsSortedAndDistinctWithoutCase) {
    AddCheck("bob", "3/1/24", Dollars(1), "");
    AddCheck("Ann", "3/2/24", Dollars(1), "");
    AddCheck("BOB", "3/3/24", Dollars(1), "");
    AddCheck("Cy", "3/4/24", Dollars(1), "", {}, {}, true);
    QString s = "3/1/24", e = "3/31/24";
    // Of "bob" and "BOB" the spelling met first is kept, and Cy is missing because the only check
    // is void.
    EXPECT_EQ(fs.GetPayeeList(s, e), (QStringList{"Ann", "bob"}));
}

// --- Social Security wages of the tax forms ------------------------------------------------------------------

TEST_F(FinStmnts, SocialSecurityTaxableAmountAgainstTheBase) {
    TaxRateDictionary rates;
    // A base of 500 instead of the real one keeps the cases small. It is passed in, so no tax file
    // is involved.
    rates.Add("c_SSBase", 500.0f);
    struct Case {
        int earlierDollars;
        Currency amount, expected;
    };
    // Each case pays what still fits below 500: after 450, half of the 100; after 500 or 600,
    // nothing; with no earlier pay, 500 of the 700. A negative amount goes through unchanged while
    // the base is not reached.
    const Case cases[] = {{450, Dollars(100), Dollars(50)},  {500, Dollars(100), Currency()},
                          {400, Dollars(100), Dollars(100)}, {600, Dollars(1), Currency()},
                          {0, Dollars(700), Dollars(500)},   {100, -Dollars(20), -Dollars(20)}};
    int n = 0;
    for (const Case& c : cases) {
        // A payee per case, so that the earlier checks of one case do not count in the next.
        const QString payee = QString("P%1").arg(n++);
        if (c.earlierDollars)
            AddCheck(payee, "2/1/24", Dollars(c.earlierDollars), "soc. sec.|0|0|");
        // The rows from here on must not use up the base; each is 1,000, so counting a single one
        // would turn the positive cases to 0.
        AddCheck(payee, "1/15/24", Dollars(1000), "Medicare|0|0|");   // no Social Security entry
        AddCheck(payee, "12/20/23", Dollars(1000), "Soc. Sec.|0|0|"); // last year
        AddCheck(payee, "2/5/24", Dollars(1000), "Soc. Sec.|0|0|", {}, {}, true);
        QString p = payee, d = "3/1/24";
        // The last argument is the check's own id. A value above every id in the file makes all
        // the payee's earlier checks count.
        EXPECT_EQ(fs.GetSSTaxableAmount(rates, p, d, c.amount, 1 << 30), c.expected) << c.earlierDollars;
    }

    // Two checks of one day: the later id is measured after the earlier one.
    // A row without an amount is skipped and never ends the sum.
    const qint64 empty = AddCheck("Day", "3/1/24", Currency(), "Soc. Sec.|0|0|");
    // The helper writes an amount, so the null has to be set afterwards. This row has the lowest
    // id of the day and is met before the others.
    db->Execute("UPDATE [Payment Journal] SET gross_pay = NULL WHERE id = ?", {empty});
    const qint64 first = AddCheck("Day", "3/1/24", Dollars(300), "Soc. Sec.|0|0|");
    const qint64 second = AddCheck("Day", "3/1/24", Dollars(300), "Soc. Sec.|0|0|");
    QString p = " Day ", d = "3/1/24";
    // Only the row without an amount comes before this check, so the full 300 fits.
    EXPECT_EQ(fs.GetSSTaxableAmount(rates, p, d, Dollars(300), first), Dollars(300));
    EXPECT_EQ(p, "Day");
    // The first check of the same day has used 300 of the 500.
    EXPECT_EQ(fs.GetSSTaxableAmount(rates, p, d, Dollars(300), second), Dollars(200));
    // A row split into parts: the parts already measured count.
    EXPECT_EQ(fs.GetSSTaxableAmount(rates, p, d, Dollars(60), second, Dollars(180)), Dollars(20));
    // A date of January 1 has no earlier wages; a text that is no date gives 0.
    d = "1/1/24";
    EXPECT_EQ(fs.GetSSTaxableAmount(rates, p, d, Dollars(80), 1 << 30), Dollars(80));
    d = "yesterday";
    // An unreadable date gives 0 rather than the untested 80.
    EXPECT_EQ(fs.GetSSTaxableAmount(rates, p, d, Dollars(80), 1 << 30), Currency());
}

// --- Exemption allowances ----------------------------------------------------------------------------------------

TEST_F(FinStmnts, ExemptionAdjustedBasePerPayee) {
    // Exemptions are stored as tax|status|count groups. Ann's FIT group must not be used for SIT.
    AddAssistant("Ann", Dollars(10), Dollars(15), "SIT|Married|2|FIT|Single|1|");
    AddAssistant("Bob", Dollars(10), Dollars(15), "SIT|Head of Household|2|");
    AddAssistant("Cy", Dollars(10), Dollars(15), "SIT|Single|1|SIT|Single|3|");
    AddAssistant("Di", Dollars(10), Dollars(15), "SIT|Not Filing|4|");
    // A blank count means no allowances and no warning, unlike the 2.5 and the 300 below, which
    // are refused.
    AddAssistant("Ed", Dollars(10), Dollars(15), "SIT|single||");
    AddAssistant("Flo", Dollars(10), Dollars(15), "SIT|Single|2.5|");
    AddAssistant("Gus", Dollars(10), Dollars(15), "SIT|Single|300|");
    // The last three fields are the allowances for married, single and head of household.
    const TaxDefinition sit = {"SIT", "", "", "", "", "", "1000", "500", "750"};
    struct Case {
        QString payee;
        Currency amount, expected;
        bool warned;
    };
    // Ann: 5,000 - 2 x 1,000 = 3,000. Bob: 5,000 - 2 x 750 = 3,500. Cy: one allowance of 500, as
    // the second group is ignored. Where the count cannot be used or the payee has no record, the
    // amount stays whole and the user is warned.
    const Case cases[] = {
        {"Ann", Dollars(5000), Dollars(3000), false}, {"Bob", Dollars(5000), Dollars(3500), false},
        {"Cy", Dollars(5000), Dollars(4500), false}, // the first group counts
        {"Di", Dollars(5000), Dollars(5000), false},  {"Ed", Dollars(5000), Dollars(5000), false},
        {"Ann", Dollars(800), Currency(), false}, // never below nothing
        {"Flo", Dollars(5000), Dollars(5000), true},  {"Gus", Dollars(5000), Dollars(5000), true},
        {"Zed", Dollars(5000), Dollars(5000), true},
    };
    for (const Case& c : cases) {
        // Each case is judged by its own messages, so those of the case before are dropped.
        msgBoxes.clear();
        EXPECT_EQ(fs.GetExemptionAdjustedBase(sit, {{c.payee, c.amount}}, c.payee), c.expected)
            << c.payee.toStdString();
        EXPECT_EQ(msgBoxes.size(), c.warned ? 1u : 0u) << c.payee.toStdString();
    }
    msgBoxes.clear();
    fs.GetExemptionAdjustedBase(sit, {{"Zed", Dollars(5000)}}, "Zed");
    ASSERT_EQ(msgBoxes.size(), 1u);
    const QString b =
        "Unable to adjust base with exemption   \r\nallowances.\r\n\r\nThe program could not locate "
        "assistant\r\ndata to adjust the taxable wage base\r\nfor the tax: \r\n\r\nSIT\r\n\r\nThe program "
        "will continue without\r\nthe adjustment.\r\n\r\n";
    EXPECT_EQ(msgBoxes[0].prompt, b);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbExclamation);

    // "All Assistants": each payee's reduction comes off its own amount.
    EXPECT_EQ(fs.GetExemptionAdjustedBase(sit, {{"Ann", Dollars(800)}, {"Ed", Dollars(900)}}, "All Assistants"),
              Dollars(900));
    // No amounts at all gives zero, and nothing is looked up that could fail.
    EXPECT_EQ(fs.GetExemptionAdjustedBase(sit, {}, "All Assistants"), Currency());
    msgBoxes.clear();
    // One payee without data leaves the whole sum unadjusted: 5,000 + 100, although Ann alone
    // would be reduced by 2,000.
    EXPECT_EQ(fs.GetExemptionAdjustedBase(sit, {{"Ann", Dollars(5000)}, {"Zed", Dollars(100)}}, "All Assistants"),
              Dollars(5100));
    ASSERT_EQ(msgBoxes.size(), 1u);
    // The text for all payees breaks its lines in other places than the one for a single payee.
    EXPECT_TRUE(msgBoxes[0].prompt.contains("locate assistant   \r\n"));
}

// --- User taxes and state taxes -------------------------------------------------------------------------------------

TEST_F(FinStmnts, UserTaxStatementWithBaseAndAllowances) {
    // Two definitions of nine fields each: name, flat amount, base, a field set to 1, employer's
    // and employee's percentage, then the three allowances.
    SetTaxSetting("OtherWithholdings", "City Tax||7000|1|0.5|0.25||||Flat|10|||||||||");
    AddAssistant("Ann", Dollars(10), Dollars(15), "City Tax|Single|1|");
    // Paid before the range; it leaves 2,000 of the 7,000 base.
    AddCheck("Ann", "2/1/24", Dollars(5000), "City Tax|50|25|");
    AddCheck("Ann", "3/1/24", Dollars(4000), "City Tax|40|20|Flat|10|0|");

    Statement("city tax", "Ann", "3/1/24", "3/31/24");
    EXPECT_EQ(rows.Description(1), "CITY TAX STATEMENT");
    EXPECT_EQ(rows.Description(2), "3/1/2024 to 3/31/2024");
    // The label occurs twice: first with the rate, and last with the amount, which is why
    // LastAmount is used further down.
    EXPECT_EQ(Amount("Employee liability"), "0.25%");
    EXPECT_EQ(Amount("Wage base"), "$7,000.00");
    EXPECT_EQ(Amount("Total taxable payments"), "$4,000.00");
    EXPECT_EQ(Amount("Payments limited by base"), "$2,000.00");
    EXPECT_EQ(Amount("Payments in excess of base"), "$2,000.00");
    EXPECT_EQ(Amount("Wage base adjusted by exemptions"), "$2,000.00");
    // 2,000 x 0.25% = 5.00, and at 0.5 percent the employer owes 10.00. The rates are percentages,
    // not fractions.
    EXPECT_EQ(LastAmount("Employee liability"), "$5.00");
    EXPECT_EQ(LastAmount("Employer liability"), "$10.00");
    // The 40 stored on the check, which is independent of the computed liability.
    EXPECT_EQ(Amount("Total withholdings"), "$40.00");
    EXPECT_EQ(Amount("Exemption Allowance"), "<none>");

    SetTaxSetting("OtherWithholdings", "City Tax||7000|1|0.5|0.25||500||");
    // Bound again so that the changed definition is read.
    fs.Init(db, &rows);
    Statement("City Tax", "Ann", "3/1/24", "3/31/24");
    EXPECT_EQ(Amount("     Married"), "Not specified!");
    EXPECT_EQ(Amount("     Single"), "$500.00");
    EXPECT_EQ(Amount("     Head of household"), "Not specified!");
    // 2,000 within the base less Ann's one single allowance of 500. The liabilities follow: 1,500
    // x 0.25% = 3.75 and x 0.5% = 7.50.
    EXPECT_EQ(Amount("Wage base adjusted by exemptions"), "$1,500.00");
    EXPECT_EQ(LastAmount("Employee liability"), "$3.75");
    EXPECT_EQ(LastAmount("Employer liability"), "$7.50");

    // Rates written with a percent sign are the same percentages, not a hundredth of them.
    SetTaxSetting("OtherWithholdings", "City Tax||7000|1|0.5%|0.25 %||500||");
    fs.Init(db, &rows);
    Statement("City Tax", "Ann", "3/1/24", "3/31/24");
    EXPECT_EQ(LastAmount("Employee liability"), "$3.75");
    EXPECT_EQ(LastAmount("Employer liability"), "$7.50");
}

TEST_F(FinStmnts, UserTaxStatementOfFlatAndUnknownTaxes) {
    // Only a flat amount is given: no base, no rates and no allowances, so those lines show their
    // "none" texts.
    SetTaxSetting("OtherWithholdings", "Flat|10|||||||||");
    AddCheck("Ann", "3/1/24", Dollars(400), "Flat|10|0|FIT|30|0|");
    AddCheck("Ann", "3/2/24", Dollars(600), "FIT|50|0|");

    Statement("Flat", "Ann", "3/1/24", "3/31/24");
    EXPECT_EQ(Amount("Withhold flat amount"), "$10.00");
    EXPECT_EQ(Amount("Wage base"), "None");
    EXPECT_EQ(Amount("Payments limited by base"), "<none>");
    // The second check has no "Flat" entry and does not count.
    EXPECT_EQ(Amount("Total taxable payments"), "$400.00");
    EXPECT_EQ(LastAmount("Employer liability"), "$0.00");
    EXPECT_EQ(rows.RowCount(), 20);

    // A name no definition holds totals that name's entries, not every check.
    Statement("Parking", "Ann", "3/1/24", "3/31/24");
    EXPECT_EQ(rows.Description(1), "PARKING STATEMENT");
    // An empty tax name would total all checks, so an unknown name must not be turned into an
    // empty one; the result would be 1,000.
    EXPECT_EQ(Amount("Total taxable payments"), "$0.00");
    EXPECT_EQ(Amount("Total withholdings"), "$0.00");

    // Without a Tax Settings row the list keeps what it showed.
    db->Execute(kEmptyTaxSettings);
    Statement("Flat", "Ann", "3/1/24", "3/31/24");
    // The statement asked for last is not built, and the rows of the one before stay untouched.
    EXPECT_EQ(rows.Description(1), "PARKING STATEMENT");
}

TEST_F(FinStmnts, StateTaxStatements) {
    SetTaxSetting("SDIBase", "1000");
    SetTaxSetting("SDIEmployeeRate", "6.2");
    SetTaxSetting("SDIEmployerRate", "0.8");
    // An allowance is set, but the switch below turns its use off, so the base must stay at 500.
    SetTaxSetting("SDIMarried", "100");
    SetTaxSetting("SDIUseExemptions", false);
    // The state's own name for the tax is shown on a line of its own; the statement is still
    // chosen as "SUI".
    SetTaxSetting("SUIWithholdingName", "State UI");
    SetTaxSetting("SITMarried", "250");
    // This exemption belongs to SIT. It comes into play only in the last of the three statements.
    AddAssistant("Ann", Dollars(10), Dollars(15), "SIT|Married|1|");
    AddCheck("Ann", "3/1/24", Dollars(500), "SDI|31|4|SIT|0|0|SUI|0|7|");

    Statement("SDI", "Ann", "3/1/24", "3/31/24");
    EXPECT_EQ(rows.Description(1), "SDI STATEMENT");
    EXPECT_EQ(Amount("Wage base reduced by exemptions: "), "No");
    EXPECT_EQ(Amount("Wage base adjusted by exemptions"), "$500.00");
    // 500 lies within the base of 1,000, and 6.2 is a percentage here: 500 x 6.2% = 31.00, with
    // 4.00 at 0.8 percent for the employer.
    EXPECT_EQ(Amount("Employee liability"), "$31.00");
    EXPECT_EQ(Amount("Employer liability"), "$4.00");
    EXPECT_EQ(Amount("FUTA Credit"), "<none>");

    Statement("SUI", "Ann", "3/1/24", "3/31/24");
    ASSERT_EQ(rows.RowCount(), 26);
    // No SUI base was set, and a blank one reads as no limit rather than as a limit of zero.
    EXPECT_EQ(Amount("Wage base limit: "), "None");
    EXPECT_EQ(Amount("Designated SUI tax name"), "State UI");
    EXPECT_EQ(Amount("Contributions paid to"), "");
    EXPECT_EQ(Amount("Employee liability"), "$0.00");

    Statement("SIT", "Ann", "3/1/24", "3/31/24");
    EXPECT_EQ(rows.Description(1), "STATE INCOME TAX STATEMENT");
    EXPECT_EQ(Amount("Tax rate:"), "0.00%");
    // Nothing was set for SIT here, and its exemptions are still applied.
    EXPECT_EQ(Amount("Wage base reduced by exemptions: "), "Yes");
    EXPECT_EQ(Amount("     Married"), "$250.00");
    EXPECT_EQ(Amount("     Single"), "Not specified!");
    // 500 less one married allowance of 250.
    EXPECT_EQ(Amount("Wage base adjusted by exemptions"), "$250.00");
    EXPECT_EQ(rows.SelectedRow(), 1);
}

TEST_F(FinStmnts, StateTaxesNotConfigured) {
    db->Execute(kEmptyTaxSettings);
    for (const QString tax : {"SUI", "SDI", "SIT"}) {
        msgBoxes.clear();
        // The helper also runs the statement when the tax cannot be shown; the list then gets the
        // short text checked below, beside the warning.
        Statement(tax, "Ann", "3/1/24", "3/31/24");
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, "Unable to print " + tax + " statement.\r\n\r\nThe " + tax +
                                          " statement cannot be displayed   \r\n\r\nbecause the tax has not been\r\n"
                                          "configured.\r\n\r\nUse the Tax Settings dialog to configure\r\nthe tax and "
                                          "try again.\r\n\r\n");
        EXPECT_EQ(msgBoxes[0].buttons, vb::vbExclamation);
        EXPECT_EQ(Descriptions(), (QStringList{tax + " STATEMENT", "3/1/24 TO 3/31/24", " ", "Tax not configured."}));
        // The explaining row is selected, not the title as on a normal statement.
        EXPECT_EQ(rows.SelectedRow(), 4);
    }
}

// --- Supplemental payments
// --------------------------------------------------------------------------------------------

TEST_F(FinStmnts, SupplementalPaymentStatement) {
    // Three groups for "Tip" in different cases and one for "Tips", which is a different name
    // here. The amount "abc" adds nothing but must not stop the reading.
    AddCheck("Ann", "3/1/24", Dollars(500), "", {}, "Tip'20'FIT|Single|1|'TIP'abc'fit|||'Tips'99'SIT|||'");
    // A blank amount, with a tax that the first check does not name.
    AddCheck("Ann", "3/2/24", Dollars(500), "", {}, "tip''Medicare|||'");
    // Void: the 1,000 must not count, and "Bonus" exists nowhere else.
    AddCheck("Ann", "3/3/24", Dollars(500), "", {}, "Tip'1000''Bonus'5''", true);
    RecordingList chooser;
    fs.PopulateStatementTypes(chooser);
    Statement("Tip", "Ann", "3/1/24", "3/31/24");
    // Taxes are listed once in any case, so "fit" does not repeat FIT. SIT is absent because it
    // belongs to "Tips".
    EXPECT_EQ(Descriptions(),
              (QStringList{"TIP STATEMENT", "3/1/2024 to 3/31/2024", " ", "PAYMENTS", " ", "Total amount paid",
                           "No. of payments", " ", "TAXES/WITHHOLDINGS", " ", "     FIT", "     Medicare"}));
    EXPECT_EQ(Amount("Total amount paid"), "$20.00");
    // Checks are counted, not entries: three entries on two checks.
    EXPECT_EQ(Amount("No. of payments"), "2");

    Statement("Bonus", "Ann", "3/1/24", "3/31/24");
    // The name is offered because it was met, but its only payment is void, so the statement is
    // empty.
    EXPECT_EQ(Amount("Total amount paid"), "$0.00");
    EXPECT_EQ(rows.Description(11), "     None.");
}

// --- Rows as HTML
// ------------------------------------------------------------------------------------------------------------

TEST_F(FinStmnts, RecordedRowsWriteTheListViewsHtml) {
    QvLV3 lv;
    modUI::SetReportHeadings(lv, modFinStmnts::StatementColumns());
    QvLV3ScheduleRows view(lv);
    // Each row is recorded and also passed on to the list view, so both can write the same
    // statement as HTML and be compared.
    StatementRows recorder(&view);
    clsFinStmnts forwarded;
    forwarded.Init(db, &recorder);
    // The name holds characters that mean something in HTML, so the two outputs also have to agree
    // on how they write them.
    AddCheck("Ann", "3/1/24", Dollars(500), "FIT|1|0|", {}, "Bonus & <More>'5''");
    QString type = "Detailed", payee = "Ann", start = "3/1/24", end = "3/31/24";
    forwarded.DoStatement(type, payee, start, end);

    ASSERT_EQ(lv.ListItemsCount(), recorder.RowCount());
    EXPECT_EQ(lv.ListIndex(), 1);
    EXPECT_EQ(recorder.OutputHTMLTableRows(), lv.OutputHTMLTableRows(true));
    // Both forms of the output are compared, since the argument changes what is written.
    EXPECT_EQ(recorder.OutputHTMLTableRows(false), lv.OutputHTMLTableRows(false));

    // The page drops the title, period and blank rows; the fourth row keeps its shading.
    const QString page = recorder.StatementPageRows();
    // The first row kept is the fourth of the statement. It has to carry class "e" from its old
    // place, not the shading of a first row.
    EXPECT_TRUE(page.startsWith("<tr class=\"e\"><td class=col1>Gross&nbsp;Wages</td><td class=col2>$500.00</td>"))
        << page.toStdString();
    EXPECT_FALSE(page.contains("DETAILED"));
}

// --- Failures
// ------------------------------------------------------------------------------------------------------------------

// A statement whose figures could not all be read is no statement of $0.00:
// nothing is written into the list, the failure is logged, and the window (not
// this window-free builder) says so.
TEST_F(FinStmnts, AStatementWithAFailingReadWritesNoRowAndIsLogged) {
    // A data file whose journal holds none of the figures a statement reads (the
    // scan for damaged dates and void marks finds its columns; the journal that
    // is not there at all is the next test's).
    const QString path = dataFolder() + "/Broken.dat";
    modDataSchema::CreateDataFile(path);
    dao::DatabasePtr broken = dao::Workspace::Default()->OpenDatabase(path);
    // Without a settings row SDI would end in the "not configured" message instead of reaching the
    // failing read.
    broken->Execute("INSERT INTO [Tax Settings] (PayrollPeriod) VALUES (0)");
    broken->Execute("DROP TABLE [Payment Journal]");
    // Just enough columns for the scan. Every figure query asks for columns that are missing here.
    broken->Execute("CREATE TABLE [Payment Journal] (id INTEGER PRIMARY KEY, [Date] DATETIME, [Void] BIT)");

    // Counts how often the list is cleared, because an empty list at the end does not show that
    // the builder cleared it.
    struct CountingSink : StatementRows {
        int resets = 0;
        void Reset() override {
            ++resets;
            // The base class still has to drop the rows; counting alone would leave them in place.
            StatementRows::Reset();
        }
    } sink;
    clsFinStmnts failing;
    failing.Init(broken, &sink);
    for (const QString type : {"FIT", "Soc. Sec.", "Summary", "SDI", "Form 941", "Form 940", "Form 1040 Schedule H"}) {
        // The rows of the statement before stand in the list.
        sink.AddRow({"Gross Wages", "$100.00"});
        // The count starts after the old row is placed, so it covers this statement alone.
        sink.resets = 0;
        QString t = type, payee = "Ann", start = "3/1/24", end = "3/31/24";
        // The return value is how the window learns that there is nothing to show.
        EXPECT_FALSE(failing.DoStatement(t, payee, start, end)) << type.toStdString();
        EXPECT_GE(sink.resets, 1) << type.toStdString();
        EXPECT_EQ(sink.RowCount(), 0) << type.toStdString();
    }
    EXPECT_TRUE(ErrorLog().contains("Error in clsFinStmnts BuildFITStatement"));
    EXPECT_TRUE(ErrorLog().contains("Error in clsFinStmnts BuildForm941Worksheet"));
    // The builder shows no message itself; the log lines and the return value carry the failure.
    EXPECT_TRUE(msgBoxes.empty());

    // The same builder on a readable file writes the statement again.
    AddCheck("Ann", "3/1/24", Dollars(500), "FIT|1|0|");
    clsFinStmnts reading;
    // Bound to the sink that just held the failures, to show that no state of them lingers in it.
    reading.Init(db, &sink);
    QString t = "Summary", payee = "Ann", start = "3/1/24", end = "3/31/24";
    EXPECT_TRUE(reading.DoStatement(t, payee, start, end));
    // More than the title, period and blank row, so figures were written as well.
    EXPECT_GT(sink.RowCount(), 3);
    broken->Close();
}

// The scan for checks whose date or void mark is a word comes before any
// figure. A journal the scan cannot read gives no statement built without the
// scan: it is the statement's failed read, logged, and the list keeps no row.
// A view over the rows is read by the statement's queries but not by the
// scan's look at the column types; a journal that is not there fails both.
TEST_F(FinStmnts, AJournalTheDamageScanCannotReadGivesNoStatement) {
    // The cases build on each other: the second drops the view and the renamed table that the
    // first one made, so their order must not change.
    const QList<std::pair<const char*, QStringList>> cases = {
        {"a view", {"ALTER TABLE [Payment Journal] RENAME TO [Journal Rows]",
                    "CREATE VIEW [Payment Journal] AS SELECT * FROM [Journal Rows]"}},
        {"no journal", {"DROP VIEW [Payment Journal]", "DROP TABLE [Journal Rows]"}},
    };
    // Added while the journal is still a table, since the cases change it for good.
    AddCheck("Ann", "3/1/24", Dollars(500), "FIT|1|0|");
    int failures = 0;
    for (const auto& [label, statements] : cases) {
        for (const QString& sql : statements)
            db->Execute(sql);
        for (const QString type : {"Summary", "FIT", "Form 941"}) {
            // A row left from an earlier statement, which the failed one must remove.
            rows.AddRow({"Gross Wages", "$100.00"});
            QString t = type, payee = "Ann", start = "3/1/24", end = "3/31/24";
            EXPECT_FALSE(fs.DoStatement(t, payee, start, end)) << label << ": " << type.toStdString();
            EXPECT_EQ(rows.RowCount(), 0) << label << ": " << type.toStdString();
            // The counter runs on through both cases: each failed statement adds exactly one line
            // under this name, six in the end.
            EXPECT_EQ(ErrorLog().count("Error in clsFinStmnts DoStatement"), ++failures) << label;
        }
    }
    EXPECT_TRUE(msgBoxes.empty());
}

// Each listing of the chooser reads the Tax Settings row as it stands then, once
// for all the settings it looks at: a state tax set or cleared between two
// listings is offered or left out, and a row deleted since leaves the chooser at
// the federal entries.
TEST_F(FinStmnts, EachListingReadsTheTaxSettingsAsTheyStandThen) {
    // Bound once only. All the listings below use this same builder, so a change can show only if
    // the settings are read afresh.
    fs.Init(db, &rows);
    // Each call fills a new list, so nothing carries over from the listing before.
    const auto listed = [this] {
        RecordingList list;
        fs.PopulateStatementTypes(list);
        return list.items;
    };
    // Written without bringing the session's recordsets up to date.
    const auto set = [this](const QString& column, const QString& value) {
        // A column name cannot be bound as a parameter and is put into the text; the value is
        // bound.
        db->Execute("UPDATE [Tax Settings] SET [" + column + "] = ?", {value});
    };
    EXPECT_FALSE(listed().contains("SDI"));
    set("SDIEmployerRate", "1");
    // The employer's rate alone is enough for SDI to be offered.
    EXPECT_TRUE(listed().contains("SDI"));
    set("SDIEmployerRate", "");
    set("SUIBase", "7000");
    QStringList now = listed();
    // The cleared rate is an empty string, not null, and counts as not set.
    EXPECT_FALSE(now.contains("SDI"));
    EXPECT_TRUE(now.contains("SUI"));
    db->Execute(kEmptyTaxSettings);
    now = listed();
    // Only the federal entries with the blank line after them, as for a file that had no settings
    // row from the start.
    EXPECT_EQ(now.size(), 20);
    EXPECT_FALSE(now.contains("SUI"));
}
