// Every report list and list box of every window of a running session: with
// the selection taken off a row by a Ctrl+click, each key that chooses a row
// (Down, Up, Home, End, Space) leaves the window's commands, on its buttons and
// in the menu key's menu, as a click on the row then shown selected leaves
// them, and as they are with nothing selected where the key selects none.
// Space in a report list selects the row with the focus before the window
// hears of it (a list box leaves a row it only outlines unchosen). A
// command a key runs is answered as a user who changes his mind answers.
#include "changeofmind.h"
#include "listwalk.h"

#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "schedule/frmselector.h"

#include <QTest>
#include <optional>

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
            // The rows the window finds selected as it hears of the key.
            std::optional<QList<int>> heard;
            const QMetaObject::Connection hearing =
                QObject::connect(static_cast<QvControl*>(rows.control), &QvControl::KeyDown, rows.control,
                                 [&](int16_t&, int16_t&) {
                                     if (!heard)
                                         heard = rows.Highlighted();
                                 });
            if (rows.view->hasFocus())
                QTest::keyClick(rows.view, key.key);
            QObject::disconnect(hearing);
            QApplication::processEvents();
            // Space in a report list selects the row with the focus before the
            // window hears of it, so that a command the window gives Space acts
            // on that row.
            if (key.key == Qt::Key_Space && qobject_cast<QvLV3*>(rows.control))
                EXPECT_EQ(heard, QList<int>{row}) << what << ": the row with the focus was not selected";
            // A command Space ran may end the window (an OK on the row chosen).
            if (key.key == Qt::Key_Space && !window->isVisible())
                return;
            if (!Restore(window, state, rows)) {
                ADD_FAILURE() << what << ": the list is gone, short or disabled after the key";
                return;
            }
            const QList<int> shown = rows.Highlighted();
            // A command the key ran may have shown another pane: back, the list
            // has the focus again as the click below gives it.
            if (!rows.view->hasFocus())
                rows.view->setFocus();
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
