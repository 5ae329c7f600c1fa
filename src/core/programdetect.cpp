#include "core/programdetect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTextStream>

namespace modProgramDetect {

namespace {

bool IsProgramFile(const QString& path) {
    QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

// Runs a desktop query program found on PATH and answers its first output line.
QString Query(const QString& program, const QStringList& arguments) {
    const QString exe = FindOnPath({program});
    if (exe.isEmpty())
        return {};
    QProcess process;
    process.start(exe, arguments);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).section('\n', 0, 0).trimmed();
}

QStringList ApplicationFolders() {
    const auto env = QProcessEnvironment::systemEnvironment();
    QString home = env.value("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + "/.local/share";
    QStringList folders{home};
    QString dirs = env.value("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = "/usr/local/share:/usr/share";
    folders << dirs.split(':', Qt::SkipEmptyParts);
    for (QString& f : folders)
        f += "/applications";
    return folders;
}

// The Exec line of a .desktop file found in the applications folders.
QString DesktopExec(const QString& desktopId) {
    if (desktopId.isEmpty() || desktopId.contains('/') || !desktopId.endsWith(".desktop"))
        return {};
    for (const QString& folder : ApplicationFolders()) {
        QFile file(folder + "/" + desktopId);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        bool inEntry = false;
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.startsWith('['))
                inEntry = line == "[Desktop Entry]";
            else if (inEntry && line.startsWith("Exec="))
                return line.mid(5);
        }
    }
    return {};
}

} // namespace

QString FindOnPath(const QStringList& names) {
    const QStringList folders =
        QProcessEnvironment::systemEnvironment().value("PATH").split(':', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (name.contains('/')) {
            if (IsProgramFile(name))
                return QFileInfo(name).absoluteFilePath();
            continue;
        }
        for (const QString& folder : folders) {
            const QString path = QDir(folder).filePath(name);
            if (IsProgramFile(path))
                return path;
        }
    }
    return {};
}

QString GetCommandPath(const QString& command) {
    QString text = command.trimmed();
    QString program;
    if (text.startsWith('"')) {
        const int end = text.indexOf('"', 1);
        program = end < 0 ? text.mid(1) : text.mid(1, end - 1);
    } else {
        program = text.section(' ', 0, 0, QString::SectionSkipEmpty);
    }
    program.remove('"');
    if (const int pct = program.indexOf('%'); pct >= 0)
        program = program.left(pct).trimmed();
    if (program.isEmpty())
        return {};
    if (!program.contains('/'))
        return FindOnPath({program});
    return program;
}

QString DesktopDefaultProgram(const QString& mimeType) {
    const QString exec = DesktopExec(Query("xdg-mime", {"query", "default", mimeType}));
    const QString path = GetCommandPath(exec);
    return IsProgramFile(path) ? path : QString();
}

QString GetAutoDetectBrowser() {
    QString path = GetCommandPath(DesktopExec(Query("xdg-settings", {"get", "default-web-browser"})));
    if (IsProgramFile(path))
        return path;
    for (const char* type : {"x-scheme-handler/http", "text/html"}) {
        path = DesktopDefaultProgram(type);
        if (!path.isEmpty())
            return path;
    }
    return FindOnPath({"firefox", "firefox-esr", "chromium", "chromium-browser", "google-chrome", "epiphany",
                       "konqueror", "falkon", "midori"});
}

QString GetAutoDetectHTMLEditor() {
    const QString path = FindOnPath({"bluefish", "seamonkey", "kompozer", "bluegriffon"});
    return path.isEmpty() ? GetAutoDetectTextEditor() : path;
}

QString GetAutoDetectTextEditor() {
    const QString path = DesktopDefaultProgram("text/plain");
    if (!path.isEmpty())
        return path;
    return FindOnPath({"gedit", "gnome-text-editor", "kate", "kwrite", "mousepad", "pluma", "xed", "featherpad",
                       "leafpad", "libreoffice", "abiword"});
}

QString GetAutoDetectAcrobatReader() {
    const QString path = DesktopDefaultProgram("application/pdf");
    if (!path.isEmpty())
        return path;
    return FindOnPath({"evince", "okular", "atril", "qpdfview", "xreader", "mupdf", "zathura", "xpdf"});
}

QString DetectCalculator() {
    return FindOnPath({"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"});
}

} // namespace modProgramDetect
