#pragma once
// The walks that work each list of rows of a kind (report lists, list boxes)
// in every state of every window of a running session, with two rows or more.
#include "rowlists.h"
#include "sessionwalk.h"

#include "controls/qvcontrol.h"

#include <functional>
#include <string>

namespace registrywalk {

class ListWalk : public SessionWalk {
protected:
    // The window and the list shown again as the walk had them, after a
    // command that showed another window, pane or state; false when the list
    // is gone, disabled or holds fewer than two rows.
    bool Restore(QWidget* window, const State& state, const ListRows& rows) {
        if (const int index = ModuleIndex(); index >= 0 && main->frmCur() != window)
            ShowModule(index);
        if (!rows.view->isVisible() || !rows.view->isEnabled())
            state.show();
        if (QApplication::activeWindow() != window->window())
            Activate(window->window());
        return rows.view->isVisible() && rows.view->isEnabled() && rows.Count() >= 2;
    }

    // `walk` on each list of the window whose control is of the kind, named
    // "form|state|control", after `prepare` on the window as it opened. A list
    // with fewer than two rows has no other row to go to and is passed over (the
    // row-command walk names each empty list and why it is empty). The number
    // walked is recorded as the test's "Lists"; a window not shown skips.
    void WalkLists(const std::function<bool(QWidget* control)>& ofKind,
                   const std::function<void(QWidget* window, const State&, const ListRows&, const std::string&)>& walk,
                   const std::function<void(QWidget* window)>& prepare = {}) {
        int walked = 0;
        const bool shown = WithFormShown([&](QWidget* window) {
            if (prepare)
                prepare(window);
            for (const State& state : States(window)) {
                state.show();
                QList<ListRows> lists;
                for (QAbstractItemView* view : RowLists(window))
                    if (QWidget* control = modControls::OwningControl(view, window); control && ofKind(control))
                        lists << ListRows{control, view};
                for (const ListRows& rows : lists) {
                    if (!rows.view->isVisible())
                        state.show();
                    if (!rows.view->isVisible() || !rows.view->isEnabled() || rows.Count() < 2)
                        continue;
                    walk(window, state, rows,
                         Form().toStdString() + "|" + state.name + "|" + rows.control->objectName().toStdString());
                    ++walked;
                }
            }
        });
        if (!shown) {
            const auto why = kNotShownInTheSession.find(Form());
            ASSERT_TRUE(User() == "Master" && why != kNotShownInTheSession.end()) << "the walk did not show the window";
            GTEST_SKIP() << why->second.toStdString();
        }
        RecordProperty("Lists", walked);
    }
};

} // namespace registrywalk
