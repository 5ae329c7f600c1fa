// Every registered window, opened as the Master opens it: a real right-button press
// and release on any of its controls pops one menu at most, either the window's own or
// the control's "What's This?" menu, never both and never the frame's menu as well;
// on a control or on any part a control shows (a caption, list or stamp of a composite
// control) it raises MouseUp and MouseDown once at most, and the pay check MouseUp
// once over each of its parts.
#include "registrywalk.h"
#include "support/rightclick.h"

#include "controls/qvcontrol.h"

#include <QApplication>
#include <functional>

using namespace registrywalk;

namespace {

class RightClicks : public RegistryWalk {
protected:
    // The window opened as the Master opens it (a module window at a size that
    // shows its controls), `fn` run on each pane it shows in turn; false when it
    // did not open.
    bool ForEachPane(const std::function<void(QWidget* window, int pane)>& fn) {
        std::unique_ptr<QWidget> window = Open();
        if (!window)
            return false;
        auto* manager = qobject_cast<modShell::QvManagerWindow*>(window.get());
        if (qobject_cast<modShell::QvModuleWindow*>(window.get())) {
            window->resize(1000, 700);
            QApplication::processEvents();
        }
        const int panes = manager && manager->PaneCount() > 0 ? manager->PaneCount() : 1;
        for (int pane = 0; pane < panes; ++pane) {
            if (panes > 1) {
                manager->SelectPane(pane);
                QApplication::processEvents();
            }
            fn(window.get(), pane);
        }
        return true;
    }
};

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
    int clicked = 0;
    const bool opened = ForEachPane([&](QWidget* window, int pane) {
        for (QvControl* control : ClickableControls(window)) {
            if (!control->isVisible()) // an earlier click changed what the window shows
                continue;
            const std::string name = control->objectName().toStdString() + " (pane " + std::to_string(pane) + ")";
            const quorvtest::RightClickMenus menus = quorvtest::RightClick(popups, control);
            EXPECT_LE(menus.count(), 1u) << name << ":\n" << menus.describe();
            ++clicked;
        }
    });
    if (!opened)
        GTEST_SKIP() << "the window did not open";
    dropModalHandlers();
    RecordProperty("Clicked", clicked);
}

// Where a right click reaches a control: its centre and the centre of each part it
// shows (a caption, a list, a stamp of a composite control), where nothing covers it.
struct ClickPoint {
    QString name;
    QWidget* widget;
};
QList<ClickPoint> PartsToClick(QWidget* window, QvControl* control) {
    QList<ClickPoint> points{{control->objectName(), control}};
    for (QObject* o : control->children()) {
        auto* part = qobject_cast<QWidget*>(o);
        if (!part || part->isWindow() || !part->isVisible() || part->size().isEmpty())
            continue;
        QWidget* hit = window->childAt(part->mapTo(window, part->rect().center()));
        if (hit && (hit == part || part->isAncestorOf(hit)))
            points << ClickPoint{control->objectName() + "/" +
                                     (part->objectName().isEmpty() ? part->metaObject()->className() : part->objectName()),
                                 part};
    }
    return points;
}

TEST_P(RightClicks, ARightClickOnAControlOrAnyOfItsPartsIsReportedOnce) {
    // A dialog a menu's item or the click opens is cancelled.
    onModal([](QDialog*) { return int(QDialog::Rejected); });
    int clicked = 0;
    const bool opened = ForEachPane([&](QWidget* window, int pane) {
        for (QvControl* control : ClickableControls(window)) {
            for (const ClickPoint& point : PartsToClick(window, control)) {
                if (!point.widget->isVisible() || !control->isEnabled())  // an earlier click changed the window
                    continue;
                int downs = 0, ups = 0;
                const QMetaObject::Connection down = QObject::connect(
                    control, &QvControl::MouseDown, [&downs](int16_t&, int16_t&, float&, float&) { ++downs; });
                const QMetaObject::Connection up =
                    QObject::connect(control, &QvControl::MouseUp, [&ups](int16_t&, int16_t&, float&, float&) { ++ups; });
                const quorvtest::RightClickMenus menus = quorvtest::RightClick(popups, point.widget);
                QObject::disconnect(down);
                QObject::disconnect(up);
                const std::string name = point.name.toStdString() + " (pane " + std::to_string(pane) + ")";
                // The pay check reports a release over any of its parts; others may keep a
                // button's release to themselves (a picker's or a box's What's This menu).
                if (control->TypeName() == QLatin1String("aoPayCheck"))
                    EXPECT_EQ(ups, 1) << name << ": MouseUp raised " << ups << " times";
                else
                    EXPECT_LE(ups, 1) << name << ": MouseUp raised " << ups << " times";
                EXPECT_LE(downs, 1) << name << ": MouseDown raised " << downs << " times";
                EXPECT_LE(menus.count(), 1u) << name << ":\n" << menus.describe();
                ++clicked;
            }
        }
    });
    dropModalHandlers();
    if (!opened)
        GTEST_SKIP() << "the window did not open";
    RecordProperty("Clicked", clicked);
}

INSTANTIATE_TEST_SUITE_P(Registered, RightClicks, ::testing::ValuesIn(RegisteredNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
