#pragma once
// A web server for tests on 127.0.0.1, on a port the system picks. It answers
// each request by its path (the part before "?"), as scripted: a status and a
// body, a stall (it reads the request and never answers), a close (it drops the
// connection unanswered) or an oversized body. Every request line
// ("GET /cgi-bin/ping.pl HTTP/1.1") is recorded in order. It runs on the test's
// own thread: a request is served while the client waits in an event loop.
//
//   quorvtest::HttpServer server;
//   server.reply("/cgi-bin/ping.pl", 200, "ok");
//   server.stall("/slow");
//   vb::HttpGet(server.url("/cgi-bin/ping.pl"), 1000);
//   EXPECT_EQ(server.requestTargets(), QStringList{"/cgi-bin/ping.pl"});
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

namespace quorvtest {

class HttpServer : public QObject {
    Q_OBJECT
public:
    HttpServer();
    ~HttpServer() override;

    // Scripts the answer for a path; the last script of a path holds.
    void reply(const QString& path, int status, const QByteArray& body,
               const QByteArray& contentType = "text/html; charset=utf-8");
    void stall(const QString& path);
    void close(const QString& path);
    // A 200 reply of `bytes` bytes of "x"; announceLength false sends it
    // without Content-Length (ended by closing the connection).
    void oversized(const QString& path, qint64 bytes, bool announceLength = true);
    // Paths without a script get a 404.

    quint16 port() const;
    // "http://127.0.0.1:<port>" + pathAndQuery.
    QString url(const QString& pathAndQuery = QStringLiteral("/")) const;
    // The request lines received, in order, and their targets (path and query).
    QStringList requestLines() const { return m_lines; }
    QStringList requestTargets() const;
    void clearRequests() { m_lines.clear(); }

private:
    enum class Kind { Reply, Stall, Close, Oversized };
    struct Script {
        Kind kind = Kind::Reply;
        int status = 200;
        QByteArray body;
        QByteArray contentType;
        qint64 bytes = 0;
        bool announceLength = true;
    };
    void serve(QTcpSocket* socket);
    QTcpServer* m_server;
    QMap<QString, Script> m_scripts;
    QStringList m_lines;
    QList<QTcpSocket*> m_stalled;
};

// The job board at the server: the program's setting points to it, it answers
// the ping, and an import brings one contact, Ann Adams of Troy.
void ServeJobBoardWithOneContact(HttpServer& server);

} // namespace quorvtest
