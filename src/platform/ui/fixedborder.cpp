#include "platform/ui/fixedborder.h"

#include "platform/ui/captionfit.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace vb {

namespace {

const char* const kHeld = "quorvFixedBorder";

// Holds its window at the size it is shown with.
class SizeHolder : public QObject {
public:
    explicit SizeHolder(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent())
            HoldSize(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void SetFixedBorder(QWidget* window, Qt::WindowType type) {
    window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    HoldAtSize(window);
}

void HoldAtSize(QWidget* window) {
    if (HeldAtSize(window))
        return;
    window->setProperty(kHeld, true);
    new SizeHolder(window);
    if (window->isVisible())
        HoldSize(window);
}

bool HeldAtSize(const QWidget* window) {
    return window && window->property(kHeld).toBool();
}

void ReleaseSize(QWidget* window) {
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void HoldSize(QWidget* window) {
    if (!HeldAtSize(window))
        return;
    if (window->minimumSize() != window->size() || window->maximumSize() != window->size())
        window->setFixedSize(window->size());
    // Held, it still opens wide enough for its caption.
    WidenToCaption(window);
}

} // namespace vb
