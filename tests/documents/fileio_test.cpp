/*
 * Exercises the file layer on real files: document folders, writing and reading text, file names,
 * the error log and unique list names. The fixture supplies a temporary data folder and collects
 * message boxes, so the tests judge a call by its result, the bytes on disk and msgBoxes. The
 * three aliases below name one fixture class, which gives the test suites separate names with the
 * same setup. Text passed for writing goes by reference and may be emptied, so tests also look at
 * the string after the call.
 */
#include "docfixture.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "core/documentnames.h"
#include "platform/dao/dao.h"
#include "platform/vberror.h"

#include <QFileInfo>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace modFileIO;

using DocFolders = DocStoreTest;
using TextFiles = DocStoreTest;
using ErrorLog = DocStoreTest;

TEST_F(DocFolders, EnsureCreatesOnlyTheLastLevelAndNeverComplains) {
    EnsureDataFolder("Employee Documents/Alpha Inbox"); // parent missing: nothing
    EXPECT_TRUE(entries().isEmpty());
    EnsureDataFolder("Schedule");
    EnsureDataFolder("Schedule"); // already there
    // A file that already has the folder's name is left alone, and the failure to make the folder
    // stays silent.
    put(dataPath("Routines"), "a file, not a folder");
    EnsureDataFolder("Routines");
    EXPECT_TRUE(QFileInfo(dataPath("Schedule")).isDir());
    EXPECT_TRUE(QFileInfo(dataPath("Routines")).isFile());
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(DocFolders, AssistantFoldersAndTheFolderListEntries) {
    CreateAssistantFolders(QStringList{});
    EXPECT_EQ(entries(), QStringList{"Employee Documents"}); // no "My Inbox" without assistants

    // The second call finds "Employee Documents" already there and must add to it without
    // complaint.
    CreateAssistantFolders({"Alpha", "Beta"});
    EXPECT_EQ(entries("Employee Documents"),
              (QStringList{"Alpha Inbox", "Beta Inbox", "Private Alpha", "Private Beta"}));
    EXPECT_TRUE(QFileInfo(dataPath("My Inbox")).isDir());
}

// Assistant names become parts of folder names, so one with a slash, a backslash or ".." could
// create folders elsewhere. Such names are skipped one by one: "Good" at the end of the list still
// gets its two folders.
TEST_F(DocFolders, NamesWithPathCharactersGetNoFolders) {
    EnsureDataFolder("Employee Documents");
    CreateAssistantFolders({"../../evil", "a/b", "..", "back\\slash", "Good"});
    EXPECT_EQ(entries("Employee Documents"), (QStringList{"Good Inbox", "Private Good"}));
    EXPECT_EQ(entries(), (QStringList{"Employee Documents", "My Inbox"}));
}

TEST_F(DocFolders, SelectedFolderOfAList) {
    FakeList list;
    list.items = {"Routines", "Alpha Inbox", "Private Alpha"};
    EXPECT_EQ(GetSelectedFolderName(list), ""); // nothing selected
    // Entry 0 is the window's own folder and is reported as an empty name, which FindDocuments in
    // turn reads as its root.
    list.index = 0;
    EXPECT_EQ(GetSelectedFolderName(list), ""); // the window's own folder
    list.index = 2;
    EXPECT_EQ(GetSelectedFolderName(list), "Private Alpha");

    // The position decides, not the name: entry 0 is used as it stands, later entries lie below
    // "Employee Documents", and -1 for no selection gives an empty path.
    EXPECT_EQ(RelativeFolderOfEntry("Routines", 0), "Routines");
    EXPECT_EQ(RelativeFolderOfEntry("Alpha Inbox", 1), "Employee Documents/Alpha Inbox");
    EXPECT_EQ(RelativeFolderOfEntry("x", -1), "");
}

TEST_F(TextFiles, WriteReplacesTheFileAndEmptiesTheText) {
    const QString path = dataPath("Quorv.tmp");
    // The old content is longer than the new, so writing over it without cutting the file would
    // leave a visible tail.
    put(path, "an older, longer state line|");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0); // read-only is replaced too

    QString text = "1|2|3|";
    EXPECT_TRUE(WriteTextFile(text, path));
    // Success empties the caller's string; a caller that still needs the text must copy it first.
    EXPECT_EQ(text, "");
    EXPECT_EQ(bytesOf(path), "1|2|3|");             // no line break added
    EXPECT_EQ(entries(), QStringList{"Quorv.tmp"}); // no temporary file left behind
    EXPECT_TRUE(msgBoxes.empty());
}

