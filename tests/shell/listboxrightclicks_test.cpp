// Every list box of every window of a running session that pops a menu for
// it: with a row selected, a right click on another row and one below the
// rows leave the selection where it was, and each item of the menu then
// chosen does what it does after a right click on the selected row itself
// (the same questions and dialogs, answered as a user who changes his mind
// answers), with the highlight still on that row. And every list box: a left,
// a double and a right click below its rows leave its row selected, say
// nothing and leave the window's commands as they were.
#include "changeofmind.h"
#include "listwalk.h"

#include "controls/qvlist3.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/ui/popupmenu.h"
#include "support/rightclick.h"

#include <QDialog>
#include <QMenu>
#include <QTest>
#include <functional>
#include <utility>

using namespace registrywalk;

namespace {

// What a command said and showed: its questions and the dialogs it opened,
// each answered Cancel, No or Esc.
class Said {
public:
    Said() {
        msgBox_ = vb::SetMsgBoxHandler([this](const vb::MsgBoxCall& call) {
            lines << "box: " + call.prompt;
            return shelltest::ChangeOfMindAnswer(call.buttons);
        });
        modal_ = vb::SetModalHandler([this](QDialog* dialog) {
            lines << "dialog: " + QString::fromLatin1(dialog->metaObject()->className()) + " " + dialog->windowTitle();
            return int(QDialog::Rejected);
        });
    }
    ~Said() {
        vb::SetMsgBoxHandler(msgBox_);
        vb::SetModalHandler(modal_);
    }
    Said(const Said&) = delete;
    Said& operator=(const Said&) = delete;
    QStringList lines;

private:
    vb::MsgBoxHandler msgBox_;
    vb::ModalHandler modal_;
};

// The item of the first menu popped chosen when shown enabled; the rows the
// list showed selected while that menu was up.
class ChooseItem {
public:
    ChooseItem(const QString& caption, const ListRows& rows) {
        popup_ = vb::SetPopupHandler([this, caption, rows](QMenu* menu, const QPoint&) -> QAction* {
            if (std::exchange(popped, true))
                return nullptr;
            whileUp = rows.Highlighted();
            for (QAction* a : menu->actions())
                if (a->isVisible() && a->text() == caption) {
                    enabled = a->isEnabled();
                    return enabled ? a : nullptr;
                }
            return nullptr;
        });
    }
    ~ChooseItem() { vb::SetPopupHandler(popup_); }
    ChooseItem(const ChooseItem&) = delete;
    ChooseItem& operator=(const ChooseItem&) = delete;
    bool popped = false;
    bool enabled = false;
    QList<int> whileUp;

private:
    vb::PopupHandler popup_;
};

class ListBoxWalk : public ListWalk {
protected:
    static void Click(const ListRows& rows, int row) {
        QTest::mouseClick(rows.view->viewport(), Qt::LeftButton, {}, rows.Point(row));
        QApplication::processEvents();
    }

    // A point of the list below its last row, when the list shows one.
    static std::optional<QPoint> BelowTheRows(const ListRows& rows) {
        const QRect last = rows.view->visualRect(rows.At(rows.Count() - 1));
        const QPoint below(last.left() + 4, last.bottom() + 6);
        if (below.y() >= rows.view->viewport()->height() - 2)
            return std::nullopt;
        return below;
    }
};

class ListBoxRightClicks : public ListBoxWalk {
protected:

    // The row `selected` chosen by a click, the item chosen from the menu of a
    // right click at `at`: what it said, or nothing when no menu offered it.
    std::optional<QStringList> Choose(QWidget* window, const State& state, const ListRows& rows, int selected,
                                      QPoint at, const QString& item, const std::string& what) {
        if (!Restore(window, state, rows)) {
            ADD_FAILURE() << what << ": the list is gone, short or disabled before the right click";
            return std::nullopt;
        }
        Click(rows, selected);
        Said said;
        ChooseItem choose(item, rows);
        quorvtest::RightClick(popups, rows.view->viewport(), at);
        QApplication::processEvents();
        if (!choose.popped || !choose.enabled) {
            ADD_FAILURE() << what << ": " << (choose.popped ? "the item is greyed" : "no menu popped");
            return std::nullopt;
        }
        EXPECT_EQ(choose.whileUp, QList<int>{selected}) << what << ": the highlight moved before the menu";
        if (Restore(window, state, rows)) {
            EXPECT_EQ(rows.Highlighted(), QList<int>{selected}) << what << ": the highlight moved";
            EXPECT_EQ(rows.Current(), selected) << what << ": the list's selected row moved";
        }
        return said.lines;
    }

