#include "platform/Installation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <cerrno>
#include <mutex>

#include "platform/PathPresence.h"

namespace installation {
namespace {

QString programFile(const QString& programFolder, const QString& relative) {
    return QDir(programFolder).filePath(relative);
}

// What the settings file held when it was last read.
struct SettingsFile {
    QByteArray bytes;
    QString password;
    QString homePage;
};

// The settings file as it is now: read whole at every call, a few hundred bytes, so that a
// file put right counts at once; parsed again only when its bytes changed. Every store
// call reads it, from any thread.
struct SettingsNow {
    enum class Why { NoPassword, FileMissing, FileUnreadable };
    Why why = Why::NoPassword;
    QString reason;  // the system's, when the file can't be read
    SettingsFile values;
};

SettingsNow readSettings(const QString& programFolder) {
    SettingsNow now;
    const QString path = settingsPath(programFolder);
    // QSettings would read a missing or unreadable file as an empty one; say so plainly.
    const platform::PathPresence presence = platform::pathPresence(path);
    if (presence.state == platform::PathPresence::Missing) {
        now.why = SettingsNow::Why::FileMissing;
        return now;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const int openError = errno;
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        now.why = SettingsNow::Why::FileUnreadable;
        now.reason =
            platform::PathPresence{platform::PathPresence::Refused, fd < 0 ? openError : EIO}
                .reason();
        if (fd >= 0) ::close(fd);
        return now;
    }
    const QByteArray bytes = file.readAll();
    static std::mutex guard;
    static QHash<QString, SettingsFile> lastRead;
    const std::lock_guard<std::mutex> lock(guard);
    SettingsFile& known = lastRead[path];
    if (known.bytes != bytes || known.bytes.isNull()) {
        const QSettings settings(path, QSettings::IniFormat);
        known = {bytes, settings.value(kPasswordSetting).toString(),
                 settings.value(kHomePageSetting).toString()};
    }
    now.values = known;
    return now;
}

// One INI line "key=value", the value quoted so that QSettings reads it back as it stands,
// commas, semicolons and all.
QByteArray iniLine(const QString& key, const QString& value) {
    QString quoted = value;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return (key + QStringLiteral("=\"") + quoted + QStringLiteral("\"\n")).toUtf8();
}

// "[Section]\nkey=value\n" for a QSettings key "Section/key".
QByteArray iniSection(const QString& settingKey, const QString& value) {
    const qsizetype slash = settingKey.indexOf(QLatin1Char('/'));
    return "[" + settingKey.left(slash).toUtf8() + "]\n" +
           iniLine(settingKey.mid(slash + 1), value);
}

}  // namespace

QString databaseFolder(const QString& programFolder) {
    return programFile(programFolder, QStringLiteral("silo"));
}

QString databasePath(const QString& programFolder) {
    return programFile(programFolder, kDatabaseFile);
}

QString journalPath(const QString& programFolder) {
    return programFile(programFolder, kDatabaseFile + QStringLiteral("-journal"));
}

QString settingsPath(const QString& programFolder) {
    return programFile(programFolder, kSettingsFile);
}

QString errorLogPath(const QString& programFolder) {
    return programFile(programFolder, QStringLiteral("error.log"));
}

PasswordSetting passwordSetting(const QString& programFolder) {
    const SettingsNow now = readSettings(programFolder);
    PasswordSetting setting;
    if (!now.values.password.isEmpty()) {
        setting.password = now.values.password;
        return setting;
    }
    switch (now.why) {
        case SettingsNow::Why::FileMissing:
            setting.whyNone = {platform::errors::FileNotFound,
                               QStringLiteral("The settings file %1 is missing from the program's "
                                              "folder. Put it back there together with %2 from "
                                              "your backup.")
                                   .arg(kSettingsFile, kDatabaseFile)};
            break;
        case SettingsNow::Why::FileUnreadable:
            setting.whyNone = {platform::errors::PathFileAccess,
                               QStringLiteral("The settings file %1 can't be read. The system "
                                              "says: %2")
                                   .arg(kSettingsFile, now.reason)};
            break;
        case SettingsNow::Why::NoPassword:
            setting.whyNone = {platform::errors::FileNotFound,
                               QStringLiteral("The settings file %1 holds no database password.")
                                   .arg(kSettingsFile)};
            break;
    }
    return setting;
}

std::optional<QString> databasePassword(const QString& programFolder) {
    return passwordSetting(programFolder).password;
}

QString homePage(const QString& programFolder) {
    return readSettings(programFolder).values.homePage;
}

bool writeSettings(const QString& programFolder, const QString& password, const QString& homePage) {
    const QByteArray text =
        iniSection(kPasswordSetting, password) + "\n" + iniSection(kHomePageSetting, homePage);
    // Created with mode 0600 before anything is written, so the password is never readable
    // by others, not even for a moment, whatever the umask.
    const int fd = ::open(QFile::encodeName(settingsPath(programFolder)).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ::fchmod(fd, 0600) == 0 &&
                    ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
    return ::close(fd) == 0 && ok;
}

}  // namespace installation
