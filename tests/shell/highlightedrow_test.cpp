// Every list of rows of every window of a running session, worked as the user
// works it: a click, a right click and the menu key with their menus closed,
// each enabled item of the row's menu chosen after a right click and after the
// menu key, a double click, and the keys a list takes commands from. A command
// that asks is answered as a user who changes his mind answers: Cancel, No, Esc.
// After each, the row highlighted is the list's current row (the one the next
// command acts on), and what the window shows beside the list (guidelines,
// details, the lists that follow it) is what a click on that row shows. A list
// shown in some window that the walk could not work must be a stated exception.
// New on the evaluation factors with an option current makes the factor above
// the options current before its editor opens.
#include "changeofmind.h"
#include "rowlists.h"
#include "sessionwalk.h"

#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "employees/frmmdiemployees.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/ui/popupmenu.h"
#include "recruiting/sheetcontrols.h"
#include "support/rightclick.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <algorithm>
#include <utility>
#include <map>

using namespace registrywalk;

namespace {

// The item of the first menu popped chosen, when that menu shows it enabled (the
// items differ from row to row); any later menu dismissed.
class ChooseItem {
public:
    explicit ChooseItem(const QString& caption) {
        popup_ = vb::SetPopupHandler([this, caption](QMenu* menu, const QPoint&) -> QAction* {
            if (std::exchange(popped_, true))
                return nullptr;
            for (QAction* a : menu->actions())
                if (a->isVisible() && a->isEnabled() && a->text() == caption)
                    return a;
            return nullptr;
        });
    }
    ~ChooseItem() { vb::SetPopupHandler(popup_); }
    ChooseItem(const ChooseItem&) = delete;
    ChooseItem& operator=(const ChooseItem&) = delete;

private:
    vb::PopupHandler popup_;
    bool popped_ = false;
};

// The keys a list takes row commands from (and the arrows that move its row).
struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const Key kKeys[] = {
    {"Delete", Qt::Key_Delete, Qt::NoModifier},     {"Insert", Qt::Key_Insert, Qt::NoModifier},
    {"Enter", Qt::Key_Return, Qt::NoModifier},      {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier},   {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},             {"Down", Qt::Key_Down, Qt::NoModifier},
};

// The enabled items of the menus popped, without separators, submenus' titles
// or the items that leave the window ("Close" and the like are none of a row's).
QStringList MenuItems(const quorvtest::RightClickMenus& menus) {
    QStringList items;
    for (const quorvtest::PopupCall& call : menus.windowMenus)
        for (const QString& item : call.items)
            if (item != "-" && !item.startsWith('[') && !items.contains(item))
                items << item;
    return items;
}

// The lists shown that the walk cannot work, by "form|state|control", each
// with why; the walk checks that the why still holds, so that a list that gets
// rows or is enabled is walked.
enum class Why { NoRows, Disabled };
struct Exception {
    Why why;
    const char* reason;
};
const char* const kNoData = "the session's file has no rows for it";
const std::map<std::string, Exception> kExceptions = {
    {"frmEmergency|tab      &Instructions     |qvlst", {Why::NoRows, kNoData}},
    {"frmEvaluation|as opened|qvlst", {Why::NoRows, "filled as the wizard's pages are answered"}},
    {"frmFillIn|as opened|qvlstchk", {Why::NoRows, kNoData}},
    {"frmInbox|as opened|qvlv(400)", {Why::NoRows, "no memos in the session's file"}},
    {"frmMDIAssistantDocuments|as opened|qvlv(400)", {Why::NoRows, "no documents in the session's file"}},
    {"frmMDIAssistantSchedule|pane 2|qvlv(300)", {Why::NoRows, kNoData}},
    {"frmMDIEmployees|pane 1|qvlv(200)", {Why::NoRows, "no training manuals in the session's file"}},
    {"frmMDIEmployees|pane 2|qvlv(301)", {Why::NoRows, "no evaluations in the session's file"}},
    {"frmMDIEmployees|pane 3|qvlv(400)", {Why::NoRows, kNoData}},
    {"frmMDIEmployees|pane 3|qvlv(401)", {Why::NoRows, kNoData}},
    {"frmMDIEmployees|pane 4|qvlv(500)", {Why::NoRows, "no documents in the session's file"}},
    {"frmMDIPaymentManager|pane 0|qvlv(301)", {Why::NoRows, kNoData}},
    {"frmMDIPaymentManager|pane 1|qvlv(100)", {Why::NoRows, kNoData}},
    {"frmMDIPaymentManager|pane 4|qvlv(400)", {Why::NoRows, "no documents in the session's file"}},
    {"frmMDIRecruit|pane 1|qvPreferences", {Why::Disabled, "read only until Edit: walked in the pane's editing state"}},
    {"frmMDIRecruit|pane 2|qvInterview", {Why::Disabled, "read only until Edit: walked in the pane's editing state"}},
    {"frmMDIRecruit|pane 3|qvlv(400)", {Why::NoRows, kNoData}},
    {"frmMDIRecruit|pane 4|qvlv(500)", {Why::NoRows, "no documents in the session's file"}},
    {"frmMDIRoutineManager|pane 0|qvlv(600)", {Why::NoRows, kNoData}},
    {"frmMDIRoutineManager|pane 5|qvlv(500)", {Why::NoRows, "no documents in the session's file"}},
    {"frmMDISchedule|pane 3|qvlv(400)", {Why::NoRows, "no search made"}},
    {"frmRoutineJournalEntryDetails|as opened|qvlst", {Why::NoRows, kNoData}},
    {"frmSelector|as opened|qvlv", {Why::NoRows, kNoData}},
    {"frmTaxSettings|tab User &Taxes|qvlst", {Why::NoRows, "no user taxes in the session's file"}},
    {"frmTimeSpan|as opened|lst(0)", {Why::Disabled, "the weekdays, enabled only with the weekdays option chosen"}},
    {"frmTimeSpan|as opened|lst(1)", {Why::Disabled, "the weekdays, enabled only with the weekdays option chosen"}},
    {"frmTransDetails|as opened|qvPayCheck/0", {Why::NoRows, "the check's stub lines, blank until a check is chosen"}},
    {"frmTransDetails|as opened|qvPayCheck/1", {Why::NoRows, "the check's stub lines, blank until a check is chosen"}},
    {"frmTransDetails|as opened|qvlv", {Why::NoRows, kNoData}},
};

class HighlightedRow : public SessionWalk {
protected:
    // What the window shows beside the list: its labels, boxes and other lists.
    static QStringList Beside(QWidget* window, QWidget* control) {
        QStringList shown;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || w == control || control->isAncestorOf(w))
                continue;
            const QString name = w->objectName() + ": ";
            if (auto* label = qobject_cast<QvLabel3*>(w))
                shown << name + label->Caption();
            else if (auto* l = qobject_cast<QLabel*>(w))
                shown << name + l->text();
            else if (auto* line = qobject_cast<QLineEdit*>(w))
                shown << name + line->text();
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
                shown << name + plain->toPlainText();
            else if (auto* rich = qobject_cast<QTextEdit*>(w))
                shown << name + rich->toPlainText();
            else if (auto* other = qobject_cast<QAbstractItemView*>(w); other && other->model() &&
                                                                         !qobject_cast<QComboBox*>(w->parentWidget()))
                for (int r = 0; r < other->model()->rowCount(other->rootIndex()); ++r)
                    shown << name + other->model()->index(r, 0, other->rootIndex()).data().toString();
        }
        return shown;
    }

    static void Click(const ListRows& rows, int row) {
        QTest::mouseClick(rows.view->viewport(), Qt::LeftButton, {}, rows.Point(row));
        QApplication::processEvents();
    }

    // The highlighted row is the current one, and the window shows beside the
    // list what a click on it shows (after a click on another row first, so
    // that the click on it is a change of row).
    void ExpectShownIsCurrent(QWidget* window, const ListRows& rows, const std::string& what) {
        const int current = rows.Current();
        const QList<int> one = current >= 0 ? QList<int>{current} : QList<int>{};
        EXPECT_EQ(rows.Highlighted(), one) << what << ": the row highlighted is not the current row " << current;
        if (current >= 0) {
            EXPECT_EQ(rows.ViewCurrent(), current) << what << ": the list's own current row is not the one commands act on";
        }
        if (current < 0 || current >= rows.Count() || rows.Count() < 2)
            return;
        const QStringList shown = Beside(window, rows.control);
        Click(rows, current == 0 ? 1 : 0);
        Click(rows, current);
        const QStringList clicked = Beside(window, rows.control);
        EXPECT_EQ(shown, clicked) << what << ": what shows beside the list is not its current row's\n"
                                  << Differing(shown, clicked);
    }

    // The window and the list shown again as the walk had them, after a command
    // that showed another window or pane; false when the list is gone.
    bool Restore(QWidget* window, const State& state, const ListRows& rows) {
        if (const int index = ModuleIndex(); index >= 0 && main->frmCur() != window)
            ShowModule(index);
        if (!window->isVisible()) {
            window->show();
            Activate(window);
        }
        // A command that ended the state (a sheet's Update ends its editing) has it shown again.
        if (!rows.view->isVisible() || !rows.view->isEnabled())
            state.show();
        // A dialog a command opened and closed leaves the window inactive: the keys go nowhere.
        if (QApplication::activeWindow() != window->window())
            Activate(window->window());
        return rows.view->isVisible() && rows.view->isEnabled() && rows.Count() > 0;
    }

    // Runs one command on the row `row` (chosen by a click first) and checks what shows after it.
    void Command(QWidget* window, const State& state, const ListRows& rows, const std::string& what,
                 const std::function<void(int row)>& command) {
        // A list that a command before emptied, disabled or took away fails here: no command is skipped unsaid.
        if (!Restore(window, state, rows)) {
            ADD_FAILURE() << what << ": the list is gone, empty or disabled before the command";
            return;
        }
        const int row = std::min(commandRow, rows.Count() - 1);
        Click(rows, row);
        command(row);
        QApplication::processEvents();
        if (!Restore(window, state, rows)) {
            ADD_FAILURE() << what << ": the list is gone, empty or disabled after the command";
            return;
        }
        ExpectShownIsCurrent(window, rows, what);
    }

    // The row the commands are given on: of the first rows after the top one,
    // one whose details differ from the top one's (a command that shows the
    // top row's details and then selects its row again by code shows on it),
    // and of those the one whose menu offers the most items (a sheet's
    // question, which moves, not a heading or spacer); then the last (a move
    // up from the bottom, a delete of the last row).
    int commandRow = 0;

    int RowToWalk(QWidget* window, const ListRows& rows) {
        const int count = rows.Count();
        if (count < 3)
            return std::min(1, count - 1);
        Click(rows, 0);
        const QStringList top = Beside(window, rows.control);
        int chosen = 1;
        std::pair<bool, qsizetype> best{false, -1};
        for (int row = 1; row < std::min(count, 8); ++row) {
            Click(rows, row);
            const bool differs = Beside(window, rows.control) != top;
            const auto items = MenuItems(quorvtest::RightClick(popups, rows.view->viewport(), rows.Point(row))).size();
            if (std::pair{differs, items} > best) {
                chosen = row;
                best = {differs, items};
            }
        }
        return chosen;
    }

    // Works the list on that row and on its last, then clicks the row it had
    // again, so that the lists that follow it show what the state showed (the
    // last pay period, "Daily", empties the pay dates); false when it could
    // not (no rows, disabled).
    bool WalkList(QWidget* window, const State& state, const ListRows& rows, const std::string& name) {
        if (!rows.view->isEnabled() || rows.Count() < 1)
            return false;
        const int had = rows.Current();
        commandRow = RowToWalk(window, rows);
        if (!WalkListOnRow(window, state, rows, name + " (row " + std::to_string(commandRow + 1) + ")"))
            return false;
        if (rows.Count() > 2 && rows.Count() - 1 != commandRow) {
            commandRow = rows.Count() - 1;
            WalkListOnRow(window, state, rows, name + " (last row)");
        }
        if (had >= 0 && Restore(window, state, rows) && had < rows.Count())
            Click(rows, had);
        return true;
    }

    bool WalkListOnRow(QWidget* window, const State& state, const ListRows& rows, const std::string& name) {
        if (!rows.view->isEnabled() || rows.Count() < 1)
            return false;
        Command(window, state, rows, name + ": a click", [](int) {});
        Command(window, state, rows, name + ": a right click, its menu closed", [&](int row) {
            quorvtest::RightClick(popups, rows.view->viewport(), rows.Point(row));
        });
        const auto rightClickMenus = [&] {
            Click(rows, std::min(commandRow, rows.Count() - 1));
            return MenuItems(quorvtest::RightClick(popups, rows.view->viewport(), rows.Point(rows.Current() < 0 ? 0 : rows.Current())));
        };
        for (const QString& item : rightClickMenus())
            Command(window, state, rows, name + ": " + item.toStdString() + " by a right click", [&](int row) {
                ChooseItem choose(item);
                quorvtest::RightClick(popups, rows.view->viewport(), rows.Point(row));
            });
        QStringList keyItems;
        if (Restore(window, state, rows)) {
            Click(rows, std::min(commandRow, rows.Count() - 1));
            if (rows.view->hasFocus())
                keyItems = MenuItems(quorvtest::KeyMenus(popups, Qt::Key_Menu));
        }
        Command(window, state, rows, name + ": the menu key, its menu closed", [&](int) {
            if (rows.view->hasFocus())
                quorvtest::KeyMenus(popups, Qt::Key_Menu);
        });
        for (const QString& item : keyItems)
            Command(window, state, rows, name + ": " + item.toStdString() + " by the menu key", [&](int) {
                if (!rows.view->hasFocus())
                    return;
                ChooseItem choose(item);
                quorvtest::KeyMenus(popups, Qt::Key_Menu);
            });
        Command(window, state, rows, name + ": a double click", [&](int row) {
            QTest::mouseDClick(rows.view->viewport(), Qt::LeftButton, {}, rows.Point(row));
        });
        for (const Key& key : kKeys)
            Command(window, state, rows, name + ": " + key.name, [&](int) {
                if (rows.view->hasFocus())
                    QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
            });
        msgBoxes.clear();
        return true;
    }
};

