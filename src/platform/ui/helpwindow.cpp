#include "platform/ui/helpwindow.h"
#include "platform/help.h"
#include "platform/shell.h"
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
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

// The title of a help file's contents page, without the common " - Quorvane Help" tail.
static QString contentsTitle(const QString& helpFile) {
    const QString kTail = QStringLiteral(" - Quorvane Help");
    QFile page(HelpTopicPath(helpFile, QStringLiteral("index.htm")));
    if (!page.open(QIODevice::ReadOnly))
        return QStringLiteral("Quorvane Help");
    static const QRegularExpression titleTag(QStringLiteral("<title>([^<]*)</title>"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString title = titleTag.match(QString::fromUtf8(page.readAll())).captured(1).simplified();
    if (title.endsWith(kTail))
        title.chop(kTail.size());
    return title.isEmpty() ? QStringLiteral("Quorvane Help") : title + QStringLiteral(" - Quorvane Help");
}

HelpWindow::HelpWindow(const QString& helpFile)
    : helpFile_(QFileInfo(helpFile).completeBaseName()), browser_(new QTextBrowser(this)),
      back_(new QPushButton(QStringLiteral("Back"), this)), forward_(new QPushButton(QStringLiteral("Forward"), this)),
      home_(new QPushButton(QStringLiteral("Home"), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(contentsTitle(helpFile_));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    back_->setObjectName(QStringLiteral("cmdBack"));
    forward_->setObjectName(QStringLiteral("cmdForward"));
    home_->setObjectName(QStringLiteral("cmdHome"));
    back_->setToolTip(QStringLiteral("Back (Alt+Left)"));
    forward_->setToolTip(QStringLiteral("Forward (Alt+Right)"));
    home_->setToolTip(QStringLiteral("Contents page"));
    for (QPushButton* b : {back_, forward_, home_}) {
        b->setFocusPolicy(Qt::TabFocus);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QPushButton::clicked, this, &HelpWindow::back);
    connect(forward_, &QPushButton::clicked, this, &HelpWindow::forward);
    connect(home_, &QPushButton::clicked, this, &HelpWindow::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    auto* backKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    auto* forwardKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(backKey, &QShortcut::activated, this, &HelpWindow::back);
    connect(forwardKey, &QShortcut::activated, this, &HelpWindow::forward);
    // Esc closes it, as it closes the program's other viewers; the window is
    // deleted later (it deletes on close), not under the key.
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
    // The mouse's back and forward buttons, over the page or anywhere in the window.
    browser_->viewport()->installEventFilter(this);
    installEventFilter(this);
    // Links are followed here: pages of the help folder in the window, web
    // addresses and other documents through the desktop.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::openLink);
    resize(640, 560);
}

void HelpWindow::back() {
    browser_->backward();
}

void HelpWindow::forward() {
    browser_->forward();
}

void HelpWindow::home() {
    const QString path = HelpTopicPath(helpFile_, QStringLiteral("index.htm"));
    if (!path.isEmpty())
        browser_->setSource(QUrl::fromLocalFile(path));
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::BackButton) {
            back();
            return true;
        }
        if (button == Qt::ForwardButton) {
            forward();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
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
