// Tab through every registered window in a running session, module windows
// inside the main window as the user meets them: from each pane, tab page,
// sheet being edited and wizard page, Tab presses reach every control the page
// shows, one after another in the order of their TabIndex values, and Shift+Tab
// goes back the same way; nothing outside the page comes between, no box types
// the key, and where the window's design states the order in words, the walk
// follows it.
#include "changeofmind.h"
#include "sessionwalk.h"

#include "controls/qvcontrol.h"
#include "shell/modulewindow.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <climits>
#include <map>
#include <optional>

namespace {

using namespace registrywalk;

// The widget that finally takes a control's focus: the end of its focus-proxy chain.
QWidget* Taker(QWidget* w) {
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

// A part of a control: of a program control, of a platform control made of
// several widgets (a list's scroll bars, a spin box's field, a tab strip's bar
// where the tab widget is the control), or of a module window the window holds
// (walked on its own).
bool Inner(const QWidget* w, const QWidget* window) {
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QvControl*>(p) || qobject_cast<const modShell::QvModuleWindow*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QTextEdit*>(p) ||
            qobject_cast<const QPlainTextEdit*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
        if (Taker(p) == w)
            return true;
    }
    return false;
}

// The parts a control's design gives it that Tab visits in turn: a sheet's
// list, then its notes box, those of them that take the focus now.
QList<QWidget*> Parts(QWidget* control) {
    QList<QWidget*> parts;
    const QString type = modControls::ControlTypeName(control);
    if (type != "aoInterview" && type != "aoPreferences")
        return parts;
    for (QWidget* p : {static_cast<QWidget*>(control->findChild<QTreeWidget*>()),
                       static_cast<QWidget*>(control->findChild<QPlainTextEdit*>())})
        if (p && p->isVisible() && p->isEnabled() && (p->focusPolicy() & Qt::TabFocus))
            parts << p;
    return parts;
}

// What the user can reach by Tab on the page: the window's own controls, shown
// and enabled, whose focus taker takes the focus by Tab.
QList<QWidget*> Reachable(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || Inner(w, window) || !w->isVisible() || !w->isEnabled())
            continue;
        if (!Parts(w).isEmpty()) {
            controls << w;  // reached at its parts, whatever its own focus
            continue;
        }
        QWidget* taker = Taker(w);
        if (taker != w && !w->isAncestorOf(taker))
            continue;  // a widget standing in for another
        if (!taker->isVisible() || !taker->isEnabled() || !(taker->focusPolicy() & Qt::TabFocus))
            continue;
        controls << w;
    }
    return controls;
}

QString Name(const QWidget* w) { return w ? w->objectName() : QStringLiteral("nothing"); }

// Where Tab stops: a control, or one of the parts a control's design gives it
// that Tab visits in turn (a sheet's list, then its notes box).
struct Stop {
    QWidget* control = nullptr;
    QWidget* part = nullptr;
    bool operator==(const Stop& o) const { return control == o.control && part == o.part; }
    QString Name() const {
        return ::Name(control) + (part ? " (" + QString::fromLatin1(part->metaObject()->className()) + ")" : QString());
    }
};

QList<Stop> Stops(const QList<QWidget*>& controls) {
    QList<Stop> stops;
    for (QWidget* c : controls) {
        const QList<QWidget*> parts = Parts(c);
        if (parts.isEmpty())
            stops << Stop{c, nullptr};
        for (QWidget* p : parts)
            stops << Stop{c, p};
    }
    return stops;
}

Stop StopHolding(const QList<Stop>& stops, const QWidget* focus) {
    for (const Stop& s : stops) {
        const QWidget* w = s.part ? s.part : s.control;
        if (w == focus || w->isAncestorOf(focus))
            return s;
    }
    return {};
}

// The reachable controls by their TabIndex (those without one last).
QList<QWidget*> Ordered(QWidget* window) {
    QList<QWidget*> controls = Reachable(window);
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        return modControls::ControlTabIndex(a).value_or(INT_MAX) < modControls::ControlTabIndex(b).value_or(INT_MAX);
    });
    return controls;
}

QWidget* Holding(const QList<QWidget*>& controls, const QWidget* w) {
    for (QWidget* c : controls)
        if (c == w || c->isAncestorOf(w))
            return c;
    return nullptr;
}

// The text of a box, null for a widget that is none.
std::optional<QString> BoxText(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return e->toPlainText();
    if (auto* e = qobject_cast<const QTextEdit*>(w))
        return e->toPlainText();
    return std::nullopt;
}

