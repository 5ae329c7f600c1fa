// QuorvDovrick.tmp: the line the window writes and what the restore applies.
#include "payroll/manager/paymentmanagerfixture.h"

#include "core/ui/listhelpers.h"
#include "support/testsupport.h"

using namespace modPaymentManager;

namespace {
class PaymentManagerState : public PaymentManagerFixture {
protected:
    QStringList Written() {
        window->show();
        window->SaveState();
        QString line = quorvtest::ReadFile(StatePath());
        EXPECT_TRUE(line.endsWith('|'));
        line.chop(1);
        return line.split('|');
    }
};
} // namespace

TEST_F(PaymentManagerState, DocumentsTabWithATextSearch) {
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(4);
    w->documents->SetMode(QvDocumentsPane::ByText);
    w->qvtxt[400]->setText("wage");
    const QStringList v = Written();
    ASSERT_EQ(v.size(), 34);
    EXPECT_EQ(v[0], "4");
    EXPECT_EQ(v[13], " ");
    EXPECT_EQ(v[20], " ");
    EXPECT_EQ(v.mid(25, 3), QStringList({"False", "False", "True"}));
    EXPECT_EQ(v[30], "-1");
    EXPECT_EQ(v[31], "wage");
}

TEST_F(PaymentManagerState, ManualCheckHoursRoundTrip) {
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(1);
    modUI::SelectListItemByText(*w->qvcbol[101], "Manual");  // hidden: no Hours Editor
    w->RecomputeCheckHours(12.5f, 0.0f);
    const QStringList v = Written();
    ASSERT_EQ(v.size(), 36);
    EXPECT_EQ(v[34], "12.5");
    EXPECT_EQ(v[35], "0");
    window.reset();
    frmMDIPaymentManager* again = Open();
    EXPECT_FALSE(again->fra[1]->isHidden());
    EXPECT_TRUE(again->qvcmd[1]->Value());
    EXPECT_EQ(Chosen(again->qvcbol[101]), "Manual");
    EXPECT_FLOAT_EQ(again->qvPayCheck->RegHours(), 12.5f);
    EXPECT_TRUE(quorvtest::FileExists(StatePath()));
}

TEST_F(PaymentManagerState, RestoresTabsAndChoices) {
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(3);
    w->qvcbol[202]->setListIndex(2);  // Bob
    w->qvcbol[300]->setListIndex(1);
    const QStringList v = Written();
    window.reset();
    frmMDIPaymentManager* again = Open();
    EXPECT_FALSE(again->fra[3]->isHidden());
    EXPECT_EQ(again->qvlbl[0]->Caption(), "-   Financial Statements");
    EXPECT_EQ(Chosen(again->qvcbol[202]), "Bob");
    EXPECT_EQ(Chosen(again->qvcbol[300]), "Bob");
    EXPECT_EQ(again->FocusTabIndex, v[1].toInt());
}

TEST_F(PaymentManagerState, OddFilesRestoreWhatTheyCan) {
    // "5" (no tab shown) opens Time Sheets and never reaches the help command.
    frmMDIPaymentManager* w = Open();
    QStringList v = Written();
    v[0] = "5";
    ASSERT_TRUE(quorvtest::WriteFile(StatePath(), v.join('|') + '|'));
    window.reset();
    w = Open();
    EXPECT_FALSE(w->fra[0]->isHidden());
    EXPECT_TRUE(helpCalls.empty());
    // A file cut short: applied up to the cut, then deleted.
    ASSERT_TRUE(quorvtest::WriteFile(StatePath(), "2|7|1|0|"));
    window.reset();
    w = Open();
    EXPECT_FALSE(w->fra[2]->isHidden());
    EXPECT_EQ(Chosen(w->qvcbol[100]), "Bob");
    EXPECT_FALSE(quorvtest::FileExists(StatePath()));
    // Nothing to restore: nothing applied, nothing deleted.
    ASSERT_TRUE(quorvtest::WriteFile(StatePath(), "-1|"));
    window.reset();
    w = Open();
    EXPECT_FALSE(w->fra[0]->isHidden());
    EXPECT_TRUE(quorvtest::FileExists(StatePath()));
}

TEST_F(PaymentManagerState, TheSearchBoxRefusesTheSeparator) {
    frmMDIPaymentManager* w = Open();
    w->documents->SetMode(QvDocumentsPane::ByText);
    int16_t bar = '|';
    emit w->qvtxt[400]->KeyPress(bar);
    EXPECT_EQ(bar, 0);
    w->qvtxt[400]->setText("a|b");  // typed by code, the line still keeps its places
    const QStringList v = Written();
    EXPECT_EQ(v.size(), 34);
}

TEST_F(PaymentManagerState, AHiddenWindowWritesNothing) {
    Open();
    window->SaveState();
    EXPECT_FALSE(quorvtest::FileExists(StatePath()));
}
