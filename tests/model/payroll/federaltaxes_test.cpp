// Federal tax file, tax tables, federal withholding and employer taxes.
#include "model/payroll/federaltaxes.h"

#include "core/folders.h"
#include "model/payroll/financial.h"
#include "model/payroll/payrolltestfixture.h"
#include "unprivileged.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using modProbDomainFinancial::AnnualToPeriodAmount;
using vb::Currency;

namespace {


// The worked example's figures: exemption 5,200 a year (100 a week), Social Security
// base 1,000 at 6.2 percent, FUTA base 1,000, EIC limits 30,000 and 1,000.
const QString kFitExample = "0|0|0|5200|0|10|26000|2080|20|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|";
// Rows are triples of yearly figures, divided by the pay periods on lookup. In the first row the
// 20 is a percentage. The second holds a flat 1,040 a year (20 a week) from 5,200, and the third
// takes 10 percent of the excess over 10,400 off that 1,040.
const QString kEicExample = "0|20|0|5200|1040|0|10400|1040|10|0|0|0|0|0|0|0|0|0|";

// Builds a whole tax file of 23 fields: the year, 16 single figures, then three withholding tables
// and three EIC tables. The tables in each group are equal, so a test using this file cannot tell
// which of the three was chosen. Only the EIC wage limit varies.
QString ExampleFile(const QString& eicWageLimit = "30000") {
    QStringList f = {"2024", "5200",  "1000", "0.062", "0.062",      "0.124",    "0.0145",   "0.0145",
                     "0.029", "1000", eicWageLimit, "30000", "1000", "1000", "0.06", "0.054", "0.006",
                     kFitExample, kFitExample, kFitExample, kEicExample, kEicExample, kEicExample};
    // The final backtick is part of the format. The revert test chops it off, and the file is then
    // refused.
    return f.join('`') + '`';
}

// An alias of the shared fixture, so that these tests run under a suite name of their own.
class FederalTaxes : public PayrollFixture {};

} // namespace

