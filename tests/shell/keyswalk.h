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

// Whether the widget is a label: the program's or the toolkit's.
bool IsLabel(const QWidget* w);
bool IsLabelOrFrame(const QWidget* w);

// The control a label names, where its access key leads: the one the window
// names for it (its buddy), else the one after it in the window's tab order,
// passing over labels and frames, lines, excluded controls and controls
// without a tab index; none when no control holds the next tab index.
QWidget* NamedControl(QWidget* window, const QWidget* label);

} // namespace registrywalk
