// Show, edit, delete, rename and send on real files in a temporary data folder.
#include "docfixture.h"

#include "documents/doccommands.h"
#include "core/textfiles.h"
#include "platform/msgbox.h"
#include "platform/settings.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

using namespace modFileIO;

namespace {

// Columns holds what a list view shows beside the text; rows put in by the tests' own add() leave
// it empty.
struct Row {
    QString key, text;
    QStringList columns;
};

// Stands in for the list on the program's window. Rows count from 1 as the commands see them, so
// row i is rows[i - 1] and a selection of 0 means none.
class FakeDocList : public DocumentListRef {
public:
    std::vector<Row> rows;
    int selected = 0;
    int focus = 0;
    int Count() const override { return int(rows.size()); }
    int SelectedIndex() const override { return selected; }
    // at() throws for a row outside the list, so a command asking for row 0 fails the test instead
    // of reading stray memory.
    QString Key(int i) const override { return rows.at(i - 1).key; }
    void Select(int i) override { selected = i; }
    // Removing a row also drops the selection. A test that goes on with another row has to select
    // it again.
    void Remove(int i) override {
        rows.erase(rows.begin() + (i - 1));
        selected = 0;
    }
    void AddEntry(const QString& key, const QString& text, const QStringList& columns) override {
        rows.push_back({key, text, columns});
        // The new row is the last one, so its number equals the count after the insertion.
        selected = Count();
    }
    // Counts the calls, so a test can see that the command put the user back in the list.
    void SetFocus() override { ++focus; }
    QStringList keys() const {
        QStringList k;
        for (const Row& r : rows)
            k << r.key;
        return k;
    }
    // Puts a row in place for a test without selecting it, unlike AddEntry, which the commands
    // call.
    void add(const QString& key) { rows.push_back({key, GetFileBaseName(key), {}}); }
};

// Unlike the document list, this one counts from 0, and the tests use -1 for no selection. A
// number outside the list gives an empty name instead of an error.
class FakeFolders : public FolderListRef {
public:
    QStringList items;
    int index = 0;
    int ListIndex() const override { return index; }
    QString List(int i) const override { return items.value(i); }
};

class DocCommands : public DocStoreTest {
protected:
    // The base comes first because the paths below lie in the data folder it provides.
    void SetUp() override {
        DocStoreTest::SetUp();
        put(dataPath("Financial/Report.htm"), "<html>report</html>");
        // Writing a file into the inbox is what makes the folder exist.
        put(dataPath("Employee Documents/Alpha Inbox/.keep"), "");
        // Item 0 lies directly in the data folder, while item 1 lies under "Employee Documents".
        // The commands have to work out that difference from the name alone.
        folders.items = {"Financial", "Alpha Inbox"};
        // No row is selected yet, so tests that work on the selection set docs.selected
        // themselves.
        docs.add("Report.htm");
    }
    QString opener() const { return programFolder() + "/QuorvUtil"; }
    // A program file that may be run.
    void program(const QString& path) {
        // The file is written first, because permissions can only be added to a file that exists.
        // Without the owner's execute right it could not be started.
        put(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    }
    FakeDocList docs;
    FakeFolders folders;
};

TEST_F(DocCommands, ShowPicksBrowserOrOpenerAndClearsAStaleBrowser) {
    const QString doc = dataPath("Employee Documents/Alpha Inbox/My Note.htm");
    put(doc, "x");
    // Unset: the opener, the path with blanks as one argument.
    ShowDocument("Employee", "Employee Documents/Alpha Inbox", "My Note.htm");
    // This stops the test when there is no call, since the next lines read the first one.
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].program, opener());
    // The whole path is one argument, so the blanks in "Alpha Inbox" and "My Note.htm" do not
    // split it.
    EXPECT_EQ(shellCalls[0].arguments, QStringList{doc});
    // A browser that exists.
    const QString browser = scratchPath("browser");
    program(browser);
    vb::SaveSetting("Browser", browser);
    ShowDocument("Employee", "Employee Documents/Alpha Inbox", "My Note.htm");
    EXPECT_EQ(shellCalls.last().program, browser);
    EXPECT_TRUE(msgBoxes.empty());
    // A browser gone: S1, setting cleared, the opener; the next show has no box.
    vb::SaveSetting("Browser", scratchPath("gone"));
    ShowDocument("Employee", "Employee Documents/Alpha Inbox", "My Note.htm");
    EXPECT_TRUE(msgBoxes.shown("The path to your preferred web browser   \r\nis no longer valid."));
    EXPECT_EQ(vb::GetSetting("Browser", "x"), "");
    EXPECT_EQ(shellCalls.last().program, opener());
    ShowDocument("Employee", "Employee Documents/Alpha Inbox", "My Note.htm");
    // Still the one box from the show before: with the stale path cleared, there is nothing left
    // to complain about.
    EXPECT_EQ(msgBoxes.size(), 1u);
    // A start that fails: S2.
    shellCalls.result(0);
    ShowDocument("Employee", "Employee Documents/Alpha Inbox", "My Note.htm");
    EXPECT_TRUE(msgBoxes.shown("Your browser could not be displayed."));
}

