#pragma once
// A module window that says which module it stands for, until the module's own
// window is built. It keeps the contract: shared menus, panes, documents.
#include "shell/modulewindow.h"

#include <functional>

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

// The default module windows: a module's own window where it registered one,
// else the placeholder.
QvModuleWindow* CreateDefaultModuleWindow(bool master, int index, QWidget* parent);
// A module registers the builder of its module window (user kind, index 0 to 4).
using ModuleWindowFactory = std::function<QvModuleWindow*(QWidget* parent)>;
void RegisterModuleWindow(bool master, int index, ModuleWindowFactory factory);

} // namespace modShell
