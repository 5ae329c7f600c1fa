#pragma once
// A signal connection that ends with the object holding it. A window that
// watches the application's focus changes holds its connection this way: the
// window's own destructor then ends it, before the base widget tears down the
// children and moves the focus, which would otherwise call into a half-destroyed window.
#include <QObject>

namespace vb {

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { QObject::disconnect(m_connection); }
    ScopedConnection& operator=(QMetaObject::Connection connection) {
        QObject::disconnect(m_connection);
        m_connection = std::move(connection);
        return *this;
    }

private:
    QMetaObject::Connection m_connection;
};

} // namespace vb
