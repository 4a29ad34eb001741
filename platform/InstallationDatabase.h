#pragma once

#include <QObject>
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
// own, so that it may run on a thread of its own. It takes no lock, so it blocks no save
// however long it reads; damage it finds while a save changed the file is checked again.
// Changes nothing.
PageCheck checkDatabasePages(const QString& programFolder);

// The one box that says the record database is damaged, whoever found it: start-up's
// page check or a read that failed on it. The program goes on after it.
void showDatabaseDamaged();

// Whether a read that failed with `fault` failed on the database file: damaged pages, or a
// file that can't be read now or no longer opens with the installation's password.
bool failedOnFile(db::FileFault fault);

// What one session of the program has told the user of the reads that failed on the
// database file. Lives on the program's one thread.
class ReadNotices {
  public:
    // Counts a read that failed on the file with `fault` and tells the user: damage with
    // the damaged-database box, once a session; a file that can't be read now with a box
    // of its own that gives `error`'s reason, once a user action.
    void tell(db::FileFault fault, const platform::Error& error);
    // Start-up's page check found damage: the session's one damaged-database box.
    void tellDamage();
    // Every read that failed on the file so far, told or not.
    int failedReads() const { return m_failedReads; }

  private:
    bool m_damageShown = false;
    bool m_unreadableShown = false;
    int m_failedReads = 0;
    // The context of clearing m_unreadableShown once the event loop goes on, which ends
    // the user's action; gone with the notices.
    QObject m_thisAction;
};

}  // namespace installation