TEST_P(HighlightedRow, AfterEveryCommandTheHighlightedRowIsCurrentAndShown) {
    QStringList unworked;
    int worked = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        shelltest::AnswerWithAChangeOfMind();
        for (const State& state : States(window)) {
            state.show();
            // Each list of the state once, by its control (a command may show another state's lists).
            QList<ListRows> lists;
            for (QAbstractItemView* view : RowLists(window))
                lists << ListRows{modControls::OwningControl(view, window), view};
            for (const ListRows& rows : lists) {
                // A control of several lists (the worksheet's days) names each by its own.
                QString control = rows.control->objectName();
                const QList<QTreeView*> days = rows.control->findChildren<QTreeView*>();
                if (days.size() > 1)
                    control += "/" + QString::number(days.indexOf(qobject_cast<QTreeView*>(rows.view)));
                const std::string name = Form().toStdString() + "|" + state.name + "|" + control.toStdString();
                if (!rows.view->isVisible())
                    state.show();
                if (const auto stated = kExceptions.find(name); stated != kExceptions.end()) {
                    const bool holds = stated->second.why == Why::NoRows ? rows.Count() == 0 : !rows.view->isEnabled();
                    EXPECT_TRUE(holds) << name << ": no longer " << (stated->second.why == Why::NoRows ? "empty" : "disabled")
                                       << " (" << stated->second.reason << "): walk it";
                    continue;
                }
                if (WalkList(window, state, rows, name))
                    ++worked;
                else
                    unworked << QString::fromStdString(name) + (rows.Count() == 0 ? " (no rows)" : " (disabled)");
            }
        }
    });
    if (!shown) {
        // A window of the assistant's is walked in her session: there it must open.
        const auto why = kNotShownInTheSession.find(Form());
        ASSERT_TRUE(User() == "Master" && why != kNotShownInTheSession.end()) << "the walk did not show the window";
        GTEST_SKIP() << why->second.toStdString();
    }
    EXPECT_TRUE(unworked.isEmpty()) << "lists shown that the walk could not work and that are no stated exception:\n"
                                    << unworked.join('\n').toStdString();
    RecordProperty("Lists", worked);
}

