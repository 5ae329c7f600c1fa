// The Tax Editor: the checks of OK in their order, the forms, and the working list.
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvtext3.h"
#include "core/validation.h"
#include "payroll/taxsettings/frmwithholding.h"
#include "taxsettingsfixture.h"
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

namespace {

// A stored tax is nine fields, each closed by a bar: name, flat amount, wage base, withholding
// rate, liability rate, the withholding rate again, then the married, single and household
// allowances. Lists are such records joined end to end.
const QString kCity = "City Tax|||1.5|0.5|1.5||||";

class TaxEditor : public TaxSettingsFixture {
protected:
    // The order of the members matters, since the tests fill an Entry by position: {"Parking",
    // "12.50"} sets name and flat and leaves the rest empty.
    struct Entry {
        QString name{}, flat{}, base{}, rate{}, employer{};
        bool exemptions = false;
        QString married{}, single{}, household{};
    };
    // Fills a new tax's fields and presses OK; returns the editor's answer.
    QString Submit(frmWithholding& dlg, const Entry& e) {
        // Run rejects a dialog that is still open after these steps, so a refused OK ends here
        // with a Response other than "OK" instead of hanging the test.
        Run(dlg, [&] {
            dlg.qvtxt[19]->setText(e.name);
            // An empty flat amount picks the rate form. The form is chosen before the fields are
            // filled because switching to the rate form empties the flat amount.
            dlg.qvopt[e.flat.isEmpty() ? 1 : 0]->setValue(true);
            dlg.qvtxt[20]->setText(e.flat);
            dlg.qvtxt[15]->setText(e.base);
            dlg.qvtxt[16]->setText(e.rate);
            dlg.qvtxt[17]->setText(e.employer);
            // Set ahead of the allowances, which are emptied and disabled when this is unticked.
            dlg.qvchk->setValue(e.exemptions);
            dlg.qvtxt[9]->setText(e.married);
            dlg.qvtxt[10]->setText(e.single);
            dlg.qvtxt[8]->setText(e.household);
            dlg.cmd[0]->click();
        });
        return dlg.Response;
    }
};

} // namespace

TEST_F(TaxEditor, ChecksInOrderAndKeepsTheDialogOpen) {
    using namespace modValidation;
    struct Case {
        Entry entry;
        QString message; // the start of the one warning shown
    };
    // Each entry breaks one rule and is otherwise acceptable, so the warning can be traced to that
    // rule. A rate of 100 is refused here while 99.99 passes in the next test, and a blank
    // liability rate is refused while 0 passes there.
    const Case cases[] = {
        {{"   ", "", "", "1", "1"}, MissingValueText("Withholding Name")},
        {{"A|B", "", "", "1", "1"}, NoBarOrQuoteText("Withholding Name")},
        {{"sDi", "", "", "1", "1"}, "Invalid adjustment name.\r\n\r\nThe adjustment name you entered is\r\n"},
        {{"User Taxes", "", "", "1", "1"}, "Invalid adjustment name."},
        {{"Parking", "1.2.3"}, InvalidValueText("Flat Withholding Amount")},
        {{"City", "", "1..0", "1", "1"}, InvalidValueText("Wage Base")},
        {{"City", "", "", "100", "1"}, InvalidValueText("Withholding Rate")},
        {{"City", "", "", "1", ""}, InvalidValueText("Liability Rate")},
        {{"City", "", "", "1", "100"}, InvalidValueText("Liability Rate")},
        // Too large for a money value: refused, never an overflow out of the check.
        {{"City", "", "", "1e20", "1"}, InvalidValueText("Withholding Rate")},
        {{"City", "", "", "1", "99999999999999999999%"}, InvalidValueText("Liability Rate")},
        {{"City", "", "", "-1", "1"}, InvalidValueText("Withholding Rate")},
        {{"City", "", "1e20", "1", "1"}, InvalidValueText("Wage Base")},
        {{"City", "", "", "1", "1", true, "10", "1,5", "5"}, "Invalid allowance amount."},
        {{"City", "", "", "1", "1", true, "10", "", "5"},
         "Invalid allowance amount.\r\n\r\nType the exemption "
         "allowance amount for   \r\nsingle filers and try again."},
        {{"city tax", "", "", "1", "1"}, ValueInUseText("withholding name")},
    };
    for (const Case& c : cases) {
        msgBoxes.clear();
        // A fresh dialog for each case, so no field text carries over from the one before.
        frmWithholding dlg;
        dlg.InitForm("New", kCity, QString());
        EXPECT_NE(Submit(dlg, c.entry), "OK") << c.entry.name.toStdString();
        // Exactly one box means the checks stop at the first failure; the assert also guards the
        // index below.
        ASSERT_EQ(msgBoxes.size(), 1u) << c.entry.name.toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith(c.message)) << msgBoxes[0].prompt.toStdString();
        // A refused entry must leave the list exactly as it was passed in.
        EXPECT_EQ(dlg.Withholdings, kCity);
    }
    // The reserved-name box ends as quoted.
    frmWithholding dlg;
    // The mode is in lower case this time, and the reserved names are still checked.
    dlg.InitForm("new", kCity, QString());
    msgBoxes.clear();
    Submit(dlg, {"SUI", "", "", "1", "1"});
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.endsWith("SIT, SDI, and SUI.\r\n\r\nType a different adjustment name and \r\n"
                                            "try again.\r\n\r\n"));
}

