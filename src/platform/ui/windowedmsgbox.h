#pragma once
// The windowed message box that InstallWindowedPlatform installs as the answer
// of vb::MsgBox: shown modally over the active window until one of its buttons answers it.
#include "platform/msgbox.h"

namespace vb {

int WindowedMsgBox(const MsgBoxCall& call);

} // namespace vb
