// Tab through every registered window in a running session: from each pane,
// tab page and wizard page, Tab presses reach every control the page shows
// that Tab can reach, OK and Cancel among them, and no two boxes hold the
// focus between them.
#include "changeofmind.h"
#include "sessionwalk.h"

#include "controls/qvcontrol.h"
#include "shell/modulewindow.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <climits>
#include <map>

namespace {

using namespace registrywalk;

// Controls that keep Tab for themselves, with why: the walk goes on from the
// control after them, as the user goes on with a click.
const std::map<QString, QString> kKeepTab = {
    {"qvWrkSht", "the needs worksheet grid moves from cell to cell by Tab"},
    {"qvSchedule", "the schedule grid moves from cell to cell by Tab"},
};

class TabRing : public SessionWalk {
protected:
    // The window's own controls that Tab reaches: shown, enabled, taking the
    // focus by Tab, not inside a module window it holds (walked on its own).
    static QList<QWidget*> Reachable(QWidget* window) {
        QList<QWidget*> controls;
        for (QWidget* w : modControls::WindowControls(window)) {
            bool inModule = false;
            for (const QWidget* o = w->parentWidget(); o && o != window; o = o->parentWidget())
                inModule = inModule || qobject_cast<const modShell::QvModuleWindow*>(o);
            if (inModule || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            if (modControls::OwningControl(w, window) != w)
                continue;  // a part of a control: the control is what Tab reaches
            controls << w;
        }
        // In the order Tab takes them.
        std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
            return modControls::ControlTabIndex(a).value_or(INT_MAX) < modControls::ControlTabIndex(b).value_or(INT_MAX);
        });
        return controls;
    }

    static QString Name(const QWidget* w) { return w ? w->objectName() : QStringLiteral("nothing"); }
};

TEST_P(TabRing, TabFromTheFirstControlReachesEveryControlOfThePage) {
    int pages = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        // A sheet that Tab leaves edited asks whether to save it.
        shelltest::AnswerWithAChangeOfMind();
        for (const State& state : States(window)) {
            state.show();
            const QList<QWidget*> controls = Reachable(window);
            if (controls.size() < 2)
                continue;
            ++pages;
            controls.first()->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QList<QWidget*> reached;
            QStringList path;
            // Twice round every widget Tab may stop at is enough.
            qsizetype stops = 0;
            for (const QWidget* w : window->findChildren<QWidget*>())
                stops += w->isVisible() && (w->focusPolicy() & Qt::TabFocus) ? 1 : 0;
            for (qsizetype press = 0; press < 2 * stops + 4; ++press) {
                QWidget* focus = QApplication::focusWidget();
                if (!focus || focus->window() != window->window() || QApplication::activePopupWidget()) {
                    path << (focus ? "outside the window: " + Name(focus) : QStringLiteral("no focus"));
                    break;
                }
                QWidget* control = nullptr;
                for (QWidget* w : controls)
                    if (w == focus || w->isAncestorOf(focus))
                        control = w;
                path << Name(control ? control : focus);
                if (control && !reached.contains(control))
                    reached << control;
                const qsizetype at = controls.indexOf(control);
                if (control && kKeepTab.count(control->objectName()) && at + 1 < controls.size() &&
                    !reached.contains(controls[at + 1])) {
                    controls[at + 1]->setFocus(Qt::TabFocusReason);
                    QApplication::processEvents();
                    continue;
                }
                QTest::keyClick(focus, Qt::Key_Tab);
            }
            QStringList missed;
            for (QWidget* w : controls)
                if (!reached.contains(w))
                    missed << Name(w);
            EXPECT_TRUE(missed.isEmpty()) << Form().toStdString() << " (" << state.name << "): Tab never reached "
                                          << missed.join(", ").toStdString() << "\nTab went "
                                          << path.join(" > ").toStdString();
        }
    });
    if (!shown)
        GTEST_SKIP() << "not a window of the session";
    RecordProperty("Pages", pages);
}

INSTANTIATE_TEST_SUITE_P(Session, TabRing, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
