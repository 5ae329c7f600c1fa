// Tab in every open drop-down of every window of a running session, pressed as
// the user presses it: the list opened by Alt+Down, the next line highlighted
// by Down (Up from the last), then Tab. The list closes, the line is taken with
// one Click (a line the chooser counts as no choice changes nothing), and the
// focus goes on to the next control, as Tab on the closed box does.
#include "changeofmind.h"
#include "keyboard.h"
#include "sessionwalk.h"
#include "walknames.h"

#include "controls/qvcombo.h"
#include "controls/qvcontrol.h"
#include "controls/tabkeys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QTest>

using namespace registrywalk;

namespace {

using shelltest::PressKey;

bool Holds(const QWidget* control, const QWidget* focus) {
    return focus && control && (focus == control || control->isAncestorOf(focus));
}

class DropDownTab : public SessionWalk {
protected:
    // Each drop-down of the page that Tab reaches: opened, moved, left by Tab.
    int LeaveEach(QWidget* window, const std::string& where) {
        int left = 0;
        QList<QPointer<QComboBox>> combos;
        for (QComboBox* combo : window->findChildren<QComboBox*>())
            combos << combo;
        for (const QPointer<QComboBox>& combo : combos) {
            if (!combo || !combo->isVisible() || !combo->isEnabled() || combo->count() < 2 ||
                combo->window() != window->window())
                continue;
            QWidget* scope = modControls::TabScope(combo);
            const QList<QWidget*> stops = modControls::TabStops(scope);
            QWidget* control = modControls::ControlHolding(stops, combo);
            if (!control)
                continue;  // a box Tab does not reach (a grid's cell editor)
            const std::string what = "the drop-down of " + PlaceOf(control) + where;
            combo->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!Holds(combo, QApplication::focusWidget()))
                continue;
            PressKey(Qt::Key_Down, Qt::AltModifier);
            QAbstractItemView* list = combo->view();
            if (!list->isVisible()) {
                ADD_FAILURE() << what << ": Alt+Down did not open it";
                continue;
            }
            const int from = list->currentIndex().row();
            PressKey(from + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
            const int row = list->currentIndex().row();
            auto* chooser = qobject_cast<QvComboBase*>(control);
            const bool choice = !chooser || chooser->IsChoice(row);
            int clicks = 0;
            if (chooser)
                QObject::connect(chooser, &QvControl::Click, chooser, [&clicks] { ++clicks; });
            const qsizetype at = stops.indexOf(control);
            QWidget* next = stops[(at + 1) % stops.size()];
            PressKey(Qt::Key_Tab);
            if (chooser)
                QObject::disconnect(chooser, &QvControl::Click, chooser, nullptr);
            ++left;
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << what << ": Tab left the list open";
            if (!combo)
                continue;
            EXPECT_FALSE(list->isVisible()) << what << ": Tab left the list open";
            if (choice)
                EXPECT_EQ(combo->currentIndex(), row) << what << ": Tab did not take line " << row;
            if (chooser)
                EXPECT_EQ(clicks, choice ? 1 : 0) << what << ": Clicks run by Tab";
            QWidget* focus = QApplication::focusWidget();
            EXPECT_FALSE(Holds(combo, focus)) << what << ": Tab kept the focus in the box";
            // Where the choice changed nothing of the page, the next control in the order has it.
            if (modControls::TabStops(scope) == stops && stops.size() > 1)
                EXPECT_TRUE(Holds(next, focus)) << what << ": Tab went to " << (focus ? PlaceOf(focus) : "nothing")
                                                << ", not " << PlaceOf(next);
            msgBoxes.clear();
        }
        return left;
    }
};

TEST_P(DropDownTab, TabInAnOpenDropDownTakesTheLineAndGoesOn) {
    int left = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        shelltest::AnswerWithAChangeOfMind();
        for (const State& state : States(window)) {
            state.show();
            msgBoxes.clear();
            left += LeaveEach(window, " (" + state.name + ")");
        }
    });
    if (!shown)
        GTEST_SKIP() << "not a window of the session";
    RecordProperty("Left", left);
}

INSTANTIATE_TEST_SUITE_P(Session, DropDownTab, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
