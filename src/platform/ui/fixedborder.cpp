#include "platform/ui/fixedborder.h"

#include "platform/ui/captionfit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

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

// Keeps the place (size and position) of a window that offers no maximise box
// through a maximise by the window manager. The window manager tells a maximise
// as a state change and geometry changes, in an order of its own, and the way
// back as more of them: each geometry the window settles at in its normal state
// is its place; from the maximise on the window is returning, the rules that
// place windows leave it alone, and once the window manager has been quiet for
// a moment the window stands at its place again.
class PlaceKeeper : public QObject {
public:
    static PlaceKeeper* Find(const QWidget* window) {
        for (QObject* child : window->children())
            if (auto* keeper = dynamic_cast<PlaceKeeper*>(child))
                return keeper;
        return nullptr;
    }
    static PlaceKeeper* Of(QWidget* window) {
        PlaceKeeper* keeper = Find(window);
        return keeper ? keeper : new PlaceKeeper(window);
    }

    bool Returning() const { return m_returning; }

    // The window moved or took a size.
    void Moved() {
        if (m_returning) {
            m_quiet.start();
            return;
        }
        if (m_notePending)
            return;
        // Kept once the events that brought the geometry are done: a geometry that
        // came with a maximise is not its place.
        m_notePending = true;
        QTimer::singleShot(0, this, [this] {
            m_notePending = false;
            if (!m_returning && !(m_window->windowState() & kNotNormal))
                m_place = m_window->geometry();
        });
    }

    // The window manager maximised the window.
    void Maximised() {
        if (!m_returning) {
            m_returning = true;
            m_tries = 0;
        }
        // Its word that the window is normal again comes after every geometry of
        // the maximise, however slowly a busy machine delivers them.
        m_backToNormal = false;
        if (QWindow* handle = m_window->windowHandle())
            handle->installEventFilter(this);
        m_quiet.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && watched == m_window->windowHandle() &&
            !(m_window->windowHandle()->windowStates() & Qt::WindowMaximized)) {
            m_backToNormal = true;
            m_quiet.start();
        }
        return false;
    }

private:
    static constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    // The quiet moments waited for the window manager's word, and the most in all
    // before the window manager is left its say.
    static constexpr int kWordWaits = 20, kMostTries = 30;

    explicit PlaceKeeper(QWidget* window) : QObject(window), m_window(window) {
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(100);
        connect(&m_quiet, &QTimer::timeout, this, [this] { Settle(); });
    }

    void Settle() {
        if (!m_window->isVisible() || ++m_tries > kMostTries) {
            m_returning = false;
            return;
        }
        if (m_window->isMaximized()) {
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowMaximized);
            m_quiet.start();
        } else if (!m_backToNormal && m_tries < kWordWaits) {
            m_quiet.start();
        } else if (m_place.isValid() && m_window->geometry() != m_place) {
            m_window->setGeometry(m_place);
            m_quiet.start();
        } else {
            m_returning = false;
        }
    }

    QWidget* m_window;
    QRect m_place;
    QTimer m_quiet;
    bool m_returning = false;
    bool m_notePending = false;
    bool m_backToNormal = false;
    int m_tries = 0;
};

// Puts a window that went into a state it does not offer back as it was.
class OfferedBoxes : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::WindowStateChange && type != QEvent::Move && type != QEvent::Resize &&
             type != QEvent::Show) ||
            !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || window->windowType() == Qt::Popup)
            return false;
        if (type != QEvent::WindowStateChange) {
            // Only a window or dialog: the window manager maximises nothing else.
            const Qt::WindowType kind = window->windowType();
            if ((kind == Qt::Window || kind == Qt::Dialog) &&
                !window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint))
                PlaceKeeper::Of(window)->Moved();
            return false;
        }
        const Qt::WindowStates unoffered = Unoffered(window);
        if (!unoffered)
            return false;
        if (unoffered & Qt::WindowMaximized)
            PlaceKeeper::Of(window)->Maximised();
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

bool ReturningFromMaximise(const QWidget* window) {
    const PlaceKeeper* keeper = window ? PlaceKeeper::Find(window) : nullptr;
    return keeper && keeper->Returning();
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
