#pragma once

#include <QLockFile>
#include <QString>

namespace ui {

// The program's single-instance lock: a lock file in the program folder, held while the
// object lives and readable by its owner alone, since it names the machine. A second
// instance started from the same folder finds it held.
class SingleInstance {
  public:
    explicit SingleInstance(const QString& programFolder);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The lock file's path in `programFolder`.
    static QString lockPath(const QString& programFolder);

    // True when another running process holds the lock.
    bool anotherInstanceRuns() const { return m_anotherRuns; }
    // True when the lock file could not be made at all (a folder the user can't write, a
    // full disk): then nothing tells whether another copy runs, so none may open the records.
    bool lockNotMade() const { return m_notMade; }
    // Why it could not be made, as the system answers a file made and written in the
    // folder (errno: EACCES, ENOSPC, ...); 0 when that answer names no cause.
    int notMadeError() const { return m_notMadeError; }
    bool holdsLock() const { return m_lock.isLocked(); }

  private:
    QLockFile m_lock;
    bool m_anotherRuns = false;
    bool m_notMade = false;
    int m_notMadeError = 0;
};

}  // namespace ui
