#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/Error.h"
#include "platform/db/LockWait.h"
#include "platform/db/ResultSet.h"

struct sqlite3;

namespace db {

// Unlocked reads take none of the file's locks, so that a long read blocks no writer;
// they may see a write half done, and change nothing, the rollback journal included.
enum class OpenMode { ReadWrite, ReadOnly, ReadOnlyUnlocked };

// What a failure to open or read a database says about its file. Whatever it says, a
// statement that failed did not run to its end: its rows are not all there.
enum class FileFault {
    NotADatabase,  // the key does not open it, or it is no database
    Damaged,       // its pages are not what they should be
    Locked,        // another connection held its lock past the busy wait
    Missing,       // no file, or no folder, at its path
    Unreadable,    // the system refuses to open or read it now
    Other,         // a failure the engine does not lay on the file
};
// The fault as the engine's code alone tells it: a key refused is NotADatabase, a file that
// can't be opened is Unreadable.
FileFault fileFault(const platform::Error& error);

// Why a statement did not run to its end: the engine's error, and what it says of the file.
struct Failure {
    FileFault fault = FileFault::Other;
    platform::Error error;
};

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
    // What the last failure says about the file. Only the engine's finding of damaged
    // pages counts as damage, and a key refused by a file that the same password opened
    // before, whose salt is unchanged and one of whose pages the key still fits: another
    // password, another file (even with the same salt) or a failed read of a sound file
    // is no damage. A file that can't be opened is missing when the system
    // says there is no such file or folder at its path, else refused.
    FileFault lastFault() const;
    // The last failure with its fault, as one value.
    Failure lastFailure() const { return {lastFault(), m_lastError}; }

  private:
    bool fail(int code);
    // What the system refused, in its words, for a failure of the engine's `primary` code
    // that does not say: a file it could not open or an I/O error. Empty when unknown.
    QString systemRefusal(int primary) const;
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
    // Its engine's waits for another connection's lock.
    LockWait m_lockWait;
};

}  // namespace db