INSTANTIATE_TEST_SUITE_P(Session, HighlightedRow, ::testing::ValuesIn(SessionForms()), ParamName);

// New on the evaluation factors, with an option current (chosen by a click),
// from the button, the frame's menu by a right click and by the menu key: the
// factor above the options is current and its guidelines show while the editor
// is up, and still after Cancel.
class NewFactor : public HighlightedRow {};

TEST_P(NewFactor, WithAnOptionCurrentTheFactorAboveTheOptionsIsCurrentFirst) {
    auto* employees = qobject_cast<modEmployees::frmMDIEmployees*>(ShowModule(ModuleIndex()));
    ASSERT_NE(employees, nullptr);
    QTest::mouseClick(employees->qvcmd.at(2), Qt::LeftButton);
    QApplication::processEvents();
    QvListCheck3* factors = employees->qvlstchk[300];
    ASSERT_TRUE(factors->isVisible());
    const ListRows rows{factors, factors->InnerList()};
    const int count = rows.Count();
    ASSERT_GE(count, 5);
    Click(rows, count - 4);
    const QString guidelines = employees->qvtxtm[300]->Text();
    for (const char* way : {"button", "right click", "menu key"}) {
        SCOPED_TRACE(way);
        Click(rows, count - 2);
        ASSERT_NE(employees->qvtxtm[300]->Text(), guidelines);
        int current = -1;
        QList<int> highlighted;
        QString shownWhileAsked;
        onModal([&](QDialog*) {
            current = rows.Current();
            highlighted = rows.Highlighted();
            shownWhileAsked = employees->qvtxtm[300]->Text();
            return int(QDialog::Rejected);
        });
        if (std::string(way) == "button") {
            QTest::mouseClick(employees->qvcmd.at(303), Qt::LeftButton);
        } else {
            popups.choose("&New Evaluation Factor...");
            if (std::string(way) == "right click")
                quorvtest::RightClick(popups, factors->InnerList()->viewport(), rows.Point(count - 2));
            else
                quorvtest::KeyMenus(popups, Qt::Key_Menu);
        }
        QApplication::processEvents();
        EXPECT_EQ(dropModalHandlers(), 0u) << "the editor did not open";
        EXPECT_EQ(current, count - 4);
        EXPECT_EQ(highlighted, QList<int>{count - 4});
        EXPECT_EQ(shownWhileAsked, guidelines);
        EXPECT_EQ(rows.Count(), count);
        ExpectShownIsCurrent(employees, rows, std::string(way) + ", Cancel");
        Activate(main);
        EXPECT_EQ(rows.Current(), count - 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Session, NewFactor, ::testing::Values(QString("frmMDIEmployees")), ParamName);

} // namespace
