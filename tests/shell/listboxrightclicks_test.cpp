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
#include <QScrollBar>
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

// Every list box and check-box list with more rows than it shows, scrolled so
// that a row is cut at its bottom edge (and at its top, where a scroll position
// shows one): a click on that row's words, on its check box where it has one,
// a double click, a Ctrl+click while another row is chosen and one on the row
// chosen. The row pressed is the row chosen; each Click, DblClick and ItemCheck
// the list raises names it; no other row's mark changes, and the row pressed
// changes its own only by a click on its box, as nothing the window asked
// undid it; the row then stands whole in view. The window's questions and
// dialogs are answered as a user who changes his mind answers.
class ListBoxPressesOnARowShownInPart : public ListBoxWalk {
protected:
    // More rows than the lists show: ten taxes, a dozen assistants (their
    // document folders with them), eighteen routines and as many contacts.
    void AddRows() override {
        ListBoxWalk::AddRows();
        QString taxes;
        for (const char* tax : {"City", "County", "Transit", "Local", "Union"})
            taxes += QString(tax) + QString("|").repeated(9);
        db->Execute("UPDATE [Tax Settings] SET [OtherWithholdings] = ?", {taxes});
        for (const char* name : {"Cleo", "Dora", "Emma", "Faye", "Gina", "Hope", "Iris", "June", "Kate", "Lena"})
            AddAssistant(name, Cents(1250), Cents(1875), kFederalList);
        for (int i = 1; i <= 15; ++i) {
            const QString routine = QString("Chore %1").arg(i, 2, 10, QChar('0'));
            db->Execute("INSERT INTO [Routines] ([name], [Description], [category]) VALUES (?, ?, 'Meals|')",
                        {routine, routine + " text"});
            db->Execute("INSERT INTO [Contacts] ([first_name], [last_name]) VALUES (?, 'Neighbour')",
                        {QString("Contact %1").arg(i, 2, 10, QChar('0'))});
        }
    }
    struct Cut {
        int row = -1;
        QPoint text, box;
    };
    // The list scrolled so that a row is cut at its bottom edge (or at its top),
    // that row and the points of its visible part on its words and its box.
    static Cut ScrolledToACutRow(QvListBase* list, bool atTop) {
        QListWidget* view = list->InnerList();
        QScrollBar* bar = view->verticalScrollBar();
        const QRect area = view->viewport()->rect();
        for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
            bar->setValue(value);
            for (int i = 0; i < view->count(); ++i) {
                const QRect r = view->visualItemRect(view->item(i));
                const QRect shown = r.intersected(area);
                if (shown.height() < 3 || shown.height() == r.height() || (r.top() < 0) != atTop)
                    continue;
                const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
                const int box = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view);
                const int textLeft = r.left() + (qobject_cast<QvListCheck3*>(list) ? 2 * margin + box : margin);
                const int y = shown.center().y();
                return {i, QPoint(std::min(textLeft + 6, area.right() - 1), y), QPoint(r.left() + margin + box / 2, y)};
            }
            if (!atTop)
                break; // from the top: the first row cut at the bottom
        }
        return {};
    }
    static QList<int> Marks(QvListBase* list) {
        QList<int> marks;
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->Selected(i))
                marks << i;
        return marks;
    }
    static void DoubleClick(QWidget* viewport, QPoint at) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }

    void WalkList(QWidget* window, const State& state, const ListRows& rows, const std::string& name) {
        auto* list = qobject_cast<QvListBase*>(rows.control);
        ASSERT_NE(list, nullptr) << name;
        const bool check = qobject_cast<QvListCheck3*>(list) != nullptr;
        enum How { Words, Box, Double, CtrlOther, CtrlChosen };
        const struct {
            const char* name;
            How how;
        } presses[] = {{"a click on its words", Words},
                       {"a click on its box", Box},
                       {"a Ctrl+click while another row is chosen", CtrlOther},
                       {"a Ctrl+click on the row chosen", CtrlChosen},
                       {"a double click", Double}}; // last: it may close the window
        for (const bool atTop : {false, true})
            for (const auto& press : presses) {
                if (press.how == Box && !check)
                    continue;
                const std::string what = name + ": the row cut at the " + (atTop ? "top, " : "bottom, ") + press.name;
                if (!Restore(window, state, rows)) {
                    ADD_FAILURE() << what << ": the list is gone, short or disabled before the press";
                    return;
                }
                QListWidget* view = list->InnerList();
                Cut cut = ScrolledToACutRow(list, atTop);
                if (cut.row < 0) {
                    if (!atTop)
                        return; // every row shows whole
                    break;      // the list scrolls by whole rows: its top row is never cut
                }
                ++cutRows;
                // Another row chosen first (the row cut for a press on the row chosen),
                // as the keys choose it, then the list scrolled to the cut row again.
                const int chosen = press.how == CtrlChosen ? cut.row : (cut.row == 0 ? 1 : 0);
                if (list->ListIndex() != chosen) {
                    Said quiet;
                    list->setListIndex(chosen);
                    QApplication::processEvents();
                }
                if (!Restore(window, state, rows)) {
                    ADD_FAILURE() << what << ": the list is gone, short or disabled after a row was chosen";
                    return;
                }
                const int row = cut.row;
                cut = ScrolledToACutRow(list, atTop);
                if (cut.row != row) {
                    ADD_FAILURE() << what << ": the row cut moved from " << row << " to " << cut.row
                                  << " once another row was chosen";
                    continue;
                }
                const QList<int> before = Marks(list);
                QStringList raised;
                QObject context;
                QObject::connect(list, &QvControl::Click, &context,
                                 [&] { raised << QString("Click at %1").arg(list->ListIndex()); });
                QObject::connect(list, &QvControl::DblClick, &context,
                                 [&] { raised << QString("DblClick at %1").arg(list->ListIndex()); });
                if (auto* c = qobject_cast<QvListCheck3*>(list))
                    QObject::connect(c, &QvListCheck3::ItemCheck, &context,
                                     [&](int16_t& item) { raised << QString("ItemCheck %1").arg(item); });
                Said said;
                QWidget* viewport = view->viewport();
                switch (press.how) {
                case Words:
                    QTest::mouseClick(viewport, Qt::LeftButton, {}, cut.text);
                    break;
                case Box:
                    QTest::mouseClick(viewport, Qt::LeftButton, {}, cut.box);
                    break;
                case Double:
                    DoubleClick(viewport, cut.text);
                    break;
                case CtrlOther:
                case CtrlChosen:
                    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, cut.text);
                    break;
                }
                QApplication::processEvents();
                // The choice (the first Click), each DblClick and ItemCheck name the row
                // pressed; a Click after them is the window's own doing (a list filled again).
                const QString r = QString::number(row);
                for (int i = 0; i < raised.size(); ++i)
                    if (i == 0 || !raised[i].startsWith("Click"))
                        EXPECT_TRUE(raised[i].endsWith(" " + r))
                            << what << ": " << raised[i].toStdString() << ", not at row " << row
                            << "\n  raised: " << raised.join(", ").toStdString();
                if (!window->isVisible())
                    return; // the double click chose the row and closed the window
                if (!rows.view->isVisible())
                    continue; // the press showed another pane
                EXPECT_EQ(list->ListIndex(), row) << what << ": another row chosen";
                if (check) {
                    QList<int> after = Marks(list), others = before;
                    after.removeAll(row);
                    others.removeAll(row);
                    EXPECT_EQ(after, others) << what << ": another row's box changed";
                    const bool wasTicked = before.contains(row), isTicked = Marks(list).contains(row);
                    const bool toggles = press.how == Box && !static_cast<QvListCheck3*>(list)->Locked();
                    if (said.lines.isEmpty())
                        EXPECT_EQ(isTicked, toggles ? !wasTicked : wasTicked)
                            << what << ": the row's box " << (toggles ? "did not change" : "changed");
                } else {
                    EXPECT_EQ(Marks(list), QList<int>{row}) << what << ": not that row alone selected";
                }
                EXPECT_TRUE(QTest::qWaitFor([&] {
                    return view->viewport()->rect().contains(view->visualItemRect(view->item(row)));
                })) << what
                    << ": the row is not whole in view";
            }
    }
    int cutRows = 0;
};

