// A documents pane lists the documents of the folder it shows chosen, and each
// command acts on that folder and the document shown. The Memo Inbox (the main
// window's Inbox button) and the Recruitment Manager's documents tab come back
// on the folder they were left on, found by its name whatever folders came or
// went in between; where it is gone, on their own folder. Ann and Bob each
// hold a memo "Plan" of the same file name in their inbox.
#include "sessionwalk.h"

#include "controls/qvcmd3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "core/textfiles.h"
#include "documents/fileio.h"
#include "memos/frminbox.h"
#include "recruiting/window/frmmdirecruit.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace registrywalk;

// What a window shows of its documents pane, and its commands.
struct Pane {
    QvList3* folders = nullptr;
    QvLV3* list = nullptr;
    QWidget* open = nullptr;
    QWidget* remove = nullptr;
    QString ownFolder; // the first folder entry, the data folder's sub-folder it lists
};

QString Chosen(const QvList3* folders) {
    return folders->ListIndex() >= 0 ? folders->List(folders->ListIndex()) : QString("(none)");
}

QStringList Rows(const QvLV3* list) {
    QStringList rows;
    for (int i = 1; i <= list->ListItemsCount(); ++i)
        rows << list->ListItem(i)->text(0);
    return rows;
}

QString Selected(const QvLV3* list) {
    return list->SelectedItem() ? list->SelectedItem()->text(0) : QString("(none)");
}

void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QApplication::processEvents();
}

void ClickFolder(QvList3* folders, const QString& name) {
    QListWidget* view = folders->InnerList();
    const QList<QListWidgetItem*> found = view->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    view->scrollToItem(found.first());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(found.first()).center());
    QApplication::processEvents();
}

void ClickRow(QvLV3* list, const QString& name) {
    QTreeWidget* view = list->InnerView();
    const QList<QTreeWidgetItem*> found = view->findItems(name, Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    view->scrollToItem(found.first());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(found.first()).center());
    QApplication::processEvents();
}

void ClickNameHeading(QvLV3* list) {
    QHeaderView* header = list->InnerView()->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2));
    QApplication::processEvents();
}

