// The file name and folder dialog on its own: filling, the checks of OK with
// their messages, the keys, the close box and What's This.
#include "testsupport.h"

#include "controls/qvchoice.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "documents/ui/frmgetfilepath.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

const QString kInvalidName = "Invalid file name.\r\n\r\nEnter a valid file name and try again.     \r\n\r\n"
                             "Note: The following characters are not\r\npermitted: ', \", \\, /, :, and |.\r\n\r\n";
const QString kDotInName = "Invalid file name.\r\n\r\nOmit the extension and periods for the  \r\n"
                           "for the program's internal record  \r\nkeeping.\r\n\r\n";
const QString kReservedName = "Invalid file name.\r\n\r\nThe file name you entered is reserved.   \r\n"
                              "Enter a different file name and  \r\ntry again.\r\n\r\n";
const QString kNoFolder = "Invalid folder selection.\r\n\r\nSelect a folder and try again.     \r\n\r\n";

class FilePathDialog : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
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
    dialog.InitForm("Routines", "private alpha", "Master List 3 15 24");
    EXPECT_EQ(items(dialog), QStringList({"Routines", "Alpha Inbox", "Private Alpha"}));
    EXPECT_EQ(dialog.GetRelativePath(), "Private Alpha");
    EXPECT_EQ(dialog.qvtxt->Text(), "Master List 3 15 24");
    EXPECT_FALSE(dialog.qvchk->Value());
    EXPECT_EQ(dialog.qvchk->Caption(), "Send/move copy");
    EXPECT_TRUE(QDir(dataFolder() + "/Routines").exists()); // the root folder is made when missing

    frmGetFilePath other;
    other.InitForm("Routines", "Nowhere", "x");
    EXPECT_EQ(other.qvlst->ListIndex(), 0);
    EXPECT_EQ(other.GetRelativePath(), "Routines");
}

TEST_F(FilePathDialog, OkChecksTheNameInOrder) {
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
        SCOPED_TRACE(c.name.left(40).toStdString());
        frmGetFilePath dialog;
        dialog.InitForm("Routines", "Routines", "start");
        dialog.show();
        dialog.qvtxt->setText(c.name);
        msgBoxes.clear();
        dialog.cmd[0]->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgBoxes.empty());
            EXPECT_EQ(dialog.Response, "OK");
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.GetFileName(), c.name); // blanks kept as typed
            EXPECT_EQ(dialog.GetRelativePath(), "Routines");
        } else {
            ASSERT_EQ(msgBoxes.size(), 1u);
            EXPECT_EQ(msgBoxes[0].prompt, c.message);
            EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbExclamation);
            EXPECT_EQ(msgBoxes[0].title, vb::kProgramTitle);
            EXPECT_TRUE(dialog.Response.isEmpty());
            EXPECT_TRUE(dialog.isVisible());
        }
    }
}

TEST_F(FilePathDialog, OkWantsAFolder) {
    frmGetFilePath dialog;
    dialog.InitForm("Routines", "Routines", "Report");
    dialog.show();
    dialog.qvlst->setListIndex(-1);
    dialog.cmd[0]->click();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, kNoFolder);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetRelativePath(), "");
    // The name is checked first: a bad name with no folder tells of the name.
    dialog.qvtxt->setText("a.b");
    dialog.cmd[0]->click();
    EXPECT_EQ(msgBoxes.last().prompt, kDotInName);
}

TEST_F(FilePathDialog, CancelTestsNothing) {
    frmGetFilePath dialog;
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
    EXPECT_EQ(msgBoxes.size(), 1u);
}

TEST_F(FilePathDialog, TheAskerReadsTheDialogAndTheCloseBoxCancels) {
    modFileIO::FilePathRequest request;
    request.caption = "Rename/Send to...";
    request.rootFolder = "Employee Documents";
    request.currentFolder = "Alpha Inbox";
    request.proposedName = "Alpha Smith";
    request.showCopyBox = true;

    onModal([](QDialog* d) {
        auto* dialog = qobject_cast<frmGetFilePath*>(d);
        EXPECT_EQ(dialog->windowTitle(), "Rename/Send to...");
        EXPECT_TRUE(dialog->qvchk->isVisible());
        EXPECT_EQ(dialog->qvtxt->Text(), "Alpha Smith");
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
    request.caption.clear();
    onModal([](QDialog* d) {
        auto* dialog = qobject_cast<frmGetFilePath*>(d);
        EXPECT_EQ(dialog->windowTitle(), "Save As...");
        EXPECT_FALSE(dialog->qvchk->isVisible());
        dialog->close();
        return QDialog::Rejected;
    });
    answer = frmGetFilePath::Ask(request);
    EXPECT_EQ(answer.response, "");
    EXPECT_EQ(modalDialogs, QStringList({"frmGetFilePath", "frmGetFilePath"}));
}

TEST_F(FilePathDialog, WhatsThisOnTheListLabelsAndCopyBoxOnly) {
    frmGetFilePath dialog;
    dialog.show();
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
    EXPECT_EQ(ids.size(), QSet<long>(ids.begin(), ids.end()).size()); // a text of its own each
    EXPECT_TRUE(helpCalls[3].text.startsWith("Send/move copy"));
    dialog.qvtxt->FireWhatsThis();
    EXPECT_EQ(helpCalls.size(), 4u);
}

TEST_F(FilePathDialog, HotKeysMoveTheFocus) {
    frmGetFilePath dialog;
    dialog.InitForm("Routines", "Routines", "Report");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.qvchk->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C);
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmd[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
    EXPECT_TRUE(dialog.qvlst->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == dialog.qvlst);
    EXPECT_TRUE(dialog.Response.isEmpty()); // buttons are focused, never pressed
}

} // namespace
