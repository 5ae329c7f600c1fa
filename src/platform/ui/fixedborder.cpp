#include "platform/ui/fixedborder.h"

#include "platform/ui/captionfit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace vb {

namespace {

const char* const kHeld = "quorvFixedBorder";

// Holds its window at the size it is shown with. The window system may still give
// the window another size (as it maps it, say), and the layout may come to need more
// than the held size, which raises the least size over the greatest: after either
// the window is held again, at its held size or at the size its layout needs.
class SizeHolder : public QObject {
public:
    explicit SizeHolder(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show)
            HoldSize(window);
        else if (event->type() == QEvent::Resize && window->isVisible() && !m_pending) {
            // Once the resize is done: the window system's and the layout's work included.
            m_pending = true;
            QTimer::singleShot(0, this, [this, window] {
                m_pending = false;
                KeepHold(window);
            });
        }
        return false;
    }

private:
    static void KeepHold(QWidget* window) {
        if (!window->isVisible() || !HeldAtSize(window))
            return;
        const QSize least = window->minimumSize(), most = window->maximumSize();
        if (least.width() > most.width() || least.height() > most.height())
            window->setFixedSize(window->size().expandedTo(least));
        else if (least == most && window->size() != least)
            window->resize(least);
    }
    bool m_pending = false;
};

// The states the window is in that its title bar does not offer.
Qt::WindowStates Unoffered(const QWidget* window) {
    const Qt::WindowFlags flags = window->windowFlags();
    Qt::WindowStates states;
    if (window->isMinimized() && !flags.testFlag(Qt::WindowMinimizeButtonHint))
        states |= Qt::WindowMinimized;
    if (window->isMaximized() && !flags.testFlag(Qt::WindowMaximizeButtonHint))
        states |= Qt::WindowMaximized;
    return states;
}

// Puts a window that went into a state it does not offer back as it was.
class OfferedBoxes : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || window->windowType() == Qt::Popup || !Unoffered(window))
            return false;
        // After the window system has done with the change it reports.
        QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
            if (!window || !window->isVisible())
                return;
            const Qt::WindowStates states = Unoffered(window);
            if (!states)
                return;
            window->setWindowState(window->windowState() & ~states);
            if (states & Qt::WindowMinimized) {
                window->raise();
                window->activateWindow();
            }
        });
        return false;
    }
};

} // namespace

void KeepToOfferedBoxes() {
    static QPointer<OfferedBoxes> filter;
    if (filter || !qApp)
        return;
    filter = new OfferedBoxes;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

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
