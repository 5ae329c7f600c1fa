#include "platform/ui/helpwindow.h"
#include "platform/help.h"
#include "platform/shell.h"
#include <QApplication>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace vb {

namespace {
QList<QPointer<HelpWindow>>& openWindows() {
    static QList<QPointer<HelpWindow>> windows;
    return windows;
}

// A dialog's Help button opens the help while the dialog runs modally, which
// blocks input to every other window. The help window therefore stands over
// that dialog (its transient) until the dialog goes, and stays usable.
void keepUsableOverModalDialog(HelpWindow* window) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window || !modal->windowHandle() || !window->windowHandle())
        return;
    QWindow* help = window->windowHandle();
    help->setTransientParent(modal->windowHandle());
    QObject::connect(modal->windowHandle(), &QWindow::visibleChanged, help, [help](bool visible) {
        if (!visible)
            help->setTransientParent(nullptr);
    });
}
} // namespace

HelpWindow::HelpWindow(const QString& helpFile) : helpFile_(helpFile), browser_(new QTextBrowser(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quorvane Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Links are followed here: pages of the help folder in the window, web
    // addresses and other documents through the desktop.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::openLink);
    resize(640, 560);
}

void HelpWindow::openLink(const QUrl& url) {
    const QUrl target = browser_->source().resolved(url);
    if (target.isLocalFile()) {
        const QString suffix = QFileInfo(target.toLocalFile()).suffix().toLower();
        if (suffix == "htm" || suffix == "html") {
            browser_->setSource(target);
            return;
        }
        ShellOpen(target.toLocalFile());
        return;
    }
    ShellOpen(target.toString());
}

bool HelpWindow::showTopic(const QString& helpFile, const QString& topic) {
    const QString path = HelpTopicPath(helpFile, topic);
    if (path.isEmpty())
        return false; // as the help system, a missing topic is ignored
    const QString file = QFileInfo(helpFile).completeBaseName();
    HelpWindow* window = nullptr;
    for (const auto& open : openWindows()) {
        // A closed window waits for deletion: never bring it back.
        if (open && open->isVisible() && open->helpFile_.compare(file, Qt::CaseInsensitive) == 0)
            window = open;
    }
    if (!window) {
        window = new HelpWindow(file);
        openWindows().append(window);
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (topic.contains('#'))
        url.setFragment(topic.section('#', 1));
    window->browser_->setSource(url);
    window->show();
    keepUsableOverModalDialog(window);
    window->raise();
    window->activateWindow();
    return true;
}

void HelpWindow::closeAll() {
    const auto windows = openWindows();
    openWindows().clear();
    for (const auto& window : windows) {
        if (window)
            window->close();
    }
}

QList<HelpWindow*> HelpWindow::windows() {
    QList<HelpWindow*> all;
    for (const auto& window : openWindows()) {
        if (window && window->isVisible())
            all << window;
    }
    return all;
}

} // namespace vb
