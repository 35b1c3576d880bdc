#pragma once

#include <QString>

namespace vz {

// Salted one-way password hashes (libsodium crypto_pwhash, Argon2id), stored as
// the library's self-describing text ("$argon2id$v=19$m=...").
QString hashPassword(const QString &password);

// True when `stored` is such a hash.
bool isPasswordHash(const QString &stored);

// Compares a typed password with what is stored: a hash is verified; a plain
// value from an older installation is compared as it stands.
bool verifyPassword(const QString &stored, const QString &typed);

// A random password of `length` characters from an alphabet without look-alikes.
QString randomPassword(int length);

} // namespace vz
