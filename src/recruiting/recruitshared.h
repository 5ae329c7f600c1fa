#pragma once
// What the recruiting folders' tabs and dialogs share beside the sheet controls.
#include "platform/dao/dao.h"

#include <QString>

namespace modRecruiting {

// The session's data file; an error the routines' handlers catch when none is open.
dao::Database& DataFile();
// Lets the main window repaint after a modal dialog closed.
void RefreshScreen();
// "Unable to read contacts.": the contacts table refused a read.
QString ContactsUnreadText();

} // namespace modRecruiting
