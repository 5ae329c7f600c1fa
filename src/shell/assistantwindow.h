#pragma once
// The frame the assistant's module windows share (the Routine Checklist, the
// Schedule Manager, the Time Sheet Manager, the Employee File Manager and the
// Message Inbox). It is the managers' frame (QvManagerWindow: painted title
// band with the toolbar picture, rollover reset, pop-up menus with "What's
// This?" by mouse or Apps key, activation with the saved focus, the state-file
// writer and reader) with what the assistant windows do their own way: the
// title button and the help button at the right of the engraved strip, one
// content frame `fra`, the shared menus with Return, a pop-up of the window's
// own items (or one per pane), per-user state files whose first value is the
// focused control, and the popup rules of their controls. A window takes its
// row of AssistantFrameValues and fills fra, its pop-up items and its state values.
#include "shell/managerwindow.h"
#include "shell/sharedmenus.h"

#include <functional>

#include <QStringList>

class QFrame;
class QMenu;
class QvControl;

namespace modShell {

struct FrameValues {
    QString titleCaption;      // "&Time Sheet Manager"
    int titleWidth = 2235;     // twips
    QString titleToolTip;      // "Time Sheet Manager Options"
    QString helpToolTip;       // "Help Using Time Sheet Manager"
    QString helpTopic;         // in QuorvAtten.chm; the pane's own where the window has panes
    int iconId = 1007;
    QString stateBaseName;     // "QuorvTimeSheetMgr"
    QString noFocusStateValue = QStringLiteral("0");
    int popupButtonLimit = 8;  // buttons below this index give no popup
    int appsKeyButtonLimit = -1; // the Apps key ignores focused buttons below this index; -1: popupButtonLimit
    // Focused controls of these kinds keep the Apps key (they take typing and have their own menu).
    QStringList appsKeyTextTypes{QStringLiteral("qvTextMultiline3")};
    bool clearTargetOnFraMouseUp = false;
    QString popupMenuName;     // "mnuTimeSheetPopupMenu"; empty: the panes bring their own
    int helpIndex = 0;         // the help button's index in qvcmd
    int titleIndex = 6;        // the title button's index in qvcmd
    bool saveOnlyWhileVisible = true; // a hidden window writes no state file
    bool labelZeroFixedFont = false;  // UpdateFont keeps the band's label qvlbl(0) at 8.5 too
    int helpContextBase = 0;   // the window's help context; + the pane where it has panes
};

// The values in which the assistant windows differ, one row per window
// (frmMDIAssistantChecklist, frmMDIAssistantSchedule, frmMDIAssistantTimeSheet,
// frmMDIAssistantContact, frmMDIAssistantDocuments); an unknown name gets the defaults.
FrameValues AssistantFrameValues(const QString& windowName);

class QvAssistantWindow : public QvManagerWindow {
    Q_OBJECT
public:
    // The window's row of AssistantFrameValues.
    QvAssistantWindow(const QString& name, int moduleIndex, QWidget* parent = nullptr);
    QvAssistantWindow(const QString& name, int moduleIndex, const FrameValues& values, QWidget* parent = nullptr);

    void RestoreState() override;
    void SaveState() override;
    void Form_Resize() override;
    QStringList StateValues() const override;
    QString StateFileName() const override;
    QMenu* PaneMenu() const override;
    // Buttons, options and date pickers show their tool tips, other controls
    // their "StatusText" property; a null text leaves the status as it is.
    QString StatusTextOf(QWidget* control) const override;
    // The right-button release over a frame or a pop-up source (point in the control's twips).
    void ControlMouseUp(QWidget* control, int16_t button, float x, float y) override;

    // The one content frame (the managers' pane array is not used by name here).
    QFrame* fra = nullptr;
    // The window's own pop-up menu, its "What's This?" item and the separator before it.
    QMenu* PopupMenu() const { return m_popup; }
    QAction* PopupWhatsThis() const { return m_whatsThis; }
    QAction* PopupSeparator() const { return m_separator; }
    const FrameValues& Values() const { return m_values; }

protected:
    // The window's popup items; PopupMenu() gets the separator and "What's This?" after them.
    virtual void AddPopupItems(QMenu*) {}
    // Before the popup shows: the Enabled state of the window's own items.
    virtual void UpdatePopupItems() {}
    // The window's values after the focus value, and applying them (throws when they cannot be).
    virtual QStringList OwnStateValues() const { return {}; }
    virtual void ApplyOwnState(const QStringList& fields) { Q_UNUSED(fields); }
    // Places the window's own controls for the content size (twips).
    virtual void LayoutContent(int w, int h) { Q_UNUSED(w); Q_UNUSED(h); }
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
    // The shared menus, the window's pop-up (when it has one) and the font.
    void BuildFrameMenus();

    bool AppsKeyIgnores(const QWidget* control) const override;
    void BeforePaneMenu(QMenu* menu) override;

private:
    FrameValues m_values;
    QMenu* m_popup = nullptr;
    QAction* m_separator = nullptr;
    QAction* m_whatsThis = nullptr;
};

} // namespace modShell
