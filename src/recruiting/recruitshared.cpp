/*
 * Gives the recruiting code the session's open data file, a screen refresh that does nothing when
 * no such service is set, and the message for unreadable contacts.
 */
#include "recruiting/recruitshared.h"

#include "core/datafile.h"
#include "core/ui/session.h"
#include "core/unreadtext.h"
#include "platform/vberror.h"

namespace modRecruiting {

// Throws instead of following a null pointer. The reference should be fetched afresh, not kept,
// since it lasts only as long as the open file.
dao::Database& DataFile() {
    if (!modMain::gdbMain)
        throw vb::VBError(91, QStringLiteral("No data file is open."));
    return *modMain::gdbMain;
}

void RefreshScreen() {
    if (modMain::Services().refreshScreen)
        modMain::Services().refreshScreen();
}

QString ContactsUnreadText() {
    return modValidation::UnableToReadText(QStringLiteral("contacts"),
                                           {"The contacts could not be read from   ", "your records."});
}

} // namespace modRecruiting
