#include "platform/http.h"
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace vb;

namespace {
// A web server on 127.0.0.1 answering every request with one canned reply;
// an empty reply means it accepts and never answers.
class TinyServer {
public:
    explicit TinyServer(QByteArray reply) : reply_(std::move(reply)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                    request_ += socket->readAll();
                    if (!request_.contains("\r\n\r\n") || reply_.isEmpty())
                        return;
                    socket->write(reply_);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url(const QString& path = "/") const {
        return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    QByteArray request() const { return request_; }

private:
    QTcpServer server_;
    QByteArray reply_;
    QByteArray request_;
};

QByteArray reply(const QByteArray& status, const QByteArray& contentType, const QByteArray& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}
} // namespace

TEST(HttpTest, GetsTheBodyAsText) {
    TinyServer server(reply("200 OK", "application/json; charset=utf-8", "{\"name\":\"Zoë\"}"));
    const HttpResult result = HttpGet(server.url("/contacts?zip=12345&n=2"), 5000);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, QString("{\"name\":\"Zoë\"}"));
    EXPECT_TRUE(server.request().startsWith("GET /contacts?zip=12345&n=2 HTTP/1.1"));
}

TEST(HttpTest, DecodesTheCharsetTheReplyNames) {
    TinyServer server(reply("200 OK", "text/plain; charset=ISO-8859-1", "Zo\xEB"));
    EXPECT_EQ(HttpGet(server.url(), 5000).body, QString("Zoë"));
}

TEST(HttpTest, AnErrorStatusIsNotOk) {
    TinyServer server(reply("404 Not Found", "text/html", "<p>gone</p>"));
    const HttpResult result = HttpGet(server.url("/missing"), 5000);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 404);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(HttpTest, TimesOutWhenTheServerNeverAnswers) {
    TinyServer server{QByteArray()};
    QElapsedTimer timer;
    timer.start();
    const HttpResult result = HttpGet(server.url(), 300);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.error.contains("timed out")) << result.error.toStdString();
    EXPECT_GE(timer.elapsed(), 250);
    EXPECT_LT(timer.elapsed(), 3000);
}

TEST(HttpTest, FailsCleanlyWithoutAServerOrAWebAddress) {
    quint16 port = 0;
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        port = closed.serverPort();
    }
    const HttpResult refused = HttpGet(QString("http://127.0.0.1:%1/").arg(port), 5000);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
    for (const QString& url : QStringList{"file:///etc/passwd", "not a url", "", "http://"}) {
        const HttpResult result = HttpGet(url, 1000);
        EXPECT_FALSE(result.ok) << url.toStdString();
        EXPECT_TRUE(result.body.isEmpty()) << url.toStdString();
    }
}
