// The small payroll dialogs with real widgets: Supplemental Payment Editor, Tax
// Preferences Editor and Hours Editor, shown through the modal entry point.
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "payrolldialogfixture.h"
#include "model/payroll/withholdingchoices.h"
#include "payroll/frmallowances.h"
#include "payroll/payrollforms.h"
#include "payroll/frmgethours.h"
#include "payroll/frmselectsupplementalwage.h"
#include "platform/ui/modal.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

namespace {

class SmallDialogs : public PayrollDialogFixture {};

} // namespace

TEST_F(SmallDialogs, SupplementalPaymentReturnsNamePlainAmountAndWithholdings) {
    AddAssistant("Ann", Dollars(10), Dollars(15), kFederalList);
    AddAssistant("Bob", Dollars(10), Dollars(15), "");
    // The answer reads name'amount'withholdings', each part closed by an apostrophe. The amount
    // comes back plain: "1,250.5" loses its comma and "3.10" its last zero. Bob has no
    // withholdings and Nobody has no assistant row; both give an empty last part.
    struct Case {
        QString payee, name, amount, expected;
    } cases[] = {
        {"Ann", "Bonus", "1,250.5", "Bonus'1250.5'" + kFederalList + "'"},
        {"Bob", "Holiday gift", "20", "Holiday gift'20''"},
        {"Nobody", "Tip", "3.10", "Tip'3.1''"},
    };
    for (const auto& c : cases) {
        frmSelectSupplementalWage dlg;
        dlg.InitForm(c.payee);
        // The handler is set before ShowModal because it does the typing and clicking while the
        // modal dialog is up.
        onModal([&](QDialog*) {
            dlg.qvcbo->setText(c.name);
            dlg.qvtxt[1]->setText(c.amount);
            dlg.cmd[0]->click();
            return QDialog::Accepted;
        });
        vb::ShowModal(&dlg);
        EXPECT_EQ(dlg.Response, "OK") << c.name.toStdString();
        EXPECT_EQ(dlg.GetTaxString(), c.expected);
    }
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(SmallDialogs, SupplementalPaymentRefusesBadEntriesAndStaysOpen) {
    // A name is refused when blank or when it holds a bar, a double quote or an apostrophe; the
    // apostrophe also ends each part of GetTaxString's answer. An amount is refused when empty,
    // zero or not a number.
    struct Case {
        QString name, amount, message;
    } cases[] = {
        {"  ", "10", "Invalid payment name."},
        {"Bo|nus", "10", "Invalid payment name."},
        {"Bo\"nus", "10", "Invalid payment name."},
        {"Bob's bonus", "10", "Invalid payment name."},
        {"Bonus", "", "Invalid supplemental wage amount."},
        {"Bonus", "0.00", "Invalid supplemental wage amount."},
        {"Bonus", "abc", "Invalid supplemental wage amount."},
    };
    for (const auto& c : cases) {
        msgBoxes.clear();
        frmSelectSupplementalWage dlg;
        onModal([&](QDialog*) {
            dlg.qvcbo->setText(c.name);
            dlg.qvtxt[1]->setText(c.amount);
            dlg.cmd[0]->click();
            EXPECT_TRUE(dlg.isVisible()) << c.name.toStdString();
            // The refused OK left the dialog open and unanswered, so Cancel ends it.
            dlg.cmd[1]->click();
            return QDialog::Rejected;
        });
        vb::ShowModal(&dlg);
        ASSERT_EQ(msgBoxes.size(), 1u) << c.name.toStdString() << "|" << c.amount.toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.contains(c.message)) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(dlg.Response, "Cancel");
    }
}

TEST_F(SmallDialogs, SupplementalPaymentKeysAndCloseBox) {
    frmSelectSupplementalWage dlg;
    onModal([&](QDialog*) {
        // Typed key by key so that the box can drop what does not belong: of 12a-$'.5 only the
        // digits and the point stay.
        QTest::keyClicks(dlg.qvtxt[1]->InnerBox(), "12a-$'.5");
        EXPECT_EQ(dlg.qvtxt[1]->Text(), "12.5");
        dlg.qvcbo->InnerBox()->setFocus();
        QTest::keyClick(dlg.qvcbo->InnerBox(), Qt::Key_Return); // blank name: nothing
        EXPECT_TRUE(dlg.isVisible());
        dlg.close();
        return QDialog::Rejected;
    });
    vb::ShowModal(&dlg);
    EXPECT_EQ(dlg.Response, "Cancel");
}

