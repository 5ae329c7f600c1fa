#pragma once
// The access keys a window offers, for the tests that press them in every
// registered window of the session's walk (sessionwalk.h).
#include "captions.h"
#include "sessionwalk.h"

#include <map>

namespace registrywalk {

// The letters a window offers with Alt in its present state, each with how many
// of its captions (labels, buttons, check boxes, option buttons, frames, tabs, and
// the items of the menu bars shown in its top-level window) offer it.
std::map<QChar, int> OfferedLetters(QWidget* window);

// Whether the widget is the control or lies inside it.
bool Within(const QWidget* control, const QWidget* widget);

} // namespace registrywalk
