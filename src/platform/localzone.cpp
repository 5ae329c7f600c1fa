#include "platform/localzone.h"

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace vb {

void KeepLocalTimeZoneLoaded() {
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    // The form Qt reads as "the system's zone", not as a zone named so.
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    tzset();
}

} // namespace vb
