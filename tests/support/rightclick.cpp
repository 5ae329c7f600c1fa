/*
 * Delivers right clicks and key strokes to widgets and gathers the menus they bring up from two
 * sources: the calls logged by the pop-up recorder and the QMenu show events seen by an
 * application-wide filter. A gathering function notes the recorder's call count, sends its events
 * while the filter lives, closes what is still open and then takes the calls added since. The menu
 * offset check rests on the single window menu, which in turn rests on the full result of a right
 * click, so a failure lower down is reported there and travels up as an empty optional.
 */
#include "rightclick.h"

#include "controls/qvcontrol.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace quorvtest {

namespace {

// Notes each menu shown while it lives, and closes it as soon as events run: a
// menu run in a loop of its own (a platform widget's) would wait for a person.
class ShownMenus : public QObject {
public:
    ShownMenus() { qApp->installEventFilter(this); }
    ~ShownMenus() override { qApp->removeEventFilter(this); }
    QStringList names;

protected:
    // The close is queued with a zero timer because the menu is still in the middle of being shown
    // here; with the menu as the timer's context, the call is dropped if the menu is destroyed
    // first. Returning false lets the show event go on to the menu.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* menu = qobject_cast<QMenu*>(watched)) {
                names << (menu->objectName().isEmpty() ? menu->title() : menu->objectName());
                QTimer::singleShot(0, menu, &QMenu::close);
            }
        return false;
    }
};

} // namespace

std::string RightClickMenus::describe() const {
    QStringList lines;
    for (const PopupCall& call : windowMenus)
        lines << "window menu " + call.name + " \"" + call.title + "\": " + call.items.join(", ");
    for (const QString& name : controlMenus)
        lines << "control menu " + name;
    return lines.join('\n').toStdString();
}

namespace {
// Closes what is still open and takes the window menus popped since the count `before`.
void CloseMenusAndTakeWindowMenus(const PopupRecorder& popups, size_t before, RightClickMenus& result) {
    // Closing one pop-up can leave another below it active, so this asks again until none is left.
    // The events run next, so that a menu popped by deferred work still counts.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QApplication::processEvents();
    // With 3 calls noted before and 4 now, only the call at index 3 is taken; this holds as long
    // as the recorder's calls only grow in between.
    result.windowMenus.assign(popups.calls.begin() + std::ptrdiff_t(before), popups.calls.end());
}
} // namespace

RightClickMenus RightClick(PopupRecorder& popups, QWidget* target, std::optional<QPoint> at) {
    RightClickMenus result;
    QWindow* handle = target->window()->windowHandle();
    if (!handle || !target->isVisible()) {
        ADD_FAILURE() << target->objectName().toStdString() << " is not shown";
        return result;
    }
    const size_t before = popups.calls.size();
    // The press goes to the native window and Qt picks the widget under the point, so the widget's
    // coordinates are turned into global ones and then into the window's.
    const QPoint point = handle->mapFromGlobal(target->mapToGlobal(at.value_or(target->rect().center())));
    {
        ShownMenus shown;
        QTest::mousePress(handle, Qt::RightButton, Qt::NoModifier, point);
        QTest::mouseRelease(handle, Qt::RightButton, Qt::NoModifier, point);
        QApplication::processEvents();
        result.controlMenus = shown.names;
    }
    CloseMenusAndTakeWindowMenus(popups, before, result);
    return result;
}

RightClickMenus KeyMenus(PopupRecorder& popups, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    RightClickMenus result;
    const size_t before = popups.calls.size();
    // Looked up anew for the press and for the release, because the press may open a pop-up, which
    // then has to receive the release.
    const auto target = [] {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup : QApplication::focusWidget();
    };
    {
        ShownMenus shown;
        // One press and one release, as the keyboard gives them (Alt alone carries
        // its own modifier), not the modifier presses a key click adds.
        if (QWidget* w = target())
            QTest::simulateEvent(w, true, key, modifiers, QString(), false);
        if (QWidget* w = target())
            QTest::simulateEvent(w, false, key, modifiers, QString(), false);
        QApplication::processEvents();
        result.controlMenus = shown.names;
    }
    CloseMenusAndTakeWindowMenus(popups, before, result);
    return result;
}

std::optional<PopupCall> OnlyWindowMenu(PopupRecorder& popups, QWidget* target) {
    const RightClickMenus menus = RightClick(popups, target);
    // The two tests are both needed: a count of 1 could be a control's menu, and one window menu
    // could have a control's menu beside it.
    if (menus.count() != 1 || menus.windowMenus.size() != 1) {
        ADD_FAILURE() << "not the window's menu alone:\n" << menus.describe();
        return std::nullopt;
    }
    return menus.windowMenus[0];
}

std::optional<QPoint> MenuOffsetOfRightClick(PopupRecorder& popups, QWidget* target) {
    const std::optional<PopupCall> menu = OnlyWindowMenu(popups, target);
    if (!menu)
        return std::nullopt;
    const QPoint pixels = menu->pos - target->mapToGlobal(target->rect().center());
    return QPoint(qRound(modControls::PixelsToTwipsX(pixels.x())), qRound(modControls::PixelsToTwipsY(pixels.y())));
}

void ExpectMenuOffsets(PopupRecorder& popups, const std::function<void(const MenuOffsetCase&)>& show,
                       const std::vector<MenuOffsetCase>& cases) {
    for (const MenuOffsetCase& c : cases) {
        ASSERT_TRUE(c.control);
        SCOPED_TRACE(c.control->objectName().toStdString());
        show(c);
        QApplication::processEvents();
        // A failed ASSERT returns from this function, so the remaining cases are not tried; a
        // failed EXPECT below lets the loop go on. An empty optional equals no point, so a click
        // without the window's menu fails there too.
        ASSERT_TRUE(c.control->isEnabled()); // a disabled control leaves the release to its frame
        EXPECT_EQ(MenuOffsetOfRightClick(popups, c.control), QPoint(c.offset, c.offset));
    }
}

} // namespace quorvtest
