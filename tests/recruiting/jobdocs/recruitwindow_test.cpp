// The job-document and contact commands as the Recruitment Manager runs them
// through its dispatcher, on its own controls and members.
#include "recruiting/window/frmmdirecruit.h"

#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "recruitdb.h"

class RecruitWindowCommands : public RecruitDb {
protected:
    void TearDown() override {
        window.reset();
        RecruitDb::TearDown();
    }
    void Open() {
        window = std::make_unique<modRecruiting::frmMDIRecruit>();
        window->RestoreState();
    }
    QList<int> Checked() const {
        QList<int> checked;
        QvListCheck3* list = window->qvlstchk.at(500);
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->Selected(i))
                checked << i;
        return checked;
    }
    std::unique_ptr<modRecruiting::frmMDIRecruit> window;
};

TEST_F(RecruitWindowCommands, TheJobDocumentTabKeepsEachModesCheckMarksAndOrder) {
    Open();
    window->qvcmd_click(4);
    window->qvcmd_click(505); // hidden: loads the defaults without asking
    QvListCheck3* list = window->qvlstchk.at(500);
    ASSERT_GE(list->ListCount(), 6);
    for (int i : {0, 2, 5})
        list->setSelected(i, true);
    window->qvcmd_click(5);
    EXPECT_EQ(window->JobDocumentMode, 1);
    EXPECT_EQ(window->JobDescriptionCheckedItems, (QStringList{"0", "2", "5", ""}));
    window->qvcmd_click(505);
    EXPECT_EQ(list->List(list->ListCount() - 1), "Certification");
    window->qvcmd_click(4);
    EXPECT_EQ(Checked(), (QList<int>{0, 2, 5}));
    // Moving keeps the stored order equal to the list.
    list->setListIndex(2);
    const QString moved = list->List(2);
    window->qvcmd_click(500);
    EXPECT_EQ(list->List(1), moved);
    EXPECT_EQ(db().Scalar("SELECT [Index] FROM [Job Description] WHERE [Heading] = ?", {moved}).toLong(), 1);
    // The text box shows the selected section.
    EXPECT_FALSE(window->qvtxtm.at(500)->Text().isEmpty());
}

TEST_F(RecruitWindowCommands, TheContactsTabListsShowsAndDeletes) {
    AddContact("Vev", "Smith");
    AddContact("Bob", "Adams", "Q");
    Open();
    QvList3* list = window->qvlstnochk.at(100);
    ASSERT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->List(0), "Adams, Bob Q");
    EXPECT_TRUE(window->qvtxtm.at(101)->Text().startsWith("Bob Adams"));
    window->qvcmd_click(102); // hidden: no question
    ASSERT_EQ(list->ListCount(), 1);
    EXPECT_EQ(list->List(0), "Smith, Vev");
    EXPECT_TRUE(window->qvtxtm.at(101)->Text().startsWith("Vev Smith"));
    EXPECT_EQ(Count("Contacts"), 1);
}
