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

    // True when another running process holds the lock.
    bool anotherInstanceRuns() const { return m_anotherRuns; }
    // True when the lock file could not be made at all (a folder the user can't write, say):
    // then nothing tells whether another copy runs, so none may open the records.
    bool lockNotMade() const { return m_notMade; }
    bool holdsLock() const { return m_lock.isLocked(); }

  private:
    QLockFile m_lock;
    bool m_anotherRuns = false;
    bool m_notMade = false;
};

}  // namespace ui
