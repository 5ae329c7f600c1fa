// The Transaction Viewer on a real data file.
#include "payroll/frmtransdetails.h"

#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "payroll/paycheck/aopaycheck.h"
#include "payroll/payrolldialogfixture.h"

#include <QKeyEvent>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {
class TransactionViewer : public PayrollDialogFixture {
protected:
    void SetUp() override {
        PayrollDialogFixture::SetUp();
        modMain::gdbMain = db;
        modMain::grcsPaymentJournal = paymentJournal;
        AddAssistant("Ann", Cents(1250), Cents(1875), kFederalList);
    }
    void TearDown() override {
        modMain::grcsPaymentJournal.reset();
        modMain::gdbMain.reset();
        PayrollDialogFixture::TearDown();
    }
    long LastId() {
        return vb::CLng(db->OpenRecordset("SELECT Max(id) AS n FROM [Payment Journal]", dao::dbOpenForwardOnly)->Get("n"));
    }
    QStringList Rows(const frmTransDetails& d) {
        QStringList rows;
        for (int i = 1; i <= d.qvlv->ListItemsCount(); ++i)
            rows << QvLV3::SubItem(d.qvlv->ListItem(i), 0) + "=" + QvLV3::SubItem(d.qvlv->ListItem(i), 1);
        return rows;
    }
};
} // namespace

TEST_F(TransactionViewer, ListsTheLiabilitiesSortedWithTheirTotal) {
    AddPostedCheck("Ann", "1/5/24", Dollars(500), Dollars(420),
                   "FIT|41.00|0|Soc. Sec.|31.00|31.00|Medicare|7.25|7.25|FUTA|0|4.00|SIT|5| |", vb::Currency(), true);
    frmTransDetails d;
    ASSERT_TRUE(d.InitForm(LastId()));
    EXPECT_EQ(Rows(d), QStringList({"FIT=$0.00", "FUTA=$4.00", "Medicare=$7.25", "Soc. Sec.=$31.00"}));
    EXPECT_EQ(d.qvlv->ListIndex(), 1);
    EXPECT_EQ(d.qvlbl->Caption(), "Total:  $42.25 ");
    // The stub without its PAID stamp, the VOID stamp of a voided check kept.
    EXPECT_FALSE(d.qvPayCheck->Paid());
    EXPECT_TRUE(d.qvPayCheck->Void());
    EXPECT_EQ(d.qvPayCheck->Payee(), "Ann");
    // Escape is Done.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&d, &esc);
    EXPECT_EQ(d.Response, "OK");
}

TEST_F(TransactionViewer, OneRowIsNotSelectedAndAMissingIdIsReported) {
    AddPostedCheck("Ann", "1/5/24", Dollars(500), Dollars(420), "FUTA|0|4.00|");
    frmTransDetails one;
    ASSERT_TRUE(one.InitForm(LastId()));
    EXPECT_EQ(one.qvlv->ListIndex(), -1);
    frmTransDetails missing;
    EXPECT_FALSE(missing.InitForm(LastId() + 10));
    EXPECT_EQ(missing.qvlv->ListItemsCount(), 0);
    EXPECT_EQ(missing.qvlbl->Caption(), "Total:");
    // Never smaller than 7365 x 5790 twips.
    missing.resize(100, 100);
    EXPECT_GE(modControls::PixelsToTwipsX(missing.width()), 7365 - 15);
    EXPECT_GE(modControls::PixelsToTwipsY(missing.height()), 5790 - 15);
}
