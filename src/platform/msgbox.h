#pragma once
// The one entry point for message boxes and input boxes. The windowed answer
// is installed by the program (platform/ui); tests install a scripted answer
// that returns queued replies and records every call.
#include <QList>
#include <QString>
#include <functional>

namespace vb {

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The program's title, the caption of its message boxes.
inline const QString kProgramTitle = QStringLiteral("Quorvane");

struct MsgBoxCall {
    QString prompt;
    int buttons = vbOKOnly;
    QString title;
};

struct InputBoxCall {
    QString prompt;
    QString title;
    QString defaultText;
};

int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = kProgramTitle);
// Returns the text typed, or "" when cancelled (as VB's InputBox).
QString InputBox(const QString& prompt, const QString& title = kProgramTitle, const QString& defaultText = QString());

using MsgBoxHandler = std::function<int(const MsgBoxCall&)>;
using InputBoxHandler = std::function<QString(const InputBoxCall&)>;
// Installs the answerer; returns the previous one. Without any handler MsgBox
// answers the default button and InputBox "".
MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler);
InputBoxHandler SetInputBoxHandler(InputBoxHandler handler);

// The buttons a style shows, in order (VB result codes), and the one answered
// when the user just presses Enter: the default button the style names.
QList<int> MsgBoxButtons(int buttons);
int MsgBoxDefaultResult(int buttons);
// The result of closing the box without a button (Escape): Cancel where shown,
// OK for an OK-only box, else 0 (the box cannot be dismissed that way).
int MsgBoxEscapeResult(int buttons);

void Beep();
using BeepHandler = std::function<void()>;
BeepHandler SetBeepHandler(BeepHandler handler);

// The busy (hourglass) pointer for the life of the guard, for window-free code;
// the windowed platform shows it, tests may record it.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};
using BusyHandler = std::function<void(bool on)>;
BusyHandler SetBusyHandler(BusyHandler handler);

} // namespace vb
