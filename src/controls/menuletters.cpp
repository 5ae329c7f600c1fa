#include "controls/menuletters.h"

#include "controls/appfilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

namespace modControls {

namespace {

// The items of the menu that a letter typed in it reaches: shown, enabled, the letter
// after the "&" of their text.
QList<QAction*> ItemsOfLetter(const QMenu* menu, QChar letter) {
    QList<QAction*> items;
    const QKeySequence wanted = QKeySequence::mnemonic(QStringLiteral("&") + letter);
    for (QAction* action : menu->actions())
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
            !menu->actionGeometry(action).isNull() && !wanted.isEmpty() &&
            QKeySequence::mnemonic(action->text()) == wanted)
            items << action;
    return items;
}

class SharedMenuLetters : public KeyPressFilter {
public:
    using KeyPressFilter::KeyPressFilter;

protected:
    bool KeyPressed(QObject* watched, QKeyEvent* key) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        // The letters a menu takes: alone, with Shift or with Alt.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (!menu || menu != QApplication::activePopupWidget() || key->text().size() != 1 ||
            (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier && modifiers != Qt::AltModifier))
            return false;
        const QList<QAction*> items = ItemsOfLetter(menu, key->text().at(0).toUpper());
        if (items.size() < 2)
            return false;
        const QList<QAction*> all = menu->actions();
        const qsizetype at = all.indexOf(menu->activeAction());
        QAction* next = items.first();
        for (QAction* item : items)
            if (all.indexOf(item) > at) {
                next = item;
                break;
            }
        // Moved to as the arrow keys move, the item is highlighted without its submenu opening.
        for (qsizetype step = 0; step <= all.size() && menu->activeAction() != next; ++step) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &down);
        }
        return true;
    }
};

} // namespace

void StepSharedMenuLetters() { InstallApplicationFilterOnce<SharedMenuLetters>(); }

} // namespace modControls