TEST_F(DocCommands, ShowOfAMissingFileOrNoFolderSelection) {
    // The file does not exist, so one box names the failure and nothing is started.
    ShowDocument("Financial", "Financial", "Nothing.htm");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("The document could not be displayed.   \r\n\r\n"));
    EXPECT_TRUE(msgBoxes.shown("53: File not found.   \r\n\r\nTry again."));
    EXPECT_TRUE(shellCalls.empty());
    // With no folder selected, all three commands return without a box or a start, so the count
    // stays at the one box from above.
    folders.index = -1;
    ShowDocument("Financial", "x", "Report.htm", &folders);
    EditSavedDocument("Financial", "x", "Report.htm", nullptr, &folders);
    EXPECT_FALSE(DeleteSavedDocument("Financial", "x", "Report.htm", nullptr, &folders));
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(shellCalls.empty());
    // A folder list chooses the folder (item 1 is under "Employee Documents").
    put(dataPath("Employee Documents/Alpha Inbox/A.htm"), "a");
    // The folder argument still says Financial, but A.htm is only in the inbox. The path started
    // below shows that the folder list wins.
    folders.index = 1;
    ShowDocument("Financial", "Financial", "A.htm", &folders);
    EXPECT_EQ(shellCalls.last().arguments, QStringList{dataPath("Employee Documents/Alpha Inbox/A.htm")});
}

TEST_F(DocCommands, WriteAndShowDoesNotShowAStaleFileWhenTheWriteFails) {
    // The text is passed by reference. It is emptied once the document is written, and kept after
    // a failed write so that the content is not lost.
    QString text = "<html>new</html>";
    WriteAndShowDocument("Financial", "Financial", text, dataPath("Financial/New.htm"), "New.htm");
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(shellCalls.size(), 1u);
    // The folder is missing: the write fails, the old file elsewhere is not shown.
    text = "<html>x</html>";
    // A Report.htm does exist in Financial, so this also shows that the command does not fall back
    // on a file of the same name.
    WriteAndShowDocument("Financial", "Gone", text, dataPath("Gone/Report.htm"), "Report.htm");
    EXPECT_EQ(shellCalls.size(), 1u);
    EXPECT_TRUE(msgBoxes.shown("The document could not be saved."));
    EXPECT_FALSE(text.isEmpty());
}

