// The Tax Settings row as the dialog loads and saves it.
#include "model/payroll/payrolltestfixture.h"
#include "model/payroll/taxsettingsrecord.h"
#include "platform/format.h"

using namespace modTaxSettings;

class TaxSettingsRow : public PayrollDataFixture {};

TEST_F(TaxSettingsRow, SaveWritesDerivedFieldsAndLeavesTheEICChoices) {
    // Both choices are turned on before the load, so a save that wrote its own values over them
    // would show at the end. The requery lets the shared recordset see this direct update.
    db->Execute("UPDATE [Tax Settings] SET EICReduce = ?, EICPayInFull = ?", {true, true});
    Requery();
    TaxSettingsRecord r;
    ASSERT_TRUE(LoadTaxSettings(*taxSettings, r));
    // A null column loads as null and isn't turned into empty text.
    EXPECT_TRUE(r.Value("SUIWithholdingName").isNull());
    r.SetValue("PayrollPeriod", int16_t(3));
    r.SetValue("PayrollSemiannualDate1", vb::DateSerial(2026, 2, 3));
    // The spaces are trimmed on saving, and the result goes to both columns: " 3.4 " gives "3.4"
    // in SUIWithholding and in SUIEmployeeRate.
    r.SetValue("SUIWithholding", " 3.4 ");
    r.SetValue("SUIEmployeeRate", "9"); // the mirror wins
    r.SetValue("SITSingle", "10");
    r.SetValue("SITMarried", "20");
    r.SetValue("SITHousehold", "30");
    // With the flag on, the SIT allowances are copied to SUI: 10 for single and 30 for household.
    // With the SDI flag off, its allowances are blanked, "stale" included.
    r.SetValue("SUIUseExemptions", true);
    r.SetValue("SDIUseExemptions", false);
    r.SetValue("SDISingle", "stale");
    r.PayDates = "3/31/2026|";
    r.OtherWithholdings = "Parking|12.50||||||||";
    EXPECT_EQ(SaveTaxSettings(*db, *taxSettings, r), QString());

    // A second record is loaded so that the comparisons see the stored row and not the values
    // still held in r.
    TaxSettingsRecord back;
    ASSERT_TRUE(LoadTaxSettings(*taxSettings, back));
    EXPECT_EQ(back.Value("PayrollPeriod").toInteger(), 3);
    EXPECT_EQ(vb::FormatDate(back.Value("PayrollSemiannualDate1").toDate(), "m/d/yyyy"), "2/3/2026");
    EXPECT_EQ(back.Text("SUIWithholding"), "3.4");
    EXPECT_EQ(back.Text("SUIEmployeeRate"), "3.4");
    EXPECT_EQ(taxSettings->Get("SUISingle").toString(), "10");
    EXPECT_EQ(taxSettings->Get("SUIHousehold").toString(), "30");
    EXPECT_EQ(taxSettings->Get("SDISingle").toString(), "");
    EXPECT_EQ(taxSettings->Get("SDIMarried").toString(), "");
    EXPECT_EQ(back.PayDates, "3/31/2026|");
    EXPECT_EQ(back.OtherWithholdings, "Parking|12.50||||||||");
    EXPECT_TRUE(taxSettings->Get("EICReduce").toBool());
    EXPECT_TRUE(taxSettings->Get("EICPayInFull").toBool());
}

TEST_F(TaxSettingsRow, AValueThatCannotBeStoredChangesNothing) {
    TaxSettingsRecord r;
    ASSERT_TRUE(LoadTaxSettings(*taxSettings, r));
    // A good value beside a bad one: the rate must stay null in the table, which shows the save is
    // all or nothing.
    r.SetValue("SITRate", "5");
    r.SetValue("PayrollWeeklyDay", "Friday");
    const QString reason = SaveTaxSettings(*db, *taxSettings, r);
    EXPECT_TRUE(reason.contains("PayrollWeeklyDay")) << reason.toStdString();
    EXPECT_TRUE(db->Scalar("SELECT SITRate FROM [Tax Settings]").isNull());
    // The failed save must not leave a transaction open, or later writes would join it.
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(TaxSettingsRow, AMissingRowIsMadeWithTheFirstRunValues) {
    db->Execute("DELETE FROM [Tax Settings]");
    Requery();
    TaxSettingsRecord r;
    // The load reports that there is no row, yet the record can still be edited and saved, and
    // that save inserts the row.
    EXPECT_FALSE(LoadTaxSettings(*taxSettings, r));
    r.SetValue("SITRate", "4");
    EXPECT_EQ(SaveTaxSettings(*db, *taxSettings, r), QString());
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM [Tax Settings]").toLong(), 1);
    EXPECT_EQ(taxSettings->Get("SITRate").toString(), "4");
    EXPECT_TRUE(taxSettings->Get("EICReduce").toBool()); // not the dialog's to write
}
