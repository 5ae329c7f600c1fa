/*
 * Checks the internal mail, where a memo is an HTML file in the recipient's inbox folder and new
 * mail is noticed by counting files. The count is compared with the message_count stored in the
 * user's row, which is written at log off and only read by the notice. The tests put files in the
 * folders, set modMain::gstrCurrentUser to choose who is logged in, and then look at the files,
 * the rows and the recorded message boxes.
 */
#include "model/memos/maildomain.h"

#include "core/sessionuser.h"
#include "core/usermail.h"
#include "documents/fileio.h"
#include "documents/html.h"
#include "memos/memofixture.h"
#include "platform/format.h"

#include <QFile>

using namespace modProbDomainMail;
using modUserMail::InboxFolder;

class InboxCount : public MemoFixture {};

TEST_F(InboxCount, CountsEveryFileButTheFixedDocumentNames) {
    // The fixed names are skipped in any case, as memo.HTM shows, and the folder made next is not
    // counted either, so the first count is 0.
    for (const char* name : {"Memo.htm", "DayInstructions.htm", "memo.HTM"})
        Touch("My Inbox", name);
    QDir().mkpath(Inbox("My Inbox/sub folder"));
    EXPECT_EQ(CountInboxDocuments("Master"), 0);
    // Any other file counts, whatever its extension.
    Touch("My Inbox", "notes.txt");
    EXPECT_EQ(CountInboxDocuments("master"), 1); // "Master" in any case is the Master's inbox

    // An assistant's folder is made on demand and counted whoever is logged in.
    EXPECT_EQ(CountInboxDocuments("Al"), 0);
    EXPECT_TRUE(QDir(Inbox("Employee Documents/Al Inbox")).exists());
    Touch("Employee Documents/Al Inbox", "From Pat 3 10 2026.htm");
    modMain::gstrCurrentUser = "Bea";
    EXPECT_EQ(CountInboxDocuments("Al"), 1);
    // A name that would leave its folder counts nothing and makes nothing.
    EXPECT_EQ(CountInboxDocuments("../Al"), 0);
    EXPECT_EQ(InboxFolder("../x"), "");
    EXPECT_EQ(InboxFolder(".."), "");
}

TEST_F(InboxCount, NoticeTellsOnlyOfAGrowingCountAndStoresNothing) {
    struct Case {
        int stored, files;
        QString notice; // "" for none
    };
    // The number told is the difference, not the total: 3 stored and 4 files make 1 new message, 5
    // files make 2 with the plural. Fewer or equally many files bring no notice.
    const QList<Case> cases = {
        {3, 4, "New mail notification.\r\n\r\nYou have 1 new message in your Inbox.    \r\n\r\n"},
        {3, 5, "New mail notification.\r\n\r\nYou have 2 new messages in your Inbox.    \r\n\r\n"},
        {5, 4, ""},
        {4, 4, ""},
    };
    for (const Case& c : cases) {
        for (const QString& user : {QString("Master"), QString("Al")}) {
            SCOPED_TRACE(QString("%1 stored %2 files %3").arg(user).arg(c.stored).arg(c.files).toStdString());
            // Both folders and the assistant's row are made anew on each pass, since files left
            // from the pass before would add to the count.
            QDir(dataFolder() + "/My Inbox").removeRecursively();
            QDir(dataFolder() + "/Employee Documents/Al Inbox").removeRecursively();
            db().Execute("DELETE FROM [Assistants]");
            AddAssistant("Al");
            db().Execute("UPDATE [Master] SET [message_count] = ?", {c.stored});
            db().Execute("UPDATE [Assistants] SET [message_count] = ?", {c.stored});
            const QString folder = InboxFolder(user);
            for (int i = 0; i < c.files; ++i)
                Touch(folder, QString("doc%1.htm").arg(i));
            modMain::gstrCurrentUser = user;
            msgBoxes.clear();
            NotifyNewMail();
            if (c.notice.isEmpty()) {
                EXPECT_TRUE(msgBoxes.empty());
            } else {
                ASSERT_EQ(msgBoxes.size(), 1u);
                EXPECT_EQ(msgBoxes[0].prompt, c.notice);
                EXPECT_EQ(msgBoxes[0].buttons, vb::vbInformation);
            }
            const QString table = user == "Master" ? "Master" : "Assistants";
            // The stored count must survive the notice.
            EXPECT_EQ(db().Scalar("SELECT [message_count] FROM [" + table + "]").toLong(), c.stored);
        }
    }
}