class DocumentFolders : public SessionWalk {
protected:
    void SessionOpened() override {
        SessionWalk::SessionOpened();
        for (const QString& owner : {QString("Ann"), QString("Bob")}) {
            Write("Employee Documents/" + owner + " Inbox/Note.htm", "3/2/2024", owner + "'s note");
            Write("Employee Documents/" + owner + " Inbox/Plan.htm", "3/5/2024", owner + "'s plan");
        }
        Write("My Inbox/Welcome.htm", "3/1/2024", "welcome");
        Write("Recruitment/Welcome.htm", "3/1/2024", "welcome");
    }
    void Write(const QString& relative, const QString& date, const QString& body) {
        const QString path = dataFolder() + "/" + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(modFileIO::WriteTextFile(modFileIO::GetHtmlDoctype() + "<html><head>" +
                                                 modFileIO::GetDocumentMetaTags("mt", "Ann", date) + "</head><body>" +
                                                 body + "</body></html>",
                                             path));
    }
    bool Exists(const QString& relative) const { return QFileInfo::exists(dataFolder() + "/" + relative); }
    // The file the last Open gave the browser, from the data folder on.
    QString Opened() const {
        if (shellCalls.calls.empty() || shellCalls.calls.back().arguments.isEmpty())
            return "(nothing opened)";
        return QDir(dataFolder()).relativeFilePath(shellCalls.calls.back().arguments.first());
    }
    // An assistant added as the Employee Manager stores one; the folder lists
    // fill her folders in when they next fill.
    void AddAssistant(const QString& name) {
        quorvtest::SessionDb().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {name, -1});
    }

    // The window opened as the user opens it, `fn` run in it with its pane,
    // then closed as the user closes it: the Memo Inbox by the main window's
    // Inbox button and its Done, the Recruitment Manager by its button on the
    // left bar and another manager's button, its Documents tab by its button.
    void InWindow(const std::function<void(const Pane&)>& fn) {
        if (GetParam() == "frmInbox") {
            bool ran = false;
            onModal([&](QDialog* d) {
                Activate(d);
                auto* inbox = qobject_cast<frmInbox*>(d);
                EXPECT_NE(inbox, nullptr);
                if (inbox) {
                    fn({inbox->qvlst, inbox->qvlv[400], inbox->qvcmd[400], inbox->qvcmd[401], "My Inbox"});
                    Click(inbox->cmd[0]);
                }
                ran = true;
                return int(QDialog::Accepted);
            });
            Click(main->qvcmd[9]);
            dropModalHandlers();
            EXPECT_TRUE(ran) << "the Memo Inbox did not open";
            return;
        }
        Click(main->qvcmd[4]);
        auto* recruit = qobject_cast<modRecruiting::frmMDIRecruit*>(main->frmCur());
        ASSERT_NE(recruit, nullptr);
        Activate(main);
        if (!recruit->fra.at(3)->isVisible())
            Click(recruit->qvcmd.at(3));
        ASSERT_TRUE(recruit->qvlv.at(400)->isVisible());
        fn({recruit->qvlst, recruit->qvlv.at(400), recruit->qvcmd.at(404), recruit->qvcmd.at(405), "Recruitment"});
        Click(main->qvcmd[0]);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

// Closed on Bob's inbox with his plan chosen; an assistant Abe added, whose
// inbox sorts before Bob's. Opened again: Bob's inbox chosen with his memos and
// his plan; Open shows Bob's plan; Delete answered No deletes nothing, and Open
// after it still shows Bob's plan; Delete answered Yes deletes Bob's plan alone.
TEST_P(DocumentFolders, ItComesBackOnTheFolderItWasLeftOnByNameAndActsOnlyOnIt) {
    InWindow([&](const Pane& p) {
        ClickFolder(p.folders, "Bob Inbox");
        ASSERT_EQ(Rows(p.list), QStringList({"Note", "Plan"}));
        ClickRow(p.list, "Plan");
        ASSERT_EQ(Selected(p.list), "Plan");
    });
    AddAssistant("Abe");
    InWindow([&](const Pane& p) {
        ASSERT_TRUE(Exists("Employee Documents/Abe Inbox")) << "the folder list made Abe's folders";
        EXPECT_EQ(Chosen(p.folders), "Bob Inbox");
        EXPECT_EQ(Rows(p.list), QStringList({"Note", "Plan"}));
        EXPECT_EQ(Selected(p.list), "Plan");
        Click(p.open);
        EXPECT_EQ(Opened(), "Employee Documents/Bob Inbox/Plan.htm");

        msgBoxes.clear();
        msgBoxes.answer(vb::vbNo);
        Click(p.remove);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm delete")) << msgBoxes.last().prompt.toStdString();
        EXPECT_TRUE(Exists("Employee Documents/Bob Inbox/Plan.htm"));
        EXPECT_TRUE(Exists("Employee Documents/Ann Inbox/Plan.htm"));
        EXPECT_EQ(Rows(p.list), QStringList({"Note", "Plan"}));
        EXPECT_EQ(Selected(p.list), "Plan");
        shellCalls.calls.clear();
        Click(p.open);
        EXPECT_EQ(Opened(), "Employee Documents/Bob Inbox/Plan.htm");

        msgBoxes.answer(vb::vbYes);
        Click(p.remove);
        EXPECT_FALSE(Exists("Employee Documents/Bob Inbox/Plan.htm"));
        EXPECT_TRUE(Exists("Employee Documents/Ann Inbox/Plan.htm"));
        EXPECT_TRUE(Exists("Employee Documents/Bob Inbox/Note.htm"));
        EXPECT_EQ(Chosen(p.folders), "Bob Inbox");
        EXPECT_EQ(Rows(p.list), QStringList({"Note"}));
    });
}

// The folder closed on renamed, or deleted, before the next opening: the
// window comes back on its own folder, lists that folder's documents, and
// Open shows the document listed there.
TEST_P(DocumentFolders, AFolderGoneSinceItWasLeftGivesWayToTheWindowsOwnFolder) {
    for (const bool renamed : {true, false}) {
        SCOPED_TRACE(renamed ? "renamed" : "deleted");
        Write("Employee Documents/Letters/Plan.htm", "3/5/2024", "letter");
        Write("Employee Documents/Letters/Reply.htm", "3/6/2024", "reply");
        InWindow([&](const Pane& p) {
            ClickFolder(p.folders, "Letters");
            ASSERT_EQ(Rows(p.list), QStringList({"Plan", "Reply"}));
            ClickRow(p.list, "Reply");
        });
        const QString letters = dataFolder() + "/Employee Documents/Letters";
        if (renamed)
            ASSERT_TRUE(QDir().rename(letters, dataFolder() + "/Employee Documents/Aa Letters"));
        else
            ASSERT_TRUE(QDir(letters).removeRecursively());
        InWindow([&](const Pane& p) {
            EXPECT_EQ(p.folders->ListIndex(), 0);
            EXPECT_EQ(Chosen(p.folders), p.ownFolder);
            EXPECT_EQ(Rows(p.list), QStringList({"Welcome"}));
            EXPECT_EQ(Selected(p.list), "Welcome");
            shellCalls.calls.clear();
            Click(p.open);
            EXPECT_EQ(Opened(), p.ownFolder + "/Welcome.htm");
        });
        QDir(dataFolder() + "/Employee Documents/Aa Letters").removeRecursively();
    }
}

// The Name heading orders the documents without regard to case, by the user's
// locale, each way: the list view's own text sort that every list shares.
TEST_P(DocumentFolders, TheNameHeadingSortsWithoutRegardToCase) {
    const QString folder = GetParam() == "frmInbox" ? "My Inbox" : "Recruitment";
    Write(folder + "/Zulu.htm", "3/2/2024", "z");
    Write(folder + "/alpha lower.htm", "3/3/2024", "a");
    Write(folder + "/Beta.htm", "3/4/2024", "b");
    InWindow([&](const Pane& p) {
        ASSERT_EQ(Rows(p.list).size(), 4);
        ClickNameHeading(p.list); // the first click sorts descending
        EXPECT_EQ(Rows(p.list), QStringList({"Zulu", "Welcome", "Beta", "alpha lower"}));
        ClickNameHeading(p.list);
        EXPECT_EQ(Rows(p.list), QStringList({"alpha lower", "Beta", "Welcome", "Zulu"}));
    });
}

INSTANTIATE_TEST_SUITE_P(Session, DocumentFolders, ::testing::Values(QString("frmInbox"), QString("frmMDIRecruit")),
                         ParamName);

} // namespace
