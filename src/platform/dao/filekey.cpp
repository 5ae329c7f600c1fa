// The data file's keys, made with the crypto library the cipher links.
#define SQLITE_HAS_CODEC 1
#include "platform/dao/daointernal.h"
#include "platform/dao/filekey.h"

#include <QFile>
#include <QRandomGenerator>
#include <openssl/evp.h>

namespace dao {

namespace detail {

// ---------------------------------------------------------------------------
// Keys. The cipher turns the password and the file's salt (its first 16
// bytes) into the file's key with PBKDF2-HMAC-SHA1, 64000 rounds, 32 bytes:
// most of the time of every opening. The key is derived here once per
// password and salt and handed to the cipher ready-made, with its salt, so
// that the file is opened again (the login's looks, the session, the
// compaction's copy, which keeps the salt) without deriving it again.

constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;
constexpr int kKdfRounds = 64000;

// The cipher's key for a password and salt: the derived key and the salt
// as the raw key "x'<key><salt>'". Derived once per process.
QByteArray rawKeyText(const QByteArray& password, const QByteArray& salt) {
    static std::mutex mutex;
    static std::map<QByteArray, QByteArray> derived;
    QByteArray key;
    {
        const std::lock_guard<std::mutex> guard(mutex);
        const auto it = derived.find(password + '\0' + salt);
        if (it != derived.end())
            key = it->second;
    }
    if (key.isEmpty()) {
        key = DeriveFileKey(password, salt);
        const std::lock_guard<std::mutex> guard(mutex);
        derived[password + '\0' + salt] = key;
    }
    return "x'" + key.toHex() + salt.toHex() + "'";
}

// The salt a file's key was made with: its first 16 bytes; empty when it has none yet.
QByteArray saltOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(kSaltSize);
    return salt.size() == kSaltSize ? salt : QByteArray();
}

QByteArray newSalt() {
    QByteArray salt(kSaltSize, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltSize / 4);
    return salt;
}

// Keys a connection's file: with the key made from the file's salt, or for a
// new file from the given salt (a new one when none is given).
int keyConnection(sqlite3* h, const QString& path, const QByteArray& password, QByteArray salt) {
    if (password.isEmpty())
        return SQLITE_OK;
    if (const QByteArray own = saltOf(path); !own.isEmpty())
        salt = own;
    if (salt.isEmpty())
        salt = newSalt();
    const QByteArray rawKey = rawKeyText(password, salt);
    return sqlite3_key(h, rawKey.constData(), int(rawKey.size()));
}

// The key an ATTACH gives a file: made from its salt, or for a new file from
// the salt of the connection's own file (the copy keeps it).
QString attachKey(sqlite3* h, const QString& path, const QByteArray& password) {
    if (password.isEmpty())
        return QString();
    QByteArray salt = saltOf(path);
    if (salt.isEmpty())
        salt = saltOf(QString::fromUtf8(sqlite3_db_filename(h, "main")));
    if (salt.isEmpty())
        salt = newSalt();
    return QString::fromLatin1(rawKeyText(password, salt));
}

} // namespace detail

QByteArray Pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int rounds, int length) {
    QByteArray key(length, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                               reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), rounds,
                               length, reinterpret_cast<unsigned char*>(key.data())) != 1)
        return {};
    return key;
}

QByteArray DeriveFileKey(const QByteArray& password, const QByteArray& salt) {
    if (salt.size() != kSaltSize)
        return {};
    return Pbkdf2HmacSha1(password, salt, kKdfRounds, kKeySize);
}

} // namespace dao
