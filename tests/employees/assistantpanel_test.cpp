/*
 * Shows an assistant's record in a panel of labels, notes and a tax list, and checks who may see
 * what and how editing moves a name between two combos. PanelHost stands in for a window: the
 * employee functions reach its controls by index through the host interface and call back
 * qvlstchk_LockedClick to refresh the tax details. The fixture stores an active Bob and an
 * inactive Carl, then requeries the session recordsets. Tests that open the editor set a modal
 * handler before the call and then compare combos, labels and stored fields.
 */
#include "employees/employeeforms.h"

#include "controls/qvchoice.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/sessionuser.h"
#include "employees/frmassistantinformationeditor.h"
#include "employeesfixture.h"
#include "payroll/frmallowances.h"
#include "payroll/payrollforms.h"

namespace {
// A window carrying the panel controls under their indexes.
class PanelHost : public QWidget, public IAssistantPanelHost {
public:
    // The controls are children of this widget, which deletes them; the maps and pointers own
    // nothing. Combo 100 takes the active and 101 the inactive assistants in the tests.
    PanelHost() {
        for (int i : {100, 101})
            combos[i] = new QvCboList3(this);
        for (int i : {100, 102, 103, 104, 106})
            labels[i] = new QvLabel3(this);
        notes = new QvTextMultiline3(this);
        taxes = new QvListCheck3(this);
        taxes->setLocked(true);
        // The tax items must be there before a panel is shown, since showing an assistant only
        // checks items in this list.
        modProbDomainFinancial::FillWithholdingList(taxes);
    }
    QWidget* PanelWindow() override { return this; }
    // Looks the index up with count first, because operator[] on a map would insert a null entry
    // for an unknown index.
    QvCboList3* PanelCombo(int index) override { return combos.count(index) ? combos[index] : nullptr; }
    QvLabel3* PanelLabel(int index) override { return labels.count(index) ? labels[index] : nullptr; }
    QvTextMultiline3* PanelNotes() override { return notes; }
    QvListCheck3* PanelTaxes() override { return taxes; }
    void qvlstchk_LockedClick(int index) override {
        lockedClicks << index;
        // The callback may come only after the filling flag is cleared; a call in the middle of a
        // fill fails here.
        EXPECT_FALSE(panelFilling);
        const QvCboList3* c = combos[100];
        // Without a selected name there is no record to show, and List would be asked for row -1.
        if (c->ListIndex() >= 0)
            modProbDomainEmployees::ShowWithholdingDetails(c->List(c->ListIndex()), taxes, labels[104]);
    }
    // Collects the checked items in list order, so the result does not depend on the order in
    // which the record stores them.
    QStringList Checked() const {
        QStringList items;
        for (int i = 0; i < taxes->ListCount(); ++i)
            if (taxes->Selected(i))
                items << taxes->List(i);
        return items;
    }
    std::map<int, QvCboList3*> combos;
    std::map<int, QvLabel3*> labels;
    QvTextMultiline3* notes;
    QvListCheck3* taxes;
    QList<int> lockedClicks;
};
} // namespace

class AssistantPanel : public EmployeesFixture {
protected:
    void SetUp() override {
        EmployeesFixture::SetUp();
        // Withholdings come in threes: name, filing status, exemptions. Bob thus has Medicare with
        // both blank, FIT with Married and 2, and "Gone", which the tax list does not offer and
        // which therefore never shows as checked. The rates are bound as cents, so 1200 is $12.00.
        db().Execute("INSERT INTO [Assistants] ([name], [login], [password], [first_name], [last_name], [country], "
                     "[Withholdings], [annotations], [regular_hourly_rate], [active]) VALUES "
                     "('Bob', 'boblogin', 'bobpass', 'Bob', 'Stone', 'United States', "
                     "'Medicare|||FIT|Married|2|Gone|||', 'Likes tea', ?, -1), "
                     "('Carl', 'carllogin', 'carlpass', 'Carl', 'Moss', 'United States', '', '', ?, 0)",
                     {vb::Currency::fromCents(1200), vb::Currency::fromCents(1100)});
        // Has to follow the insert, or the recordsets would not hold the new rows.
        Requery(); // the session recordsets, Assistants among them
    }
};

