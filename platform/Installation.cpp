#include "platform/Installation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace installation {
namespace {

QString programFile(const QString& programFolder, const QString& relative) {
    return QDir(programFolder).filePath(relative);
}

QString setting(const QString& programFolder, const QString& key) {
    const QString path = settingsPath(programFolder);
    // QSettings would read a missing file as an empty one; say so plainly instead.
    if (!QFileInfo::exists(path)) return {};
    return QSettings(path, QSettings::IniFormat).value(key).toString();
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

std::optional<QString> databasePassword(const QString& programFolder) {
    QString password = setting(programFolder, kPasswordSetting);
    if (password.isEmpty()) return std::nullopt;
    return password;
}

QString homePage(const QString& programFolder) { return setting(programFolder, kHomePageSetting); }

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
