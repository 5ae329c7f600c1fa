// The file name and folder dialog on its own: filling, the checks of OK with
// their messages, the keys, the close box and What's This.
#include "testsupport.h"

#include "controls/qvchoice.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "documents/ui/frmgetfilepath.h"
#include "shell/dialog_util.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <functional>

namespace {

// Compared whole with the recorded prompt, so the line breaks and the padding blanks count as much
// as the words.
const QString kInvalidName = "Invalid file name.\r\n\r\nEnter a valid file name and try again.     \r\n\r\n"
                             "Note: The following characters are not\r\npermitted: ', \", \\, /, :, and |.\r\n\r\n";
const QString kDotInName = "Invalid file name.\r\n\r\nOmit the extension and periods for the  \r\n"
                           "for the program's internal record  \r\nkeeping.\r\n\r\n";
const QString kReservedName = "Invalid file name.\r\n\r\nThe file name you entered is reserved.   \r\n"
                              "Enter a different file name and  \r\ntry again.\r\n\r\n";
const QString kNoFolder = "Invalid folder selection.\r\n\r\nSelect a folder and try again.     \r\n\r\n";

// Gives each test two folders under Employee Documents. With "Routines" as the root folder the
// dialog then lists row 0 Routines, row 1 Alpha Inbox and row 2 Private Alpha; the row numbers
// used in the tests rest on this.
class FilePathDialog : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Both folders must be on disk before a test calls InitForm, which lists what it finds
        // there.
        for (const char* folder : {"Alpha Inbox", "Private Alpha"})
            ASSERT_TRUE(QDir().mkpath(dataFolder() + "/Employee Documents/" + folder));
    }
    QStringList items(const frmGetFilePath& dialog) const {
        QStringList list;
        for (int i = 0; i < dialog.qvlst->ListCount(); ++i)
            list << dialog.qvlst->List(i);
        return list;
    }
};

TEST_F(FilePathDialog, InitFormListsTheFoldersAndSelectsTheGivenOne) {
    frmGetFilePath dialog;
    EXPECT_EQ(dialog.windowTitle(), "Save As...");
    // The current folder is given in lower case on purpose: it is matched ignoring case, and
    // GetRelativePath then answers with the spelling of the list. That answer is the bare entry,
    // without "Employee Documents/" in front.
    dialog.InitForm("Routines", "private alpha", "Master List 3 15 24");
    EXPECT_EQ(items(dialog), QStringList({"Routines", "Alpha Inbox", "Private Alpha"}));
    EXPECT_EQ(dialog.GetRelativePath(), "Private Alpha");
    EXPECT_EQ(dialog.qvtxt->Text(), "Master List 3 15 24");
    EXPECT_FALSE(dialog.qvchk->Value());
    EXPECT_EQ(dialog.qvchk->Caption(), "Send/move copy");
    EXPECT_TRUE(QDir(dataFolder() + "/Routines").exists()); // the root folder is made when missing

    frmGetFilePath other;
    // A current folder that is not in the list falls back to row 0, the root folder, rather than
    // leaving nothing selected.
    other.InitForm("Routines", "Nowhere", "x");
    EXPECT_EQ(other.qvlst->ListIndex(), 0);
    EXPECT_EQ(other.GetRelativePath(), "Routines");
}

