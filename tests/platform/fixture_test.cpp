/*
 * Checks the test harness itself by calling the program's functions for folders, boxes, dialogs,
 * programs and help, then reading what the fixture recorded. Answers are queued before the calls
 * that use them and taken in order; a box with no queued answer returns at once. One test runs a
 * fixture by hand to show that teardown restores the globals, and the last two cover printing and
 * output names.
 */
#include "core/folders.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/ui/modal.h"
#include "support/testsupport.h"
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStringList>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace vb;

class FixtureTest : public quorvtest::Fixture {};

TEST_F(FixtureTest, PointsEveryFolderAtItsOwnTemporaryPlace) {
    EXPECT_EQ(DataFolder(), dataFolder());
    EXPECT_EQ(ProgramFolder(), programFolder());
    EXPECT_EQ(modMain::gstrDataPath, dataFolder());
    EXPECT_EQ(modMain::gstrProgramPath, programFolder());
    EXPECT_EQ(SettingsFile(), settingsFile());
    EXPECT_FALSE(dataFolder().endsWith('/'));
    // The shipped files are there, the programs are not.
    EXPECT_TRUE(quorvtest::FileExists(programFolder() + "/help/whatsthis.tsv"));
    EXPECT_FALSE(QFileInfo::exists(programFolder() + "/Quorv"));
    EXPECT_FALSE(QFileInfo::exists(programFolder() + "/test_platform"));
}

TEST_F(FixtureTest, AnswersMessageBoxesFromTheQueueThenWithTheDefaultButton) {
    // One answer serves three boxes: the first takes vbNo, the second falls back to its default,
    // the second of Yes, No and Cancel, and the third has only OK.
    msgBoxes.answer(vbNo);
    EXPECT_EQ(MsgBox("Delete the file?", vbYesNo + vbQuestion, "Delete"), vbNo);
    EXPECT_EQ(MsgBox("Save changes?", vbYesNoCancel + vbDefaultButton2), vbNo);
    EXPECT_EQ(MsgBox("Done."), vbOK);
    ASSERT_EQ(msgBoxes.size(), 3u);
    EXPECT_EQ(msgBoxes[0].prompt, "Delete the file?");
    EXPECT_EQ(msgBoxes[0].buttons, vbYesNo + vbQuestion);
    EXPECT_EQ(msgBoxes[0].title, "Delete");
    EXPECT_EQ(msgBoxes[1].title, kProgramTitle);
    EXPECT_TRUE(msgBoxes.shown("changes"));
}

TEST_F(FixtureTest, AnswersInputBoxesAndRecordsThem) {
    // A cancelled box and an unscripted one both return an empty text. The default x is recorded
    // but gives way to the scripted Ann.
    inputBoxes.answer("Ann").cancel();
    EXPECT_EQ(InputBox("Name?", "New", "x"), "Ann");
    EXPECT_EQ(InputBox("Again?"), "");
    EXPECT_EQ(InputBox("Unscripted"), "");
    ASSERT_EQ(inputBoxes.size(), 3u);
    EXPECT_EQ(inputBoxes[0].defaultText, "x");
    EXPECT_EQ(inputBoxes[0].title, "New");
}

namespace {
// A dialog that, like the program's own, checks its field on OK and tells the
// user when it is blank.
class NameDialog : public QDialog {
public:
    NameDialog() {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(edit);
        layout->addWidget(buttons);
        // With a blank field the handler shows the box and returns without accept(), so the dialog
        // stays open and OK can be clicked again.
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            if (edit->text().isEmpty())
                MsgBox("A name is required.", vbExclamation);
            else
                accept();
        });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        okButton = buttons->button(QDialogButtonBox::Ok);
    }
    QLineEdit* edit;
    QPushButton* okButton;
};
} // namespace

