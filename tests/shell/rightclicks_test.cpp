// Every registered window, opened as the Master opens it: a real right-button press
// and release on any of its controls pops one menu at most, either the window's own or
// the control's "What's This?" menu, never both and never the frame's menu as well.
#include "registrywalk.h"
#include "support/rightclick.h"

#include "controls/qvcontrol.h"

#include <QApplication>

using namespace registrywalk;

namespace {

class RightClicks : public RegistryWalk {};

// The controls shown uncovered at their centre, in the window's order.
QList<QvControl*> ClickableControls(QWidget* window) {
    QList<QvControl*> controls;
    for (QWidget* w : modControls::WindowControls(window)) {
        auto* control = qobject_cast<QvControl*>(w);
        if (!control || !control->isVisible() || !control->isEnabled() || control->size().isEmpty())
            continue;
        const QPoint centre = control->mapTo(window, control->rect().center());
        QWidget* hit = window->childAt(centre);
        if (hit && (hit == control || control->isAncestorOf(hit)))
            controls << control;
    }
    return controls;
}

TEST_P(RightClicks, ARightClickOnAnyControlPopsOneMenuAtMost) {
    std::unique_ptr<QWidget> window = Open();
    if (!window)
        GTEST_SKIP() << "the window did not open";
    auto* manager = qobject_cast<modShell::QvManagerWindow*>(window.get());
    if (qobject_cast<modShell::QvModuleWindow*>(window.get())) {
        window->resize(1000, 700);
        QApplication::processEvents();
    }
    const int panes = manager && manager->PaneCount() > 0 ? manager->PaneCount() : 1;
    int clicked = 0;
    for (int pane = 0; pane < panes; ++pane) {
        if (panes > 1) {
            manager->SelectPane(pane);
            QApplication::processEvents();
        }
        for (QvControl* control : ClickableControls(window.get())) {
            if (!control->isVisible()) // an earlier click changed what the window shows
                continue;
            const std::string name = control->objectName().toStdString() + " (pane " + std::to_string(pane) + ")";
            const quorvtest::RightClickMenus menus = quorvtest::RightClick(popups, control);
            EXPECT_LE(menus.count(), 1u) << name << ":\n" << menus.describe();
            ++clicked;
        }
    }
    dropModalHandlers();
    RecordProperty("Clicked", clicked);
}

INSTANTIATE_TEST_SUITE_P(Registered, RightClicks, ::testing::ValuesIn(RegisteredNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