TEST_F(FilePathDialog, OkChecksTheNameInOrder) {
    // Names that break two rules fix the order of the checks: ".." and "../../etc/passwd" hold
    // periods but get the general message, so that check comes before the one for periods. "Memo2"
    // passes, so a reserved word counts only as the whole name. Length is measured in bytes: 251
    // x's pass and 256 fail, while 200 letters of two UTF-8 bytes each make 400 and fail. Blanks
    // alone are refused, yet blanks around a name are accepted.
    const struct {
        QString name;
        QString message; // "" when the name is taken
    } cases[] = {
        {"Report.htm", kDotInName},
        {"my.notes", kDotInName},
        {"..", kInvalidName},
        {"Memo", kReservedName},
        {"checkstub", kReservedName},
        {"Memo2", ""},
        {"", kInvalidName},
        {"   ", kInvalidName},
        {"a:b", kInvalidName},
        {"it's", kInvalidName},
        {"a/b", kInvalidName},
        {"a\\b", kInvalidName},
        {"a|b", kInvalidName},
        {"say \"hi\"", kInvalidName},
        {"../../etc/passwd", kInvalidName},
        {QString(256, 'x'), kInvalidName},
        {QString(200, QChar(0xE9)), kInvalidName}, // 400 bytes: more than a file name holds here
        {QString(251, 'x'), ""},
        {"  padded  ", ""},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters so that the 251 and 256 character names do not flood the trace.
        SCOPED_TRACE(c.name.left(40).toStdString());
        frmGetFilePath dialog;
        // Starts from a valid name and a chosen folder, so the name set below is the one thing
        // that can make OK refuse.
        dialog.InitForm("Routines", "Routines", "start");
        dialog.show();
        dialog.qvtxt->setText(c.name);
        // The recorded boxes pile up over the whole test; without clearing, the count of one below
        // would fail from the second refused name on.
        msgBoxes.clear();
        dialog.cmd[0]->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgBoxes.empty());
            EXPECT_EQ(dialog.Response, "OK");
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.GetFileName(), c.name); // blanks kept as typed
            EXPECT_EQ(dialog.GetRelativePath(), "Routines");
        } else {
            // An ASSERT, since the next lines read msgBoxes[0]. It leaves the whole test, so the
            // cases after a failing one are not run.
            ASSERT_EQ(msgBoxes.size(), 1u);
            EXPECT_EQ(msgBoxes[0].prompt, c.message);
            EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbExclamation);
            EXPECT_EQ(msgBoxes[0].title, vb::kProgramTitle);
            // A refusal leaves no trace of an answer: Response stays empty and the dialog stays
            // open for another try.
            EXPECT_TRUE(dialog.Response.isEmpty());
            EXPECT_TRUE(dialog.isVisible());
        }
    }
}

TEST_F(FilePathDialog, OkWantsAFolder) {
    frmGetFilePath dialog;
    dialog.InitForm("Routines", "Routines", "Report");
    dialog.show();
    // Index -1 takes the selection away. InitForm itself selects a row even for an unknown folder,
    // so the state has to be made by hand.
    dialog.qvlst->setListIndex(-1);
    dialog.cmd[0]->click();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, kNoFolder);
    EXPECT_TRUE(dialog.isVisible());
    // With no row selected the path is empty, not the root folder.
    EXPECT_EQ(dialog.GetRelativePath(), "");
    // The name is checked first: a bad name with no folder tells of the name.
    dialog.qvtxt->setText("a.b");
    dialog.cmd[0]->click();
    // The box from the first click is still recorded, so the newest one is read instead of the
    // first.
    EXPECT_EQ(msgBoxes.last().prompt, kDotInName);
}

// A folder chosen by Down stays chosen through any click below the folders,
// and OK saves into it.
TEST_F(FilePathDialog, AClickBelowTheFoldersLeavesTheFolderChosen) {
    // Each entry pairs a name for the trace with the mouse action to run on the list's viewport.
    // The four actions go through the same steps below, each on a dialog of its own.
    const struct {
        const char* name;
        std::function<void(QWidget* viewport, QPoint at)> click;
    } clicks[] = {
        {"left", [](QWidget* v, QPoint at) { QTest::mouseClick(v, Qt::LeftButton, {}, at); }},
        {"double", [](QWidget* v, QPoint at) { QTest::mouseDClick(v, Qt::LeftButton, {}, at); }},
        {"right", [](QWidget* v, QPoint at) { QTest::mouseClick(v, Qt::RightButton, {}, at); }},
        {"middle", [](QWidget* v, QPoint at) { QTest::mouseClick(v, Qt::MiddleButton, {}, at); }},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.name);
        frmGetFilePath dialog;
        dialog.InitForm("Routines", "Routines", "Report");
        dialog.show();
        // The row rectangle and viewport height read below need a window that has been laid out,
        // so the test waits for it to be on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Keys are sent to the inner list widget but mouse events to its viewport, since that is
        // where a Qt scroll area receives them.
        QListWidget* list = dialog.qvlst->InnerList();
        list->setFocus();
        // Moves from row 0, the root chosen by InitForm, to row 1. Starting from a row other than
        // 0 shows a fall back to the root as a failure.
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(dialog.qvlst->ListIndex(), 1);
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        // A point 8 pixels under the last row and 4 in from its left edge, on no item.
        const QPoint below(last.left() + 4, last.bottom() + 8);
        // Makes sure the point still lies inside the viewport; in a list too short for blank space
        // the click would test nothing.
        ASSERT_LT(below.y(), list->viewport()->height());
        click.click(list->viewport(), below);
        EXPECT_EQ(dialog.qvlst->ListIndex(), 1);
        // Qt keeps the current row and the selection apart, and a click on blank space can clear
        // the selection while the current row stays. Both must still be row 1.
        EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(1)});
        // The next key goes on from the folder chosen.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(dialog.qvlst->ListIndex(), 2);
        // Goes back from row 2 to row 1, so OK is expected to answer with "Alpha Inbox".
        QTest::keyClick(list, Qt::Key_Up);
        QTest::mouseClick(dialog.cmd[0], Qt::LeftButton);
        // The text after << is evaluated only when the check fails, so last() is not called on an
        // empty list.
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.last().prompt.toStdString();
        EXPECT_EQ(dialog.Response, "OK");
        EXPECT_EQ(dialog.GetRelativePath(), "Alpha Inbox");
        // Keeps a box left by one kind of click from failing the next kind too.
        msgBoxes.clear();
    }
}