TEST_F(TaxEditor, NewTaxesGoInFrontTrimmedAndUniqueInTheWorkingList) {
    frmWithholding first;
    first.InitForm("New", kCity, QString());
    EXPECT_TRUE(first.qvopt[1]->Value()); // New starts in the rate form
    // These are edge values that pass: blanks around the name, a rate just under 100 and a
    // liability rate of 0. The comma in 1,000 is stored as typed.
    ASSERT_EQ(Submit(first, {"  Dental  ", "", "", "99.99", "0", true, "1,000", "500", "750"}), "OK");
    EXPECT_EQ(first.qvtxt[19]->Text(), "Dental");
    EXPECT_EQ(first.Withholdings, "Dental|||99.99|0|99.99|1,000|500|750|" + kCity);

    // A second tax of the same name, added while the list is not yet stored, is refused.
    frmWithholding second;
    // The list handed over already holds Dental, which is not in kCity, so the refusal shows that
    // names are compared with the list passed in, and without regard to case.
    second.InitForm("New", first.Withholdings, QString());
    EXPECT_NE(Submit(second, {"DENTAL", "4"}), "OK");
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Invalid withholding name."));
    frmWithholding third;
    third.InitForm("New", first.Withholdings, QString());
    ASSERT_EQ(Submit(third, {"Parking", "12.50"}), "OK");
    // A flat tax leaves its seven fields after the amount blank, and the new record goes ahead of
    // the older ones.
    EXPECT_EQ(third.Withholdings, "Parking|12.50||||||||Dental|||99.99|0|99.99|1,000|500|750|" + kCity);
}

