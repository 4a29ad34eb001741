#include "platform/db/Connection.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <cstring>

#include "platform/PathPresence.h"
#include "platform/db/DatabaseKey.h"
#include "platform/db/Sqlcipher.h"

namespace db {
namespace {

// SQLCipher and plain SQLite share their symbols; if plain SQLite was linked instead, a
// key would be ignored and the file written in the clear. Checked once per process.
bool engineIsSqlcipher(sqlite3* db) {
    static const bool isSqlcipher = [db] {
        sqlite3_stmt* stmt = nullptr;
        bool found = false;
        if (sqlite3_prepare_v2(db, "PRAGMA cipher_version;", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            found = text != nullptr && *text != '\0';
        }
        sqlite3_finalize(stmt);
        return found;
    }();
    return isSqlcipher;
}

// Every text is decoded from the stored UTF-8 once, into the result's block. SQLite's own
// conversion to UTF-16 would turn U+FFFE and U+FFFF into U+FFFD, changing a record read
// and saved again.
void appendCell(ResultSet& rows, sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            rows.appendInteger(sqlite3_column_int64(stmt, column));
            return;
        case SQLITE_FLOAT:
            rows.appendReal(sqlite3_column_double(stmt, column));
            return;
        case SQLITE_TEXT: {
            const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            rows.appendText(QByteArrayView(utf8, sqlite3_column_bytes(stmt, column)));
            return;
        }
        case SQLITE_BLOB:
            rows.appendBlob(
                QByteArrayView(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                               sqlite3_column_bytes(stmt, column)));
            return;
        default:
            rows.appendNull();
    }
}

int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
    switch (storageClass(value)) {
        case StorageClass::Null:
            return sqlite3_bind_null(stmt, index);
        case StorageClass::Integer:
            return sqlite3_bind_int64(stmt, index, value.toLongLong());
        case StorageClass::Real:
            return sqlite3_bind_double(stmt, index, value.toDouble());
        case StorageClass::Blob: {
            const QByteArray bytes = value.toByteArray();
            return sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()),
                                     SQLITE_TRANSIENT);
        }
        case StorageClass::Text:
            break;
    }
    const QByteArray text = value.toString().toUtf8();
    return sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
}

}  // namespace

FileFault fileFault(const platform::Error& error) {
    // Database failures carry the engine's extended code negated; its low byte is the
    // primary code.
    if (error.number >= 0) return FileFault::Other;
    switch (-error.number & 0xff) {
        case SQLITE_NOTADB:
            return FileFault::NotADatabase;
        case SQLITE_CORRUPT:
            return FileFault::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return FileFault::Locked;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_IOERR:
            return FileFault::Unreadable;
        default:
            return FileFault::Other;
    }
}

FileFault Connection::lastFault() const {
    const FileFault fault = fileFault(m_lastError);
    if (fault == FileFault::NotADatabase && refusedKeyMeansDamage(m_path, m_password))
        return FileFault::Damaged;
    if (fault != FileFault::Unreadable) return fault;
    // The system's answer tells a file that is gone from one it refuses: a folder that
    // can't be searched hides the file as well as one that is gone.
    return platform::pathPresence(m_path).state == platform::PathPresence::Missing
               ? FileFault::Missing
               : fault;
}

Connection::Connection(QString path, QByteArray password, OpenMode mode)
    : m_path(std::move(path)), m_password(std::move(password)), m_mode(mode) {}

Connection::~Connection() { close(); }

bool Connection::fail(int code) {
    m_lastError = {-code, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                               : QString::fromUtf8(sqlite3_errstr(code))};
    // The engine's "disk I/O error" or "unable to open database file" alone does not say
    // what the system refused.
    const int primary = code & 0xff;
    if (m_db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)) {
        const QString refused = systemRefusal(primary);
        if (!refused.isEmpty()) m_lastError.description += QStringLiteral(" (%1)").arg(refused);
    }
    return false;
}

QString Connection::systemRefusal(int primary) const {
    // A file the engine can't make beside a database that is there is its journal: a
    // folder that can't be written is the reason. The engine's errno does not say so: it
    // is that of its later look for a journal that is not there.
    if (primary == SQLITE_CANTOPEN && m_mode == OpenMode::ReadWrite &&
        platform::pathPresence(m_path).state == platform::PathPresence::Present) {
        const QFileInfo folder(QFileInfo(m_path).path());
        // With the rights the engine writes with, not the real user's.
        const QByteArray name = QFile::encodeName(folder.filePath());
        if (::faccessat(AT_FDCWD, name.constData(), W_OK | X_OK, AT_EACCESS) != 0) {
            const int refused = errno;
            return QStringLiteral("the folder %1 can't be written: %2")
                .arg(folder.fileName(), QString::fromLocal8Bit(std::strerror(refused)));
        }
    }
    const int error = sqlite3_system_errno(m_db);
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}