// Two ways to fail: the parent folder is missing, or the target is itself a folder. The text
// survives both, so the caller can try again elsewhere. Neither shows a message, unlike denied
// access in the next test.
TEST_F(TextFiles, AFailedWriteKeepsTheTextAndSaysNothing) {
    QString text = "keep me";
    EXPECT_FALSE(WriteTextFile(text, dataPath("missing folder/a.htm")));
    EXPECT_EQ(text, "keep me");
    QDir().mkdir(dataPath("a folder"));
    EXPECT_FALSE(WriteTextFile(text, dataPath("a folder")));
    EXPECT_EQ(text, "keep me");
    EXPECT_TRUE(QFileInfo(dataPath("a folder")).isDir());
    EXPECT_TRUE(msgBoxes.empty());
}

// A user without rights on the folder: the old file stays whole, the text is
// kept and the one message is shown. Runs as an unprivileged child process,
// since the tests may run as root, for whom every folder is writable.
TEST_F(TextFiles, DeniedAccessLeavesTheOldFileWholeAndTellsTheUser) {
    const QString folder = dataPath("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/TimeSheet.htm";
    put(path, "<html>old page</html>");
    // With 0755 other users may enter the folder and read the page but not create or replace files
    // in it, which is the denial the child needs.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);

    const int code = RunUnprivileged(dataPath(), folder, [&] {
        // Checks made in the child process would not count in this one, so its findings travel as
        // bits in the exit code: 1 the write succeeded, 2 the text changed, 4 not exactly one
        // message, 8 the wrong message. A result of 6 would mean 2 and 4 together.
        int code = 0;
        QString text = "<html>new page</html>";
        if (WriteTextFile(text, path))
            code |= 1;
        if (text != "<html>new page</html>")
            code |= 2;
        if (msgBoxes.size() != 1)
            code |= 4;
        else if (msgBoxes[0].prompt != "The file operation was unsuccessful.   \r\n\r\n"
                                       "File access permission was denied.  The   \r\n"
                                       "program may be busy with a previous\r\n"
                                       "display request.\r\n\r\n"
                                       "Try again in a few minutes.\r\n\r\n" ||
                 msgBoxes[0].buttons != vb::vbInformation)
            code |= 8;
        return code;
    });
    // This has to come before the comparison with 0, or a machine where the test can't be made
    // would report a failure.
    if (code == kCannotTest)
        GTEST_SKIP() << "the test user may write everywhere";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(bytesOf(path), "<html>old page</html>");
    // Hidden files are included so that a leftover temporary file would be noticed as well.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"TimeSheet.htm"});
}

TEST_F(TextFiles, PagesAreLatin1WithCharacterReferencesOtherFilesUtf8) {
    const QString text = QString::fromUtf8("Zoë 日本 \U0001F600");
    QString page = text;
    ASSERT_TRUE(WriteTextFile(page, dataPath("Memo.htm")));
    // ë fits Latin-1 and becomes the single byte EB, while 日 (U+65E5) is written as its decimal
    // number 26085. The emoji is two UTF-16 units in the QString but must become one reference,
    // 128512.
    EXPECT_EQ(bytesOf(dataPath("Memo.htm")), QByteArray("Zo\xEB &#26085;&#26412; &#128512;"));
    // Read back as the declared charset: the references stay as the page holds them.
    EXPECT_EQ(ReadTextFile(dataPath("Memo.htm")), QString::fromUtf8("Zoë &#26085;&#26412; &#128512;"));

    QString state = text;
    // The file name decides the encoding: the same text under a .tmp name is stored as UTF-8 and
    // comes back without loss.
    ASSERT_TRUE(WriteTextFile(state, dataPath("QuorvZarvell.tmp")));
    EXPECT_EQ(bytesOf(dataPath("QuorvZarvell.tmp")), text.toUtf8());
    EXPECT_EQ(ReadTextFile(dataPath("QuorvZarvell.tmp")), text);

    // The byte E9 followed by a bar is not valid UTF-8, so the reader has to fall back to a
    // single-byte reading to get the é.
    put(dataPath("old.tmp"), "caf\xE9|"); // a single-byte file of an older version
    EXPECT_EQ(ReadTextFile(dataPath("old.tmp")), QString::fromUtf8("café|"));
}

TEST_F(TextFiles, AppendCreatesAndAddsAndAlwaysEmptiesTheText) {
    const QString path = dataPath("notes.txt");
    QString a = "A\r\n", b = "B\r\n";
    EXPECT_TRUE(AppendTextFile(a, path));
    EXPECT_TRUE(AppendTextFile(b, path));
    EXPECT_EQ(bytesOf(path), "A\r\nB\r\n");
    EXPECT_EQ(a, "");

    // Unlike WriteTextFile, a failed append empties the string too, so the text is gone and the
    // caller can't try again with it.
    QString lost = "nowhere";
    EXPECT_FALSE(AppendTextFile(lost, dataPath("missing/notes.txt")));
    EXPECT_EQ(lost, "");
}

TEST_F(TextFiles, ReadingMissingEmptyAndFolderGivesNothing) {
    EXPECT_EQ(ReadTextFile(dataPath("missing.txt")), "");
    put(dataPath("empty.txt"), "");
    EXPECT_EQ(ReadTextFile(dataPath("empty.txt")), "");
    // An empty result may mean a missing file, an empty one or a folder; FileExists tells them
    // apart, as it is true just for the file.
    EXPECT_EQ(ReadTextFile(dataPath()), "");
    EXPECT_FALSE(FileExists(dataPath()));
    EXPECT_FALSE(FileExists(dataPath("missing.txt")));
    EXPECT_TRUE(FileExists(dataPath("empty.txt")));
}

TEST(FileNames, BaseNameAndExtension) {
    struct Case {
        const char* name;
        const char* base;
        const char* ext;
    } cases[] = {
        {"report.htm", "report", "HTM"},
        {"archive.tar.gz", "archive.tar", "GZ"},
        {"ends.", "ends", ""},
        {"nodot", "nodot", ""},
        {".htm", "", "HTM"},
        {"", "", ""},
    };
    // The name is split at its last dot, so archive.tar.gz gives "archive.tar" and "GZ". The
    // extension comes back in capitals, ready for comparing without regard to case, while the base
    // keeps its case.
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileBaseName(c.name), c.base) << c.name;
        EXPECT_EQ(GetFileExtension(c.name), c.ext) << c.name;
    }
}

