#include "controls/menukeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>

namespace modControls {

QAction* MenuOfAccessKey(QWidget* window, const QKeyEvent* key, QMenuBar** bar) {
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

} // namespace modControls
