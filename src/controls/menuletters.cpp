#include "controls/menuletters.h"

#include "controls/appfilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

namespace modControls {

namespace {

// The items of the menu that carry a letter: shown, the letter after the "&" of
// their text; only the enabled ones, which a letter typed in the menu reaches,
// unless all are asked for.
QList<QAction*> ItemsOfLetter(const QMenu* menu, QChar letter, bool disabledToo = false) {
    QList<QAction*> items;
    const QKeySequence wanted = QKeySequence::mnemonic(QStringLiteral("&") + letter);
    for (QAction* action : menu->actions())
        if (action->isVisible() && (disabledToo || action->isEnabled()) && !action->isSeparator() &&
            !menu->actionGeometry(action).isNull() && !wanted.isEmpty() &&
            QKeySequence::mnemonic(action->text()) == wanted)
            items << action;
    return items;
}

// Highlights the item as the arrow keys move, without opening its submenu.
void MoveTo(QMenu* menu, QAction* item) {
    const qsizetype count = menu->actions().size();
    for (qsizetype step = 0; step <= count && menu->activeAction() != item; ++step) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &down);
    }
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
        const QChar letter = key->text().at(0).toUpper();
        const QList<QAction*> items = ItemsOfLetter(menu, letter);
        if (items.size() == 1 && ItemsOfLetter(menu, letter, true).size() > 1) {
            // The one enabled item of the letter runs, as a letter no other item
            // carries does: a greyed item of the same letter ("&Update
            // Workstation" beside "&User Settings...") would keep the toolkit to highlighting.
            MoveTo(menu, items.first());
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &enter);
            return true;
        }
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
        MoveTo(menu, next);
        return true;
    }
};

} // namespace

void StepSharedMenuLetters() { InstallApplicationFilterOnce<SharedMenuLetters>(); }

} // namespace modControls
