/*
 * Listens on the loopback address and answers HTTP requests from a table of scripts keyed by path.
 * Each connection gathers its bytes in a buffer until the request's header is complete, then serve
 * records the request line, looks up the script and replies, stalls or drops the socket. All of it
 * runs from Qt signals, so nothing is answered unless an event loop runs on this thread. Scripts
 * are looked up when a request is served, so they must be set before that.
 */
#include "httpserver.h"

#include "platform/settings.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace quorvtest {

namespace {
QByteArray reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
} // namespace

HttpServer::HttpServer() : m_server(new QTcpServer(this)) {
    // Port 0 lets the system pick a free port, which port() and url() then report.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            // The handler's copy of the pointer keeps the buffer alive from one readyRead to the
            // next, one buffer for each connection.
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                *buffer += socket->readAll();
                // A request may arrive in pieces, so nothing happens before the blank line that
                // ends its header. The "served" mark keeps later bytes, such as a request body,
                // from being answered a second time.
                if (!buffer->contains("\r\n\r\n") || socket->property("served").toBool())
                    return;
                socket->setProperty("served", true);
                socket->setProperty("requestLine", QString::fromLatin1(buffer->left(buffer->indexOf("\r\n"))));
                serve(socket);
            });
        }
    });
}

HttpServer::~HttpServer() = default;

void HttpServer::reply(const QString& path, int status, const QByteArray& body, const QByteArray& contentType) {
    Script s;
    s.status = status;
    s.body = body;
    s.contentType = contentType;
    m_scripts[path] = s;
}

void HttpServer::stall(const QString& path) {
    Script s;
    s.kind = Kind::Stall;
    m_scripts[path] = s;
}

void HttpServer::close(const QString& path) {
    Script s;
    s.kind = Kind::Close;
    m_scripts[path] = s;
}

void HttpServer::oversized(const QString& path, qint64 bytes, bool announceLength) {
    Script s;
    s.kind = Kind::Oversized;
    s.bytes = bytes;
    s.announceLength = announceLength;
    m_scripts[path] = s;
}

quint16 HttpServer::port() const {
    return m_server->serverPort();
}

QString HttpServer::url(const QString& pathAndQuery) const {
    // The port is filled in first and the path last, so a "%20" in the path is not taken for a
    // place marker.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(pathAndQuery);
}

QStringList HttpServer::requestTargets() const {
    QStringList targets;
    for (const QString& line : m_lines)
        targets << line.section(QLatin1Char(' '), 1, 1);
    return targets;
}

void HttpServer::serve(QTcpSocket* socket) {
    const QString line = socket->property("requestLine").toString();
    m_lines << line;
    // From "GET /a?x=1 HTTP/1.1" the target is "/a?x=1" and the path looked up is "/a".
    const QString target = line.section(QLatin1Char(' '), 1, 1);
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    Script s;
    if (auto it = m_scripts.constFind(path); it != m_scripts.constEnd())
        s = *it;
    else
        s = Script{Kind::Reply, 404, "<html><body>not found</body></html>", "text/html", 0, true};
    switch (s.kind) {
    case Kind::Stall:
        // The socket stays open and unanswered, so the client waits until its own timeout; as a
        // child of the server it is destroyed with it.
        m_stalled << socket;
        return;
    case Kind::Close:
        // abort closes at once, without a byte of reply.
        socket->abort();
        socket->deleteLater();
        return;
    case Kind::Oversized: {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
        if (s.announceLength)
            head += "Content-Length: " + QByteArray::number(s.bytes) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        socket->write(QByteArray(s.bytes, 'x'));
        // disconnectFromHost first sends what is still waiting to be written, then closes; abort
        // here would cut the body short.
        socket->disconnectFromHost();
        return;
    }
    case Kind::Reply:
        break;
    }
    socket->write("HTTP/1.1 " + QByteArray::number(s.status) + " " + reasonOf(s.status) +
                  "\r\nContent-Type: " + s.contentType + "\r\nContent-Length: " + QByteArray::number(s.body.size()) +
                  "\r\nConnection: close\r\n\r\n" + s.body);
    socket->disconnectFromHost();
}

void ServeJobBoardWithOneContact(HttpServer& server) {
    // The port is known only once the server listens, so the setting is written from the running
    // server's url.
    vb::SaveSetting("JobBoardWebSite", server.url("/"));
    server.reply("/cgi-bin/ping.pl", 200, "ok");
    server.reply("/cgi-bin/import_into_quorvane.pl", 200,
                 "<html><body>INSERT INTO Contacts (first_name, last_name, mi, city) VALUES (\"Ann\",\"Adams\",\"\","
                 "\"Troy\")|</body></html>");
}

} // namespace quorvtest
