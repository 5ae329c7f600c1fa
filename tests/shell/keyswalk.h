#pragma once
// The registered windows as a user reaches them with keys and clicks, for the
// tests that press keys and click on every window: the session's walk (a
// module window inside the real main window, any other window on its own, and
// each state a window shows), and the access keys a window offers.
#include "captions.h"
#include "sessionwalk.h"

#include <map>

namespace registrywalk {

using KeysWalk = SessionWalk;

// The letters a window offers with Alt in its present state, each with how many
// of its captions (labels, buttons, check boxes, option buttons, frames, tabs, and
// the items of the menu bars shown in its top-level window) offer it.
std::map<QChar, int> OfferedLetters(QWidget* window);

// Whether the widget is the control or lies inside it.
bool Within(const QWidget* control, const QWidget* widget);

} // namespace registrywalk
