// Saving a generated document under a chosen name.
#include "docfixture.h"

#include "documents/doccommands.h"
#include "documents/fileio.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace modFileIO;

namespace {

// An in-memory document list whose three lists run in parallel, one entry per row. Callers number
// rows from 1, so row 1 is index 0 in each list.
class Rows : public DocumentListRef {
public:
    QStringList keys, texts;
    QList<QStringList> columns;
    int Count() const override { return int(keys.size()); }
    int SelectedIndex() const override { return 0; }
    // value() gives an empty string for a row outside the list, whereas the removeAt() calls in
    // Remove need a row between 1 and Count().
    QString Key(int i) const override { return keys.value(i - 1); }
    void Select(int) override {}
    void Remove(int i) override { keys.removeAt(i - 1), texts.removeAt(i - 1), columns.removeAt(i - 1); }
    void AddEntry(const QString& key, const QString& text, const QStringList& cols) override {
        keys << key, texts << text, columns << cols;
    }
};

// Replaces the file path dialog with scripted answers. Each request records the proposed name and
// takes the front of the queue, so a test pushes its answers, in order, before it saves.
class SaveAs : public DocStoreTest {
protected:
    QStringList proposals;
    std::deque<FilePathAnswer> answers;
    int searches = 0;
    void SetUp() override {
        DocStoreTest::SetUp();
        SetFilePathAsker([this](const FilePathRequest& r) {
            proposals << r.proposedName;
            EXPECT_FALSE(r.showCopyBox);
            // With the queue empty the answer is Cancel, so a save that asks again after a refused
            // name comes to an end.
            FilePathAnswer a{"Cancel", {}, {}, false};
            if (!answers.empty())
                a = answers.front(), answers.pop_front();
            return a;
        });
    }
    void TearDown() override {
        // The asker holds this fixture's pointer, so it is taken out before the fixture goes away.
        SetFilePathAsker({});
        DocStoreTest::TearDown();
    }
    QString page() const { return GetDocumentMetaTags("pc", "Alpha", "3/15/24") + "\r\n<html>doc</html>"; }
};

// Routines holds Report, Report-1 and Report-123. "Report-12" loses its "-12", finds Report and
// Report-1 taken and becomes "Report-2". A three-digit tail stays part of the name, hence
// "Report-123-1", while "A-B" is cut to "A", which is free.
TEST_F(SaveAs, ProposalsAreMadeUniqueInTheFolder) {
    put(dataPath("Routines/Report.htm"), "a");
    put(dataPath("Routines/Report-1.htm"), "b");
    put(dataPath("Routines/Report-123.htm"), "c");
    const struct {
        QString suggested, proposed;
    } cases[] = {{"Master List 3 15 24", "Master List 3 15 24"},
                 {"Report-12", "Report-2"},
                 {"Report-123", "Report-123-1"},
                 {"A-B", "A"}};
    for (const auto& c : cases)
        EXPECT_EQ(UniqueDocumentName("Routines", c.suggested), c.proposed) << c.suggested.toStdString();
}

TEST_F(SaveAs, SavesIntoTheOwnFolderAndAddsTheRow) {
    Rows rows;
    QString text = page();
    answers.push_back({"OK", "Routines", "Mine", false});
    SaveDocumentAsPrompt("Master List", "Routines", text, &rows, true, [this] { ++searches; });
    // The prompt empties the caller's text, so the row check below builds the page again.
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(bytesOf(dataPath("Routines/Mine.htm")).contains("<html>doc</html>"));
    EXPECT_EQ(rows.keys, QStringList{"Mine.htm"});
    EXPECT_EQ(rows.texts, QStringList{"Mine.htm"});
    // The columns are the type's name, "Check Stub" for "pc", and the date read from the meta
    // tags. The second check keeps two empty dates from passing as equal.
    EXPECT_EQ(rows.columns.value(0), (QStringList{"Check Stub", ParseDocumentMetaTags(page()).date})); EXPECT_FALSE(rows.columns.value(0).value(1).isEmpty());
    EXPECT_EQ(searches, 1);
}

TEST_F(SaveAs, AnAssistantFolderGetsTheFileButNoRow) {
    // Writing a file creates the folder, so the bare name "Private Alpha" can resolve to its place
    // under Employee Documents. The list shows Routines, so no row is due, yet the callback still
    // runs.
    put(dataPath("Employee Documents/Private Alpha/.keep"), "");
    Rows rows;
    QString text = page();
    answers.push_back({"OK", "Private Alpha", "ForAlpha", false});
    SaveDocumentAsPrompt("x", "Routines", text, &rows, true, [this] { ++searches; });
    EXPECT_TRUE(QFileInfo::exists(dataPath("Employee Documents/Private Alpha/ForAlpha.htm")));
    EXPECT_TRUE(rows.keys.isEmpty());
    EXPECT_EQ(searches, 1);
}

TEST_F(SaveAs, OverwriteNoAsksAgainYesReplacesAReadOnlyFile) {
    const QString old = dataPath("Routines/Taken.htm");
    put(old, "old");
    // Without write permission on the old file, the confirmed overwrite has to replace it all the
    // same.
    QFile(old).setPermissions(QFileDevice::ReadOwner);
    QString text = page();
    answers.push_back({"OK", "Routines", "Taken", false});
    answers.push_back({"OK", "Routines", "Taken", false});
    msgBoxes.answer({vb::vbNo, vb::vbYes});
    EXPECT_NE(SaveDocumentAs("Routines", "Taken", text), 0);
    // After the No the old file is still there, so the second proposal is again the free name, not
    // the one just chosen.
    EXPECT_EQ(proposals, (QStringList{"Taken-1", "Taken-1"}));
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Overwrite file?\r\n\r\n"));
    EXPECT_TRUE(bytesOf(old).contains("<html>doc</html>"));
}

TEST_F(SaveAs, NamesAndFoldersLeadingOutOfTheDataFolderAreRefused) {
    const struct {
        // The "../" steps are tried in the name, in the folder and behind a plausible folder name.
        // ".Escaped" would stay inside Routines but is refused for its leading dot.
        QString folder, name;
    } answersOutside[] = {{"Routines", "../../Escaped"},
                          {"Routines", "../Escaped"},
                          {"../../..", "Escaped"},
                          {"Private Alpha/../../..", "Escaped"},
                          {"Routines", ".Escaped"}};
    for (const auto& a : answersOutside) {
        msgBoxes.clear();
        QString text = page();
        answers.push_back({"OK", a.folder, a.name, false});
        EXPECT_NE(SaveDocumentAs("Routines", "x", text), 0);
        ASSERT_EQ(msgBoxes.size(), 1u) << a.folder.toStdString() << " " << a.name.toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid file name.")) << msgBoxes[0].prompt.toStdString();
    }
    // These are the places the files would have reached: from Routines, "../../Escaped" lands one
    // level above the data folder.
    for (const QString& path : {dataPath("../Escaped.htm"), dataPath("../../Escaped.htm"), dataPath("Escaped.htm"),
                                dataPath("../../../Escaped.htm"), dataPath("Routines/.Escaped.htm")})
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    // The refusal comes before any folder is made.
    EXPECT_FALSE(QFileInfo::exists(dataPath("Employee Documents/Private Alpha")));
}

TEST_F(SaveAs, CancelAndBlankText) {
    QString text = page();
    // No answer is queued, so this is a Cancel: nothing is written, but the text is emptied and
    // the callback runs. The row list may be null.
    SaveDocumentAsPrompt("x", "Routines", text, nullptr, true, [this] { ++searches; });
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(entries("Routines"), QStringList{});
    EXPECT_EQ(searches, 1);

    QString blank = "  ";
    // Blank text stops before the dialog and the callback, so both counts stay at one from the
    // call above, and only the log tells of it.
    SaveDocumentAsPrompt("x", "Routines", blank, nullptr, true, [this] { ++searches; });
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(proposals.size(), 1);
    EXPECT_TRUE(quorvtest::ReadFile(dataPath("err.log")).contains("SaveDocumentAsPrompt failed"));
}

} // namespace

// A write the file system refuses shows the access-denied box alone, not a second
// "could not be saved" after it, and adds no row.
TEST_F(SaveAs, ADeniedWriteShowsOneBox) {
    ASSERT_TRUE(QDir().mkpath(dataPath("Routines")));
    const QString folder = dataPath("Routines");
    // Only the owner may write here; other users can read and enter the folder, so creating a file
    // in it fails for them.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    // The findings come back as bits: 1 for wrong message boxes, 2 for a row or file that should
    // not exist, 3 for both.
    const int code = RunUnprivileged(dataPath(), folder, [&] {
        Rows rows;
        QString text = page();
        answers.push_back({"OK", "Routines", "Mine", false});
        SaveDocumentAs("Routines", "x", text, &rows, true);
        int code = 0;
        if (msgBoxes.size() != 1 || !msgBoxes[0].prompt.contains("File access permission was denied."))
            code |= 1;
        if (!rows.keys.isEmpty() || QFileInfo::exists(dataPath("Routines/Mine.htm")))
            code |= 2;
        return code;
    });
    if (code == kCannotTest)
        GTEST_SKIP() << "the test user may write everywhere";
    EXPECT_EQ(code, 0);
}
