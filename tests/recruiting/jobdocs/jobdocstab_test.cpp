/*
 * Exercises the job documents tab on a bare window with real list, text and button controls and a
 * real database. The tab works in two modes, 0 for job descriptions and 1 for job applications,
 * which share one list but have separate tables and remembered check marks. Tests switch the mode,
 * run commands and compare the list with the stored rows, the recorded messages or the generated
 * page. Whether the window is shown matters: while it is hidden, the tab goes ahead without
 * asking. SetUp seeds both tables and leaves the tab in mode 0.
 */
#include "recruiting/jobdocs/jobdocstab.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/ui/listhelpers.h"
#include "core/ui/statechoices.h"
#include "recruitdb.h"
#include "schedule/frmtrainingtopic.h"

#include <QPushButton>
#include <QFile>
#include <QRegularExpression>
#include <QGroupBox>
#include <QWidget>

using namespace modJobDocs;

// Fixture that plays the part of the tab's window. The raw pointers are borrowed: the controls are
// children of the window member, which deletes them. The tab is declared last and so is destroyed
// first, while its controls still exist.
class JobDocsTabTest : public RecruitDb {
protected:
    QWidget window;
    QvListCheck3* list = nullptr;
    QvTextMultiline3* text = nullptr;
    QvChk3* flyer = nullptr;
    QvLV3* filed = nullptr;
    QGroupBox* frame = nullptr;
    QvLabel3* label = nullptr;
    std::unique_ptr<JobDocsTab> tab;

    void SetUp() override {
        RecruitDb::SetUp();
        list = new QvListCheck3(&window);
        text = new QvTextMultiline3(&window);
        flyer = new QvChk3(&window);
        filed = new QvLV3(&window);
        frame = new QGroupBox(&window);
        label = new QvLabel3(&window);
        JobDocsTabControls c;
        c.window = &window;
        c.qvlstchk500 = list;
        c.qvtxtm500 = text;
        c.qvchk = flyer;
        c.qvlv500 = filed;
        c.fra500 = frame;
        c.qvlbl500 = label;
        // These two buttons are not kept in members because no test touches them; the window still
        // owns them.
        c.qvcmd500 = new QvCmd3(&window);
        c.qvcmd501 = new QvCmd3(&window);
        tab = std::make_unique<JobDocsTab>(c);
        // The lambda looks up the tab when a click arrives, so the connection is made only after
        // the tab exists.
        QObject::connect(list, &QvControl::Click, [this] { tab->ListClick(); });
        // The window's activation seeds both tables.
        tab->SeedingDefaults = true;
        // Each restore runs in the mode it belongs to, hence the switch to 1 and back. Ending in
        // mode 0 is what the tests start from.
        tab->RestoreDefaultJobDescription();
        tab->SetJobDocumentMode(1);
        tab->RestoreDefaultJobApplication();
        tab->SetJobDocumentMode(0);
        tab->SeedingDefaults = false;
    }
    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < list->ListCount(); ++i)
            items << list->List(i);
        return items;
    }
    QList<int> Checked() const {
        QList<int> checked;
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->Selected(i))
                checked << i;
        return checked;
    }
    // The stored Index of every row equals its position in the list.
    void ExpectIndexesFollowTheList(const QString& where) {
        // The two tables name their key column differently, so table and key have to be chosen
        // together from the current mode.
        const QString table = tab->JobDocumentMode() == 0 ? "Job Description" : "Job Application";
        const QString key = tab->JobDocumentMode() == 0 ? "Heading" : "Item";
        const dao::RecordsetPtr rs = db().OpenRecordset("SELECT * FROM [" + table + "]", dao::dbOpenForwardOnly);
        // Counting the rows catches the opposite gap: a list item with no stored row, which the
        // comparison inside the loop cannot see.
        int rows = 0;
        for (; !rs->IsEOF(); rs->MoveNext(), ++rows)
            EXPECT_EQ(rs->Get("Index").toLong(), Items().indexOf(rs->Get(key).toString()))
                << where.toStdString() << ": " << rs->Get(key).toString().toStdString();
        EXPECT_EQ(rows, list->ListCount()) << where.toStdString();
    }
    // Arranges the reply to the next item editor, so it must be called before the command that
    // opens it. A null string leaves that field as the editor shows it, while an empty one would
    // blank it.
    void AnswerItemEditor(const QString& title, const QString& body) {
        // Title and body are captured by value because the handler runs after this helper has
        // returned.
        onModal([title, body](QDialog* d) {
            auto* editor = qobject_cast<frmTrainingTopic*>(d);
            if (!title.isNull())
                editor->qvtxt->setText(title);
            if (!body.isNull())
                editor->qvtxtm->setText(body);
            editor->cmd[0]->click();
            return 0;
        });
    }
};

