// The Recruitment Manager's sheets in a real Master session, through the keys
// a user presses: Alt+E and Space open the sheet for editing and pop its menu,
// Esc closes the menu, and the sheet's list then has the focus on its current
// row, which shows selected also after a Ctrl+click on it, so the arrows move
// at once and the sheet's letter marks the row they reach; Tab goes on to the
// sheet's notes.
#include "controls/qvcmd3.h"
#include "keyboard.h"
#include "mastersession.h"
#include "platform/ui/popupmenu.h"
#include "recruiting/sheetcontrols.h"
#include "recruiting/window/frmmdirecruit.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

class SheetFocus : public shelltest::MasterSession {
protected:
    // Alt and the letter, as the keyboard sends them.
    static void AltKey(Qt::Key letter) {
        QWidget* target = shelltest::KeyTarget();
        QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyPress(target, letter, Qt::AltModifier);
        shelltest::ReleaseKey(letter, Qt::AltModifier);
        shelltest::ReleaseKey(Qt::Key_Alt);
    }
    static void Key(Qt::Key key) {
        QTest::keyClick(shelltest::KeyTarget(), key);
        QApplication::processEvents();
    }
};

TEST_F(SheetFocus, AfterEditTheArrowsAndTheLetterActOnTheSheetsListAndTabGoesOnToItsNotes) {
    QTest::mouseClick(main->qvcmd.at(4), Qt::LeftButton, {}, main->qvcmd.at(4)->rect().center());
    QApplication::processEvents();
    auto* recruit = qobject_cast<modRecruiting::frmMDIRecruit*>(main->frmCur());
    ASSERT_NE(recruit, nullptr);
    struct Case {
        int pane, edit;
        QvSheetControl* sheet;
        Qt::Key letter;  // marks the first answer of a question row
    };
    const Case cases[] = {{1, 203, recruit->qvPreferences, Qt::Key_E}, {2, 305, recruit->qvInterview, Qt::Key_Y}};
    // The sheet's menu pops up for real; Esc, pressed in it, closes it.
    int escaped = 0;
    const vb::PopupHandler scripted = vb::SetPopupHandler([&escaped](QMenu* menu, const QPoint& at) {
        QTimer::singleShot(0, menu, [menu, &escaped] {
            QTest::keyClick(menu, Qt::Key_Escape);
            escaped += menu->isVisible() ? 0 : 1;
        });
        return menu->exec(at);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        QvCmd3* pane = recruit->qvcmd.at(c.pane);
        QTest::mouseClick(pane, Qt::LeftButton, {}, pane->rect().center());
        QApplication::processEvents();
        ASSERT_EQ(recruit->ShownPane(), c.pane);
        QvSheetControl* sheet = c.sheet;
        ASSERT_GT(sheet->Model().RowCount(), 4);
        ASSERT_FALSE(sheet->EditMode());

        AltKey(Qt::Key_E);
        ASSERT_EQ(QApplication::focusWidget(), recruit->qvcmd.at(c.edit));
        escaped = 0;
        Key(Qt::Key_Space);
        ASSERT_EQ(escaped, 1) << "the sheet's menu popped up and Esc closed it";
        ASSERT_TRUE(shelltest::ActivateAgain(main));
        EXPECT_EQ(recruit->qvcmd.at(c.edit)->Caption(), "&Update");
        ASSERT_TRUE(sheet->EditMode());

        QTreeWidget* list = sheet->List();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, list) << "the focus is on " << (focus ? focus->metaObject()->className() : "nothing");
        const int start = sheet->Model().Selected();
        EXPECT_EQ(start, 1) << "the list's current row is its first";
        EXPECT_TRUE(list->currentItem() && list->currentItem()->isSelected()) << "the current row shows selected";
        // A Ctrl+click on it does not take the selection off the row the keys act on.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->currentItem()).center());
        QApplication::processEvents();
        EXPECT_EQ(sheet->Model().Selected(), start);
        EXPECT_TRUE(list->currentItem() && list->currentItem()->isSelected()) << "after a Ctrl+click on it";
        for (int i = 0; i < 3; ++i)
            Key(Qt::Key_Down);
        const int row = sheet->Model().Selected();
        EXPECT_EQ(row, start + 3);
        const bool question = row > 0 && sheet->Model().KindOf(row) == modSheets::RowKind::Question;
        EXPECT_TRUE(question) << "row " << row << " is no question row";
        const QString before = question ? sheet->Model().Row(row).cells.value(0).text : QString();
        Key(c.letter);
        if (question)
            EXPECT_NE(sheet->Model().Row(row).cells.value(0).text, before) << "the letter marks the row";
        EXPECT_TRUE(sheet->Modified());

        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), sheet->NotesBox()) << "Tab goes on from the list to the notes";

        // Update asks to save the change: No puts the stored sheet back.
        msgBoxes.answer(vb::vbNo);
        AltKey(Qt::Key_U);
        Key(Qt::Key_Space);
        EXPECT_FALSE(sheet->EditMode());
        if (question)
            EXPECT_EQ(sheet->Model().Row(row).cells.value(0).text, before);
    }
    vb::SetPopupHandler(scripted);
}

} // namespace
