/*
 * Turns help requests into HelpCall records and hands them to a single installed handler, which
 * does the displaying. Page names and pop-up texts come from tab-separated tables under the
 * program folder, parsed by one shared reader. The handler and the cached What's This table are
 * function-local statics, so they last for the whole run. With no handler installed, a request
 * ends silently.
 */
#include "platform/help.h"
#include "platform/system.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace vb {

namespace {
HelpHandler& helpHandler() {
    static HelpHandler handler;
    return handler;
}

// Works left to right, so an escaped backslash is used up before the letter after it is seen: the
// four characters \\nb give \nb as plain text, not a line break. An unknown escape yields the bare
// character, and a lone backslash at the end of the text stays.
QString unescape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            if (next == 'n')
                out += '\n';
            else if (next == 't')
                out += '\t';
            else
                out += next;
        } else {
            out += c;
        }
    }
    return out;
}

// The table, read again only when its file changes (tests switch program folders).
struct WhatsThisTable {
    QString path;
    QDateTime modified;
    // No file has size -1, so a fresh table cannot match and the first call reads the file.
    qint64 size = -1;
    QHash<long, QString> texts;
};

// A table of "number<TAB>text" lines ("#" starts a comment line); empty when the file is missing.
QHash<long, QString> readNumberedTable(const QString& path) {
    QHash<long, QString> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return texts;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (const QString& raw : lines) {
        const QString line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.trimmed().isEmpty() || line.trimmed().startsWith('#'))
            continue;
        // Only the first tab separates; later tabs belong to the text. Lines without a tab or with
        // a non-numeric id are skipped, and the last of several rows with the same id wins.
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            continue;
        bool ok = false;
        const long id = line.left(tab).trimmed().toLong(&ok);
        if (ok)
            texts.insert(id, unescape(line.mid(tab + 1)));
    }
    return texts;
}

const QHash<long, QString>& whatsThisTexts() {
    static WhatsThisTable table;
    const QString path = WhatsThisTablePath();
    const QFileInfo info(path);
    // Path, time and size must all match to reuse the table. The returned reference is to the
    // static itself, so a later reload changes what an earlier caller sees.
    if (path == table.path && info.lastModified() == table.modified && info.size() == table.size)
        return table.texts;
    table = WhatsThisTable{path, info.lastModified(), info.size(), readNumberedTable(path)};
    return table.texts;
}
} // namespace

QString HelpTopicPath(const QString& helpFile, const QString& topic) {
    const QString base = QFileInfo(helpFile).completeBaseName();
    // The anchor is cut off because it is no part of the file name: "page.htm#part" is looked up
    // as "page.htm".
    QString page = topic.section('#', 0, 0);
    while (page.startsWith('/'))
        page.remove(0, 1);
    // Topic names come from the program's own code, but keep them inside the help folder.
    if (base.isEmpty() || page.isEmpty() || page.split('/').contains(QStringLiteral("..")))
        return QString();
    const QString path = ProgramFolder() + QStringLiteral("/help/") + base + '/' + page;
    return QFileInfo(path).isFile() ? path : QString();
}

void ShowHelpTopic(const QString& helpFile, const QString& topic) {
    HelpCall call;
    call.kind = HelpCall::Topic;
    // Handlers get the bare file name, whichever folder the caller gave; the topic keeps its
    // anchor.
    call.helpFile = QFileInfo(helpFile).fileName();
    call.topic = topic;
    if (const HelpHandler& handler = helpHandler())
        handler(call);
}

QString HelpContextTopic(const QString& helpFile, long contextId) {
    const QString base = QFileInfo(helpFile).completeBaseName();
    if (contextId > 0 && !base.isEmpty()) {
        // Unlike the What's This table, this one is read afresh on each call.
        const QString page =
            readNumberedTable(ProgramFolder() + QStringLiteral("/help/") + base + QStringLiteral("/context.tsv"))
                .value(contextId)
                .trimmed();
        if (!page.isEmpty())
            return page;
    }
    return QStringLiteral("index.htm");
}

void ShowHelpContext(const QString& helpFile, long contextId) {
    HelpCall call;
    call.kind = HelpCall::Topic;
    call.helpFile = QFileInfo(helpFile).fileName();
    call.topic = HelpContextTopic(helpFile, contextId);
    call.helpId = contextId;
    if (const HelpHandler& handler = helpHandler())
        handler(call);
}

void ShowWhatsThis(long helpId, const QPoint& globalPos, long foreColor, long backColor) {
    if (helpId == 0)
        return;
    const QString text = WhatsThisText(helpId);
    if (text.trimmed().isEmpty())
        return;
    HelpCall call;
    call.kind = HelpCall::WhatsThis;
    call.helpId = helpId;
    call.pos = globalPos;
    call.text = text;
    call.foreColor = foreColor;
    call.backColor = backColor;
    if (const HelpHandler& handler = helpHandler())
        handler(call);
}

void CloseAllHelpWindows() {
    HelpCall call;
    call.kind = HelpCall::CloseAll;
    if (const HelpHandler& handler = helpHandler())
        handler(call);
}

QString WhatsThisTablePath() {
    return ProgramFolder() + QStringLiteral("/help/whatsthis.tsv");
}

QString WhatsThisText(long helpId) {
    return whatsThisTexts().value(helpId);
}

// Hands back the previous handler so that a caller can restore it later; an empty one turns help
// display off.
HelpHandler SetHelpHandler(HelpHandler handler) {
    return std::exchange(helpHandler(), std::move(handler));
}

} // namespace vb
