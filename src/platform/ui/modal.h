#pragma once
// The one entry point for modal dialogs. Tests install a handler that acts on
// the dialog (fills fields, presses buttons) in place of a blocking exec.
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vb {

// Shows the dialog modally over its owner and returns when it is closed;
// returns QDialog's result.
//
// With a handler installed the dialog is shown (not executed), the handler
// acts on it and returns; a dialog the handler left open is then closed with
// the handler's return value. ShowModal returns the dialog's result either way.
int ShowModal(QDialog* dialog, QWidget* owner = nullptr);
using ModalHandler = std::function<int(QDialog* dialog)>;
ModalHandler SetModalHandler(ModalHandler handler);

// For its lifetime, a modal dialog or box shown over the window the user is in:
// once the dialog has closed, that window is the active one again, with the
// focus on its control that had it (or the control its own activation gives
// the focus). A window manager may leave no window active when a box closes
// over a dialog that closes right after; keys would then reach nothing.
// A window the dialog's command brought up and left active stays in front.
class ReturnToOpener {
public:
    // The opener: the active window, else the owner's window.
    explicit ReturnToOpener(QWidget* owner = nullptr);
    ~ReturnToOpener();
    ReturnToOpener(const ReturnToOpener&) = delete;
    ReturnToOpener& operator=(const ReturnToOpener&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

// Installs the windowed message box, input box, help window and beep, and
// keeps every window inside the screen (KeepWindowsOnScreen).
void InstallWindowedPlatform();

// Moves, and where its minimum size allows shrinks, a top-level window so that
// it lies inside its screen's available area.
void FitOnScreen(QWidget* window);
// Fits every top-level window when it is shown or resized.
void KeepWindowsOnScreen();

// The progress window of long work (the windowed progress sink): shown once
// the work lasts, closed at 100.
void ShowProgressWindow(const QString& caption, int percent);

// Hourglass pointer for the life of the guard.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace vb
