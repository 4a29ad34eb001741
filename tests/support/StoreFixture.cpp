/*
 * Builds a program folder with its store, and checks that a store keeps nothing open between calls
 * by taking the database's write lock from a second connection.
 */
#include "tests/support/StoreFixture.h"

#include <QFile>
#include <QtTest>

namespace testsupport {

StoreFixture::StoreFixture(ProgramFolder::Database database)
    : folder(database), store(folder.isValid() ? folder.createStore() : nullptr) {}

void expectNothingOpen(const crop::IFurrowmark& store, const ProgramFolder& folder) {
    if (const db::Connection* connection = store.conDataBase()) {
        QVERIFY(!connection->isOpen());
        QVERIFY(!connection->inTransaction());
    }
    // With no database file there is nothing to lock, so the check ends here.
    if (!QFile::exists(folder.databasePath())) return;
    const auto other = folder.connection();
    QVERIFY(other->open());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so it fails while any other connection
    // still holds a transaction.
    QVERIFY2(other->execute(QStringLiteral("BEGIN IMMEDIATE;")).has_value(),
             qPrintable(other->lastError().description));
    QVERIFY(other->rollback());
}

}  // namespace testsupport
