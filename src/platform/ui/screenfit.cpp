// Windows stay inside the screen's available area (the screen less its panels):
// a window larger than that area is made smaller where its minimum size lets
// it, and one that reaches past an edge is moved back.
#include "platform/ui/modal.h"
#include <QApplication>
#include <QEvent>
#include <QScreen>

namespace vb {

namespace {

class ScreenFitFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Resize)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow())
            return false;
        // Menus, tool tips and pop-ups place themselves.
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && type != Qt::SplashScreen)
            FitOnScreen(w);
        return false;
    }
};

} // namespace

void FitOnScreen(QWidget* window) {
    if (!window || !window->isWindow() || window->isMaximized() || window->isFullScreen())
        return;
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame (title bar and borders) as the window system reports it.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const int extraWidth = std::max(0, frame.width() - inner.width());
    const int extraHeight = std::max(0, frame.height() - inner.height());
    const QSize most(area.width() - extraWidth, area.height() - extraHeight);
    if (inner.width() > most.width() || inner.height() > most.height())
        window->resize(std::min(inner.width(), most.width()), std::min(inner.height(), most.height()));
    const QRect now = window->frameGeometry();
    QPoint topLeft = now.topLeft();
    if (now.right() > area.right())
        topLeft.setX(area.right() - now.width() + 1);
    if (now.bottom() > area.bottom())
        topLeft.setY(area.bottom() - now.height() + 1);
    topLeft.setX(std::max(topLeft.x(), area.left()));
    topLeft.setY(std::max(topLeft.y(), area.top()));
    if (topLeft != now.topLeft())
        window->move(topLeft);
}

void KeepWindowsOnScreen() {
    static ScreenFitFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new ScreenFitFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace vb
