/*
 * Builds a throwaway program folder. The constructor copies the staged record store library and
 * any asset folders into a temporary directory, then installs a database, either afresh or copied
 * from one installation that the process makes on first use. The other methods reach that database
 * directly, and die when the fixture fails.
 */
#include "tests/support/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include "store/CropClient.h"
#include "tools/DatabaseSetup.h"

namespace testsupport {
namespace {

// Copies every file below `from` to the same relative path below `to`, making folders as it goes.
// It stops at the first copy that fails, which includes a target that already exists, since
// QFile::copy does not overwrite.
bool copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target)) return false;
    }
    return true;
}

// The one installation of the process that shared folders copy; made on first use.
const QTemporaryDir& sharedInstallation() {
    // The lambda runs once, on the first call, and thread-safely as a static local. The unique_ptr
    // keeps the folder and its files until static destruction at exit.
    static const auto folder = [] {
        auto made = std::make_unique<QTemporaryDir>();
        const setup::Outcome outcome = setup::installDatabase(made->path());
        if (!made->isValid() || !outcome.ok)
            qFatal("shared installation not made: %s", qPrintable(outcome.message));
        return made;
    }();
    return *folder;
}

}  // namespace

ProgramFolder::ProgramFolder(Database database, Installation installation) {
    // Without a temporary directory the folder stays invalid and nothing is copied.
    if (!m_dir.isValid()) return;
    const QString stage = QStringLiteral(FURROWMARK_STAGE_DIR);
    const QString assets = QStringLiteral(FURROWMARK_ASSETS_DIR);
    m_valid = QFile::copy(QDir(stage).filePath(QStringLiteral("libCrop.so")),
                          filePath(QStringLiteral("libCrop.so")));
    // A missing asset folder is skipped. After any failure, && skips copyTree for the later
    // folders, so m_valid stays false.
    for (const char* folder : {"images", "text", "help"}) {
        const QString source = QDir(assets).filePath(QString::fromLatin1(folder));
        if (QDir(source).exists())
            m_valid = m_valid && copyTree(source, filePath(QString::fromLatin1(folder)));
    }
    // Shared copies the records, password and salt of sharedInstallation, which spares a fresh key
    // derivation for each folder.
    const setup::Outcome outcome = installation == Installation::Own
                                       ? setup::installDatabase(path())
                                       : setup::copyRecords(sharedInstallation().path(), path());
    m_valid = m_valid && outcome.ok;
    if (!outcome.ok) qWarning() << outcome.message;
    // Missing installs the database and then deletes only its file, so the settings file stays. On
    // an already invalid folder, && skips the removal.
    if (database == Database::Missing) m_valid = m_valid && QFile::remove(databasePath());
}

QString ProgramFolder::filePath(const QString& relative) const {
    return QDir(path()).filePath(relative);
}

QString ProgramFolder::errorLog() const {
    QFile file(errorLogPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QByteArray ProgramFolder::password() const {
    return installation::databasePassword(path()).value_or(QString()).toUtf8();
}

std::unique_ptr<crop::IFurrowmark> ProgramFolder::createStore(
    std::shared_ptr<crop::StoreSession> session) const {
    platform::Error error;
    auto store = crop::createFurrowmark(path(), error, std::move(session));
    if (!store) qFatal("record store not created: %s", qPrintable(error.description));
    return store;
}

std::unique_ptr<db::Connection> ProgramFolder::connection(db::OpenMode mode) const {
    return std::make_unique<db::Connection>(databasePath(), password(), mode);
}

db::ResultSet ProgramFolder::query(const QString& sql, const QVariantList& values) const {
    const auto connection = this->connection();
    if (!connection->open())
        qFatal("fixture open failed: %s", qPrintable(connection->lastError().description));
    auto rows = connection->execute(sql, values);
    if (!rows)
        qFatal("fixture statement failed: %s", qPrintable(connection->lastError().description));
    return std::move(*rows);
}

int ProgramFolder::count(const QString& table) const {
    auto rows = query(QStringLiteral("SELECT count(*) AS n FROM %1;").arg(table));
    return rows.value(QStringLiteral("n")).toInt();
}

qint64 ProgramFolder::storedRow(const QString& table, const QString& keyColumn,
                                const QString& key) const {
    // Only the key is bound, while the table and column go into the statement text. With no row,
    // eof gives 0; with several rows, the first row's ID is read.
    auto rows = query(QStringLiteral("SELECT ID FROM %1 WHERE %2=?;").arg(table, keyColumn), {key});
    return rows.eof() ? 0 : rows.value(QStringLiteral("ID")).toLongLong();
}

}  // namespace testsupport
