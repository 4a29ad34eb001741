#pragma once

#include <QString>
#include <optional>

#include "platform/Error.h"

// The layout and settings of an installation: the program folder holds the program, the
// record store library, the database under silo/, the settings file and the error log.
// Every part of the program names these places and settings through here.
namespace installation {

// The two files a backup restores together, as the program folder names them.
inline const QString kDatabaseFile = QStringLiteral("silo/yield.mgr");
inline const QString kSettingsFile = QStringLiteral("furrowmark.ini");

QString databaseFolder(const QString& programFolder);  // <folder>/silo
QString databasePath(const QString& programFolder);    // <folder>/silo/yield.mgr
// The engine's rollback journal, left beside the database by a crash mid-write.
QString journalPath(const QString& programFolder);   // <folder>/silo/yield.mgr-journal
QString settingsPath(const QString& programFolder);  // <folder>/furrowmark.ini
QString errorLogPath(const QString& programFolder);  // <folder>/error.log

// The settings' keys, as QSettings names them.
inline const QString kPasswordSetting = QStringLiteral("Database/Password");
inline const QString kHomePageSetting = QStringLiteral("About/HomePage");

// The database password setting as the settings file gives it now; when it gives none,
// why not, as start-up tells it.
struct PasswordSetting {
    std::optional<QString> password;
    // Without a password: the file is missing, or the system refuses it (its reason
    // follows), or it holds no password or an empty one.
    platform::Error whyNone;
};
PasswordSetting passwordSetting(const QString& programFolder);

// The database password of the installation; none when the settings file is missing or
// unreadable, or holds no password or an empty one.
std::optional<QString> databasePassword(const QString& programFolder);

// The maker's web address; empty when there is no such setting.
QString homePage(const QString& programFolder);

// Writes a new settings file with the two settings, readable and writable by its owner
// only from the moment it exists. Gives false when it can't be written whole.
bool writeSettings(const QString& programFolder, const QString& password, const QString& homePage);

}  // namespace installation