TEST_F(FilePathDialog, CancelTestsNothing) {
    frmGetFilePath dialog;
    // The empty name is one that OK would refuse, so the absence of a box shows that Cancel skips
    // the checks.
    dialog.InitForm("Routines", "Routines", "");
    dialog.show();
    dialog.cmd[1]->click();
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(dialog.Response, "Cancel");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.GetFileName(), "");
}

TEST_F(FilePathDialog, EnterMeansOkOnlyInTheNameBox) {
    frmGetFilePath dialog;
    dialog.InitForm("Routines", "Alpha Inbox", "Summary");
    dialog.show();
    // The casts give the three pointers one type, which the braced list needs. An ordinary QDialog
    // closes on Escape and presses its default button on Return; here neither key may do so from
    // the list, the OK button or the dialog itself.
    for (QWidget* elsewhere : {static_cast<QWidget*>(dialog.qvlst->InnerList()), static_cast<QWidget*>(dialog.cmd[0]),
                               static_cast<QWidget*>(&dialog)}) {
        QTest::keyClick(elsewhere, Qt::Key_Return);
        QTest::keyClick(elsewhere, Qt::Key_Escape);
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Response.isEmpty());

    // A refused name keeps the dialog open; Enter runs the same checks as OK.
    dialog.qvtxt->setText("Memo");
    QTest::keyClick(dialog.qvtxt->InnerBox(), Qt::Key_Return);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, kReservedName);
    EXPECT_TRUE(dialog.isVisible());
    dialog.qvtxt->setText("Summary");
    QTest::keyClick(dialog.qvtxt->InnerBox(), Qt::Key_Return);
    EXPECT_EQ(dialog.Response, "OK");
    EXPECT_EQ(dialog.GetRelativePath(), "Alpha Inbox");
    // Still the one box of the refused "Memo": the second Enter was accepted without a message.
    EXPECT_EQ(msgBoxes.size(), 1u);
}

TEST_F(FilePathDialog, TheAskerReadsTheDialogAndTheCloseBoxCancels) {
    modFileIO::FilePathRequest request;
    request.caption = "Rename/Send to...";
    request.rootFolder = "Employee Documents";
    request.currentFolder = "Alpha Inbox";
    request.proposedName = "Alpha Smith";
    request.showCopyBox = true;

    // The handler has to be in place before Ask, which shows the dialog and returns only once it
    // has ended. The handler plays the user while the dialog is up.
    onModal([](QDialog* d) {
        auto* dialog = qobject_cast<frmGetFilePath*>(d);
        EXPECT_EQ(dialog->windowTitle(), "Rename/Send to...");
        EXPECT_TRUE(dialog->qvchk->isVisible());
        EXPECT_EQ(dialog->qvtxt->Text(), "Alpha Smith");
        // Row 2 is "Private Alpha", while the request named "Alpha Inbox"; the answer must carry
        // the user's choice and not the request's.
        dialog->qvlst->setListIndex(2);
        dialog->qvchk->setValue(true);
        dialog->qvtxt->setText("Beta Jones");
        dialog->cmd[0]->click();
        return QDialog::Accepted;
    });
    modFileIO::FilePathAnswer answer = frmGetFilePath::Ask(request);
    EXPECT_EQ(answer.response, "OK");
    EXPECT_EQ(answer.relativePath, "Private Alpha");
    EXPECT_EQ(answer.fileName, "Beta Jones");
    EXPECT_TRUE(answer.copy);

    request.showCopyBox = false;
    // An empty caption makes the dialog keep its own title, "Save As...".
    request.caption.clear();
    onModal([](QDialog* d) {
        auto* dialog = qobject_cast<frmGetFilePath*>(d);
        EXPECT_EQ(dialog->windowTitle(), "Save As...");
        EXPECT_FALSE(dialog->qvchk->isVisible());
        dialog->close();
        return QDialog::Rejected;
    });
    answer = frmGetFilePath::Ask(request);
    // The close box leaves the response empty, unlike the Cancel button, which gives "Cancel".
    // Code that tests for a cancelled dialog has to allow for both.
    EXPECT_EQ(answer.response, "");
    EXPECT_EQ(modalDialogs, QStringList({"frmGetFilePath", "frmGetFilePath"}));
}

