/*
 * Runs a headless Chromium and reports what it makes of a local page, using the DevTools protocol
 * over two pipes. Start forks the browser and waits for a first answer, Load opens a page in its
 * own target and fills a PageReport, and the destructor ends the process and removes its profile.
 * Messages are JSON texts ended by a null byte. Call reads until its own answer comes and keeps
 * the events it meets in m_events, which WaitForEvent and Load search later. The buffer, event
 * list and id counter have no lock, so one Browser belongs to one thread at a time.
 */
#include "browserdriver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvtest {

namespace {

// What the test reads of a page, from the DOM the browser built.
const char* const kReadPage = R"JS((() => {
  const urls = (selector, attr) => Array.from(document.querySelectorAll(selector)).map(e => e[attr]).filter(u => u);
  const here = location.href.split('#')[0];
  const missingAnchors = Array.from(document.querySelectorAll('a[href]'))
    .filter(a => a.href.split('#')[0] === here && a.hash.length > 1)
    .map(a => decodeURIComponent(a.hash.slice(1)))
    .filter(n => !document.getElementById(n) && document.getElementsByName(n).length === 0)
    .map(n => '#' + n);
  return {
    links: urls('a[href], area[href]', 'href'),
    frames: urls('frame[src], iframe[src]', 'src'),
    styleSheets: urls('link[rel~="stylesheet" i]', 'href'),
    pictures: urls('img[src], input[type="image" i][src]', 'src'),
    brokenPictures: Array.from(document.images).filter(i => i.complete && i.naturalWidth === 0).map(i => i.src),
    missingAnchors: missingAnchors,
    boldTexts: Array.from(document.querySelectorAll('b')).map(b => b.textContent),
    text: document.body ? document.body.innerText : '',
    title: document.title,
    frameset: !!document.querySelector('frameset'),
    scrollWidth: document.documentElement.scrollWidth,
    viewWidth: window.innerWidth
  };
})())JS";

// A value that is missing or not an array gives an empty list, so a report stays usable when the
// page script returned nothing.
QStringList Strings(const QJsonValue& v) {
    QStringList out;
    for (const QJsonValue& item : v.toArray())
        out << item.toString();
    return out;
}

// write may take just part of the bytes, so the loop goes on from `done` until none are left. A
// call broken off by a signal is repeated; any other failure returns false.
bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

// The environment variable wins over the PATH. Its value is used as it stands, and execv does not
// search the PATH, so it has to be a path and not a bare program name. An empty result means
// nothing was found.
QString Browser::Program() {
    const QString given = qEnvironmentVariable("QUORV_CHROMIUM");
    if (!given.isEmpty())
        return given;
    return QStandardPaths::findExecutable(QStringLiteral("chromium"));
}

