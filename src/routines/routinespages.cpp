/*
 * Writes a finished page into the data folder's Routines directory and shows it, and warns when a
 * page came back empty.
 */
#include "routines/routinespages.h"

#include "core/folders.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "core/textfiles.h"
#include "platform/msgbox.h"

namespace modRoutines {

void ShowRoutinesPage(QString page, const QString& fileName) {
    // The folder has to exist before the file is written into it.
    modFileIO::EnsureDataFolder(QStringLiteral("Routines"));
    modFileIO::WriteAndShowDocument(QStringLiteral("Routines"), QStringLiteral("Routines"), page,
                                    modMain::gstrDataPath + QStringLiteral("/Routines/") + fileName, fileName);
}

bool RoutinesPageBuilt(const QString& page, const char* heading, const char* pageName) {
    // An empty string is the sign of failure here, so a builder must not return one for a valid
    // page.
    if (!page.isEmpty())
        return true;
    vb::MsgBox(modValidation::MessageLines({heading, "",
                                            QStringLiteral("The %1 page could not be built.   ")
                                                .arg(QString::fromUtf8(pageName)),
                                            ""}),
               vb::vbOKOnly | vb::vbExclamation);
    return false;
}

} // namespace modRoutines
