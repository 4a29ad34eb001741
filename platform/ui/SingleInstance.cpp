#include "platform/ui/SingleInstance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

namespace ui {
namespace {

// Why no file can be made in `folder`, as the system answers a file made and written
// there, then removed again; 0 when it can. QLockFile keeps its own errno to itself.
int whyNoFileIsMade(const QString& folder) {
    QByteArray name =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral("Furrowmark.lock.XXXXXX")));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    // As much as a lock file holds: its process, program, host and machine. A short write
    // is followed by one that says why.
    const QByteArray content(256, '\n');
    int error = 0;
    for (qsizetype done = 0; done < content.size() && error == 0;) {
        const ssize_t written =
            ::write(fd, content.constData() + done, static_cast<size_t>(content.size() - done));
        if (written > 0)
            done += written;
        else if (written == 0)
            error = ENOSPC;
        else if (errno != EINTR)
            error = errno;
    }
    ::close(fd);
    ::unlink(name.constData());
    return error;
}

}  // namespace

QString SingleInstance::lockPath(const QString& programFolder) {
    return QDir(programFolder).absoluteFilePath(QStringLiteral("Furrowmark.lock"));
}

SingleInstance::SingleInstance(const QString& programFolder) : m_lock(lockPath(programFolder)) {
    // Held for the life of the process, however long: only a lock whose process is gone
    // counts as stale, never one that is merely old.
    m_lock.setStaleLockTime(0);
    // The lock names the host, the machine and its boot: its owner's alone, from the moment
    // it exists. QLockFile makes it (and its helper file, and the new one that replaces a
    // stale lock) with the umask's mode; start-up runs no other thread that makes files yet.
    const mode_t umaskBefore = ::umask(077);
    const bool locked = m_lock.tryLock(0);
    ::umask(umaskBefore);
    if (locked) {
        // A default ACL of the folder is not bound by the umask.
        QFile::setPermissions(m_lock.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return;
    }
    m_anotherRuns = m_lock.error() == QLockFile::LockFailedError;
    m_notMade = !m_anotherRuns;
    if (m_notMade) m_notMadeError = whyNoFileIsMade(programFolder);
}

}  // namespace ui
