// The Tax Settings dialog on a real data file: load and save of the row, the
// calendar and pay end dates, the state tax checks, the user taxes, the links
// and the tab state file.
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/ui/unreadboxes.h"
#include "core/validation.h"
#include "documents/taxreferences.h"
#include "payroll/taxsettings/frmtaxsettings.h"
#include "payroll/taxsettings/frmwithholding.h"
#include "platform/format.h"
#include "platform/settings.h"
#include "program/sessionhooks.h"
#include "shell/shellservices.h"
#include "taxsettingsfixture.h"
#include "textclick.h"
#include <QPushButton>
#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTest>

namespace {

class TaxSettingsDialog : public TaxSettingsFixture {
protected:
    static QStringList Items(QvList3* list) {
        QStringList out;
        for (int i = 0; i < list->ListCount(); ++i)
            out << list->List(i);
        return out;
    }
    static QStringList Items(QvCboList3* combo) {
        QStringList out;
        for (int i = 0; i < combo->ListCount(); ++i)
            out << combo->List(i);
        return out;
    }
    // The stored value as text, whatever its column's type.
    QString StoredText(const QString& field) {
        return db->Scalar("SELECT '' || [" + field + "] FROM [Tax Settings]").toString();
    }
    // OK with Yes to the confirmation.
    void Confirm(frmTaxSettings& dlg) {
        msgBoxes.answer(vb::vbYes);
        Run(dlg, [&] { dlg.cmd[0]->click(); });
    }
};

} // namespace

TEST_F(TaxSettingsDialog, OpensOnTheFirstRunRowAndStoresWhatItShows) {
    db->Execute("UPDATE [Tax Settings] SET EICPayInFull = 1");
    Requery();
    frmTaxSettings dlg;
    EXPECT_EQ(dlg.windowTitle(), "Tax Settings");
    EXPECT_EQ(dlg.TabCount(), 6);
    EXPECT_EQ(dlg.lst[0]->Text(), "Biweekly");
    EXPECT_EQ(dlg.qvcbol[1]->List(dlg.qvcbol[1]->ListIndex()), "Friday");
    EXPECT_EQ(dlg.qvtxt[23]->Text(), "SUI");
    EXPECT_FALSE(dlg.fra[1000]->isVisibleTo(&dlg));
    // Biweekly Fridays of 2025 to 2027, the current one selected.
    QStringList dates = Items(dlg.lst[1]);
    EXPECT_EQ(dates.size(), 78);
    EXPECT_EQ(dates.first(), "1/10/2025");
    EXPECT_EQ(dlg.lst[1]->Text(), "5/1/2026"); // the latest pay date not after today

    Run(dlg, [&] {
        dlg.SelectTab(3);
        dlg.qvtxt[1]->InnerBox()->setFocus();
        QTest::keyClicks(dlg.qvtxt[1]->InnerBox(), "3.4");
        EXPECT_EQ(dlg.qvtxt[3]->Text(), "3.4");
        dlg.qvtxt[2]->setText("2.7");
        dlg.qvtxt[4]->setText("CA");
        dlg.SelectTab(2);
        dlg.qvtxt[7]->setText("5");
        dlg.qvtxt[21]->setText("10");
        dlg.qvtxt[5]->setText("20");
        dlg.qvtxt[6]->setText("30");
        dlg.qvchk[0]->setValue(true);
        dlg.qvchk[1]->setValue(false);
        msgBoxes.answer(vb::vbYes);
        dlg.cmd[0]->click();
    });
    ASSERT_EQ(dlg.Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt,
              "Confirm update tax settings.\r\n\r\nAre you sure you want to update the current "
              "payroll   \r\nand tax settings?\r\n\r\nNote: The changes cannot be undone.\r\n\r\n\r\n");
    EXPECT_EQ(Stored("SUIWithholding").toString(), "3.4");
    EXPECT_EQ(Stored("SUIEmployeeRate").toString(), "3.4");
    EXPECT_EQ(Stored("SUIWithholdingName").toString(), "SUI");
    EXPECT_EQ(Stored("SUISingle").toString(), "10");
    EXPECT_EQ(Stored("SUIHousehold").toString(), "30");
    EXPECT_EQ(Stored("SDISingle").toString(), "");
    EXPECT_EQ(Stored("PayrollPeriod").toInteger(), 1);
    EXPECT_EQ(Stored("PayrollBiweeklyDay").toInteger(), 5);
    EXPECT_TRUE(Stored("PayDates").toString().startsWith("1/10/2025|1/24/2025|"));
    EXPECT_EQ(Stored("PayDates").toString().count('|'), 78);
    EXPECT_TRUE(Stored("EICReduce").toBool());
    EXPECT_TRUE(Stored("EICPayInFull").toBool());
}

TEST_F(TaxSettingsDialog, NoAtTheConfirmationAndAFailedWriteStoreNothing) {
    frmTaxSettings dlg;
    Run(dlg, [&] {
        dlg.qvtxt[12]->setText("0.9");
        dlg.qvtxt[70]->setText("/refs/new.pdf");
        msgBoxes.answer(vb::vbNo);
        dlg.cmd[0]->click();
        EXPECT_TRUE(dlg.isVisible());
        // The data file refuses the write: the row stays, the dialog stays open.
        db->Execute("CREATE TRIGGER refuse BEFORE UPDATE ON [Tax Settings] BEGIN SELECT RAISE(ABORT, 'refused'); END");
        msgBoxes.answer(vb::vbYes);
        dlg.cmd[0]->click();
        EXPECT_TRUE(dlg.isVisible());
    });
    EXPECT_EQ(dlg.Response, "");
    ASSERT_EQ(msgBoxes.size(), 3u);
    EXPECT_TRUE(msgBoxes[2].prompt.startsWith("Unable to update tax settings.\r\n\r\n"));
    EXPECT_TRUE(msgBoxes[2].prompt.contains("refused"));
    EXPECT_TRUE(Stored("SDIWithholding").isNull());
    EXPECT_EQ(vb::GetSetting(modFileIO::TaxReferenceKey(1)), ""); // no links either
}

