// Save as, rename and send through the real file name dialog, on real files
// and with a window's real document list and folder list.
#include "documenttab.h"

#include "controls/qvchoice.h"
#include "controls/qvtext3.h"
#include "documents/ui/frmgetfilepath.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace modFileIO;

namespace {

// Compared whole with the prompt shown, so the runs of spaces before the line breaks belong to the
// expected text. Trimming them here would make the comparison fail.
const QString kOverwriteSaved = "Overwrite file?\r\n\r\nThe file already exists.  Do you want to   \r\n"
                                "overwrite the current file?\r\n\r\n";
// Worded differently from the question asked on saving, so a test can tell from the prompt alone
// which of the two commands asked.
const QString kOverwriteRenamed = "Confirm overwrite file.\r\n\r\nThe new file already exists.  Do you want to  \r\n"
                                  "overwrite the existing file?\r\n\r\n";
const QString kSameAsSource = "Invalid file name or folder.\r\n\r\nTo rename or move a file, you must select a   \r\n"
                              "file name or folder different from the original.   \r\n\r\n"
                              "Select a different file name or folder\r\nand try again.\r\n\r\n";
const QString kReservedName = "Invalid file name.\r\n\r\nThe file name you entered is reserved.   \r\n"
                              "Enter a different file name and  \r\ntry again.\r\n\r\n";

class DialogCommands : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The hook is set after the base set-up and taken out with an empty asker before the base
        // teardown, so it spans exactly one test.
        InstallFilePathDialog();
        // mkpath also creates the parent "Employee Documents". These three folders and "Routines"
        // make up the four items that the first test counts in the dialog's folder list.
        for (const char* folder : {"Alpha Inbox", "Beta Inbox", "Private Alpha"})
            ASSERT_TRUE(QDir().mkpath(dataFolder() + "/Employee Documents/" + folder));
    }
    void TearDown() override {
        SetFilePathAsker({});
        Fixture::TearDown();
    }
    QString data(const QString& relative) const { return dataFolder() + "/" + relative; }
    void put(const QString& relative, const QString& text) { ASSERT_TRUE(quorvtest::WriteFile(data(relative), text)); }
    // The "pc" code in the tags is what the list later shows as "Check Stub". Tests take a new
    // copy for each save, because SaveDocumentAsPrompt empties the text it is given.
    static QString page() { return GetDocumentMetaTags("pc", "Alpha", "3/15/24") + "\r\n<html>the page</html>"; }

    // Answers the next dialog: checks what it proposes, then chooses a folder
    // item, a name and the copy box and presses OK.
    void answerDialog(const QString& proposed, const QString& folderItem, const QString& name, bool copy = false) {
        // The handler runs later, when a command opens its dialog and answerDialog has long
        // returned. It therefore captures its arguments by copy; references to them would dangle.
        // Several handlers may be queued before one command, and they are used in order.
        onModal([=](QDialog* d) {
            auto* dialog = qobject_cast<frmGetFilePath*>(d);
            EXPECT_NE(dialog, nullptr);
            // A failed cast is reported above and the dialog is rejected here, so the test ends
            // with a failure instead of dereferencing null.
            if (!dialog)
                return QDialog::Rejected;
            // Read before anything is chosen, so this is the name proposed for the folder the
            // dialog opened on.
            EXPECT_EQ(dialog->qvtxt->Text(), proposed);
            // Picks the folder by its shown text. If no item matches, the dialog keeps the folder
            // it opened with, and the file checks in the test then show the difference.
            for (int i = 0; i < dialog->qvlst->ListCount(); ++i)
                if (dialog->qvlst->List(i) == folderItem)
                    dialog->qvlst->setListIndex(i);
            dialog->qvtxt->setText(name);
            // Saving hides the copy box and renaming shows it, so the copy argument has no effect
            // on a save.
            if (dialog->qvchk->isVisible())
                dialog->qvchk->setValue(copy);
            // click() runs the button's handler before it returns, so Response can be read on the
            // next line. cmd[0] is OK and cmd[1] is Cancel.
            dialog->cmd[0]->click();
            EXPECT_EQ(dialog->Response, "OK");
            return QDialog::Accepted;
        });
    }
};