bool Connection::open() {
    m_lastError.clear();
    if (m_db) return true;
    // Without SQLITE_OPEN_CREATE a missing file fails here and no empty file appears.
    int flags = (m_mode == OpenMode::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) |
                SQLITE_OPEN_NOMUTEX;
    QByteArray name = QFile::encodeName(m_path);
    if (m_mode == OpenMode::ReadOnlyUnlocked) {
        // An immutable file is read without locks and without a look at its journal.
        flags |= SQLITE_OPEN_URI;
        name = QUrl::fromLocalFile(m_path).toEncoded() + "?immutable=1";
    }
    const int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        fail(rc);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Another connection's lock (a second process, the report connection) is waited for,
    // not taken as a failure of the save; the program's windows go on meanwhile.
    sqlite3_busy_handler(m_db, &LockWait::handler, &m_lockWait);

    const auto ok = [this] {
        if (!engineIsSqlcipher(m_db)) {
            m_lastError = {
                -SQLITE_ERROR,
                QStringLiteral("The database engine does not encrypt; it is not SQLCipher")};
            return false;
        }
        // A key proven on this file is applied as it is: its first statement checks it.
        if (const auto known = provenKey(m_path, m_password)) {
            const int keyed =
                sqlite3_key(m_db, known->constData(), static_cast<int>(known->size()));
            m_keyUnproven = keyed == SQLITE_OK;
            return keyed == SQLITE_OK || fail(keyed);
        }
        const auto rawKey = rawKeyFor(m_path, m_password, m_lastError);
        if (!rawKey) return false;
        const int keyed = sqlite3_key(m_db, rawKey->constData(), static_cast<int>(rawKey->size()));
        if (keyed != SQLITE_OK) return fail(keyed);
        // The key is only checked when a page is read: read the schema now so a wrong
        // key fails the open, not some later statement.
        if (!exec("SELECT count(*) FROM sqlite_master;")) return false;
        rememberProvenKey(m_path, m_password, *rawKey);
        return true;
    }();
    if (!ok) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    return ok;
}

bool Connection::exec(const char* sql) {
    const int rc = [&] {
        const EndsLockWait endsWait(m_lockWait);
        return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    }();
    return rc == SQLITE_OK || fail(rc);
}

bool Connection::begin() {
    m_lastError.clear();
    if (!m_db) {
        m_lastError = {platform::errors::ObjectNotSet,
                       QStringLiteral("The connection is not open")};
        return false;
    }
    return exec("BEGIN;");
}

bool Connection::endTransaction(const char* sql) {
    m_lastError.clear();
    if (!inTransaction()) {
        m_lastError = {-SQLITE_ERROR, QStringLiteral("No transaction is active")};
        return false;
    }
    return exec(sql);
}

bool Connection::commit() { return endTransaction("COMMIT;"); }

bool Connection::rollback() { return endTransaction("ROLLBACK;"); }

bool Connection::inTransaction() const { return m_db && sqlite3_get_autocommit(m_db) == 0; }

void Connection::close() {
    if (!m_db) return;
    if (inTransaction()) {
        const EndsLockWait endsWait(m_lockWait);
        sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_keyUnproven = false;
}

std::optional<ResultSet> Connection::execute(const QString& sql, const QVariantList& values) {
    std::optional<ResultSet> rows = run(sql, values);
    if (!rows && m_keyUnproven && (-m_lastError.number & 0xff) == SQLITE_NOTADB) {
        // The file was rewritten in place since its key was proven: nothing has been read
        // on this connection yet, so it opens again with the key derived anew.
        forgetProvenKey(m_path);
        const bool wasInTransaction = inTransaction();
        close();
        if (!open() || (wasInTransaction && !begin())) return std::nullopt;
        rows = run(sql, values);
    }
    if (rows) m_keyUnproven = false;
    return rows;
}

std::optional<ResultSet> Connection::run(const QString& sql, const QVariantList& values) {
    // Preparing may wait to read the schema, stepping to read or write.
    const EndsLockWait endsWait(m_lockWait);
    m_lastError.clear();
    m_changes = 0;
    if (!m_db) {
        m_lastError = {platform::errors::ObjectNotSet,
                       QStringLiteral("The connection is not open")};
        return std::nullopt;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    int rc =
        sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        fail(rc);
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    if (values.size() != sqlite3_bind_parameter_count(stmt)) {
        sqlite3_finalize(stmt);
        m_lastError = {-SQLITE_RANGE, QStringLiteral("The statement takes %1 values, %2 were given")
                                          .arg(sqlite3_bind_parameter_count(stmt))
                                          .arg(values.size())};
        return std::nullopt;
    }
    for (int i = 0; i < values.size(); ++i) {
        // UTF-8 has no form for a lone surrogate: the engine would keep "?" in its place.
        if (values.at(i).typeId() == QMetaType::QString &&
            !QStringView(values.at(i).toString()).isValidUtf16()) {
            sqlite3_finalize(stmt);
            m_lastError = {platform::errors::InvalidProcedureCall,
                           QStringLiteral("Invalid procedure call or argument: a text holds "
                                          "half of a surrogate pair, which is not Unicode")};
            return std::nullopt;
        }
        rc = bindValue(stmt, i + 1, values.at(i));
        if (rc != SQLITE_OK) {
            fail(rc);
            sqlite3_finalize(stmt);
            return std::nullopt;
        }
    }

    const int columnCount = sqlite3_column_count(stmt);
    QStringList columns;
    columns.reserve(columnCount);
    for (int c = 0; c < columnCount; ++c)
        columns << QString::fromUtf8(sqlite3_column_name(stmt, c));

    ResultSet rows(std::move(columns));
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < columnCount; ++c) appendCell(rows, stmt, c);
    }
    if (rc != SQLITE_DONE) {
        fail(rc);
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    sqlite3_finalize(stmt);
    rows.squeeze();
    m_changes = columnCount == 0 ? sqlite3_changes(m_db) : 0;
    return rows;
}

}  // namespace db
