#pragma once
#include <QString>

namespace vb {

struct HttpResult {
    bool ok = false; // a reply arrived with status 2xx
    int status = 0;  // HTTP status, 0 when none
    QString body;    // reply body as text (UTF-8, or the charset the reply names)
    QString error;   // why it failed
    bool tooLarge = false; // the body passed maxBodyBytes: reading stopped, body empty
};
// GET with a timeout; runs its own event loop until the reply or the timeout,
// taking no user input meanwhile. With maxBodyBytes >= 0 a longer body is not
// read: the request stops and the result says the reply was too large.
HttpResult HttpGet(const QString& url, int timeoutMs = 30000, qint64 maxBodyBytes = -1);

} // namespace vb
