/*
 * Checks how one document or page is opened and how the small launcher programs start their
 * targets, without starting anything for most tests: the shared fixture records shell calls and
 * message boxes, and the tests read those records. A test puts files and the "Browser" setting in
 * place, sets the result a shell call is to report, then runs the entry point, so that order
 * matters. Success shows as a recorded call and no box, failure as a box with its exact wording.
 * One test at the middle works without the fixture and asks the real function.
 */
#include "companions/launcher.h"
#include "companions/qvutil.h"
#include "platform/settings.h"
#include "testsupport.h"
#include <QDir>

using namespace quorvtest;

namespace {
const QString CRLF = "\r\n";
}

// Adds nothing to the fixture; a class of its own gives these tests their own suite name, apart
// from the launchers' tests.
class OpenerTest : public Fixture {};

TEST_F(OpenerTest, EmptyCommandLineOpensNothing) {
    // The result is 0 even though a critical box is shown, so the exit code does not tell this
    // case from a successful opening.
    EXPECT_EQ(qvutil::Main(""), 0);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt,
              "This is a helper application for Quorvane.   " + CRLF + CRLF + "No operations have been executed." +
                  CRLF + CRLF);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbCritical);
    EXPECT_EQ(msgBoxes[0].title, "Quorvane");
    EXPECT_TRUE(shellCalls.empty());
}

TEST_F(OpenerTest, BlanksAndPathsWithBlanksGoWholeToTheShell) {
    // Only the empty string counts as nothing to open: three blanks are not trimmed and reach the
    // shell as they are.
    qvutil::Main("   ");
    qvutil::Main("/data/Employee Documents/Ann Lee Inbox/memo.htm");
    ASSERT_EQ(shellCalls.size(), 2u);
    EXPECT_EQ(shellCalls[0].kind, vb::ShellCall::Open);
    EXPECT_EQ(shellCalls[0].program, "   ");
    EXPECT_EQ(shellCalls[1].program, "/data/Employee Documents/Ann Lee Inbox/memo.htm");
    EXPECT_TRUE(msgBoxes.empty());
    // A path with a blank comes back without quotes added, and no arguments give the empty string,
    // the case Main answers with its box.
    EXPECT_EQ(qvutil::CommandLine({"/a b/c.htm"}), "/a b/c.htm");
    EXPECT_EQ(qvutil::CommandLine({}), "");
}

TEST_F(OpenerTest, PreferredBrowserThatExistsIsStartedWithTheTarget) {
    // The blank in the file name shows that program and target travel separately: joined into one
    // string, "my browser" would split.
    const QString browser = scratchPath("my browser");
    ASSERT_TRUE(WriteFile(browser, "#!/bin/sh\n"));
    vb::SaveSetting("Browser", browser);
    qvutil::Main("http://example.invalid/page");
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].kind, vb::ShellCall::Start);
    EXPECT_EQ(shellCalls[0].program, browser);
    EXPECT_EQ(shellCalls[0].arguments, QStringList{"http://example.invalid/page"});
}

TEST_F(OpenerTest, PreferredBrowserMissingFileFallsBackToTheShell) {
    // No file is written at this path. The single recorded call is an Open, so the browser is
    // ruled out before any attempt to start it.
    vb::SaveSetting("Browser", scratchPath("no such browser"));
    qvutil::Main("/tmp/x.htm");
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].kind, vb::ShellCall::Open);
}

TEST_F(OpenerTest, BrowserThatCannotStartSaysSo) {
    const QString browser = scratchPath("browser");
    ASSERT_TRUE(WriteFile(browser, "x"));
    vb::SaveSetting("Browser", browser);
    // A start reporting 0 counts as failed. Set it before Main runs, as the call takes its result
    // from here.
    shellCalls.result(0);
    qvutil::Main("/tmp/x.htm");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Failed opening browser.  " + CRLF + CRLF));
    EXPECT_TRUE(msgBoxes[0].prompt.endsWith(CRLF + CRLF + "  You will have to open your browser manually " + CRLF +
                                            "and navigate to the webpage." + CRLF + CRLF));
}

