// The pay transaction on a real data file: hours, gross, taxes, year to date.
#include "model/payroll/transaction.h"

#include "model/payroll/payrolltestfixture.h"
#include <gtest/gtest.h>

using vb::Currency;

namespace {

class PayTransaction : public PayrollDataFixture {
protected:
    void SetUp() override {
        PayrollDataFixture::SetUp();
        InstallTemplate();
        // A check's year is the year of the day it is computed and paid.
        vb::SetClockForTests(QDateTime(QDate(2024, 6, 3), QTime(10, 0)));
    }
};

} // namespace

TEST_F(PayTransaction, UnpaidHoursOfThePeriodPricedAndTaxed) {
    AddAssistant("Ann", Cents(1250), Cents(1875), kFederalList);
    AddAssistant("Bob", Cents(2000), Cents(3000), kFederalList);
    AddVisit("Ann", "1/8/24 9:00 AM", 8, 0);
    AddVisit("ann", "1/14/24 11:30 PM", 2, 1);   // the period's last day counts, whatever the time
    AddVisit("Ann", "1/9/24 9:00 AM", 5, 0, true);  // already paid
    AddVisit("Bob", "1/9/24 9:00 AM", 5, 0);     // someone else's
    AddVisit("Ann", "1/15/24 9:00 AM", 4, 0);    // the next period

    auto t = Compute("Ann", "1/8/24", "1/14/24");
    ASSERT_TRUE(lastResult);
    EXPECT_FLOAT_EQ(t->GetUnpaidRegularHours(), 10.0f);
    EXPECT_FLOAT_EQ(t->GetUnpaidOvertimeHours(), 1.0f);
    EXPECT_EQ(t->Gross(), Cents(14375));
    EXPECT_EQ(t->GetPayrollPeriodName(), "Weekly");
    EXPECT_EQ(t->TaxYear(), 2024);
    // Below the allowances no FIT; every other amount rounded to cents.
    EXPECT_EQ(t->GetWithholdingsAndLiabilities(), "FIT|0|0|Soc. Sec.|8.91|8.91|Medicare|2.08|2.08|FUTA|0|0.86|");
    EXPECT_EQ(t->GetNetBeforeEIC(), Cents(14375 - 891 - 208));
    EXPECT_EQ(t->NetPay(), Cents(14375 - 891 - 208));
    EXPECT_EQ(t->GetFederalTaxYear(), "2019");
    EXPECT_TRUE(msgBoxes.empty());

    // No entries in the period: everything on a gross of 0.
    auto empty = Compute("Ann", "2/1/24", "2/7/24");
    EXPECT_EQ(empty->Gross(), Cents(0));
    EXPECT_EQ(empty->GetWithholdingsAndLiabilities(), "FIT|0|0|Soc. Sec.|0|0|Medicare|0|0|FUTA|0|0|");
    // Period texts that are no dates count no hours.
    EXPECT_EQ(Compute("Ann", "someday", "1/14/24")->Gross(), Cents(0));
}

TEST_F(PayTransaction, PricesAreRoundedToCents) {
    AddAssistant("Ann", Currency::fromRaw(123333), Cents(1850), "");
    auto t = Compute("Ann", "1/8/24", "1/14/24", true);
    t->ComputeHoursManually(7.75, 0);
    EXPECT_EQ(t->GetRegularGross(), Cents(9558));  // 95.58307... never pays a fraction of a cent
    EXPECT_EQ(t->Gross(), Cents(9558));
}

TEST_F(PayTransaction, IrsWeeklyCheckThroughTheTransaction) {
    AddAssistant("Ann", Cents(1250), Cents(1875), kFederalList);
    auto t = Compute("Ann", "1/8/24", "1/14/24", true);
    t->ComputeHoursManually(64, 0);  // 800.00
    ASSERT_EQ(t->Gross(), Dollars(800));
    EXPECT_TRUE(t->GetWithholdingsAndLiabilities().startsWith("FIT|64.07|0|Soc. Sec.|49.6|49.6|Medicare|11.6|11.6|"))
        << t->GetWithholdingsAndLiabilities().toStdString();
}

