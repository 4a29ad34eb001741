#include "store/ErrorLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cerrno>

#include "platform/Installation.h"
#include "platform/Text.h"

namespace crop {
namespace {

const QString kDashLine = QLatin1Char('%') + QString(51, QLatin1Char('-')) + QLatin1Char('%');
const QString kShortDashLine = QLatin1Char('%') + QString(33, QLatin1Char('-')) + QLatin1Char('%');
const QString kFrameLine = QLatin1Char('%') + QString(51, QLatin1Char(' ')) + QLatin1Char('%');
const QString kTitle = QStringLiteral("The Furrowmark - Error Log");
const QString kInformationLine = QStringLiteral("% Error Information %");
const QString kStartUpSeparator = QStringLiteral("---");

// The locale's time of day with seconds, without the time zone that Qt's long form adds.
QString localTimeOfDay() {
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral(R"(\s*(?<!')\bt+\b(?!')\s*)")));
    return locale.toString(QTime::currentTime(), format.trimmed());
}

QString errorText(const ErrorLogWriter& writer, const platform::Error& error, bool newFile) {
    const QString number = QString::number(error.number);
    if (writer.block == ErrorLogBlock::StartUp)
        return QStringLiteral("Error:") + (error.number >= 0 ? QStringLiteral(" ") : QString()) +
               number;
    return (newFile ? QStringLiteral(" Error: ") : QStringLiteral("Error: ")) + number;
}

}  // namespace

bool appendErrorLogEntry(const QString& folder, const ErrorLogWriter& writer,
                         const platform::Error& error, const QStringList& details) {
    // Owner-only from the moment it exists, whatever the umask, like the database and the
    // settings: the log names record keys, and no one else may append to it. A log an
    // older version left open to others is closed to them where we may.
    const QByteArray path = QFile::encodeName(installation::errorLogPath(folder));
    bool made = true;
    int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        made = false;
        fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    }
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        if (made) ::unlink(path.constData());
        return false;
    }
    // An empty file is a new one too: an older version left one behind on a full disk.
    const bool newFile = info.st_size == 0;

    QStringList lines;
    if (newFile)
        lines << kDashLine << QString(writer.titleIndent, QLatin1Char(' ')) + kTitle << kDashLine;
    lines << kFrameLine;
    if (writer.block == ErrorLogBlock::ClassInitialize && !newFile) lines << kInformationLine;
    lines << QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) + QLatin1Char(' ') +
                 localTimeOfDay() + QLatin1Char(' ') + errorText(writer, error, newFile)
          << writer.label
          << (writer.block == ErrorLogBlock::StartUp ? kStartUpSeparator : kDashLine)
          // One failure, one block: a description quoting a value can't add lines.
          << platform::visibleControls(error.description);
    for (const QString& detail : details) lines << platform::visibleControls(detail);
    lines << (writer.block == ErrorLogBlock::ClassInitialize ? kShortDashLine : kDashLine);

    // The block goes in whole with the header it needs, or not at all (a full disk): half a
    // block, or a file left without its header, would have later blocks read wrongly.
    const QByteArray text = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    const bool whole =
        ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
    if (!whole) {
        // Gone again when this call made it, else taken back to its last whole block.
        if (made) {
            ::unlink(path.constData());
        } else {
            [[maybe_unused]] const int takenBack = ::ftruncate(fd, info.st_size);
        }
    }
    return ::close(fd) == 0 && whole;
}

void tellFailedRead(const QString& folder, const ErrorLogWriter& writer, const db::Failure& failure,
                    const QString& what, installation::ReadNotices& notices,
                    const QStringList& details) {
    appendErrorLogEntry(folder, writer, failure.error, details);
    notices.tell(failure, what);
}

}  // namespace crop
