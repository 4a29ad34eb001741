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

// What a read of `table` reads, as a failed read's box names it: "The supplier records".
QString recordsOf(const QString& table);

// What one session of the program has told the user of the reads that did not run to
// their end. Lives on the program's one thread.
class ReadNotices {
  public:
    // Tells the user of a read of `what` (recordsOf) that failed, in the words of its
    // fault, once a user action: damage with the damaged-database box the first time in
    // the session (start-up's page check included), then with one line that names what
    // could not be read; a lock held by another program, a file that is gone, or one that
    // can't be read now (refused by the system, opened by no key of this installation, or
    // failing otherwise) with a box that gives the failure's reason.
    void tell(const db::Failure& failure, const QString& what);
    // Whether the damaged-database box has been shown in this session.
    bool damageShown() const { return m_damageShown; }

  private:
    // Clears m_shownThisAction once the event loop goes on.
    void endThisActionLater();

    bool m_damageShown = false;
    bool m_shownThisAction = false;
    // The context of clearing m_shownThisAction once the event loop goes on, which ends
    // the user's action; gone with the notices.
    QObject m_thisAction;
};

}  // namespace installation
