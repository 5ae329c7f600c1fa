// QuorvBenchData: writes a household of years of records into a data folder.
//   QuorvBenchData DATA_FOLDER [--years N] [--assistants N] [--seed N] [--documents N]
#include "household.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <exception>

// Exit code 2 means bad arguments and 1 a failed generation; QuorvBench runs this program and
// treats any code but 0 as failure.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    quorvbench::HouseholdOptions options;
    QString folder;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        // A missing or non-numeric value becomes 0. For --years or --assistants that makes
        // GenerateHousehold throw, while --documents 0 simply writes none. Each option then
        // advances i once more to step over its value.
        const int value = i + 1 < args.size() ? args[i + 1].toInt() : 0;
        if (a == "--years")
            options.years = value, ++i;
        else if (a == "--assistants")
            options.assistants = value, ++i;
        else if (a == "--seed")
            options.seed = uint32_t(value), ++i;
        else if (a == "--documents")
            options.documents = value, ++i;
        else if (folder.isEmpty() && !a.startsWith("--"))
            folder = a;
        else {
            std::fprintf(stderr, "unknown argument: %s\n", qPrintable(a));
            return 2;
        }
    }
    // The first argument without leading dashes is the folder; a second one is reported as
    // unknown.
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: QuorvBenchData DATA_FOLDER [--years N] [--assistants N] [--seed N] "
                             "[--documents N]\n");
        return 2;
    }
    try {
        QElapsedTimer timer;
        timer.start();
        // Must precede the generator, which needs the tax figures copied from the template beside
        // this program.
        quorvbench::UseFolders(QCoreApplication::applicationDirPath(), folder);
        const quorvbench::Household h = quorvbench::GenerateHousehold(folder, options);
        std::printf("%s: %d days, %d work journal rows, %d checks, %d documents, %lld ms\n", qPrintable(folder),
                    h.scheduleDays, h.journalRows, h.checks, h.documents, timer.elapsed());
    } catch (const std::exception& e) {
        // QuorvBench forwards this stream to its own, so the reason for a failure stays visible
        // there.
        std::fprintf(stderr, "QuorvBenchData: %s\n", e.what());
        return 1;
    }
    return 0;
}
