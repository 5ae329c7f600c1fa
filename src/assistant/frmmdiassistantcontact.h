#pragma once
// Employee File Manager: the assistant's module window 3. Shows the user's own
// employee file (personal and payroll pages) and, when the Master allows it,
// the contact data of the other assistants; Update opens the Employee Editor
// on the user's own row in its restricted mode.
#include "employees/employeeforms.h"
#include "shell/assistantwindow.h"

class QGroupBox;
class QTabBar;
class QvCboList3;
class QvLabel3;
class QvListCheck3;
class QvTextMultiline3;

class frmMDIAssistantContact : public modShell::QvAssistantWindow, public IAssistantPanelHost {
    Q_OBJECT
public:
    explicit frmMDIAssistantContact(QWidget* parent = nullptr);

    void RestoreState() override;
    QString StatusTextOf(QWidget* control) const override;
    void qvcmd_click(int index) override;
    // Employee File menu and popup items: 1 Personal, 2 Payroll, 102 Update.
    void MenuCommand(int index);
    void ComboClick();
    void UpdateCommandState();
    void qvlstchk_LockedClick(int index) override;

    // IAssistantPanelHost
    QWidget* PanelWindow() override { return this; }
    QvCboList3* PanelCombo(int index) override { return index == 100 ? qvcbol : nullptr; }
    QvLabel3* PanelLabel(int index) override { return qvlbl.count(index) ? qvlbl[index] : nullptr; }
    QvTextMultiline3* PanelNotes() override { return qvtxtm; }
    QvListCheck3* PanelTaxes() override { return qvlstchk; }

    std::map<int, QGroupBox*> fraBox; // fra(102) to fra(107)
    std::map<int, QWidget*> page;     // fra(100) Personal, fra(101) Payroll
    QvCboList3* qvcbol = nullptr;     // qvcbol(100)
    QvListCheck3* qvlstchk = nullptr; // qvlstchk(100)
    QvTextMultiline3* qvtxtm = nullptr; // qvtxtm(100)
    QTabBar* ts = nullptr;
    modShell::MenuArray mnuEmployeeFile, mnuEmployeeFilePopup;

protected:
    const QWidget* MouseMoveSpare() const override;
    void AddPopupItems(QMenu* popup) override;
    void UpdatePopupItems() override;
    QStringList OwnStateValues() const override;
    void ApplyOwnState(const QStringList& fields) override;
    void LayoutContent(int w, int h) override;

private:
    bool OwnSelected() const;
    void ShowTab(int tab);
    void Update();
};
