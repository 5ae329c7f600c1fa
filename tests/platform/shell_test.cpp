/*
 * Starts real processes and opens documents through small shell scripts written to the scratch
 * folder, then reads the files those scripts leave behind. The fixture takes the recording
 * handlers out for each test and puts them back afterwards. Only the last test reinstates the
 * recorder, to check what it notes instead of running anything.
 */
#include "platform/shell.h"
#include "support/testsupport.h"
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

using namespace vb;

namespace {
// Polls until the condition holds or ten seconds pass.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // The condition is tested before the clock, so one that already holds returns without
        // sleeping.
        if (timer.elapsed() > 10000)
            return false;
        QThread::msleep(10);
    }
    return true;
}

bool writeScript(const QString& path, const QString& body) {
    // The permissions are changed only once the file exists, and the execute bits are added to
    // those it already has.
    return quorvtest::WriteFile(path, "#!/bin/sh\n" + body) &&
           QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}
} // namespace

class ShellTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        // The base runs first, so the handlers saved below are the ones in place after its set-up.
        // TearDown puts them back before the base's own runs.
        Fixture::SetUp();
        // These tests run the real thing.
        recorder = SetShellHandler(nullptr);
        previous = SetPreviousInstanceHandler(nullptr);
    }
    void TearDown() override {
        SetShellHandler(recorder);
        SetPreviousInstanceHandler(previous);
        Fixture::TearDown();
    }
    ShellHandler recorder;
    PreviousInstanceHandler previous;
};

TEST_F(ShellTest, StartsAProgramWithBlanksInItsPathAndArguments) {
    const QString program = scratchPath("My Programs/echo args");
    const QString out = scratchPath("out dir/args.txt");
    // The script builds its output under a .tmp name and renames it at the end, so a file seen at
    // the final path is complete.
    ASSERT_TRUE(writeScript(program, "pwd > \"$OUT.tmp\"; for a in \"$@\"; do echo \"[$a]\" >> \"$OUT.tmp\"; done; "
                                     "mv \"$OUT.tmp\" \"$OUT\"\n"));
    QDir().mkpath(scratchPath("out dir"));
    // The child inherits OUT from this process, so it must be set before the start and can go
    // right after.
    qputenv("OUT", out.toLocal8Bit());
    const qint64 pid = StartProgram(program, {"My Documents/a b.htm", " 4"}, scratchPath("out dir"));
    qunsetenv("OUT");
    EXPECT_GT(pid, 0);
    ASSERT_TRUE(waitFor([&] { return quorvtest::FileExists(out); }));
    // The first line is the working folder, then one bracketed line per argument. "[ 4]" shows
    // that the leading blank was kept and nothing was split at a blank.
    EXPECT_EQ(quorvtest::ReadFile(out), scratchPath("out dir") + "\n[My Documents/a b.htm]\n[ 4]\n");
}

TEST_F(ShellTest, AMissingProgramStartsNothing) {
    EXPECT_EQ(StartProgram(scratchPath("no such program")), 0);
    EXPECT_EQ(StartProgram(QString()), 0);
}

TEST_F(ShellTest, OpensThroughXdgOpenAndRefusesMissingFiles) {
    // A stand-in xdg-open first on the PATH notes what it was asked to open.
    const QString out = scratchPath("opened.txt");
    ASSERT_TRUE(writeScript(scratchPath("bin/xdg-open"),
                            "echo \"$1\" > \"" + out + ".tmp\"; mv \"" + out + ".tmp\" \"" + out + "\"\n"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", (scratchPath("bin") + ":").toLocal8Bit() + path);
    const QString document = dataFolder() + "/My Inbox/Memo 1.htm";
    quorvtest::WriteFile(document, "<p>memo</p>");

    EXPECT_FALSE(ShellOpen(dataFolder() + "/My Inbox/missing.htm"));
    EXPECT_FALSE(ShellOpen(QString()));
    // Neither refused call reached the script. This has to be checked before the first open that
    // succeeds.
    EXPECT_FALSE(quorvtest::FileExists(out));
    EXPECT_TRUE(ShellOpen(document));
    EXPECT_TRUE(waitFor([&] { return quorvtest::FileExists(out); }));
    EXPECT_EQ(quorvtest::ReadFile(out), document + "\n");

    // Without this the next wait would end at once on the file left by the document.
    QFile::remove(out);
    EXPECT_TRUE(ShellOpen("https://example.com/support?a=1&b=2"));
    EXPECT_TRUE(waitFor([&] { return quorvtest::FileExists(out); }));
    EXPECT_EQ(quorvtest::ReadFile(out), "https://example.com/support?a=1&b=2\n");
    qputenv("PATH", path);
}

TEST_F(ShellTest, PreviousInstanceIsAnotherMainProgramOrAHolderOfTheDataFile) {
    EXPECT_FALSE(PreviousInstance());

    // Another main program of this program folder.
    ASSERT_TRUE(QFile::copy("/bin/sleep", programFolder() + "/Quorv"));
    QProcess other;
    other.start(programFolder() + "/Quorv", {"30"});
    ASSERT_TRUE(other.waitForStarted());
    EXPECT_TRUE(PreviousInstance());
    other.kill();
    // Killing only asks for the end. The process must be gone before the next question is put.
    other.waitForFinished();
    EXPECT_FALSE(PreviousInstance()); // asked again, answered afresh

    // Any process with the data file open.
    const QString dataFile = dataFolder() + "/Quorv.dat";
    quorvtest::WriteFile(dataFile, "data");
    QProcess holder;
    // With -c, the argument after the command text becomes $0, here the data file. The shell opens
    // it as descriptor 3, and exec turns the shell itself into sleep, so killing holder closes the
    // file.
    holder.start("/bin/sh", {"-c", "exec 3<\"$0\"; exec sleep 30", dataFile});
    ASSERT_TRUE(holder.waitForStarted());
    // Polled, because the process counts as started before the shell has opened the file.
    EXPECT_TRUE(waitFor([] { return PreviousInstance(); }));
    holder.kill();
    holder.waitForFinished();
    EXPECT_FALSE(PreviousInstance());
}

TEST_F(ShellTest, RecordsAStartWithABlankInItsPath) {
    // From here StartProgram is only recorded, and 4242 is the recorder's answer, not a real
    // process.
    SetShellHandler(recorder);
    EXPECT_EQ(StartProgram(programFolder() + "/Quorv Util", {"/data/My Inbox/a b.htm"}), 4242);
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].kind, ShellCall::Start);
    EXPECT_EQ(shellCalls[0].program, programFolder() + "/Quorv Util");
    EXPECT_EQ(shellCalls[0].arguments, QStringList{"/data/My Inbox/a b.htm"});
}