// Plain TEST, because the function is free of files and message boxes and needs no fixture.
TEST(PayPeriods, AnnualAmountPerPeriod) {
    struct Case {
        float annual;
        const char* period;
        int decimals;
        float expected;
    };
    // Yearly amounts are divided by 52, 26, 24, 12, 4, 2, 260 or 1, whatever the case of the
    // period's name. The result is rounded to the given decimals: 4,200 / 52 = 80.769 gives 80.77,
    // and 13,500 / 52 = 259.6 gives 260 at none. A misspelt or empty period gives 0 rather than an
    // error.
    const Case cases[] = {
        {5200, "Weekly", 2, 100.0f},         {5200, "weekly", 2, 100.0f},   {4200, "Weekly", 2, 80.77f},
        {2600, "Biweekly", 2, 100.0f},       {2400, "Semimonthly", 2, 100.0f}, {1200, "Monthly", 2, 100.0f},
        {400, "QUARTERLY", 2, 100.0f},       {200, "Semiannually", 2, 100.0f}, {2600, "Daily", 2, 10.0f},
        {1234.5678f, "Annually", 2, 1234.57f}, {13500, "Weekly", 0, 260.0f}, {5200, "Weekley", 2, 0.0f},
        {5200, "", 2, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AnnualToPeriodAmount(c.annual, c.period, c.decimals), c.expected) << c.period;
    // Daily is 260 working days, not 365.
    EXPECT_FLOAT_EQ(AnnualToPeriodAmount(26000, "Daily", 2), 100.0f);
    // A half goes to the even digit.
    EXPECT_FLOAT_EQ(AnnualToPeriodAmount(2.5f, "Annually", 0), 2.0f);
    // Together with 2.5 this pins the rounding rule: rounding halves up would turn 2.5 into 3, and
    // cutting off would turn 3.5 into 3.
    EXPECT_FLOAT_EQ(AnnualToPeriodAmount(3.5f, "Annually", 0), 4.0f);
}

TEST_F(FederalTaxes, StandardTableWorkedExample) {
    clsStandardTable table;
    table.setTableData(kFitExample);
    // By the week the top row reads 500, 40 and 20 percent, so 600 gives 40 + 20% of 100 = 60.
    EXPECT_FLOAT_EQ(table.Lookup(600, "Weekly", true, 0, 2), 60.0f);
    // On the threshold both rows agree: 10 percent of the 400 above 100 is 40, the same as the
    // upper row's base amount.
    EXPECT_FLOAT_EQ(table.Lookup(500, "Weekly", true, 0, 2), 40.0f);
    EXPECT_FLOAT_EQ(table.Lookup(50, "Weekly", true, 0, 2), 0.0f);
    // A payment below the first threshold matches no row and gives 0, not a negative tax.
    EXPECT_FLOAT_EQ(table.Lookup(-1, "Weekly", true, 0, 2), 0.0f);
    EXPECT_TRUE(msgBoxes.empty());

    // The same table without its final "|" reads the same.
    clsStandardTable unterminated;
    unterminated.setTableData(kFitExample.chopped(1));
    EXPECT_FLOAT_EQ(unterminated.Lookup(600, "Weekly", true, 0, 2), 60.0f);
    // The text is handed back as it was set; no closing separator is added.
    EXPECT_EQ(unterminated.TableData(), kFitExample.chopped(1));
}

TEST_F(FederalTaxes, StandardTableThresholdAndOddRows) {
    // A payment on a threshold takes the higher row only when the minimum is included.
    clsStandardTable table;
    // The yearly 3,000 replaces the example's 2,080 so that the two rows differ at 500 a week: the
    // upper gives 3,000 / 52 = 57.69, the lower 10 percent of 400 = 40.
    table.setTableData("0|0|0|5200|0|10|26000|3000|20|");
    EXPECT_FLOAT_EQ(table.Lookup(500, "Weekly", true, 0, 2), 57.69f);
    EXPECT_FLOAT_EQ(table.Lookup(500, "Weekly", false, 0, 2), 40.0f);

    // A zero threshold in the middle never applies, whatever its other numbers.
    clsStandardTable middle;
    middle.setTableData("0|0|0|0|999|50|5200|0|10|");
    // If the zero row in the middle applied, 50 would be taxed at its 50 percent with 999 / 52 on
    // top. The first row applies instead, at 0 percent.
    EXPECT_FLOAT_EQ(middle.Lookup(50, "Weekly", true, 0, 2), 0.0f);
    EXPECT_FLOAT_EQ(middle.Lookup(200, "Weekly", true, 0, 2), 10.0f);

    // One number: a warning, and no complete row to apply.
    clsStandardTable tooShort;
    // Rows need three numbers each. The standard table accepts the odd text with a warning, while
    // the EIC table throws on a wrong count.
    tooShort.setTableData("5|");
    // An assertion, because the next check reads the first element and must not run on an empty
    // list.
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt,
              "Warning! Data validation failure.\r\nConfirm your tax table and try again.   \r\n\r\n");
    EXPECT_FLOAT_EQ(tooShort.Lookup(1000, "Weekly", true, 0, 2), 0.0f);

    // Numbers may carry the editor's currency and percent formatting.
    clsStandardTable formatted;
    formatted.setTableData("$0.00|$0.00|0.0000%|$5,200.00|$0.00|10.0000%|$26,000.00|$2,080.00|20.0000%|");
    EXPECT_FLOAT_EQ(formatted.Lookup(600, "Weekly", true, 0, 2), 60.0f);

    clsStandardTable broken;
    // Setting the text succeeds even with a word as a threshold. The error comes only from the
    // lookup, where the cell has to become a number.
    broken.setTableData("0|0|0|abc|0|10|");
    EXPECT_THROW(broken.Lookup(600, "Weekly", true, 0, 2), vb::VBError);
}

