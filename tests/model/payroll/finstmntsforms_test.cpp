// The tax-form worksheets over a real data file, at the shipped 2019 figures and at
// the FUTA rates of the worked examples.
#include "model/payroll/finstmntsinternal.h"
#include "model/payroll/finstmntstestfixture.h"
#include "vbtest.h"
#include <gtest/gtest.h>

using vb::Currency;

namespace {

class TaxForms : public FinStmntsFixture {
protected:
    // 52 weekly checks of 500.00 in 2019, 13 in each quarter, each subject to FUTA.
    void PayWeekly() {
        const vb::Date first = vb::DateValue("1/4/2019");
        for (int week = 0; week < 52; ++week)
            AddCheck("Ann", modProbDomainFinancial::ShortDateText(first + 7.0 * week), Dollars(500),
                     "FIT|10|0|Soc. Sec.|31|31|Medicare|7.25|7.25|FUTA|0|3|");
    }
    // The last rows of the statement, as descriptions.
    QStringList LastDescriptions(int n) const { return Descriptions().mid(rows.RowCount() - n); }
};

const QStringList kNote940EZ = {" ", "Note: Rows follow Form 940-EZ", "of 2005, its last edition; for",
                                "later years file Form 940."};
const QStringList kNote940 = {" ", "Note: Rows follow the 2005", "edition of Form 940; later",
                              "editions number lines differently."};
const QStringList kNote941 = {" ", "Note: Rows follow Form 941", "(Rev. January 2004); later",
                              "editions number lines differently."};
const QStringList kNoteScheduleH = {" ", "Note: Rows follow the 2010", "edition of Schedule H; later",
                                    "editions number lines differently."};

} // namespace

