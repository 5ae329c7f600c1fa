#include "core/programdetect.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A PATH and XDG data folder of the test's own: fake programs and a fake xdg-mime.
class ProgramDetectTest : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        oldPath_ = qgetenv("PATH");
        oldData_ = qgetenv("XDG_DATA_HOME");
        oldDirs_ = qgetenv("XDG_DATA_DIRS");
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        oldConfigDirs_ = qgetenv("XDG_CONFIG_DIRS");
        bin_ = scratchPath("bin");
        apps_ = scratchPath("share");
        QDir().mkpath(bin_);
        QDir().mkpath(apps_ + "/applications");
        // Only the test's own programs: what the machine has installed must not be found.
        qputenv("PATH", bin_.toLocal8Bit());
        qputenv("XDG_DATA_HOME", apps_.toLocal8Bit());
        qputenv("XDG_DATA_DIRS", apps_.toLocal8Bit());
        config_ = scratchPath("config");
        QDir().mkpath(config_);
        qputenv("XDG_CONFIG_HOME", config_.toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", config_.toLocal8Bit());
    }
    void TearDown() override {
        qputenv("PATH", oldPath_);
        qputenv("XDG_DATA_HOME", oldData_);
        qputenv("XDG_DATA_DIRS", oldDirs_);
        qputenv("XDG_CONFIG_HOME", oldConfig_);
        qputenv("XDG_CONFIG_DIRS", oldConfigDirs_);
        Fixture::TearDown();
    }
    QString Program(const QString& name, const QString& body = "#!/bin/sh\nexit 0\n") {
        const QString path = bin_ + "/" + name;
        quorvtest::WriteFile(path, body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // xdg-mime answering desktop ids per type, like the real one.
    void DesktopDefaults(const QString& cases) {
        Program("xdg-mime", "#!/bin/sh\ncase \"$3\" in\n" + cases + "\nesac\n");
    }
    QString bin_, apps_, config_;
    QByteArray oldPath_, oldData_, oldDirs_, oldConfig_, oldConfigDirs_;
};

} // namespace

TEST_F(ProgramDetectTest, UsesTheDesktopDefaultHandlersProgram) {
    const QString viewer = Program("my pdf viewer");
    const QString editor = Program("edit-text");
    quorvtest::WriteFile(apps_ + "/applications/viewer.desktop",
                         "[Desktop Entry]\nName=Viewer\nExec=\"" + viewer + "\" --page 1 %U\n");
    quorvtest::WriteFile(apps_ + "/applications/editor.desktop",
                         "[Desktop Action new]\nExec=wrong\n[Desktop Entry]\nExec=edit-text %F\n");
    Program("evince"); // a fallback that must not win over the desktop's choice
    DesktopDefaults("application/pdf) echo viewer.desktop;;\ntext/plain) echo editor.desktop;;");
    EXPECT_EQ(modProgramDetect::GetAutoDetectAcrobatReader(), viewer); // path with blanks kept whole
    EXPECT_EQ(modProgramDetect::GetAutoDetectTextEditor(), editor);
    // No HTML editor installed: the text editor serves.
    EXPECT_EQ(modProgramDetect::GetAutoDetectHTMLEditor(), editor);
}

TEST_F(ProgramDetectTest, FallsBackOnPathWithoutDesktopDefaults) {
    EXPECT_EQ(modProgramDetect::GetAutoDetectAcrobatReader(), QString());
    const QString okular = Program("okular");
    const QString firefox = Program("firefox");
    const QString calc = Program("galculator");
    EXPECT_EQ(modProgramDetect::GetAutoDetectAcrobatReader(), okular);
    EXPECT_EQ(modProgramDetect::GetAutoDetectBrowser(), firefox);
    EXPECT_EQ(modProgramDetect::DetectCalculator(), calc);
    // A default naming a missing .desktop file moves on to PATH.
    DesktopDefaults("*) echo gone.desktop;;");
    EXPECT_EQ(modProgramDetect::GetAutoDetectAcrobatReader(), okular);
    // A file that is not executable is no program.
    quorvtest::WriteFile(bin_ + "/evince", "x");
    QFile::remove(okular);
    EXPECT_EQ(modProgramDetect::GetAutoDetectAcrobatReader(), QString());
}

TEST_F(ProgramDetectTest, CommandPathDropsPlaceholdersAndQuotes) {
    const QString tool = Program("tool");
    EXPECT_EQ(modProgramDetect::GetCommandPath("\"/opt/My App/app\" \"%1\""), "/opt/My App/app");
    EXPECT_EQ(modProgramDetect::GetCommandPath("/usr/bin/app %U"), "/usr/bin/app");
    EXPECT_EQ(modProgramDetect::GetCommandPath("tool --new-window %u"), tool);
    EXPECT_EQ(modProgramDetect::GetCommandPath(""), QString());
}

// Documents open on the desktop: a default handler marked to run in a terminal
// is passed over for a graphical program on PATH, and with none the answer is
// blank rather than a console program.
TEST_F(ProgramDetectTest, PassesOverProgramsThatRunInATerminal) {
    const QString vim = Program("vim");
    Program("w3m");
    quorvtest::WriteFile(apps_ + "/applications/vim.desktop",
                         "[Desktop Entry]\nName=Vim\nExec=vim %F\nTerminal=true\n");
    quorvtest::WriteFile(apps_ + "/applications/w3m.desktop",
                         "[Desktop Entry]\nName=w3m\nExec=w3m %u\nTerminal=True\n");
    DesktopDefaults("text/plain) echo vim.desktop;;\ntext/html) echo vim.desktop;;\n"
                    "x-scheme-handler/http) echo w3m.desktop;;\napplication/pdf) echo vim.desktop;;");
    Program("xdg-settings", "#!/bin/sh\necho w3m.desktop\n");
    EXPECT_EQ(modProgramDetect::GetAutoDetectTextEditor(), QString());
    EXPECT_EQ(modProgramDetect::GetAutoDetectHTMLEditor(), QString());
    EXPECT_EQ(modProgramDetect::GetAutoDetectBrowser(), QString());
    EXPECT_EQ(modProgramDetect::GetAutoDetectAcrobatReader(), QString());
    const QString mousepad = Program("mousepad");
    const QString firefox = Program("firefox");
    const QString evince = Program("evince");
    EXPECT_EQ(modProgramDetect::GetAutoDetectTextEditor(), mousepad);
    EXPECT_EQ(modProgramDetect::GetAutoDetectHTMLEditor(), mousepad);
    EXPECT_EQ(modProgramDetect::GetAutoDetectBrowser(), firefox);
    EXPECT_EQ(modProgramDetect::GetAutoDetectAcrobatReader(), evince);
    EXPECT_NE(modProgramDetect::GetAutoDetectTextEditor(), vim);
}

// Without xdg-mime's answer the desktop's mimeapps.list files name the default.
TEST_F(ProgramDetectTest, ReadsTheDefaultsListWhenTheDesktopToolIsSilent) {
    Program("xdg-mime", "#!/bin/sh\nexit 1\n");
    const QString viewer = Program("viewer");
    Program("okular"); // a known program that must not win over the desktop's choice
    quorvtest::WriteFile(apps_ + "/applications/viewer.desktop", "[Desktop Entry]\nExec=viewer %f\n");
    quorvtest::WriteFile(config_ + "/mimeapps.list",
                         "[Added Associations]\napplication/pdf=okular.desktop;\n"
                         "[Default Applications]\napplication/pdf=gone.desktop;viewer.desktop;\n");
    EXPECT_EQ(modProgramDetect::GetAutoDetectAcrobatReader(), viewer);
}
