// Windows stay inside the screen's available area (the screen less its panels):
// a window larger than that area is made smaller where its minimum size lets
// it, and one that reaches past an edge is moved back. A window opens wide
// enough for its caption.
#include "platform/ui/modal.h"
#include "platform/ui/captionfit.h"
#include "platform/ui/fixedborder.h"
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>

namespace vb {

namespace {

// Runs a rule on every top-level window shown or resized. Menus, tool tips and
// pop-ups place and size themselves.
class WindowRuleFilter : public QObject {
public:
    explicit WindowRuleFilter(void (*rule)(QWidget*, QEvent::Type)) : m_rule(rule) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Resize)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow())
            return false;
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && type != Qt::SplashScreen)
            m_rule(w, event->type());
        return false;
    }

private:
    void (*m_rule)(QWidget*, QEvent::Type);
};

void InstallOnce(WindowRuleFilter*& filter, void (*rule)(QWidget*, QEvent::Type)) {
    if (!filter && qApp) {
        filter = new WindowRuleFilter(rule);
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace

void FitOnScreen(QWidget* window) {
    // A window coming back from a maximise meets the window manager's geometries
    // of the maximise after its state is normal again: those are not its own.
    if (!window || !window->isWindow() || window->isMaximized() || window->isFullScreen() ||
        ReturningFromMaximise(window))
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

int CaptionWidth(const QWidget* window) {
    if (!window || window->windowTitle().isEmpty())
        return 0;
    // The title bar's font is the window system's: the program's font, bold, as most draw it.
    QFont font = QApplication::font();
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(window->windowTitle());
    // The window icon before the caption, and after it the minimize, maximize and close
    // buttons, which window systems draw also on a dialog that asks only for closing,
    // with a help button where the window asks for one; each as wide as a title bar is high.
    const int button = 2 * QFontMetrics(font).height();
    const int buttons = window->windowFlags().testFlag(Qt::WindowContextHelpButtonHint) ? 4 : 3;
    return button + text + buttons * button + button / 2;
}

void WidenToCaption(QWidget* window) {
    if (!window || !window->isWindow() || window->isMaximized() || window->isFullScreen())
        return;
    const int needed = CaptionWidth(window);
    // A window of a fixed size that the window system made narrower keeps its hold:
    // only a hold narrower than the caption is widened (its size is restored by its holder).
    const bool fixed = window->minimumWidth() == window->maximumWidth();
    if (needed <= (fixed ? window->minimumWidth() : window->width()))
        return;
    // A window of a fixed size keeps its height and becomes that much wider.
    if (window->maximumWidth() < needed)
        window->setMaximumWidth(needed);
    if (fixed)
        window->setMinimumWidth(needed);
    window->resize(needed, window->height());
}

void WidenWindowsToCaptions() {
    static WindowRuleFilter* filter = nullptr;
    // A window of a fixed width that sizes itself anew (for another font) stays wide enough too.
    InstallOnce(filter, [](QWidget* window, QEvent::Type type) {
        if (type == QEvent::Show || window->minimumWidth() == window->maximumWidth())
            WidenToCaption(window);
    });
}

void KeepWindowsOnScreen() {
    static WindowRuleFilter* filter = nullptr;
    InstallOnce(filter, [](QWidget* window, QEvent::Type) { FitOnScreen(window); });
}

} // namespace vb
