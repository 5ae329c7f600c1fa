/*
 * Decides which window stands for a module, by user kind and index: the one a registered factory
 * builds, else a plain window with a caption and the shared menus. A factory must be registered
 * before the window is asked for.
 */
#include "shell/placeholdermodule.h"

#include "shell/sharedmenus.h"

#include <QLabel>
#include <QVBoxLayout>
#include <map>

namespace modShell {

PlaceholderModuleWindow::PlaceholderModuleWindow(bool master, int index, QWidget* parent)
    : QvModuleWindow(ModuleWindowName(master, index), index, parent), m_label(new QLabel(this)) {
    m_label->setObjectName(QStringLiteral("lblModule"));
    m_label->setText(ModuleCaptionName(master, index));
    m_label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    BuildSharedMenus(this, master);
}

namespace {
std::map<std::pair<bool, int>, ModuleWindowFactory>& ModuleWindows() {
    // Built on first use, so a registration made during static initialisation elsewhere finds a
    // ready map.
    static std::map<std::pair<bool, int>, ModuleWindowFactory> factories;
    return factories;
}
} // namespace

void RegisterModuleWindow(bool master, int index, ModuleWindowFactory factory) {
    ModuleWindows()[{master, index}] = std::move(factory);
}

QvModuleWindow* CreateDefaultModuleWindow(bool master, int index, QWidget* parent) {
    if (index < 0 || index > 4)
        return nullptr;
    // An empty factory counts as none, since calling it would throw.
    const auto it = ModuleWindows().find({master, index});
    if (it != ModuleWindows().end() && it->second)
        return it->second(parent);
    return new PlaceholderModuleWindow(master, index, parent);
}

} // namespace modShell