// A tax line: the exact product rounded once to the cent, a half cent away from zero;
// never first to the fourth decimal, which turns a product just under a half cent up.
TEST(TaxLine, RoundsTheExactProductOnceToTheCent) {
    using modFinStmnts::detail::TaxLine;
    const struct {
        const char *wages, *rate, *expected;
    } cases[] = {
        {"8557.87", "0.054", "462.12"}, // 462.12498 (462.1250 at four places)
        {"353.62", "0.029", "10.25"},   // 10.25498
        {"2.87", "0.054", "0.15"},      // 0.15498
        {"0.25", "0.062", "0.02"},      // 0.0155: an exact half goes up
        {"0.75", "0.062", "0.05"},      // 0.0465: up, not to the even cent
        {"-0.75", "0.062", "-0.05"},    // a negative wage line: away from zero
        {"0.75", "-0.062", "-0.05"},
        {"-2.87", "0.054", "-0.15"},
        {"7000", "0.006", "42"},
        {"0.0049", "1", "0"},           // the wages' own fourth decimal: under a half cent
        {"0.005", "1", "0.01"},
        {"0", "0.062", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaxLine(*Currency::parse(c.wages), *Currency::parse(c.rate)), *Currency::parse(c.expected))
            << c.wages << " x " << c.rate;
    // Exact far above a trillion, where a double holds no cents.
    EXPECT_EQ(TaxLine(Currency::fromRaw(98765432101234567), *Currency::parse("0.062")),
              Currency::fromCents(61234567902765));
    EXPECT_EQ(errorNumberOf([] { (void)TaxLine(Currency::fromRaw(INT64_MAX), Currency::fromUnits(2)); }),
              vb::errOverflow);
}

TEST_F(TaxForms, AnnualFUTAFormsOfFiftyTwoWeeklyChecks) {
    PayWeekly();
    struct Case {
        const char *rate, *net;
        const char *tax, *q1, *q2, *taxRow, *futaRow, *creditRow, *futaTax, *credit;
    };
    const Case cases[] = {
        {"0.062", "0.008", "$56.00", "$52.00", "$4.00", "Taxable wages x 0.008).", "FUTA tax (taxable wages x 0.062).",
         "Maximum credit (taxable wages x 0.054).", "$434.00", "$378.00"},
        {"0.06", "0.006", "$42.00", "$39.00", "$3.00", "Taxable wages x 0.006).", "FUTA tax (taxable wages x 0.06).",
         "Maximum credit (taxable wages x 0.054).", "$420.00", "$378.00"},
    };
    for (const Case& c : cases) {
        UseRates(c.rate, c.net);
        Statement("Form 940EZ", "Ann", "1/1/2019", "12/31/2019");
        EXPECT_EQ(rows.Description(1), "FORM 940EZ");
        EXPECT_EQ(Amount("Total payments for services."), "$26,000.00");
        EXPECT_EQ(Amount("Pay greater than 7K per employee."), "$19,000.00");
        EXPECT_EQ(Amount("Total payments less exempt and excess payments."), "$7,000.00");
        EXPECT_EQ(Amount(c.taxRow), c.tax);
        EXPECT_EQ(Amount("FUTA tax less deposits for year (" + QString(c.tax) + " - deposits)..."), " ");
        EXPECT_EQ(Amount("First Quarter."), c.q1);
        EXPECT_EQ(Amount("Second Quarter."), c.q2);
        EXPECT_EQ(Amount("Third Quarter."), "$0.00");
        EXPECT_EQ(Amount("Fourth Quarter."), "$0.00");
        EXPECT_EQ(Amount("Total for year."), c.tax);
        EXPECT_EQ(Amount("Note: Quarterly"), " ");
        EXPECT_EQ(LastDescriptions(4), kNote940EZ);
        EXPECT_EQ(rows.SelectedRow(), 1);

        Statement("Form 940", "All Assistants", "1/1/2019", "12/31/2019");
        ASSERT_EQ(rows.RowCount(), 42);
        EXPECT_EQ(Amount("Total payments."), "$26,000.00");
        EXPECT_EQ(Amount("Payments greater than 7K per employee."), "$19,000.00");
        EXPECT_EQ(Amount("Total payments less exempt and excess."), "$7,000.00");
        EXPECT_EQ(Amount(c.futaRow), c.futaTax);
        EXPECT_EQ(Amount(c.creditRow), c.credit);
        EXPECT_EQ(Amount("First Quarter."), c.q1);
        EXPECT_EQ(Amount("Second Quarter."), c.q2);
        EXPECT_EQ(LastDescriptions(4), kNote940);
    }
    // Quarters always cover the start date's calendar year.
    Statement("Form 940", "Ann", "4/1/2019", "6/30/2019");
    EXPECT_EQ(Amount("Total payments."), "$6,500.00");
    EXPECT_EQ(Amount("Payments greater than 7K per employee."), "$0.00");
    EXPECT_EQ(Amount("First Quarter."), "$39.00");
}

TEST_F(TaxForms, Form940EZCountsEmployerContributionsOfTheNamedTaxOnly) {
    SetTaxSetting("SUIWithholdingName", "SUI");
    SetTaxSetting("SUIState", "CA");
    AddCheck("Ann", "3/1/2019", Dollars(500), "FIT|10|0|SUI|2.50|7.00|City SUI|1|1|");
    AddCheck("Ann", "3/8/2019", Dollars(500), "sui|0|3|");
    Statement("Form 940EZ", "Ann", "1/1/2019", "12/31/2019");
    EXPECT_EQ(Amount("Contributions to SUI fund."), "$10.00");
    EXPECT_EQ(Amount("The state name where you pay UI contributions."), "CA");
    EXPECT_EQ(Amount("The state UI reporting number."), " ");
    EXPECT_EQ(Amount("Total payments for services."), "$0.00");
}

TEST_F(TaxForms, ScheduleH) {
    SetTaxSetting("SUIWithholdingName", "SUI");
    SetTaxSetting("SUIReportingNumber", "123-4567");
    AddCheck("Ann", "3/1/2019", Dollars(100),
             "Soc. Sec.|6.2|6.2|Medicare|1.45|1.45|FIT|10|0|FUTA|0|0.6|SUI|2.50|7.00|");
    AddCheck("Bob", "3/2/2019", Dollars(400), "FUTA|0|2.4|", Dollars(25));
    Statement("Form 1040 Schedule H", "All Assistants", " 1/1/2019", "12/31/2019 ");
    ASSERT_EQ(rows.RowCount(), 46);
    EXPECT_EQ(rows.Description(2), "1/1/2019 TO 12/31/2019");
    EXPECT_EQ(Amount("Soc. Sec. wages."), "$100.00");
    EXPECT_EQ(Amount("Soc. Sec. taxes."), "$12.40");
    EXPECT_EQ(Amount("Medicare taxes."), "$2.90");
    EXPECT_EQ(Amount("FIT withheld."), "$10.00");
    EXPECT_EQ(Amount("EIC payments."), "$25.00");
    EXPECT_EQ(Amount("Net taxes."), "$0.30");
    EXPECT_EQ(rows.Description(14), "Total cash wages of $1,000 or more in any");
    EXPECT_EQ(rows.Amount(14), " ");
    EXPECT_EQ(rows.Description(15), "     calendar quarter of this or last year?");
    EXPECT_EQ(rows.Amount(15), "Yes/No");
    EXPECT_EQ(Amount("State reporting number."), "123-4567");
    EXPECT_EQ(Amount("Contributions paid to SUI fund."), "$7.00");
    EXPECT_EQ(Amount("Wages subject to FUTA."), "$475.00");
    EXPECT_EQ(Amount("FUTA tax."), "$2.85");
    EXPECT_EQ(Amount("FUTA tax plus net taxes."), "$3.15");
    EXPECT_EQ(LastDescriptions(6), (QStringList{"Note: See Schedule H", "Instructions for help."} + kNoteScheduleH));

    // 500.00 of FUTA wages at the net rate 0.006.
    AddCheck("Bob", "3/3/2019", Dollars(25), "FUTA|0|0|");
    Statement("Form 1040 Schedule H", "All Assistants", "1/1/2019", "12/31/2019");
    EXPECT_EQ(Amount("Wages subject to FUTA."), "$500.00");
    EXPECT_EQ(Amount("FUTA tax."), "$3.00");
}

// Each line to the cent as shown; a total adds the lines shown above it, as on the paper form.
TEST_F(TaxForms, TotalsAddTheLinesAsShown) {
    AddCheck("Ann", "1/10/2019", Cents(1010), "Soc. Sec.|0.63|0.63|Medicare|0.15|0.15|");
    Statement("Form 1040 Schedule H", "Ann", "1/1/2019", "3/31/2019");
    EXPECT_EQ(Amount("Soc. Sec. taxes."), "$1.25"); // 1.2524
    EXPECT_EQ(Amount("Medicare taxes."), "$0.29");  // 0.2929
    EXPECT_EQ(Amount("Total Soc. Sec., Medicare, FIT taxes."), "$1.54");
    EXPECT_EQ(Amount("Net taxes."), "$1.54");
    EXPECT_EQ(Amount("FUTA tax plus net taxes."), "$1.54");

    Statement("Form 941", "Ann", "1/1/2019", "3/31/2019");
    EXPECT_EQ(Amount("Taxable wages  x 0.124."), "$1.25");
    EXPECT_EQ(Amount("Taxable wages and tips x 0.029."), "$0.29");
    EXPECT_EQ(Amount("Total Soc. Sec. and Medicare taxes."), "$1.54");
    EXPECT_EQ(Amount("Total taxes."), "$1.54");
    EXPECT_EQ(Amount("Total taxes less EIC payments."), "$1.54");
    EXPECT_EQ(Amount("     January 2019"), "$1.54");
    EXPECT_EQ(Amount("Total for period"), "$1.54");
    EXPECT_EQ(Amount("Note: Some totals"), "<none>");

    // Two quarters of 0.0645 each: $0.06 and $0.06, a year of $0.12.
    UseRates("0.06", "0.006");
    AddCheck("Bob", "2/1/2019", Cents(1075), "FUTA|0|0.06|");
    AddCheck("Bob", "5/1/2019", Cents(1075), "FUTA|0|0.06|");
    for (const char* form : {"Form 940", "Form 940EZ"}) {
        Statement(form, "Bob", "1/1/2019", "12/31/2019");
        EXPECT_EQ(Amount("First Quarter."), "$0.06") << form;
        EXPECT_EQ(Amount("Second Quarter."), "$0.06") << form;
        EXPECT_EQ(Amount("Total for year."), "$0.12") << form;
    }
    EXPECT_EQ(Amount("Taxable wages x 0.006)."), "$0.13"); // 0.129 of the year's 21.50
}

// A tax line is its wage line times the rate, rounded once to the cent: a product just
// under a half cent is shown a cent low, one at a half cent a cent high.
TEST_F(TaxForms, TaxLinesRoundTheExactProductOnceToTheCent) {
    UseRates("0.06", "0.006");
    AddCheck("Ann", "1/10/2019", Cents(35362), "Soc. Sec.|21.92|21.92|Medicare|5.13|5.13|FUTA|0|2.12|");
    Statement("Form 941", "Ann", "1/1/2019", "3/31/2019");
    EXPECT_EQ(Amount("Taxable wages  x 0.124."), "$43.85");          // 43.84888
    EXPECT_EQ(Amount("Taxable wages and tips x 0.029."), "$10.25"); // 10.25498
    EXPECT_EQ(Amount("Total Soc. Sec. and Medicare taxes."), "$54.10");
    EXPECT_EQ(Amount("     January 2019"), "$54.10");
    EXPECT_EQ(Amount("Total for period"), "$54.10");
    Statement("Form 1040 Schedule H", "Ann", "1/1/2019", "3/31/2019");
    EXPECT_EQ(Amount("Soc. Sec. taxes."), "$43.85");
    EXPECT_EQ(Amount("Medicare taxes."), "$10.25");
    EXPECT_EQ(Amount("FUTA tax."), "$2.12"); // 2.12172
    EXPECT_EQ(Amount("FUTA tax plus net taxes."), "$56.22");

    // 8,557.87 of FUTA wages: the credit at 0.054 is 462.12498.
    AddCheck("Bob", "2/1/2019", Dollars(7000), "FUTA|0|42|");
    AddCheck("Cid", "2/1/2019", Cents(120425), "FUTA|0|7.23|");
    Statement("Form 940", "All Assistants", "1/1/2019", "12/31/2019");
    EXPECT_EQ(Amount("Total payments less exempt and excess."), "$8,557.87");
    EXPECT_EQ(Amount("FUTA tax (taxable wages x 0.06)."), "$513.47");
    EXPECT_EQ(Amount("Maximum credit (taxable wages x 0.054)."), "$462.12");
    EXPECT_EQ(Amount("First Quarter."), "$51.35"); // 51.34722

    // At a half cent: 1.25 x 0.124 = 0.155, 1.25 x 0.029 = 0.03625.
    AddCheck("Dee", "4/1/2019", Cents(125), "Soc. Sec.|0.08|0.08|Medicare|0.02|0.02|");
    Statement("Form 1040 Schedule H", "Dee", "4/1/2019", "6/30/2019");
    EXPECT_EQ(Amount("Soc. Sec. taxes."), "$0.16");
    EXPECT_EQ(Amount("Medicare taxes."), "$0.04");
    EXPECT_EQ(Amount("Net taxes."), "$0.20");
}

// A range across January 1: each year's wages against that year's base.
TEST_F(TaxForms, Form940AcrossJanuaryFirst) {
    AddCheck("Ann", "12/15/23", Dollars(6000), "FUTA|0|0|");
    AddCheck("Ann", "1/15/24", Dollars(6000), "FUTA|0|0|");
    Statement("Form 940", "Ann", "12/1/23", "1/31/24");
    EXPECT_EQ(Amount("Total payments."), "$12,000.00");
    EXPECT_EQ(Amount("Payments greater than 7K per employee."), "$0.00");
    EXPECT_EQ(Amount("Total payments less exempt and excess."), "$12,000.00");
    // Inside one year the excess is as before.
    AddCheck("Ann", "1/20/24", Dollars(6000), "FUTA|0|0|");
    Statement("Form 940", "Ann", "1/1/24", "12/31/24");
    EXPECT_EQ(Amount("Payments greater than 7K per employee."), "$5,000.00");
}

TEST_F(TaxForms, Form941SplitsTipsFromWages) {
    AddCheck("Ann", "1/10/2019", Dollars(500), "FIT|20|0|Soc. Sec.|31|31|Medicare|7.25|7.25|FIT|5|0|", {}, "Tips'40''");
    AddCheck("ann", "1/11/2019", Dollars(100), "Soc. Sec.|6.2|6.2|", {}, "Cash Tip'30''");
    AddCheck("Bob", "1/12/2019", Dollars(300), "SIT|3|0|", Dollars(10));
    Statement("Form 941", "All Assistants", "1/1/2019", "1/31/2019");
    EXPECT_EQ(Amount("Number of employees."), "1");
    EXPECT_EQ(Amount("Total compensation."), "$600.00");
    EXPECT_EQ(Amount("Total income tax withheld."), "$25.00");
    EXPECT_EQ(Amount("Taxable Soc. Sec. wages."), "$560.00");
    EXPECT_EQ(Amount("Taxable wages  x 0.124."), "$69.44");
    EXPECT_EQ(Amount("Taxable Soc. Sec. tips."), "$40.00");
    EXPECT_EQ(Amount("Taxable tips x 0.124."), "$4.96");
    EXPECT_EQ(Amount("Taxable Medicare wages and tips."), "$500.00");
    EXPECT_EQ(Amount("Taxable wages and tips x 0.029."), "$14.50");
    EXPECT_EQ(Amount("EIC Payments to employees."), "$10.00");
    EXPECT_EQ(Amount("Total taxes less EIC payments."), "$103.90");
    EXPECT_EQ(Amount("     January 2019"), "$103.90");
    EXPECT_EQ(Amount("Total for period"), "$103.90");
}

TEST_F(TaxForms, Form941TipsAreMeasuredAfterTheRowsWages) {
    // Base 132,900: 132,400 paid before, then 460 of wages and 100 of tips.
    AddCheck("Ann", "1/3/2019", Dollars(132400), "Soc. Sec.|0|0|");
    AddCheck("Ann", "2/1/2019", Dollars(560), "Soc. Sec.|0|0|", {}, "Tip'60''Tips'40''");
    Statement("Form 941", "Ann", "2/1/2019", "2/28/2019");
    EXPECT_EQ(Amount("Taxable Soc. Sec. wages."), "$460.00");
    EXPECT_EQ(Amount("Taxable Soc. Sec. tips."), "$40.00");
}

TEST_F(TaxForms, Form941MeasuresEachPayeeYearAndSameDayCheckApart) {
    // Base 132,900, each payee counted from January 1 of the check's year; a
    // check of the same day counts only after the checks entered before it.
    AddCheck("Ann", "12/20/2018", Dollars(132000), "Soc. Sec.|0|0|");
    AddCheck("Ann", "12/28/2018", Dollars(1000), "Soc. Sec.|0|0|"); // 900 below the base
    AddCheck("Ann", "1/4/2019", Dollars(1000), "Soc. Sec.|0|0|");   // a new year
    AddCheck("Bob", "12/28/2018", Dollars(132800), "Soc. Sec.|0|0|");
    AddCheck("bob", "12/28/2018", Dollars(300), "Soc. Sec.|0|0|"); // 100 below the base
    AddCheck("Bob", "12/29/2018", Dollars(50), "FIT|5|0|");        // not subject
    Statement("Form 941", "All Assistants", "12/1/2018", "1/31/2019");
    EXPECT_EQ(Amount("Taxable Soc. Sec. wages."), "$266,800.00");
    // The same figures as measured one check at a time, outside a statement.
    const TaxRateDictionary rates = clsFederalTaxes().GetDictionaryOfTaxRates();
    QString bob = "Bob", day = "12/28/2018";
    EXPECT_EQ(fs.GetSSTaxableAmount(rates, bob, day, Dollars(300), 1000000), Dollars(0));
    EXPECT_EQ(fs.GetSSTaxableAmount(rates, bob, day, Dollars(300), 0), Dollars(300));
    QString ann = "ann", newYear = "1/4/2019";
    EXPECT_EQ(fs.GetSSTaxableAmount(rates, ann, newYear, Dollars(1000), 0), Dollars(1000));
}

TEST_F(TaxForms, Form941CarriesNegativeMonths) {
    AddCheck("Ann", "1/15/2019", Dollars(500), "FIT|10|0|", Dollars(200));
    AddCheck("Ann", "2/15/2019", Dollars(100), "FIT|50|0|");
    AddCheck("Ann", "3/15/2019", Dollars(1000), "FIT|200|0|");
    Statement("Form 941", "Ann", "1/1/2019", "3/31/2019");
    EXPECT_EQ(Amount("     January 2019"), "$0.00");
    EXPECT_EQ(Amount("     February 2019"), "$0.00");
    EXPECT_EQ(Amount("     March 2019"), "$60.00");
    EXPECT_EQ(Amount("Total for period"), "$60.00");
    EXPECT_EQ(Amount("Total taxes less EIC payments."), "$60.00");
    EXPECT_EQ(Amount("Note: Some totals"), "<none>");
    EXPECT_EQ(Amount("Note: There is a remaining"), "<none>");
    EXPECT_EQ(LastDescriptions(11), (QStringList{" ", "Note: Monthly summary", "may not be required.", " ",
                                                 "Note: See Form 941", "Instructions for", "help."} +
                                     kNote941));

    // The excess outlasts the range: the remaining adjustment and the differing totals.
    Statement("Form 941", "Ann", "1/1/2019", "2/28/2019");
    EXPECT_EQ(Amount("Total for period"), "$0.00");
    EXPECT_EQ(Amount("Total taxes less EIC payments."), "($140.00)");
    EXPECT_EQ(Amount("adjustment of ($140.00) for"), " ");
    EXPECT_EQ(Amount("Note: Some totals"), " ");
}

TEST_F(TaxForms, Form941MonthsAndNotes) {
    AddCheck("Ann", "1/10/2019", Dollars(5000), "FIT|100|0|");
    AddCheck("Ann", "4/10/2019", Dollars(5000), "FIT|2500|0|");
    // A range from the 15th takes its months whole.
    Statement("Form 941", "Ann", "1/15/2019", "3/31/2019");
    EXPECT_EQ(Amount("Total income tax withheld."), "$0.00");
    EXPECT_EQ(Amount("     January 2019"), "$100.00");
    EXPECT_EQ(Amount("     March 2019"), "$0.00");
    EXPECT_EQ(Amount("Note: Some totals"), " ");

    // NET of exactly 2,500.00: no monthly-summary note and no help note.
    Statement("Form 941", "Ann", "4/1/2019", "4/30/2019");
    EXPECT_EQ(Amount("Total taxes less EIC payments."), "$2,500.00");
    EXPECT_EQ(Amount("Note: Monthly summary"), "<none>");
    EXPECT_EQ(Amount("Note: See Form 941"), "<none>");
    EXPECT_EQ(LastDescriptions(5), QStringList{"Total for period"} + kNote941);

    // An unreadable date: the rows of no journal row, no month rows.
    Statement("Form 941", "Ann", "4/1/2019", "later");
    EXPECT_EQ(Amount("Total income tax withheld."), "$0.00");
    EXPECT_EQ(rows.Description(30), "Total for period");
    EXPECT_EQ(Amount("Number of employees."), "0");
    // An end before the start lists no month.
    Statement("Form 941", "Ann", "4/1/2019", "3/1/2019");
    EXPECT_EQ(rows.Description(30), "Total for period");
}

TEST_F(TaxForms, FUTAWagesOfAQuarterCountEarlierFUTARowsByName) {
    AddCheck("Ann", "2/1/2019", Dollars(6800), "City FUTA|0|0|");
    AddCheck("Ann", "2/2/2019", Dollars(100), "futa|0|0|");
    AddCheck("Ann", "5/1/2019", Dollars(7000), "FUTA|0|0|");
    const TaxRateDictionary rates = clsFederalTaxes().GetDictionaryOfTaxRates();
    QString payee = "Ann", from = "4/1/2019", to = "6/30/2019";
    EXPECT_EQ(fs.GetFUTAWagesUpToBase(rates, payee, from, to), Dollars(6900));
    from = "1/1/2019";
    to = "12/31/2019";
    EXPECT_EQ(fs.GetFUTAWagesOverBase(rates, payee, from, to), Dollars(100));
}
