#include "model/routines/routinesdata.h"

#include "core/datafile.h"
#include "core/errorlog.h"

#include <stdexcept>

namespace modRoutinesData {

dao::Database& Db() {
    if (!modMain::gdbMain || !modMain::gdbMain->IsOpen())
        throw std::runtime_error("The data file is not open.");
    return *modMain::gdbMain;
}

std::optional<QString> WriteInOneTransaction(const std::function<std::optional<QString>(dao::Database&)>& work,
                                             const dao::RecordsetPtr& shared) {
    try {
        dao::Database& db = Db();
        dao::Transaction transaction(db);
        if (std::optional<QString> refused = work(db))
            return refused;
        transaction.Commit();
    } catch (const std::exception& e) {
        modFileIO::LogCaught();
        return QString::fromUtf8(e.what());
    }
    // Requery stands on the first row again.
    try {
        if (shared && shared->IsOpen())
            shared->Requery();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    return std::nullopt;
}

} // namespace modRoutinesData
