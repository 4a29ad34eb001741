#include "platform/InstallationDatabase.h"

#include <QDir>

#include "platform/Installation.h"
#include "platform/db/Sqlcipher.h"
#include "platform/ui/MessageBox.h"

namespace installation {

std::unique_ptr<db::Connection> databaseConnection(const QString& programFolder,
                                                   db::OpenMode mode) {
    const auto password = databasePassword(programFolder);
    if (!password) return nullptr;
    // Absolute, so a later change of the current folder can't point it at another file.
    return std::make_unique<db::Connection>(databasePath(QDir(programFolder).absolutePath()),
                                            password->toUtf8(), mode);
}

namespace {

// Enough to tell which tables are hit; the check may list a hundred pages.
constexpr int kCheckLinesKept = 10;

}  // namespace

PageCheck checkDatabasePages(const QString& programFolder) {
    PageCheck found;
    const auto connection = databaseConnection(programFolder, db::OpenMode::ReadOnly);
    if (!connection) return found;
    std::optional<db::ResultSet> report;
    if (connection->open()) report = connection->execute(QStringLiteral("PRAGMA quick_check;"));
    if (!report) {
        // A page that fails its check can stop the check itself.
        if (!db::failedOnDamage(connection->lastError())) return found;
        found.failure = {connection->lastError().number,
                         QStringLiteral("The record database is damaged; its page check stopped:")};
        found.firstLines << connection->lastError().description;
        return found;
    }
    // The engine gives its findings as lines of one text, or as rows.
    for (std::size_t row = 0; row < report->rowCount(); ++row)
        found.firstLines << report->cell(row, 0).toString().split(QLatin1Char('\n'));
    found.firstLines = found.firstLines.mid(0, kCheckLinesKept);
    if (found.firstLines == QStringList{QStringLiteral("ok")}) return {};
    found.failure = {-SQLITE_CORRUPT,
                     QStringLiteral("The record database is damaged; its page check reports:")};
    return found;
}

void showDatabaseDamaged() {
    ui::exclamation(
        QStringLiteral("The record database is damaged. Some records can't be read.") + ui::crlf +
        ui::crlf +
        QStringLiteral("Close Furrowmark and restore %1 and %2 together from your backup.")
            .arg(kDatabaseFile, kSettingsFile) +
        ui::crlf + ui::crlf +
        QStringLiteral("Until then Furrowmark will go on showing what it can read."));
}

}  // namespace installation
