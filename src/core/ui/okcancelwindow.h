#pragma once
// What the login window and the Master passcode dialog share: the window sees
// every key of its controls first (key preview), Enter pressed in one of its
// entry boxes runs OK and Escape, on its release anywhere in the window, runs
// Cancel; and mouse moves end the rollover of every program control but the
// one under the mouse.
#include <QList>
#include <functional>

class QWidget;
class QvControl;

namespace modUI {

// The press of Escape is swallowed, so that a dialog does not close by itself
// before its Cancel has asked. Keys of other windows (a combo box's drop-down
// list) are left alone.
void PreviewOkCancelKeys(QWidget* window, const QList<QWidget*>& entryBoxes, std::function<void()> ok,
                         std::function<void()> cancel);

// A move over one of the controls spares that control; a move over the frame
// spares the frame (which has a TabIndex of its own); a move over the
// window's background spares backgroundSpare. Errors in the walk are ignored.
void EndRolloversOnMouseMoves(QWidget* window, QWidget* frame, const QWidget* backgroundSpare,
                              const QList<QvControl*>& controls);

} // namespace modUI
