#pragma once
// The program's help window: the topic pages of one help file in a browser
// pane. One window per help file; opening another topic of the same file
// reuses it.
#include <QPointer>
#include <QWidget>

class QTextBrowser;

namespace vb {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Opens the topic in the window of its help file; false (and nothing shown)
    // when the page is not there.
    static bool showTopic(const QString& helpFile, const QString& topic);
    static void closeAll();
    // The open help windows.
    static QList<HelpWindow*> windows();

    QString helpFile() const { return helpFile_; }
    QTextBrowser* browser() const { return browser_; }

private:
    explicit HelpWindow(const QString& helpFile);
    void openLink(const QUrl& url);

    QString helpFile_;
    QTextBrowser* browser_;
};

} // namespace vb