TEST_F(FixtureTest, ModalHandlersActOnTheShownDialogInOrder) {
    // Each ShowModal call uses up one handler, in the order added. The cast is unchecked, so the
    // first dialog shown must be a NameDialog.
    onModal([](QDialog* dialog) {
        auto* d = static_cast<NameDialog*>(dialog);
        EXPECT_TRUE(d->isVisible());
        d->okButton->click(); // blank: stays open, warns
        d->edit->setText("Ann");
        d->okButton->click();
        return int(QDialog::Rejected); // ignored: the dialog closed itself
    });
    onModal([](QDialog*) { return int(QDialog::Rejected); }); // left open: closed with Cancel

    NameDialog first;
    EXPECT_EQ(ShowModal(&first), QDialog::Accepted);
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(msgBoxes.prompts(), QStringList{"A name is required."});

    NameDialog second;
    EXPECT_EQ(ShowModal(&second), QDialog::Rejected);
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(modalDialogs.size(), 2);
}

TEST_F(FixtureTest, RecordsProgramsAndHelpInsteadOfRunningThem) {
    EXPECT_EQ(StartProgram("/opt/My Programs/Quorv", {" 4"}), 4242);
    // Without a scripted result a start answers 4242; the 0 queued here makes the next call report
    // failure.
    shellCalls.result(0);
    EXPECT_FALSE(ShellOpen("https://example.com/"));
    ShowHelpTopic("Quorv.chm", "FirstRun.htm");
    // Help has a list of its own, so only the start and the open count here.
    ASSERT_EQ(shellCalls.size(), 2u);
    EXPECT_EQ(shellCalls[0].program, "/opt/My Programs/Quorv");
    EXPECT_EQ(shellCalls[0].arguments, QStringList{" 4"});
    EXPECT_EQ(shellCalls[1].kind, ShellCall::Open);
    EXPECT_EQ(helpCalls.topics(), QStringList{"Quorv.chm|FirstRun.htm"});
    Beep();
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(PreviousInstance());
}

// Plain TEST, because a fixture of its own would have changed the folders before the first values
// are taken.
TEST(FixtureRestore, PutsBackWhatItChanged) {
    const QString dataBefore = modMain::gstrDataPath;
    const QByteArray variableBefore = qgetenv("QUORV_DATA_DIR");
    {
        class Probe : public quorvtest::Fixture {
        public:
            // The base leaves this abstract; run() does the work and does not call it.
            void TestBody() override {}
            void run() {
                SetUp();
                EXPECT_EQ(MsgBox("x", vbYesNo), vbYes);
                EXPECT_TRUE(QFileInfo(dataFolder()).isDir());
                TearDown();
            }
        } probe;
        probe.run();
    }
    EXPECT_EQ(modMain::gstrDataPath, dataBefore);
    EXPECT_EQ(qgetenv("QUORV_DATA_DIR"), variableBefore);
    // No scripted answerer is left behind: an unattended box takes its default.
    EXPECT_EQ(MsgBox("y", vbYesNo + vbDefaultButton2), vbNo);
}

// A failed comparison of texts or lists prints them as texts, a list of rows
// one row a line, never as the characters' bytes.
TEST(TestPrinting, TextsListsAndRowsPrintAsText) {
    EXPECT_EQ(::testing::PrintToString(QString("Gross Wages")), "\"Gross Wages\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{"a", "b"}), "{\"a\", \"b\"}");
    // Rows start on new lines, indented by two spaces; an empty list stays on one line.
    EXPECT_EQ(::testing::PrintToString(QList<QStringList>{{"Gross Wages", "$1.00"}, {"FIT"}}),
              "{\n  {\"Gross Wages\", \"$1.00\"}\n  {\"FIT\"}}");
    EXPECT_EQ(::testing::PrintToString(QList<QStringList>{}), "{}");
}

// What a failed comparison leaves goes under a name of this run: two runs at
// once, or two comparisons with one file, never write over each other.
TEST(TestPrinting, OutputOfAFailedComparisonHasANameOfItsOwn) {
    const QString first = quorvtest::RunOutputPath("journal.actual.htm");
    // Both calls share the process id, so another part of the path has to differ. The unique part
    // goes in at the first dot, between journal and .actual.htm, and asking for a path creates no
    // file.
    const QString second = quorvtest::RunOutputPath("journal.actual.htm");
    EXPECT_NE(first, second);
    for (const QString& path : {first, second}) {
        EXPECT_TRUE(path.startsWith(QDir::tempPath() + "/journal-")) << path.toStdString();
        EXPECT_TRUE(path.endsWith(".actual.htm")) << path.toStdString();
        EXPECT_TRUE(path.contains(QString::number(QCoreApplication::applicationPid()))) << path.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}
