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

inline void AnswerWithAChangeOfMind() {
    vb::SetMsgBoxHandler([](const vb::MsgBoxCall& call) {
        switch (call.buttons & 7) {
        case vb::vbOKCancel:
        case vb::vbYesNoCancel:
        case vb::vbRetryCancel:
            return int(vb::vbCancel);
        case vb::vbYesNo:
            return int(vb::vbNo);
        case vb::vbAbortRetryIgnore:
            return int(vb::vbAbort);
        default:
            return int(vb::vbOK);
        }
    });
    vb::SetModalHandler([](QDialog*) { return int(QDialog::Rejected); });
}

} // namespace shelltest
