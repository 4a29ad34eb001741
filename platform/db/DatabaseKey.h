#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/Error.h"

namespace db {

// The raw SQLCipher key of a password-protected file, as the text "x'<64 hex>'".
// Deriving it from the password costs tens of milliseconds, so each (password, salt)
// pair is derived once per process and kept in memory only. The salt is read from the
// file on every call, so a file that was replaced is still opened with its own key.
std::optional<QByteArray> rawKeyFor(const QString& path, const QByteArray& password,
                                    platform::Error& error);

// The same derivation with an explicit salt; exposed for the installer and tests. None,
// with the reason in `error`, when the derivation fails.
std::optional<QByteArray> deriveRawKey(const QByteArray& password, const QByteArray& salt,
                                       platform::Error& error);

// A key that opened the file at `path` and read its schema, kept per process with the
// file's identity (device and inode), its size and its salt: a later connection to the
// same file applies it without deriving or proving it again. A file replaced under the
// same name is another file; one that shrank or whose salt changed is proven again, so
// a file emptied or cut short in place fails as what it is, not as an empty database.
// One rewritten in place otherwise shows itself by refusing the key, and the connection
// then forgets it and derives the key anew.
std::optional<QByteArray> provenKey(const QString& path, const QByteArray& password);
void rememberProvenKey(const QString& path, const QByteArray& password, const QByteArray& rawKey);
void forgetProvenKey(const QString& path);

// Whether a key refused by the file at `path` was refused by damage: `password` opened the
// file before in this process, and the file still begins with the salt it had then (or
// with none at all: emptied or cut short in place), and one of its pages at least carries
// the check that the key gives it. A new password, or another installation's file, even
// one with the same salt, is no damage.
bool refusedKeyMeansDamage(const QString& path, const QByteArray& password);

}  // namespace db
