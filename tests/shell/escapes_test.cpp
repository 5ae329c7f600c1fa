// Esc in every window of a running session, pressed as the user presses it.
// In an open drop-down, calendar or cell editor it closes that one alone: the
// window stays, nothing is asked, the control keeps what it showed, and the
// next Esc is the window's own again. In any box with nothing open it does
// what it does with the focus on one of the window's buttons.
#include "sessionwalk.h"

#include "controls/menukeys.h"
#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "recruiting/sheetcontrols.h"
#include "routines/worksheet_grid/aowrksht.h"
#include "routines/worksheet_grid/aowrkshtcbo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <map>
#include <optional>

using namespace registrywalk;

namespace {

const QString kCloseWindow = "Confirm close window.";

// What one Esc did to the window: closed it (a dialog with its result) or not,
// what it asked (each question answered No) and whether it beeped.
struct EscOutcome {
    bool closed = false;
    int result = 0;
    QStringList asked;
    int beeps = 0;
    bool operator==(const EscOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const EscOutcome& o) {
    out << (o.closed ? "closed the window" : "left the window open");
    if (o.closed)
        out << " with result " << o.result;
    if (!o.asked.isEmpty())
        out << ", asked " << o.asked.join(" | ").toStdString();
    if (o.beeps)
        out << ", beeped";
    return out;
}


// "frmX/qvtxt(3)": where a control sits, for the failure messages.
std::string Named(const QWidget* w) {
    QStringList names;
    for (const QWidget* o = w; o && !o->isWindow(); o = o->parentWidget())
        if (!o->objectName().isEmpty())
            names.prepend(o->objectName());
    return names.join('/').toStdString() + " (" + w->metaObject()->className() + ")";
}

// A control whose Esc means something of its own (the document search clears
// its text) is no box of the window's Esc.
bool OwnsEscape(const QWidget* w) {
    for (const QObject* o = w; o; o = o->parent())
        if (o->property(modControls::kOwnsEscapeProperty).toBool())
            return true;
    return false;
}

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

    // The window's Esc where the user presses it, as it came out.
    EscOutcome PressEsc(QWidget* window) {
        msgBoxes.clear();
        msgBoxes.answers.clear();
        msgBoxes.answer(vb::vbNo);
        const int beepsBefore = beeps;
        Escape();
        EscOutcome outcome;
        auto* module = qobject_cast<modShell::QvModuleWindow*>(window);
        outcome.closed = !window->isVisible() || (module && main->frmCur() != module);
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && outcome.closed)
            outcome.result = dialog->result();
        outcome.asked = msgBoxes.prompts();
        outcome.beeps = beeps - beepsBefore;
        msgBoxes.clear();
        msgBoxes.answers.clear();
        return outcome;
    }

    // The focus moved to the control as Tab moves it; false when it does not take it.
    static bool Focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        return QApplication::focusWidget() == w && !QApplication::activePopupWidget();
    }

    // Shown and usable in the window, not in a module window it holds (that one is walked on its own).
    static bool InWindow(const QWidget* w, const QWidget* window) {
        for (const QWidget* o = w->parentWidget(); o && o != window; o = o->parentWidget())
            if (qobject_cast<const modShell::QvModuleWindow*>(o))
                return false;
        return w->window() == window->window() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    }

    // A command button of the window the focus can rest on: a standard one, else one of the program's own.
    static QWidget* FirstButton(QWidget* window) {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (InWindow(b, window))
                return b;
        for (QvCmd3* b : window->findChildren<QvCmd3*>())
            if (InWindow(b, window))
                return b;
        return nullptr;
    }

    // Every box the user can tab to: text and number boxes, date boxes, drop-down and other lists.
    static QList<QWidget*> Boxes(QWidget* window) {
        QList<QWidget*> boxes;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!InWindow(w, window) || OwnsEscape(w))
                continue;
            // A drop-down's or a date box's own text is that box.
            if (auto* text = qobject_cast<QLineEdit*>(w)) {
                if (!qobject_cast<QComboBox*>(text->parentWidget()) &&
                    !qobject_cast<QAbstractSpinBox*>(text->parentWidget()))
                    boxes << w;
            } else if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                       qobject_cast<QTextEdit*>(w)) {
                boxes << w;
            }
        }
        return boxes;
    }
};

// The text a box shows, to see that Esc typed nothing into it.
QString Shown(const QWidget* w) {
    if (auto* text = qobject_cast<const QLineEdit*>(w))
        return text->text();
    if (auto* edit = qobject_cast<const QAbstractSpinBox*>(w))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(w))
        return rich->toPlainText();
    return {};
}

// Esc in each box of each pane or tab against Esc on a button there. A window
// Esc closes is opened again for the next box, as the user opens it.
TEST_P(Escapes, EscInEveryBoxDoesWhatEscOnAButtonDoes) {
    qsizetype state = 0, box = 0;
    std::optional<EscOutcome> onButton;
    int pressed = 0, opened = 0;
    bool again = true, shown = true;
    while (again && shown) {
        again = false;
        ++opened;
        shown = WithFormShown([&](QWidget* window) {
            const QList<State> states = States(window);
            for (; state < states.size(); ++state, box = 0, onButton.reset()) {
                states[state].show();
                msgBoxes.clear();
                const std::string where = " (" + states[state].name + ")";
                if (!onButton) {
                    QWidget* button = FirstButton(window);
                    if (!button || !Focus(button)) {
                        ADD_FAILURE() << "no button takes the focus" << where;
                        continue;
                    }
                    onButton = PressEsc(window);
                    if (onButton->closed) {
                        again = true;
                        return;
                    }
                }
                const QList<QWidget*> boxes = Boxes(window);
                for (; box < boxes.size(); ++box) {
                    QWidget* w = boxes[box];
                    if (!Focus(w))
                        continue;
                    const QString text = Shown(w);
                    const EscOutcome inBox = PressEsc(window);
                    ++pressed;
                    EXPECT_EQ(inBox, *onButton) << "Esc in " << Named(w) << where;
                    if (inBox.closed) {
                        ++box;
                        again = true;
                        return;
                    }
                    EXPECT_EQ(Shown(w), text) << "Esc typed into " << Named(w) << where;
                }
            }
        });
    }
    if (!shown && opened == 1) {
        const auto exception = kNotShownInTheSession.find(Form());
        ASSERT_NE(exception, kNotShownInTheSession.end()) << "the walk did not show the window";
        GTEST_SKIP() << exception->second.toStdString();
    }
    EXPECT_TRUE(shown) << "the window did not open again";
    RecordProperty("Pressed", pressed);
}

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