TEST_F(InboxCount, LogOffStoresTheCountOfTheUsersOwnRow) {
    AddAssistant("Al");
    AddAssistant("Bea");
    Touch("Employee Documents/Al Inbox", "a.htm");
    Touch("Employee Documents/Al Inbox", "b.htm");
    Touch("My Inbox", "c.htm");
    modMain::gstrCurrentUser = "Al";
    SaveMessageCount();
    // Only the row of the logged-in user changes: Al has two files, while Bea and the Master keep
    // 0 although the Master's inbox holds a file.
    EXPECT_EQ(Value("Al", "message_count").toLong(), 2);
    EXPECT_EQ(Value("Bea", "message_count").toLong(), 0);
    EXPECT_EQ(db().Scalar("SELECT [message_count] FROM [Master]").toLong(), 0);
    modMain::gstrCurrentUser = "Master";
    SaveMessageCount();
    EXPECT_EQ(db().Scalar("SELECT [message_count] FROM [Master]").toLong(), 1);
    // A count as stored is not written again: a table that refuses writes is
    // not asked; a count that changed is written, and its refusal told.
    for (const char* table : {"Master", "Assistants"})
        db().Execute(QStringLiteral("CREATE TEMP TRIGGER [refuse %1] BEFORE UPDATE ON [%1] BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END")
                         .arg(table));
    // The trigger would fire even for an update to the same value, so a quiet return proves that
    // no update reached the row.
    SaveMessageCount();
    modMain::gstrCurrentUser = "Al";
    SaveMessageCount();
    // A third file makes Al's count differ from the stored 2, so now a write is tried and its
    // refusal comes out as an exception.
    Touch("Employee Documents/Al Inbox", "d.htm");
    EXPECT_THROW(SaveMessageCount(), std::exception);
    modMain::gstrCurrentUser = "Master";
    Touch("My Inbox", "e.htm");
    EXPECT_THROW(SaveMessageCount(), std::exception);
    for (const char* table : {"Master", "Assistants"})
        db().Execute(QStringLiteral("DROP TRIGGER [refuse %1]").arg(table));
    SaveMessageCount();
    EXPECT_EQ(db().Scalar("SELECT [message_count] FROM [Master]").toLong(), 2);

    // An assistant without a row stores nothing and hears of nothing.
    modMain::gstrCurrentUser = "Ghost";
    Touch("Employee Documents/Ghost Inbox", "a.htm");
    SaveMessageCount();
    NotifyNewMail();
    EXPECT_TRUE(msgBoxes.empty());
}

class MemoFiles : public MemoFixture {
protected:
    // The memo's date differs from the day the tests run under, 3/10/2026, so a file name or page
    // that used the wrong one of the two would show it.
    Memo Sample(const QString& to = "Al", bool toMaster = false) {
        return Memo{{to, toMaster}, "Sam", vb::DateSerial(2024, 3, 15), "Hello", "Body"};
    }
};