// Returns null with the reason in `error` on failure. The unfinished Browser is then destroyed,
// and its destructor clears up whatever members were set by that time.
std::unique_ptr<Browser> Browser::Start(QString& error) {
    const QString program = Program();
    if (program.isEmpty()) {
        error = QStringLiteral("no chromium program on the PATH (install the Debian package chromium)");
        return nullptr;
    }
    std::unique_ptr<Browser> b(new Browser);
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/quorv-chromium-XXXXXX"));
    // QTemporaryDir serves just to make a folder with a unique name. The browser outlives this
    // local object, so removal is left to the destructor of Browser.
    profile.setAutoRemove(false);
    b->m_profile = profile.path();

    int toBrowser[2], fromBrowser[2];
    // Element 0 of a pipe is its read end and element 1 its write end. The close-on-exec flag
    // drops the original descriptors when the browser program starts, leaving it the copies on 3
    // and 4.
    if (::pipe2(toBrowser, O_CLOEXEC) != 0 || ::pipe2(fromBrowser, O_CLOEXEC) != 0) {
        error = QStringLiteral("no pipe for the browser");
        return nullptr;
    }
    const QList<QByteArray> args = {program.toLocal8Bit(),
                                    "--headless",
                                    "--no-sandbox",
                                    "--disable-gpu",
                                    "--no-first-run",
                                    "--no-default-browser-check",
                                    "--disable-extensions",
                                    "--disable-background-networking",
                                    "--hide-scrollbars",
                                    "--window-size=1024,768",
                                    "--remote-debugging-pipe",
                                    "--user-data-dir=" + b->m_profile.toLocal8Bit(),
                                    "about:blank"};
    // argv points into the byte arrays of `args`, so `args` must stay alive and unchanged until
    // execv. It is built before the fork so that the child need not allocate memory.
    std::vector<char*> argv;
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        error = QStringLiteral("fork failed");
        return nullptr;
    }
    if (pid == 0) {
        // The browser reads commands on 3 and writes replies on 4.
        const int in = ::dup(toBrowser[0]);
        // Both ends are copied before either lands on 3 or 4, because the pipes may have been
        // given those numbers themselves. If toBrowser[0] were 3, a direct dup2(3, 3) would do
        // nothing and leave close-on-exec set, so the browser would start without its command
        // pipe; and dup2 onto 4 could overwrite an end still needed.
        const int out = ::dup(fromBrowser[1]);
        ::dup2(in, 3);
        ::dup2(out, 4);
        // The browser's own output is dropped so that it does not mix with the test output. If the
        // device cannot be opened, the browser simply keeps the inherited streams.
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(toBrowser[0]);
    ::close(fromBrowser[1]);
    // The parent has just closed the child's ends. If it kept the write end of fromBrowser, read
    // would not report the end of the pipe after the browser exits, and ReadMessage would wait out
    // its full time.
    b->m_pid = pid;
    b->m_toBrowser = toBrowser[1];
    b->m_fromBrowser = fromBrowser[0];

    QString callError;
    // A successful fork does not prove that the program started, so the first call doubles as the
    // check.
    const QJsonObject version = b->Call(QStringLiteral("Browser.getVersion"), {}, {}, &callError);
    if (!callError.isEmpty()) {
        error = QStringLiteral("%1 did not answer: %2").arg(program, callError);
        return nullptr;
    }
    return b;
}

// Asks the browser to close, shuts the pipes, and then waits up to 50 times 100 ms, about five
// seconds, before killing it. The final waitpid collects the killed child so that no zombie stays
// behind. The profile goes last, since a running browser could still be writing to it.
Browser::~Browser() {
    if (m_toBrowser >= 0) {
        QString ignored;
        if (m_pid > 0)
            Call(QStringLiteral("Browser.close"), {}, {}, &ignored);
        ::close(m_toBrowser);
    }
    if (m_fromBrowser >= 0)
        ::close(m_fromBrowser);
    if (m_pid > 0) {
        for (int i = 0; i < 50; ++i) {
            // With WNOHANG, waitpid returns 0 while the child still runs and its pid once it has
            // ended.
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                // Marks the child as collected; its number may be reused, so it must not be killed
                // below.
                m_pid = -1;
                break;
            }
            ::usleep(100000);
        }
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    if (!m_profile.isEmpty())
        QDir(m_profile).removeRecursively();
}

// Takes one message from the front of m_buffer, reading more from the pipe as needed. Returns
// false when time runs out, the pipe closes or a read fails; bytes of a partial message stay in
// the buffer for the next call.
bool Browser::ReadMessage(QJsonObject& message, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The buffer is searched before the clock is looked at, so a message that has already
        // arrived is delivered even when no time is left.
        const qsizetype end = m_buffer.indexOf('\0');
        if (end >= 0) {
            // Text that does not parse gives an empty object. It has no id, so callers file it as
            // an event without a method, which matches nothing.
            message = QJsonDocument::fromJson(m_buffer.left(end)).object();
            // The null byte goes too: with {"id":1} in front, `end` is 8 and nine bytes are
            // removed.
            m_buffer.remove(0, end + 1);
            return true;
        }
        pollfd p{m_fromBrowser, POLLIN, 0};
        // The time left is worked out anew each round, so signals and partial messages do not
        // stretch the total.
        const int left = int(deadline.remainingTime());
        if (left <= 0)
            return false;
        const int r = ::poll(&p, 1, left);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        char chunk[65536];
        // One read may bring part of a message or several at once, so the loop returns to the
        // search for a null byte.
        const ssize_t n = ::read(m_fromBrowser, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        m_buffer.append(chunk, n);
    }
}

