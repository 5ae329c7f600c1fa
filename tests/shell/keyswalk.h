#pragma once
// The registered windows as a user reaches them with keys and clicks, for the
// tests that press keys and click on every window: a module window of the
// session's user stands inside the real main window (its menu bar and buttons
// around it), any other window on its own; and each state a window shows (each
// pane of a manager, each page of its tab strip or of a wizard) in turn.
#include "captions.h"
#include "registryreaders.h"
#include "shell/frmmdimain.h"

#include <functional>
#include <memory>
#include <optional>

namespace registrywalk {

class KeysWalk : public ReadingWalk {
protected:
    void TearDown() override;
    // The window shown and active, as the user has it; null when it did not open.
    QWidget* OpenAsUser();
    // Runs fn in each state the window shows: each pane of a manager, in each
    // each page of its first tab strip shown, and after each the pages of a
    // wizard its Next button shows. fn gets the state's name. A dialog a step
    // opens on the way is cancelled.
    void ForEachState(QWidget* window, const std::function<void(const QString& state)>& fn);

    std::unique_ptr<modShell::frmMDIMain> main;
    std::unique_ptr<QWidget> own;
};

// The letters a window offers with Alt in its present state, each with how many
// of its captions (labels, buttons, check boxes, option buttons, frames, tabs, and
// the items of the menu bars shown in its top-level window) offer it.
std::map<QChar, int> OfferedLetters(QWidget* window);

// Whether the widget is the control or lies inside it.
bool Within(const QWidget* control, const QWidget* widget);

} // namespace registrywalk