TEST_F(MemoFiles, NamesCountOnAndTheCopyContinuesFromTheRecipientsNumber) {
    AddAssistant("Al");
    EXPECT_EQ(MemoBaseName("Sam", vb::DateSerial(2024, 3, 15)), "From Sam 3 15 2024");
    // The apostrophe, the colon and the slash are dropped, not replaced: the last two cannot stand
    // in a Windows file name.
    EXPECT_EQ(MemoBaseName("O'Brien: a/b", vb::DateSerial(2024, 3, 15)), "From OBrien ab 3 15 2024");
    const QString al = "Employee Documents/Al Inbox";
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(DeliverMemo(Sample(), false).placed);
    // The plain name was written first but is listed last, because a hyphen sorts before a dot.
    EXPECT_EQ(Files(al), QStringList({"From Sam 3 15 2024-1.htm", "From Sam 3 15 2024-2.htm", "From Sam 3 15 2024.htm"}));

    // The Master's inbox is free: the copy takes the plain name.
    MemoDelivery d = DeliverMemo(Sample(), true);
    EXPECT_TRUE(d.placed);
    EXPECT_FALSE(d.copyFailed);
    EXPECT_TRUE(d.placedPath.endsWith("/Al Inbox/From Sam 3 15 2024-3.htm"));
    EXPECT_TRUE(d.copyPath.endsWith("/My Inbox/From Sam 3 15 2024.htm"));
    // Taken in the sender's inbox too: the copy skips the numbers up to the recipient's.
    d = DeliverMemo(Sample(), true);
    // My Inbox holds only the plain name, so -1 would be free there. The copy still goes on from
    // the recipient's 4 and becomes -5.
    EXPECT_TRUE(d.placedPath.endsWith("/Al Inbox/From Sam 3 15 2024-4.htm"));
    EXPECT_TRUE(d.copyPath.endsWith("/My Inbox/From Sam 3 15 2024-5.htm"));
}

TEST_F(MemoFiles, TheRecipientsKindNotTheNameChoosesTheFolder) {
    // An assistant named like the Master gets the memo in his own inbox.
    AddAssistant("Pat");
    // The Master of the test data is called Pat too, so only the flag beside the name can tell the
    // two apart.
    ASSERT_TRUE(DeliverMemo(Sample("Pat", false), false).placed);
    EXPECT_EQ(Files("Employee Documents/Pat Inbox").size(), 1);
    EXPECT_TRUE(Files("My Inbox").isEmpty());
    ASSERT_TRUE(DeliverMemo(Sample("pat", true), false).placed);
    EXPECT_EQ(Files("My Inbox").size(), 1);
    // The Master writing to the own name with a copy: both land in My Inbox.
    ASSERT_TRUE(DeliverMemo(Sample("Pat", true), true).placed);
    // One file from the delivery before, plus the memo and its copy, which need different names in
    // the same folder.
    EXPECT_EQ(Files("My Inbox").size(), 3);
}

TEST_F(MemoFiles, AFailedDeliveryAnswersSoAndClaimsNothing) {
    // A name that cannot be a folder.
    MemoDelivery d = DeliverMemo(Sample("../../etc", false), false);
    EXPECT_FALSE(d.placed);
    // The name climbs two folders up from its place, so a stray file could have landed in the data
    // folder itself.
    EXPECT_TRUE(QDir(dataFolder()).entryList({"*.htm"}, QDir::Files).isEmpty());
    // An inbox that cannot be made (a file stands in its place).
    ASSERT_TRUE(quorvtest::WriteFile(Inbox("Employee Documents/Al Inbox"), "not a folder"));
    d = DeliverMemo(Sample(), true);
    EXPECT_FALSE(d.placed);
    EXPECT_TRUE(Files("My Inbox").isEmpty()); // no copy of a memo that was not sent
    QFile::remove(Inbox("Employee Documents/Al Inbox"));

    // The recipient's file written but the copy refused: told apart.
    QDir(Inbox("My Inbox")).removeRecursively();
    ASSERT_TRUE(quorvtest::WriteFile(Inbox("My Inbox"), "not a folder"));
    d = DeliverMemo(Sample(), true);
    // A failed copy does not undo the delivery: placed stays true and copyFailed alone reports the
    // problem.
    EXPECT_TRUE(d.placed);
    EXPECT_TRUE(d.copyFailed);
    EXPECT_EQ(Files("Employee Documents/Al Inbox").size(), 1);
}