TEST_F(DocCommands, EditChecksSelectionEditorAndFile) {
    // Neither a document nor an editor is set at this point. The box is about the document, so the
    // selection is checked first.
    docs.selected = 0;
    EditSavedDocument("Financial", "Financial", "", &docs);
    EXPECT_TRUE(msgBoxes.shown("You did not select a document."));
    EXPECT_EQ(docs.focus, 1);
    // With a row selected, the next thing found wanting is the editor.
    docs.selected = 1;
    EditSavedDocument("Financial", "Financial", "", &docs);
    EXPECT_TRUE(msgBoxes.shown("HTML Editor not specified."));
    EXPECT_TRUE(shellCalls.empty());

    const QString editor = scratchPath("editor");
    program(editor);
    // The key must be spelled exactly like this, since the command looks the editor up under the
    // same name.
    vb::SaveSetting("HTMLEditer", editor);
    EditSavedDocument("Financial", "Financial", "", &docs);
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].program, editor);
    // The file name was taken from the selected row, whose key is Report.htm.
    EXPECT_EQ(shellCalls[0].arguments, QStringList{dataPath("Financial/Report.htm")});

    // Earlier boxes are dropped so that the next check can only be met by a new one.
    msgBoxes.clear();
    // No list is passed, so the name argument decides. The file is missing, and besides the box
    // its full path must be found in the error log.
    EditSavedDocument("Financial", "Financial", "Missing.htm");
    EXPECT_TRUE(msgBoxes.shown("The HTML editor could not be started."));
    EXPECT_TRUE(quorvtest::ReadFile(dataPath("err.log")).contains(dataPath("Financial/Missing.htm")));

    vb::SaveSetting("HTMLEditer", scratchPath("gone"));
    EditSavedDocument("Financial", "Financial", "Report.htm");
    EXPECT_TRUE(msgBoxes.shown("The path to your HTML editor\r\nis no longer valid."));
    EXPECT_EQ(vb::GetSetting("HTMLEditer", "x"), "");
    // After the warning the document still opens, through the default opener.
    EXPECT_EQ(shellCalls.last().program, opener());
}

TEST_F(DocCommands, DeleteAnsweredNoThenYesAndAReadOnlyFile) {
    // Answers are set before the command runs, because the box is answered from within the call.
    msgBoxes.answer(vb::vbNo);
    docs.selected = 1;
    EXPECT_FALSE(DeleteSavedDocument("Financial", "Financial", "", &docs));
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm delete financial\r\ndocument.\r\n"));
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbQuestion);
    EXPECT_TRUE(QFileInfo::exists(dataPath("Financial/Report.htm")));
    EXPECT_EQ(docs.Count(), 1);

    // On Unix the right to delete comes from the folder, not the file, so a read-only document can
    // still go once the user has confirmed.
    QFile(dataPath("Financial/Report.htm")).setPermissions(QFileDevice::ReadOwner);
    msgBoxes.answer(vb::vbYes);
    EXPECT_TRUE(DeleteSavedDocument("Financial", "Financial", "", &docs));
    EXPECT_FALSE(QFileInfo::exists(dataPath("Financial/Report.htm")));
    // The row goes together with the file. After the answer No above, both had stayed.
    EXPECT_EQ(docs.Count(), 0);

    // The file is already gone. The question is still answered first, and the failure is reported
    // afterwards.
    msgBoxes.answer(vb::vbYes);
    EXPECT_FALSE(DeleteSavedDocument("Financial", "Financial", "Report.htm"));
    EXPECT_TRUE(msgBoxes.shown("File not deleted.\r\n\r\nAn unexpected error occurred.  File\r\nnot found."));
}

// Runs as an unprivileged user: root may delete anything.
TEST_F(DocCommands, AFileThatCannotBeDeletedKeepsItsRowAndIsReported) {
    const QString folder = dataPath("Financial");
    // With mode 0755 only the folder's owner may add or remove entries. Another user can see the
    // document but not delete it.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    // The outcome comes back as one number with a bit for each broken expectation: 1 for a
    // reported success, 2 for a lost file, 4 for a changed list and 8 for wrong boxes. A result of
    // 6 would mean that file and row are both gone.
    const int code = RunUnprivileged(dataPath(), folder, [&] {
        int code = 0;
        docs.selected = 1;
        msgBoxes.answer(vb::vbYes);
        if (DeleteSavedDocument("Financial", "Financial", "", &docs))
            code |= 1;
        if (!QFileInfo::exists(dataPath("Financial/Report.htm")))
            code |= 2;
        if (docs.keys() != QStringList{"Report.htm"})
            code |= 4;
        // Two boxes are expected, the confirmation and the report of the failure.
        if (msgBoxes.size() != 2 || !msgBoxes.shown("The file could not be deleted."))
            code |= 8;
        return code;
    });
    // This value means the check could not be made, so it is handled before the number is read as
    // a set of failures.
    if (code == kCannotTest)
        GTEST_SKIP() << "the test user may delete everywhere";
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(QFileInfo::exists(dataPath("Financial/Report.htm")));
}

