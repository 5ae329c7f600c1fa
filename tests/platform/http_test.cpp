/*
 * Runs HttpGet against a server inside the test and checks how each outcome shows in HttpResult.
 * Replies are scripted by path before the request, since HttpGet returns only with the final
 * result. Its numbers are the time limit in milliseconds and, where given, the largest body in
 * bytes.
 */
#include "platform/http.h"
#include "httpserver.h"
#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace vb;
using quorvtest::HttpServer;

TEST(HttpTest, GetsTheBodyAsText) {
    HttpServer server;
    server.reply("/contacts", 200, "{\"name\":\"Zoë\"}", "application/json; charset=utf-8");
    // The reply is scripted for the path alone, yet the request line has to carry the query
    // unaltered.
    const HttpResult result = HttpGet(server.url("/contacts?zip=12345&n=2"), 5000);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, QString("{\"name\":\"Zoë\"}"));
    EXPECT_EQ(server.requestLines(), QStringList{"GET /contacts?zip=12345&n=2 HTTP/1.1"});
}

TEST(HttpTest, DecodesTheCharsetTheReplyNames) {
    HttpServer server;
    // The single byte EB is ë in ISO-8859-1 but not valid UTF-8, so ignoring the named charset
    // would fail here.
    server.reply("/", 200, "Zo\xEB", "text/plain; charset=ISO-8859-1");
    EXPECT_EQ(HttpGet(server.url(), 5000).body, QString("Zoë"));
}

TEST(HttpTest, AnErrorStatusIsNotOk) {
    HttpServer server; // an unscripted path answers 404
    const HttpResult result = HttpGet(server.url("/missing"), 5000);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 404);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(HttpTest, TimesOutWhenTheServerNeverAnswers) {
    HttpServer server;
    server.stall("/");
    QElapsedTimer timer;
    timer.start();
    const HttpResult result = HttpGet(server.url(), 300);
    EXPECT_FALSE(result.ok);
    // No reply came, so there is no status; an error reply keeps its own.
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.error.contains("timed out")) << result.error.toStdString();
    // The bound lies 50 ms under the limit, so a timer that fires slightly early still passes.
    EXPECT_GE(timer.elapsed(), 250);  // it waited its time first (a busy machine only waits longer)
}

TEST(HttpTest, AClosedConnectionFails) {
    HttpServer server;
    server.close("/");
    const HttpResult result = HttpGet(server.url(), 3000);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.body.isEmpty());
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(HttpTest, ALongerBodyThanAllowedIsNotRead) {
    HttpServer server;
    server.oversized("/big", 200000);
    server.oversized("/unannounced", 200000, false);
    server.reply("/small", 200, QByteArray(1000, 'y'));
    for (const char* path : {"/big", "/unannounced"}) {
        const HttpResult result = HttpGet(server.url(path), 5000, 1024);
        EXPECT_FALSE(result.ok) << path;
        // tooLarge tells this failure from the others, and no partial body is handed over.
        EXPECT_TRUE(result.tooLarge) << path;
        EXPECT_TRUE(result.body.isEmpty()) << path;
        EXPECT_TRUE(result.error.contains("too large")) << result.error.toStdString();
    }
    const HttpResult small = HttpGet(server.url("/small"), 5000, 1024);
    EXPECT_TRUE(small.ok);
    EXPECT_FALSE(small.tooLarge);
    EXPECT_EQ(small.body.size(), 1000);
    EXPECT_TRUE(HttpGet(server.url("/big"), 5000).ok); // no limit: read whole
}

TEST(HttpTest, FailsCleanlyWithoutAServerOrAWebAddress) {
    quint16 port = 0;
    {
        QTcpServer closed;
        // With no port given, listen picks a free one; the server is gone at the end of the block,
        // so nothing answers there.
        closed.listen(QHostAddress::LocalHost);
        port = closed.serverPort();
    }
    const HttpResult refused = HttpGet(QString("http://127.0.0.1:%1/").arg(port), 5000);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
    for (const QString& url : QStringList{"file:///etc/passwd", "not a url", "", "http://"}) {
        const HttpResult result = HttpGet(url, 1000);
        EXPECT_FALSE(result.ok) << url.toStdString();
        // For the file address this means that the file is not read.
        EXPECT_TRUE(result.body.isEmpty()) << url.toStdString();
    }
}