TEST_F(FederalTaxes, EICTableWorkedExample) {
    clsEICTable table;
    table.setTableData(kEicExample);
    // 50 lies in the first row, which pays 20 percent of the wages: 10.
    EXPECT_FLOAT_EQ(table.Lookup(50, "Weekly"), 10.0f);
    // At 100 the flat row begins with 1,040 / 52 = 20, the amount that 20 percent has reached by
    // then, so the payment does not jump.
    EXPECT_FLOAT_EQ(table.Lookup(100, "Weekly"), 20.0f);
    EXPECT_FLOAT_EQ(table.Lookup(150, "Weekly"), 20.0f);
    // The third row starts at 200 a week and pays 20 less 10 percent of the excess: 20 - 10 = 10.
    EXPECT_FLOAT_EQ(table.Lookup(300, "Weekly"), 10.0f);
    // 20 less 10 percent of 300 would be -10; the result stops at 0.
    EXPECT_FLOAT_EQ(table.Lookup(500, "Weekly"), 0.0f);

    // One number fewer and one more than the 18 that make six full rows.
    for (const QString& wrong : {QString("0|").repeated(17), QString("0|").repeated(19)}) {
        clsEICTable bad;
        try {
            bad.setTableData(wrong);
            // Reached only when no error was thrown; without it a table that accepts the wrong
            // count would pass this part unnoticed.
            ADD_FAILURE() << "no error for " << wrong.count('|') << " numbers";
        } catch (const vb::VBError& e) {
            EXPECT_EQ(e.number(), 93);
        }
        // The refused text is not kept, so the table stays empty and looks up to 0.
        EXPECT_EQ(bad.TableData(), "");
        EXPECT_FLOAT_EQ(bad.Lookup(50, "Weekly"), 0.0f);
    }
    // A wrong count is reported by the error alone, with no message box for the user.
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(FederalTaxes, WageBaseTaxesAreInclusiveAndStopAtTheBase) {
    WriteFederalTaxFile(ExampleFile());
    clsFederalTaxes fed;
    // Base 1,000 at 6.2 percent: reaching the base exactly taxes all; crossing it taxes the part below.
    EXPECT_EQ(fed.GetSocialSecurityWithholding(Cents(20000), Cents(80000)), Cents(1240));
    // The second argument is what was paid earlier in the year. With 900 paid, only 100 of the 200
    // lies below the base: 100 x 0.062 = 6.20.
    EXPECT_EQ(fed.GetSocialSecurityLiability(Cents(20000), Cents(90000)), Cents(620));
    EXPECT_EQ(fed.GetSocialSecurityWithholding(Cents(20000), Cents(100000)), Cents(0));
    // Raw units are ten-thousandths, so 29000 is 2.90, which is 200 at 1.45 percent.
    EXPECT_EQ(fed.GetMedicareWithholding(Cents(20000), Cents(80000)), Currency::fromRaw(29000));
    EXPECT_EQ(fed.GetMedicareLiability(Cents(20000), Cents(90000)), Currency::fromRaw(14500));
    // With 1,200 already paid the room below the base would be -200; the tax is 0, not a refund.
    EXPECT_EQ(fed.GetMedicareLiability(Cents(20000), Cents(120000)), Cents(0));
    // FUTA at the net rate (0.6 percent) up to its base.
    EXPECT_EQ(fed.GetFUTALiability(Cents(20000), Cents(80000)), Cents(120));
    EXPECT_EQ(fed.GetFUTALiability(Cents(20000), Cents(90000)), Cents(60));
    EXPECT_EQ(fed.GetFUTALiability(Cents(20000), Cents(100000)), Cents(0));
    // A negative check below the base gives a negative tax.
    EXPECT_EQ(fed.GetSocialSecurityWithholding(Cents(-10000), Cents(50000)), Cents(-620));
}

TEST_F(FederalTaxes, FITWorkedExample) {
    WriteFederalTaxFile(ExampleFile());
    clsFederalTaxes fed;
    // Two allowances of 100 a week leave 600 of the 800, and the table gives 60.00 on that, as in
    // the table test.
    EXPECT_EQ(fed.GetFITWithholding(Cents(80000), "Single", 2, "Weekly"), Cents(6000));
    EXPECT_EQ(fed.GetFITWithholding(Cents(80000), "married", 2, "Weekly"), Cents(6000));
    // This status skips the table and withholds nothing, whatever the wages.
    EXPECT_EQ(fed.GetFITWithholding(Cents(80000), "Not Filing", 2, "Weekly"), Cents(0));
    // More allowances than wages.
    EXPECT_EQ(fed.GetFITWithholding(Cents(10000), "Single", 3, "Weekly"), Cents(0));
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(FederalTaxes, EICPaymentWorkedExample) {
    WriteFederalTaxFile(ExampleFile());
    clsFederalTaxes fed;
    // The table gives 10.00 for 300 a week, and nothing has been paid so far to reduce it.
    EXPECT_EQ(fed.GetEICPayment(Cents(30000), Cents(0), Cents(0), "Weekly", 0), Cents(1000));
    // 995 of the yearly 1,000 has been paid out already, so only 5.00 of the 10.00 remains.
    EXPECT_EQ(fed.GetEICPayment(Cents(30000), Cents(0), Cents(99500), "Weekly", 0), Cents(500));
    EXPECT_EQ(fed.GetEICPayment(Cents(30000), Cents(0), Cents(100000), "Weekly", 0), Cents(0));
    EXPECT_EQ(fed.GetEICPayment(Cents(30000), Cents(0), Cents(120000), "Weekly", 0), Cents(0));
    // Last argument 3 pays nothing, while 0 pays from a table.
    EXPECT_EQ(fed.GetEICPayment(Cents(30000), Cents(0), Cents(0), "Weekly", 3), Cents(0));

    // The first object read its file when it was constructed, so the changed limit needs a new
    // object.
    WriteFederalTaxFile(ExampleFile("250"));
    clsFederalTaxes limited;
    // The wage limit cuts the 300 to 250 before the lookup: 20 less 10 percent of the 50 above 200
    // is 15.00.
    EXPECT_EQ(limited.GetEICPayment(Cents(30000), Cents(0), Cents(0), "Weekly", 0), Cents(1500));
}

TEST_F(FederalTaxes, ShippedTemplateMatchesIRS2019) {
    // The template has to be in place first, since the constructor already loads the figures.
    InstallTemplate();
    clsFederalTaxes fed;
    EXPECT_TRUE(msgBoxes.empty()) << "the template must load without the revert warning";
    EXPECT_EQ(fed.FederalTaxYear, "2019");

    // IRS percentage method: 64.11. The IRS rounds its weekly table (allowance 80.80,
    // bounds such as 260.00 and 18.70); the annual table divided here gives 80.77,
    // 259.62 and 18.65, so the result lies a few cents off (64.07).
    const Currency weekly = fed.GetFITWithholding(Cents(80000), "Single", 2, "Weekly");
    // Takes the absolute difference in raw units, so a result up to five cents off on either side
    // passes.
    EXPECT_LE((weekly - Cents(6411)).raw() < 0 ? -(weekly - Cents(6411)).raw() : (weekly - Cents(6411)).raw(),
              Cents(5).raw())
        << weekly.toPlainString().toStdString();
    // Two allowances of 4,200 leave 91,600 of the 100,000 to be looked up in the yearly table.
    EXPECT_EQ(fed.GetFITWithholding(Cents(10000000), "Married", 2, "Annually"), Cents(927300));
    EXPECT_EQ(fed.GetFITWithholding(Cents(5000000), "Single", 0, "Annually"), Cents(602250));
    EXPECT_EQ(fed.GetFITWithholding(Cents(5000000), "Head of Household", 0, "Annually"), Cents(602250));

    // Social Security crossing its wage base within one check: only the part below 132,900.
    EXPECT_EQ(fed.GetSocialSecurityWithholding(Cents(150000), Cents(13200000)), Cents(5580));
    // The earlier pay equals the base exactly, which leaves no room for this check.
    EXPECT_EQ(fed.GetSocialSecurityLiability(Cents(150000), Cents(13290000)), Cents(0));
    // FUTA stops at 7,000.
    EXPECT_EQ(fed.GetFUTALiability(Cents(20000), Cents(690000)), Cents(60));
    EXPECT_EQ(fed.GetFUTALiability(Cents(20000), Cents(700000)), Cents(0));
    // Even with 500,000 paid earlier the whole 1,000 is taxed: 14.50.
    EXPECT_EQ(fed.GetMedicareWithholding(Cents(100000), Cents(50000000)), Cents(1450));
    // Advance EIC ended: nothing is paid.
    EXPECT_EQ(fed.GetEICPayment(Cents(30000), Cents(0), Cents(0), "Weekly", 0), Cents(0));

    const TaxRateDictionary d = fed.GetDictionaryOfTaxRates();
    // The reads below depend on the set of keys, and the first and last key pin the order in which
    // they are listed.
    ASSERT_EQ(d.Count(), 23);
    EXPECT_EQ(d.Keys().first(), "c_WeeklyExemption");
    EXPECT_EQ(d.Keys().last(), "c_FUTARateWithCredit");
    EXPECT_FLOAT_EQ(d.Item("c_WeeklyExemption").toSingle(), 80.77f);
    EXPECT_FLOAT_EQ(d.Item("c_AnnuallyExemption").toSingle(), 4200.0f);
    EXPECT_EQ(d.Item("c_FUTABase").toCurrency(), Cents(700000));
    EXPECT_FLOAT_EQ(d.Item("c_FUTARateWithCredit").toSingle(), 0.006f);
    // Amounts are held as Currency so that they stay exact; the rates above are read as single
    // precision.
    EXPECT_EQ(d.Item("c_MedicareBase").varType(), vb::vbCurrency);
}

TEST_F(FederalTaxes, MissingOrMalformedFileRevertsToTemplateOnce) {
    InstallTemplate();
    // Read before any load, to compare with what the revert writes over the data file.
    const QString templateText = ReadFile(modProbDomainFinancial::FederalTaxTemplatePath());
    const QString dataFile = modProbDomainFinancial::FederalTaxFilePath();

    // The null string stands for a missing file, the other case for a file that lacks only its
    // last backtick.
    for (const QString& damaged : {QString(), ExampleFile().chopped(1)}) {
        msgBoxes.clear();
        // After the first pass a reverted, valid file lies here; left in place it would hide the
        // missing-file case.
        QFile::remove(dataFile);
        if (!damaged.isNull())
            WriteFederalTaxFile(damaged);
        clsFederalTaxes fed;
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, "Invalid Federal Taxes.\r\n\r\nThe program is reverting to the Federal tax   "
                                      "\r\nyear preloaded in this copy of\r\nthe program.\r\n\r\n");
        EXPECT_EQ(msgBoxes[0].buttons, vb::vbExclamation);
        EXPECT_EQ(fed.FederalTaxYear, "2019");
        EXPECT_EQ(ReadFile(dataFile), templateText);
        // The next load reads the reverted file without a warning.
        clsFederalTaxes again;
        // Still the one warning of the first load, because the list is not cleared in between.
        EXPECT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(again.FederalTaxYear, "2019");
    }
}

TEST_F(FederalTaxes, RatesWrittenAsPercentagesAndAmountsWithGroupingReadAsTheyAreMeant) {
    // A hand-edited file: the Social Security rates as percentages, the bases grouped.
    QStringList f = ExampleFile().split('`');
    // Field 2 is the Social Security base, 3 and 4 the two rates on it, and 9 the Medicare base.
    f[2] = "$1,000.00";
    f[3] = "6.2%";
    f[4] = "6.2 %";
    f[9] = "1,000";
    WriteFederalTaxFile(f.join('`'));
    clsFederalTaxes fed;
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    // 100 at 6.2 percent is 6.20, so "6.2%" was read as 0.062 and not as 6.2.
    EXPECT_EQ(fed.GetSocialSecurityWithholding(Cents(10000), Cents(0)), Cents(620));
    EXPECT_EQ(fed.GetSocialSecurityLiability(Cents(10000), Cents(0)), Cents(620));
    // With 900 paid, a base of 1,000 leaves 100 to tax at 1.45 percent. Had "1,000" been read as
    // 1, the result would be 0.
    EXPECT_EQ(fed.GetMedicareWithholding(Cents(20000), Cents(90000)), Currency::fromRaw(14500));
}

TEST_F(FederalTaxes, FieldThatIsNoNumberRevertsToTheTemplateAndKeepsTheFile) {
    InstallTemplate();
    const QString dataFile = modProbDomainFinancial::FederalTaxFilePath();
    const QString aside = modMain::gstrDataPath + "/" + modProbDomainFinancial::kDamagedFederalTaxFileName;
    // Blank fields, and amounts in a grouping this program does not write.
    for (const QString& field : {QString(), QString("7.000,00"), QString("12,5")}) {
        msgBoxes.clear();
        QStringList f = ExampleFile().split('`');
        f[3] = field;
        // The empty case blanks every field after the year but keeps all 23 separators, so the
        // file has the right shape and fails only on its contents.
        const QString damaged = field.isEmpty() ? "2031" + QString("`").repeated(23) : f.join('`');
        WriteFederalTaxFile(damaged);
        // Constructed without loading, so that the test makes the first load itself and sees its
        // return value.
        clsFederalTaxes fed{clsFederalTaxes::NoLoad{}};
        // False means that the named file was not used, even though the object now holds the
        // template's figures.
        EXPECT_FALSE(fed.InitFedTaxesFromFile(dataFile)) << "the file's own figures did not load";
        ASSERT_EQ(msgBoxes.size(), 1u) << field.toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid Federal Taxes.\r\n\r\nThe program is reverting"));
        EXPECT_EQ(fed.FederalTaxYear, "2019");
        // The user's text is preserved unchanged under the other name before the template takes
        // its place.
        EXPECT_EQ(ReadFile(aside), damaged);
        EXPECT_EQ(ReadFile(dataFile), ReadFile(modProbDomainFinancial::FederalTaxTemplatePath()));
        EXPECT_GT(fed.GetSocialSecurityWithholding(Cents(10000), Cents(0)), Cents(0));
        EXPECT_TRUE(fed.InitFedTaxesFromFile(dataFile));  // the reverted file reads cleanly
        EXPECT_EQ(msgBoxes.size(), 1u);
    }

    // A template that is no better leaves every figure empty, warned once.
    msgBoxes.clear();
    // Now the fallback is as blank as the data file, so there is nothing to revert to.
    ASSERT_TRUE(quorvtest::WriteFile(modProbDomainFinancial::FederalTaxTemplatePath(),
                                     "2032" + QString("`").repeated(23)));
    WriteFederalTaxFile("2031" + QString("`").repeated(23));
    clsFederalTaxes fed;
    EXPECT_EQ(msgBoxes.size(), 1u);
    // Neither 2031 nor 2032 is kept: a load that fails leaves the year empty too, and the taxes
    // come out as 0.
    EXPECT_EQ(fed.FederalTaxYear, "");
    EXPECT_FALSE(fed.InitFedTaxesFromFile(dataFile));
    EXPECT_EQ(fed.GetSocialSecurityWithholding(Cents(10000), Cents(0)), Cents(0));
}

TEST_F(FederalTaxes, UnreadableFileIsKeptAsideAndTheMessageSaysWhy) {
    InstallTemplate();
    const QString dataFile = modProbDomainFinancial::FederalTaxFilePath();
    const QString aside = modMain::gstrDataPath + "/" + modProbDomainFinancial::kDamagedFederalTaxFileName;
    const QString expected = "Invalid Federal Taxes.\r\n\r\nThe Federal tax file could not be read.\r\n"
                             "It is kept as \"FedTaxes.damaged\" in the data folder.\r\n\r\n"
                             "The program is reverting to the Federal tax   \r\nyear preloaded in this copy of\r\n"
                             "the program.\r\n\r\n";
    // A file without read permission, for a user that permissions bind.
    {
        WriteFederalTaxFile(ExampleFile());
        // Only writing is left to the owner, so the file exists but opening it for reading fails.
        ASSERT_TRUE(QFile::setPermissions(dataFile, QFileDevice::WriteOwner));
        const int code = RunUnprivilegedOwning({QFileInfo(dataFolder()).absolutePath()}, dataFile, R_OK, [&] {
            clsFederalTaxes fed;
            // The checks inside come back as bits, 1 for the message and 2 for the year, so a code
            // of 3 means that both failed.
            int failed = 0;
            if (msgBoxes.size() != 1 || msgBoxes[0].prompt != expected)
                failed |= 1;
            if (fed.FederalTaxYear != "2019")
                failed |= 2;
            return failed;
        });
        // Kept apart from the result bits: a user who can read the file regardless proves nothing
        // about this case.
        ASSERT_NE(code, kCannotTest) << "the test user may read everything";
        EXPECT_EQ(code, 0);
        // The file set aside may still lack read permission, so it is granted before its text is
        // compared.
        QFile::setPermissions(aside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(ReadFile(aside), ExampleFile());
        EXPECT_EQ(ReadFile(dataFile), ReadFile(modProbDomainFinancial::FederalTaxTemplatePath()));
    }
    // Something in its place that no one can read as a file.
    QFile::remove(dataFile);
    // A directory stands where the data file belongs, with a file inside to show that its contents
    // survive.
    ASSERT_TRUE(QDir().mkpath(dataFile + "/inside"));
    ASSERT_TRUE(quorvtest::WriteFile(dataFile + "/inside/keep.txt", "kept"));
    clsFederalTaxes fed;
    // One message only: the one raised in the unprivileged run is not in this list.
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, expected);
    EXPECT_EQ(fed.FederalTaxYear, "2019");
    // The directory was moved whole and took the place of the file set aside earlier under the
    // same name.
    EXPECT_EQ(ReadFile(aside + "/inside/keep.txt"), "kept");
    EXPECT_EQ(ReadFile(dataFile), ReadFile(modProbDomainFinancial::FederalTaxTemplatePath()));
}

TEST_F(FederalTaxes, MissingTemplateKeepsDamagedFileAndWarnsOnce) {
    const QString dataFile = modProbDomainFinancial::FederalTaxFilePath();
    // Removed before the load, so that the revert finds no template to copy.
    QFile::remove(modProbDomainFinancial::FederalTaxTemplatePath());
    WriteFederalTaxFile("2024`damaged");
    clsFederalTaxes fed;
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid Federal Taxes."));
    EXPECT_EQ(fed.FederalTaxYear, "");
    EXPECT_FALSE(QFile::exists(dataFile)) << "no empty figures file is left behind";
    EXPECT_EQ(ReadFile(modMain::gstrDataPath + "/" + modProbDomainFinancial::kDamagedFederalTaxFileName),
              "2024`damaged");
    // With no template the revert returns an empty string and creates nothing.
    EXPECT_EQ(modProbDomainFinancial::RevertFederalTaxFile(), "");
    EXPECT_EQ(fed.GetFITWithholding(Cents(80000), "Single", 2, "Weekly"), Cents(0));
}
