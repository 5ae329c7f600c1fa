/*
 * Routes a window's Enter and Escape keys to two callbacks, and tells the rollover walk which
 * widget a mouse move spares. One event filter, installed on the window and its descendants, sees
 * a key before the focused control does and either consumes it or lets it through. The filter is a
 * child of the window, so it and the callbacks it holds are destroyed with it.
 */
#include "core/ui/okcancelwindow.h"

#include "controls/qvcontrol.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace modUI {

namespace {

class OkCancelKeys : public QObject {
public:
    OkCancelKeys(QWidget* window, const QList<QWidget*>& boxes, std::function<void()> ok, std::function<void()> cancel)
        : QObject(window), m_window(window), m_boxes(boxes), m_ok(std::move(ok)), m_cancel(std::move(cancel)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // A nested window is also a descendant and carries the filter, but its window() is itself,
        // so its keys pass through.
        if (!w || w->window() != m_window)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (modControls::KeyUsedByPopup(key))
            return false;  // Esc closed the user-name drop-down: nothing more
        // Holding Escape can produce auto-repeat releases; skipping them makes Cancel run once, at
        // the real release.
        if (key->key() == Qt::Key_Escape) {
            // The release of an Esc that closed a message box over the window is not its Cancel.
            if (type == QEvent::KeyRelease && !key->isAutoRepeat() && modControls::PressedIn(key, m_window))
                m_cancel();
            return true;
        }
        if (type == QEvent::KeyPress && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && InBox(w)) {
            m_ok();
            return true;
        }
        return false;
    }

private:
    bool InBox(const QWidget* w) const {
        // The focus may sit on an inner editor of a composite box, hence the ancestor test.
        // Entries must be non-null and still alive.
        for (const QWidget* box : m_boxes)
            if (box == w || box->isAncestorOf(w))
                return true;
        return false;
    }
    QWidget* m_window;
    QList<QWidget*> m_boxes;
    std::function<void()> m_ok, m_cancel;
};

} // namespace

void PreviewOkCancelKeys(QWidget* window, const QList<QWidget*>& entryBoxes, std::function<void()> ok,
                         std::function<void()> cancel) {
    auto* filter = new OkCancelKeys(window, entryBoxes, std::move(ok), std::move(cancel));
    window->installEventFilter(filter);
    // Covers only descendants that exist now, so call this after the controls are built.
    for (QWidget* w : window->findChildren<QWidget*>())
        w->installEventFilter(filter);
}

void EndRolloversOnMouseMoves(QWidget* window, QWidget* frame, const QWidget* backgroundSpare,
                              const QList<QvControl*>& controls) {
    QList<QWidget*> widgets = {window, frame};
    for (QvControl* c : controls)
        widgets << c;
    modControls::EndRolloversOnMouseMove(window, widgets, [window, backgroundSpare](const QWidget* w) {
        return w == window ? backgroundSpare : w;
    });
}

} // namespace modUI
