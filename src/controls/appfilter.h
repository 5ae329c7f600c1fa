#pragma once
// The application's own event filters: one of key presses, and the install
// that makes each once.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace modControls {

// A filter of the key presses the application delivers, to every receiver.
class KeyPressFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // True when the filter took the press: no receiver sees it then.
    virtual bool KeyPressed(QObject* watched, QKeyEvent* key) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::KeyPress && KeyPressed(watched, static_cast<QKeyEvent*>(event));
    }
};

// The first call makes the filter and installs it for the whole application;
// later calls (and calls before the application exists) do nothing. It lives
// as long as the application.
template <class Filter> void InstallApplicationFilterOnce() {
    static QPointer<Filter> filter;
    if (filter || !qApp)
        return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace modControls
