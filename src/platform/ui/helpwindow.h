#pragma once
// The program's help window: the topic pages of one help file in a browser
// pane. One window per help file; opening another topic of the same file
// reuses it.
#include <QPointer>
#include <QWidget>

class QTextBrowser;
class QPushButton;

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

    // A window for the help file (a name such as "Quorv.chm" or "Quorv"), unshown
    // and empty; showTopic makes and reuses them. Its title is that of the help
    // file's contents page, so each help file's window is told apart.
    explicit HelpWindow(const QString& helpFile);

    QString helpFile() const { return helpFile_; }
    QTextBrowser* browser() const { return browser_; }
    // Back, Forward and Home (the help file's contents page); also Alt+Left,
    // Alt+Right and the mouse's back and forward buttons.
    void back();
    void forward();
    void home();
    QPushButton* backButton() const { return back_; }
    QPushButton* forwardButton() const { return forward_; }
    QPushButton* homeButton() const { return home_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openLink(const QUrl& url);

    QString helpFile_;
    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
    QPushButton* home_;
};

} // namespace vb
