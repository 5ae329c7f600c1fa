#include "shell/contexthelp.h"

#include "controls/qvcmd3.h"
#include "core/sessionuser.h"
#include "platform/help.h"
#include "shell/frmmdimain.h"
#include "shell/managerwindow.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace modShell {

long OwnHelpContext(const QObject* object) {
    return object ? object->property("HelpContextID").toLongLong() : 0;
}

namespace {

// The module window whose menu bar this is, now standing in the main window's menu area.
QWidget* MenuBarOwner(QMenuBar* bar) {
    frmMDIMain* main = frmMDIMain::Instance();
    if (main && main->frmCur() && main->frmCur()->MenuBar() == bar)
        return main->frmCur();
    return bar->parentWidget();
}

// Whether the widget hangs below the main window, popups (menus) included.
bool Below(const QWidget* main, const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w == main)
            return true;
    return false;
}

} // namespace

long HelpContextFor(QObject* object) {
    for (QObject* o = object; o;) {
        if (const long id = OwnHelpContext(o))
            return id;
        if (auto* action = qobject_cast<QAction*>(o)) {
            if (const long id = OwnHelpContext(action->menu()))
                return id;
            o = action->parent();
        } else if (auto* menu = qobject_cast<QMenu*>(o)) {
            if (const long id = OwnHelpContext(menu->menuAction()))
                return id;
            o = menu->parent();
        } else if (auto* bar = qobject_cast<QMenuBar*>(o)) {
            o = MenuBarOwner(bar);
        } else {
            o = o->parent();
        }
    }
    return 0;
}

QString SessionHelpFile() {
    if (!modMain::gstrHelpFile.trimmed().isEmpty())
        return modMain::gstrHelpFile;
    return IsMasterUser() ? QStringLiteral("Quorv.chm") : QStringLiteral("QuorvAtten.chm");
}

ContextHelpFilter::ContextHelpFilter(QWidget* mainWindow) : QObject(mainWindow), m_main(mainWindow) {
    qApp->installEventFilter(this);
}

bool ContextHelpFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        // A menu of the main window or of its module window (their popups are children of its menu bars).
        if (!Below(m_main, menu))
            return false;
        QObject* target = menu->activeAction() ? static_cast<QObject*>(menu->activeAction()) : menu;
        const long id = HelpContextFor(target);
        for (QWidget* w = menu; qobject_cast<QMenu*>(w); w = w->parentWidget())
            w->close();
        vb::ShowHelpContext(SessionHelpFile(), id);
        return true;
    }
    if (widget->window() != m_main)
        return false;
    // A window's help button (context 13 in every manager) opens the help of
    // what the window shows, as pressing it does: one page for 13 would be
    // another manager's.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* manager = qobject_cast<QvManagerWindow*>(w)) {
            const auto help = manager->qvcmd.find(manager->config().helpIndex);
            if (help != manager->qvcmd.end() && (help->second == widget || help->second->isAncestorOf(widget))) {
                manager->ShowPaneHelp();
                return true;
            }
            break;
        }
    // Keys go to the focused control.
    vb::ShowHelpContext(SessionHelpFile(), HelpContextFor(widget));
    return true;
}

} // namespace modShell