// Sends one command and blocks until its answer arrives. An empty session addresses the browser
// itself, otherwise the attached page. A failure returns an empty object, but so may a success
// without data, so the error text is what tells them apart. It is not cleared on success, so pass
// in an empty string.
QJsonObject Browser::Call(const QString& method, const QJsonObject& params, const QString& session,
                          QString* error) {
    // Ids rise by one for each call, so a late answer to a call that has timed out does not match
    // and is skipped below.
    const int id = m_nextId++;
    QJsonObject command{{"id", id}, {"method", method}, {"params", params}};
    if (!session.isEmpty())
        command.insert("sessionId", session);
    QByteArray bytes = QJsonDocument(command).toJson(QJsonDocument::Compact);
    bytes.append('\0');
    if (!WriteAll(m_toBrowser, bytes)) {
        if (error)
            *error = QStringLiteral("the browser closed its pipe");
        return {};
    }
    QJsonObject message;
    // The 30 seconds count for each message, not for the whole call: an event that comes in starts
    // them again.
    while (ReadMessage(message, 30000)) {
        if (!message.contains("id")) {
            // Events can come ahead of the answer, and dropping them here would lose page errors
            // or the load event.
            m_events << message;
            continue;
        }
        if (message.value("id").toInt() != id)
            continue;
        if (message.contains("error")) {
            if (error)
                *error = message.value("error").toObject().value("message").toString();
            return {};
        }
        return message.value("result").toObject();
    }
    if (error)
        *error = QStringLiteral("no answer to %1").arg(method);
    return {};
}

