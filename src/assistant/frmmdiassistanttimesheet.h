#pragma once
// Time Sheet Manager: the assistant's module window 2. Lists the unpaid time
// sheet entries of an assistant (the user's own, or any active assistant's
// when the Master allows it) with their hour totals; shows, edits and deletes
// the user's own entries; opens the list as a page or saves it into the user's
// inbox folder.
#include "shell/assistantwindow.h"

class QvCboList3;
class QvLabel3;
class QvLV3;

class frmMDIAssistantTimeSheet : public modShell::QvAssistantWindow {
    Q_OBJECT
public:
    explicit frmMDIAssistantTimeSheet(QWidget* parent = nullptr);

    // The window's commands by button index (the menus pass theirs through MenuCommand).
    void qvcmd_click(int index) override;
    // "&Time Sheet" and popup items: 306 Edit, 307 Delete, 308 Details, 309 Open, 310 Save.
    void MenuCommand(int index);

    QvCboList3* qvcbol = nullptr;   // qvcbol(300)
    QvLV3* qvlv = nullptr;          // qvlv(300)
    modShell::MenuArray mnuTimesheet, mnuTimesheetPopup;

protected:
    const QWidget* MouseMoveSpare() const override;
    void AddPopupItems(QMenu* popup) override;
    void UpdatePopupItems() override;
    QStringList OwnStateValues() const override;
    void ApplyOwnState(const QStringList& fields) override;
    void LayoutContent(int w, int h) override;
    void AfterLayout(int h) override;

private:
    void ComboClick();
    void ListTimeSheet(const QString& assistant);
    void UpdateTimeSheetButtons();
    void ShowSelectedEntry(const QString& mode);
    void DeleteSelectedEntry();
    void SaveTimeSheetAsWebPage();
    bool OwnSelected() const;
    QString SelectedAssistant() const;
};