TEST_F(JobDocsTabTest, EachModeKeepsItsCheckMarksAndSelections) {
    EXPECT_EQ(tab->CheckedItemsText(1), "-1"); // left empty-handed when first seeded
    ASSERT_GE(list->ListCount(), 6);
    // Three marks with gaps, and below them a selection on one of the marked items, so that both
    // can be checked after a round trip through the other mode.
    for (int i : {0, 2, 5})
        list->setSelected(i, true);
    list->setListIndex(2);
    // The memory names the items, found again wherever the list next has them.
    const QString descriptions = modUI::StateNamesValue({list->List(0), list->List(2), list->List(5)});
    // Leaving a mode is the moment its checked items are put into its memory and the other mode's
    // marks take over the list.
    tab->SetJobDocumentMode(1);
    EXPECT_EQ(tab->CheckedItemsText(0), descriptions);
    EXPECT_TRUE(Checked().isEmpty());
    EXPECT_EQ(label->Caption(), "Secti&ons/Questions:");
    EXPECT_EQ(frame->title(), "Filed &Job Applications");
    EXPECT_TRUE(flyer->isHidden());
    list->setSelected(1, true);
    const QString applications = modUI::StateNamesValue({list->List(1)});
    tab->SetJobDocumentMode(0);
    EXPECT_EQ(tab->CheckedItemsText(1), applications);
    EXPECT_EQ(Checked(), (QList<int>{0, 2, 5}));
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(label->Caption(), "Secti&on Headings:");
    EXPECT_FALSE(flyer->isHidden());
    // No check mark: the list stays on its first item.
    modUI::CheckAllListItems(*list, false);
    // Selects another place without ticking it. With nothing ticked the memory is "-1", so this
    // selection is lost and the list returns to item 0.
    list->setListIndex(3);
    tab->SetJobDocumentMode(1);
    EXPECT_EQ(tab->CheckedItemsText(0), "-1");
    tab->SetJobDocumentMode(0);
    EXPECT_EQ(list->ListIndex(), 0);
    // The state file's text comes back as it was written; one of a file
    // written before, by places, ticks those places.
    tab->SetCheckedItemsText(1, "0'2'");
    EXPECT_EQ(tab->CheckedItems(1), "0'2'");
    // The marks were set for mode 1 while mode 0 was showing, so they reach the list only on this
    // switch. "0'2'" means places 0 and 2, each ended by an apostrophe.
    tab->SetJobDocumentMode(1);
    EXPECT_EQ(Checked(), (QList<int>{0, 2}));
}

