// Every list, grid, sheet and pane of every window of a running session, as the
// user reaches it: the menu key and a right click on it open exactly one menu,
// and Alt pressed and released alone opens at most one.
#include "sessionwalk.h"
#include "support/rightclick.h"

#include "controls/qvcontrol.h"
#include "shell/managerwindow.h"

#include <QAbstractItemView>
#include <QMenuBar>
#include <QTest>

using namespace registrywalk;

namespace {

class MenuKeys : public SessionWalk {};

// The program's controls that list rows or days.
const QStringList kListTypes = {"qvLV3",   "qvList3",     "qvListCheck3", "aoWrkSht",
                                "aoSchedule", "aoInterview", "aoPreferences"};

// A list, grid or sheet: the view inside it that takes the keyboard and the mouse.
struct ListTarget {
    QWidget* control;
    QAbstractItemView* view;
    std::string name;
};

QList<ListTarget> ListsOf(QWidget* window) {
    QList<ListTarget> lists;
    for (QWidget* w : modControls::WindowControls(window)) {
        // A read-only sheet is disabled, yet a right click reaches it.
        if (!w->isVisible() || w->size().isEmpty())
            continue;
        const QString type = modControls::ControlTypeName(w);
        QAbstractItemView* view = qobject_cast<QAbstractItemView*>(w);
        if (kListTypes.contains(type)) {
            for (QAbstractItemView* inner : w->findChildren<QAbstractItemView*>())
                if (inner->isVisible() && inner->focusPolicy() != Qt::NoFocus) {
                    view = inner;
                    break;
                }
        } else if (view && qobject_cast<QvControl*>(w->parentWidget())) {
            view = nullptr; // inside a control of the program: that control's own
        }
        if (!view || !view->isVisible() || view->focusPolicy() == Qt::NoFocus)
            continue;
        lists << ListTarget{w, view, (w->objectName() + " " + type).toStdString()};
    }
    return lists;
}

// A point of the pane's own background (no control under it), if any.
std::optional<QPoint> Background(QWidget* pane) {
    for (int y = 4; y < pane->height(); y += 8)
        for (int x = 4; x < pane->width(); x += 8)
            if (!pane->childAt(QPoint(x, y)))
                return QPoint(x, y);
    return std::nullopt;
}

// After Alt, the menu bar may hold the keyboard: Esc gives it back.
void LeaveMenuBar() {
    for (int i = 0; i < 2; ++i)
        if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget())) {
            QTest::keyClick(bar, Qt::Key_Escape);
            QApplication::processEvents();
        }
}

// The first row's text, where a click lands on the row and on nothing else of
// the list (not its scroll bar): none when the list is empty or covered there.
std::optional<QPoint> FirstRow(QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    if (!model || model->rowCount() == 0)
        return std::nullopt;
    const QRect row = view->visualRect(model->index(0, 0));
    if (row.isEmpty())
        return std::nullopt;
    const QPoint at = row.center();
    QWidget* hit = view->window()->childAt(view->viewport()->mapTo(view->window(), at));
    if (hit != view->viewport() && !view->viewport()->isAncestorOf(hit))
        return std::nullopt;
    return at;
}

TEST_P(MenuKeys, TheMenuKeyAndARightClickOpenOneMenuAndAltAtMostOne) {
    int checked = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        auto* manager = qobject_cast<modShell::QvManagerWindow*>(window);
        // A module window offers its pane's menu on every control.
        const bool offersMenu = qobject_cast<modShell::QvModuleWindow*>(window);
        for (const State& state : States(window)) {
            state.show();
            const std::string where = " (" + state.name + ")";
            for (const ListTarget& list : ListsOf(window)) {
                if (!list.view->isVisible())
                    continue;
                // The grid and the sheets have a menu of their own for a chosen row.
                const QString type = modControls::ControlTypeName(list.control);
                const std::optional<QPoint> row = FirstRow(list.view);
                const bool hasMenu = offersMenu || (row && list.view->isEnabled() &&
                                                    (type == "aoWrkSht" || type == "aoInterview" || type == "aoPreferences"));
                const auto expect = [&](const char* what, const quorvtest::RightClickMenus& menus, bool one) {
                    const std::string text = std::string(what) + " on " + list.name + where + ":\n" + menus.describe();
                    if (one)
                        EXPECT_EQ(menus.count(), 1u) << text;
                    else
                        EXPECT_LE(menus.count(), 1u) << text;
                };
                if (list.view->isEnabled()) {
                    // Its first row chosen by a click, as the user does before asking for its menu.
                    if (row)
                        QTest::mouseClick(list.view->viewport(), Qt::LeftButton, {}, *row);
                    list.view->setFocus(Qt::OtherFocusReason);
                    QApplication::processEvents();
                    if (list.view->hasFocus()) {
                        expect("menu key", quorvtest::KeyMenus(popups, Qt::Key_Menu), hasMenu);
                        list.view->setFocus(Qt::OtherFocusReason);
                        expect("Alt", quorvtest::KeyMenus(popups, Qt::Key_Alt, Qt::AltModifier), false);
                        LeaveMenuBar();
                    }
                }
                if (row && list.view->isVisible())
                    expect("right click", quorvtest::RightClick(popups, list.view->viewport(), row), hasMenu);
                ++checked;
            }
            if (!manager)
                continue;
            // The pane itself, where no control lies.
            const int pane = manager->ShownPane();
            QWidget* frame = manager->fra.count(pane) ? manager->fra.at(pane) : nullptr;
            if (!frame || !frame->isVisible())
                continue;
            if (const std::optional<QPoint> at = Background(frame)) {
                const quorvtest::RightClickMenus click = quorvtest::RightClick(popups, frame, at);
                EXPECT_EQ(click.count(), 1u) << "right click on the pane" << where << ":\n" << click.describe();
            }
        }
    });
    if (!shown)
        GTEST_SKIP() << "not a window of the session";
    RecordProperty("Checked", checked);
}

INSTANTIATE_TEST_SUITE_P(Session, MenuKeys, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace

