// Esc in every open drop-down, calendar and cell editor of every window of a
// running session, pressed as the user presses it, closes that one alone: the
// window stays, nothing is asked, the control keeps what it showed, and the
// next Esc is the window's own again.
#include "sessionwalk.h"

#include "controls/qvcontrol.h"
#include "recruiting/sheetcontrols.h"
#include "routines/worksheet_grid/aowrksht.h"
#include "routines/worksheet_grid/aowrkshtcbo.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace registrywalk;

namespace {

const QString kCloseWindow = "Confirm close window.";

class Escapes : public SessionWalk {
protected:
    // Esc where the keyboard sends it: an open pop-up, else the focus.
    static void Escape() {
        QWidget* target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key_Escape);
        QApplication::processEvents();
    }
    // The window as it was: shown (a module window still the main window's
    // current one), no pop-up left and nothing asked.
    void ExpectWindowKept(QWidget* window, const std::string& what) {
        EXPECT_TRUE(window->isVisible()) << what << ": Esc closed the window";
        if (auto* module = qobject_cast<modShell::QvModuleWindow*>(window))
            EXPECT_EQ(main->frmCur(), module) << what;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << what << ": the pop-up stayed open";
        EXPECT_TRUE(msgBoxes.empty()) << what << " asked: " << msgBoxes.prompts().join(" | ").toStdString();
        msgBoxes.clear();
    }

    // Every drop-down list shown: opened by a click, closed by Esc on its entry.
    int DropDowns(QWidget* window, const std::string& where) {
        int opened = 0;
        for (QComboBox* combo : window->findChildren<QComboBox*>()) {
            if (!combo->isVisible() || !combo->isEnabled() || combo->window() != window->window())
                continue;
            const int before = combo->currentIndex();
            QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
            QApplication::processEvents();
            if (!QApplication::activePopupWidget())
                continue;
            const std::string what = "the drop-down of " + combo->parentWidget()->objectName().toStdString() + "/" +
                                     combo->objectName().toStdString() + where;
            Escape();
            ExpectWindowKept(window, what);
            EXPECT_EQ(combo->currentIndex(), before) << what;
            ++opened;
        }
        return opened;
    }