TEST_F(FilePathDialog, WhatsThisOnTheListLabelsAndCopyBoxOnly) {
    frmGetFilePath dialog;
    dialog.show();
    // The order matters: the calls are recorded in the order fired, so helpCalls[3] below belongs
    // to the copy box.
    const QList<QvControl*> withHelp = {dialog.qvlbl[400], dialog.qvlst, dialog.qvlbl[0], dialog.qvchk};
    for (QvControl* control : withHelp)
        control->FireWhatsThis();
    ASSERT_EQ(helpCalls.size(), 4u);
    QList<long> ids;
    for (const vb::HelpCall& call : helpCalls) {
        EXPECT_EQ(call.kind, vb::HelpCall::WhatsThis);
        EXPECT_FALSE(call.text.trimmed().isEmpty());
        ids << call.helpId;
    }
    // A set drops duplicates, so the sizes agree only when the four help ids all differ.
    EXPECT_EQ(ids.size(), QSet<long>(ids.begin(), ids.end()).size()); // a text of its own each
    EXPECT_TRUE(helpCalls[3].text.startsWith("Send/move copy"));
    dialog.qvtxt->FireWhatsThis();
    // The name box has no help of its own, so the count stays at four.
    EXPECT_EQ(helpCalls.size(), 4u);
}

TEST_F(FilePathDialog, HotKeysMoveTheFocus) {
    frmGetFilePath dialog;
    dialog.InitForm("Routines", "Routines", "Report");
    dialog.show();
    // Qt reports a focus widget only within the active window, so the dialog is made active before
    // the focus is moved.
    QApplication::setActiveWindow(&dialog);
    // Starts on the copy box because letters sent to the name box would be typed there.
    dialog.qvchk->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C);
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmd[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
    // The focus may rest on the list control or on a widget inside it, so either is accepted.
    EXPECT_TRUE(dialog.qvlst->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == dialog.qvlst);
    EXPECT_TRUE(dialog.Response.isEmpty()); // buttons are focused, never pressed
}

TEST_F(FilePathDialog, MovesOverTheFrameOrTheListEndTheRollovers) {
    using shelltest::MoveOver;
    frmGetFilePath dialog;
    dialog.InitForm("Routines", "Routines", "Report");
    dialog.show();
    MoveOver(dialog.qvchk);
    ASSERT_EQ(dialog.qvchk->InnerForeColor(), dialog.qvchk->RolloverColor());
    // If the two colours were equal, the check after the move to the list would pass even with the
    // rollover still on.
    ASSERT_NE(dialog.qvchk->RolloverColor(), dialog.qvchk->ForeColor());
    MoveOver(dialog.qvlst);
    EXPECT_EQ(dialog.qvchk->InnerForeColor(), dialog.qvchk->ForeColor());

    // The same rule for a label, left this time over the frame instead of the list.
    MoveOver(dialog.qvlbl[0]);
    ASSERT_EQ(dialog.qvlbl[0]->LabelColor(), dialog.qvlbl[0]->RolloverColor());
    MoveOver(dialog.fra, false);
    EXPECT_EQ(dialog.qvlbl[0]->LabelColor(), dialog.qvlbl[0]->ForeColor());
}

} // namespace
