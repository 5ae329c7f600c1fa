/*
 * Tests how help requests are resolved and recorded. Topic pages are files in folders named after
 * the help files, short texts come from a tab-separated table, and the Show functions leave
 * entries in helpCalls. Where a test needs a certain page or table, it writes it before the
 * lookup.
 */
#include "platform/help.h"
#include "support/testsupport.h"
#include <QThread>

using namespace vb;

class HelpTest : public quorvtest::Fixture {};

TEST_F(HelpTest, FindsTopicPagesInTheFoldersOfTheHelpFiles) {
    const QString page = programFolder() + "/help/Quorv/FirstRun.htm";
    ASSERT_TRUE(quorvtest::WriteFile(page, "<h1>First run</h1>"));
    // Only the base name of the help file counts, and a part after # is cut off before the page is
    // sought. No other help file's folder is tried.
    EXPECT_EQ(HelpTopicPath("Quorv.chm", "FirstRun.htm"), page);
    EXPECT_EQ(HelpTopicPath(programFolder() + "/Quorv.chm", "FirstRun.htm"), page);
    EXPECT_EQ(HelpTopicPath("Quorv.chm", "FirstRun.htm#step2"), page);
    EXPECT_EQ(HelpTopicPath("QuorvAtten.chm", "FirstRun.htm"), "");
    EXPECT_EQ(HelpTopicPath("Quorv.chm", "Missing.htm"), "");
    EXPECT_EQ(HelpTopicPath("Quorv.chm", ""), "");
    quorvtest::WriteFile(programFolder() + "/secret.htm", "x");
    // From help/Quorv this path leads to the file just written, so the empty result comes from
    // refusing it, not from a missing page.
    EXPECT_EQ(HelpTopicPath("Quorv.chm", "../../secret.htm"), "");
    // The three help files ship as folders.
    for (const QString& file : QStringList{"Quorv", "QuorvAtten", "QuorvPwd"})
        EXPECT_TRUE(QFileInfo(programFolder() + "/help/" + file).isDir()) << file.toStdString();
}

TEST_F(HelpTest, RecordsTopicsAndCloseAll) {
    ShowHelpTopic(programFolder() + "/QuorvPwd.chm", "UsingLogin.htm");
    CloseAllHelpWindows();
    ASSERT_EQ(helpCalls.size(), 2u);
    EXPECT_EQ(helpCalls[0].helpFile, "QuorvPwd.chm");
    EXPECT_EQ(helpCalls[0].topic, "UsingLogin.htm");
    EXPECT_EQ(helpCalls[1].kind, HelpCall::CloseAll);
    // Closing adds an entry but has no topic, so topics() skips it.
    EXPECT_EQ(helpCalls.topics(), QStringList{"QuorvPwd.chm|UsingLogin.htm"});
}

TEST_F(HelpTest, WhatsThisTextsComeFromTheStringTable) {
    ASSERT_TRUE(quorvtest::WriteFile(WhatsThisTablePath(), "# login window\n"
                                                           "1001\tType your user name.\n"
                                                           "1002\tFirst line\\nSecond line with a \\\\ and\\ttab\r\n"
                                                           "1003\t   \n"
                                                           "not a row\n"
                                                           "\n"));
    EXPECT_EQ(WhatsThisText(1001), "Type your user name.");
    // A backslash with n, t or a second backslash becomes a line break, a tab or one backslash,
    // and the carriage return is dropped.
    EXPECT_EQ(WhatsThisText(1002), "First line\nSecond line with a \\ and\ttab");
    EXPECT_EQ(WhatsThisText(9999), "");

    ShowWhatsThis(1001, QPoint(10, 20));
    ShowWhatsThis(0, QPoint());    // no id: nothing
    ShowWhatsThis(1003, QPoint()); // blank text: nothing
    ShowWhatsThis(9999, QPoint()); // no row: nothing
    ASSERT_EQ(helpCalls.size(), 1u);
    EXPECT_EQ(helpCalls[0].kind, HelpCall::WhatsThis);
    EXPECT_EQ(helpCalls[0].helpId, 1001);
    EXPECT_EQ(helpCalls[0].pos, QPoint(10, 20));
    EXPECT_EQ(helpCalls[0].text, "Type your user name.");

    // A changed table is read again.
    QThread::msleep(20);
    // The table was read above, so rows kept from then would still give the old text.
    ASSERT_TRUE(quorvtest::WriteFile(WhatsThisTablePath(), "1001\tChanged text, longer than before.\n"));
    EXPECT_EQ(WhatsThisText(1001), "Changed text, longer than before.");
}

TEST_F(HelpTest, TheShippedStringTableHasUniqueNumericIds) {
    const QStringList lines = quorvtest::ReadFile(WhatsThisTablePath()).split('\n');
    QSet<long> ids;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        bool ok = false;
        const long id = line.section('\t', 0, 0).toLong(&ok);
        // The tab is checked apart: without one, section returns the whole line, so a bare 1001
        // would pass as a number.
        EXPECT_TRUE(ok && line.contains('\t')) << "bad row: " << line.toStdString();
        EXPECT_FALSE(ids.contains(id)) << "id used twice: " << id;
        ids.insert(id);
    }
}
