#pragma once
// Headless Chromium driven over its DevTools pipe (file descriptors 3 and 4),
// so one browser run loads many pages and reports, per page, what the browser
// built: the resolved links, frames, style sheets and pictures, the shown
// text, the console errors, the page width, a screenshot and a PDF print.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace quorvtest {

struct PageReport {
    QString loadError;      // the browser's own message when the page did not load
    QStringList consoleErrors;
    QStringList links;      // absolute URLs of a/area hrefs
    QStringList frames;     // frame and iframe sources
    QStringList styleSheets;
    QStringList pictures;
    QStringList brokenPictures; // loaded but with no picture
    QStringList missingAnchors; // "#name" links to this page with no such target
    QStringList boldTexts;      // the text of every <b> element
    QString text;               // the body's shown text
    QString title;
    bool frameset = false;
    int scrollWidth = 0;
    int viewWidth = 0;
    QByteArray screenshot; // PNG
    QByteArray pdf;        // Letter, when asked
};

class Browser {
public:
    // The program to run: $QUORV_CHROMIUM, else "chromium" on the PATH; empty when none.
    static QString Program();
    // Starts the browser; error says why when it could not.
    static std::unique_ptr<Browser> Start(QString& error);
    ~Browser();
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    // Loads a local file at 1024 x 768 and reads it; print also prints to a Letter PDF.
    PageReport Load(const QString& path, bool print = false);

private:
    Browser() = default;
    QJsonObject Call(const QString& method, const QJsonObject& params = {}, const QString& session = {},
                     QString* error = nullptr);
    bool ReadMessage(QJsonObject& message, int timeoutMs);
    bool WaitForEvent(const QString& method, const QString& session, int timeoutMs);

    int m_pid = -1;
    int m_toBrowser = -1;
    int m_fromBrowser = -1;
    int m_nextId = 1;
    QByteArray m_buffer;
    QList<QJsonObject> m_events;
    QString m_profile;
};

// Pages of a PDF as Chromium writes it.
int PdfPageCount(const QByteArray& pdf);

} // namespace quorvtest
