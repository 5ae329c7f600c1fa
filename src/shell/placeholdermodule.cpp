#include "shell/placeholdermodule.h"

#include "shell/sharedmenus.h"

#include <QLabel>
#include <QVBoxLayout>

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

QvModuleWindow* CreateDefaultModuleWindow(bool master, int index, QWidget* parent) {
    if (index < 0 || index > 4)
        return nullptr;
    return new PlaceholderModuleWindow(master, index, parent);
}

} // namespace modShell
