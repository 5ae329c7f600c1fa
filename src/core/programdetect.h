#pragma once
// Finding the programs that open documents: the desktop's default handler of a
// file type (xdg-mime or the mimeapps.list files, and the handler's .desktop
// file), else a search of PATH for common graphical programs. Only graphical
// programs are proposed: a handler marked to run in a terminal is passed over.
// Answers a full path, or "" when nothing was found.
#include <QHash>
#include <QString>
#include <QStringList>

namespace modProgramDetect {

// Turns a desktop "Exec" line or an open command into a program path: quotes
// removed from the program part, "%" placeholders and the arguments dropped, a
// bare name looked up on PATH.
QString GetCommandPath(const QString& command);

// The first of the names found as an executable file on PATH.
QString FindOnPath(const QStringList& names);

// The program of the desktop's default handler for a MIME type, "" without one.
QString DesktopDefaultProgram(const QString& mimeType);

QString GetAutoDetectBrowser();
QString GetAutoDetectHTMLEditor(); // falls back on the text editor
QString GetAutoDetectTextEditor();
QString GetAutoDetectAcrobatReader();
QString DetectCalculator();

// While one lives on a thread, each question put to the desktop there (the
// default handler of a type, the default browser) is asked once: the four
// programs of the user settings share the text editor's question, and the
// desktop's query programs take a tenth of a second each.
class OneAnswerPerQuestion {
public:
    OneAnswerPerQuestion();
    ~OneAnswerPerQuestion();
    OneAnswerPerQuestion(const OneAnswerPerQuestion&) = delete;
    OneAnswerPerQuestion& operator=(const OneAnswerPerQuestion&) = delete;

    // The answer given before to the same question, if any.
    const QString* Find(const QString& question) const;
    void Keep(const QString& question, const QString& answer);

private:
    QHash<QString, QString> m_answers;
    OneAnswerPerQuestion* m_outer;
};

} // namespace modProgramDetect
