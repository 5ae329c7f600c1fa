#pragma once
// The programs' application object. Every event of the user it delivers (a
// key, a click, a shortcut, a window's close, the click a button's access key
// sets going) runs as a handler of the user's event (handlerscope.h): a
// window, menu or button that its handler closes is hidden at once and
// deleted once the event has been handled, without a line of the handler's own.
#include <QApplication>

namespace vb {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vb
