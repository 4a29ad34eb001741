#pragma once

#include <QLockFile>
#include <QString>

namespace ui {

// The program's single-instance lock: a lock file in the program folder, held while the
// object lives. A second instance started from the same folder finds it held.
class SingleInstance {
  public:
    explicit SingleInstance(const QString& programFolder);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The lock file's path in `programFolder`.
    static QString lockPath(const QString& programFolder);

    // True when another running process holds the lock. A lock that can't be taken for
    // any other reason (a read-only folder, say) does not stop the program.
    bool anotherInstanceRuns() const { return m_anotherRuns; }
    bool holdsLock() const { return m_lock.isLocked(); }

  private:
    QLockFile m_lock;
    bool m_anotherRuns = false;
};

}  // namespace ui
