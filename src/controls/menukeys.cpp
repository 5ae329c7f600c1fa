/*
 * Tells apart two uses of Alt from the key events handed in. MenuOfAccessKey keeps no state and
 * looks up the menu bar item whose mnemonic matches a letter pressed with Alt. AltAlone carries
 * one flag from the press of Alt to its release, so it needs one widget's events in the order they
 * arrive.
 */
#include "controls/menukeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>

namespace modControls {

QAction* MenuOfAccessKey(QWidget* window, const QKeyEvent* key, QMenuBar** bar) {
    // The keypad flag is masked out first, so Alt with a keypad key passes, while Alt+Shift or
    // Alt+Ctrl gives null.
    if (!window || !key || key->isAutoRepeat() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return nullptr;
    if (key->key() == Qt::Key_Alt || key->key() == Qt::Key_unknown)
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
    for (QMenuBar* shown : window->findChildren<QMenuBar*>()) {
        if (!shown->isVisible() || !shown->isEnabled())
            continue;
        for (QAction* action : shown->actions()) {
            if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
                QKeySequence::mnemonic(action->text()) == pressed) {
                if (bar)
                    *bar = shown;
                return action;
            }
        }
    }
    return nullptr;
}

bool AltAlone::Released(QEvent* event, bool opensMenu) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Taken here, Alt's check never reaches the window, whose menu bar would
        // take the keyboard on the release.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt && (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier) {
            if (opensMenu)
                key->accept();
            return false;
        }
        // With Alt+F, the override for F disarms here even when a shortcut then takes the key and
        // no KeyPress follows.
        m_armed = false;
        return false;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            m_armed = key->key() == Qt::Key_Alt && (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        return false;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Alt || key->isAutoRepeat())
            return false;
        const bool alone = m_armed;
        // Cleared on reading, so one press answers for one release at most.
        m_armed = false;
        return alone;
    }
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
        m_armed = false;
        return false;
    default:
        return false;
    }
}

} // namespace modControls
