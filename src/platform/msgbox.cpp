/*
 * Carries message boxes, input boxes, beeps and the busy pointer to replaceable handlers, kept one
 * per kind in a function-local static. A request is packed into a call struct and handed to its
 * handler; with none installed, a message box answers its default button, an input box an empty
 * string, and the rest do nothing. The Set functions return the handler they replace, so a caller
 * can put it back afterwards.
 */
#include "platform/msgbox.h"

namespace vb {

namespace {
MsgBoxHandler& msgBoxHandler() {
    static MsgBoxHandler handler;
    return handler;
}
InputBoxHandler& inputBoxHandler() {
    static InputBoxHandler handler;
    return handler;
}
BeepHandler& beepHandler() {
    static BeepHandler handler;
    return handler;
}
} // namespace

QList<int> MsgBoxButtons(int buttons) {
    // The low three bits choose the button set, so icon, default and modal flags do not disturb
    // it. The values 6 and 7 name no set and get OK alone, like 0.
    switch (buttons & 0x7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

int MsgBoxDefaultResult(int buttons) {
    const QList<int> shown = MsgBoxButtons(buttons);
    // Turns the default-button bits into an index: vbYesNoCancel + vbDefaultButton3 is 515, its
    // masked part 512, and 512 / 256 = 2 picks vbCancel. With vbYesNo index 2 lies past both
    // buttons, so vbYes answers.
    const int index = (buttons & 0xF00) / vbDefaultButton2;
    // A default beyond the buttons shown falls back to the first, as Windows does.
    return index < shown.size() ? shown[index] : shown.first();
}

int MsgBoxEscapeResult(int buttons) {
    const QList<int> shown = MsgBoxButtons(buttons);
    if (shown.contains(vbCancel))
        return vbCancel;
    if (shown.size() == 1)
        return vbOK;
    return 0;
}

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    const MsgBoxCall call{prompt, buttons, title.isEmpty() ? kProgramTitle : title};
    if (const MsgBoxHandler& handler = msgBoxHandler())
        return handler(call);
    return MsgBoxDefaultResult(buttons);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    const InputBoxCall call{prompt, title.isEmpty() ? kProgramTitle : title, defaultText};
    if (const InputBoxHandler& handler = inputBoxHandler())
        return handler(call);
    return QString();
}

MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler) {
    return std::exchange(msgBoxHandler(), std::move(handler));
}

InputBoxHandler SetInputBoxHandler(InputBoxHandler handler) {
    return std::exchange(inputBoxHandler(), std::move(handler));
}

void Beep() {
    if (const BeepHandler& handler = beepHandler())
        handler();
}

BeepHandler SetBeepHandler(BeepHandler handler) {
    return std::exchange(beepHandler(), std::move(handler));
}

namespace {
BusyHandler& busyHandler() {
    static BusyHandler handler;
    return handler;
}
} // namespace

BusyPointer::BusyPointer() {
    if (const BusyHandler& handler = busyHandler())
        handler(true);
}

BusyPointer::~BusyPointer() {
    // Nested guards report true, true, false, false, so a handler must count them if the pointer
    // is to stay busy until the outermost guard ends.
    if (const BusyHandler& handler = busyHandler())
        handler(false);
}

BusyHandler SetBusyHandler(BusyHandler handler) {
    return std::exchange(busyHandler(), std::move(handler));
}

} // namespace vb