TEST_F(TaxEditor, FormsExemptionsAndTheEmployeeRateMirror) {
    frmWithholding dlg;
    // The tax to edit is found without regard to case, and its name is then locked. A record with
    // a flat amount opens in the flat form, with the rate fields and the exemption box disabled.
    dlg.InitForm("Edit", "Parking|12.50||||||||" + kCity, "parking");
    EXPECT_FALSE(dlg.qvtxt[19]->isEnabled());
    EXPECT_TRUE(dlg.qvopt[0]->Value());
    EXPECT_EQ(dlg.qvtxt[20]->Text(), "12.50");
    for (int i : {15, 16, 17})
        EXPECT_FALSE(dlg.qvtxt[i]->isEnabled()) << i;
    EXPECT_FALSE(dlg.qvchk->Enabled());
    // The rate form empties the flat amount; going back leaves it empty.
    dlg.qvopt[1]->setValue(true);
    EXPECT_FALSE(dlg.qvopt[0]->Value());
    EXPECT_EQ(dlg.qvtxt[20]->Text(), "");
    dlg.qvopt[0]->setValue(true);
    EXPECT_EQ(dlg.qvtxt[20]->Text(), "");

    frmWithholding rate;
    // No flat amount opens the rate form, and the stored allowances tick the exemption box.
    rate.InitForm("Edit", "Dental||7000|2|1|2|1000|500|750|", "Dental");
    EXPECT_TRUE(rate.qvopt[1]->Value());
    EXPECT_TRUE(rate.qvchk->Value());
    EXPECT_TRUE(rate.qvtxt[10]->isEnabled());
    rate.qvchk->setValue(false);
    // Joined together, the three texts are empty only if each one is.
    EXPECT_EQ(rate.qvtxt[9]->Text() + rate.qvtxt[10]->Text() + rate.qvtxt[8]->Text(), "");
    EXPECT_FALSE(rate.qvtxt[9]->isEnabled());

    Run(rate, [&] {
        // The box still holds the stored rate of 2, so it is emptied before typing. The letter and
        // the bar are dropped from the keys, which leaves 3.5.
        rate.qvtxt[16]->InnerBox()->clear();
        QTest::keyClicks(rate.qvtxt[16]->InnerBox(), "3a.|5");
        EXPECT_EQ(rate.qvtxt[16]->Text(), "3.5");
        EXPECT_EQ(rate.qvtxt[18]->Text(), "3.5");
        QTest::keyClick(rate.qvtxt[16]->InnerBox(), Qt::Key_Return); // OK is the default button
    });
    EXPECT_EQ(rate.Response, "OK");
    // The wage base and liability rate are kept, the new rate lands in both the fourth and sixth
    // fields, and the unticked allowances are stored blank.
    EXPECT_EQ(rate.Withholdings, "Dental||7000|3.5|1|3.5||||");
}

TEST_F(TaxEditor, KeyFiltersHoldAgainstPastedText) {
    frmWithholding dlg;
    dlg.InitForm("New", QString(), QString());
    Run(dlg, [&] {
        QLineEdit* rate = dlg.qvtxt[16]->InnerBox();
        rate->setFocus();
        // One bad character refuses the whole insertion, so not even the 12 gets in. Typed keys
        // arrive one at a time, which is why A|B further down loses just its bar.
        rate->insert("12%"); // as a paste
        EXPECT_EQ(dlg.qvtxt[16]->Text(), "");
        rate->insert("1,200.5");
        EXPECT_EQ(dlg.qvtxt[16]->Text(), "1,200.5");
        QLineEdit* name = dlg.qvtxt[19]->InnerBox();
        name->insert("A\"B");
        EXPECT_EQ(dlg.qvtxt[19]->Text(), "");
        QTest::keyClicks(name, "A|B");
        EXPECT_EQ(dlg.qvtxt[19]->Text(), "AB");
    });
    EXPECT_GE(beeps, 1);
}

TEST_F(TaxEditor, CancelAndTheCloseBoxLeaveTheListAlone) {
    frmWithholding dlg;
    dlg.InitForm("New", kCity, QString());
    Run(dlg, [&] {
        dlg.qvtxt[19]->setText("Zoning");
        // Help comes first because it leaves the dialog open; the Cancel click after it ends the
        // dialog.
        dlg.cmd[2]->click();
        dlg.cmd[1]->click();
    });
    EXPECT_EQ(dlg.Response, "Cancel");
    EXPECT_EQ(dlg.Withholdings, kCity);
    EXPECT_EQ(helpCalls.topics(), QStringList{"Quorv.chm|GettingStartedConfiguringOther.htm"});
    frmWithholding closed;
    closed.InitForm("New", kCity, QString());
    Run(closed, [&] { closed.close(); });
    // The close box gives an empty answer, distinct from "Cancel", so callers should test for "OK"
    // rather than for "Cancel".
    EXPECT_EQ(closed.Response, "");
    EXPECT_EQ(closed.Withholdings, kCity);
}