TEST_P(ListBoxPressesOnARowShownInPart, ChooseTickAndOpenThatRow) {
    WalkLists([](QWidget* control) { return qobject_cast<QvListBase*>(control) != nullptr; },
              [this](QWidget* window, const State& state, const ListRows& rows, const std::string& name) {
                  WalkList(window, state, rows, name);
              });
    RecordProperty("CutRows", cutRows);
}

INSTANTIATE_TEST_SUITE_P(Session, ListBoxPressesOnARowShownInPart, ::testing::ValuesIn(SessionForms()), ParamName);

// Every list box and check-box list: with the row below chosen, a press on the
// last pixel row of a row shown whole, dragged 3 pixels down into the next row
// and back, released on the row pressed. That row is the one chosen: the last
// Click names it, it is the list's current row (where Down goes on from) and,
// in a list box, the one row selected; no check box changes. The window's
// questions and dialogs are answered as a user who changes his mind answers.
class ListBoxPressesDraggedOffARowAndBack : public ListBoxWalk {
protected:
    void WalkList(QWidget* window, const State& state, const ListRows& rows, const std::string& name) {
        auto* list = qobject_cast<QvListBase*>(rows.control);
        ASSERT_NE(list, nullptr) << name;
        const std::string what = name + ": a press dragged onto the next row and back";
        QListWidget* view = list->InnerList();
        const QRect area = view->viewport()->rect();
        const auto whole = [&](int row) { return area.contains(view->visualItemRect(view->item(row))); };
        // The first row shown whole whose next row is shown whole too, that next row chosen.
        view->scrollToTop();
        int row = 0;
        while (row + 1 < view->count() && !(whole(row) && whole(row + 1)))
            ++row;
        if (row + 1 >= view->count())
            return; // no two rows shown whole: the press on a row shown in part is walked above
        {
            Said quiet;
            list->setListIndex(row + 1);
            QApplication::processEvents();
        }
        if (!Restore(window, state, rows)) {
            ADD_FAILURE() << what << ": the list is gone, short or disabled after a row was chosen";
            return;
        }
        view->scrollToTop();
        if (!whole(row) || !whole(row + 1)) {
            ADD_FAILURE() << what << ": the rows moved once the row below was chosen";
            return;
        }
        ++dragged;
        const QRect pressed = view->visualItemRect(view->item(row));
        const QPoint at(std::min(pressed.left() + 40, area.right() - 1), pressed.bottom());
        QList<int> before;
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->Selected(i))
                before << i;
        QStringList raised;
        QObject context;
        QObject::connect(list, &QvControl::Click, &context,
                         [&] { raised << QString("Click at %1").arg(list->ListIndex()); });
        Said said;
        QWidget* viewport = view->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseMove(viewport, at + QPoint(0, 3));
        QTest::mouseMove(viewport, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        if (!window->isVisible() || !rows.view->isVisible())
            return; // a Click closed the window or showed another pane
        EXPECT_EQ(raised.value(raised.size() - 1), QString("Click at %1").arg(row))
            << what
            << ": the last Click does not name the row released on\n  raised: " << raised.join(", ").toStdString()
            << "\n  said: " << said.lines.join(" | ").toStdString();
        EXPECT_EQ(list->ListIndex(), row) << what << ": another row chosen";
        EXPECT_EQ(rows.ViewCurrent(), row) << what << ": the current row, where Down goes on from, is another";
        if (qobject_cast<QvListCheck3*>(list)) {
            QList<int> after;
            for (int i = 0; i < list->ListCount(); ++i)
                if (list->Selected(i))
                    after << i;
            EXPECT_EQ(after, before) << what << ": a check box changed";
        } else {
            EXPECT_EQ(rows.Highlighted(), QList<int>{row}) << what << ": not that row alone selected";
        }
    }
    int dragged = 0;
};

TEST_P(ListBoxPressesDraggedOffARowAndBack, ChooseTheRowReleasedOn) {
    WalkLists([](QWidget* control) { return qobject_cast<QvListBase*>(control) != nullptr; },
              [this](QWidget* window, const State& state, const ListRows& rows, const std::string& name) {
                  WalkList(window, state, rows, name);
              });
    RecordProperty("Dragged", dragged);
}

INSTANTIATE_TEST_SUITE_P(Session, ListBoxPressesDraggedOffARowAndBack, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
