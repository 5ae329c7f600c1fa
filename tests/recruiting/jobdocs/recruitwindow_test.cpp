// The job-document and contact commands as the Recruitment Manager runs them
// through its dispatcher, on its own controls and members.
#include "recruiting/window/frmmdirecruit.h"

#include "controls/qvcombo.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/ui/statechoices.h"
#include "recruiting/contacts/frmcontacteditor.h"

#include <QKeyEvent>
#include <QTest>
#include "recruitdb.h"
#include "textclick.h"
#include "controls/qvcmd3.h"

#include <QApplication>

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
    const QString ticked = modUI::StateNamesValue({list->List(0), list->List(2), list->List(5)});
    window->qvcmd_click(5);
    EXPECT_EQ(window->JobDocumentMode, 1);
    EXPECT_EQ(window->JobDescriptionCheckedItems, ticked);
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

// The Descs tab clicked as a person does: with one section current, a click on
// another section's check box makes that one current first (its text shows), so
// Move down, Delete (No, then Yes) and the next click act on the section clicked.
TEST_F(RecruitWindowCommands, AClickOnASectionsBoxMakesItTheSectionTheButtonsActOn) {
    Open();
    window->resize(1000, 720);
    window->show();
    QApplication::setActiveWindow(window.get());
    window->qvcmd_click(4);
    window->qvcmd_click(505);
    QApplication::processEvents();
    QvListCheck3* list = window->qvlstchk.at(500);
    ASSERT_TRUE(list->isVisible());
    const auto sections = [list] {
        QStringList items;
        for (int i = 0; i < list->ListCount(); ++i)
            items << list->List(i) + (list->Selected(i) ? "*" : "");
        return items;
    };
    // The box hands back the stored text, CR LF line ends and all.
    const auto stored = [](const QString& heading) {
        return vb::TextOf(db().Scalar("SELECT [Text] FROM [Job Description] WHERE [Heading] = ?", {heading}));
    };
    const auto click = [this](int button) {
        QvCmd3* b = window->qvcmd.at(button);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QApplication::processEvents();
    };
    ASSERT_EQ(sections(), (QStringList{"Summary", "Duties", "Qualifications", "Schedule", "Pay", "Contact"}));

    quorvtest::ClickListItem(list, 0, false);
    EXPECT_EQ(window->qvtxtm.at(500)->Text(), stored("Summary"));
    quorvtest::ClickListItem(list, 3, true);
    EXPECT_EQ(list->ListIndex(), 3);
    EXPECT_EQ(sections(), (QStringList{"Summary", "Duties", "Qualifications", "Schedule*", "Pay", "Contact"}));
    EXPECT_EQ(window->qvtxtm.at(500)->Text(), stored("Schedule"));

    click(501);  // Move down
    EXPECT_EQ(sections(), (QStringList{"Summary", "Duties", "Qualifications", "Pay", "Schedule*", "Contact"}));
    EXPECT_EQ(db().Scalar("SELECT [Index] FROM [Job Description] WHERE [Heading] = 'Schedule'").toLong(), 4);

    // Another box, then Delete: No keeps every section, Yes deletes the one clicked.
    quorvtest::ClickListItem(list, 1, true);
    EXPECT_EQ(window->qvtxtm.at(500)->Text(), stored("Duties"));
    msgBoxes.clear();
    msgBoxes.answer(vb::vbNo);
    click(504);
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm delete job description section."));
    EXPECT_EQ(sections(), (QStringList{"Summary", "Duties*", "Qualifications", "Pay", "Schedule*", "Contact"}));
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM [Job Description]").toLong(), 6);
    msgBoxes.answer(vb::vbYes);
    click(504);
    EXPECT_EQ(sections(), (QStringList{"Summary", "Qualifications", "Pay", "Schedule*", "Contact"}));
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM [Job Description] WHERE [Heading] = 'Duties'").toLong(), 0);
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM [Job Description]").toLong(), 5);
    // The item after it is current, and its text shows.
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(window->qvtxtm.at(500)->Text(), stored("Qualifications"));
    // The next click on a box unticks that section and makes it current.
    quorvtest::ClickListItem(list, 3, true);
    EXPECT_EQ(list->ListIndex(), 3);
    EXPECT_EQ(sections(), (QStringList{"Summary", "Qualifications", "Pay", "Schedule", "Contact"}));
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

// Edit of a contact the data file refuses says so once and opens no editor, so
// no empty boxes are stored over the contact; with the table back the editor
// shows the contact, and Cancel and Esc store nothing.
TEST_F(RecruitWindowCommands, EditOfAContactThatCannotBeReadSaysSoAndOpensNoEditor) {
    db().Execute("INSERT INTO [Contacts] ([title], [first_name], [last_name], [city], [zip], [country], [state], "
                 "[notes]) VALUES ('Dr.', 'Vev', 'Smith', 'Troy', '12180', 'United States', 'NY', 'Likes mornings')");
    const QString stored = "SELECT [title] || '/' || [first_name] || '/' || [last_name] || '/' || [city] || '/' || "
                           "[zip] || '/' || [country] || '/' || [state] || '/' || [notes] FROM [Contacts]";
    const QString row = vb::TextOf(db().Scalar(stored));
    Open();
    QvList3* list = window->qvlstnochk.at(100);
    ASSERT_EQ(list->ListCount(), 1);
    const QString card = window->qvtxtm.at(101)->Text();
    ASSERT_TRUE(card.startsWith("Dr. Vev Smith"));
    const auto changes = [] { return db().Scalar("SELECT total_changes()").toLong(); };

    db().Execute("ALTER TABLE [Contacts] RENAME TO [Aside]");
    const long before = changes();
    window->qvcmd_click(101);
    EXPECT_EQ(changes(), before);
    db().Execute("ALTER TABLE [Aside] RENAME TO [Contacts]");
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read contacts.")) << msgBoxes[0].prompt.toStdString();
    EXPECT_TRUE(modalDialogs.isEmpty()) << modalDialogs.join(", ").toStdString();
    EXPECT_EQ(vb::TextOf(db().Scalar(stored)), row);
    EXPECT_EQ(list->ListCount(), 1);
    EXPECT_EQ(window->qvtxtm.at(101)->Text(), card);

    // Back: the editor shows the contact; Cancel, then Esc, store nothing.
    msgBoxes.clear();
    QStringList shown;
    onModal([&shown](QDialog* d) {
        auto* e = qobject_cast<frmContactEditor*>(d);
        shown << e->qvtxt[100]->Text() << e->qvtxt[101]->Text() << e->qvtxt[103]->Text() << e->qvtxt[106]->Text()
              << e->qvtxt[107]->Text() << e->qvtxtm[100]->Text() << e->qvcbol[0]->List(e->qvcbol[0]->ListIndex());
        e->qvtxt[106]->setText("Changed");
        e->cmd_Click(1);
        return int(QDialog::Rejected);
    });
    window->qvcmd_click(101);
    EXPECT_EQ(shown, (QStringList{"Dr.", "Vev", "Smith", "Troy", "12180", "Likes mornings", "NY"}));
    onModal([](QDialog* d) {
        auto* e = qobject_cast<frmContactEditor*>(d);
        e->qvtxt[101]->setText("Changed");
        QTest::keyClick(e, Qt::Key_Escape);
        EXPECT_EQ(e->Response, "Cancel");
        return int(QDialog::Rejected);
    });
    window->qvcmd_click(101);
    EXPECT_EQ(modalDialogs, (QStringList{"frmContactEditor", "frmContactEditor"}));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_EQ(vb::TextOf(db().Scalar(stored)), row);
    EXPECT_EQ(list->List(0), "Smith, Vev");
}