TEST_F(DialogCommands, SaveAsProposesAFreeNameAndAddsTheRow) {
    put("Routines/Report.htm", "old");
    // With Report and Report-1 taken, the next free name is Report-2. The call below suggests
    // "Report-12", so the proposal also shows that a number already at the end is dropped before
    // counting: Report-12 becomes Report, then Report-2.
    put("Routines/Report-1.htm", "old");
    DocumentTab window("Routines");
    int searches = 0;
    onModal([](QDialog* d) {
        auto* dialog = qobject_cast<frmGetFilePath*>(d);
        EXPECT_EQ(dialog->windowTitle(), "Save As...");
        EXPECT_FALSE(dialog->qvchk->isVisible());
        EXPECT_EQ(dialog->GetRelativePath(), "Routines");
        EXPECT_EQ(dialog->qvlst->ListCount(), 4);
        EXPECT_EQ(dialog->qvtxt->Text(), "Report-2");
        dialog->qvtxt->setText("Summary");
        dialog->cmd[0]->click();
        return QDialog::Accepted;
    });
    QString text = page();
    // Gets both ways of refreshing a window: the list to add a row to, and a callback that repeats
    // its search. The callback merely counts here, so the row found below was added by the save
    // itself.
    SaveDocumentAsPrompt("Report-12", "Routines", text, &window.documentList, true, [&] { ++searches; });
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(quorvtest::ReadFile(data("Routines/Summary.htm")).contains("<html>the page</html>"));
    EXPECT_EQ(quorvtest::ReadFile(data("Routines/Report.htm")), "old");
    // The two older reports are absent because the tab was never filled. The save adds one row for
    // its own file and doesn't read the folder again.
    EXPECT_EQ(window.keys(), QStringList{"Summary.htm"});
    EXPECT_EQ(window.row(1).mid(0, 2), QStringList({"Summary.htm", "Check Stub"}));
    EXPECT_EQ(window.documents->ListIndex(), 1);
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(DialogCommands, SaveAsIntoAnAssistantFolderAddsNoRow) {
    DocumentTab window("Routines");
    // The tab shows "Routines" while the file goes to another folder. A row for it would point at
    // a file that isn't in the folder shown, so none may appear.
    answerDialog("Master List", "Private Alpha", "For Alpha");
    QString text = page();
    SaveDocumentAsPrompt("Master List", "Routines", text, &window.documentList, true);
    EXPECT_TRUE(QFile::exists(data("Employee Documents/Private Alpha/For Alpha.htm")));
    EXPECT_FALSE(QFile::exists(data("Routines/For Alpha.htm")));
    EXPECT_EQ(window.documents->ListItemsCount(), 0);
}

TEST_F(DialogCommands, SaveAsOntoATakenName) {
    put("Routines/Taken.htm", "old");
    // Read-only from the start, so the second half proves that a Yes replaces even a file that
    // can't be opened for writing.
    QFile::setPermissions(data("Routines/Taken.htm"), QFileDevice::ReadOwner);
    // No: the dialog opens again with the caller's suggestion made anew.
    answerDialog("Taken-1", "Routines", "Taken");
    answerDialog("Taken-1", "Routines", "Fresh");
    // Queued before the call, because the question comes up inside it. The order is: first dialog
    // gives "Taken", the question gets No, second dialog gives "Fresh".
    msgBoxes.answer(vb::vbNo);
    QString text = page();
    SaveDocumentAsPrompt("Taken", "Routines", text);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, kOverwriteSaved);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton1);
    EXPECT_EQ(quorvtest::ReadFile(data("Routines/Taken.htm")), "old");
    EXPECT_TRUE(quorvtest::ReadFile(data("Routines/Fresh.htm")).contains("the page"));

    // Yes replaces it, read-only as it is.
    answerDialog("Taken-1", "Routines", "Taken");
    msgBoxes.answer(vb::vbYes);
    // Filled again because a save leaves the variable empty.
    text = page();
    SaveDocumentAsPrompt("Taken", "Routines", text);
    EXPECT_TRUE(quorvtest::ReadFile(data("Routines/Taken.htm")).contains("the page"));
    // Two dialogs for the round answered No and one for the round answered Yes.
    EXPECT_EQ(modalDialogs.size(), 3);
}