TEST_F(AssistantPanel, ShowsTheSelectedAssistantForEachViewer) {
    PanelHost host;
    host.show();
    // Only Bob is active, so the same record is shown in every pass of the loop and only the
    // viewer changes.
    modProbDomainEmployees::FillAssistantList(*host.combos[100], "Active");
    for (const QString viewer : {"Master", "Bob", "Carl"}) {
        modMain::gstrCurrentUser = viewer;
        modProbDomainEmployees::ShowAssistantPanel(host, host.combos[100], true);
        EXPECT_EQ(host.labels[100]->Caption(), "Stone, Bob");
        EXPECT_EQ(host.Checked(), QStringList({"Medicare", "FIT"}));
        EXPECT_EQ(host.taxes->ListIndex(), 0);
        EXPECT_EQ(host.notes->Text(), "Likes tea");
        // Master and Bob himself see the passcode and the rate; Carl, another assistant, sees the
        // rest of the panel without them.
        const bool privileged = viewer != "Carl";
        EXPECT_EQ(host.labels[103]->Caption().contains("Passcode: bobpass"), privileged) << viewer.toStdString();
        EXPECT_EQ(host.labels[106]->Caption().startsWith("Reg. Rate/Hr.: $12.00"), privileged);
        EXPECT_EQ(host.lockedClicks.last(), 100);
    }
    // The details follow the current Taxes item.
    host.taxes->setListIndex(2);
    // Moving the Taxes selection is followed by a direct call, as the test itself has to refresh
    // the details. Item 2 is FIT, stored with Married and 2; item 0 is Medicare, whose blank
    // fields give "None required.".
    host.qvlstchk_LockedClick(100);
    EXPECT_EQ(host.labels[104]->Caption(), "Filing Status:  Married\r\nExemptions:  2");
    host.taxes->setListIndex(0);
    host.qvlstchk_LockedClick(100);
    EXPECT_EQ(host.labels[104]->Caption(), "None required.");

    // No selection: the warning and nothing else; an empty combo clears the panel.
    host.combos[100]->setListIndex(-1);
    modProbDomainEmployees::ShowAssistantPanel(host, host.combos[100], true);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Invalid assistant selection.", Qt::CaseInsensitive)) << msgBoxes.last().prompt.toStdString();
    EXPECT_EQ(host.labels[100]->Caption(), "Stone, Bob");
    // The earlier warning is still recorded, so the count is kept and compared to show that an
    // empty combo adds no box.
    const size_t boxes = msgBoxes.size();
    host.combos[100]->Clear();
    modProbDomainEmployees::ShowAssistantPanel(host, host.combos[100], true);
    EXPECT_EQ(msgBoxes.size(), boxes);
    EXPECT_EQ(host.labels[100]->Caption(), "");
    EXPECT_EQ(host.notes->Text(), "");
    EXPECT_TRUE(host.Checked().isEmpty());
}

TEST_F(AssistantPanel, EditingMovesTheNameWhenTheStatusChanged) {
    PanelHost host;
    modProbDomainEmployees::FillAssistantList(*host.combos[100], "Active");
    modProbDomainEmployees::FillAssistantList(*host.combos[101], "Inactive");
    // Cancelled: both combos stay.
    onModal([](QDialog* d) {
        static_cast<frmAssistantInformationEditor*>(d)->cmd_Click(4);
        return int(QDialog::Rejected);
    });
    modProbDomainEmployees::EditSelectedAssistant(host, host.combos[100], true, 100);
    EXPECT_EQ(host.combos[100]->ListCount(), 1);
    // A cancelled edit does not refresh the panel, so no callback arrives.
    EXPECT_TRUE(host.lockedClicks.isEmpty());

    // Saved with the status unchanged: the panel shows the new values, the Taxes item stays.
    host.taxes->setListIndex(2);
    // A handler is set again for each dialog to come. Button 3 of the editor saves, button 4
    // cancels.
    onModal([](QDialog* d) {
        auto* editor = static_cast<frmAssistantInformationEditor*>(d);
        editor->qvtxt[101]->setText("Robert");
        editor->cmd_Click(3);
        return int(QDialog::Accepted);
    });
    modProbDomainEmployees::EditSelectedAssistant(host, host.combos[100], true, 100);
    EXPECT_EQ(host.labels[100]->Caption(), "Stone, Robert");
    EXPECT_EQ(host.combos[100]->ListIndex(), 0);
    EXPECT_EQ(host.taxes->ListIndex(), 2);
    EXPECT_EQ(host.lockedClicks, QList<int>({100, 100}));

    onModal([](QDialog* d) {
        auto* editor = static_cast<frmAssistantInformationEditor*>(d);
        // Changes the status of Bob to inactive, so saving has to take his name out of combo 100
        // and put it into 101.
        editor->qvchk->setValue(true);
        editor->cmd_Click(3);
        return int(QDialog::Accepted);
    });
    modProbDomainEmployees::EditSelectedAssistant(host, host.combos[100], true, 100);
    EXPECT_EQ(host.combos[100]->ListCount(), 0);
    ASSERT_EQ(host.combos[101]->ListCount(), 2);
    // The combos list the record's name, which is still "Bob" although the first name is now
    // Robert. It goes in before Carl and is selected.
    EXPECT_EQ(host.combos[101]->List(0), "Bob");
    EXPECT_EQ(host.combos[101]->ListIndex(), 0);
    EXPECT_EQ(Field("Bob", "active"), "False");
    EXPECT_EQ(Field("Bob", "annotations"), "Likes tea"); // the editor adds no dated line

    // And back: the name stands in name order and is selected.
    host.combos[100]->AddItem("Ann");
    host.combos[100]->AddItem("Dora");
    // Moves row 1 of the inactive combo, Carl, into the active one between Ann and Dora. Only Bob
    // stays behind in combo 101.
    modProbDomainEmployees::MoveToOtherCombo(host, host.combos[101], 1, "Carl");
    EXPECT_EQ(host.combos[101]->ListCount(), 1);
    ASSERT_EQ(host.combos[100]->ListCount(), 3);
    EXPECT_EQ(host.combos[100]->List(1), "Carl");
    EXPECT_EQ(host.combos[100]->ListIndex(), 1);
}
