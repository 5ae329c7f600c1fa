/*
 * Checks the help pages in the built program folder against the code that opens them. A table of
 * help file and topic pairs is tested both ways: each entry must lead to a page, and each topic
 * named in a source file that calls ShowHelpTopic must be in the table. Further tests read the F1
 * number maps and the pages themselves, for structure, working links and a path from the contents
 * page. The last one opens a real help window and follows links in it. The built folder and the
 * source tree are found through paths fixed at build time.
 */
#include "core/documentnames.h"
#include "platform/help.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/modal.h"
#include "testsupport.h"

#include <QTextBlock>
#include <QTextBrowser>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include "buildpaths.h"

namespace {

// The help topics the program opens: every help button, help menu item, tool
// button and wizard step names one of these; F1 opens a help file's contents
// page when its help context number names no other page.
const struct {
    // The name without its extension is also the folder under help: "Quorv.chm" stands for
    // help/Quorv.
    const char* helpFile;
    // The page's file name within that folder. The same name can occur under several help files,
    // as index.htm does, so only the pair identifies a page.
    const char* topic;
} kTopics[] = {
    {"Quorv.chm", "index.htm"},
    {"QuorvAtten.chm", "index.htm"},
    {"QuorvPwd.chm", "index.htm"},
    {"QuorvPwd.chm", "UsingLogin.htm"},
    {"Quorv.chm", "FirstRun.htm"},
    {"Quorv.chm", "GettingStartedWithUserSettings.htm"},
    {"Quorv.chm", "PrivacyStatement.htm"},
    {"Quorv.chm", "GettingStartedConfiguringFederalTaxes.htm"},
    {"Quorv.chm", "GettingStartedConfiguringTaxes.htm"},
    {"Quorv.chm", "GettingStartedWithTaxSettings.htm"},
    {"Quorv.chm", "GettingStartedConfiguringOther.htm"},
    {"Quorv.chm", "UsingOtherAssistantEditor.htm"},
    {"Quorv.chm", "UsingOtherSupplementalPayment.htm"},
    {"Quorv.chm", "UsingOtherSendMemo.htm"},
    {"Quorv.chm", "UsingOtherMessaging.htm"},
    {"Quorv.chm", "GettingStartedWithService.htm"},
    {"Quorv.chm", "Introduction.htm"},
    {"Quorv.chm", "GettingStartedWithProgram.htm"},
    {"Quorv.chm", "RunningTraining.htm"},
    {"Quorv.chm", "RunningManaging.htm"},
    {"Quorv.chm", "RunningProbs.htm"},
    {"Quorv.chm", "RunningEndingRelationship.htm"},
    {"Quorv.chm", "EULAOverview.htm"},
    {"Quorv.chm", "UsingOtherTimeSpan.htm"},
    {"Quorv.chm", "UsingOtherTimeSheetEditor.htm"},
    {"Quorv.chm", "UsingOtherRoutineJournalEditor.htm"},
    {"Quorv.chm", "UsingPayrollManager.htm"},
    {"Quorv.chm", "UsingPayrollManagerTimeSheets.htm"},
    {"Quorv.chm", "UsingPayrollManagerChecks.htm"},
    {"Quorv.chm", "UsingPayrollManagerJournal.htm"},
    {"Quorv.chm", "UsingPayrollManagerStatements.htm"},
    {"Quorv.chm", "UsingPayrollManagerDocuments.htm"},
    {"Quorv.chm", "UsingOtherTransDetails.htm"},
    {"QuorvAtten.chm", "AttenUsingOtherTimeSheetEditor.htm"},
    {"QuorvAtten.chm", "AttenUsingTimeSheets.htm"},
    {"QuorvAtten.chm", "AttenUsingInbox.htm"},
    {"Quorv.chm", "UsingOtherTrainingManualEditor.htm"},
    {"Quorv.chm", "UsingOtherSpecialInstructionEditor.htm"},
    {"Quorv.chm", "UsingOtherJobDescriptionEditor.htm"},
    {"Quorv.chm", "UsingOtherJobAppEditor.htm"},
    {"Quorv.chm", "UsingOtherPerformanceEvaluationEditor.htm"},
    {"Quorv.chm", "UsingOtherSelectAssistant.htm"},
    {"Quorv.chm", "UsingOtherSelectRoutines.htm"},
    {"Quorv.chm", "UsingOtherRoutineEditor.htm"},
    {"Quorv.chm", "UsingOtherRoutineScheduler.htm"},
    {"Quorv.chm", "UsingOtherRoutineEditor.htm"},
    {"Quorv.chm", "UsingRoutineManager.htm"},
    {"Quorv.chm", "UsingRoutineManagerJournal.htm"},
    {"Quorv.chm", "UsingRoutineManagerList.htm"},
    {"Quorv.chm", "UsingRoutineManagerCategories.htm"},
    {"Quorv.chm", "UsingRoutineManagerDefaults.htm"},
    {"Quorv.chm", "UsingRoutineManagerWorksheets.htm"},
    {"Quorv.chm", "UsingRoutineManagerDocuments.htm"},
    {"QuorvAtten.chm", "AttenUsingOtherRoutineScheduler.htm"},
    {"QuorvAtten.chm", "AttenIntroduction.htm"},
    {"QuorvAtten.chm", "AttenHowTo.htm"},
    {"QuorvAtten.chm", "AttenEULAOverview.htm"},
    {"QuorvAtten.chm", "AttenUsingOtherAssistantEditor.htm"},
    {"QuorvAtten.chm", "AttenUsingOtherSendMemo.htm"},
    {"Quorv.chm", "UsingOtherDeleteRecords.htm"},
    {"Quorv.chm", "UsingOtherPerfEvalWiz.htm"},
    {"Quorv.chm", "UsingOtherBackingup.htm"},
    {"QuorvAtten.chm", "AttenUsingRoutineChecklist.htm"},
    {"QuorvAtten.chm", "AttenUsingOtherFillIn.htm"},
    {"QuorvAtten.chm", "AttenUsingOtherEmergency.htm"},
    {"Quorv.chm", "UsingEmployeeManager.htm"},
    {"Quorv.chm", "UsingEmployeeManagerPersonal.htm"},
    {"Quorv.chm", "UsingEmployeeManagerManuals.htm"},
    {"Quorv.chm", "UsingEmployeeManagerEvaluations.htm"},
    {"Quorv.chm", "UsingEmployeeManagerLists.htm"},
    {"QuorvAtten.chm", "AttenUsingFile.htm"},
    {"QuorvAtten.chm", "AttenUsingScheduleMonthly.htm"},
    {"QuorvAtten.chm", "AttenUsingScheduleCalendar.htm"},
    {"QuorvAtten.chm", "AttenUsingScheduleSearch.htm"},
    {"Quorv.chm", "UsingRecruitmentManager.htm"},
    {"Quorv.chm", "UsingRecruitmentManagerContact.htm"},
    {"Quorv.chm", "UsingRecruitmentManagerWorksheets.htm"},
    {"Quorv.chm", "UsingRecruitmentManagerInterviews.htm"},
    {"Quorv.chm", "UsingRecruitmentManagerDocuments.htm"},
    {"Quorv.chm", "UsingRecruitmentManagerJobDescriptions.htm"},
    {"Quorv.chm", "UsingRecruitmentManagerJobApplications.htm"},
    {"Quorv.chm", "UsingOtherTelephoneInterviewer.htm"},
    {"Quorv.chm", "UsingOtherContactEditor.htm"},
    {"Quorv.chm", "UsingOtherImportNessaryPage.htm"},
    {"Quorv.chm", "UsingOtherImportNessarySearchResults.htm"},
};
// Folder names without ".chm", which the tests add when they ask by help file. A new help file has
// to be listed here before its map, pages and links are checked.
const QStringList kHelpFolders = {"Quorv", "QuorvAtten", "QuorvPwd"};

// The path is cleaned because it is compared as text with what HelpTopicPath returns, where a
// leftover ".." or double slash would make equal places look different.
QString builtProgramFolder() {
    return QDir::cleanPath(QStringLiteral(QUORV_PROGRAM_DIR));
}

// Every page of the three help folders of a program folder.
QStringList helpPages(const QString& programFolder) {
    QStringList pages;
    for (const QString& folder : kHelpFolders) {
        // Looks only at files directly in the folder, not in subfolders. A folder that does not
        // exist simply adds no pages, so callers have to check the count.
        QDirIterator it(programFolder + "/help/" + folder, {"*.htm"}, QDir::Files);
        while (it.hasNext())
            pages << it.next();
    }
    // A directory iterator promises no order. Sorting makes failures appear in the same sequence
    // on every run.
    pages.sort();
    return pages;
}

class HelpTopicsTest : public quorvtest::Fixture {
protected:
    // HelpTopicPath looks in the program folder the environment names.
    QString topicPathIn(const QString& programFolder, const QString& helpFile, const QString& topic) {
        // The environment belongs to the whole process, so the variable is changed for this one
        // lookup and then put back. Lookups made directly in a test go on using the folder that
        // was set before.
        const QByteArray previous = qgetenv("QUORV_PROGRAM_DIR");
        qputenv("QUORV_PROGRAM_DIR", programFolder.toLocal8Bit());
        const QString path = vb::HelpTopicPath(helpFile, topic);
        qputenv("QUORV_PROGRAM_DIR", previous);
        return path;
    }
};

TEST_F(HelpTopicsTest, EveryTopicTheProgramOpensIsInTheBuiltProgramFolder) {
    for (const auto& t : kTopics) {
        // "QuorvPwd.chm" with "UsingLogin.htm" must give help/QuorvPwd/UsingLogin.htm below the
        // program folder. The first check wants exactly that path in the built folder, the second
        // only a path that is not empty.
        const QString folder = QFileInfo(t.helpFile).completeBaseName();
        const QString expected = builtProgramFolder() + "/help/" + folder + "/" + t.topic;
        EXPECT_EQ(topicPathIn(builtProgramFolder(), t.helpFile, t.topic), expected) << t.helpFile << " " << t.topic;
        // And in the program folder a test lays out.
        EXPECT_FALSE(vb::HelpTopicPath(t.helpFile, t.topic).isEmpty()) << t.helpFile << " " << t.topic;
    }
}

// F1 maps of the shipped help files name only pages that exist, and a number
// they list opens its page.
TEST_F(HelpTopicsTest, TheF1MapsNameShippedPages) {
    // Counts the rows checked. Since a folder may lack a map, the loop alone would pass with no
    // map at all, and the count after it rules that out.
    int listed = 0;
    for (const QString& folder : kHelpFolders) {
        const QString map = builtProgramFolder() + "/help/" + folder + "/context.tsv";
        if (!QFileInfo::exists(map))
            continue;
        for (const QString& line : quorvtest::ReadFile(map).split('\n')) {
            // Blank lines and lines starting with '#' are not entries.
            if (line.trimmed().isEmpty() || line.trimmed().startsWith('#'))
                continue;
            const QStringList parts = line.split('\t');
            // A row is a number, a tab and a page name. This has to stop the test on any other
            // shape, because parts[1] is read below.
            ASSERT_EQ(parts.size(), 2) << folder.toStdString() << ": " << line.toStdString();
            // toLong returns 0 for text that is not a number, so only the flag tells a bad entry
            // from a real 0.
            bool ok = false;
            const long number = parts[0].toLong(&ok);
            ASSERT_TRUE(ok) << line.toStdString();
            // The text was split at '\n' alone, so trimming also removes the '\r' of a map saved
            // with Windows line ends.
            const QString page = parts[1].trimmed();
            EXPECT_EQ(vb::HelpContextTopic(folder + ".chm", number), page);
            EXPECT_FALSE(vb::HelpTopicPath(folder + ".chm", page).isEmpty()) << folder.toStdString() << "/"
                                                                            << page.toStdString();
            ++listed;
        }
    }
    EXPECT_GT(listed, 0);
    // One number with a known page, and one for which the contents page is the answer.
    EXPECT_EQ(vb::HelpContextTopic("Quorv.chm", 31), "GettingStartedWithUserSettings.htm");
    EXPECT_EQ(vb::HelpContextTopic("Quorv.chm", 999999), "index.htm");
}

// The help calls of the sources name only topics of the table above, so a new
// help button cannot ship without its page.
TEST_F(HelpTopicsTest, TheTableHoldsEveryTopicTheSourcesName) {
    // Holds topic names without their help file, so a name found in a source passes if it is
    // listed under any of them.
    QSet<QString> known;
    for (const auto& t : kTopics)
        known << QString::fromLatin1(t.topic);
    // Matches a whole string literal made of letters, digits and underscores and ending in ".htm".
    // "FirstRun.htm" in quotes is caught, while "Quorv.chm" or a name with a folder in front is
    // not.
    static const QRegularExpression literal(QStringLiteral("\"([A-Za-z0-9_]+\\.htm)\""));
    int filesWithHelp = 0;
    QDirIterator it(QStringLiteral(QUORV_SOURCE_DIR) + "/src", {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString text = quorvtest::ReadFile(path);
        // Only .cpp files that mention ShowHelpTopic are searched. A page name in a header, or in
        // a source that never mentions the call, is not compared with the table.
        if (!text.contains(QStringLiteral("ShowHelpTopic")))
            continue;
        ++filesWithHelp;
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            if (modFileIO::IsReservedDocumentName(name))
                continue; // a generated document, not a help topic
            EXPECT_TRUE(known.contains(name)) << name.toStdString() << " named in " << path.toStdString()
                                              << " has no entry in the topic table";
        }
    }
    // Makes sure the scan really met sources with help calls. With a wrong source path the loop
    // would find no files and report nothing.
    EXPECT_GT(filesWithHelp, 5);
}

TEST_F(HelpTopicsTest, PagesAreCompleteAndTheirLinksLeadToFiles) {
    const QStringList pages = helpPages(builtProgramFolder());
    // Guards the loop below against an empty or half-filled folder. Repeated table entries count
    // again here, as UsingOtherRoutineEditor.htm does.
    ASSERT_GE(pages.size(), int(std::size(kTopics)));
    EXPECT_TRUE(QFileInfo(builtProgramFolder() + "/help/help.css").isFile());
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    static const QRegularExpression title(QStringLiteral("<title>[^<]+</title>"));
    for (const QString& page : pages) {
        const QString text = quorvtest::ReadFile(page);
        const std::string name = QFileInfo(page).fileName().toStdString();
        EXPECT_TRUE(text.startsWith("<!DOCTYPE html>")) << name;
        EXPECT_TRUE(title.match(text).hasMatch()) << name;
        EXPECT_TRUE(text.contains("<h1>")) << name;
        // The style sheet is shared by the three folders, so each page refers to it one level up.
        // The link loop below meets this same link and checks that the file is there.
        EXPECT_TRUE(text.contains("href=\"../help.css\"")) << name;
        for (auto m = href.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            // Links to the web are not fetched. Testing for the start "http" covers https as well.
            if (QUrl(target).scheme().startsWith("http"))
                continue;
            // Links are resolved from the page's own folder, and anything from '#' on is cut:
            // "../help.css" in help/Quorv leads to help/help.css, and "a.htm#b" to a.htm. A link
            // of just "#b" leaves no file name and fails, so links within a page have to name the
            // page.
            const QString file = QFileInfo(page).dir().filePath(target.section('#', 0, 0));
            EXPECT_TRUE(QFileInfo(file).isFile()) << name << " links to missing " << target.toStdString();
        }
    }
}

TEST_F(HelpTopicsTest, EveryPageIsReachableFromItsContents) {
    for (const QString& folder : kHelpFolders) {
        const QString dir = builtProgramFolder() + "/help/" + folder;
        // Pages reachable from index.htm by links inside the folder.
        QSet<QString> seen{QStringLiteral("index.htm")};
        // Walks the links breadth first. A page is marked as seen when it is queued, not when it
        // is read, so pages that link to each other are read once and the walk ends.
        QStringList queue{QStringLiteral("index.htm")};
        // Only a plain page name right before the closing quote counts. Links into another folder
        // or to a '#' position do not make a page reachable here.
        static const QRegularExpression href(QStringLiteral("href=\"([A-Za-z0-9_]+\\.htm)\""));
        while (!queue.isEmpty()) {
            const QString text = quorvtest::ReadFile(dir + "/" + queue.takeFirst());
            for (auto m = href.globalMatch(text); m.hasNext();) {
                const QString next = m.next().captured(1);
                if (!seen.contains(next)) {
                    seen << next;
                    queue << next;
                }
            }
        }
        // Compares the walk with the files on disk, so a page that nothing links to is reported by
        // name.
        for (const QString& page : QDir(dir).entryList({"*.htm"}, QDir::Files))
            EXPECT_TRUE(seen.contains(page)) << folder.toStdString() << "/" << page.toStdString()
                                             << " cannot be reached from the contents";
    }
}

TEST_F(HelpTopicsTest, TheHelpWindowShowsAPageInItsStyleAndFollowsItsLinks) {
    vb::InstallWindowedPlatform(); // the fixture puts its recorders back afterwards
    vb::ShowHelpTopic("Quorv.chm", "Introduction.htm");
    ASSERT_EQ(vb::HelpWindow::windows().size(), 1);
    QTextBrowser* browser = vb::HelpWindow::windows()[0]->browser();
    // The page's text opens with a "Contents" line above its heading, so the heading has to be
    // looked up by its words to test its colour.
    EXPECT_TRUE(browser->toPlainText().startsWith("Contents\nWelcome to Quorvane"));
    // The shared style sheet reached the page: the heading takes its colour.
    QTextBlock heading = browser->document()->findBlock(browser->toPlainText().indexOf("Welcome"));
    // An invalid block has no fragment to read a colour from, so the test stops here if the
    // heading was not found.
    ASSERT_TRUE(heading.isValid());
    EXPECT_EQ(heading.begin().fragment().charFormat().foreground().color(), QColor("#1f4e79"));

    // Emitting the signal stands in for a click. Each address is relative to the page then
    // showing: the step to index.htm comes first, and "../QuorvAtten/index.htm" then crosses into
    // another help file. The same browser shows every page.
    emit browser->anchorClicked(QUrl("GettingStartedWithProgram.htm"));
    EXPECT_TRUE(browser->toPlainText().contains("Getting Started With Quorvane"));
    emit browser->anchorClicked(QUrl("index.htm"));
    emit browser->anchorClicked(QUrl("../QuorvAtten/index.htm"));
    EXPECT_TRUE(browser->toPlainText().contains("Quorvane Help for Assistants"));
    // Closes the window opened above so that it does not stay listed for later tests. The browser
    // belongs to that window and must not be used after this.
    vb::CloseAllHelpWindows();
}

} // namespace
