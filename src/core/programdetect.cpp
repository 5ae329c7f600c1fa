/*
 * Finds installed programs in two ways: through the desktop's default handlers and through fixed
 * name lists searched on PATH. On the desktop route a MIME type gives a desktop file id, the id
 * gives an Exec line, and that line is cut down to a program path, accepted only when it is an
 * executable file. A step that fails hands on an empty string, which the next step turns into an
 * empty answer, so the callers test just the end result. Desktop answers are remembered per thread
 * while a OneAnswerPerQuestion lives.
 */
#include "core/programdetect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTextStream>
#include <optional>

namespace modProgramDetect {

namespace {

// The innermost live OneAnswerPerQuestion of this thread, not owned; while it is null, each
// question starts its query program again.
thread_local OneAnswerPerQuestion* t_answers = nullptr;

bool IsProgramFile(const QString& path) {
    // Directories can carry the execute permission too, so isFile is needed beside isExecutable.
    QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

// Runs a desktop query program found on PATH and answers its first output line.
QString AskDesktop(const QString& program, const QStringList& arguments) {
    const QString exe = FindOnPath({program});
    if (exe.isEmpty())
        return {};
    QProcess process;
    process.start(exe, arguments);
    // Blocks the calling thread for up to five seconds; after a kill, the second wait lets the
    // process end before its QProcess is destroyed.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).section('\n', 0, 0).trimmed();
}

// The desktop's answer, asked once while a OneAnswerPerQuestion lives on this thread.
QString Query(const QString& program, const QStringList& arguments) {
    // The line break keeps argument borders in the key: "a b" as one argument and "a", "b" as two
    // remain different questions.
    const QString question = (QStringList{program} + arguments).join('\n');
    if (t_answers)
        if (const QString* known = t_answers->Find(question))
            return *known;
    QString answer = AskDesktop(program, arguments);
    if (t_answers)
        t_answers->Keep(question, answer);
    return answer;
}

// The user's folder comes first, so its files win over the system's. An empty variable counts as
// unset, and empty parts are dropped: "/a::/b" gives the home folder, "/a", "/b".
QStringList XdgFolders(const char* homeVariable, const QString& homeDefault, const char* dirsVariable,
                       const QString& dirsDefault) {
    const auto env = QProcessEnvironment::systemEnvironment();
    QString home = env.value(homeVariable);
    if (home.isEmpty())
        home = homeDefault;
    QString dirs = env.value(dirsVariable);
    if (dirs.isEmpty())
        dirs = dirsDefault;
    return QStringList{home} + dirs.split(':', Qt::SkipEmptyParts);
}

QStringList ApplicationFolders() {
    QStringList folders =
        XdgFolders("XDG_DATA_HOME", QDir::homePath() + "/.local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    for (QString& f : folders)
        f += "/applications";
    return folders;
}

// The "key=value" lines of one group ("[Desktop Entry]") of a desktop-style
// file, in file order; nothing when the file cannot be read.
std::optional<QList<QPair<QString, QString>>> ReadGroup(const QString& path, const QString& group) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QList<QPair<QString, QString>> entries;
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Any other header ends the collecting. Only the first "=" splits a line, so "Exec=app
        // --x=1" gives the value "app --x=1".
        if (line.startsWith('['))
            inGroup = line == group;
        else if (const int eq = line.indexOf('='); inGroup && eq > 0)
            entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return entries;
}

// The keys of a desktop file's main group; the first of a repeated key counts.
QMap<QString, QString> DesktopEntry(const QString& desktopId) {
    QMap<QString, QString> keys;
    if (desktopId.isEmpty() || desktopId.contains('/') || !desktopId.endsWith(".desktop"))
        return keys;
    // The first folder with a readable file decides, even if its group is empty; a user's copy
    // thus hides the system's file as a whole, without merging keys.
    for (const QString& folder : ApplicationFolders())
        if (const auto entries = ReadGroup(folder + "/" + desktopId, "[Desktop Entry]")) {
            for (const auto& [key, value] : *entries)
                if (!keys.contains(key))
                    keys.insert(key, value);
            return keys;
        }
    return keys;
}

// The Exec line of a desktop file of a graphical program: "" for a program
// that runs in a terminal (documents are opened on the desktop, never in a
// console) and for an entry marked deleted.
QString DesktopExec(const QString& desktopId) {
    const QMap<QString, QString> entry = DesktopEntry(desktopId);
    auto isTrue = [&entry](const char* key) { return entry.value(key).compare("true", Qt::CaseInsensitive) == 0; };
    if (isTrue("Terminal") || isTrue("Hidden"))
        return {};
    return entry.value("Exec");
}

// The desktop's default application of a type: xdg-mime's answer, else the
// first entry of the "Default Applications" in the mimeapps.list files.
QString DefaultDesktopId(const QString& mimeType) {
    // This answer is returned without checking that its desktop file exists; ids from the lists
    // below must have a non-empty entry.
    const QString asked = Query("xdg-mime", {"query", "default", mimeType});
    if (!asked.isEmpty())
        return asked;
    QStringList lists;
    for (const QString& folder :
         XdgFolders("XDG_CONFIG_HOME", QDir::homePath() + "/.config", "XDG_CONFIG_DIRS", "/etc/xdg"))
        lists << folder + "/mimeapps.list";
    for (const QString& folder : ApplicationFolders())
        lists << folder + "/mimeapps.list" << folder + "/defaults.list";
    // With "gone.desktop;edit.desktop;" and no file for the first id, the second is returned.
    for (const QString& path : lists)
        for (const auto& [type, ids] :
             ReadGroup(path, "[Default Applications]").value_or(QList<QPair<QString, QString>>()))
            if (type == mimeType)
                for (const QString& id : ids.split(';', Qt::SkipEmptyParts))
                    if (!DesktopEntry(id.trimmed()).isEmpty())
                        return id.trimmed();
    return {};
}

} // namespace

// The order of names outranks the order of folders: the first name in the last folder beats the
// second name in the first folder.
QString FindOnPath(const QStringList& names) {
    const QStringList folders = QProcessEnvironment::systemEnvironment().value("PATH").split(':', Qt::SkipEmptyParts);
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

// For example, "firefox %u" gives "firefox", then looked up on PATH, while a quoted "/opt/My
// App/run" keeps its space. A path containing a slash is returned unchecked, so callers test it
// with IsProgramFile.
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
    // Needed where a placeholder sits inside the quotes or touches the name: "/opt/app%U" becomes
    // "/opt/app".
    if (const int pct = program.indexOf('%'); pct >= 0)
        program = program.left(pct).trimmed();
    if (program.isEmpty())
        return {};
    if (!program.contains('/'))
        return FindOnPath({program});
    return program;
}

QString DesktopDefaultProgram(const QString& mimeType) {
    const QString exec = DesktopExec(DefaultDesktopId(mimeType));
    const QString path = GetCommandPath(exec);
    return IsProgramFile(path) ? path : QString();
}

QString GetAutoDetectBrowser() {
    QString path = GetCommandPath(DesktopExec(Query("xdg-settings", {"get", "default-web-browser"})));
    if (IsProgramFile(path))
        return path;
    // Reached when the default browser setting leads to no executable file; the web link handler
    // is tried before the HTML file handler.
    for (const char* type : {"x-scheme-handler/http", "text/html"}) {
        path = DesktopDefaultProgram(type);
        if (!path.isEmpty())
            return path;
    }
    return FindOnPath({"firefox", "firefox-esr", "chromium", "chromium-browser", "google-chrome",
                       "google-chrome-stable", "microsoft-edge", "brave-browser", "vivaldi", "opera", "epiphany",
                       "konqueror", "falkon", "midori", "qutebrowser"});
}

// Unlike the other editors, the named programs come before the desktop's default.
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

// A nested object starts with no answers and does not consult the outer one.
OneAnswerPerQuestion::OneAnswerPerQuestion() : m_outer(t_answers) {
    t_answers = this;
}

// Objects must end in reverse order of creation, on their own thread, or the pointer would be left
// on a destroyed one; local variables ensure this.
OneAnswerPerQuestion::~OneAnswerPerQuestion() {
    t_answers = m_outer;
}

// The pointer leads into the hash and may dangle after the next Keep, so Query copies the answer
// at once.
const QString* OneAnswerPerQuestion::Find(const QString& question) const {
    const auto it = m_answers.constFind(question);
    return it == m_answers.constEnd() ? nullptr : &it.value();
}

void OneAnswerPerQuestion::Keep(const QString& question, const QString& answer) {
    m_answers.insert(question, answer);
}

} // namespace modProgramDetect
