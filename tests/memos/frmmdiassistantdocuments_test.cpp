// The assistant's Message Inbox on a real data file and real documents, offscreen.
#include "memos/frmmdiassistantdocuments.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/statefiles.h"
#include "memofixture.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

#include <QFileInfo>
#include <QTreeWidgetItem>
#include <QUrl>

namespace {

class MessageInboxTest : public MemoFixture {
protected:
    void SetUp() override {
        MemoFixture::SetUp();
        modMain::gAppOptions.Init("RecallDialogState`True`");
        AddAssistant("Ann Lee");
        modMain::gstrCurrentUser = "Ann Lee";
        doc("Employee Documents/Ann Lee Inbox/Soap.htm", "mt", "3/9/2024", "<p>Please buy SOAP</p>");
        doc("Employee Documents/Ann Lee Inbox/Copy.htm", "mf", "2/1/2024", "<p>Rain</p>");
        doc("Employee Documents/Ann Lee Inbox/Hours.htm", "ts", "3/20/2024", "<p>Hours</p>");
        doc("Employee Documents/Ann Lee Inbox/Old March.htm", "mt", "3/2/2023", "<p>Old</p>");
        doc("My Inbox/Master only.htm", "mt", "3/9/2024", "<p>soap</p>");
    }
    void TearDown() override {
        modMain::gAppOptions.Init("");
        MemoFixture::TearDown();
    }
    void doc(const QString& relative, const QString& type, const QString& date, const QString& body) {
        const QString path = dataFolder() + "/" + relative;
        const QString page = modFileIO::GetHtmlDoctype() + "<html><head>" +
                             modFileIO::GetDocumentMetaTags(type, "Pat", date) + "</head><body>" + body +
                             "</body></html>";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(modFileIO::WriteTextFile(page, path));
    }
    static QStringList Names(frmMDIAssistantDocuments& w) {
        QStringList out;
        for (int i = 1; i <= w.qvlv->ListItemsCount(); ++i)
            out << w.qvlv->ListItem(i)->text(0);
        return out;
    }
    static int TypeIndex(frmMDIAssistantDocuments& w, const QString& type) {
        for (int i = 0; i < w.qvcbol->ListCount(); ++i)
            if (w.qvcbol->List(i) == type)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(MessageInboxTest, ListsTheUsersOwnInboxOldestFirstAndFiltersByTypeMonthAndText) {
    frmMDIAssistantDocuments w;
    EXPECT_EQ(Names(w), QStringList({"Old March", "Copy", "Soap", "Hours"}));
    EXPECT_EQ(w.qvlbl[400]->Caption(), "4 Doc&uments:");
    EXPECT_EQ(w.qvlv->ListIndex(), 1);
    EXPECT_EQ(w.LastSearch, "'''");
    EXPECT_FALSE(w.qvcbol->isEnabled());
    EXPECT_FALSE(w.qvtxt->isEnabled());
    EXPECT_EQ(w.qvcbol->List(0), "All Types");
    EXPECT_EQ(w.qvcbol->ListCount(), 7);

    // Memos of every month (mt and mf), then of March 2024 only, then time sheets of every month.
    w.qvopt[401]->setValue(true);
    EXPECT_TRUE(w.qvcbol->isEnabled());
    w.qvcbol->setListIndex(int16_t(TypeIndex(w, "Memos")));
    EXPECT_EQ(Names(w), QStringList({"Old March", "Copy", "Soap"}));
    w.qvdt->setValue(vb::Variant(vb::DateSerial(2024, 3, 15)));
    EXPECT_EQ(Names(w), QStringList({"Soap"}));
    EXPECT_EQ(w.LastSearch, "Memos'03/2024''");
    w.qvcbol->setListIndex(int16_t(TypeIndex(w, "Time Sheets")));
    EXPECT_EQ(Names(w), QStringList({"Hours"}));

    // Text: any case, markup included; three blanks list everything; an empty text is refused while shown.
    w.qvopt[402]->setValue(true);
    EXPECT_TRUE(w.qvcmd[403]->isEnabled());
    w.qvtxt->setText("soap");
    w.qvcmd_click(403);
    EXPECT_EQ(Names(w), QStringList({"Soap"}));  // never the Master's inbox
    w.qvtxt->setText("<p>");
    w.qvcmd_click(403);
    EXPECT_EQ(Names(w).size(), 4);
    w.qvtxt->setText("   ");
    w.qvcmd_click(403);
    EXPECT_EQ(Names(w).size(), 4);
    w.show();
    w.qvtxt->setText("");
    msgBoxes.answer(1);
    w.qvcmd_click(403);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt,
              "Invalid search string.\r\n\r\nAn empty string is not allowed.\r\n\r\nType a search string and try again.   "
              "\r\n\r\n");
}

TEST_F(MessageInboxTest, BrowsePagesStayOutOfTheListAndBrowseFolderComesBackToTheListing) {
    frmMDIAssistantDocuments w;
    w.qvopt[401]->setValue(true);
    w.qvcbol->setListIndex(int16_t(TypeIndex(w, "Memos")));
    w.qvdt->setValue(vb::Variant(vb::DateSerial(2024, 3, 15)));
    ASSERT_EQ(Names(w), QStringList({"Soap"}));
    w.qvcmd_click(405);  // Browse Folder
    const QString folder = dataFolder() + "/Employee Documents/Ann Lee Inbox/";
    const QString index = quorvtest::ReadFile(folder + "doc-index.htm");
    EXPECT_TRUE(index.contains("<title>Inbox Document Index</title>"));
    EXPECT_TRUE(index.contains("<td>4. </td>"));
    const QString frame = quorvtest::ReadFile(folder + "default.htm");
    EXPECT_TRUE(frame.contains("<title>Ann Lee Documents</title>"));
    EXPECT_TRUE(frame.contains("src='Old%20March.htm'")) << frame.toStdString();
    EXPECT_TRUE(w.qvopt[401]->Value());
    EXPECT_EQ(Names(w), QStringList({"Soap"}));
    EXPECT_EQ(w.LastSearch, "Memos'03/2024''");

    // The pages never show; an emptied inbox has nothing to browse.
    w.qvopt[400]->setValue(true);
    EXPECT_EQ(Names(w).size(), 4);
    QDir(folder).removeRecursively();
    w.qvcmd_click(404);
    w.qvopt[400]->setValue(false);
    w.qvopt[400]->setValue(true);
    EXPECT_EQ(Names(w), QStringList());
    EXPECT_EQ(w.qvlbl[400]->Caption(), "0 Doc&uments:");
    EXPECT_FALSE(w.qvcmd[405]->isEnabled());
    EXPECT_FALSE(w.qvcmd[400]->isEnabled());
    w.show();
    msgBoxes.answer(1);
    w.qvcmd_click(407);
    EXPECT_EQ(msgBoxes[0].prompt,
              "Unable to navigate list.\r\n\r\nYou currently do not have any   \r\ndocuments to navigate.\r\n\r\n");
}

TEST_F(MessageInboxTest, AnEmulatingMasterSeesTheAssistantsInboxAndTheStateComesBack) {
    modMain::gbEmulating = true;  // the current user is the emulated assistant
    {
        frmMDIAssistantDocuments w;
        w.show();
        w.qvopt[402]->setValue(true);
        w.qvtxt->setText("soap");
        w.qvcmd_click(403);
        ASSERT_EQ(Names(w), QStringList({"Soap"}));
        w.SaveState();
    }
    const QStringList saved = modUI::ReadStateFile(modUI::GetUserStateFileName("QuorvMessageInbox"));
    ASSERT_EQ(saved.size(), 10);  // nine values and the piece after the last "|"
    EXPECT_EQ(saved.mid(1, 3), QStringList({"False", "False", "True"}));
    EXPECT_EQ(saved[7], "soap");
    EXPECT_EQ(saved[8], "''soap'");
    {
        frmMDIAssistantDocuments w;
        w.RestoreState();
        EXPECT_TRUE(w.qvopt[402]->Value());
        EXPECT_EQ(w.qvtxt->Text(), "soap");
        EXPECT_EQ(Names(w), QStringList({"Soap"}));
        EXPECT_EQ(w.qvlv->ListIndex(), 1);
    }
    // A damaged file restores nothing more and is deleted.
    const QString path = dataFolder() + "/" + modUI::GetUserStateFileName("QuorvMessageInbox");
    quorvtest::WriteFile(path, "1|True|False|False|3/15/2024|x|1||'''|");
    {
        frmMDIAssistantDocuments w;
        w.RestoreState();
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(Names(w).size(), 4);
    }
}

TEST_F(MessageInboxTest, DeleteAsksAndKeepsTheCountOfTheLastListing) {
    frmMDIAssistantDocuments w;
    w.show();
    w.qvlv->setListIndex(-1);
    msgBoxes.answer(1);
    w.qvcmd_click(401);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid document selection."));
    EXPECT_EQ(w.qvlv->ListIndex(), 1);  // a second Delete acts on row 1
    msgBoxes.answer(vb::vbYes);
    w.qvcmd_click(401);
    EXPECT_FALSE(QFile::exists(dataFolder() + "/Employee Documents/Ann Lee Inbox/Old March.htm"));
    EXPECT_EQ(Names(w), QStringList({"Copy", "Soap", "Hours"}));
    EXPECT_EQ(w.qvlbl[400]->Caption(), "4 Doc&uments:");
}
