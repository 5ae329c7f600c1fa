#include "recruiting/sheetcontrols.h"

#include "model/recruiting/sheettexts.h"
#include "platform/ui/popupmenu.h"
#include "testsupport.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

using namespace modSheets;

namespace {
const QString kSheet = "Food|Heading1| |Space2| |Space3| |Space4|"
                       " |Space5| |Space6| |Space7| |Space8|"
                       "1.  Cooks?|Question9||Yes10||No11||Notes12|"
                       "2.  Cleans?|Question13||Yes14||No15||Notes16|*|*";

// A pop-up handler that records what each menu shows and picks an item by its caption.
struct Popups {
    QStringList shown;
    QString pick;
    vb::PopupHandler previous;
    Popups() {
        previous = vb::SetPopupHandler([this](QMenu* menu, const QPoint&) -> QAction* {
            shown = vb::PopupMenuItems(menu);
            for (QAction* a : menu->actions())
                if (!pick.isEmpty() && QString(a->text()).remove('&') == QString(pick).remove('&'))
                    return a;
            return nullptr;
        });
    }
    ~Popups() { vb::SetPopupHandler(previous); }
};
} // namespace

class SheetControls : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        modControls::SetScreenMetricsForTests(15, 15);
    }
    void TearDown() override {
        modControls::SetScreenMetricsForTests(0, 0);
        Fixture::TearDown();
    }
    // An interview sheet open for answering, shown, with a row selected.
    static void Open(QvSheetControl& c, int row) {
        c.setEditMode(true);
        c.setModified(false);
        c.show();
        c.List()->setFocus();
        c.List()->setCurrentItem(c.List()->topLevelItem(row - 1));
    }
};

