/*
 * Defines the session-wide variables and the values they hold before start-up sets them.
 */
#include "core/sessionuser.h"

namespace modMain {

QString gstrCurrentUser;
bool gbEmulating = false;
QString gstrRegisteredOwner;
float gsngFontSize = 7.0f, gsngNormalFontSize = 7.0f, gsngLargeFontSize = 8.5f;
int16_t gintColorScheme = 20;
long glngPopupForeColor = 0, glngPopupBackColor = 0;
QString gstrHelpFile;

} // namespace modMain