TEST_F(PayTransaction, YearToDateIsTheYearTheCheckIsPaid) {
    AddAssistant("Ann", Cents(1250), Cents(1875), kFederalList);
    // 2023's wages, $900 under the Social Security base and past the FUTA base.
    AddPostedCheck("Ann", "12/22/23", Dollars(132000), Dollars(100000), "FUTA|0|42|");
    // A December period paid in January is January's.
    AddPostedCheck("Ann", "12/31/23", Dollars(500), Dollars(400), "FUTA|0|3|", Currency(), false, QString(), "1/1/24");
    AddPostedCheck("Ann", "12/15/23", Dollars(5000), Dollars(4000), "FUTA|0|30|", Currency(), true, QString(), "1/1/24");
    AddPostedCheck("Bob", "12/15/23", Dollars(5000), Dollars(4000), "FUTA|0|30|", Currency(), false, QString(), "1/1/24");
    AddPostedCheck("Ann", "1/5/25", Dollars(700), Dollars(600), "FUTA|0|3|");

    // "Last Pay Period" 12/23-12/29/23 computed on 1/2/24: 2024's checks are its year to date.
    vb::SetClockForTests(QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    auto t = Compute("Ann", "12/23/23", "12/29/23", true);
    t->ComputeHoursManually(160, 0);  // 2,000.00
    EXPECT_EQ(t->TaxYear(), 2024);
    EXPECT_EQ(t->GrossYTD(), Dollars(500));
    EXPECT_EQ(t->GetNetPayYTD(), Dollars(400));
    EXPECT_EQ(t->YearToDateChecks().size(), 1u);
    // Nothing of it is over a base of 2024.
    EXPECT_EQ(t->GetWithholdingsAndLiabilities(), "FIT|311.74|0|Soc. Sec.|124|124|Medicare|29|29|FUTA|0|12|");
    EXPECT_EQ(t->GrossPayYTD(), Dollars(2500));

    // The same period computed on 12/30/23 is 2023's: Social Security crosses its base
    // within the check, and FUTA is done for the year.
    vb::SetClockForTests(QDateTime(QDate(2023, 12, 30), QTime(9, 0)));
    auto december = Compute("Ann", "12/23/23", "12/29/23", true);
    december->ComputeHoursManually(160, 0);
    EXPECT_EQ(december->TaxYear(), 2023);
    EXPECT_EQ(december->GrossYTD(), Dollars(132000));
    EXPECT_EQ(december->GetWithholdingsAndLiabilities(),
              "FIT|311.74|0|Soc. Sec.|55.8|55.8|Medicare|29|29|FUTA|0|0|");
}

TEST_F(PayTransaction, WageBasesExcludeEarlierAdvanceEIC) {
    AddAssistant("Ann", Cents(1250), Cents(1875), "FUTA|||");
    AddPostedCheck("Ann", "3/3/24", Dollars(6950), Dollars(6950), "FUTA|0|41.1|", Dollars(100));
    auto t = Compute("Ann", "3/4/24", "3/10/24", true);
    t->ComputeHoursManually(16, 0);  // 200.00
    EXPECT_EQ(t->GrossYTD(), Dollars(6950));
    EXPECT_EQ(t->WagesYTD(), Dollars(6850));
    // 150 of the 200 is below the FUTA base of 7,000, at the net rate of 0.6 percent.
    EXPECT_EQ(t->GetWithholdingsAndLiabilities(), "FUTA|0|0.9|");
}

TEST_F(PayTransaction, EmployerOutsideTheUnitedStatesOnlyUsesDefinedTaxes) {
    db->Execute("UPDATE [Master] SET country = ?", {"Canada"});
    SetTaxSetting("OtherWithholdings", "Union Dues|5||||||||");
    SetTaxSetting("SITRate", "2");
    AddAssistant("Ann", Cents(1000), Cents(1500), "FIT|Single|0|Soc. Sec.|||SIT|Single|0|union dues|||");
    auto t = Compute("Ann", "1/8/24", "1/14/24", true);
    t->ComputeHoursManually(10, 0);
    EXPECT_EQ(t->GetWithholdingsAndLiabilities(), "Union Dues|5|0|");
}

TEST_F(PayTransaction, TaxDefinitionsFromTaxSettings) {
    AddAssistant("Ann", Cents(1000), Cents(1500), "SDI|Married|2|");
    SetTaxSetting("SDIBase", "10000");
    SetTaxSetting("SDIEmployeeRate", "1.2");
    SetTaxSetting("SDIEmployerRate", "0.5");
    SetTaxSetting("SDIMarried", "50");
    auto t = Compute("Ann", "1/8/24", "1/14/24", true);
    EXPECT_EQ(t->GetTaxDefinitions(), "SDI||10000|1.2|0.5|1.2|50|||");
    t->ComputeHoursManually(100, 0);  // 1,000.00 less two allowances of 50
    EXPECT_EQ(t->GetWithholdingsAndLiabilities(), "SDI|10.8|4.5|");

    SetTaxSetting("OtherWithholdings", "Local|||1||||||Dues|5||||||||");
    SetTaxSetting("SITRate", "3");
    SetTaxSetting("SUIEmployerRate", "2.7");
    const QStringList fields = t->GetTaxDefinitions().split('|');
    ASSERT_EQ(fields.size(), 46);
    EXPECT_EQ((QStringList{fields[0], fields[9], fields[18], fields[27], fields[36]}),
              (QStringList{"Local", "Dues", "SIT", "SDI", "SUI"}));
    EXPECT_EQ(fields.mid(18, 9), (QStringList{"SIT", "", "", "3", "", "3", "", "", ""}));
}

TEST_F(PayTransaction, TaxThatCannotBeComputedStopsTheCheck) {
    SetTaxSetting("OtherWithholdings", "Local|||one||||||");
    AddAssistant("Ann", Cents(1000), Cents(1500), kFederalList + "Local|||");
    auto t = Compute("Ann", "1/8/24", "1/14/24");
    EXPECT_FALSE(lastResult);
    EXPECT_FALSE(t->IsComputed());
    EXPECT_EQ(t->GetWithholdingsAndLiabilities(), "");
    // The window tells it; the transaction shows nothing itself.
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_TRUE(t->NotComputedMessage().startsWith("Check not computed.\r\n\r\nThe tax \"Local\""));
    EXPECT_TRUE(ReadFile(dataFolder() + "/err.log").contains("transaction.cpp")) << ReadFile(dataFolder() + "/err.log").toStdString();
    // A tax the settings no longer define adds nothing.
    SetTaxSetting("OtherWithholdings", "");
    auto computed = Compute("Ann", "1/8/24", "1/14/24");
    EXPECT_TRUE(computed->IsComputed());
    EXPECT_EQ(computed->NotComputedMessage(), "");
}

// A federal tax that cannot be computed skips only itself; the others and the
// user taxes are still taken.
TEST_F(PayTransaction, MalformedFederalEntrySkipsOnlyThatTax) {
    SetTaxSetting("OtherWithholdings", "Dues|5||||||||");
    AddAssistant("Ann", Cents(1000), Cents(1500), "FIT|Single|two|Medicare|||Dues|||");
    auto t = Compute("Ann", "1/8/24", "1/14/24", true);
    t->ComputeHoursManually(10, 0);
    EXPECT_TRUE(t->IsComputed());
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(t->GetWithholdingsAndLiabilities(), "Medicare|1.45|1.45|Dues|5|0|");
}

TEST_F(PayTransaction, SupplementalPaymentsAndManualHours) {
    AddAssistant("Ann", Cents(1000), Cents(1500), kFederalList);
    AddVisit("Ann", "1/8/24 9:00 AM", 10, 0);
    AddPostedCheck("Ann", "1/7/24", Dollars(300), Dollars(250), "FUTA|0|1.8|");
    auto t = Compute("Ann", "1/8/24", "1/14/24");
    EXPECT_EQ(t->Gross(), Dollars(100));
    const QString capsBefore = t->GetWithholdingsAndLiabilities();
    t->AddSuppPay("Bonus'100'" + kFederalList + "'");
    t->AddSuppPay("Tip'20.5'" + kFederalList + "'");
    EXPECT_EQ(t->SupplementalPay(), "Bonus'100'" + kFederalList + "'Tip'20.5'" + kFederalList + "'");
    EXPECT_EQ(t->Gross(), Cents(22050));
    EXPECT_EQ(t->GrossYTD(), Dollars(300));
    EXPECT_NE(t->GetWithholdingsAndLiabilities(), capsBefore);
    t->ComputeHoursManually(0, 0);
    EXPECT_TRUE(t->IsManual());
    EXPECT_EQ(t->Gross(), Cents(12050));
    t->ComputeHoursManually(2, 1);
    EXPECT_EQ(t->Gross(), Cents(12050 + 2000 + 1500));
    t->UpdateManualNoTimeSheetPayPeriod("2/1/24", "2/7/24");
    EXPECT_EQ(t->PeriodEnd(), "2/7/24");
    EXPECT_EQ(t->Gross(), Cents(12050 + 2000 + 1500));

    t->setCheckNumber(2048);
    EXPECT_EQ(t->CheckNumber(), 2048);
    EXPECT_EQ(Compute("Ann", "1/8/24", "1/14/24")->CheckNumber(), 101);
}

TEST_F(PayTransaction, AdvanceEICCappedByTaxesDue) {
    // A table paying 20 percent of wages, a wage limit of 30,000 and a yearly limit of 1,000.
    const QString eic = "0|20|0|" + QString("0|").repeated(15);
    const QString fit = QString("0|").repeated(30);
    QStringList f = {"2024", "5200", "1000", "0.062", "0.062", "0.124", "0.0145", "0.0145", "0.029", "1000", "30000",
                     "30000", "1000", "1000", "0.06", "0.054", "0.006", fit, fit, fit, eic, eic, eic};
    WriteFederalTaxFile(f.join('`') + '`');
    AddAssistant("Ann", Cents(1250), Cents(1875), "EIC|Single or Head of Household|0|");
    auto t = Compute("Ann", "1/8/24", "1/14/24", true);
    t->ComputeHoursManually(16, 0);  // 200.00
    SetTaxSetting("EICReduce", false);
    EXPECT_EQ(t->ComputeEICPayment(), Dollars(40));
    EXPECT_EQ(t->GrossPay(), Dollars(240));
    SetTaxSetting("EICReduce", true);
    t->SetWithholdingsAndLiabilities("FIT|10|0|Soc. Sec.|12.4|12.4|Medicare|2.9|2.9|");
    EXPECT_EQ(t->ComputeEICPayment(), Dollars(40));
    t->SetWithholdingsAndLiabilities("FIT|0|0|Soc. Sec.|12.4|12.4|Medicare|2.9|2.9|");
    EXPECT_EQ(t->ComputeEICPayment(), Cents(3060));
    // Names are compared whole: a profit share is not federal income tax.
    t->SetWithholdingsAndLiabilities("PROFIT SHARE|10|0|Soc. Sec.|12.4|12.4|Medicare|2.9|2.9|");
    EXPECT_EQ(t->GetEICLimit(), Cents(3060));

    db->Execute("UPDATE [Assistants] SET Withholdings = ?", {"EIC|Single or Head of Household||"});
    Requery();
    EXPECT_EQ(t->ComputeEICPayment(), Cents(0));
}

TEST_F(PayTransaction, FUTAWagesPerPayeeAndForAll) {
    AddPostedCheck("Ann", "1/7/24", Dollars(6000), Dollars(5000), "FIT|10|0|FUTA|0|36|");
    AddPostedCheck("Ann", "1/14/24", Dollars(2000), Dollars(1800), "FUTA|0|6|");
    AddPostedCheck("Bob", "1/14/24", Dollars(800), Dollars(700), "XFUTA|5|0|");
    AddPostedCheck("bob", "1/21/24", Dollars(500), Dollars(450), "futa|0|3|");
    AddPostedCheck("Cy", "1/21/24", Dollars(900), Dollars(800), "FUTA|0|5.4|", Currency(), true);
    clsFederalTaxes fed;
    QString start = "  1/1/24 ", end = " 3/31/24";
    EXPECT_EQ(fed.GetFUTAWages(*db, "Ann", start, end), Dollars(7000));
    EXPECT_EQ(start, "1/1/24");
    EXPECT_EQ(end, "3/31/24");
    EXPECT_EQ(fed.GetFUTAWages(*db, "All Assistants", start, end), Dollars(7500));
    QString blank, ignored = "garbage";
    EXPECT_EQ(fed.GetFUTAWages(*db, "all assistants", blank, ignored), Dollars(7500));
    QString from = "1/15/24", to = "1/31/24";
    EXPECT_EQ(fed.GetFUTAWages(*db, "Bob", from, to), Dollars(500));
    EXPECT_EQ(fed.GetFUTAWages(*db, "Cy", from, to), Dollars(0));
    QString noEnd;
    EXPECT_EQ(fed.GetFUTAWages(*db, "Ann", from, noEnd), Dollars(0));
}
