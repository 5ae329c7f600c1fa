#pragma once
// Help: each help file ("Quorv.chm", "QuorvAtten.chm", "QuorvPwd.chm") is a
// folder of HTML topic pages under the program folder's "help" folder, named
// after the file without ".chm". Topics open in the program's help window;
// What's This texts come from a string table by help id: the file
// "help/whatsthis.tsv" of the program folder, one "id<TAB>text" a line, "#"
// starting a comment line, "\n" in a text a line break ("\t" a tab, "\\" a
// backslash). Every part adds its rows there.
#include <QPoint>
#include <QString>
#include <functional>

namespace vb {

// The help file may be given with or without its folder ("Quorv.chm" or
// gstrProgramPath + "/Quorv.chm"); the topic is a page name, optionally with
// "#anchor". Path of a topic page: <program>/help/<file base>/<topic>; "" when absent.
QString HelpTopicPath(const QString& helpFile, const QString& topic);
void ShowHelpTopic(const QString& helpFile, const QString& topic);
// Context help (F1): the page a help context number names in a help file,
// listed in "help/<file base>/context.tsv" of the program folder (one
// "number<TAB>page" a line, "#" starting a comment line); the file's first
// page "index.htm" for 0 or a number not listed.
QString HelpContextTopic(const QString& helpFile, long contextId);
// Opens that page: a Topic call that carries the context number in helpId.
void ShowHelpContext(const QString& helpFile, long contextId);
// Shows the text of the help id at the screen point; nothing when the id is 0
// or its text is blank. Colours are VB colour values (&HBBGGRR); -1 keeps the
// pop-up's default.
void ShowWhatsThis(long helpId, const QPoint& globalPos, long foreColor = -1, long backColor = -1);
void CloseAllHelpWindows();
// The What's This text of a help id, "" when none.
QString WhatsThisText(long helpId);
// Path of the string table in the program folder.
QString WhatsThisTablePath();

struct HelpCall {
    enum Kind { Topic, WhatsThis, CloseAll } kind = Topic;
    QString helpFile;
    QString topic;
    long helpId = 0; // What's This: the text's id; Topic: the help context number (F1), else 0
    QPoint pos;
    QString text; // What's This: the text shown
    long foreColor = -1, backColor = -1;
};
// The windowed implementation installs itself; tests install a recorder.
using HelpHandler = std::function<void(const HelpCall&)>;
HelpHandler SetHelpHandler(HelpHandler handler);

} // namespace vb