TEST(FileNames, ReservedDocumentNames) {
    // The fixed count makes a change to the list of reserved names a deliberate one, to be
    // repeated here.
    EXPECT_EQ(ReservedDocumentNames().size(), 31);
    for (const char* name : {"MEMO.HTM", "doc-index.htm", "Default.htm", "rejectionwithpotential.htm"})
        EXPECT_TRUE(IsReservedDocumentName(name)) << name;
    // Apart from case the whole name must match: a blank at either end, a missing extension or
    // .html for .htm makes it an ordinary name.
    for (const char* name : {"Memo.html", "Memo", " Memo.htm", "Memo.htm ", "My Memo.htm"})
        EXPECT_FALSE(IsReservedDocumentName(name)) << name;
}

TEST_F(ErrorLog, LinesAreAppendedWithCrLfAndStateFilesGo) {
    put(dataPath("Quorv.tmp"), "1|");
    put(dataPath("ZaziVevQuorv.TMP"), "1|");
    put(dataPath("QuorvHinlow.Tmp"), "1|");
    // LogError also removes state files, but this one must stay although its name looks like
    // theirs. The match ignores the case of the ending and does not reach into subfolders, as
    // Schedule/kept.tmp shows.
    put(dataPath("QuorvDat.tmp"), "remote data copy");
    put(dataPath("Quorv.dat"), "data");
    QDir().mkdir(dataPath("Schedule"));
    put(dataPath("Schedule/kept.tmp"), "x");
    // A read-only state file must go as well; on POSIX systems removing a file depends on the
    // rights of its folder.
    ASSERT_EQ(::chmod(QFile::encodeName(dataPath("Quorv.tmp")).constData(), 0444), 0);

    const QString message = "Error in modMain main. Error.number: 53. File not found";
    LogError(message);
    LogError("B");
    EXPECT_EQ(message, "Error in modMain main. Error.number: 53. File not found");
    EXPECT_EQ(bytesOf(dataPath("err.log")), "Error in modMain main. Error.number: 53. File not found\r\nB\r\n");
    EXPECT_EQ(entries(), (QStringList{"Quorv.dat", "QuorvDat.tmp", "Schedule", "err.log"}));
    EXPECT_EQ(entries("Schedule"), QStringList{"kept.tmp"});
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(ErrorLog, ACatchOfAnythingStillLogsTheCauseInFlight) {
    put(dataPath("Quorv.tmp"), "1|");
    const auto catchAndLog = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            // LogCaught gets no exception passed in, so it must be called inside the handler,
            // while the exception is still the current one.
            LogCaught();
        }
    };
    catchAndLog([] { throw vb::VBError(3078, "The table 'Assistants' does not exist."); });
    catchAndLog([] { throw std::runtime_error("disk I/O error"); });
    // An int has no message to read, so the log line falls back to "an unknown failure".
    catchAndLog([] { throw 7; });
    // The last line ends with a line break too, and skipping empty parts keeps that from counting
    // as a fourth line.
    const QStringList lines = quorvtest::ReadFile(dataPath("err.log")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Caught at ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("fileio_test.cpp")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(": Error 3078. The table 'Assistants' does not exist.")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(": disk I/O error")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(": an unknown failure")) << lines[2].toStdString();
    EXPECT_TRUE(QFileInfo::exists(dataPath("Quorv.tmp"))) << "a caught failure keeps the window state files";
}

