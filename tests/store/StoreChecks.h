#pragma once

#include <QRegularExpression>
#include <QtTest>

#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "store/IFurrowmark.h"
#include "tests/support/ProgramFolder.h"

namespace testsupport {

// After any call the store's connection is closed and no transaction holds a lock: a
// second connection can take the write lock at once.
inline void expectNothingOpen(const crop::IFurrowmark& store, const ProgramFolder& folder) {
    if (const db::Connection* connection = store.conDataBase()) {
        QVERIFY(!connection->isOpen());
        QVERIFY(!connection->inTransaction());
    }
    if (!QFile::exists(folder.databasePath())) return;
    db::Connection other(folder.databasePath(), folder.password());
    QVERIFY(other.open());
    QVERIFY2(other.execute(QStringLiteral("BEGIN IMMEDIATE;")).has_value(),
             qPrintable(other.lastError().description));
    QVERIFY(other.rollback());
}

inline const QRegularExpression kDateOnly(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
inline const QRegularExpression kDateAndTime(
    QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)"));

// The record store's error box, line by line.
inline QStringList errorBoxLines(const ui::Message& box) {
    return box.text.split(QStringLiteral("\r\n"));
}

}  // namespace testsupport
