// The Payroll Manager's load, tabs, layout and command states on a real data file.
#include "core/sessionuser.h"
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
    // The caption names the pane on screen.
    EXPECT_TRUE(w->qvlbl[0]->Caption().startsWith("-   Time Sheets")) << w->qvlbl[0]->Caption().toStdString();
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

namespace {
int Tw(int pixels, bool x = true) {
    return int(x ? modControls::PixelsToTwipsX(pixels) : modControls::PixelsToTwipsY(pixels));
}
} // namespace

TEST_F(PaymentManagerLoad, LayoutFollowsTheWindowSize) {
    frmMDIPaymentManager* w = Open();
    // A window of its own in the normal state springs back to 8200 x 5885.
    w->resize(modControls::TwipsToPixelsX(4000), modControls::TwipsToPixelsY(3000));
    w->Form_Resize();
    EXPECT_NEAR(Tw(w->width()), 8200, 30);
    EXPECT_NEAR(Tw(w->height(), false), 5885, 30);
    // Inside the main window it takes any size.
    QWidget host;
    w->setParent(&host);
    struct Case {
        int width, height;  // twips of the window
        int frameWidth, headerLeft, checkHeight;
    } cases[] = {
        {4800, 4000, 5112, 120, 2464},          // frame below 4752: laid out 5112 wide; inner H held at 4000
        {9000, 6000, 8700, 532, 2616},          // centred header row; check 0.616 of H
        {14000, 12000, 13700, 1500, 3500},      // wide: header at most 1500 in; tall: check at most 3500
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        w->resize(modControls::TwipsToPixelsX(c.width), modControls::TwipsToPixelsY(c.height));
        w->Form_Resize();
        EXPECT_NEAR(Tw(w->fra[1]->width()), c.frameWidth, 30);
        EXPECT_NEAR(Tw(w->qvcbol[100]->x()), c.headerLeft, 30);
        EXPECT_NEAR(Tw(w->qvPayCheck->height(), false), c.checkHeight, 30);
        EXPECT_NEAR(Tw(w->qvlbl[100]->x()), Tw(w->qvcbol[100]->x()) - 20, 30);
    }
    // The tax tool bar follows the shown tab: right under the check on Check Stubs.
    w->qvcmd_click(1);
    QWidget* bar = w->fra[1000];
    EXPECT_EQ(bar->y(), w->fra[1]->y() + w->qvPayCheck->y() + w->qvPayCheck->height());
    w->qvcmd_click(2);
    EXPECT_NEAR(Tw(bar->x()), 200, 30);
    w->qvcmd_click(0);
    EXPECT_NEAR(bar->x(), w->fra[0]->x() + w->qvlv[300]->x() + modControls::TwipsToPixelsX(60), 1);
    // The calculator and the four numbered reference buttons carry their pictures, the numbers in white.
    EXPECT_EQ(w->qvcmd[1000]->PictureID(), 114);
    for (int index = 1001; index <= 1004; ++index) {
        EXPECT_EQ(w->qvcmd[index]->PictureID(), 117);
        EXPECT_FALSE(w->qvcmd[index]->Picture().isNull());
        EXPECT_EQ(w->qvcmd[index]->ForeColor(), 0xFFFFFF);
    }
    w->setParent(nullptr);
}

TEST_F(PaymentManagerLoad, CommandStatesFollowTheCheckAndTheLists) {
    AddPostedCheck("Bob", "1/5/24", Dollars(100), Dollars(90), kFederalList);
    frmMDIPaymentManager* w = Open();
    const auto enabled = [w](std::initializer_list<int> buttons) {
        QString s;
        for (int i : buttons)
            s += w->qvcmd[i]->isEnabled() ? '1' : '0';
        return s;
    };
    // An unpaid check: post and add pay; the rest of the check's buttons off.
    EXPECT_EQ(enabled({102, 100, 105, 103, 104}), "11000");
    EXPECT_TRUE(w->qvcbol[101]->isEnabled());
    // A posted check.
    w->qvtxt[100]->setText("77");
    w->qvcbol[102]->setListIndex(0);
    EXPECT_EQ(enabled({102, 100, 105, 103, 104}), "00111");
    EXPECT_FALSE(w->qvcbol[101]->isEnabled());
    EXPECT_FALSE(w->qvdt[100]->isEnabled());
    EXPECT_EQ(w->qvtxt[100]->Text(), "");
    // A blank check: none of the five, the period follows Paid alone.
    w->qvPayCheck->Clear();
    w->UpdateFileButtonState();
    EXPECT_EQ(enabled({102, 100, 105, 103, 104}), "00000");
    EXPECT_TRUE(w->qvcbol[101]->isEnabled());
    // The empty filed lists and documents list in "All Documents": their buttons off, Browse Folder too.
    EXPECT_EQ(enabled({106, 107, 108, 302, 303, 304, 404, 405, 406, 407, 408, 403}), "000000000000");
    // In the text search mode Browse Folder stays on.
    w->documents->SetMode(QvDocumentsPane::ByText);
    w->UpdateFileButtonState();
    EXPECT_EQ(enabled({404, 403}), "01");
    // The time sheet's entries and assistants.
    EXPECT_EQ(enabled({305, 306, 307, 300, 301}), "11111");
    // The Paycheck menu mirrors the buttons when it pops up.
    w->show();
    w->qvcmd_click(1);
    w->ShowContextMenu(w->mnuPayCheck, 2, 100, 100);
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_FALSE(w->mnuChecks[100]->isEnabled());
    EXPECT_FALSE(w->mnuChecks[102]->isEnabled());
    EXPECT_FALSE(w->mnuChecks[113]->isVisible());
}

// With Check Stubs shown, the tax tool bar sits right under the check after
// every resize and every restyle, at both fonts, also where the inputs above
// the check grow for the font and move it down.
TEST_F(PaymentManagerLoad, TaxToolBarSitsRightUnderTheCheckAfterResizeAndRestyle) {
    frmMDIPaymentManager* w = Open();
    QWidget host;
    w->setParent(&host);
    host.resize(1100, 800);
    host.show();
    w->show();
    w->qvcmd_click(1);
    QWidget* bar = w->fra[1000];
    const auto checkBottom = [w] { return w->fra[1]->y() + w->qvPayCheck->y() + w->qvPayCheck->height(); };
    for (const float size : {modMain::gsngLargeFontSize, modMain::gsngNormalFontSize, modMain::gsngLargeFontSize}) {
        SCOPED_TRACE(size);
        Restyle(w, size);
        EXPECT_EQ(bar->y(), checkBottom()) << "restyled";
        for (const QSize s : {QSize(700, 500), QSize(1000, 720), QSize(1020, 700)}) {
            w->resize(s);
            w->Form_Resize();
            QApplication::processEvents();
            EXPECT_EQ(bar->y(), checkBottom()) << s.width() << " x " << s.height();
        }
    }
    w->setParent(nullptr);
}
