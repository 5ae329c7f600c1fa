// The Payroll Manager's load, tabs, layout and command states on a real data file.
#include "payroll/manager/paymentmanagerfixture.h"

#include <QMenu>

using namespace modPaymentManager;

namespace {
class PaymentManagerLoad : public PaymentManagerFixture {};
} // namespace

TEST_F(PaymentManagerLoad, FillsEveryTabAndComputesTheFirstCheck) {
    frmMDIPaymentManager* w = Open();
    // The assistants, the presets and the first check, for the pickers' dates.
    EXPECT_EQ(w->qvcbol[100]->ListCount(), 2);
    EXPECT_EQ(Chosen(w->qvcbol[100]), "Ann");
    EXPECT_EQ(Chosen(w->qvcbol[101]), "This Pay Period");
    EXPECT_EQ(w->qvPayCheck->Payee(), "Ann");
    EXPECT_FALSE(w->qvPayCheck->Paid());
    // Journal and statement presets, the time sheet of the first assistant.
    EXPECT_EQ(Chosen(w->qvcbol[501]), "This Month");
    EXPECT_EQ(Chosen(w->qvcbol[201]), "This Month");
    EXPECT_EQ(Chosen(w->qvcbol[500]), "All Assistants");
    EXPECT_EQ(w->qvlv[300]->ListItemsCount(), 3);
    EXPECT_TRUE(w->qvcmd[305]->isEnabled());
    // No state file: the Time Sheets tab with its button pressed.
    EXPECT_FALSE(w->fra[0]->isHidden());
    EXPECT_TRUE(w->qvcmd[0]->Value());
    EXPECT_EQ(w->qvlbl[0]->Caption(), "-   Check Stubs");
    // The Financial folder listed in the documents tab.
    EXPECT_TRUE(w->qvopt[400]->Value());
}

TEST_F(PaymentManagerLoad, SelectingATabNamesItEverywhere) {
    frmMDIPaymentManager* w = Open();
    w->qvcmd_click(2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w->fra[i]->isHidden(), i != 2) << i;
        EXPECT_EQ(w->qvcmd[i]->Value(), i == 2) << i;
    }
    EXPECT_EQ(w->property("HelpContextID").toInt(), 16002);
    EXPECT_EQ(w->qvlbl[0]->Caption(), "-   Transaction Journal (List of All Payments)");
    if (auto it = w->mnuPayroll2.find(30); it != w->mnuPayroll2.end() && it->second)
        EXPECT_TRUE(it->second->isChecked());
    // Indices without a command change nothing.
    for (int i : {6, 101, 200, 400, 503})
        w->qvcmd_click(i);
    EXPECT_FALSE(w->fra[2]->isHidden());
    EXPECT_TRUE(msgBoxes.empty());
}