// Runs the commands one after another on the same list, so each check also covers the order left
// by the commands before it.
TEST_F(JobDocsTabTest, TheStoredOrderFollowsTheListAfterEveryCommand) {
    ExpectIndexesFollowTheList("seeded");
    list->setListIndex(2);
    list->setSelected(2, true);
    // The item moves from place 2 to 1 and takes both its selection and its check mark along.
    tab->MoveItemUp();
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_TRUE(list->Selected(1));
    ExpectIndexesFollowTheList("up");
    list->setListIndex(list->ListCount() - 1);
    tab->MoveItemDown(); // nothing moves, the order is written all the same
    ExpectIndexesFollowTheList("down at the end");
    // A new heading takes the selected place and pushes the rest down, which is why "Hours" is
    // expected at 1.
    list->setListIndex(1);
    AnswerItemEditor("Hours", "Mornings and evenings.");
    msgBoxes.answer(vb::vbYes);
    tab->NewJobDescriptionSection();
    EXPECT_EQ(list->List(1), "Hours");
    ExpectIndexesFollowTheList("new");
    list->setListIndex(1);
    list->setSelected(1, true);
    // Only the title changes; the null body keeps the text entered when the heading was created.
    AnswerItemEditor("Working Hours", QString());
    msgBoxes.answer(vb::vbYes);
    tab->EditJobDescriptionSection();
    EXPECT_EQ(list->List(1), "Working Hours");
    EXPECT_TRUE(list->Selected(1));
    ExpectIndexesFollowTheList("edit");
    tab->DeleteJobDescriptionSection();
    EXPECT_FALSE(Items().contains("Working Hours"));
    ExpectIndexesFollowTheList("delete");
    tab->RestoreDefaultJobDescription();
    ExpectIndexesFollowTheList("defaults");

    tab->SetJobDocumentMode(1);
    ExpectIndexesFollowTheList("applications");
    // As with headings, the new question lands at the selected place, here 3.
    list->setListIndex(3);
    AnswerItemEditor("Smoke", "Do you smoke? Yes/No");
    tab->NewJobApplicationQuestion();
    EXPECT_EQ(list->List(3), "Smoke");
    ExpectIndexesFollowTheList("new question");
    tab->MoveItemDown();
    ExpectIndexesFollowTheList("question down");
    tab->DeleteJobApplicationQuestion();
    ExpectIndexesFollowTheList("question deleted");
}

// The window is shown so that the warning really appears. Afterwards the tab selects the first
// item instead of staying at -1.
TEST_F(JobDocsTabTest, NoSelectionIsWarnedAsAHeading) {
    window.show();
    list->setListIndex(-1);
    tab->MoveItemUp();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid heading selection."));
    EXPECT_EQ(list->ListIndex(), 0);
}

// Restoring the defaults resets built-in texts, keeps the user's own items, clears the check marks
// and puts "Certification" last.
TEST_F(JobDocsTabTest, TheDefaultApplicationEndsWithTheCertification) {
    tab->SetJobDocumentMode(1);
    db().Execute("UPDATE [Job Application] SET [Text] = 'changed' WHERE [Item] = 'Education'");
    db().Execute("DELETE FROM [Job Application] WHERE [Item] = 'Certification'");
    // The lower-case "certification" at Index 0 stands in for the deleted one. The restore has to
    // match names without regard to case, or the list would end up with two.
    db().Execute("INSERT INTO [Job Application] ([Item], [Text], [Type], [Index]) VALUES ('certification', 'mine "
                 "Yes/No', 'Yes/No', 0), ('Pets', 'Pets? Yes/No', 'Yes/No', 1)");
    // The rows were changed behind the tab's back, so the list is read again before the restore.
    tab->FillJobApplicationList();
    list->setSelected(2, true);
    tab->RestoreDefaultJobApplication(); // the window is hidden: no question
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(Items().last(), "Certification");
    EXPECT_EQ(Items().filter(QRegularExpression("^certification$", QRegularExpression::CaseInsensitiveOption)).size(), 1);
    EXPECT_TRUE(Items().contains("Pets"));
    EXPECT_TRUE(Checked().isEmpty());
    EXPECT_EQ(list->ListIndex(), 0);
    // Compared with the table of defaults and not with a literal, so the wording there can change
    // without touching this test.
    EXPECT_EQ(vb::TextOf(db().Scalar("SELECT [Text] FROM [Job Application] WHERE [Item] = 'Education'")),
              vb::TextOf(db().Scalar("SELECT [Text] FROM [Default Job Application] WHERE [Item] = 'Education'")));
    ExpectIndexesFollowTheList("defaults");
}

TEST_F(JobDocsTabTest, TheContactSectionGetsTheEmployersLines) {
    // The text was filled in by the restore in SetUp; this test runs no command of its own.
    EXPECT_EQ(vb::TextOf(db().Scalar("SELECT [Text] FROM [Job Description] WHERE [Heading] = 'Contact'")),
              "Ms. Ana Lind\r\nDay: (518) 555-0199\r\nEmail: ana@lind.org\r\n");
}

TEST_F(JobDocsTabTest, BuiltInItemsAreNotEdited) {
    tab->SetJobDocumentMode(1);
    window.show();
    list->setListIndex(0);
    tab->EditJobApplicationQuestion();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Invalid selection.\r\n\r\nThe application item you selected is   \r\na built in "
                                  "option and cannot be\r\nedited.\r\n\r\n");
    // The refusal comes before the editor is opened, not when it is accepted.
    EXPECT_TRUE(modalDialogs.isEmpty());
}