TEST_F(SmallDialogs, TaxPreferencesStartsAtSingleZeroAndAnswersCancelOnClose) {
    {
        frmAllowances dlg;
        EXPECT_EQ(dlg.qvcbol[1]->ListCount(), 31);
        onModal([&](QDialog*) {
            dlg.cmd[0]->click();
            return QDialog::Accepted;
        });
        vb::ShowModal(&dlg);
        EXPECT_EQ(dlg.Response, "OK");
        EXPECT_EQ(dlg.FilingStatus, "Single");
        EXPECT_EQ(dlg.Allowances, "0");
    }
    {
        frmAllowances dlg;
        onModal([&](QDialog*) {
            dlg.qvcbol[0]->setListIndex(1);
            dlg.qvcbol[1]->setListIndex(4);
            dlg.cmd[0]->click();
            return QDialog::Accepted;
        });
        vb::ShowModal(&dlg);
        EXPECT_EQ(dlg.FilingStatus, "Married");
        EXPECT_EQ(dlg.Allowances, "4");
    }
    // Esc and the close box must both answer Cancel. Each pass builds a new dialog, so no earlier
    // Response can satisfy the check.
    for (bool closeBox : {false, true}) {
        frmAllowances dlg;
        onModal([&](QDialog*) {
            if (closeBox)
                dlg.close();
            else
                QTest::keyClick(&dlg, Qt::Key_Escape);
            return QDialog::Rejected;
        });
        vb::ShowModal(&dlg);
        EXPECT_EQ(dlg.Response, "Cancel");
    }
}

TEST_F(SmallDialogs, WithholdingChoicesFollowCountryAndTaxSettings) {
    QvListCheck3 list;
    // A row and a key from an earlier use show that FillWithholdingList empties both before it
    // fills: 5 rows and no keys are left.
    list.AddItem("left over");
    list.AddStrItemData("key");
    modProbDomainFinancial::FillWithholdingList(&list);
    ASSERT_EQ(list.ListCount(), 5);
    EXPECT_EQ(list.StrItemDataCount(), 0);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_FALSE(list.Selected(0)); // offered, not ticked
    SetTaxSetting("SITRate", "0.05");
    // A whole user tax is nine fields, each ended by a bar. City's seventh field is empty, Park's
    // is 100, and Bad stops after two fields, so it is left out of the list.
    SetTaxSetting("OtherWithholdings", "City|a|b|c|d|e||||Park|1|2|3|4|5|100|||Bad|1|");
    modProbDomainFinancial::FillWithholdingList(&list);
    QStringList names;
    for (int i = 0; i < list.ListCount(); ++i)
        names << list.List(i);
    // Five federal rows, then SIT now that it has a rate, then the user taxes in stored order: 5 +
    // 1 + 2 = 8.
    EXPECT_EQ(names, QStringList({"Medicare", "Soc. Sec.", "FIT", "FUTA", "EIC", "SIT", "City", "Park"}));
    // For SIT and the user taxes the answer turns on an allowance amount, and names match in any
    // case: park has 100, while sit and City have none.
    EXPECT_FALSE(modProbDomainFinancial::NeedsFilingStatus("sit")); // no allowance amount
    EXPECT_TRUE(modProbDomainFinancial::NeedsFilingStatus("park"));
    EXPECT_FALSE(modProbDomainFinancial::NeedsFilingStatus("City"));
    EXPECT_TRUE(modProbDomainFinancial::NeedsFilingStatus("FIT"));
    EXPECT_EQ(modProbDomainFinancial::GetFilingStatusAndAllowances(kFederalList, "fit"),
              std::make_pair(QString("Single"), QString("2")));
    // FUTA takes no filing status, so the x and y stored after its name are not handed back.
    EXPECT_EQ(modProbDomainFinancial::GetFilingStatusAndAllowances("FUTA|x|y|", "FUTA"),
              std::make_pair(QString(), QString()));

    // The country matches in any case too. Requery follows each direct UPDATE so that the
    // session's rows show the new country before the list is filled.
    db->Execute("UPDATE [Master] SET country = ?", {"UNITED states"});
    Requery();
    modProbDomainFinancial::FillWithholdingList(&list);
    EXPECT_EQ(list.ListCount(), 8);
    db->Execute("UPDATE [Master] SET country = ?", {"Canada"});
    Requery();
    modProbDomainFinancial::FillWithholdingList(&list);
    // Outside the United States the five federal rows and SIT go: 8 - 6 = 2.
    EXPECT_EQ(list.ListCount(), 2);
}

