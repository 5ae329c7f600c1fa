#include "core/ui/okcancelwindow.h"

#include "controls/qvcontrol.h"
#include "core/startup.h"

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
        if (!w || w->window() != m_window)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            if (type == QEvent::KeyRelease && !key->isAutoRepeat())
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
        for (const QWidget* box : m_boxes)
            if (box == w || box->isAncestorOf(w))
                return true;
        return false;
    }
    QWidget* m_window;
    QList<QWidget*> m_boxes;
    std::function<void()> m_ok, m_cancel;
};

class RolloverMoves : public QObject {
public:
    RolloverMoves(QWidget* window, QWidget* frame, const QWidget* backgroundSpare)
        : QObject(window), m_window(window), m_frame(frame), m_backgroundSpare(backgroundSpare) {}
    void EndOthers(const QWidget* spare) {
        modMain::TryStep([&] { modControls::EndRollovers(m_window, spare); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            if (watched == m_frame)
                EndOthers(m_frame);
            else if (watched == m_window)
                EndOthers(m_backgroundSpare);
        }
        return false;
    }

private:
    QWidget* m_window;
    QWidget* m_frame;
    const QWidget* m_backgroundSpare;
};

} // namespace

void PreviewOkCancelKeys(QWidget* window, const QList<QWidget*>& entryBoxes, std::function<void()> ok,
                         std::function<void()> cancel) {
    auto* filter = new OkCancelKeys(window, entryBoxes, std::move(ok), std::move(cancel));
    window->installEventFilter(filter);
    for (QWidget* w : window->findChildren<QWidget*>())
        w->installEventFilter(filter);
}

void EndRolloversOnMouseMoves(QWidget* window, QWidget* frame, const QWidget* backgroundSpare,
                              const QList<QvControl*>& controls) {
    auto* moves = new RolloverMoves(window, frame, backgroundSpare);
    for (QWidget* w : {window, frame}) {
        w->setMouseTracking(true);
        w->installEventFilter(moves);
    }
    for (QvControl* c : controls)
        QObject::connect(c, &QvControl::MouseMove, moves,
                         [moves, c](int16_t&, int16_t&, float&, float&) { moves->EndOthers(c); });
}

} // namespace modUI
