/*
 * Builds or copies the program's encrypted record store during installation. installDatabase makes
 * the data folder owner-only and generates a random key. It then builds the schema and two pick
 * lists inside one transaction in a file with a .partial suffix, writes the key to the settings
 * through installation::writeSettings, and only then renames the file into place. copyRecords
 * instead copies an earlier folder's database, settings and any leftover journal under .partial
 * names, renames settings and journal first and the database last. Both refuse when a database
 * already exists at the target and report through an Outcome of a success flag and a message.
 */
#include "tools/DatabaseSetup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

#include "platform/Installation.h"
#include "platform/db/Sqlcipher.h"

// The schema and pick lists are compiled into this static library; its resources must be
// registered by hand.
static void initDatabaseResources() { Q_INIT_RESOURCE(database); }

namespace setup {
namespace {

// Draws 32 characters, each from the 62 letters and digits through the system generator;
// bounded(62) returns 0 to 61, matching the alphabet's length without its terminating null, so the
// null is never picked.
QString generatePassword() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString password;
    for (int i = 0; i < 32; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]);
    return password;
}

// Reads a file from the compiled-in :/database/ resources as UTF-8; a missing or unreadable
// resource gives an empty string.
QString resourceText(const QString& name) {
    QFile file(QStringLiteral(":/database/") + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Runs one or more SQL statements. On failure it takes the engine's own message when one was
// supplied, else the connection's last error, and frees the message buffer (sqlite3_free of null
// does nothing).
bool exec(sqlite3* db, const QString& sql, QString& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

// Inserts each line of lines, trimmed, as one row through a single prepared statement with one
// parameter. The first failing step stops the loop and leaves its error, and the statement is
// finalised on every path after preparation. Empty lines are skipped, but a line of only spaces is
// trimmed to an empty value and still inserted; a trailing \r from Windows line ends is trimmed
// away.
bool fillPickList(sqlite3* db, const char* insert, const QString& lines, QString& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, insert, -1, &stmt, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    bool ok = true;
    for (const QString& line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QByteArray value = line.trimmed().toUtf8();
        // SQLITE_TRANSIENT makes the engine copy the bytes, because value is destroyed at the end
        // of each iteration.
        sqlite3_bind_text(stmt, 1, value.constData(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            ok = false;
            break;
        }
        // Without the reset the statement could not be stepped again for the next line.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    return ok;
}

// An empty file for the engine to fill, owner-only from the moment it exists: the engine
// would follow the umask, and its journals take the database's mode.
bool createPrivateFile(const QString& path, QString& error) {
    // O_EXCL with O_CREAT makes the call fail if anything, a symlink included, already exists at
    // path, so the file opened is always new. The 0600 given here is narrowed by the umask, hence
    // the explicit fchmod that follows.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0;
    // errno is read from whichever of open or fchmod failed.
    if (!ok) error = QString::fromLocal8Bit(std::strerror(errno));
    if (fd >= 0) ::close(fd);
    return ok;
}

// A copy of `source` at `target`, owner-only from the moment it exists; an existing
// `target` is never replaced.
bool copyPrivateFile(const QString& source, const QString& target, QString& error) {
    // The source is opened before the target is created, so a missing source leaves nothing
    // behind.
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly)) {
        error = from.errorString();
        return false;
    }
    // Fails without touching target when anything already exists there.
    if (!createPrivateFile(target, error)) return false;
    QFile to(target);
    if (!to.open(QIODevice::WriteOnly)) {
        error = to.errorString();
        return false;
    }
    while (!from.atEnd()) {
        // Copies in blocks of 1 << 20 bytes (1 MiB). An empty read before atEnd, or a short write,
        // counts as failure, and the reader's error is preferred when it has one. A partly written
        // target stays; the callers remove it.
        const QByteArray block = from.read(1 << 20);
        if (block.isEmpty() || to.write(block) != block.size()) {
            error = from.error() != QFileDevice::NoError ? from.errorString() : to.errorString();
            return false;
        }
    }
    // flush hands Qt's buffer to the descriptor and fsync pushes it to disk, so the copy is
    // durable before the caller renames it into place.
    if (!to.flush() || ::fsync(to.handle()) != 0) {
        error = to.errorString();
        return false;
    }
    return true;
}

// The records are the owner's alone, whatever the umask.
bool makeDatabaseFolder(const QString& programFolder) {
    // mkpath also succeeds when the folder already exists; chmod then sets 0700 either way, so an
    // existing folder with wider rights is narrowed too.
    const QString silo = installation::databaseFolder(programFolder);
    return QDir().mkpath(silo) && ::chmod(QFile::encodeName(silo).constData(), 0700) == 0;
}

// Creates the file owner-only, opens it, keys it and checks that the engine reports a cipher
// version, then builds the schema and pick lists in one transaction. If a step fails after BEGIN,
// nothing is committed and closing the connection rolls the transaction back; the file stays for
// the caller to remove.
bool createDatabase(const QString& path, const QString& password, QString& error) {
    if (!createPrivateFile(path, error)) return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        // sqlite3_open_v2 can hand back a handle even when it fails, so it is closed on this path
        // as well.
        sqlite3_close(db);
        return false;
    }
    const QByteArray key = password.toUtf8();
    // The key must be set before anything reads or writes the file, so that every page is written
    // encrypted.
    bool ok = sqlite3_key(db, key.constData(), static_cast<int>(key.size())) == SQLITE_OK;
    if (!ok) error = QString::fromUtf8(sqlite3_errmsg(db));

    sqlite3_stmt* stmt = nullptr;
    if (ok && (sqlite3_prepare_v2(db, "PRAGMA cipher_version;", -1, &stmt, nullptr) != SQLITE_OK ||
               sqlite3_step(stmt) != SQLITE_ROW || !sqlite3_column_text(stmt, 0))) {
        error =
            QStringLiteral("the database engine is not SQLCipher; refusing to write a plain file");
        ok = false;
    }
    // Finalising a null statement, left when the key step failed, does nothing.
    sqlite3_finalize(stmt);

    // Each step runs only if all before it succeeded, and error keeps the message of the first
    // failure.
    ok = ok && exec(db, QStringLiteral("BEGIN;"), error) &&
         exec(db, resourceText(QStringLiteral("schema.sql")), error) &&
         fillPickList(db, "INSERT INTO tblCropType (CropType) VALUES (?);",
                      resourceText(QStringLiteral("crop-types.txt")), error) &&
         fillPickList(db, "INSERT INTO tblSeedType (SeedType) VALUES (?);",
                      resourceText(QStringLiteral("seed-types.txt")), error) &&
         exec(db, QStringLiteral("COMMIT;"), error);
    // A failing close fails the whole, even when every step before succeeded.
    return sqlite3_close(db) == SQLITE_OK && ok;
}

}  // namespace

// The database path is checked first, so nothing, not even the folder, is touched when a database
// exists.
Outcome installDatabase(const QString& programFolder, const QString& homePage) {
    initDatabaseResources();
    const QString databasePath = installation::databasePath(programFolder);
    if (QFileInfo::exists(databasePath))
        return {false,
                QStringLiteral("%1 exists already; it was left as it is.").arg(databasePath)};
    if (!makeDatabaseFolder(programFolder))
        return {false, QStringLiteral("The folder %1 cannot be made.")
                           .arg(installation::databaseFolder(programFolder))};

    // A home page set in an earlier installation stays.
    const QString earlierPage = installation::homePage(programFolder);
    // An empty page from earlier settings counts as none, and the given one is used.
    const QString page = earlierPage.isEmpty() ? homePage : earlierPage;

    // Built under a temporary name and renamed at the end, so that a failure never leaves
    // a half-made database where the program looks for one.
    const QString password = generatePassword();
    const QString partial = databasePath + QStringLiteral(".partial");
    // A leftover from an interrupted run is removed first, because createPrivateFile refuses an
    // existing file.
    QFile::remove(partial);
    QString error;
    if (!createDatabase(partial, password, error)) {
        QFile::remove(partial);
        return {false, QStringLiteral("The database cannot be made: %1").arg(error)};
    }
    // The password is written before the rename, so a database that reaches its place always has
    // its settings beside it.
    if (!installation::writeSettings(programFolder, password, page)) {
        QFile::remove(partial);
        return {false, QStringLiteral("The settings file %1 cannot be written.")
                           .arg(installation::settingsPath(programFolder))};
    }
    // QFile::rename does not overwrite, so a database that appeared at the path meanwhile is not
    // replaced.
    if (!QFile::rename(partial, databasePath)) {
        QFile::remove(partial);
        return {false,
                QStringLiteral("The database cannot be put in place at %1.").arg(databasePath)};
    }
    return {true, QStringLiteral("Made %1.").arg(databasePath)};
}

// Needs both the earlier database and its settings; the journal is copied only when one exists.
Outcome copyRecords(const QString& earlierFolder, const QString& programFolder) {
    const QString databasePath = installation::databasePath(programFolder);
    if (QFileInfo::exists(databasePath))
        return {false,
                QStringLiteral("%1 exists already; it was left as it is.").arg(databasePath)};
    const QString earlierDatabase = installation::databasePath(earlierFolder);
    const QString earlierSettings = installation::settingsPath(earlierFolder);
    if (!QFileInfo(earlierDatabase).isFile())
        return {false, QStringLiteral("There is no database at %1.").arg(earlierDatabase)};
    if (!QFileInfo(earlierSettings).isFile())
        return {false, QStringLiteral("%1 has no settings file beside it, and it can't be opened "
                                      "without the password kept there.")
                           .arg(earlierDatabase)};
    if (!makeDatabaseFolder(programFolder))
        return {false, QStringLiteral("The folder %1 cannot be made.")
                           .arg(installation::databaseFolder(programFolder))};

    // All copied under temporary names first; the database is put in place last, so the
    // program never finds it without the settings that open it, nor without the journal
    // that a crash left mid-write and that the engine must roll back on its first open.
    const QString settingsPath = installation::settingsPath(programFolder);
    const QString journalPath = installation::journalPath(programFolder);
    const QString earlierJournal = installation::journalPath(earlierFolder);
    // This one flag decides whether the journal is copied, renamed into place and, on failure,
    // removed again.
    const bool withJournal = QFileInfo(earlierJournal).isFile();
    const QString partialDatabase = databasePath + QStringLiteral(".partial");
    const QString partialSettings = settingsPath + QStringLiteral(".partial");
    const QString partialJournal = journalPath + QStringLiteral(".partial");
    const auto removePartials = [&] {
        QFile::remove(partialDatabase);
        QFile::remove(partialSettings);
        QFile::remove(partialJournal);
    };
    // Leftovers from an interrupted run go first, because copyPrivateFile refuses an existing
    // target.
    removePartials();
    QString error;
    if (!copyPrivateFile(earlierDatabase, partialDatabase, error) ||
        !copyPrivateFile(earlierSettings, partialSettings, error) ||
        (withJournal && !copyPrivateFile(earlierJournal, partialJournal, error))) {
        removePartials();
        return {false,
                QStringLiteral("The records of %1 cannot be copied: %2").arg(earlierFolder, error)};
    }
    // A settings file without its database opens nothing; the copied one replaces it.
    if (::rename(QFile::encodeName(partialSettings).constData(),
                 QFile::encodeName(settingsPath).constData()) != 0 ||
        (withJournal && ::rename(QFile::encodeName(partialJournal).constData(),
                                 QFile::encodeName(journalPath).constData()) != 0) ||
        !QFile::rename(partialDatabase, databasePath)) {
        // The POSIX renames replace an existing settings or journal file, while QFile::rename
        // refuses an existing database. On failure the partials go, but settings already renamed
        // in stay replaced.
        removePartials();
        // A journal already renamed into place is removed, so no journal lies there without its
        // database.
        if (withJournal) QFile::remove(journalPath);
        return {false,
                QStringLiteral("The database cannot be put in place at %1.").arg(databasePath)};
    }
    return {true, QStringLiteral("Copied the records of %1 to %2; the earlier copy stays where "
                                 "it was.")
                      .arg(earlierFolder, programFolder)};
}

}  // namespace setup
