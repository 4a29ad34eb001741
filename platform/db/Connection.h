#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/Error.h"
#include "platform/db/ResultSet.h"

struct sqlite3;

namespace db {

enum class OpenMode { ReadWrite, ReadOnly };

// What a failure to open or read a database says about its file.
enum class FileFault {
    NotADatabase,  // the key does not open it, or it is no database (also one cut short)
    Damaged,       // opened, but its pages are not what they should be
    Unreadable,    // the file can't be opened or read
    Other,
};
FileFault fileFault(const platform::Error& error);
// Whether a statement failed on the file itself: pages that fail their check, a file that
// is no longer a database, or a read or write of it that failed.
bool failedOnDamage(const platform::Error& error);

// One connection to a password-protected SQLCipher file. Opening never creates the
// file: a missing file, a wrong password or an engine that is not SQLCipher fails the
// open at once. Statements are constant texts; every value is bound, never spliced.
class Connection {
  public:
    Connection(QString path, QByteArray password, OpenMode mode = OpenMode::ReadWrite);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool open();
    bool begin();
    bool commit();
    bool rollback();
    // Rolls back a transaction left open, then closes; closing a closed connection is a no-op.
    void close();

    // Runs one statement with `values` bound to its parameters in order. Gives the rows
    // the statement returned (none for a statement that returns no rows), or no result
    // set when the statement failed.
    std::optional<ResultSet> execute(const QString& sql, const QVariantList& values = {});

    // Rows inserted, changed or deleted by the last statement that ran.
    int changes() const { return m_changes; }

    bool isOpen() const { return m_db != nullptr; }
    bool inTransaction() const;
    const QString& path() const { return m_path; }
    const platform::Error& lastError() const { return m_lastError; }

  private:
    bool fail(int code);
    bool exec(const char* sql);
    // COMMIT or ROLLBACK, refused when no transaction is active.
    bool endTransaction(const char* sql);
    std::optional<ResultSet> run(const QString& sql, const QVariantList& values);

    QString m_path;
    QByteArray m_password;
    OpenMode m_mode;
    sqlite3* m_db = nullptr;
    int m_changes = 0;
    platform::Error m_lastError;
    // Keyed with a key another connection proved on this file, not yet read with.
    bool m_keyUnproven = false;
};

}  // namespace db
