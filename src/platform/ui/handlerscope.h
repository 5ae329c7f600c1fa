#pragma once
// A handler of the user's event (a menu command, a key, a click, the item of a
// pop-up menu, a button of a modal dialog) may close the very window, menu or
// button whose event it runs, or the window whose pop-up menu or dialog runs
// it in a loop of its own; the code that called it goes on using that window
// once it returns. While such a handler runs, a window it closes is hidden at
// once and deleted only once the outermost handler has returned and the event
// loop is back; outside every handler (the session's own steps, a command run
// after its event) it is deleted at once.
class QWidget;

namespace vb {

// Marks a handler of the user's event, or a loop that runs handlers (a pop-up
// menu, a modal dialog), for its lifetime; scopes nest. The application opens
// one around every event of the user it delivers (application.h); the loops
// keep their own for the code that opened them, which may run outside any.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// True while a handler of the user's event runs.
bool InHandler();

// Deletes a window or control: at once outside every handler; inside one it is
// hidden at once and deleted once the outermost handler has returned and the
// event loop is back.
void DeleteWhenHandled(QWidget* widget);

} // namespace vb