// The tab shows a hint in place of an empty text. The editor must get the stored blank, or the
// hint could be saved as the text of the heading.
TEST_F(JobDocsTabTest, ABlankTextReachesTheEditorBlank) {
    db().Execute("UPDATE [Job Description] SET [Text] = '' WHERE [Heading] = 'Pay'");
    tab->FillJobDescriptionList();
    list->setListIndex(Items().indexOf("Pay"));
    EXPECT_EQ(text->Text(), "Click 'Edit' to type the body of this heading.");
    // A value the editor would not hold, so a handler that never ran cannot pass for a blank text.
    QString seen = "unset";
    // Capturing by reference works because the editor opens and closes within the edit call below,
    // while seen is still in scope.
    onModal([&seen](QDialog* d) {
        auto* editor = qobject_cast<frmTrainingTopic*>(d);
        seen = editor->qvtxtm->Text();
        editor->cmd[1]->click();
        return 0;
    });
    tab->EditJobDescriptionSection();
    EXPECT_EQ(seen, "");
}

// Tries the steps in the order the command checks them: no item ticked, then a cancelled title,
// then a title that goes through.
TEST_F(JobDocsTabTest, CreatingAPageNeedsACheckedItemAndATitle) {
    window.show();
    tab->OpenJobDescriptionAsWebPage(false);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Invalid items selection.\r\n\r\nSelect the items to include   \r\nin the job "
                                  "description\r\nand try again.\r\n\r\n");
    list->setSelected(0, true);
    // Cancelling the title must leave no page on disk, which the file check below confirms.
    inputBoxes.cancel();
    tab->OpenJobDescriptionAsWebPage(false);
    const QString path = dataFolder() + "/Recruitment/JobDescription.htm";
    EXPECT_FALSE(QFile::exists(path));
    // The angle brackets test the escaping: they have to reach the page as &lt; and &gt;.
    inputBoxes.answer("WANTED <now>");
    // Passing true asks for the flyer form, recognised by its own table cell in the page.
    tab->OpenJobDescriptionAsWebPage(true);
    ASSERT_EQ(inputBoxes.size(), 2u);
    EXPECT_EQ(inputBoxes[1].title, "Job Description Title?");
    EXPECT_EQ(inputBoxes[1].defaultText, "PERSONAL ASSISTANT JOB AVAILABLE");
    EXPECT_TRUE(quorvtest::ReadFile(path).contains("<h1>WANTED &lt;now&gt;</h1>"));
    EXPECT_TRUE(quorvtest::ReadFile(path).contains("<td class=flyer>"));
}

TEST_F(JobDocsTabTest, AMisplacedCertificationIsMovedToTheEnd) {
    tab->SetJobDocumentMode(1);
    const int certification = Items().indexOf("Certification");
    // Only the list is rearranged here; the table keeps its order. The item that was first is now
    // at place 1.
    list->RemoveItem(certification);
    list->AddItem("Certification", 0);
    list->setSelected(0, true);
    // Both items are ticked so that both appear in the page and their order there can be compared.
    list->setSelected(1, true);
    // Hidden: moved without asking.
    const QString page = tab->BuildJobApplicationHtml("ja", "All Assistants", "3/10/26", "T");
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(Items().last(), "Certification");
    // The check mark has to travel with the item to its new place at the end.
    EXPECT_TRUE(list->Selected(list->ListCount() - 1));
    EXPECT_TRUE(page.indexOf("<h2>CERTIFICATION</h2>") > page.indexOf("<h2>INSTRUCTIONS</h2>"));
    // Shown: No leaves the list.
    window.show();
    // Puts the item back at the top, so the second half starts from the same misplaced list.
    list->RemoveItem(list->ListCount() - 1);
    list->AddItem("Certification", 0);
    list->setSelected(0, true);
    // With the window shown the tab asks first, and No keeps the item where it is.
    msgBoxes.answer(vb::vbNo);
    tab->BuildJobApplicationHtml("ja", "All Assistants", "3/10/26", "T");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Signature line out of place."));
    EXPECT_EQ(Items().first(), "Certification");
}