TEST_F(DialogCommands, RefusedNamesWriteNothingAndCancelKeepsTheFolder) {
    DocumentTab window("Routines");
    int searches = 0;
    onModal([](QDialog* d) {
        auto* dialog = qobject_cast<frmGetFilePath*>(d);
        // All three names are tried in one opening of the dialog: a reserved word, a path leading
        // out of the folder and a name with a dot. Each gives one message and leaves the dialog
        // open, hence three messages in total.
        for (const QString& bad : QStringList{"Memo", "../escape", "a.b"}) {
            dialog->qvtxt->setText(bad);
            dialog->cmd[0]->click();
            EXPECT_TRUE(dialog->isVisible()) << bad.toStdString();
        }
        dialog->cmd[1]->click();
        return QDialog::Rejected;
    });
    QString text = page();
    SaveDocumentAsPrompt("Master List", "Routines", text, &window.documentList, true, [&] { ++searches; });
    EXPECT_EQ(msgBoxes.size(), 3u);
    EXPECT_EQ(msgBoxes[0].prompt, kReservedName);
    // Hidden files are included, so a leftover under a hidden name would be noticed too.
    EXPECT_TRUE(QDir(data("Routines")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // "../escape" seen from "Routines" would land in the data folder itself, so that is the place
    // searched.
    EXPECT_TRUE(QDir(dataFolder()).entryList({"escape*"}).isEmpty());
    EXPECT_EQ(window.documents->ListItemsCount(), 0);
    // Cancelling still empties the caller's text and still runs the search callback once, just as
    // a completed save does.
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(searches, 1);
}

TEST_F(DialogCommands, RenameInTheShownFolder) {
    DocumentTab window("Routines");
    window.list("Routines", {"Report.htm", "Other.htm"});
    onModal([](QDialog* d) {
        auto* dialog = qobject_cast<frmGetFilePath*>(d);
        EXPECT_EQ(dialog->windowTitle(), "Rename/Send to...");
        EXPECT_TRUE(dialog->qvchk->isVisible());
        EXPECT_FALSE(dialog->qvchk->Value());
        EXPECT_EQ(dialog->GetRelativePath(), "Routines");
        EXPECT_EQ(dialog->qvtxt->Text(), "Report");
        dialog->qvtxt->setText("Summary");
        dialog->cmd[0]->click();
        return QDialog::Accepted;
    });
    RenameOrSendDocument("Routines", "Routines", window.folderList, window.documentList);
    EXPECT_FALSE(QFile::exists(data("Routines/Report.htm")));
    // Each listed file holds its own original name, so the content tells which file was moved:
    // Summary.htm now carries Report.htm's text.
    EXPECT_EQ(quorvtest::ReadFile(data("Routines/Summary.htm")), "<html>Report.htm</html>");
    // The renamed document isn't changed in place: its old row goes and a new one is added at the
    // end, after Other.htm, and becomes the selected row 2.
    EXPECT_EQ(window.keys(), QStringList({"Other.htm", "Summary.htm"}));
    // These small pages have no document tags, so the type column shows the extension instead of a
    // type such as "Check Stub".
    EXPECT_EQ(window.row(2).mid(0, 2), QStringList({"Summary", "HTM"}));
    EXPECT_EQ(window.documents->ListIndex(), 2);
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(DialogCommands, SendToAnotherAssistant) {
    // The dialog proposes just "Alpha Smith" for this name, with the semicolon as a space. When
    // that is accepted unchanged, the file arrives under the full coded name, not as "Alpha
    // Smith.htm".
    const QString coded = "pc-3 15 24-Alpha;Smith.htm";
    // A copy leaves the source file and its row; a move takes both away.
    const struct {
        bool copy;
        bool sourceStays;
        QStringList rows;
    } cases[] = {{true, true, {coded}}, {false, false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy ? "copy" : "move");
        put("Employee Documents/Alpha Inbox/" + coded, page());
        // The first round leaves its copy in Beta Inbox. Without this removal the second round
        // would find the name taken and ask about overwriting, and the check for no messages would
        // fail.
        QFile::remove(data("Employee Documents/Beta Inbox/" + coded));
        DocumentTab window("Employee Documents");
        modUI::SelectListItemByText(*window.folders, "Alpha Inbox");
        window.documents->AddEntry("pc-3 15 24-Alpha;Smith", std::nullopt, {"Check Stub", "3/15/24"}, coded);
        answerDialog("Alpha Smith", "Beta Inbox", "Alpha Smith", c.copy);
        RenameOrSendDocument("Employee", "Employee Documents", window.folderList, window.documentList);
        EXPECT_TRUE(quorvtest::ReadFile(data("Employee Documents/Beta Inbox/" + coded)).contains("the page"));
        EXPECT_EQ(QFile::exists(data("Employee Documents/Alpha Inbox/" + coded)), c.sourceStays);
        EXPECT_EQ(window.keys(), c.rows);
        EXPECT_TRUE(msgBoxes.empty());
    }
}

TEST_F(DialogCommands, RenameOntoATakenNameOrOntoItself) {
    DocumentTab window("Routines");
    window.list("Routines", {"Report.htm", "Summary.htm"});

    // Only the case differs: the same file, refused.
    answerDialog("Report", "Routines", "report");
    RenameOrSendDocument("Routines", "Routines", window.folderList, window.documentList);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, kSameAsSource);

    // A taken name answered No leaves both files and rows.
    answerDialog("Report", "Routines", "Summary");
    msgBoxes.answer(vb::vbNo);
    RenameOrSendDocument("Routines", "Routines", window.folderList, window.documentList);
    ASSERT_EQ(msgBoxes.size(), 2u);
    // Messages pile up over the whole test, so the second command's question is at index 1.
    EXPECT_EQ(msgBoxes[1].prompt, kOverwriteRenamed);
    EXPECT_EQ(quorvtest::ReadFile(data("Routines/Report.htm")), "<html>Report.htm</html>");
    EXPECT_EQ(quorvtest::ReadFile(data("Routines/Summary.htm")), "<html>Summary.htm</html>");
    EXPECT_EQ(window.keys(), QStringList({"Report.htm", "Summary.htm"}));

    // Yes replaces it; the list shows the file once.
    window.documents->setListIndex(1);
    answerDialog("Report", "Routines", "Summary");
    msgBoxes.answer(vb::vbYes);
    RenameOrSendDocument("Routines", "Routines", window.folderList, window.documentList);
    EXPECT_FALSE(QFile::exists(data("Routines/Report.htm")));
    // Report.htm's text under the name Summary.htm shows that the old Summary was really replaced.
    EXPECT_EQ(quorvtest::ReadFile(data("Routines/Summary.htm")), "<html>Report.htm</html>");
    EXPECT_EQ(window.keys(), QStringList({"Summary.htm"}));
}

TEST_F(DialogCommands, RenameCancelledChangesNothing) {
    DocumentTab window("Routines");
    window.list("Routines", {"Report.htm"});
    onModal([](QDialog* d) {
        // A name is typed before closing, so the test shows that an entered but unconfirmed name
        // is discarded.
        qobject_cast<frmGetFilePath*>(d)->qvtxt->setText("Elsewhere");
        d->close(); // the close box
        return QDialog::Rejected;
    });
    RenameOrSendDocument("Routines", "Routines", window.folderList, window.documentList);
    EXPECT_EQ(quorvtest::ReadFile(data("Routines/Report.htm")), "<html>Report.htm</html>");
    EXPECT_FALSE(QFile::exists(data("Routines/Elsewhere.htm")));
    EXPECT_EQ(window.keys(), QStringList({"Report.htm"}));
    EXPECT_TRUE(msgBoxes.empty());
}

} // namespace