TEST_F(TaxSettingsDialog, OutsideTheUnitedStatesThreeTabsAndTheStateValuesSurvive) {
    db->Execute("UPDATE [Tax Settings] SET SITRate = '4', SITSingle = '1', SITMarried = '2', SITHousehold = '3', "
                "SDIWithholding = '1.1', SDIEmployeeRate = '1.1', SUIWithholdingName = 'Fund'");
    SetCountry("Canada");
    frmTaxSettings dlg;
    EXPECT_FALSE(dlg.UsMode());
    EXPECT_EQ(dlg.TabCount(), 3);
    Run(dlg, [&] {
        dlg.SelectTab(2);
        EXPECT_TRUE(dlg.fra[4]->isVisible());
        EXPECT_TRUE(dlg.fra[1000]->isVisible());
        dlg.SelectTab(3);
        EXPECT_TRUE(dlg.fra[5]->isVisible());
        EXPECT_FALSE(dlg.fra[4]->isVisible());
        msgBoxes.answer(vb::vbYes);
        dlg.cmd[0]->click();
    });
    EXPECT_EQ(dlg.Response, "OK");
    EXPECT_EQ(Stored("SITRate").toString(), "4");
    EXPECT_EQ(Stored("SITHousehold").toString(), "3");
    EXPECT_EQ(Stored("SDIWithholding").toString(), "1.1");
    EXPECT_EQ(Stored("SUIWithholdingName").toString(), "Fund");
}

TEST_F(TaxSettingsDialog, StateTaxFaultsShowTheirMessageTabAndFocus) {
    struct Case {
        std::map<int, QString> boxes;
        QString message;
        int tab;
        int focus;
    };
    const Case cases[] = {
        {{{7, "100"}, {21, "0"}, {5, "0"}, {6, "0"}}, modValidation::InvalidValueText("SIT Withholding Rate"), 2, 7},
        {{{5, "40"}}, "Invalid state income tax withholding\r\nrate.", 2, 7},
        {{{7, "7.25"}}, "Invalid allowance amount.", 2, 21},
        {{{0, "7000"}, {1, "1"}}, "Invalid SUI configuration.\r\n\r\n", 3, 1},
        {{{2, "2.7"}, {4, "C"}}, "Invalid state abbreviation.", 3, 4},
        {{{2, "2.7"}, {4, "CA"}, {23, ""}}, "Invalid SUI name.", 3, 23},
        {{{11, "50000"}, {13, "1"}}, "Invalid SDI configuration.", 4, 12},
        // Numbers the engine could not read, or that it would charge in full, are refused here.
        {{{7, "5"}, {21, "1,5"}, {5, "0"}, {6, "0"}}, "Invalid allowance amount.", 2, 21},
        {{{7, "5"}, {21, "1"}, {5, "20,"}, {6, "0"}}, "Invalid allowance amount.", 2, 5},
        {{{0, "7000,"}, {1, "1"}, {2, "1"}}, modValidation::InvalidValueText("SUI Wage Base"), 3, 0},
        {{{2, "150"}, {4, "CA"}}, modValidation::InvalidValueText("SUI Employer Liability Rate"), 3, 2},
        {{{2, "1e20"}, {4, "CA"}}, modValidation::InvalidValueText("SUI Employer Liability Rate"), 3, 2},
        {{{1, "99999999999999999999%"}}, modValidation::InvalidValueText("SUI Withholding Rate"), 3, 1},
        {{{11, "-5"}, {12, "1"}, {13, "1"}}, modValidation::InvalidValueText("SDI Wage Base"), 4, 11},
    };
    for (const Case& c : cases) {
        msgBoxes.clear();
        frmTaxSettings dlg;
        QWidget* focused = nullptr;
        Run(dlg, [&] {
            dlg.activateWindow();
            for (const auto& [index, text] : c.boxes)
                dlg.qvtxt[index]->setText(text);
            dlg.cmd[0]->click();
            focused = QApplication::focusWidget();
        });
        EXPECT_EQ(dlg.Response, "") << c.message.toStdString();
        ASSERT_EQ(msgBoxes.size(), 1u) << c.message.toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith(c.message)) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(dlg.ShownTab(), c.tab) << c.message.toStdString();
        if (c.focus >= 0)
            EXPECT_TRUE(focused && dlg.qvtxt[c.focus]->isAncestorOf(focused)) << c.message.toStdString();
    }

    // A reporting number with a quote: the bar-or-quote message, and the box is emptied.
    msgBoxes.clear();
    frmTaxSettings dlg;
    Run(dlg, [&] {
        dlg.qvtxt[2]->setText("2.7");
        dlg.qvtxt[4]->setText("CA");
        dlg.qvtxt[22]->setText("12\"3");
        dlg.cmd[0]->click();
    });
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, modValidation::NoBarOrQuoteText("State Reporting Number"));
    EXPECT_EQ(dlg.qvtxt[22]->Text(), "");
}

