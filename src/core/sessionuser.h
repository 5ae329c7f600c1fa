#pragma once
// The user of the session and how the program shows itself to that user:
// who is logged in (or emulated), the font sizes, the colour scheme and the
// help file. The program-wide options are in core/appoptions.h.
#include <QString>
#include <cstdint>

namespace modMain {

extern QString gstrCurrentUser;   // "Master", an assistant's friendly name, or "" while logging in
extern bool gbEmulating;
extern QString gstrRegisteredOwner;
extern float gsngFontSize, gsngNormalFontSize, gsngLargeFontSize;
extern int16_t gintColorScheme;   // 10 Sporty, 20 Standard, 30 Domestic
extern long glngPopupForeColor, glngPopupBackColor;
extern QString gstrHelpFile;      // the session's help file ("Quorv.chm", "QuorvAtten.chm", "QuorvPwd.chm")

} // namespace modMain