TEST_F(OpenerTest, ShellFailuresAreExplainedByCode) {
    struct Case {
        long code;
        QString explanation;
    };
    // Code 4 stands for a code without an explanation: its text is empty, so four line breaks in a
    // row separate the path from "Try to fix".
    const Case cases[] = {
        {2, "The specified file was not found."},
        {31, "There is no application associated with the given file name extension. This error will also be "
             "returned if you attempt to print a file that is not printable."},
        {4, ""},
        {0, "The operating system is out of memory or resources."},
    };
    for (const Case& c : cases) {
        // Boxes pile up in the record; without clearing, the second case would find two and stop
        // at the size check.
        msgBoxes.clear();
        shellCalls.result(c.code);
        qvutil::Main("/no/such.htm");
        ASSERT_EQ(msgBoxes.size(), 1u) << c.code;
        EXPECT_EQ(msgBoxes[0].prompt, "We are sorry, but an error was encountered opening   " + CRLF +
                                          "the following document: " + CRLF + CRLF + "/no/such.htm" + CRLF + CRLF +
                                          c.explanation + CRLF + CRLF +
                                          "Try to fix the problem and then try again or email  " + CRLF +
                                          "technical support for assistance." + CRLF + CRLF)
            << c.code;
        EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbExclamation);
    }
}

// Without a recorder the real desktop handler is asked: a missing file and a
// missing folder are told apart before it runs.
TEST(ShellOpenResult, MissingFileAndMissingFolder) {
    QTemporaryDir dir;
    EXPECT_EQ(vb::ShellOpenResult(dir.path() + "/absent.htm"), 2);
    EXPECT_EQ(vb::ShellOpenResult(dir.path() + "/no folder/absent.htm"), 3);
}

class LauncherTest : public Fixture {};

TEST_F(LauncherTest, ModuleLaunchersStartTheMainProgramWithTheirNumber) {
    const QString folder = scratchPath("Program Files/Quorvane");
    ASSERT_TRUE(WriteFile(folder + "/Quorv", "x"));
    // The order is the rule under test: a name's place is the number passed, "0" for Zarvell up to
    // "4" for Pelarn.
    const QStringList names = {"Zarvell", "Tessaly", "Dovrick", "Hinlow", "Pelarn"};
    for (int i = 0; i < names.size(); ++i) {
        const launchers::Launcher* launcher = launchers::Find(names[i]);
        ASSERT_NE(launcher, nullptr);
        EXPECT_EQ(launchers::Run(*launcher, folder), 0);
        EXPECT_EQ(shellCalls.last().kind, vb::ShellCall::Start);
        EXPECT_EQ(shellCalls.last().program, folder + "/Quorv");
        EXPECT_EQ(shellCalls.last().arguments, QStringList{QString::number(i)});
    }
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(LauncherTest, SupportLaunchersOpenTheirPagesThroughTheOpener) {
    const QString folder = scratchPath("prog");
    ASSERT_TRUE(WriteFile(folder + "/QuorvUtil", "x"));
    launchers::Run(*launchers::Find("Yendral"), folder);
    launchers::Run(*launchers::Find("Corbask"), folder);
    ASSERT_EQ(shellCalls.size(), 2u);
    EXPECT_EQ(shellCalls[0].program, folder + "/QuorvUtil");
    ASSERT_EQ(shellCalls[0].arguments.size(), 1);
    EXPECT_TRUE(shellCalls[0].arguments[0].startsWith("http://"));
    EXPECT_TRUE(shellCalls[0].arguments[0].endsWith("/qvsupport.php?cmd=fromApp"));
    EXPECT_TRUE(shellCalls[1].arguments[0].endsWith("/contactus.php?cmd=techsupportFromApp"));
}

TEST_F(LauncherTest, MissingTargetOrFailedStartShowsTheMessage) {
    const QString folder = scratchPath("empty");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder exists but is empty, so the missing program is noticed before any shell call, and
    // Run returns 1.
    EXPECT_EQ(launchers::Run(*launchers::Find("Pelarn"), folder), 1);
    EXPECT_TRUE(shellCalls.empty());
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to start Recruitment Manager.  " + CRLF + CRLF +
                                      "Recruitment Manager requires 'Quorv' in" + CRLF + "the program folder." + CRLF +
                                      CRLF + "Please check your installation and try" + CRLF + "again." + CRLF + CRLF);
    EXPECT_EQ(msgBoxes[0].title, "Pelarn");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbCritical);

    // With the target now present, the start itself has to fail to bring up the message, again
    // with result 1.
    ASSERT_TRUE(WriteFile(folder + "/QuorvUtil", "x"));
    shellCalls.result(0);
    EXPECT_EQ(launchers::Run(*launchers::Find("Corbask"), folder), 1);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Unable to Email Technical Support.  " + CRLF));
    EXPECT_TRUE(msgBoxes.last().prompt.contains("Technical Support Email requires 'QuorvUtil' in"));
}