    // Each item of the menu a right click on the selected row pops: the same
    // after a right click on another row and below the rows.
    void WalkList(QWidget* window, const State& state, const ListRows& rows, const std::string& name) {
        const int selected = 0;
        Click(rows, selected);
        QStringList items;
        for (const quorvtest::PopupCall& call :
             quorvtest::RightClick(popups, rows.view->viewport(), rows.Point(selected)).windowMenus)
            for (const QString& item : call.items)
                if (item != "-" && !item.startsWith('[') && !item.endsWith(" >") && item != "What's This?")
                    items << item;
        std::vector<std::pair<std::string, QPoint>> elsewhere{{"a right click on row 2", rows.Point(1)}};
        if (const auto below = BelowTheRows(rows))
            elsewhere.push_back({"a right click below the rows", *below});
        for (const QString& item : items) {
            const std::string what = name + ": " + item.toStdString();
            const auto onRow = Choose(window, state, rows, selected, rows.Point(selected), item, what + " on its row");
            if (!onRow)
                continue;
            for (const auto& [how, at] : elsewhere) {
                const auto there = Choose(window, state, rows, selected, at, item, what + " after " + how);
                if (there) {
                    EXPECT_EQ(*there, *onRow) << what << " after " << how
                                              << ": does not act on the row selected before\n"
                                              << Differing(*there, *onRow);
                }
            }
        }
    }
};

TEST_P(ListBoxRightClicks, AMenuCommandActsOnTheRowSelectedBeforeTheRightClick) {
    WalkLists([](QWidget* control) { return qobject_cast<QvList3*>(control) != nullptr; },
              [this](QWidget* window, const State& state, const ListRows& rows, const std::string& name) {
                  WalkList(window, state, rows, name);
              });
}

INSTANTIATE_TEST_SUITE_P(Session, ListBoxRightClicks, ::testing::ValuesIn(SessionForms()), ParamName);

class ListBoxClicksBelowTheRows : public ListBoxWalk {
protected:
    void WalkList(QWidget* window, const State& state, const ListRows& rows, const std::string& name) {
        const auto below = BelowTheRows(rows);
        if (!below)
            return;  // the rows fill the list: there is no room below them
        const struct {
            const char* name;
            std::function<void(QWidget* viewport, QPoint at)> click;
        } clicks[] = {
            {"a left click", [](QWidget* v, QPoint at) { QTest::mouseClick(v, Qt::LeftButton, {}, at); }},
            {"a double click", [](QWidget* v, QPoint at) { QTest::mouseDClick(v, Qt::LeftButton, {}, at); }},
            {"a right click", [this](QWidget* v, QPoint at) { quorvtest::RightClick(popups, v, at); }},
        };
        for (const auto& click : clicks) {
            const std::string what = name + ": " + click.name + " below the rows";
            if (!Restore(window, state, rows)) {
                ADD_FAILURE() << what << ": the list is gone, short or disabled before the click";
                return;
            }
            const int selected = 1;
            Click(rows, selected);
            const QStringList before = Commands(window, rows);
            Said said;
            click.click(rows.view->viewport(), *below);
            QApplication::processEvents();
            EXPECT_EQ(said.lines, QStringList()) << what << ": said or showed something";
            if (!Restore(window, state, rows)) {
                ADD_FAILURE() << what << ": the list is gone, short or disabled after the click";
                return;
            }
            EXPECT_EQ(rows.Highlighted(), QList<int>{selected}) << what << ": the highlight moved";
            EXPECT_EQ(rows.Current(), selected) << what << ": the list's selected row moved";
            const QStringList after = Commands(window, rows);
            EXPECT_EQ(after, before) << what << ": the commands changed\n" << Differing(before, after);
        }
    }
};

TEST_P(ListBoxClicksBelowTheRows, LeaveTheRowSelectedAndTheCommandsAsTheyWere) {
    WalkLists([](QWidget* control) { return qobject_cast<QvList3*>(control) != nullptr; },
              [this](QWidget* window, const State& state, const ListRows& rows, const std::string& name) {
                  WalkList(window, state, rows, name);
              });
}

INSTANTIATE_TEST_SUITE_P(Session, ListBoxClicksBelowTheRows, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