TEST_F(ErrorLog, DeleteTempFilesTakesEveryTmpFile) {
    put(dataPath("Quorv.tmp"), "1|");
    put(dataPath("QuorvDat.tmp"), "copy");
    put(dataPath("keep.tmpx"), "x");
    // In contrast to LogError, this also takes QuorvDat.tmp. The ending must match in full, so
    // keep.tmpx stays.
    EXPECT_TRUE(DeleteTempFiles());
    EXPECT_EQ(entries(), QStringList{"keep.tmpx"});
}

TEST(UniqueListText, CutsAShortEndingThenCountsUp) {
    const QStringList list = {"My Prefs 3 15 24", "my prefs 3 15 24-1", "Plan"};
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {"My Prefs 3 15 24", "My Prefs 3 15 24-2"},
        {"My Prefs 3 15 24-7", "My Prefs 3 15 24-2"},
        {"Plan-ab", "Plan-1"},
        {"Report-123", "Report-123"},
        {"Fresh", "Fresh"},
    };
    // For "My Prefs 3 15 24-7" the short ending "-7" is cut first; the rest is in the list, and so
    // is "-1" in another case, which leaves "-2". "Report-123" keeps its ending, as three
    // characters are too long to be cut.
    for (const Case& c : cases)
        EXPECT_EQ(GetUniqueListText(list, c.text), c.result) << c.text;
    // The ending is cut even when nothing in the list clashes.
    EXPECT_EQ(GetUniqueListText(QStringList{}, "Assessment 3 15 24-2"), "Assessment 3 15 24");

    FakeList box;
    box.items = list;
    EXPECT_EQ(GetUniqueListText(box, "Plan"), "Plan-1");
}

// The data layer gets over a failed rollback in a destructor (which never
// throws): the failure is still written to err.log with its place and cause.
TEST_F(ErrorLog, ADestructorsFailedRollbackIsLogged) {
    const dao::DatabasePtr db = dao::Workspace::Default()->CreateDatabase(dataPath("log.dat"));
    db->Execute("CREATE TABLE People (name TEXT)");
    {
        // The inner block makes the destructor run, and write its log line, before the log is read
        // below.
        dao::Transaction transaction(*db);
        db->Execute("INSERT INTO People (name) VALUES ('Ann')");
        // Ended behind the transaction's back: its rollback must fail.
        db->Execute("COMMIT");
    }
    const QString log = quorvtest::ReadFile(dataPath("err.log"));
    EXPECT_TRUE(log.startsWith("Caught at platform/dao/dao.h:")) << log.toStdString();
    EXPECT_TRUE(log.contains("~Transaction")) << log.toStdString();
    EXPECT_TRUE(log.contains("no transaction is active")) << log.toStdString();
    // The direct COMMIT had already stored the row, so the failed rollback does not take it back.
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM People").toLong(), 1);
}
