#pragma once
// A module window that says which module it stands for, until the module's own
// window is built. It keeps the contract: shared menus, panes, documents.
#include "shell/modulewindow.h"

class QLabel;

namespace modShell {

class PlaceholderModuleWindow : public QvModuleWindow, public IPaneWindow, public IDocumentSearchWindow {
    Q_OBJECT
public:
    PlaceholderModuleWindow(bool master, int index, QWidget* parent = nullptr);
    void qvcmd_click(int index) override { m_pane = index; }
    void DoPreviousDocumentSearch() override {}
    int Pane() const { return m_pane; }

private:
    QLabel* m_label;
    int m_pane = 0;
};

// The default module windows: the placeholders.
QvModuleWindow* CreateDefaultModuleWindow(bool master, int index, QWidget* parent);

} // namespace modShell