// Looks through the stored events first, because the event may have come in while Call was waiting
// for an answer. A found event stays in the list, so Load can still go through the whole list
// afterwards.
bool Browser::WaitForEvent(const QString& method, const QString& session, int timeoutMs) {
    auto seen = [&] {
        for (const QJsonObject& e : m_events)
            if (e.value("method").toString() == method && e.value("sessionId").toString() == session)
                return true;
        return false;
    };
    QDeadlineTimer deadline(timeoutMs);
    QJsonObject message;
    while (!seen()) {
        // At least one millisecond is passed, so a deadline that has gone by does not produce a
        // negative time.
        if (!ReadMessage(message, int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
        // A message with an id answers no call that is still waiting, so it is dropped.
        if (!message.contains("id"))
            m_events << message;
    }
    return true;
}

// Failures are returned in loadError and not thrown. Errors the page reported are gathered even
// when navigation fails or loading times out; the texts, links and pictures are filled in only
// after the load event. `print` adds a PDF to the screenshot.
PageReport Browser::Load(const QString& path, bool print) {
    PageReport r;
    QString error;
    // The page starts out blank so that event reporting can be switched on before the real address
    // loads.
    const QString target =
        Call("Target.createTarget", {{"url", "about:blank"}}, {}, &error).value("targetId").toString();
    if (target.isEmpty()) {
        r.loadError = QStringLiteral("no page: ") + error;
        return r;
    }
    // With `flatten`, messages of the page travel on the same pipe marked with a sessionId, which
    // is what Call and WaitForEvent rely on.
    const QString s =
        Call("Target.attachToTarget", {{"targetId", target}, {"flatten", true}}, {}, &error).value("sessionId").toString();
    if (s.isEmpty()) {
        r.loadError = QStringLiteral("no session: ") + error;
        return r;
    }
    m_events.clear();
    // These must come before Page.navigate, or early errors and the load event could go
    // unreported.
    Call("Runtime.enable", {}, s);
    Call("Log.enable", {}, s);
    Call("Page.enable", {}, s);
    // A fixed view at scale 1 keeps scrollWidth, viewWidth and the screenshot from depending on
    // the display of the machine.
    Call("Emulation.setDeviceMetricsOverride",
         {{"width", 1024}, {"height", 768}, {"deviceScaleFactor", 1}, {"mobile", false}}, s);

    // The address is fully encoded, because a "#" in a file name would otherwise be read as the
    // start of an anchor: "a #1.htm" becomes "a%20%231.htm".
    const QJsonObject nav =
        Call("Page.navigate", {{"url", QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}}, s, &error);
    // Two failures are told apart here: the command itself failed, or it was answered with an
    // errorText because the page could not be opened.
    if (!error.isEmpty() || nav.contains("errorText")) {
        r.loadError = error.isEmpty() ? nav.value("errorText").toString() : error;
    } else if (!WaitForEvent("Page.loadEventFired", s, 20000)) {
        r.loadError = QStringLiteral("the page did not finish loading");
    } else {
        // returnByValue asks for the object as JSON instead of a reference to it. Call has already
        // taken off the outer "result"; the one read here belongs to the evaluation and holds the
        // script's object under "value".
        const QJsonObject value = Call("Runtime.evaluate",
                                       {{"expression", QString::fromLatin1(kReadPage)}, {"returnByValue", true}}, s,
                                       &error)
                                      .value("result")
                                      .toObject()
                                      .value("value")
                                      .toObject();
        r.links = Strings(value.value("links"));
        r.frames = Strings(value.value("frames"));
        r.styleSheets = Strings(value.value("styleSheets"));
        r.pictures = Strings(value.value("pictures"));
        // A picture counts as broken when loading has ended and its natural width is 0; one still
        // loading is not listed.
        r.brokenPictures = Strings(value.value("brokenPictures"));
        // These are links into the same page whose target is neither an id nor a name there: a
        // link to "#top" without such an element gives "#top".
        r.missingAnchors = Strings(value.value("missingAnchors"));
        r.boldTexts = Strings(value.value("boldTexts"));
        r.text = value.value("text").toString();
        r.title = value.value("title").toString();
        r.frameset = value.value("frameset").toBool();
        r.scrollWidth = value.value("scrollWidth").toInt();
        r.viewWidth = value.value("viewWidth").toInt();
        // The protocol carries binary data as base64 text.
        r.screenshot = QByteArray::fromBase64(
            Call("Page.captureScreenshot", {{"format", "png"}}, s).value("data").toString().toLatin1());
        if (print)
            r.pdf = QByteArray::fromBase64(Call("Page.printToPDF",
                                                {{"paperWidth", 8.5},
                                                 {"paperHeight", 11.0},
                                                 {"printBackground", true},
                                                 {"preferCSSPageSize", true}},
                                                s)
                                               .value("data")
                                               .toString()
                                               .toLatin1());
    }
    // Console errors, uncaught exceptions and failed loads of the page's parts.
    for (const QJsonObject& e : m_events) {
        if (e.value("sessionId").toString() != s)
            continue;
        const QString method = e.value("method").toString();
        const QJsonObject p = e.value("params").toObject();
        if (method == "Runtime.consoleAPICalled" && p.value("type").toString() == "error") {
            // Arguments are joined by blanks, with numbers turned into text:
            // console.error("count", 3) gives "count 3". An argument sent without a value, as
            // objects are, leaves an empty part.
            QStringList parts;
            for (const QJsonValue& a : p.value("args").toArray())
                parts << a.toObject().value("value").toVariant().toString();
            r.consoleErrors << parts.join(' ');
        } else if (method == "Runtime.exceptionThrown") {
            r.consoleErrors << p.value("exceptionDetails").toObject().value("text").toString();
        } else if (method == "Log.entryAdded") {
            const QJsonObject entry = p.value("entry").toObject();
            if (entry.value("level").toString() == "error")
                r.consoleErrors << entry.value("text").toString() + " " + entry.value("url").toString();
        }
    }
    // The list is emptied after this call, not before, since waiting for its answer may store
    // further events.
    Call("Target.closeTarget", {{"targetId", target}});
    m_events.clear();
    return r;
}

// Counts page objects by their type entry. The lookahead keeps out "/Type /Pages", which marks a
// node of the page tree and not a page. The search sees the bytes as they stand, so it does not
// find entries inside compressed streams.
int PdfPageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 maps each byte to one character, so binary parts of the PDF cannot upset the
    // conversion.
    return int(QString::fromLatin1(pdf).count(page));
}

} // namespace quorvtest
