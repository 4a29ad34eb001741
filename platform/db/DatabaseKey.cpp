#include "platform/db/DatabaseKey.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/stat.h>

#include <QFile>
#include <map>
#include <mutex>
#include <utility>

#include "platform/db/Sqlcipher.h"

namespace db {
namespace {

// SQLCipher 3 defaults: PBKDF2-HMAC-SHA1, 64,000 iterations, 256-bit key, 16-byte salt.
constexpr int kIterations = 64000;
constexpr int kKeyBytes = 32;
constexpr int kSaltBytes = 16;

}  // namespace

std::optional<QByteArray> deriveRawKey(const QByteArray& password, const QByteArray& salt,
                                       platform::Error& error) {
    unsigned char key[kKeyBytes];
    ERR_clear_error();
    if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), static_cast<int>(password.size()),
                               reinterpret_cast<const unsigned char*>(salt.constData()),
                               static_cast<int>(salt.size()), kIterations, kKeyBytes, key) != 1) {
        OPENSSL_cleanse(key, sizeof key);
        char reason[256] = "no reason given";
        if (const unsigned long code = ERR_get_error())
            ERR_error_string_n(code, reason, sizeof reason);
        error = {-SQLITE_ERROR, QStringLiteral("The database key could not be derived: %1")
                                    .arg(QString::fromLatin1(reason))};
        return std::nullopt;
    }
    QByteArray raw = "x'" + QByteArray(reinterpret_cast<const char*>(key), kKeyBytes).toHex() + "'";
    OPENSSL_cleanse(key, sizeof key);
    return raw;
}

std::optional<QByteArray> rawKeyFor(const QString& path, const QByteArray& password,
                                    platform::Error& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = {-SQLITE_CANTOPEN, QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN))};
        return std::nullopt;
    }
    const QByteArray salt = file.read(kSaltBytes);
    if (salt.size() != kSaltBytes) {
        error = {-SQLITE_NOTADB, QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB))};
        return std::nullopt;
    }

    static std::mutex mutex;
    static std::map<std::pair<QByteArray, QByteArray>, QByteArray> derived;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto known = derived.find({password, salt});
    if (known != derived.end()) return known->second;
    auto key = deriveRawKey(password, salt, error);
    if (key) derived.emplace(std::make_pair(password, salt), *key);
    return key;
}

namespace {

// The file a path names now, as far as its key goes: a file replaced by another under
// the same name is another; one emptied, cut short or given a new salt in place is no
// longer the file the key was proven on.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    QByteArray salt;
};

std::optional<FileIdentity> identityOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino, info.st_size, file.read(kSaltBytes)};
}

// A file that grew is still the one the key was proven on: every insert makes it grow.
bool isProvenFile(const FileIdentity& proven, const FileIdentity& now) {
    return proven.device == now.device && proven.inode == now.inode && now.size >= proven.size &&
           now.salt.size() == kSaltBytes && now.salt == proven.salt;
}

struct ProvenKey {
    FileIdentity file;
    QByteArray password;
    QByteArray rawKey;
    // Forgotten keys stay known: they tell a file's damage from another file or password.
    bool applies = true;
};

std::mutex provenMutex;
std::map<QString, ProvenKey> provenKeys;  // by path

}  // namespace

std::optional<QByteArray> provenKey(const QString& path, const QByteArray& password) {
    const auto file = identityOf(path);
    if (!file) return std::nullopt;
    const std::lock_guard<std::mutex> lock(provenMutex);
    const auto known = provenKeys.find(path);
    if (known == provenKeys.end() || !known->second.applies ||
        !isProvenFile(known->second.file, *file) || known->second.password != password)
        return std::nullopt;
    // A file shrinks only when something cut it: the size it grew to is the one to keep.
    known->second.file.size = file->size;
    return known->second.rawKey;
}