    // Every date picker shown with a calendar: opened by a click on its arrow, closed by Esc.
    int Calendars(QWidget* window, const std::string& where) {
        int opened = 0;
        for (QDateTimeEdit* picker : window->findChildren<QDateTimeEdit*>()) {
            if (!picker->isVisible() || !picker->isEnabled() || !picker->calendarPopup())
                continue;
            const QDateTime before = picker->dateTime();
            QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 6, picker->height() / 2));
            QApplication::processEvents();
            if (!QApplication::activePopupWidget())
                continue;
            const std::string what = "the calendar of " + picker->parentWidget()->objectName().toStdString() + where;
            Escape();
            ExpectWindowKept(window, what);
            EXPECT_EQ(picker->dateTime(), before) << what;
            ++opened;
        }
        return opened;
    }

    // The worksheet grid's editors: the time picker and the assistant chooser
    // (its list dropped down first: Esc closes the list, then the chooser).
    int GridEditors(QWidget* window, const std::string& where) {
        int opened = 0;
        for (aoWrkSht* grid : window->findChildren<aoWrkSht*>()) {
            if (!grid->isVisible())
                continue;
            const auto find = [grid](const QString& key) -> std::pair<int, int> {
                for (int day = 0; day < 7; ++day)
                    for (int row = 1; row <= grid->Model().RowCount(day); ++row)
                        if (grid->Model().Row(day, row).key.startsWith(key))
                            return {day, row};
                return {-1, 0};
            };
            if (find("Start Time").first < 0) {
                // A visit added on Sunday through its "Add visit..." row.
                const auto [day, row] = find("Add Visit");
                if (day < 0)
                    continue;
                grid->SelectRow(day, row);
                QTest::keyClick(grid->lv(day), Qt::Key_Return);
            }
            for (const QString& key : {QString("Start Time"), QString("Assistant")}) {
                const auto [day, row] = find(key);
                if (day < 0)
                    continue;
                const std::string what = "the grid's editor of " + key.toStdString() + where;
                const QString text = grid->Model().Row(day, row).text;
                grid->SelectRow(day, row);
                grid->lv(day)->setFocus();
                QTest::keyClick(grid->lv(day), Qt::Key_Return);
                QApplication::processEvents();
                if (!grid->Editing()) {
                    ADD_FAILURE() << what << " did not open";
                    continue;
                }
                if (key == "Assistant") {
                    QComboBox* list = grid->cbo(1)->Inner();
                    QTest::mouseClick(list, Qt::LeftButton, {}, list->rect().center());
                    QApplication::processEvents();
                    EXPECT_NE(QApplication::activePopupWidget(), nullptr) << what << ": its list did not drop down";
                    Escape();
                    EXPECT_TRUE(grid->Editing()) << what << ": Esc in its list closed the chooser too";
                    ExpectWindowKept(window, what + " (its list)");
                }
                Escape();
                EXPECT_FALSE(grid->Editing()) << what << " stayed open";
                EXPECT_FALSE(grid->dt()->isVisible() || grid->cbo(1)->isVisible()) << what << " stayed shown";
                EXPECT_EQ(grid->Model().Row(day, row).text, text) << what;
                ExpectWindowKept(window, what);
                // The next Esc, in the grid's column, is the window's again: it asks to close.
                if (qobject_cast<modShell::QvModuleWindow*>(window)) {
                    msgBoxes.answer(vb::vbNo);
                    Escape();
                    EXPECT_TRUE(msgBoxes.shown(kCloseWindow)) << what << ": the next Esc asked "
                                                              << msgBoxes.prompts().join(" | ").toStdString();
                    msgBoxes.clear();
                    EXPECT_TRUE(window->isVisible()) << what;
                }
                ++opened;
            }
        }
        return opened;
    }

    // A sheet being edited: a row's text opened by Enter, closed by Esc unchanged.
    int SheetEditors(QWidget* window, const std::string& where) {
        int opened = 0;
        for (QvSheetControl* sheet : window->findChildren<QvSheetControl*>()) {
            QTreeWidget* list = sheet->List();
            if (!sheet->isVisible() || !list->isEnabled() || sheet->ReadOnly() || list->topLevelItemCount() == 0)
                continue;
            QTreeWidgetItem* item = list->topLevelItem(0);
            const QString text = item->text(0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
            QApplication::processEvents();
            auto* editor = list->viewport()->findChild<QLineEdit*>();
            const std::string what = "the text editor of " + sheet->objectName().toStdString() + where;
            if (!editor || !editor->isVisible()) {
                ADD_FAILURE() << what << " did not open";
                continue;
            }
            editor->setFocus();
            Escape();
            editor = list->viewport()->findChild<QLineEdit*>();
            EXPECT_FALSE(editor && editor->isVisible()) << what << " stayed open";
            EXPECT_EQ(list->topLevelItem(0)->text(0), text) << what;
            ExpectWindowKept(window, what);
            ++opened;
        }
        return opened;
    }
};

TEST_P(Escapes, EscInAnOpenDropDownCalendarOrEditorClosesItAlone) {
    int opened = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        for (const State& state : States(window)) {
            state.show();
            msgBoxes.clear();
            const std::string where = " (" + state.name + ")";
            opened += DropDowns(window, where) + Calendars(window, where) + GridEditors(window, where) +
                      SheetEditors(window, where);
        }
    });
    if (!shown)
        GTEST_SKIP() << "not a window of the session";
    RecordProperty("Opened", opened);
}

INSTANTIATE_TEST_SUITE_P(Session, Escapes, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
