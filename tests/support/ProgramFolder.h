#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/Installation.h"
#include "platform/db/Connection.h"
#include "store/IFurrowmark.h"

namespace testsupport {

// A fresh program folder in a temporary directory, laid out like an installation: the
// record store library, our assets, and a database and settings file made by the
// installer step. Removed with the object.
class ProgramFolder {
  public:
    enum class Database { Installed, Missing };
    // A database key is derived once per process for each password and salt, at tens of
    // milliseconds, so a folder's database and settings file are the installer's copy of
    // one installation the process makes once, the same records, password and salt, unless
    // the folder is to be an installation of its own: another password, another salt.
    enum class Installation { Shared, Own };
    explicit ProgramFolder(Database database = Database::Installed,
                           Installation installation = Installation::Shared);
    explicit ProgramFolder(Installation installation)
        : ProgramFolder(Database::Installed, installation) {}

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& relative) const;
    QString databasePath() const { return installation::databasePath(path()); }
    QString settingsPath() const { return installation::settingsPath(path()); }
    QString errorLogPath() const { return installation::errorLogPath(path()); }
    QString errorLog() const;  // the log's text, or empty when there is none
    QByteArray password() const;

    // A record store instance created through the folder's library, in `session` (none:
    // its reads fail silently).
    std::unique_ptr<crop::IFurrowmark> createStore(
        std::shared_ptr<crop::StoreSession> session = {}) const;

    // A connection, not yet open, to the folder's database with its installed password:
    // the tests' own way in, away from the record store.
    std::unique_ptr<db::Connection> connection(db::OpenMode mode = db::OpenMode::ReadWrite) const;
    // Runs one statement on the database directly, away from the record store; gives the
    // rows or dies on failure (a broken fixture is not a test result).
    db::ResultSet query(const QString& sql, const QVariantList& values = {}) const;
    // The number of rows of a table.
    int count(const QString& table) const;
    // The `ID` of the row of `table` that bears record number `key` in `keyColumn`, as a
    // window's list gives it to an update or a delete; 0 when no row bears it.
    qint64 storedRow(const QString& table, const QString& keyColumn, const QString& key) const;

  private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

}  // namespace testsupport
