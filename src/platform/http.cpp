/*
 * Fetches a web address with a blocking GET by running a local event loop until the reply
 * finishes, the timer fires or the body passes its limit. The timer and the size check both stop
 * the transfer through abort, and each sets a flag first, so that the code after the loop can tell
 * these cases from ordinary network errors. Failures come back in the result's error text.
 */
#include "platform/http.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace vb {

namespace {
// The charset a reply names in its Content-Type, UTF-8 when none or unknown.
QString decodeBody(const QByteArray& body, const QString& contentType) {
    // For example, text/html; charset="windows-1252" captures windows-1252, without the quote.
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9._:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(contentType);
    if (match.hasMatch()) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}
} // namespace

HttpResult HttpGet(const QString& url, int timeoutMs, qint64 maxBodyBytes) {
    HttpResult result;
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // Only web addresses: a "file:" address would read local files.
    if (!address.isValid() || address.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        result.error = QStringLiteral("Not a web address: ") + url;
        return result;
    }
    if (!QCoreApplication::instance()) {
        result.error = QStringLiteral("No application to run the request");
        return result;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Zero switches off Qt's own inactivity timeout, leaving the timer below to limit the whole
    // request.
    request.setTransferTimeout(0);
    QNetworkReply* reply = manager.get(request);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    bool tooLarge = false;
    if (maxBodyBytes >= 0) {
        // Stop as soon as the announced or the received length passes the limit.
        auto check = [&, reply] {
            const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
            if (tooLarge || reply->isFinished())
                return;
            // Nothing is read from the reply until the loop ends, so bytesAvailable is the full
            // length received so far. A body of exactly maxBodyBytes still passes.
            if ((announced.isValid() && announced.toLongLong() > maxBodyBytes) || reply->bytesAvailable() > maxBodyBytes) {
                tooLarge = true;
                reply->abort();
            }
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, check);
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, check);
    }
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Zero or a negative timeout expires on the loop's first turn; it does not mean unlimited.
    timer.start(qMax(0, timeoutMs));
    // A reply that has already finished would not emit finished again, and the loop would wait for
    // the timer. User input is held back meanwhile, so clicks cannot start other work inside this
    // call.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut) {
        // Headers may have arrived before the timeout, so their status is cleared.
        result.status = 0;
        result.error = QStringLiteral("The request timed out after %1 ms").arg(timeoutMs);
    } else if (tooLarge || (maxBodyBytes >= 0 && reply->bytesAvailable() > maxBodyBytes)) {
        result.tooLarge = true;
        result.error = QStringLiteral("The reply was too large (more than %1 bytes)").arg(maxBodyBytes);
    } else {
        // The body is kept for HTTP errors too, so a 404 page can still be read by the caller.
        result.body = decodeBody(reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toString());
        if (reply->error() != QNetworkReply::NoError)
            result.error = reply->errorString();
        // A status such as 304 is no network error yet lies outside 200 to 299, so it gets its own
        // error text below.
        result.ok = reply->error() == QNetworkReply::NoError && result.status >= 200 && result.status < 300;
        if (!result.ok && result.error.isEmpty())
            result.error = QStringLiteral("HTTP status %1").arg(result.status);
    }
    delete reply;
    return result;
}

} // namespace vb
