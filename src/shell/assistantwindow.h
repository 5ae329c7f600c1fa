#pragma once
// The frame the assistant's module windows share (the Time Sheet Manager, the
// Message Inbox and the other assistant workspace windows): a coloured title
// band with the title button and the toolbar picture, the help button in an
// engraved strip, the content frame `fra`, the shared menus, a popup menu on
// the right button, the title button or the Apps key with "What's This?",
// focus restore on activation and a per-user state file. A window gives its
// differences as FrameValues and fills fra, its popup items and its state values.
#include "shell/modulewindow.h"
#include "shell/sharedmenus.h"

#include <functional>

#include <QPointer>
#include <QStringList>

class QFrame;
class QPainter;
class QMenu;
class QvCmd3;
class QvControl;

namespace modShell {

struct FrameValues {
    QString titleCaption;      // "&Time Sheet Manager"
    int titleWidth = 2235;     // twips
    QString titleToolTip;      // "Time Sheet Manager Options"
    QString helpToolTip;       // "Help Using Time Sheet Manager"
    QString helpTopic;         // in QuorvAtten.chm
    int iconId = 1007;
    QString stateBaseName;     // "QuorvTimeSheetMgr"
    QString noFocusStateValue = QStringLiteral("0");
    int popupButtonLimit = 8;  // buttons below this index give no popup
    int appsKeyButtonLimit = -1; // the Apps key ignores focused buttons below this index; -1: popupButtonLimit
    // Focused controls of these kinds keep the Apps key (they take typing and have their own menu).
    QStringList appsKeyTextTypes{QStringLiteral("qvTextMultiline3")};
    bool clearTargetOnFraMouseUp = false;
    QString popupMenuName;     // "mnuTimeSheetPopupMenu"
    int helpIndex = 0;         // the help button's index in qvcmd
    int titleIndex = 6;        // the title button's index in qvcmd
    bool saveOnlyWhileVisible = true; // a hidden window writes no state file
    bool labelZeroFixedFont = false;  // UpdateFont keeps the band's label qvlbl(0) at 8.5 too
};

class QvAssistantWindow : public QvModuleWindow {
    Q_OBJECT
public:
    QvAssistantWindow(const QString& name, int moduleIndex, const FrameValues& values, QWidget* parent = nullptr);

    void RestoreState() override;
    void SaveState() override;
    void UpdateFont() override;
    void Form_Resize() override;

    // The TabIndex to focus at the next activation; 0: none.
    int FocusTabIndex = 0;
    // The control whose What's This the popup's "What's This?" item fires.
    QPointer<QvControl> WhatsThisTarget;

    std::map<int, QvCmd3*> qvcmd; // the help and title buttons (FrameValues), the window's own
    QFrame* fra = nullptr;
    QMenu* PopupMenu() const { return m_popup; }
    // The popup menu's "What's This?" item and its separator.
    QAction* PopupWhatsThis() const { return m_whatsThis; }
    QAction* PopupSeparator() const { return m_separator; }
    const FrameValues& Values() const { return m_values; }

    // Shows the popup menu (only for the right button, 2) at a point of the window.
    void ShowPopup(int button, const QPoint& at);
    // The Apps key: the popup for the focused control, or at (120, 120) twips.
    void KeyboardPopup();
    // The same for a given focused control (or none).
    void AppsKey(QWidget* focus);
    // Focuses the enabled, visible control with TabIndex FocusTabIndex; then clears it.
    void RestoreFocus();
    // The name of this user's state file.
    QString StateFileName() const;
    // The main window's status text when the control (or one inside it) gets
    // the focus: the window's own text for it, else a button's tool tip; a null
    // text leaves the status as it is.
    virtual QString StatusTextOf(QWidget* control) const;
    // Ends the rollover colour of every program control but the kept one; the
    // first call after a resize repaints the window and the main window.
    void ResetRollovers(QWidget* kept);

protected:
    // The help page of the help button (in QuorvAtten.chm).
    virtual QString HelpTopic() const { return m_values.helpTopic; }
    // The window's popup items; PopupMenu() gets the separator and "What's This?" after them.
    virtual void AddPopupItems(QMenu*) {}
    // Before the popup shows: the Enabled state of the window's own items.
    virtual void UpdatePopupItems() {}
    // The window's values after the focus value, and applying them (throws when they cannot be).
    virtual QStringList OwnStateValues() const { return {}; }
    virtual void ApplyOwnState(const QStringList& fields) { Q_UNUSED(fields); }
    // Places the window's own controls for the content size (twips).
    virtual void LayoutContent(int w, int h) { Q_UNUSED(w); Q_UNUSED(h); }
    // Draws what a window adds to the painted bands.
    virtual void PaintBands(QPainter& p) { Q_UNUSED(p); }
    // The control whose rollover a mouse move over the window itself keeps (the window's combo box).
    virtual QWidget* WindowMoveKeeps() const { return nullptr; }
    // After the repaint of the layout.
    virtual void AfterLayout(int h) { Q_UNUSED(h); }
    // Controls whose right-button release opens the popup (labels, the list view, buttons from the limit).
    void AddPopupSource(QvControl* control);
    // Adds numbered items (index, caption; "-" a separator) to a menu and its
    // array; choosing one runs the command with the item's number.
    template <class Items>
    void AddCommandItems(QMenu* menu, MenuArray& array, const Items& items, const std::function<void(int)>& command) {
        for (const auto& [index, caption] : items) {
            QAction* a = AddMenuItem(menu, array, index, QString::fromLatin1(caption));
            const int i = index;
            connect(a, &QAction::triggered, this, [command, i] { command(i); });
        }
    }
    void BuildFrameMenus();

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WireWhatsThis();
    FrameValues m_values;
    QMenu* m_popup = nullptr;
    QAction* m_separator = nullptr;
    QAction* m_whatsThis = nullptr;
    bool m_rolloverRepainted = false;
};

} // namespace modShell