void rememberProvenKey(const QString& path, const QByteArray& password, const QByteArray& rawKey) {
    const auto file = identityOf(path);
    if (!file) return;
    const std::lock_guard<std::mutex> lock(provenMutex);
    provenKeys[path] = {*file, password, rawKey};
}

void forgetProvenKey(const QString& path) {
    const std::lock_guard<std::mutex> lock(provenMutex);
    if (const auto known = provenKeys.find(path); known != provenKeys.end())
        known->second.applies = false;
}

namespace {

// SQLCipher 3's page layout: 1,024-byte pages, each ending in its reserve of 48 bytes (the
// IV, then the HMAC-SHA1 of the page's text and IV, then padding); page 1 begins with the
// salt. The HMAC key is derived from the key with the salt masked by 0x3a, in 2 rounds.
constexpr int kPageBytes = 1024;
constexpr int kReserveBytes = 48;
constexpr int kIvBytes = 16;
constexpr int kHmacBytes = 20;
constexpr int kHmacSaltMask = 0x3a;
constexpr int kHmacIterations = 2;
// Enough to find a sound page beside a damaged first one.
constexpr int kPagesLookedAt = 16;

// Whether one page at least of `file` carries the HMAC that `rawKey` gives it: the key is
// this file's, whatever its other pages say. Without one the file was encrypted with
// another key, the same salt or not.
bool keyFitsAPage(QFile& file, const QByteArray& salt, const QByteArray& rawKey) {
    const QByteArray key = QByteArray::fromHex(rawKey.mid(2, kKeyBytes * 2));
    QByteArray hmacSalt = salt;
    for (char& byte : hmacSalt) byte = static_cast<char>(byte ^ kHmacSaltMask);
    unsigned char hmacKey[kKeyBytes];
    if (PKCS5_PBKDF2_HMAC_SHA1(key.constData(), static_cast<int>(key.size()),
                               reinterpret_cast<const unsigned char*>(hmacSalt.constData()),
                               static_cast<int>(hmacSalt.size()), kHmacIterations, kKeyBytes,
                               hmacKey) != 1)
        return false;
    bool fits = false;
    file.seek(0);
    for (quint32 page = 1; page <= kPagesLookedAt && !fits; ++page) {
        const QByteArray bytes = file.read(kPageBytes);
        if (bytes.size() < kPageBytes) break;
        const int begin = page == 1 ? kSaltBytes : 0;
        const int end = kPageBytes - kReserveBytes + kIvBytes;
        const unsigned char number[4] = {static_cast<unsigned char>(page & 0xff),
                                         static_cast<unsigned char>((page >> 8) & 0xff),
                                         static_cast<unsigned char>((page >> 16) & 0xff),
                                         static_cast<unsigned char>((page >> 24) & 0xff)};
        QByteArray text = bytes.mid(begin, end - begin);
        text.append(reinterpret_cast<const char*>(number), sizeof number);
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int macBytes = 0;
        if (!HMAC(EVP_sha1(), hmacKey, kKeyBytes,
                  reinterpret_cast<const unsigned char*>(text.constData()),
                  static_cast<size_t>(text.size()), mac, &macBytes))
            break;
        fits =
            macBytes >= kHmacBytes && CRYPTO_memcmp(mac, bytes.constData() + end, kHmacBytes) == 0;
    }
    OPENSSL_cleanse(hmacKey, sizeof hmacKey);
    return fits;
}

}  // namespace

bool refusedKeyMeansDamage(const QString& path, const QByteArray& password) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray salt = file.read(kSaltBytes);
    {
        const std::lock_guard<std::mutex> lock(provenMutex);
        const auto known = provenKeys.find(path);
        if (known == provenKeys.end() || known->second.password != password) return false;
        // Emptied or cut short in place: what is left of it is no file of another's.
        if (salt.size() < kSaltBytes) return true;
        if (salt != known->second.file.salt) return false;
    }
    platform::Error ignored;
    const auto rawKey = rawKeyFor(path, password, ignored);
    return rawKey && keyFitsAPage(file, salt, *rawKey);
}

}  // namespace db
