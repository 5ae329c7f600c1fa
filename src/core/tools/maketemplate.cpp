// Build tool: writes the data file template (every table of the data file,
// keyed with the data file's password; no rows but the seed rows of the
// default tables) to the path given.
#include "core/dataschema.h"
#include "core/seedrows.h"
#include "platform/vberror.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <template file>\n", argv[0]);
        return 2;
    }
    const QString target = QFile::decodeName(argv[1]);
    const QString part = target + ".part";
    try {
        QFile::remove(part);
        modDataSchema::CreateDataFile(part);
        {
            const dao::DatabasePtr db = dao::Workspace::Default()->OpenDatabase(part);
            for (const modDataSchema::TableSchema& table : modDataSchema::Tables())
                modDataSchema::InsertSeedRows(*db, table.name);
            db->Close();
        }
        QFile::remove(target);
        if (!QFile::rename(part, target)) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const vb::VBError& e) {
        std::fprintf(stderr, "%d: %s\n", e.number(), qPrintable(e.description()));
        QFile::remove(part);
        return 1;
    }
    return 0;
}