TEST_F(MemoFiles, ThePageEscapesEverythingTyped) {
    // The message has blanks in front and blanks, a tab and a line break behind. The expected page
    // holds it trimmed, with the inner line break kept.
    const Memo memo{{"<Al>", false}, "O'B & <i>Sam</i>", vb::DateSerial(2024, 3, 15), "<b>Hi</b>",
                    "  <script>alert(1)</script>\r\nline two & more\t \r\n"};
    const QString page = BuildMemoHtml(memo);
    const QString crlf = "\r\n";
    // The meta tags carry the current day, as does the Sent line at the end; the memo's own date
    // appears only in the Date row.
    EXPECT_TRUE(page.startsWith(modFileIO::GetHtmlDoctype() + "<html><head>" + crlf + modFileIO::GetHtmlMetaTags() +
                                crlf + modFileIO::GetDocumentMetaTags("mt", memo.sender, "3/10/2026") + crlf +
                                "<title>Internal Memorandum</title>" + crlf +
                                modHTML::GetDocumentStyleSheet("memo") + crlf + "</head>" + crlf + "<body class=memo>" +
                                modHTML::GetDocumentHeaderHtml("Memos") + crlf + "<h1>MEMO</h1>" + crlf +
                                "<table class=memo cellspacing=0>" + crlf))
        << page.toStdString();
    const QString body =
        "<tr><td><span class=lead>To:</span>&nbsp;&nbsp;&lt;Al&gt;</td></tr>\r\n"
        "<tr><td><span class=lead>From:</span>&nbsp;&nbsp;O'B &amp; &lt;i&gt;Sam&lt;/i&gt;</td></tr>\r\n"
        "<tr><td><span class=lead>Date:</span>&nbsp;&nbsp;Friday, March 15, 2024</td></tr>\r\n"
        "<tr><td>&nbsp;</td></tr>\r\n"
        "<tr><td><span class=lead>Re:</span>&nbsp;&nbsp;" +
        modHTML::TextToHtml("<b>Hi</b>") +
        "</td></tr>\r\n"
        "<tr><td>&nbsp;</td></tr><tr><td align=center><div align=center class=\"divider\"></div></td></tr>"
        "<tr><td>&nbsp;</td></tr><tr><td><span class=lead>Message:</span></td></tr>\r\n"
        "<tr><td>&nbsp;</td></tr><tr><td class=message>" +
        modHTML::TextToHtml("<script>alert(1)</script>\r\nline two & more") +
        "</td></tr>\r\n</table>\r\n<p class=printdate>Sent 3/10/26 9:30 AM" + modHTML::GetDocumentFooter() +
        "</p>\r\n</body></html>";
    EXPECT_TRUE(page.endsWith(body)) << page.toStdString();
    // The expected page is built with TextToHtml itself, so this line checks separately that the
    // function escapes.
    EXPECT_TRUE(modHTML::TextToHtml("<b>Hi</b>").contains("&lt;b&gt;Hi&lt;/b&gt;"));
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_FALSE(page.contains("<b>Hi"));
    EXPECT_EQ(modFileIO::ParseDocumentMetaTags(page).typeCode, "mt");
}

class MemoRecipientList : public MemoFixture {};

TEST_F(MemoRecipientList, ActiveAssistantsAndTheMasterInTheUsersOrder) {
    AddAssistant("Bea");
    AddAssistant("Al");
    AddAssistant("Cy", false);
    // A star marks the Master's entry, so that an assistant of the same name can be told from it
    // in the lists below.
    auto names = [] {
        QStringList list;
        for (const MemoRecipient& r : MemoRecipients())
            list << r.name + (r.master ? "*" : "");
        return list;
    };
    // For the Master the assistants come first, sorted by name, and the own entry last; the
    // inactive Cy is left out.
    EXPECT_EQ(names(), QStringList({"Al", "Bea", "Pat*"}));
    EXPECT_EQ(SenderName(), "Pat");
    modMain::gstrCurrentUser = "al";
    // For an assistant the Master comes first and the own name is missing, matched in any case: al
    // removes Al.
    EXPECT_EQ(names(), QStringList({"Pat*", "Bea"}));
    EXPECT_EQ(SenderName(), "al");
    // An assistant of the Master's name is an assistant in the list.
    AddAssistant("Pat");
    EXPECT_EQ(names(), QStringList({"Pat*", "Bea", "Pat"}));
    // A blank Master name is left out.
    db().Execute("UPDATE [Master] SET [name] = '  '");
    // Only the Master's entry goes; the Pat that remains is the assistant.
    EXPECT_EQ(names(), QStringList({"Bea", "Pat"}));
}
