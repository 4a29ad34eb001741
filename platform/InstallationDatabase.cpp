#include "platform/InstallationDatabase.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTimer>

#include "platform/Installation.h"
#include "platform/PathPresence.h"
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
// Checks that a save disturbed are run again, but not for ever.
constexpr int kCheckTries = 3;

// What tells that a save wrote to the file: its time of change and size, and a journal
// beside it while a save is under way.
struct FileState {
    qint64 changedNs = -1;
    qint64 size = -1;
    bool journal = false;
    bool operator==(const FileState& other) const {
        return changedNs == other.changedNs && size == other.size && journal == other.journal;
    }
};

FileState fileState(const QString& programFolder) {
    FileState state;
    struct stat info {};
    if (::stat(QFile::encodeName(databasePath(programFolder)).constData(), &info) == 0) {
        state.changedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        state.size = info.st_size;
    }
    // A journal that can't be looked at may be there.
    state.journal =
        platform::pathPresence(journalPath(programFolder)).state != platform::PathPresence::Missing;
    return state;
}

PageCheck checkPagesOnce(const QString& programFolder) {
    PageCheck found;
    const auto connection = databaseConnection(programFolder, db::OpenMode::ReadOnlyUnlocked);
    if (!connection) return found;
    std::optional<db::ResultSet> report;
    if (connection->open()) report = connection->execute(QStringLiteral("PRAGMA quick_check;"));
    if (!report) {
        // A page that fails its check can stop the check itself.
        if (connection->lastFault() != db::FileFault::Damaged) return found;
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

}  // namespace

PageCheck checkDatabasePages(const QString& programFolder) {
    for (int tries = 0; tries < kCheckTries; ++tries) {
        const FileState before = fileState(programFolder);
        PageCheck found = checkPagesOnce(programFolder);
        // Without locks a save may be read half done: only an undisturbed check counts.
        if (!found.foundDamage() || (!before.journal && fileState(programFolder) == before))
            return found;
    }
    return {};
}

QString recordsOf(const QString& table) {
    static const QHash<QString, QString> names{
        {QStringLiteral("tblOwner"), QStringLiteral("The owner profile")},
        {QStringLiteral("tblCropType"), QStringLiteral("The list of crops")},
        {QStringLiteral("tblSeedType"), QStringLiteral("The list of seed types")},
        {QStringLiteral("tblSupplier"), QStringLiteral("The supplier records")},
        {QStringLiteral("tblExpense"), QStringLiteral("The expense records")},
        {QStringLiteral("tblWeather"), QStringLiteral("The weather observations")},
        {QStringLiteral("tblSeed"), QStringLiteral("The seeding records")},
        {QStringLiteral("tblChem"), QStringLiteral("The chemical records")},
        {QStringLiteral("tblFert"), QStringLiteral("The fertilizer records")},
    };
    return names.value(table, QStringLiteral("The records"));
}

namespace {

QStringList notReadNow(const QString& why, const platform::Error& error) {
    return {QStringLiteral("The records could not be read now."),
            why + ui::crlf + QStringLiteral("The system says: ") + error.description};
}

// The paragraphs of a failed read's box before its last, which says nothing was changed.
QStringList notRead(const db::Failure& failure) {
    switch (failure.fault) {
        case db::FileFault::Locked:
            return {QStringLiteral("The records are in use by another program."),
                    QStringLiteral("Close the other program that uses %1, and try again.")
                        .arg(kDatabaseFile)};
        case db::FileFault::Missing:
            return {QStringLiteral("The record database is no longer at %1 in the program's "
                                   "folder.")
                        .arg(kDatabaseFile),
                    QStringLiteral("The database must reside in the folder where it was "
                                   "originally installed. Put it back there, and try again.")};
        case db::FileFault::NotADatabase:
            return notReadNow(QStringLiteral("The password in %1 does not open %2, or it was "
                                             "replaced by another file.")
                                  .arg(kSettingsFile, kDatabaseFile),
                              failure.error);
        default:
            return notReadNow(QStringLiteral("The file %1 can't be read.").arg(kDatabaseFile),
                              failure.error);
    }
}

}  // namespace

void ReadNotices::endThisActionLater() {
    // Events processed while a statement waits for a lock are still within the action.
    QTimer::singleShot(0, &m_thisAction, [this] {
        if (db::waitingForLock())
            endThisActionLater();
        else
            m_shownThisAction = false;
    });
}

void ReadNotices::tell(const db::Failure& failure, const QString& what) {
    // A window's load reads several lists: one box for all of them.
    if (m_shownThisAction) return;
    m_shownThisAction = true;
    endThisActionLater();
    if (failure.fault != db::FileFault::Damaged) {
        ui::exclamation((notRead(failure) << QStringLiteral("Nothing has been changed."))
                            .join(ui::crlf + ui::crlf));
        return;
    }
    // Every command answers: once the damage has been told, in a line of its own.
    if (m_damageShown) {
        ui::exclamation(what + QStringLiteral(" can't be read: the record database is damaged. "
                                              "See the message shown before."));
        return;
    }
    m_damageShown = true;
    ui::exclamation(
        QStringLiteral("The record database is damaged. Some records can't be read.") + ui::crlf +
        ui::crlf +
        QStringLiteral("Close Furrowmark and restore %1 and %2 together from your backup.")
            .arg(kDatabaseFile, kSettingsFile) +
        ui::crlf + ui::crlf +
        QStringLiteral("Until then Furrowmark will go on showing what it can read."));
}

}  // namespace installation
