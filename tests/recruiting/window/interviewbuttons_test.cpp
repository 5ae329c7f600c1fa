// The Telephone Interviewer's OK, Cancel and Help through real keys: each
// button's access key presses it from the sheet's list and from its notes box,
// Enter in the sheet presses nothing (no default button), Esc presses Help, and
// the buttons keep their light grey face.
#include "recruiting/window/frminterview.h"

#include "controls/qvcontrol.h"
#include "platform/msgbox.h"
#include "recruiting/sheetcontrols.h"
#include "testsupport.h"
#include "presses.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using modRecruiting::frmInterview;

class InterviewButtons : public quorvtest::Fixture {
protected:
    // The dialog shown and active, its interview set, the focus on the widget given.
    void Show(frmInterview& dialog) {
        dialog.SetInterview("1.  Ready?|Question1|||||||*|*", "Ann");
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    static void Focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        ASSERT_TRUE(quorvtest::PressesEnded());  // a button pressed by its key shows itself pressed first
    }
    QStringList Topics() const { return helpCalls.topics(); }
};

const QString kHelp = "Quorv.chm|UsingOtherTelephoneInterviewer.htm";

TEST_F(InterviewButtons, TheButtonsAreStandardCommandButtonsOnLightGrey) {
    frmInterview dialog;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QPushButton* b = dialog.cmd.at(i);
        EXPECT_EQ(modControls::ControlTypeName(b), "CommandButton");
        EXPECT_FALSE(b->isDefault());
        EXPECT_FALSE(b->autoDefault());
        EXPECT_EQ(b->palette().color(QPalette::Button), QColor(192, 192, 192));
        EXPECT_EQ(b->font().family(), "Verdana");
    }
    EXPECT_EQ(dialog.cmd.at(0)->text(), "&OK");
    EXPECT_EQ(dialog.cmd.at(1)->text(), "&Cancel");
    EXPECT_EQ(dialog.cmd.at(2)->text(), "&Help");
}

// Alt+H shows the help topic and Enter in the list presses nothing; Alt+C asks
// the discard question, No keeps the dialog and the next Alt+C with Yes
// discards; Esc shows the help again.
TEST_F(InterviewButtons, AltHAndAltCPressHelpAndCancelFromTheSheet) {
    frmInterview dialog;
    Show(dialog);
    QTreeWidget* list = dialog.qvInterview->List();
    Focus(list);
    Press(Qt::Key_H);
    EXPECT_EQ(Topics(), QStringList{kHelp});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(msgBoxes.size(), 0u);

    Focus(list);
    Press(Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Response, "");
    EXPECT_EQ(Topics().size(), 1);
    EXPECT_EQ(msgBoxes.size(), 0u);

    msgBoxes.answer({vb::vbNo, vb::vbYes});
    Press(Qt::Key_C);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm discard interview."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Response, "");

    // Change of mind: Esc is Help, then Cancel again with Yes.
    Focus(list);
    Press(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(Topics(), QStringList({kHelp, kHelp}));
    EXPECT_TRUE(dialog.isVisible());
    Press(Qt::Key_C);
    EXPECT_EQ(msgBoxes.size(), 2u);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Response, "Cancel");
}

// Alt+O from the notes box hands the interview back with what was typed.
TEST_F(InterviewButtons, AltOPressesOKFromTheNotesBox) {
    frmInterview dialog;
    Show(dialog);
    QPlainTextEdit* notes = dialog.qvInterview->NotesBox();
    Focus(notes);
    QTest::keyClicks(notes, "Called back");
    Press(Qt::Key_O);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Response, "OK");
    EXPECT_EQ(msgBoxes.size(), 0u);
    EXPECT_TRUE(dialog.GetInterview().contains("Called back"));
    EXPECT_FALSE(dialog.GetInterview().contains("Called backo", Qt::CaseInsensitive)) << "Alt+O typed its letter";
}

} // namespace
