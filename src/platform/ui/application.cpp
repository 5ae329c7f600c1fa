#include "platform/ui/application.h"

#include "platform/ui/fixedborder.h"
#include "platform/ui/handlerscope.h"

namespace vb {

namespace {
// What the user does, and what carries it on: a widget's own timer is its
// answer to a key or click a moment later (a button's access key clicks it
// once the button has shown itself pressed).
bool IsUsersEvent(const QObject* receiver, const QEvent* event) {
    if (event->isInputEvent())
        return true;
    switch (event->type()) {
    case QEvent::Shortcut:
    case QEvent::Close:
        return true;
    case QEvent::Timer:
        return receiver->isWidgetType();
    default:
        return false;
    }
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { KeepToOfferedBoxes(); }

bool Application::notify(QObject* receiver, QEvent* event) {
    if (!receiver || !event || !IsUsersEvent(receiver, event))
        return QApplication::notify(receiver, event);
    const HandlerScope handling;
    return QApplication::notify(receiver, event);
}

} // namespace vb
