// A key acts in the window it was pressed in, in every window of a running
// session: the release of a key whose press a box or another window used (Esc
// closing a message box, the menu key, a function key, a letter) does nothing
// where it lands once that window has gone.
#include "sessionwalk.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

using namespace registrywalk;

namespace {

// A window that takes every key pressed in it, as a message box does: no
// shortcut of the windows behind sees the key.
class KeyTaker : public QWidget {
public:
    KeyTaker() { setObjectName("KeyTaker"); }

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::string name;
};

// The keys a window could act on by their release: Esc, Enter, Space, the menu
// key, Delete, the arrows, F2 to F12, Ctrl+F and every letter.
std::vector<Key> ReleasedKeys() {
    std::vector<Key> keys = {{Qt::Key_Escape, {}, "Esc"},       {Qt::Key_Return, {}, "Enter"},
                             {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
                             {Qt::Key_Space, {}, "Space"},      {Qt::Key_Menu, {}, "the menu key"},
                             {Qt::Key_Delete, {}, "Delete"},    {Qt::Key_Left, {}, "Left"},
                             {Qt::Key_Right, {}, "Right"},      {Qt::Key_Up, {}, "Up"},
                             {Qt::Key_Down, {}, "Down"},        {Qt::Key_F, Qt::ControlModifier, "Ctrl+F"}};
    for (int f = Qt::Key_F2; f <= Qt::Key_F12; ++f)
        keys.push_back({Qt::Key(f), {}, "F" + std::to_string(f - Qt::Key_F1 + 1)});
    for (char c = 'A'; c <= 'Z'; ++c)
        keys.push_back({Qt::Key(c), {}, std::string(1, c)});
    return keys;
}

class KeyReleases : public SessionWalk {
protected:
    // What a key could have done: the focus, the window shown, the module window
    // of the main window, and what was opened or asked.
    struct Seen {
        QPointer<QWidget> focus;
        QPointer<QWidget> popup;
        bool shown = false;
        QPointer<modShell::QvModuleWindow> module;
        size_t boxes = 0, inputs = 0, menus = 0, help = 0, programs = 0;
        qsizetype dialogs = 0;
        int beeps = 0;
        bool operator==(const Seen&) const = default;
    };
    Seen Now(QWidget* window) const {
        return Seen{QApplication::focusWidget(), QApplication::activePopupWidget(), window->isVisible(),
                    main ? main->frmCur() : nullptr, msgBoxes.size(), inputBoxes.size(), popups.calls.size(),
                    helpCalls.size(), shellCalls.size(), modalDialogs.size(), beeps};
    }
    static std::string Differences(const Seen& before, const Seen& after) {
        std::string what;
        const auto name = [](const QWidget* w) {
            return w ? (w->objectName() + " (" + w->metaObject()->className() + ")").toStdString() : "nothing";
        };
        if (before.focus != after.focus)
            what += " moved the focus from " + name(before.focus) + " to " + name(after.focus) + ";";
        if (before.popup != after.popup)
            what += " opened " + name(after.popup) + ";";
        if (before.shown != after.shown)
            what += " closed the window;";
        if (before.module != after.module)
            what += " switched the module window;";
        if (before.boxes != after.boxes || before.inputs != after.inputs)
            what += " asked something;";
        if (before.menus != after.menus)
            what += " opened a menu;";
        if (before.help != after.help)
            what += " opened help;";
        if (before.programs != after.programs)
            what += " started a program;";
        if (before.dialogs != after.dialogs)
            what += " opened a dialog;";
        if (before.beeps != after.beeps)
            what += " beeped;";
        return what;
    }
};

// Each state of the window, the focus on each control the user can tab to, and
// each key pressed in another window and released here: nothing happens.
TEST_P(KeyReleases, AKeyPressedInAnotherWindowDoesNothingByItsReleaseHere) {
    const std::vector<Key> keys = ReleasedKeys();
    KeyTaker other;
    int released = 0;
    const auto walk = [&](QWidget* window) {
        ForEachState(window, [&](const QString& state) {
            QList<QWidget*> stops;
            for (QWidget* w : window->findChildren<QWidget*>())
                if (w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                    w->window() == window->window())
                    stops << w;
            for (const QPointer<QWidget> stop : stops) {
                if (!stop || !stop->isVisible() || !window->isVisible())
                    continue;
                stop->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                const QPointer<QWidget> target = QApplication::focusWidget();
                if (!target || QApplication::activePopupWidget() || target->window() != window->window())
                    continue;
                const std::string where = state.toStdString() + ", " + target->objectName().toStdString() + " (" +
                                          target->metaObject()->className() + ")";
                Seen before = Now(window);
                for (const Key& key : keys) {
                    if (!target)
                        break;
                    QTest::keyPress(&other, key.key, key.modifiers);
                    QTest::keyRelease(target, key.key, key.modifiers);
                    ++released;
                    const Seen after = Now(window);
                    if (after != before) {
                        ADD_FAILURE() << key.name << " released in " << where << Differences(before, after);
                        while (QWidget* popup = QApplication::activePopupWidget())
                            popup->close();
                        if (!window->isVisible() || after.module != before.module)
                            return;
                        if (!target)
                            return;
                        target->setFocus(Qt::TabFocusReason);
                        QApplication::processEvents();
                        before = Now(window);
                    }
                }
                QApplication::processEvents();
                const Seen later = Now(window);
                EXPECT_TRUE(later == before) << "after the keys released in " << where << Differences(before, later);
                if (later != before)
                    return;
            }
        });
    };
    bool shown = WithFormShown(walk);
    // A window of its own (the login window): opened on its own over the session.
    if (!shown)
        if (QWidget* window = OpenAsUser()) {
            walk(window);
            shown = true;
        }
    if (!shown)
        GTEST_SKIP() << "not a window of the session";
    RecordProperty("Released", released);
}

INSTANTIATE_TEST_SUITE_P(Session, KeyReleases, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
