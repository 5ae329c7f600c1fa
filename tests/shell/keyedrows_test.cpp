// Every report list and list box of every window of a running session: with
// the selection taken off a row by a Ctrl+click, each key that chooses a row
// (Down, Up, Home, End, Space) leaves the window's commands, on its buttons and
// in the menu key's menu, as a click on the row then shown selected leaves
// them, and as they are with nothing selected where the key selects none. A
// command a key runs is answered as a user who changes his mind answers.
#include "changeofmind.h"
#include "listwalk.h"

#include "controls/qvcmd3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "schedule/frmselector.h"
#include "platform/ui/popupmenu.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTest>

using namespace registrywalk;

namespace {

struct Key {
    const char* name;
    Qt::Key key;
};
const Key kKeys[] = {{"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}, {"Home", Qt::Key_Home},
                     {"End", Qt::Key_End},   {"Space", Qt::Key_Space}};

// The Routine Scheduler opens on a day with nothing planned: a schedule of
// three of its routines is loaded into it, as the windows that open it load one.
void LoadASchedule(QWidget* window) {
    auto* selector = qobject_cast<frmSelector*>(window);
    if (!selector || selector->qvlv->ListItemsCount() >= 2)
        return;
    QvList3* routines = selector->qvlst.at(0);
    QString schedule;
    for (int i = 0; i < std::min(3, routines->ListCount()); ++i)
        schedule += QString("%1:00 AM|%2||Ann|").arg(9 + i).arg(routines->List(i));
    selector->SetWithValidRoutineString(schedule);
    selector->UpdateButtonState();
}

class KeyedRows : public ListWalk {
protected:
    static void Click(const ListRows& rows, int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(rows.view->viewport(), Qt::LeftButton, modifiers, rows.Point(row));
        QApplication::processEvents();
    }

    // The window's commands as the user sees them: each button shown, greyed
    // or not, then the items of the menu the menu key pops in the list.
    QStringList Commands(QWidget* window, const ListRows& rows) {
        QStringList commands;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != window->window() ||
                !(qobject_cast<QvCmd3*>(w) || qobject_cast<QAbstractButton*>(w)) ||
                qobject_cast<QvCmd3*>(w->parentWidget()))
                continue;
            const QString caption = qobject_cast<QvCmd3*>(w) ? static_cast<QvCmd3*>(w)->Caption()
                                                               : static_cast<QAbstractButton*>(w)->text();
            commands << w->objectName() + " " + caption + (w->isEnabled() ? "" : " [greyed]");
        }
        if (!rows.view->hasFocus())
            return commands;
        // The menu key's menu: one popped through the program's entry point, or
        // one the window shows itself, read as it is up and then closed by Esc.
        const size_t before = popups.calls.size();
        QTest::keyClick(rows.view, Qt::Key_Menu);
        QApplication::processEvents();
        for (size_t i = before; i < popups.calls.size(); ++i)
            commands << "menu: " + popups.calls[i].items.join(" | ");
        for (int open = 0; open < 3 && QApplication::activePopupWidget(); ++open) {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                commands << "menu: " + vb::PopupMenuItems(menu).join(" | ");
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QApplication::processEvents();
        }
        return commands;
    }

    void WalkList(QWidget* window, const State& state, const ListRows& rows, const std::string& name) {
        for (const Key& key : kKeys) {
            const std::string what = name + ": " + key.name;
            if (!Restore(window, state, rows)) {
                ADD_FAILURE() << what << ": the list is gone, short or disabled before the key";
                return;
            }
            const int row = std::min(1, rows.Count() - 1);
            Click(rows, row);
            Click(rows, row, Qt::ControlModifier);
            const QStringList none = Commands(window, rows);
            if (rows.view->hasFocus())
                QTest::keyClick(rows.view, key.key);
            QApplication::processEvents();
            if (!Restore(window, state, rows)) {
                ADD_FAILURE() << what << ": the list is gone, short or disabled after the key";
                return;
            }
            const QList<int> shown = rows.Highlighted();
            const QStringList keyed = Commands(window, rows);
            if (shown.isEmpty()) {
                EXPECT_EQ(keyed, none) << what << ": no row shows selected, yet the commands changed\n"
                                       << Differing(none, keyed);
                continue;
            }
            Click(rows, shown.first());
            const QStringList clicked = Commands(window, rows);
            EXPECT_EQ(keyed, clicked) << what << ": the commands are not those of a click on row "
                                      << shown.first() + 1 << ", the row shown selected\n"
                                      << Differing(keyed, clicked);
        }
    }
};

TEST_P(KeyedRows, ARowChosenByKeysLeavesTheCommandsAsAClickOnItDoes) {
    WalkLists([](QWidget* control) { return qobject_cast<QvLV3*>(control) || qobject_cast<QvList3*>(control); },
              [this](QWidget* window, const State& state, const ListRows& rows, const std::string& name) {
                  WalkList(window, state, rows, name);
              },
              [](QWidget* window) {
                  shelltest::AnswerWithAChangeOfMind();
                  LoadASchedule(window);
              });
}

INSTANTIATE_TEST_SUITE_P(Session, KeyedRows, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
