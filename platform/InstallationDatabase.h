#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/Connection.h"

namespace installation {

// The one way to the installation's record database: a connection, not yet open, to the
// database of the program folder by its absolute path, keyed with the installation's
// password setting; read-write for the record store, read-only for every reader. None
// when the settings hold no password. The password stays inside the connection.
std::unique_ptr<db::Connection> databaseConnection(const QString& programFolder, db::OpenMode mode);

// What the engine's page check (PRAGMA quick_check) found in the installation's database.
struct PageCheck {
    // Set when the check found damage, or failed on it: the damage's number and a line
    // that says so. Unset for sound pages, and when the check could not run for another
    // reason (no password setting, a lock held too long).
    platform::Error failure;
    QStringList firstLines;  // the check's first lines, when it found damage
    bool foundDamage() const { return failure.isSet(); }
};

// Checks every page of the installation's database over a read-only connection of its
// own, so that it may run on a thread of its own. Changes nothing.
PageCheck checkDatabasePages(const QString& programFolder);

// The one box that says the record database is damaged, whoever found it: start-up's
// page check or a read that failed on it. The program goes on after it.
void showDatabaseDamaged();

}  // namespace installation