// An allowance typed wrong on the SIT tab, the dialog then moved to another tab and OK
// clicked: after the message the SIT tab is shown with the focus in the faulty box; the
// box corrected, the next click on OK stores.
TEST_F(TaxSettingsDialog, AFaultyAllowanceBringsItsTabForwardWithTheFocusInItsBox) {
    msgBoxes.clear();
    frmTaxSettings dlg;
    Run(dlg, [&] {
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        const auto clickTab = [&](int position) {
            QTest::mouseClick(dlg.ts, Qt::LeftButton, {}, dlg.ts->tabRect(position - 1).center());
            QApplication::processEvents();
        };
        clickTab(2);
        ASSERT_TRUE(dlg.qvtxt[5]->isVisible());
        for (const auto& [index, text] : {std::pair{7, "5"}, std::pair{21, "0"}, std::pair{5, "1,5"}, std::pair{6, "0"}}) {
            QLineEdit* box = dlg.qvtxt[index]->InnerBox();
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, text);
        }
        clickTab(1);
        ASSERT_EQ(dlg.ShownTab(), 1);
        msgBoxes.answer(vb::vbOK);
        QTest::mouseClick(dlg.cmd[0], Qt::LeftButton, {}, dlg.cmd[0]->rect().center());
        QApplication::processEvents();
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid allowance amount.")) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(dlg.ShownTab(), 2);
        EXPECT_EQ(QApplication::focusWidget(), dlg.qvtxt[5]->InnerBox());
        // Typed over where the focus is, the amount is taken.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "1.5");
        msgBoxes.clear();
        msgBoxes.answer(vb::vbYes);
        QTest::mouseClick(dlg.cmd[0], Qt::LeftButton, {}, dlg.cmd[0]->rect().center());
        QApplication::processEvents();
    });
    EXPECT_EQ(dlg.Response, "OK") << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(Stored("SITMarried").toString(), "1.5");
}

