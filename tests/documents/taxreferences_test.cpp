/*
 * Checks which program is started for a tax reference and with what arguments, using recorded
 * shell calls instead of real programs. The settings hold both the reference paths and the program
 * paths, so each test writes them before it opens anything. The file's extension decides which
 * program setting is used.
 */
#include "documents/taxreferences.h"
#include "platform/settings.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>

namespace {
class TaxReferencesTest : public quorvtest::Fixture {
protected:
    QString Program(const QString& name) {
        const QString path = scratchPath("bin/" + name);
        quorvtest::WriteFile(path, "#!/bin/sh\n");
        // The execute permission lets the search through PATH accept this stub as a program.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};
} // namespace

TEST_F(TaxReferencesTest, OpensEachReferenceWithItsProgramAsOneArgument) {
    // The setting's number is the reference's last digit: 1002 reads "2PathToRef".
    vb::SaveSetting("2PathToRef", "/home/me/Tax/Rate Table.pdf");
    vb::SaveSetting("PathToAcrobat", "/opt/My Reader/reader");
    modFileIO::OpenTaxReference(1002);
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].program, "/opt/My Reader/reader");
    EXPECT_EQ(shellCalls[0].arguments, QStringList{"/home/me/Tax/Rate Table.pdf"});

    vb::SaveSetting("1PathToRef", "/home/me/Tax/guide.doc");
    vb::SaveSetting("PathToTextEditer", "/usr/bin/wordpad");
    modFileIO::OpenTaxReference(1001);
    EXPECT_EQ(vb::GetSetting("TextEditerUseShortFileName"), "True");
    EXPECT_EQ(shellCalls.last().arguments, QStringList{"/home/me/Tax/guide.doc"});

    // HTML: the preferred browser, else the desktop's handler.
    vb::SaveSetting("4PathToRef", "/home/me/Tax/w4.html");
    modFileIO::OpenTaxReference(1004);
    EXPECT_EQ(shellCalls.last().kind, vb::ShellCall::Open);
    vb::SaveSetting("Browser", "/usr/bin/web");
    modFileIO::OpenTaxReference(1004);
    EXPECT_EQ(shellCalls.last().program, "/usr/bin/web");

    // An .xls file has no program here, so nothing starts and no box appears; only an empty path
    // brings the "Target missing." box.
    const size_t before = shellCalls.size();
    vb::SaveSetting("3PathToRef", "/home/me/Tax/sheet.xls");
    modFileIO::OpenTaxReference(1003);
    EXPECT_EQ(shellCalls.size(), before);
    EXPECT_TRUE(msgBoxes.empty());
    vb::SaveSetting("3PathToRef", "");
    modFileIO::OpenTaxReference(1003);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Target missing."));
}

TEST_F(TaxReferencesTest, ToolTipsAndCalculator) {
    EXPECT_EQ(modFileIO::GetTaxReferenceToolTip(""), "Configure in Tax Settings");
    EXPECT_EQ(modFileIO::GetTaxReferenceToolTip("/home/me/Tax/Rate Table.pdf"), "Rate Table");

    // PATH is narrowed to the stub's folder so that a calculator installed on the machine can't be
    // found, and put back at the end.
    const QByteArray oldPath = qgetenv("PATH");
    const QString calc = Program("galculator");
    qputenv("PATH", QFileInfo(calc).absolutePath().toLocal8Bit());
    vb::SaveSetting("PathToCalc", "/gone/calc"); // cached path that no longer exists: found again
    EXPECT_EQ(modFileIO::GetCalculatorPath(), calc);
    EXPECT_EQ(vb::GetSetting("PathToCalc"), calc);
    modFileIO::OpenTaxReference(1000);
    EXPECT_EQ(shellCalls.last().program, calc);
    qputenv("PATH", oldPath);
}
