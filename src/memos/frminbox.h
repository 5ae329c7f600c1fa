#pragma once
// The Memo Inbox: the Master's dialog for the documents that arrive in "My
// Inbox" and in the assistants' folders. The listing, search, folder change
// and document commands are the shared documents pane bound to this dialog's
// controls; the dialog adds its layout, pop-up menu, keys and state file.
#include "platform/ui/scopedconnection.h"
#include "shell/modulewindow.h"
#include "shell/shellservices.h"

#include <QDialog>
#include <QPointer>
#include <map>

class QFrame;
class QMenu;
class QAction;
class QPushButton;
class QvCboList3;
class QvCmd3;
class QvDT3;
class QvDocumentsPane;
class QvLabel3;
class QvLV3;
class QvList3;
class QvOpt3;
class QvText3;
class clsLocIndepHotKeys;

class frmInbox : public QDialog,
                 public modShell::IShellDialog,
                 public modShell::IDocumentSearchWindow,
                 public modShell::IFileButtonStateWindow {
    Q_OBJECT
public:
    explicit frmInbox(QWidget* parent = nullptr);
    // After the main window restyled it: the controls placed for the window's size again, as at showing.
    Q_INVOKABLE void UpdateFont() { Form_Resize(); }
    ~frmInbox() override;

    // ---- What other parts call ----
    void UpdateFileButtonState() override;
    void DoPreviousDocumentSearch() override;
    void RestoreState() override;
    QString Response() const override { return QStringLiteral("OK"); }

    // The button handler: 400 Open ... 407 Send Memo (the pop-up items call it too).
    void qvcmd_Click(int index);
    void BrowseDocumentList();
    void BrowseAllDocuments();
    // The pop-up menu at a point of the dialog in twips.
    void ShowPopupMenu(float xTwips, float yTwips);
    // The window state line as written at unload.
    QStringList StateValues() const;
    static QString StateFileName();

    std::map<int, QvOpt3*> qvopt;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvText3*> qvtxt;
    std::map<int, QvCmd3*> qvcmd;
    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvLV3*> qvlv;
    QvList3* qvlst = nullptr;
    std::map<int, QPushButton*> cmd;
    QFrame* fra = nullptr;
    QMenu* mnuPopupMain = nullptr;
    std::map<int, QAction*> mnuPopup;

    int FocusIndex = 0;                  // the TabIndex to focus at the next activation
    QPointer<QWidget> PopupTarget;       // what "&What's This?" acts on
    QvDocumentsPane* Pane() const { return m_pane; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void BuildControls();
    void BuildPopupMenu();
    void Form_Resize();
    void ControlMouseUp(QWidget* control, int16_t button, float x, float y, bool nudge);
    void AppsKey();
    void WriteStateFile();
    void Activate();

    QvDocumentsPane* m_pane = nullptr;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
    QPointer<QWidget> m_lastFocused;
    bool m_shown = false;
    bool m_stateWritten = false;
    // Ends before the widgets are torn down (declared last: destroyed first).
    vb::ScopedConnection m_focusWatch;
};