TEST_F(SmallDialogs, ValidateAllowanceTrimsOrWarns) {
    QvText3 box;
    box.setText("  12 ");
    EXPECT_TRUE(modProbDomainFinancial::ValidateAllowance(&box, "married filers"));
    EXPECT_EQ(box.Text(), "12");
    EXPECT_TRUE(msgBoxes.empty());
    box.setText("$4,200.00");
    EXPECT_TRUE(modProbDomainFinancial::ValidateAllowance(&box, "married filers"));
    EXPECT_TRUE(msgBoxes.empty());
    // A comma is taken only where it groups thousands, as in $4,200.00 above, so 12,5 and 4.200,00
    // are refused. An empty box is refused too.
    for (const char* text : {"abc", "12,5", "4.200,00", ""}) {
        msgBoxes.clear();
        box.setText(text);
        EXPECT_FALSE(modProbDomainFinancial::ValidateAllowance(&box, "single filers")) << text;
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, "Invalid allowance amount.\r\n\r\nType the exemption allowance amount for   \r\n"
                                      "single filers and try again.\r\n\r\n");
    }
}

TEST_F(SmallDialogs, HoursEditorRefusesHoursThatAreNoNumber) {
    for (int box : {0, 1}) {
        msgBoxes.clear();
        frmGetHours dlg;
        onModal([&](QDialog*) {
            // Valid regular hours go in first, so that in the second pass only the overtime box is
            // at fault; in the first pass the next line overwrites them.
            dlg.qvtxt[0]->setText("8");
            dlg.qvtxt[box]->setText("7,5");
            dlg.cmd[0]->click();
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(dlg.Response, "");
            dlg.qvtxt[box]->setText("7.5");
            dlg.cmd[0]->click();
            EXPECT_FALSE(dlg.isVisible());
            return QDialog::Accepted;
        });
        vb::ShowModal(&dlg);
        // One message in total: the corrected 7.5 is accepted without a second.
        ASSERT_EQ(msgBoxes.size(), 1u) << box;
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith(box == 0 ? "Invalid regular hours." : "Invalid overtime hours."))
            << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(dlg.Response, "OK");
        EXPECT_FLOAT_EQ(box == 0 ? dlg.GetRegHours() : dlg.GetOTHours(), 7.5f);
    }
}