// The busy pointer shows from the confirmation to the end of the delete.
TEST_F(DocCommands, DeletingShowsTheBusyPointerOnlyAfterTheConfirmation) {
    QStringList pointer;
    vb::SetBusyHandler([&](bool on) {
        // Each change is noted along with whether the file exists at that moment, which fixes the
        // order: busy while the file is there, normal once it is gone.
        pointer << QString("%1 %2").arg(on ? "busy" : "normal").arg(QFileInfo::exists(dataPath("Financial/Report.htm")));
    });
    docs.selected = 1;
    msgBoxes.answer(vb::vbNo);
    EXPECT_FALSE(DeleteSavedDocument("Financial", "Financial", "", &docs));
    // A refused confirmation must not touch the pointer at all.
    EXPECT_TRUE(pointer.isEmpty());
    msgBoxes.answer(vb::vbYes);
    EXPECT_TRUE(DeleteSavedDocument("Financial", "Financial", "", &docs));
    // The handler refers to a local list, so it has to be taken out before the test ends.
    vb::SetBusyHandler({});
    EXPECT_EQ(pointer, (QStringList{"busy 1", "normal 0"}));
}

// A program that cannot be started at all: S3 with its failure when showing, E8 when editing.
TEST_F(DocCommands, AStartThatCannotBeMadeAtAllIsNamed) {
    const QString browser = scratchPath("browser");
    put(browser, "#!/bin/sh\n");
    // The program exists but lacks the execute right. The setting is therefore not treated as a
    // stale path, and it is the start itself that fails.
    QFile::setPermissions(browser, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    vb::SaveSetting("Browser", browser);
    ShowDocument("Financial", "Financial", "Report.htm");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "The document could not be displayed.   \r\n\r\nAn unexpected error occurred.\r\n\r\n"
                                  "70: Permission denied.   \r\n\r\nTry again.\r\n\r\n");
    vb::SaveSetting("Browser", "");
    // With the opener gone too, the failure changes from a denied permission to a file not found,
    // and the box has to name the new one.
    ASSERT_TRUE(QFile::remove(opener()));
    ShowDocument("Financial", "Financial", "Report.htm");
    EXPECT_TRUE(msgBoxes.last().prompt.contains("\r\n53: File not found.   \r\n")) << msgBoxes.last().prompt.toStdString();

    // The same file that cannot be run now serves as the editor, which has its own wording for the
    // failure.
    vb::SaveSetting("HTMLEditer", browser);
    EditSavedDocument("Financial", "Financial", "Report.htm");
    EXPECT_EQ(msgBoxes.last().prompt,
              "The HTML editor could not be opened.   \r\n\r\nAn unexpected error occurred.\r\n"
              "Application execution failure.\r\n\r\nYou must open the file in your HTML   \r\n"
              "editor manually or try again.\r\n\r\n");
    EXPECT_EQ(msgBoxes.last().buttons, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_TRUE(shellCalls.empty());
}

// A denied write shows the access box alone, and nothing is shown.
TEST_F(DocCommands, ADeniedWriteShowsOneBox) {
    const QString folder = dataPath("Financial");
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const int code = RunUnprivileged(dataPath(), folder, [&] {
        QString text = "<html>new</html>";
        // Report.htm already exists here, so the command would have an older file to show if it
        // went on after the denied write.
        WriteAndShowDocument("Financial", "Financial", text, dataPath("Financial/Report.htm"), "Report.htm");
        int code = 0;
        // Exactly one box: the general message that the document could not be saved must not
        // follow the access message.
        if (msgBoxes.size() != 1 || !msgBoxes[0].prompt.contains("File access permission was denied."))
            code |= 1;
        if (!shellCalls.empty())
            code |= 2;
        return code;
    });
    if (code == kCannotTest)
        GTEST_SKIP() << "the test user may write everywhere";
    EXPECT_EQ(code, 0);
}

TEST_F(DocCommands, RemoveByKeyIgnoresCaseAndLeavesTheLastRowSelectedWhenNoneMatches) {
    docs.add("B.htm");
    docs.add("C.htm");
    // The key differs from "C.htm" only in case and still matches.
    RemoveListViewItemByKey(docs, "c.HTM");
    EXPECT_EQ(docs.keys(), (QStringList{"Report.htm", "B.htm"}));
    RemoveListViewItemByKey(docs, "zzz.htm");
    EXPECT_EQ(docs.Count(), 2);
    // The removal above reset the selection to 0, so the 2 comes from the second call, which
    // passed through the rows without a match.
    EXPECT_EQ(docs.selected, 2);
}

// ---- Rename and send ----

class RenameSend : public DocCommands {
protected:
    FilePathRequest asked;
    int asks = 0;
    // Sets what the rename dialog would return for every request until the next call. The
    // arguments are copied into the function because it runs after this method has returned, while
    // the request is kept in the fixture for the test to read.
    void answer(const QString& folder, const QString& name, bool copy, const QString& response = "OK") {
        SetFilePathAsker([=, this](const FilePathRequest& r) {
            asked = r;
            ++asks;
            return FilePathAnswer{response, folder, name, copy};
        });
    }
    // The asker holds a pointer to this fixture, so it is removed before the fixture goes away.
    void TearDown() override {
        SetFilePathAsker({});
        DocCommands::TearDown();
    }
};

TEST_F(RenameSend, RenameInTheSameFolderReplacesTheRow) {
    // Taken before the rename, because the new row must show the file's own time and not the
    // moment of renaming.
    const QDateTime changed = QFileInfo(dataPath("Financial/Report.htm")).lastModified();
    docs.selected = 1;
    answer("Financial", "Summary", false);
    RenameOrSendDocument("Financial", "Financial", folders, docs);
    EXPECT_EQ(asked.caption, "Rename/Send to...");
    EXPECT_EQ(asked.proposedName, "Report");
    EXPECT_EQ(asked.currentFolder, "Financial");
    // The old name is gone and the extension, which the user did not type, is kept.
    EXPECT_EQ(entries("Financial"), QStringList{"Summary.htm"});
    ASSERT_EQ(docs.Count(), 1);
    EXPECT_EQ(docs.rows[0].key, "Summary.htm");
    EXPECT_EQ(docs.rows[0].text, "Summary");
    EXPECT_EQ(docs.rows[0].columns, (QStringList{"HTM", changed.toString("M/d/yy h:mm AP")}));
    // The old row was removed and the new one added, which selects it.
    EXPECT_EQ(docs.selected, 1);
}

TEST_F(RenameSend, PlainExtensionsCodedNamesAndRefusals) {
    put(dataPath("Financial/Notes.TXT"), "n");
    docs.rows.clear();
    docs.add("Notes.TXT");
    docs.selected = 1;
    answer("Financial", "Notes2", false);
    RenameOrSendDocument("Financial", "Financial", folders, docs);
    // The extension is carried over in lower case, from TXT to txt.
    EXPECT_TRUE(QFileInfo::exists(dataPath("Financial/Notes2.txt")));

    // Coded: proposed from the third part, the new name keeps the code.
    put(dataPath("Financial/pc-3 15 24-Alpha;Smith.htm"), "c");
    docs.rows.clear();
    // The name has three parts joined by hyphens: the code pc, the date and the person, with
    // semicolons for blanks. "Alpha;Smith" is therefore proposed as "Alpha Smith", and the answer
    // "Beta Jones" is stored as "Beta;Jones".
    docs.add("pc-3 15 24-Alpha;Smith.htm");
    docs.selected = 1;
    answer("Financial", "Beta Jones", false);
    RenameOrSendDocument("Financial", "Financial", folders, docs);
    EXPECT_EQ(asked.proposedName, "Alpha Smith");
    EXPECT_TRUE(QFileInfo::exists(dataPath("Financial/pc-3 15 24-Beta;Jones.htm")));
    ASSERT_EQ(docs.Count(), 1);
    // A coded document keeps its extension in the row's text, whereas a plain one such as
    // "Summary" is listed without it.
    EXPECT_EQ(docs.rows[0].text, "Beta Jones.htm");
    EXPECT_EQ(docs.rows[0].columns.value(0), "Check Stub");

    // Three parts but no known code: a plain name.
    put(dataPath("Financial/my-trip-notes.htm"), "t");
    docs.rows.clear();
    docs.add("my-trip-notes.htm");
    docs.selected = 1;
    // Cancel has to win even though the answer also carries a name and asks for a copy.
    answer("Financial", "x", true, "Cancel");
    RenameOrSendDocument("Financial", "Financial", folders, docs);
    EXPECT_EQ(asked.proposedName, "my-trip-notes");
    EXPECT_TRUE(QFileInfo::exists(dataPath("Financial/my-trip-notes.htm")));
    EXPECT_EQ(docs.Count(), 1);

    // Only the case differs: refused.
    answer("Financial", "MY-TRIP-NOTES", false);
    RenameOrSendDocument("Financial", "Financial", folders, docs);
    EXPECT_TRUE(msgBoxes.shown("Invalid file name or folder."));
    EXPECT_TRUE(QFileInfo::exists(dataPath("Financial/my-trip-notes.htm")));

    // Nothing selected.
    docs.selected = 0;
    RenameOrSendDocument("Financial", "Financial", folders, docs);
    EXPECT_TRUE(msgBoxes.shown("Invalid file selection."));
    // The document is selected again, so only the missing folder selection can be the reason for
    // the refusal.
    docs.selected = 1;
    folders.index = -1;
    RenameOrSendDocument("Financial", "Financial", folders, docs);
    EXPECT_TRUE(msgBoxes.shown("Invalid folder selection."));
}

TEST_F(RenameSend, SendToAnInboxMovesOrCopies) {
    docs.selected = 1;
    // The folder is answered by its name in the list, and the file must arrive under "Employee
    // Documents".
    answer("Alpha Inbox", "Report", true);
    RenameOrSendDocument("Financial", "Financial", folders, docs);
    EXPECT_TRUE(QFileInfo::exists(dataPath("Employee Documents/Alpha Inbox/Report.htm")));
    EXPECT_TRUE(QFileInfo::exists(dataPath("Financial/Report.htm")));
    // A copy leaves the source in place, so its row stays, and the list for this folder gains no
    // row for the inbox.
    EXPECT_EQ(docs.keys(), QStringList{"Report.htm"});

    answer("Alpha Inbox", "Moved", false);
    RenameOrSendDocument("Financial", "Financial", folders, docs);
    // Comparing the content shows that the document itself arrived, not just a file of that name.
    EXPECT_EQ(bytesOf(dataPath("Employee Documents/Alpha Inbox/Moved.htm")), "<html>report</html>");
    EXPECT_FALSE(QFileInfo::exists(dataPath("Financial/Report.htm")));
    EXPECT_EQ(docs.Count(), 0);
}

TEST_F(RenameSend, OverwriteAskedAndAFailedMoveChangesNothing) {
    const QString target = dataPath("Employee Documents/Alpha Inbox/Report.htm");
    put(target, "old");
    // The target is read-only, so the confirmed overwrite below also has to replace a file that
    // cannot be written to.
    QFile(target).setPermissions(QFileDevice::ReadOwner);
    docs.selected = 1;
    answer("Alpha Inbox", "Report", false);
    // Answering No leaves the target's old content and the source's row as they were.
    msgBoxes.answer(vb::vbNo);
    RenameOrSendDocument("Financial", "Financial", folders, docs);
    EXPECT_TRUE(msgBoxes.shown("Confirm overwrite file."));
    EXPECT_EQ(bytesOf(target), "old");
    EXPECT_EQ(docs.Count(), 1);

    msgBoxes.answer(vb::vbYes);
    RenameOrSendDocument("Financial", "Financial", folders, docs);
    EXPECT_EQ(bytesOf(target), "<html>report</html>");
    EXPECT_EQ(docs.Count(), 0);

    // The destination folder is missing: reported, the source and its row stay.
    put(dataPath("Financial/Report.htm"), "again");
    docs.add("Report.htm");
    docs.selected = 1;
    // The name is in the folder list but has no folder on disk, so the move itself fails rather
    // than the choice of folder.
    folders.items << "Nobody Inbox";
    answer("Nobody Inbox", "Report", false);
    msgBoxes.clear();
    RenameOrSendDocument("Financial", "Financial", folders, docs);
    EXPECT_TRUE(msgBoxes.shown("The file could not be moved."));
    EXPECT_TRUE(QFileInfo::exists(dataPath("Financial/Report.htm")));
    EXPECT_EQ(docs.Count(), 1);
}

TEST_F(RenameSend, NamesAndFoldersLeadingOutOfTheDataFolderAreRefused) {
    put(dataPath("Financial/pc-3 15 24-Alpha;Smith.htm"), "c");
    docs.add("pc-3 15 24-Alpha;Smith.htm");
    // The ways out are climbing in the name, climbing in the folder, and climbing from a folder
    // that begins with a real inbox. The last entry climbs nowhere but has a leading dot, which is
    // refused as well.
    const struct {
        QString folder, name;
    } outside[] = {{"Financial", "../../Escaped"}, {"Financial", "../Escaped"}, {"../../..", "Escaped"},
                   {"Alpha Inbox/../../..", "Escaped"}, {"Financial", ".Escaped"}};
    // Row 1 is a plain name sent as a copy and row 2 a coded name that is moved, so both ways of
    // building the target name meet each of the five cases.
    for (int row : {1, 2}) {
        for (const auto& a : outside) {
            docs.selected = row;
            msgBoxes.clear();
            answer(a.folder, a.name, row == 1);
            RenameOrSendDocument("Financial", "Financial", folders, docs);
            // Exactly one box also rules out an overwrite question or a second error after the
            // refusal.
            ASSERT_EQ(msgBoxes.size(), 1u) << a.folder.toStdString() << " " << a.name.toStdString();
            EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid file name.")) << msgBoxes[0].prompt.toStdString();
        }
    }
    // The folder still holds just its two documents under their old names, so no refused move took
    // a source away.
    EXPECT_EQ(entries("Financial"), (QStringList{"Report.htm", "pc-3 15 24-Alpha;Smith.htm"}));
    EXPECT_EQ(docs.Count(), 2);
    for (const QString& path : {dataPath("../Escaped.htm"), dataPath("../../Escaped.htm"), dataPath("Escaped.htm"),
                                dataPath("../../../Escaped.htm"), dataPath("../Escaped.htm")})
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(RenameSend, ASourceDeletedMeanwhileIsRefused) {
    // The row is left in the list while its file disappears, as when something else deletes the
    // document after the list was filled.
    QFile::remove(dataPath("Financial/Report.htm"));
    docs.selected = 1;
    answer("Financial", "Other", false);
    RenameOrSendDocument("Financial", "Financial", folders, docs);
    EXPECT_TRUE(msgBoxes.shown("Invalid file name or folder."));
    // The refusal leaves the row alone, and the empty folder shows that nothing was created under
    // the new name.
    EXPECT_EQ(docs.Count(), 1);
    EXPECT_EQ(entries("Financial"), QStringList{});
}

} // namespace
