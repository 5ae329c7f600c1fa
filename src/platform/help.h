#pragma once
// Help: each help file ("Quorv.chm", "QuorvAtten.chm", "QuorvPwd.chm") is a
// folder of HTML topic pages under the program folder's "help" folder, named
// after the file without ".chm". Topics open in the program's help window;
// What's This texts come from a string table by help id.
#include <QPoint>
#include <QString>
#include <functional>

namespace vb {

// Path of a topic page: <program>/help/<file base>/<topic>; "" when absent.
QString HelpTopicPath(const QString& helpFile, const QString& topic);
void ShowHelpTopic(const QString& helpFile, const QString& topic);
void ShowWhatsThis(long helpId, const QPoint& globalPos);
void CloseAllHelpWindows();
// The What's This text of a help id, "" when none.
QString WhatsThisText(long helpId);

struct HelpCall {
    enum Kind { Topic, WhatsThis, CloseAll } kind = Topic;
    QString helpFile;
    QString topic;
    long helpId = 0;
    QPoint pos;
};
// The windowed implementation installs itself; tests install a recorder.
using HelpHandler = std::function<void(const HelpCall&)>;
HelpHandler SetHelpHandler(HelpHandler handler);

} // namespace vb