TEST_F(SmallDialogs, HoursEditorRefusesHoursNoCheckCanPay) {
    // Hours may be 0 but not negative, and 9,999.99 passes where 10000 does not. Hours times rate
    // must also fit a Currency, whose limit is about 9.22e14: 9,000 x 500,000,000,000 = 4.5e15 is
    // refused, while 1 hour at that rate passes.
    struct Case {
        const char* text;
        bool refused;
        vb::Currency rate;
    } cases[] = {
        {"1e20", true, vb::Currency::fromUnits(15)},      {"10000", true, vb::Currency::fromUnits(15)},
        {"9,999.99", false, vb::Currency::fromUnits(15)}, {"-0.25", true, vb::Currency::fromUnits(15)},
        {"0", false, vb::Currency::fromUnits(15)},
        // Priced at the rate, no money value holds it.
        {"9000", true, vb::Currency::fromUnits(500000000000LL)},
        {"1", false, vb::Currency::fromUnits(500000000000LL)},
    };
    for (const Case& c : cases) {
        for (int box : {0, 1}) {
            SCOPED_TRACE(std::string(c.text) + (box ? " overtime" : " regular"));
            msgBoxes.clear();
            // The rate goes into the new dialog before it is shown, since the check on OK prices
            // the hours with it.
            frmGetHours dlg;
            (box ? dlg.OTRate : dlg.RegRate) = c.rate;
            onModal([&](QDialog*) {
                // Both boxes get payable hours first, so that a refusal can come only from the box
                // under test.
                dlg.qvtxt[0]->setText("8");
                dlg.qvtxt[1]->setText("0");
                dlg.qvtxt[box]->setText(c.text);
                dlg.cmd[0]->click();
                EXPECT_EQ(dlg.isVisible(), c.refused);
                if (dlg.isVisible())
                    dlg.cmd[1]->click();
                return QDialog::Accepted;
            });
            vb::ShowModal(&dlg);
            EXPECT_EQ(dlg.Response, c.refused ? "Cancel" : "OK");
            ASSERT_EQ(msgBoxes.size(), c.refused ? 1u : 0u);
            if (c.refused) {
                EXPECT_TRUE(msgBoxes[0].prompt.startsWith(box == 0 ? "Invalid regular hours." : "Invalid overtime hours."))
                    << msgBoxes[0].prompt.toStdString();
            }
        }
    }
}

TEST_F(SmallDialogs, HoursEditorTotalsKeysAndAnswers) {
    frmGetHours dlg;
    // Setting the hours updates the total even before the dialog is shown: 8.00 + 1.50 = 9.50. The
    // total box is disabled because it is only output.
    dlg.qvtxt[0]->setText("8.00");
    dlg.qvtxt[1]->setText("1.50");
    EXPECT_EQ(dlg.qvtxt[2]->Text(), "9.50");
    EXPECT_FALSE(dlg.qvtxt[2]->isEnabled());
    onModal([&](QDialog*) {
        // With regular hours blank the total is blank too, not the 1.50 of overtime alone.
        dlg.qvtxt[0]->setText(QString());
        EXPECT_EQ(dlg.qvtxt[2]->Text(), "");
        dlg.qvtxt[0]->setFocus();
        // The letter is dropped and the comma kept, and 1,200 + 1.50 makes 1,201.50.
        QTest::keyClicks(dlg.qvtxt[0]->InnerBox(), "1a,200");
        EXPECT_EQ(dlg.qvtxt[0]->Text(), "1,200");
        EXPECT_EQ(dlg.qvtxt[2]->Text(), "1,201.50");
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_TRUE(dlg.isVisible());
        // Esc in an hours box is the dialog's too: nothing happens, with no beep.
        const int beepsBefore = beeps;
        QTest::keyClick(dlg.qvtxt[0]->InnerBox(), Qt::Key_Escape);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.qvtxt[0]->Text(), "1,200");
        EXPECT_EQ(beeps, beepsBefore);
        // Enter in regular hours moves on to overtime; in overtime it acts as OK, and the blank
        // box there counts as 0.
        QTest::keyClick(dlg.qvtxt[0]->InnerBox(), Qt::Key_Return);
        EXPECT_TRUE(dlg.qvtxt[1]->hasFocus());
        dlg.qvtxt[1]->setText(QString());
        QTest::keyClick(dlg.qvtxt[1]->InnerBox(), Qt::Key_Return);
        EXPECT_FALSE(dlg.isVisible());
        return QDialog::Accepted;
    });
    vb::ShowModal(&dlg);
    EXPECT_EQ(dlg.Response, "OK");
    EXPECT_FLOAT_EQ(dlg.GetRegHours(), 1200.0f);
    EXPECT_FLOAT_EQ(dlg.GetOTHours(), 0.0f);

    frmGetHours closed;
    onModal([&](QDialog*) {
        closed.close();
        return QDialog::Rejected;
    });
    vb::ShowModal(&closed);
    EXPECT_EQ(closed.Response, "Cancel");
}
