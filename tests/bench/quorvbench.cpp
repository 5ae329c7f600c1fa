// QuorvBench: times every interactive command on generated households against
// its bare SQL, and the log-off and module windows through the real windows,
// offscreen. With no data folder given it generates the households into a
// scratch folder, each by QuorvBenchData beside it.
//   QuorvBench [--data FOLDER] [--years 1,3,10] [--runs N] [--heavy-runs N] [--scratch FOLDER]
//              [--only TEXT]   (only the commands whose name contains the text)
// With QUORV_BENCH_MEMTRACE set, what the process holds is printed after every command.
#include "benchcommands.h"
#include "household.h"

#include "platform/localzone.h"
#include "platform/msgbox.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

struct Run {
    int years = 0;
    QList<quorvbench::Timing> timings;
    double memoryOpen = 0, memoryAfter = 0;
};

QString gOnly;

Run TimeHousehold(const QString& program, const QString& data, const QString& scratch, int years, int runs,
                  int heavyRuns) {
    Run run;
    run.years = years;
    quorvbench::UseFolders(program, data);
    const quorvbench::Household h = quorvbench::DescribeHousehold(data);
    quorvbench::OpenSession(data);
    run.memoryOpen = quorvbench::PeakMemoryMB();
    QList<quorvbench::Command> commands = quorvbench::Commands(h, data, scratch);
    commands << quorvbench::WindowCommands(h, data, scratch);
    commands.removeIf([](const quorvbench::Command& c) { return !c.name.contains(gOnly, Qt::CaseInsensitive); });
    run.timings = quorvbench::TimeCommands(commands, runs, heavyRuns);
    run.memoryAfter = quorvbench::PeakMemoryMB();
    quorvbench::CloseWindowSession();
    quorvbench::CloseSession();
    std::printf("\n%d year(s): %d days, %d work journal rows, %d checks, %d documents\n", years, h.scheduleDays,
                h.journalRows, h.checks, h.documents);
    std::printf("%s", qPrintable(quorvbench::FormatTable(run.timings)));
    std::printf("peak memory: %.1f MB with the file open, %.1f MB after every command\n", run.memoryOpen,
                run.memoryAfter);
    std::fflush(stdout);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    vb::KeepLocalTimeZoneLoaded();
    // The windows are real but never on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vb::Application app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = app.arguments().mid(1);
    QString data, scratchRoot;
    QList<int> years = {1, 3, 10};
    int runs = 20, heavyRuns = 5;
    for (int i = 0; i + 1 < args.size(); i += 2) {
        const QString a = args[i], v = args[i + 1];
        if (a == "--data")
            data = v;
        else if (a == "--only")
            gOnly = v;
        else if (a == "--scratch")
            scratchRoot = v;
        else if (a == "--runs")
            runs = v.toInt();
        else if (a == "--heavy-runs")
            heavyRuns = v.toInt();
        else if (a == "--years") {
            years.clear();
            for (const QString& y : v.split(','))
                years << y.toInt();
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", qPrintable(a));
            return 2;
        }
    }
    // Nothing may wait for a person: every message box is printed and answered
    // with its default.
    vb::SetMsgBoxHandler([](const vb::MsgBoxCall& call) {
        std::fprintf(stderr, "message: %s\n", qPrintable(call.prompt));
        return int(vb::vbOK);
    });
    QTemporaryDir temp;
    const QString scratch = scratchRoot.isEmpty() ? temp.path() : scratchRoot;
    // The program's settings stay out of the user's own.
    if (qEnvironmentVariableIsEmpty("QUORV_SETTINGS_FILE"))
        qputenv("QUORV_SETTINGS_FILE", QFile::encodeName(scratch + "/Quorvane.ini"));
    const QString program = QCoreApplication::applicationDirPath();
    try {
        QList<Run> table;
        if (!data.isEmpty()) {
            const QString copies = scratch + "/copies";
            QDir().mkpath(copies);
            table << TimeHousehold(program, data, copies, 0, runs, heavyRuns);
        } else {
            for (const int y : years) {
                const QString folder = scratch + QStringLiteral("/household-%1").arg(y);
                const QString copies = scratch + QStringLiteral("/copies-%1").arg(y);
                QDir().mkpath(copies);
                QElapsedTimer timer;
                timer.start();
                quorvbench::UseFolders(program, folder);
                // Made apart, so that the figures tell the program's memory rather than
                // the generator's: in this process the generator's years of writes
                // would stay in its heap under every command timed after it.
                QProcess generator;
                generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                generator.start(program + "/QuorvBenchData", {folder, "--years", QString::number(y)});
                if (!generator.waitForFinished(-1) || generator.exitStatus() != QProcess::NormalExit ||
                    generator.exitCode() != 0)
                    throw std::runtime_error("the household could not be generated");
                std::printf("generated %d year(s) in %lld ms\n", y, timer.elapsed());
                table << TimeHousehold(program, folder, copies, y, runs, heavyRuns);
            }
        }
        if (table.size() > 1) {
            // The growth table: medians side by side, and the last over the first.
            QString s = QStringLiteral("\nGrowth (median ms)\n%1").arg("Command", -36);
            for (const Run& r : table)
                s += QStringLiteral(" %1").arg(QStringLiteral("%1 y").arg(r.years), 10);
            s += QStringLiteral(" %1\n").arg("last/first", 11);
            for (int c = 0; c < table[0].timings.size(); ++c) {
                s += QStringLiteral("%1").arg(table[0].timings[c].name.left(36), -36);
                for (const Run& r : table)
                    s += QStringLiteral(" %1").arg(r.timings.value(c).median, 10, 'f', 3);
                const double first = std::max(table[0].timings[c].median, 0.001);
                s += QStringLiteral(" %1\n").arg(table.last().timings.value(c).median / first, 11, 'f', 1);
            }
            std::printf("%s", qPrintable(s));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "QuorvBench: %s\n", e.what());
        return 1;
    }
    return 0;
}
