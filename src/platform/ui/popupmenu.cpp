/*
 * Runs a pop-up menu in its own loop or, with a handler installed, lets that handler pick the
 * item; also lists a menu's visible items as text.
 */
#include "platform/ui/popupmenu.h"

#include "platform/ui/handlerscope.h"

namespace vb {

namespace {
PopupHandler& popupHandler() {
    static PopupHandler handler;
    return handler;
}
} // namespace

QAction* PopupMenu(QMenu* menu, const QPoint& globalPos) {
    if (!menu)
        return nullptr;
    // The item runs inside the menu's own loop, and the caller goes on after it.
    const HandlerScope handling;
    // A copy, so a handler that replaces itself through SetPopupHandler lives until it returns.
    if (const PopupHandler handler = popupHandler()) {
        QAction* chosen = handler(menu, globalPos);
        // Only the menu's own actions count: an item of a submenu yields null, untriggered.
        if (!chosen || !menu->actions().contains(chosen) || !chosen->isEnabled() || !chosen->isVisible() ||
            chosen->isSeparator())
            return nullptr;
        chosen->trigger();
        return chosen;
    }
    return menu->exec(globalPos);
}

// Hands back the previous handler for restoring; an empty one brings back exec.
PopupHandler SetPopupHandler(PopupHandler handler) {
    return std::exchange(popupHandler(), std::move(handler));
}

QStringList PopupMenuItems(const QMenu* menu) {
    QStringList items;
    if (!menu)
        return items;
    for (const QAction* a : menu->actions()) {
        if (!a->isVisible())
            continue;
        // A submenu is marked " >" even when disabled; a disabled plain item Cut gives "[Cut]".
        if (a->isSeparator())
            items << QStringLiteral("-");
        else if (a->menu())
            items << a->text() + QStringLiteral(" >");
        else
            items << (a->isEnabled() ? a->text() : QLatin1Char('[') + a->text() + QLatin1Char(']'));
    }
    return items;
}

} // namespace vb