// What the checks let through the engine reads: the saved settings compute a check.
TEST_F(TaxSettingsDialog, SavedStateTaxesComputeACheck) {
    frmTaxSettings dlg;
    Run(dlg, [&] {
        dlg.qvtxt[0]->setText("1,500");
        dlg.qvtxt[1]->setText("1");
        dlg.qvtxt[2]->setText("2.7%");
        dlg.qvtxt[4]->setText("CA");
        dlg.qvtxt[7]->setText("5");
        dlg.qvtxt[21]->setText("1,000");
        dlg.qvtxt[5]->setText("$2,000.00");
        dlg.qvtxt[6]->setText("0");
        msgBoxes.answer(vb::vbYes);
        dlg.cmd[0]->click();
    });
    ASSERT_EQ(dlg.Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
    msgBoxes.clear();
    AddAssistant("Ann", Cents(1000), Cents(1500), "SIT|Single|1|SUI|||");
    auto t = Compute("Ann", "1/8/24", "1/14/24", true);
    ASSERT_TRUE(lastResult) << msgBoxes.prompts().join("\n").toStdString();
    t->ComputeHoursManually(200, 0); // 2,000.00
    EXPECT_TRUE(t->IsComputed());
    // SIT: 5% of 2,000 less one allowance of 1,000; SUI on the first 1,500 only.
    EXPECT_EQ(t->GetWithholdingsAndLiabilities(), "SIT|50|0|SUI|15|40.5|");
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
}

TEST_F(TaxSettingsDialog, CalendarModesAndDailyPay) {
    db->Execute("UPDATE [Tax Settings] SET PayrollPeriod = 2, PayrollSemimonthlyOrdinal1 = 4, "
                "PayrollSemimonthlyOrdinal2 = 0, PayrollSemimonthlyOrdinalDay = 0");
    Requery();
    frmTaxSettings dlg;
    EXPECT_EQ(Items(dlg.qvcbol[3]), QStringList{"Last"});
    EXPECT_EQ(Items(dlg.qvcbol[4]), QStringList{"Day"});
    QStringList dates = Items(dlg.lst[1]);
    EXPECT_EQ(dates.size(), 72);
    EXPECT_EQ(dates.first(), "12/31/2024");
    EXPECT_TRUE(dates.contains("2/29/2028") == false && dates.contains("2/28/2027"));
    EXPECT_EQ(dlg.lst[1]->Text(), "4/30/2026");

    // Leaving the 15th mode offers the ordinals and weekdays only.
    dlg.qvcbol[2]->setListIndex(1);
    EXPECT_EQ(Items(dlg.qvcbol[3]), (QStringList{"1st", "2nd", "3rd", "4th"}));
    EXPECT_EQ(Items(dlg.qvcbol[4]).size(), 7);
    EXPECT_EQ(dlg.qvcbol[3]->ListIndex(), 0);
    EXPECT_EQ(dlg.qvcbol[4]->List(dlg.qvcbol[4]->ListIndex()), "Sunday");
    dlg.qvcbol[4]->setListIndex(5);
    dlg.qvcbol[2]->setListIndex(2); // "3rd" after "2nd" keeps the other two
    EXPECT_EQ(dlg.qvcbol[4]->ListIndex(), 5);
    EXPECT_TRUE(Items(dlg.lst[1]).contains("5/1/2026"));
    EXPECT_TRUE(Items(dlg.lst[1]).contains("5/15/2026"));

    dlg.lst[0]->setListIndex(4); // Quarterly: no choice to make
    EXPECT_EQ(Items(dlg.lst[1]).size(), 12);
    EXPECT_EQ(dlg.lst[1]->List(0), "3/31/2025");
    // Choosing the first tab again after the turn of the year computes the new years.
    Run(dlg, [&] {
        vb::SetClockForTests(QDateTime(QDate(2027, 1, 1), QTime(0, 5)));
        dlg.SelectTab(5);
        EXPECT_TRUE(dlg.fra[1000]->isVisible());
        dlg.SelectTab(1);
        EXPECT_FALSE(dlg.fra[1000]->isVisible());
        EXPECT_TRUE(dlg.fra[504]->isVisible());
    });
    EXPECT_EQ(dlg.lst[1]->List(0), "3/31/2026");
    EXPECT_EQ(dlg.lst[1]->Text(), "12/31/2026");

    dlg.lst[0]->setListIndex(7); // Daily
    EXPECT_EQ(dlg.lst[1]->ListCount(), 0);
    EXPECT_TRUE(dlg.fra[507]->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.fra[502]->isVisibleTo(&dlg));
    Confirm(dlg);
    EXPECT_EQ(Stored("PayDates").toString(), "");
    EXPECT_EQ(Stored("PayrollPeriod").toInteger(), 7);
}

// Stored values of the wrong type (a word in the period, a day, a date or a
// yes/no column) are neither shown nor kept as the presets: the dialog opens,
// says once which boxes held them, leaves them empty, computes no pay dates
// from a preset, and OK refuses each box in use until it is filled in. A box
// not in use (another period's day, a state page outside the United States)
// is left as stored.
TEST_F(TaxSettingsDialog, StoredValuesOfTheWrongTypeShowEmptyUntilFilledIn) {
    const auto unreadSaid = [&](const QStringList& names) {
        EXPECT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        const QString said = msgBoxes.empty() ? QString() : msgBoxes[0].prompt;
        EXPECT_TRUE(said.startsWith("Unable to read tax settings.\r\n\r\n")) << said.toStdString();
        for (const QString& name : names)
            EXPECT_TRUE(said.contains("    " + name + "\r\n")) << name.toStdString();
        EXPECT_EQ(said.count("\r\n    "), names.size()) << said.toStdString();
    };
    // The annual date and a yes/no flag: the period reads, its date does not.
    {
        db->Execute("UPDATE [Tax Settings] SET PayrollPeriod = 6, PayrollAnnuallyDate = 'someday', "
                    "SUIUseExemptions = 'perhaps', SDIUseExemptions = 1");
        Requery();
        msgBoxes.clear();
        frmTaxSettings dlg;
        EXPECT_TRUE(dlg.Loaded());
        unreadSaid({"Annual Date", "SUI Exemption Allowances"});
        EXPECT_EQ(dlg.lst[0]->Text(), "Annually");
        EXPECT_TRUE(modValidation::IsUnread(dlg.qvdt[6]));
        EXPECT_TRUE(dlg.qvdt[6]->Value().isNull());
        EXPECT_EQ(dlg.qvdt[6]->Picker()->text().trimmed(), "");
        EXPECT_EQ(dlg.qvchk[0]->CheckState(), 2);
        EXPECT_EQ(dlg.qvchk[1]->CheckState(), 1);
        EXPECT_EQ(dlg.lst[1]->ListCount(), 0) << Items(dlg.lst[1]).join(",").toStdString();

        msgBoxes.clear();
        Run(dlg, [&] {
            msgBoxes.answer(vb::vbYes);
            dlg.cmd[0]->click();
            EXPECT_EQ(dlg.ShownTab(), 1);
            dlg.qvdt[6]->setValue(vb::Variant(vb::DateSerial(2026, 6, 30)));
            EXPECT_EQ(Items(dlg.lst[1]), (QStringList{"6/30/2025", "6/30/2026", "6/30/2027"}));
            dlg.cmd[0]->click();
            EXPECT_EQ(dlg.ShownTab(), 3); // the SUI page, with the box still greyed
            dlg.qvchk[0]->InnerButton()->click();
            dlg.cmd[0]->click();
        });
        ASSERT_EQ(dlg.Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
        ASSERT_GE(msgBoxes.size(), 2u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid annual date selection.")) << msgBoxes[0].prompt.toStdString();
        EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Invalid sui exemption allowances selection."))
            << msgBoxes[1].prompt.toStdString();
        EXPECT_EQ(Stored("PayrollAnnuallyDate").toDate(), vb::DateSerial(2026, 6, 30));
        EXPECT_EQ(StoredText("SUIUseExemptions"), "1");
    }
    // The period itself and another period's day; Cancel stores nothing.
    {
        db->Execute("UPDATE [Tax Settings] SET PayrollPeriod = 'fortnightly', PayrollBiweeklyDay = 'payday', "
                    "PayrollWeeklyDay = 5, SDIUseExemptions = 'perhaps'");
        Requery();
        for (const bool cancel : {true, false}) {
            SCOPED_TRACE(cancel ? "Cancel" : "OK");
            msgBoxes.clear();
            frmTaxSettings dlg;
            unreadSaid({"Payroll Period", "Biweekly Pay Day", "SDI Exemption Allowances"});
            EXPECT_EQ(dlg.lst[0]->ListIndex(), -1);
            EXPECT_EQ(dlg.qvcbol[1]->ListIndex(), -1);
            EXPECT_EQ(dlg.lst[1]->ListCount(), 0);
            for (int code = 0; code <= 7; ++code)
                EXPECT_FALSE(dlg.fra[500 + code]->isVisibleTo(&dlg)) << code;
            msgBoxes.clear();
            Run(dlg, [&] {
                msgBoxes.answer(vb::vbYes);
                dlg.cmd[0]->click();
                EXPECT_TRUE(dlg.isVisible());
                dlg.lst[0]->setListIndex(0); // Weekly, on its stored day
                EXPECT_TRUE(dlg.fra[500]->isVisibleTo(&dlg));
                EXPECT_EQ(dlg.qvcbol[0]->List(dlg.qvcbol[0]->ListIndex()), "Friday");
                EXPECT_EQ(dlg.lst[1]->Text(), "5/8/2026");
                dlg.qvchk[1]->InnerButton()->click();
                if (cancel)
                    dlg.cmd[1]->click();
                else
                    dlg.cmd[0]->click();
            });
            ASSERT_FALSE(msgBoxes.empty());
            EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid payroll period selection."))
                << msgBoxes[0].prompt.toStdString();
            EXPECT_EQ(dlg.Response, cancel ? "Cancel" : "OK") << msgBoxes.prompts().join("\n").toStdString();
            EXPECT_EQ(StoredText("PayrollPeriod"), cancel ? "fortnightly" : "0");
            // Not in use for a weekly payroll: as stored, never a preset.
            EXPECT_EQ(StoredText("PayrollBiweeklyDay"), "payday");
            EXPECT_EQ(StoredText("SDIUseExemptions"), cancel ? "perhaps" : "1");
        }
    }
    // Outside the United States the state pages are not there: their flag stays as stored.
    {
        db->Execute("UPDATE [Tax Settings] SET SUIUseExemptions = 'perhaps', SUISingle = '7', "
                    "SDIUseExemptions = 'maybe'");
        SetCountry("Canada");
        msgBoxes.clear();
        frmTaxSettings dlg;
        msgBoxes.clear();
        Confirm(dlg);
        ASSERT_EQ(dlg.Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_EQ(StoredText("SUIUseExemptions"), "perhaps");
        EXPECT_EQ(StoredText("SUISingle"), "7");
        EXPECT_EQ(StoredText("SDIUseExemptions"), "maybe");
    }
}

// No pay period chosen (the stored period is none the list holds), the dialog
// reopened on the period's tab: OK clicked with that tab in front or another
// says "Invalid payroll period selection."
// once, the period's tab in front and the focus in its list. A period then
// clicked, OK and No: the dialog stays, and Esc stores nothing.
TEST_F(TaxSettingsDialog, NoPeriodChosenIsReportedOnceWhereverOKIsClicked) {
    db->Execute("UPDATE [Tax Settings] SET PayrollPeriod = 12");
    Requery();
    ASSERT_TRUE(quorvtest::WriteFile(dataFolder() + "/QuorvTaxSettings.tmp", "1|"));
    for (const int tab : {1, 3}) {
        SCOPED_TRACE("OK on tab " + std::to_string(tab));
        msgBoxes.clear();
        frmTaxSettings dlg;
        dlg.RestoreState();
        ASSERT_EQ(dlg.lst[0]->ListIndex(), -1);
        Run(dlg, [&] {
            dlg.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
            const auto click = [](QWidget* widget, QPoint at) {
                QTest::mouseClick(widget, Qt::LeftButton, {}, at);
                QApplication::processEvents();
            };
            click(dlg.ts, dlg.ts->tabRect(tab - 1).center());
            ASSERT_EQ(dlg.ShownTab(), tab);
            EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
            click(dlg.cmd[0], dlg.cmd[0]->rect().center());
            ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
            EXPECT_EQ(msgBoxes[0].prompt, modValidation::InvalidSelectionText("Payroll Period"));
            EXPECT_EQ(dlg.ShownTab(), 1);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && (focus == dlg.lst[0] || dlg.lst[0]->isAncestorOf(focus)));
            // The tab in front clicked again: nothing more said.
            click(dlg.ts, dlg.ts->tabRect(0).center());
            EXPECT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
            // A period chosen: OK asks to confirm; No keeps the dialog, Esc closes it.
            QListWidget* periods = dlg.lst[0]->InnerList();
            click(periods->viewport(), periods->visualItemRect(periods->item(0)).center());
            ASSERT_EQ(dlg.lst[0]->ListIndex(), 0);
            msgBoxes.answer(vb::vbNo);
            click(dlg.cmd[0], dlg.cmd[0]->rect().center());
            ASSERT_EQ(msgBoxes.size(), 2u) << msgBoxes.prompts().join(" | ").toStdString();
            EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Confirm update tax settings."));
            EXPECT_TRUE(dlg.isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(dlg.isVisible());
        });
        EXPECT_EQ(dlg.Response, "Cancel");
        EXPECT_EQ(StoredText("PayrollPeriod"), "12");
    }
}

// A word in the period: No at the confirmation, a write the data file refuses
// and Esc each leave the word stored and the dialog's next opening shows the
// list with no period chosen again; the period chosen then is stored.
TEST_F(TaxSettingsDialog, AWordInThePeriodStaysThroughNoAFailedWriteAndEsc) {
    db->Execute("UPDATE [Tax Settings] SET PayrollPeriod = 'fortnightly', PayrollWeeklyDay = 5");
    Requery();
    const auto open = [&](frmTaxSettings& dlg) {
        EXPECT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_EQ(dlg.lst[0]->ListIndex(), -1);
        EXPECT_EQ(dlg.lst[1]->ListCount(), 0);
        msgBoxes.clear();
    };
    {
        msgBoxes.clear();
        frmTaxSettings dlg;
        open(dlg);
        Run(dlg, [&] {
            dlg.lst[0]->setListIndex(0); // Weekly
            msgBoxes.answer(vb::vbNo);
            dlg.cmd[0]->click();
            EXPECT_TRUE(dlg.isVisible());
            db->Execute(
                "CREATE TRIGGER refuse BEFORE UPDATE ON [Tax Settings] BEGIN SELECT RAISE(ABORT, 'refused'); END");
            msgBoxes.answer(vb::vbYes);
            dlg.cmd[0]->click();
            EXPECT_TRUE(dlg.isVisible());
            db->Execute("DROP TRIGGER refuse");
            QTest::keyClick(&dlg, Qt::Key_Escape);
        });
        EXPECT_NE(dlg.Response, "OK");
        ASSERT_EQ(msgBoxes.size(), 3u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_TRUE(msgBoxes[2].prompt.startsWith("Unable to update tax settings.\r\n\r\n"));
        EXPECT_EQ(StoredText("PayrollPeriod"), "fortnightly");
    }
    {
        msgBoxes.clear();
        frmTaxSettings dlg;
        open(dlg);
        dlg.lst[0]->setListIndex(0);
        Confirm(dlg);
        EXPECT_EQ(dlg.Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
    }
    EXPECT_EQ(StoredText("PayrollPeriod"), "0");
    EXPECT_EQ(StoredText("PayrollWeeklyDay"), "5");
}

// The later semiannual date in the first picker: the list and the stored dates still
// run in calendar order, so a pay period is half a year and runs forwards.
TEST_F(TaxSettingsDialog, SemiannualDatesStoredInCalendarOrder) {
    frmTaxSettings dlg;
    dlg.lst[0]->setListIndex(5); // Semiannually
    dlg.qvdt[4]->setValue(vb::Variant(vb::DateSerial(2026, 12, 31)));
    dlg.qvdt[5]->setValue(vb::Variant(vb::DateSerial(2026, 6, 30)));
    EXPECT_EQ(Items(dlg.lst[1]),
              (QStringList{"6/30/2025", "12/31/2025", "6/30/2026", "12/31/2026", "6/30/2027", "12/31/2027"}));
    Confirm(dlg);
    ASSERT_EQ(dlg.Response, "OK") << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(Stored("PayDates").toString(), "6/30/2025|12/31/2025|6/30/2026|12/31/2026|6/30/2027|12/31/2027|");
}

// The pay dates typed as a person types them, key by key, and OK clicked: a
// day the month lacks ("June 31") is refused with the box put back and never
// stored as another day; the day typed after it is the day stored. A click on
// the day part of a semiannual date and the day typed changes that day alone.
TEST_F(TaxSettingsDialog, PayDatesTypedAreTheDatesStored) {
    const auto key = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
        QApplication::processEvents();
    };
    const auto type = [](const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QApplication::processEvents();
    };
    struct Case {
        const char* typed;
        const char* stored;  // "m/d" of the date stored
        bool refused;
    };
    const Case cases[] = {{"June 31", "5/15", true}, {"June 30", "6/30", false}, {"Feb 29", "5/15", true},
                          {"Feb 28", "2/28", false}, {"9 15", "9/15", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        db->Execute("UPDATE [Tax Settings] SET PayrollPeriod = 6, PayrollAnnuallyDate = ?",
                    {vb::DateSerial(2026, 5, 15)});
        Requery();
        msgBoxes.clear();
        frmTaxSettings dlg;
        ASSERT_EQ(dlg.lst[0]->Text(), "Annually");
        Run(dlg, [&] {
            dlg.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
            QvDT3* box = dlg.qvdt[6];
            ASSERT_TRUE(box->isVisible());
            box->Picker()->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            key(Qt::Key_A, Qt::ControlModifier);
            type(c.typed);
            key(Qt::Key_Tab);
            ASSERT_EQ(msgBoxes.size(), c.refused ? 1u : 0u) << msgBoxes.prompts().join(" | ").toStdString();
            if (c.refused) {
                EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid date.")) << msgBoxes[0].prompt.toStdString();
                EXPECT_EQ(box->Picker()->date(), QDate(2026, 5, 15)) << "the box is put back";
                EXPECT_EQ(QApplication::focusWidget(), box->Picker());
            }
            msgBoxes.answer(vb::vbYes);
            QTest::mouseClick(dlg.cmd[0], Qt::LeftButton, {}, dlg.cmd[0]->rect().center());
            QApplication::processEvents();
        });
        EXPECT_EQ(dlg.Response, "OK") << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_EQ(vb::FormatDate(vb::CDate(Stored("PayrollAnnuallyDate")), "m/d"), c.stored);
    }

    // Semiannually: a click on the second date's day, "31" typed: June has no 31st.
    db->Execute("UPDATE [Tax Settings] SET PayrollPeriod = 5, PayrollSemiannualDate1 = ?, PayrollSemiannualDate2 = ?",
                {vb::DateSerial(2026, 12, 31), vb::DateSerial(2026, 6, 30)});
    Requery();
    msgBoxes.clear();
    frmTaxSettings dlg;
    Run(dlg, [&] {
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        for (const auto& [box, day, refused] :
             {std::tuple{dlg.qvdt[5], "31", true}, std::tuple{dlg.qvdt[5], "15", false}}) {
            QLineEdit* field = box->Picker()->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            const int at = int(field->text().indexOf(' ')) + 2;  // inside the day
            ASSERT_TRUE(quorvtest::ClickAtCaret(field, at));
            EXPECT_EQ(field->selectedText(), "30");
            type(day);
            key(Qt::Key_Tab);
            EXPECT_EQ(msgBoxes.size(), refused ? 1u : 0u) << msgBoxes.prompts().join(" | ").toStdString();
            EXPECT_EQ(box->Picker()->date().day(), refused ? 30 : 15);
            msgBoxes.clear();
        }
        msgBoxes.answer(vb::vbYes);
        QTest::mouseClick(dlg.cmd[0], Qt::LeftButton, {}, dlg.cmd[0]->rect().center());
    });
    EXPECT_EQ(dlg.Response, "OK") << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(vb::FormatDate(vb::CDate(Stored("PayrollSemiannualDate2")), "m/d"), "6/15");
    EXPECT_EQ(vb::FormatDate(vb::CDate(Stored("PayrollSemiannualDate1")), "m/d"), "12/31");
}

TEST_F(TaxSettingsDialog, UserTaxesListedDescribedAddedAndDeleted) {
    db->Execute("UPDATE [Tax Settings] SET OtherWithholdings = ?",
                {"Beta|||1.5|0.5|1.5||||Alpha|12.50||||||||Parking|3||||||||"});
    Requery();
    frmTaxSettings dlg;
    EXPECT_EQ(Items(dlg.qvlst), (QStringList{"Alpha", "Beta", "Parking"}));
    EXPECT_EQ(dlg.qvlst->Text(), "Alpha");
    dlg.qvlst->setListIndex(1);
    // The box shows lines; its text holds them with CR LF line ends.
    EXPECT_EQ(dlg.qvtxtm->Text(), "Beta\r\n\r\nWithhold At Rate Of: 1.50%\r\nEmployer Liability Rate: 0.50%\r\n"
                                  "Employee Liability Rate: 1.50%\r\n");

    // New through the Tax Editor: put in front of the working list, selected in the sorted list.
    onModal([](QDialog* d) {
        auto* editor = static_cast<frmWithholding*>(d);
        editor->qvtxt[19]->setText("Zoning");
        editor->qvtxt[16]->setText("1");
        editor->qvtxt[17]->setText("1");
        editor->cmd[0]->click();
        return QDialog::Accepted;
    });
    dlg.qvcmd[0]->ButtonClick();
    EXPECT_EQ(Items(dlg.qvlst), (QStringList{"Alpha", "Beta", "Parking", "Zoning"}));
    EXPECT_EQ(dlg.qvlst->Text(), "Zoning");
    EXPECT_TRUE(dlg.Withholdings.startsWith("Zoning|||1|1|1||||Beta|"));

    // Delete of the last item selects the new last; delete of the oldest leaves whole definitions.
    dlg.qvcmd[2]->ButtonClick();
    EXPECT_EQ(dlg.qvlst->Text(), "Parking");
    EXPECT_TRUE(dlg.qvtxtm->Text().startsWith("Parking\r\n\r\nFlat Withholding of $3.00"));
    dlg.qvcmd[2]->ButtonClick();
    EXPECT_EQ(dlg.Withholdings, "Beta|||1.5|0.5|1.5||||Alpha|12.50||||||||");

    // Keys of the list: Enter edits the selected tax, Delete deletes it without asking.
    QString edited;
    Run(dlg, [&] {
        onModal([&](QDialog* d) {
            auto* editor = qobject_cast<frmWithholding*>(d);
            if (!editor)
                return QDialog::Rejected;
            edited = editor->qvtxt[19]->Text() + (editor->qvtxt[19]->isEnabled() ? " enabled" : " disabled");
            editor->cmd[1]->click();
            return QDialog::Rejected;
        });
        dlg.SelectTab(5);
        dlg.qvlst->setListIndex(0);
        dlg.qvlst->InnerList()->setFocus();
        QTest::keyClick(dlg.qvlst->InnerList(), Qt::Key_Return);
        QTest::keyClick(dlg.qvlst->InnerList(), Qt::Key_Delete);
    });
    EXPECT_EQ(edited, "Alpha disabled");
    EXPECT_EQ(dlg.Withholdings, "Beta|||1.5|0.5|1.5||||");
    EXPECT_EQ(Items(dlg.qvlst), QStringList{"Beta"});
    dlg.qvcmd[2]->ButtonClick();
    EXPECT_EQ(dlg.qvlst->ListCount(), 0);
    EXPECT_EQ(dlg.qvtxtm->Text(), "");
    EXPECT_EQ(dlg.Withholdings, "");
    EXPECT_FALSE(dlg.qvcmd[2]->isEnabled());

    // Cancel drops every change.
    Run(dlg, [&] { dlg.cmd[1]->click(); });
    EXPECT_EQ(dlg.Response, "Cancel");
    EXPECT_EQ(Stored("OtherWithholdings").toString(), "Beta|||1.5|0.5|1.5||||Alpha|12.50||||||||Parking|3||||||||");
}

TEST_F(TaxSettingsDialog, DeleteOnAnEmptyListWarnsAndOKStoresTheList) {
    frmTaxSettings dlg;
    EXPECT_TRUE(dlg.qvcmd[1]->isEnabled());
    EXPECT_TRUE(dlg.qvcmd[2]->isEnabled());
    Run(dlg, [&] {
        dlg.SelectTab(5);
        dlg.qvcmd[2]->ButtonClick();
        dlg.qvcmd[1]->ButtonClick();
    });
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(msgBoxes[0].prompt, "Invalid withholding selection.\r\n\r\nYou have not created any withholdings   \r\n"
                                  "to delete.\r\n\r\n");
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Invalid withholding selection."));

    onModal([](QDialog* d) {
        auto* editor = static_cast<frmWithholding*>(d);
        editor->qvtxt[19]->setText("Parking");
        editor->qvopt[0]->setValue(true);
        editor->qvtxt[20]->setText("12.50");
        editor->cmd[0]->click();
        return QDialog::Accepted;
    });
    dlg.EditWithholding("New");
    Confirm(dlg);
    EXPECT_EQ(Stored("OtherWithholdings").toString(), "Parking|12.50||||||||");
}

TEST_F(TaxSettingsDialog, LinksSavedByTheirButtonSurviveCancelAndOKStoresThem) {
    vb::SaveSetting(modFileIO::TaxReferenceKey(3), "/refs/old.pdf");
    {
        frmTaxSettings dlg;
        EXPECT_EQ(dlg.qvtxt[72]->Text(), "/refs/old.pdf");
        Run(dlg, [&] {
            dlg.SelectTab(6);
            dlg.qvtxt[70]->setText("/refs/state tables.pdf");
            msgBoxes.answer(vb::vbYes); // clear link 3
            dlg.qvcmd[82]->ButtonClick();
            EXPECT_EQ(dlg.qvtxt[72]->Text(), "");
            msgBoxes.answer(vb::vbYes); // update the toolbar
            dlg.qvcmd[3]->ButtonClick();
            EXPECT_EQ(dlg.qvcmd[1001]->toolTip(), "state tables");
            EXPECT_EQ(dlg.qvcmd[1003]->toolTip(), "Configure in Tax Settings");
            // The toolbar opens the links in force, not the boxes being edited.
            dlg.qvtxt[71]->setText("/refs/unsaved.htm");
            dlg.qvcmd[1002]->ButtonClick();
            EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Target missing."));
            dlg.cmd[2]->click();
            dlg.cmd[1]->click();
        });
        EXPECT_EQ(dlg.Response, "Cancel");
    }
    EXPECT_EQ(vb::GetSetting(modFileIO::TaxReferenceKey(1)), "/refs/state tables.pdf");
    EXPECT_EQ(vb::GetSetting(modFileIO::TaxReferenceKey(2)), "");
    EXPECT_EQ(vb::GetSetting(modFileIO::TaxReferenceKey(3)), "");
    EXPECT_TRUE(helpCalls.topics().contains("Quorv.chm|GettingStartedWithTaxSettings.htm"));

    frmTaxSettings dlg;
    dlg.qvtxt[73]->setText("/refs/four.txt");
    Confirm(dlg);
    ASSERT_EQ(dlg.Response, "OK");
    EXPECT_EQ(vb::GetSetting(modFileIO::TaxReferenceKey(4)), "/refs/four.txt");
    EXPECT_EQ(msgBoxes.size(), 4u) << msgBoxes.prompts().join("\n").toStdString(); // no toolbar question on OK
}

TEST_F(TaxSettingsDialog, TabStateFile) {
    {
        frmTaxSettings dlg;
        Run(dlg, [&] {
            dlg.SelectTab(6);
            dlg.close(); // the close box: nothing saved, nothing answered
        });
        EXPECT_EQ(dlg.Response, "");
    }
    EXPECT_EQ(ReadFile(dataFolder() + "/QuorvTaxSettings.tmp"), "6|");
    {
        frmTaxSettings dlg;
        dlg.RestoreState();
        EXPECT_EQ(dlg.ShownTab(), 6);
        EXPECT_TRUE(dlg.fra[5]->isVisibleTo(&dlg));
    }
    SetCountry("Canada");
    {
        frmTaxSettings dlg;
        dlg.RestoreState();
        EXPECT_EQ(dlg.ShownTab(), 1);
    }
    EXPECT_TRUE(quorvtest::FileExists(dataFolder() + "/QuorvTaxSettings.tmp"));
    ASSERT_TRUE(quorvtest::WriteFile(dataFolder() + "/QuorvTaxSettings.tmp", "x|"));
    frmTaxSettings dlg;
    dlg.RestoreState();
    EXPECT_EQ(dlg.ShownTab(), 1);
    EXPECT_FALSE(quorvtest::FileExists(dataFolder() + "/QuorvTaxSettings.tmp"));
}

TEST_F(TaxSettingsDialog, OpenedByTheShellAsFirstRunWizard) {
    modProgram::InstallSessionHooks();
    modMain::gbFirstRun = true;
    QString caption;
    onModal([&](QDialog* d) {
        caption = d->windowTitle();
        static_cast<frmTaxSettings*>(d)->cmd[1]->click();
        return QDialog::Rejected;
    });
    EXPECT_EQ(modShell::ShowShellDialog(modShell::ShellDialog::TaxSettings, nullptr, true), "Cancel");
    modMain::gbFirstRun = false;
    EXPECT_EQ(caption, "First Run Wizard");
    EXPECT_TRUE(modShell::RegisteredFormNames().contains("frmTaxSettings"));
    EXPECT_TRUE(modShell::RegisteredFormNames().contains("frmWithholding"));
}

// Every tab chosen by a click shows in the dialog's one size, its buttons where they
// stood, at both font sizes, in the United States and elsewhere; Cancel then closes it.
TEST_F(TaxSettingsDialog, EveryTabKeepsTheDialogsSizeAndItsButtonsPlaces) {
    const float normal = modMain::gsngFontSize;
    for (const QString country : {"United States", "Canada"}) {
        SCOPED_TRACE(country.toStdString());
        SetCountry(country);
        frmTaxSettings dlg;
        Run(dlg, [&] {
            for (const float size : {normal, modMain::gsngLargeFontSize}) {
                SCOPED_TRACE(size);
                modMain::gsngFontSize = size;
                dlg.UpdateFont();
                QCoreApplication::processEvents();
                const auto places = [&] {
                    QString s = QString("%1 x %2").arg(dlg.width()).arg(dlg.height());
                    for (int i = 0; i < 3; ++i)
                        s += QString(", cmd(%1) at %2,%3").arg(i).arg(dlg.cmd[i]->x()).arg(dlg.cmd[i]->y());
                    return s;
                };
                const QString opened = places();
                for (int tab = 0; tab < dlg.ts->count(); ++tab) {
                    QTest::mouseClick(dlg.ts, Qt::LeftButton, {}, dlg.ts->tabRect(tab).center());
                    QApplication::processEvents();
                    ASSERT_EQ(dlg.ShownTab(), tab + 1);
                    EXPECT_EQ(places(), opened) << "tab " << dlg.ts->tabText(tab).toStdString();
                }
                QTest::mouseClick(dlg.ts, Qt::LeftButton, {}, dlg.ts->tabRect(0).center());
            }
            modMain::gsngFontSize = normal;
            QTest::mouseClick(dlg.cmd[1], Qt::LeftButton);
        });
        EXPECT_EQ(dlg.Response, "Cancel");
        EXPECT_FALSE(dlg.isVisible());
    }
    modMain::gsngFontSize = normal;
}
