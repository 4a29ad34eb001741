#include "platform/db/DatabaseKey.h"

#include <openssl/evp.h>

#include <QFile>
#include <map>
#include <mutex>
#include <utility>

namespace db {
namespace {

// SQLCipher 3 defaults: PBKDF2-HMAC-SHA1, 64,000 iterations, 256-bit key, 16-byte salt.
constexpr int kIterations = 64000;
constexpr int kKeyBytes = 32;
constexpr int kSaltBytes = 16;

}  // namespace

QByteArray deriveRawKey(const QByteArray& password, const QByteArray& salt) {
    unsigned char key[kKeyBytes];
    PKCS5_PBKDF2_HMAC_SHA1(password.constData(), static_cast<int>(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.constData()),
                           static_cast<int>(salt.size()), kIterations, kKeyBytes, key);
    QByteArray raw = "x'" + QByteArray(reinterpret_cast<const char*>(key), kKeyBytes).toHex() + "'";
    OPENSSL_cleanse(key, sizeof key);
    return raw;
}

std::optional<QByteArray> rawKeyFor(const QString& path, const QByteArray& password,
                                    platform::Error& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = {-14, QStringLiteral("unable to open database file")};
        return std::nullopt;
    }
    const QByteArray salt = file.read(kSaltBytes);
    if (salt.size() != kSaltBytes) {
        error = {-26, QStringLiteral("file is not a database")};
        return std::nullopt;
    }

    static std::mutex mutex;
    static std::map<std::pair<QByteArray, QByteArray>, QByteArray> derived;
    const std::lock_guard<std::mutex> lock(mutex);
    auto& key = derived[{password, salt}];
    if (key.isEmpty()) key = deriveRawKey(password, salt);
    return key;
}

}  // namespace db
