#pragma once

#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QVariant>

#include "platform/db/Connection.h"
#include "tests/support/ProgramFolder.h"

// Damage done to a program folder's database as a disk or another program might do it.
// Every page but the salt at the file's start is encrypted and carries its own check, so
// one changed byte makes its whole page unreadable.
namespace testsupport {

// `rows` records of `table` whose notes fill several pages each: the file is then mostly
// that table's pages, its middle lies in them, and its last page is the last record's.
// Each has its key, `prefix` and a number, in `keyColumn` and a name in `nameColumn`.
inline void storeRowsWithLongNotes(const ProgramFolder& folder, const QString& table,
                                   const QString& keyColumn, const QString& prefix,
                                   const QString& nameColumn, int rows) {
    const auto connection = folder.connection();
    connection->open();
    connection->begin();
    for (int i = 1; i <= rows; ++i)
        connection->execute(
            QStringLiteral("INSERT INTO %1 (%2, %3, Notes) VALUES (?, ?, ?);")
                .arg(table, keyColumn, nameColumn),
            {prefix + QString::number(i), QStringLiteral("Prairie Seed %1").arg(i),
             QStringLiteral("Delivered seed and fuel to the north quarter. ").repeated(80)});
    connection->commit();
}

inline void storeSuppliersWithLongNotes(const ProgramFolder& folder, int rows) {
    storeRowsWithLongNotes(folder, QStringLiteral("tblSupplier"), QStringLiteral("SupplierID"),
                           QStringLiteral("S-"), QStringLiteral("Supplier"), rows);
}

// Whether an error number, as a box or the log gives it, is one the engine gives for damage:
// pages that fail their check, or a proven key refused by the file's damaged first page.
inline bool isDamageNumber(int number) {
    const db::FileFault fault = db::fileFault({number, {}});
    return fault == db::FileFault::Damaged || fault == db::FileFault::NotADatabase;
}

// Where the b-tree of a table or an index starts in the file: its root page, read from
// the schema with the installed key.
inline qint64 rootPageOffset(const ProgramFolder& folder, const QString& tableOrIndex) {
    const auto page = folder.query(
        QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?;"), {tableOrIndex});
    const auto size = folder.query(QStringLiteral("PRAGMA page_size;"));
    return (page.valueAt(0).toLongLong() - 1) * size.valueAt(0).toLongLong();
}

// Writes `bytes` over the file at `offset`, in place: the file keeps its inode and size.
inline bool overwriteInPlace(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(offset) &&
           file.write(bytes) == bytes.size();
}

// Inverts one byte in the middle of a table's or an index's root page.
inline bool flipByteInRootPage(const ProgramFolder& folder, const QString& tableOrIndex) {
    const qint64 offset = rootPageOffset(folder, tableOrIndex) + 512;
    QFile file(folder.databasePath());
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset)) return false;
    const QByteArray byte = file.read(1);
    return byte.size() == 1 && file.seek(offset) &&
           file.write(QByteArray(1, static_cast<char>(~byte.at(0)))) == 1;
}

// Inverts one byte in the middle of the file's last page.
inline bool flipByteInLastPage(const ProgramFolder& folder) {
    const auto size = folder.query(QStringLiteral("PRAGMA page_size;"));
    QFile file(folder.databasePath());
    if (!file.open(QIODevice::ReadWrite)) return false;
    const qint64 offset = file.size() - size.valueAt(0).toLongLong() / 2;
    if (!file.seek(offset)) return false;
    const QByteArray byte = file.read(1);
    return byte.size() == 1 && file.seek(offset) &&
           file.write(QByteArray(1, static_cast<char>(~byte.at(0)))) == 1;
}

// 1 KB of random bytes (the same on every run) over the middle of the file.
inline bool scrambleMiddleKilobyte(const ProgramFolder& folder) {
    QRandomGenerator random(20);
    QByteArray noise(1024, '\0');
    for (char& c : noise) c = static_cast<char>(random.bounded(256));
    return overwriteInPlace(folder.databasePath(),
                            QFile(folder.databasePath()).size() / 2 - noise.size() / 2, noise);
}

}  // namespace testsupport