TEST_F(SheetControls, AnswerKeysMarkQuestionsOnlyAndSetModified) {
    aoInterview c;
    c.SetInterviewSheet(kSheet);
    Open(c, 3);
    QTest::keyClick(c.List(), Qt::Key_Y, Qt::ShiftModifier);
    EXPECT_EQ(c.List()->topLevelItem(2)->text(1), "Yes");
    EXPECT_TRUE(c.Modified());
    QTest::keyClick(c.List(), Qt::Key_N);
    EXPECT_EQ(c.List()->topLevelItem(2)->text(1), "");
    EXPECT_EQ(c.List()->topLevelItem(2)->text(2), "No");
    // Keypad and function keys are no letters.
    QTest::keyClick(c.List(), Qt::Key_F8);
    QTest::keyClick(c.List(), Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(c.Model().Row(3).cells[0].text, "");
    // A heading takes no answer.
    c.List()->setCurrentItem(c.List()->topLevelItem(0));
    QTest::keyClick(c.List(), Qt::Key_Y);
    EXPECT_EQ(c.Model().Row(1).cells[0].text, " ");

    // Read-only: nothing reaches the sheet.
    c.setEditMode(false);
    EXPECT_TRUE(c.ReadOnly());
    const QString before = c.GetInterviewSheet();
    c.ListKeyDown('C');
    c.ListKeyDown(46);
    EXPECT_EQ(c.GetInterviewSheet(), before);
}

TEST_F(SheetControls, AClickInAnAnswerColumnMarksTheSelectedQuestion) {
    aoInterview c;
    c.resize(600, 300);
    c.SetInterviewSheet(kSheet);
    Open(c, 4);
    const QRect band = c.List()->visualItemRect(c.List()->topLevelItem(3));
    const int noColumn = c.List()->columnWidth(0) + c.List()->columnWidth(1) + c.List()->columnWidth(2) / 2;
    QTest::mouseClick(c.List()->viewport(), Qt::LeftButton, {}, QPoint(noColumn, band.center().y()));
    EXPECT_EQ(c.Model().Row(4).cells[1].text, "No");
    QTest::mouseClick(c.List()->viewport(), Qt::LeftButton, {}, QPoint(5, band.center().y()));
    EXPECT_EQ(c.Model().Row(4).cells[1].text, "No"); // the question column marks nothing
}

TEST_F(SheetControls, RightButtonMenusFollowTheRowAndRunTheChoice) {
    aoInterview c;
    Popups popups;
    c.show();
    c.setEditMode(true);
    c.ListMouseUp(2, 0, 100, 100);
    EXPECT_EQ(popups.shown, QStringList({"[Can't Undo]", "-", "&Add...", "[&Edit...]", "[&Insert...]", "[&Delete]", "-",
                                         "[&Move Up]", "[Mo&ve Down]", "-", "Add &Heading...", "[&Insert Heading...]",
                                         "-", "[A&utoFormat]"}));
    c.SetInterviewSheet(kSheet);
    Open(c, 2); // a spacer
    c.setWhatsThisHelpId(7);
    c.ListMouseUp(2, 0, 100, 100);
    EXPECT_EQ(popups.shown, QStringList({"[Can't Undo]", "-", "&Add...", "[&Edit...]", "[&Insert...]", "[&Delete]", "-",
                                         "[&Move Up]", "[Mo&ve Down]", "-", "Add &Heading...", "&Insert Heading...",
                                         "-", "A&utoFormat", "-", "&What's This?"}));
    // On the second question: Move Down of the menu moves nothing past the end but Move Up works.
    c.List()->setCurrentItem(c.List()->topLevelItem(3));
    popups.pick = "&Move Up";
    c.ShowMenu();
    EXPECT_EQ(c.Model().Row(3).text, "1.  Cleans?");
    EXPECT_EQ(c.List()->currentItem(), c.List()->topLevelItem(2));
    c.List()->setCurrentItem(c.List()->topLevelItem(0));
    popups.pick = "";
    c.ShowMenu();
    EXPECT_EQ(popups.shown.first(), "Undo Move Up");
    EXPECT_TRUE(popups.shown.contains("&Delete Heading"));
}

// Move Up and Move Down chosen from a row's menu by a real right click: a number
// with no blank after its point stays on its row like any other (a row that
// starts with a decimal keeps its whole part there too), a row without a number
// travels whole, and the reverse move gives the rows back.
TEST_F(SheetControls, MovesKeepEveryRowsNumberAndTheirReverseGivesTheRowsBack) {
    const auto preference = [](const QString& text, int n) {
        return text + "|Question" + QString::number(n) + "||E" + QString::number(n) + "||I" + QString::number(n) +
               "||N" + QString::number(n) + "||M" + QString::number(n) + "|";
    };
    struct Case {
        QString first, second;
        int selected;        // the row whose menu is opened
        const char* move;    // its item
        QString movedFirst, movedSecond;
    } cases[] = {
        {"3. Cooks", "Cleans", 2, "&Move Up", "3.Cleans", " Cooks"},
        {"3.Cleans", " Cooks", 1, "Mo&ve Down", "3. Cooks", "Cleans"},
        {"1.Drives", "2.Cooks", 2, "&Move Up", "1.Cooks", "2.Drives"},
        {"1. Cooks", "3.5 hours of rest", 2, "&Move Up", "1.5 hours of rest", "3. Cooks"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.first.toStdString() + " / " + k.second.toStdString());
        aoPreferences c;
        c.resize(600, 300);
        c.SetPreferenceSheet(preference(k.first, 1) + preference(k.second, 2) + "*|*");
        c.setEditMode(true);
        c.show();
        QApplication::processEvents();
        Popups popups;
        const auto chooseOn = [&](int row, const QString& item) {
            QTreeWidgetItem* target = c.List()->topLevelItem(row - 1);
            const QPoint at = c.List()->visualItemRect(target).center();
            popups.pick = item;
            QTest::mousePress(c.List()->viewport(), Qt::RightButton, {}, at);
            QTest::mouseRelease(c.List()->viewport(), Qt::RightButton, {}, at);
            QApplication::processEvents();
        };
        chooseOn(k.selected, k.move);
        EXPECT_EQ(c.Model().Row(1).text, k.movedFirst);
        EXPECT_EQ(c.Model().Row(2).text, k.movedSecond);
        EXPECT_EQ(c.List()->topLevelItem(0)->text(0), k.movedFirst);
        // The moved row is the other one now: the reverse move from there.
        const int other = k.selected == 1 ? 2 : 1;
        chooseOn(other, other == 1 ? "Mo&ve Down" : "&Move Up");
        EXPECT_EQ(c.Model().Row(1).text, k.first);
        EXPECT_EQ(c.Model().Row(2).text, k.second);
        EXPECT_EQ(c.Model().Row(1).key, "Question1");
    }
}

TEST_F(SheetControls, AnEditTypedWithABarLeavesItOut) {
    aoInterview c;
    c.SetInterviewSheet(kSheet);
    Open(c, 3);
    QTest::keyClick(c.List(), Qt::Key_Return);
    QApplication::processEvents();
    auto* editor = c.List()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->cursorPosition(), editor->text().size()); // the caret after the text
    QTest::keyClicks(editor, " a|b");
    QTest::keyClick(editor, Qt::Key_Return);
    // The view ends the edit after the key; the list is shown anew after that.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(c.Model().Row(3).text, "1.  Cooks? ab");
    EXPECT_EQ(c.List()->topLevelItem(2)->text(0), "1.  Cooks? ab");
    EXPECT_TRUE(c.Modified());
    EXPECT_FALSE(c.GetInterviewSheet().contains("a|b"));
    // No edit on a spacer.
    c.List()->setCurrentItem(c.List()->topLevelItem(1));
    QTest::keyClick(c.List(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(c.List()->viewport()->findChild<QLineEdit*>(), nullptr);
}

TEST_F(SheetControls, NotesTypingAndWriteMarkModifiedButAResizeDoesNot) {
    aoPreferences c;
    c.SetPreferenceSheet("1.  Non-smoker|Question1||Yes1||No1||Notes1||Notes2|*|*");
    Open(c, 1);
    c.resize(700, 400);
    EXPECT_FALSE(c.Modified());
    QTest::keyClick(c.List(), Qt::Key_W);
    EXPECT_EQ(c.NotesBox()->toPlainText(), "Non-smoker:  ");
    EXPECT_EQ(c.NotesBox()->textCursor().position(), 12);
    EXPECT_EQ(c.Model().Row(1).cells[3].text, "X");
    c.setModified(false);
    c.NotesBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(c.NotesBox(), "no");
    QTest::keyClick(c.NotesBox(), Qt::Key_Return);
    QTest::keyClicks(c.NotesBox(), "smoke");
    EXPECT_TRUE(c.Modified());
    EXPECT_TRUE(c.GetPreferenceSheet().endsWith("*|*Non-smoker:  no\r\nsmoke"));
    // Ctrl+F goes back to the list.
    QTest::keyClick(c.NotesBox(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(c.focusWidget(), c.List());
}

TEST_F(SheetControls, LayoutAtTheDesignedSizes) {
    aoPreferences c;
    c.show();
    c.resize(320, 267); // 4800 x 4005 twips at 15 twips a pixel
    using modControls::TwipsToPixelsY;
    EXPECT_EQ(c.List()->geometry(), QRect(2, 2, 316, TwipsToPixelsY(int(4005 * 0.7))));
    EXPECT_EQ(c.NotesBox()->geometry().top(), 208);
    EXPECT_EQ(c.List()->columnWidth(0), 149); // 2240 twips
    // 590 twips, though the heading "Essential" needs more: it ends in "…", and every column is in view.
    EXPECT_EQ(c.List()->columnWidth(1), 39);
    int columns = 0;
    for (int k = 0; k < c.List()->columnCount(); ++k)
        columns += c.List()->columnWidth(k);
    EXPECT_LE(columns, c.List()->viewport()->width());
    const QRect before = c.List()->geometry();
    c.resize(160, 30); // under 480 twips high: nothing moves
    EXPECT_EQ(c.List()->geometry(), before);

    aoInterview i;
    i.show();
    i.resize(316, 263); // 4740 x 3945 twips
    EXPECT_EQ(i.List()->geometry(), QRect(2, 2, 310, TwipsToPixelsY(int(3945 * 0.7))));
    EXPECT_EQ(i.NotesLabel()->pos(), QPoint(4, TwipsToPixelsY(int(3945 * 0.7) + 280 - 240)));
}

TEST_F(SheetControls, StoredPropertiesAndColours) {
    aoInterview i;
    i.InitProperties();
    PropertyBag bag;
    i.WriteProperties(bag);
    EXPECT_FALSE(bag.Contains("ObjectID"));
    EXPECT_FALSE(bag.Contains("ToolTipTextID"));
    EXPECT_FALSE(bag.Contains("Enabled"));
    i.setEnabledFlag(false);
    EXPECT_EQ(i.ForeColor(), modControls::vbGrayText);
    i.setForeColor(0xFF);
    EXPECT_EQ(i.ForeColor(), modControls::vbGrayText); // no effect while disabled
    bag.Clear();
    i.WriteProperties(bag);
    aoInterview back;
    back.ReadProperties(bag);
    EXPECT_FALSE(back.Enabled()); // the real flag is kept

    aoPreferences p;
    p.InitProperties();
    EXPECT_EQ(p.ObjectID(), 12);
    EXPECT_FALSE(p.Enabled());
    PropertyBag stored;
    stored.SetValue("ForeColor", qlonglong(modControls::vbGrayText));
    aoPreferences loaded;
    loaded.ReadProperties(stored);
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_TRUE(loaded.ReadOnly());
    EXPECT_FALSE(loaded.isEnabled());

    // The interview's notes box keeps its font name; size and bold reach it.
    i.setFontName("Courier");
    EXPECT_NE(i.NotesBox()->font().family(), "Courier");
    EXPECT_EQ(i.List()->font().family(), "Courier");
    i.setFontSize(12);
    EXPECT_EQ(i.NotesBox()->font().pointSizeF(), 12);
}

TEST_F(SheetControls, PointerTipsAndRowClicksFindTheNote) {
    aoInterview c;
    c.resize(600, 300);
    c.SetInterviewSheet(kSheet);
    Open(c, 3);
    c.ListMouseMove(10, 5000);
    EXPECT_EQ(c.List()->toolTip(), "Shortcuts: (Y)es, (N)o, N(o)tes, (W)rite");
    const QRect band = c.List()->visualItemRect(c.List()->topLevelItem(2));
    const QPoint inList = c.List()->viewport()->mapTo(c.List(), band.center());
    c.ListMouseMove(modControls::PixelsToTwipsX(5), modControls::PixelsToTwipsY(inList.y()));
    EXPECT_EQ(c.List()->toolTip(), "1.  Cooks?");
    c.NotesBox()->setPlainText("Cooks?: daily");
    c.ListItemClick();
    EXPECT_EQ(c.NotesBox()->textCursor().position(), 8);
    c.setEditMode(false);
    c.ListMouseMove(10, 5000);
    EXPECT_EQ(c.List()->toolTip(), "Currently read only");
}

// After a move from a row's menu the row highlighted is the moved one, which is
// also the row the next command acts on, whichever way it comes: the menu key,
// the Delete key, a right click on it, or a menu closed with nothing chosen first.
TEST_F(SheetControls, TheNextCommandActsOnTheHighlightedRowAfterAMove) {
    const QStringList texts = {"1. Bathing", "2. Dressing", "3. Meals", "4. Medications", "5. Transfers",
                               "6. Bowel and bladder care"};
    QString sheet;
    for (int i = 0; i < texts.size(); ++i)
        sheet += texts[i] + "|Question" + QString::number(i + 1) + "||E||I||N||M|";
    enum class Next { MenuKey, DeleteKey, RightClick, MenuClosedThenDeleteKey };
    struct Case {
        int row;          // the row right clicked
        const char* move; // its menu item
        int movedTo;
        Next next;
    } cases[] = {
        {6, "&Move Up", 5, Next::MenuKey},
        {6, "&Move Up", 5, Next::DeleteKey},
        {6, "&Move Up", 5, Next::RightClick},
        {6, "&Move Up", 5, Next::MenuClosedThenDeleteKey},
        {2, "Mo&ve Down", 3, Next::MenuKey},
        {2, "Mo&ve Down", 3, Next::RightClick},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.move) + " from row " + std::to_string(k.row) + ", next " +
                     std::to_string(int(k.next)));
        aoPreferences c;
        c.resize(600, 400);
        c.SetPreferenceSheet(sheet + "*|*");
        c.setEditMode(true);
        c.show();
        QApplication::processEvents();
        Popups popups;
        QTreeWidget* list = c.List();
        const auto rightClick = [&](int row, const QString& item) {
            const QPoint at = list->visualItemRect(list->topLevelItem(row - 1)).center();
            popups.pick = item;
            QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
            QApplication::processEvents();
        };
        // What shows highlighted is the current row, and the model's too.
        const auto highlighted = [&]() -> QString {
            const QList<QTreeWidgetItem*> shown = list->selectedItems();
            EXPECT_EQ(shown.size(), 1);
            if (shown.size() != 1)
                return QString();
            EXPECT_EQ(shown[0], list->currentItem());
            EXPECT_EQ(list->indexOfTopLevelItem(shown[0]) + 1, c.Model().Selected());
            return shown[0]->text(0);
        };
        const QString moving = c.Model().Row(k.row).text.mid(3);
        rightClick(k.row, k.move);
        EXPECT_EQ(c.Model().Row(k.movedTo).text.mid(3), moving);
        const QString before = highlighted();
        EXPECT_EQ(before.mid(3), moving);
        switch (k.next) {
        case Next::MenuKey:
            popups.pick = "&Delete";
            QTest::keyClick(list, Qt::Key_Menu);
            break;
        case Next::DeleteKey:
            QTest::keyClick(list, Qt::Key_Delete);
            break;
        case Next::RightClick:
            rightClick(k.movedTo, "&Delete");
            break;
        case Next::MenuClosedThenDeleteKey:
            popups.pick = "";
            rightClick(k.movedTo, "");
            EXPECT_EQ(highlighted(), before);
            EXPECT_EQ(c.Model().RowCount(), texts.size());
            QTest::keyClick(list, Qt::Key_Delete);
            break;
        }
        QApplication::processEvents();
        // The highlighted row went, and it alone.
        ASSERT_EQ(c.Model().RowCount(), texts.size() - 1);
        for (int r = 1; r <= c.Model().RowCount(); ++r)
            EXPECT_NE(c.Model().Row(r).text.mid(3), moving) << r;
        if (c.Model().Selected() != 0)
            highlighted();
    }
}
