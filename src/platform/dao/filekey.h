#pragma once
// The derivation under a data file's key (DeriveFileKey), with its rounds and
// length open, so that it can be checked against published vectors.
#include <QByteArray>

namespace dao {

// PBKDF2-HMAC-SHA1 by the crypto library the cipher links; empty when it fails.
QByteArray Pbkdf2HmacSha1(const QByteArray& password, const QByteArray& salt, int rounds, int length);

} // namespace dao
