#pragma once
// Every question answered as by a user who changes his mind: Cancel where there
// is one, else No, else the only button; every dialog closed by Esc (rejected);
// every input box cancelled (the fixture's default). It holds till the session
// has ended (a sheet left being edited asks then); the fixture's tear-down puts
// the scripted answers back.
#include "platform/msgbox.h"
#include "platform/ui/modal.h"

#include <QDialog>

namespace shelltest {

// The button of a box with those buttons that a user who changes his mind presses.
inline int ChangeOfMindAnswer(int buttons) {
    switch (buttons & 7) {
    case vb::vbOKCancel:
    case vb::vbYesNoCancel:
    case vb::vbRetryCancel:
        return vb::vbCancel;
    case vb::vbYesNo:
        return vb::vbNo;
    case vb::vbAbortRetryIgnore:
        return vb::vbAbort;
    default:
        return vb::vbOK;
    }
}

inline void AnswerWithAChangeOfMind() {
    vb::SetMsgBoxHandler([](const vb::MsgBoxCall& call) { return ChangeOfMindAnswer(call.buttons); });
    vb::SetModalHandler([](QDialog*) { return int(QDialog::Rejected); });
}

} // namespace shelltest
