#pragma once
#include <QString>

namespace vb {

struct HttpResult {
    bool ok = false; // a reply arrived with status 2xx
    int status = 0;  // HTTP status, 0 when none
    QString body;    // reply body as text (UTF-8, or the charset the reply names)
    QString error;   // why it failed
};
// GET with a timeout; runs its own event loop until the reply or the timeout.
HttpResult HttpGet(const QString& url, int timeoutMs = 30000);

} // namespace vb