// The orders the windows' designs state in words, by the controls' names.
const std::map<QString, QStringList> kStatedOrders = {
    // The Payroll Manager's designed TabIndex values, 0 to 101; on Check Stubs, Post
    // over Void and the paid checks' chooser on a row of its own read after the buttons.
    {"frmMDIPaymentManager",
     {"qvcmd(7)", "qvcmd(0)", "qvcmd(1)", "qvcmd(2)", "qvcmd(3)", "qvcmd(4)", "qvcmd(5)",
      // Time Sheets
      "qvlbl(300)", "qvcbol(300)", "qvcmd(305)", "qvcmd(306)", "qvcmd(307)", "qvcmd(300)", "qvcmd(301)", "qvlbl(302)",
      "qvlv(300)", "qvlv(301)", "qvcmd(302)", "qvcmd(303)", "qvcmd(304)", "qvlbl(301)",
      // Check Stubs
      "qvlbl(100)", "qvcbol(100)", "qvlbl(101)", "qvcbol(101)", "qvlbl(102)", "qvdt(100)", "qvlbl(103)", "qvdt(101)",
      "qvlbl(104)", "qvtxt(100)", "qvcmd(102)", "qvcmd(105)", "qvcmd(103)", "qvcmd(104)", "qvcmd(100)", "qvlbl(2)",
      "qvcbol(102)", "qvlv(100)", "qvcmd(106)", "qvcmd(107)", "qvcmd(108)", "qvPayCheck",
      // Transaction Journal
      "qvlbl(500)", "qvcbol(500)", "qvcbol(501)", "qvlbl(601)", "qvdt(500)", "qvdt(501)", "qvcmd(502)", "qvcmd(500)",
      "qvcmd(501)", "qvlbl(602)", "qvlv(501)",
      // Financial Statements
      "qvlbl(200)", "qvcbol(200)", "qvcbol(201)", "qvlbl(202)", "qvdt(200)", "qvdt(201)", "qvlbl(201)", "qvcbol(202)",
      "qvcmd(201)", "qvcmd(203)", "qvcmd(202)", "qvlbl(203)", "qvlv(200)",
      // Financial Documents
      "qvopt(400)", "qvopt(401)", "qvopt(402)", "qvcbol(400)", "qvdt(400)", "qvtxt(400)", "qvcmd(401)", "qvcmd(402)",
      "qvcmd(404)", "qvcmd(408)", "qvcmd(405)", "qvcmd(406)", "qvcmd(407)", "qvcmd(403)", "qvlbl(501)", "qvlst",
      "qvlbl(400)", "qvlv(400)",
      // The tax tool bar, then the title
      "qvcmd(1000)", "qvcmd(1001)", "qvcmd(1002)", "qvcmd(1003)", "qvcmd(1004)", "qvlbl(0)"}},
    // The Routine Journal Editor's controls in tab order.
    {"frmRoutineJournalEntryEdit",
     {"qvdt(0)", "qvdt(1)", "qvdt(2)", "qvdt(3)", "qvdt(4)", "qvdt(5)", "qvdt(6)", "qvdt(7)", "qvdt(8)", "qvtxt(1)",
      "qvtxt(3)", "qvtxt(2)", "qvtxt(4)", "qvchk", "qvdt(9)", "qvtxt(0)", "qvcbol", "qvcmd", "cmd(0)", "cmd(1)",
      "cmd(2)"}},
    // The Tax Editor: name, the two forms, the flat amount, the rate form's
    // four fields, the check box, the three exemption amounts, the tool
    // buttons, OK, Cancel, Help.
    {"frmWithholding",
     {"qvtxt(19)", "qvopt(0)", "qvopt(1)", "qvtxt(20)", "qvtxt(15)", "qvtxt(16)", "qvtxt(17)", "qvtxt(18)", "qvchk",
      "qvtxt(9)", "qvtxt(10)", "qvtxt(8)", "qvcmd(1000)", "qvcmd(1001)", "qvcmd(1002)", "qvcmd(1003)", "qvcmd(1004)",
      "cmd(0)", "cmd(1)", "cmd(2)"}},
};

class TabRing : public SessionWalk {
protected:
    // Presses the key where the focus is; the focus then, or null when it left the window.
    static QWidget* Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return nullptr;
        QTest::keyClick(focus, key, modifiers);
        QApplication::processEvents();
        focus = QApplication::focusWidget();
        if (!focus || focus->window() != window->window() || QApplication::activePopupWidget())
            return nullptr;
        return focus;
    }
};

