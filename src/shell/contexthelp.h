#pragma once
// F1 in the main window, its module windows and their menus opens the
// session's help file at a help context number: that of the highlighted menu
// item, else of the menus above it; outside menus that of the focused control.
// A number of 0 (none set) passes the question to the enclosing menu, control
// or window; with none anywhere the help file's first page opens.
#include <QObject>

class QWidget;

namespace modShell {

// The help context number set on a widget, menu or menu item ("HelpContextID"); 0 when none.
long OwnHelpContext(const QObject* object);
// The number F1 uses for an object: its own, else its containers' (for a menu
// bar lent to the main window, the module window that owns it).
long HelpContextFor(QObject* object);
// The session's help file; by user kind while none is set.
QString SessionHelpFile();

// Watches the application's keys for F1 aimed at the main window or its menus.
class ContextHelpFilter : public QObject {
    Q_OBJECT
public:
    explicit ContextHelpFilter(QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_main;
};

} // namespace modShell
