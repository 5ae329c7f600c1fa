#include "platform/ui/handlerscope.h"

#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace vb {

namespace {
int s_depth = 0;
// Closed during a handler, to be deleted once the outermost one has returned.
std::vector<QPointer<QWidget>>& Closed() {
    static std::vector<QPointer<QWidget>> closed;
    return closed;
}
} // namespace

HandlerScope::HandlerScope() {
    ++s_depth;
}

HandlerScope::~HandlerScope() {
    if (--s_depth > 0)
        return;
    // Not deleted at once even now: the event whose handler this was is still
    // being delivered. A deletion asked for now is delivered once the loop is
    // back from that event (the loop of a pop-up menu or dialog would have run
    // it already, under the code that opened them).
    for (const QPointer<QWidget>& widget : std::exchange(Closed(), {}))
        if (widget)
            widget->deleteLater();
}

bool InHandler() {
    return s_depth > 0;
}

void DeleteWhenHandled(QWidget* widget) {
    if (!widget)
        return;
    if (s_depth == 0) {
        delete widget;
        return;
    }
    widget->hide();
    Closed().emplace_back(widget);
}

} // namespace vb
