// Every registered window in a running session, module windows inside the main
// window and the assistant's windows in her session, in each state it shows (a
// pane with a sheet also with the sheet opened for editing): each control the
// user can reach, focused the way the program's code focuses a control, leaves
// the focus on the widget Tab enters the control at, one that takes keys, never
// on the outer frame of a control made of several widgets (a sheet's frame
// around its list and notes); and at every stop Tab makes, the focused widget is
// one that acts on the keys (a list, a box, a button), never the bare surface of
// a control made of several (the pay check around its two lists).
#include "changeofmind.h"
#include "sessionwalk.h"

#include "controls/qvcontrol.h"
#include "controls/tabkeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

namespace {

using namespace registrywalk;

class FocusTakers : public SessionWalk {};

QString Name(const QWidget* w) {
    if (!w)
        return QStringLiteral("nothing");
    const QString type = QString::fromLatin1(w->metaObject()->className());
    return w->objectName().isEmpty() ? type : w->objectName() + " (" + type + ")";
}

bool Usable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// Where Tab enters the control: its first part that takes the focus now, else
// the end of its focus-proxy chain; null for a control Tab does not stop at.
QWidget* TabEntry(QWidget* control) {
    if (auto* c = qobject_cast<QvControl*>(control))
        for (QWidget* part : c->TabParts())
            if (part && Usable(part) && (modControls::FocusTaker(part)->focusPolicy() & Qt::TabFocus))
                return modControls::FocusTaker(part);
    QWidget* taker = modControls::FocusTaker(control);
    return Usable(taker) && (taker->focusPolicy() & Qt::TabFocus) ? taker : nullptr;
}

TEST_P(FocusTakers, AControlFocusedByCodeHasItsFocusTakerFocused) {
    QWidget* window = OpenAsUser();
    if (!window)
        GTEST_SKIP() << "the window did not open";
    int focused = 0;
    for (const State& state : States(window)) {
        state.show();
        // The controls the state offers; one that an earlier control's focus handling
        // hid or disabled (a list's choice ending an edit) is met with the state shown again.
        QList<QPointer<QWidget>> controls;
        for (QWidget* control : modControls::WindowControls(window))
            if (Usable(control) && TabEntry(control))
                controls << control;
        for (const QPointer<QWidget>& control : controls) {
            if (control && (!Usable(control) || !TabEntry(control)))
                state.show();
            QWidget* entry = control && Usable(control) ? TabEntry(control) : nullptr;
            if (!entry)
                continue;
            // A question or a dialog a control's focus handling asks on the way is answered No or Cancel.
            dropModalHandlers();
            onModal([](QDialog*) { return int(QDialog::Rejected); });
            msgBoxes.answer({vb::vbNo, vb::vbNo, vb::vbNo});
            if (QApplication::activeWindow() != window->window())
                Activate(window->window());
            control->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            msgBoxes.answers.clear();
            if (!control || !Usable(control))
                continue;  // its focus handling changed the window
            ++focused;
            QWidget* focus = QApplication::focusWidget();
            const std::string what = state.name + ": " + Name(control).toStdString() +
                                     " focused by code leaves the focus on " + Name(focus).toStdString();
            // A control that is its own focus taker may hand the focus on to a part of
            // its own (the worksheet grid to the day column that had it last).
            const bool handedOn = entry == control && focus && control->isAncestorOf(focus);
            EXPECT_TRUE(focus == entry || handedOn) << what << ", where Tab enters it at " << Name(entry).toStdString();
            EXPECT_TRUE(focus && focus->focusPolicy() != Qt::NoFocus) << what << ", which takes no keys";
        }
    }
    dropModalHandlers();
    RecordProperty("Focused", focused);
    if (focused == 0)
        GTEST_SKIP() << "no control to focus";
}

// A widget that acts on the keys a user gives the control: a list or grid moves
// its row, a box types or steps, a button presses, a tab strip turns its page.
bool TakesKeys(const QWidget* w) {
    if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabBar*>(w))
        return true;
    // The program's self-drawn button takes its keys itself.
    return modControls::ControlTypeName(w) == QLatin1String("qvCmd3");
}

// The parts inside a widget that could take the keys in its place.
QStringList FocusableParts(const QWidget* w) {
    QStringList parts;
    for (const QWidget* child : w->findChildren<QWidget*>())
        if (!child->isWindow() && child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus))
            parts << Name(child);
    return parts;
}

TEST_P(FocusTakers, AtEveryTabStopTheFocusedWidgetTakesTheKeys) {
    QWidget* window = OpenAsUser();
    if (!window)
        GTEST_SKIP() << "the window did not open";
    // A sheet that Tab leaves edited asks whether to save it.
    shelltest::AnswerWithAChangeOfMind();
    int stopsSeen = 0;
    for (const State& state : States(window)) {
        state.show();
        QWidget* scope = modControls::TabScope(window);
        const QList<QWidget*> stops = modControls::TabStops(scope);
        if (stops.isEmpty())
            continue;
        if (QApplication::activeWindow() != window->window())
            Activate(window->window());
        QWidget* entry = TabEntry(stops.first());
        if (!entry)
            continue;
        entry->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QStringList path;
        for (qsizetype press = 0; press <= stops.size(); ++press) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->window() != window->window() || QApplication::activePopupWidget())
                break;
            ++stopsSeen;
            path << Name(focus);
            const QWidget* control = modControls::ControlHolding(modControls::TabStops(scope), focus);
            const QStringList parts = FocusableParts(focus);
            if (!(TakesKeys(focus) || parts.isEmpty()) || focus->focusPolicy() == Qt::NoFocus)
                ADD_FAILURE() << state.name << ": Tab stops at " << Name(focus).toStdString() << " of "
                              << Name(control).toStdString() << ", which takes no keys"
                              << (parts.isEmpty() ? "" : ": the bare surface around " + parts.join(", ").toStdString())
                              << "\nTab went " << path.join(" > ").toStdString();
            QTest::keyClick(focus, Qt::Key_Tab);
            QApplication::processEvents();
        }
    }
    RecordProperty("Stops", stopsSeen);
    if (stopsSeen == 0)
        GTEST_SKIP() << "no Tab stop";
}

INSTANTIATE_TEST_SUITE_P(Session, FocusTakers, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
