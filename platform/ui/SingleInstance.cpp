#include "platform/ui/SingleInstance.h"

#include <QDir>

namespace ui {

QString SingleInstance::lockPath(const QString& programFolder) {
    return QDir(programFolder).absoluteFilePath(QStringLiteral("Furrowmark.lock"));
}

SingleInstance::SingleInstance(const QString& programFolder) : m_lock(lockPath(programFolder)) {
    // Held for the life of the process, however long: only a lock whose process is gone
    // counts as stale, never one that is merely old.
    m_lock.setStaleLockTime(0);
    if (m_lock.tryLock(0)) return;
    m_anotherRuns = m_lock.error() == QLockFile::LockFailedError;
    m_notMade = !m_anotherRuns;
}

}  // namespace ui