TEST_P(TabRing, TabFromTheFirstControlReachesEveryControlOfThePage) {
    int pages = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        // A sheet that Tab leaves edited asks whether to save it.
        shelltest::AnswerWithAChangeOfMind();
        for (const State& state : States(window)) {
            state.show();
            QList<QWidget*> controls = Ordered(window);
            if (controls.size() < 2)
                continue;
            ++pages;
            controls.first()->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QList<QWidget*> reached;
            QStringList path;
            for (qsizetype press = 0; press < 2 * controls.size() + 2; ++press) {
                QWidget* focus = QApplication::focusWidget();
                QWidget* control = focus ? Holding(controls, focus) : nullptr;
                path << Name(control ? control : focus);
                if (control && !reached.contains(control))
                    reached << control;
                if (!Press(window, Qt::Key_Tab)) {
                    path << "outside the window";
                    break;
                }
            }
            // A control that its neighbours' focus disabled on the way (a sheet whose
            // editing ended) is not one Tab could reach.
            QStringList missed;
            const QList<QWidget*> still = Reachable(window);
            for (QWidget* w : controls)
                if (!reached.contains(w) && still.contains(w))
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

TEST_P(TabRing, TabGoesInTabIndexOrderAndShiftTabBackWithinThePage) {
    int pages = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        shelltest::AnswerWithAChangeOfMind();
        for (const State& state : States(window)) {
            state.show();
            const std::string where = Form().toStdString() + " (" + state.name + ")";
            const QList<QWidget*> controls = Ordered(window);
            // Every control Tab can reach has its place in the order.
            QStringList unnumbered;
            for (QWidget* w : controls)
                if (!modControls::ControlTabIndex(w))
                    unnumbered << Name(w);
            EXPECT_TRUE(unnumbered.isEmpty()) << where << ": no TabIndex: " << unnumbered.join(", ").toStdString();
            // A tie would let either order pass.
            QStringList ties;
            for (qsizetype i = 1; i < controls.size(); ++i)
                if (modControls::ControlTabIndex(controls[i]) == modControls::ControlTabIndex(controls[i - 1]))
                    ties << Name(controls[i - 1]) + " and " + Name(controls[i]) + " (" +
                                QString::number(modControls::ControlTabIndex(controls[i]).value_or(-1)) + ")";
            EXPECT_TRUE(ties.isEmpty()) << where << ": one TabIndex for two controls: " << ties.join(", ").toStdString();
            QStringList names;
            for (QWidget* w : controls)
                names << Name(w);
            if (const auto stated = kStatedOrders.find(Form()); stated != kStatedOrders.end()) {
                QStringList inStated = names;
                std::stable_sort(inStated.begin(), inStated.end(), [&](const QString& a, const QString& b) {
                    return stated->second.indexOf(a) < stated->second.indexOf(b);
                });
                QStringList unknown;
                for (const QString& n : names)
                    if (!stated->second.contains(n))
                        unknown << n;
                EXPECT_TRUE(unknown.isEmpty()) << where << ": not in the stated order: " << unknown.join(", ").toStdString();
                EXPECT_EQ(names, inStated) << where << ": the TabIndex order is not the stated one";
            }
            if (controls.size() < 2)
                continue;
            ++pages;
            // A box that keeps Tab types a tab character.
            QStringList typedInto;
            // The stop after (or before) each one is read as the focus reaches it: a
            // control's focus may enable or disable others (an empty list its commands).
            const auto walk = [&](bool forward) {
                QList<Stop> first = Stops(controls);
                Stop at = forward ? first.first() : first.last();
                (at.part ? at.part : at.control)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                QApplication::processEvents();
                QStringList path{at.Name()};
                for (qsizetype presses = 0; presses < 3 * first.size(); ++presses) {
                    const QList<Stop> now = Stops(Ordered(window));
                    const qsizetype i = now.indexOf(at);
                    if (i < 0 || (forward ? i + 1 >= now.size() : i == 0))
                        return;  // the page's last (or first) stop
                    const Stop expected = now[forward ? i + 1 : i - 1];
                    QPointer<QWidget> box = QApplication::focusWidget();
                    const std::optional<QString> before = BoxText(box);
                    QWidget* focus = Press(window, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                    // A box may show another form of its value once left; a tab character is typed.
                    if (before && box && BoxText(box)->count('\t') > before->count('\t'))
                        typedInto << Name(box) + " of " + Name(box->parentWidget());
                    const Stop reached = focus ? StopHolding(now, focus) : Stop{};
                    path << (reached.control ? reached.Name()
                                             : focus ? "outside the page: " + Name(focus) : "outside the window");
                    if (!(reached == expected)) {
                        QStringList order;
                        for (const Stop& stop : now)
                            order << stop.Name();
                        ADD_FAILURE() << where << ": " << (forward ? "Tab" : "Shift+Tab") << " from "
                                      << at.Name().toStdString() << " went to " << path.last().toStdString()
                                      << ", not " << expected.Name().toStdString()
                                      << "\nthe order: " << order.join(" > ").toStdString()
                                      << "\nit went: " << path.join(" > ").toStdString();
                        return;
                    }
                    at = reached;
                }
            };
            walk(true);
            walk(false);
            EXPECT_TRUE(typedInto.isEmpty()) << where << ": Tab typed into " << typedInto.join("; ").toStdString();
        }
    });
    if (!shown)
        GTEST_SKIP() << "not a window of the session";
    RecordProperty("Pages", pages);
}

INSTANTIATE_TEST_SUITE_P(Session, TabRing, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
