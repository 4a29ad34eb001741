#pragma once

#include <chrono>
#include <functional>

namespace db {

// How long a statement waits for another connection's lock (a report connection, a second
// process) before it fails, and the steps it waits in.
inline constexpr std::chrono::milliseconds kLockWaitTotal{5000};
inline constexpr std::chrono::milliseconds kLockWaitStep{25};

// The whole wait of this process's connections: kLockWaitTotal, unless a test has set a
// shorter one so that it does not sit through the program's waits.
std::chrono::milliseconds lockWaitTotal();
// Set before connections are used; not while one waits.
void setLockWaitTotal(std::chrono::milliseconds total);

// What the program does while one of its connections waits for another's lock, called on
// the thread that waits: `step` at each step of the wait, `ended` once the call that waited
// goes on or fails. The database layer knows no windows: without hooks a wait only sleeps.
struct LockWaitHooks {
    std::function<void()> step;
    std::function<void()> ended;
};
// Set before connections are used; not while one waits.
void setLockWaitHooks(LockWaitHooks hooks);

// Whether a connection of this thread is waiting for a lock now: true in what a step's hook
// runs, false again in the hook that ends the last wait.
bool waitingForLock();

// One connection's waits, as its engine's busy handler takes them.
class LockWait {
  public:
    LockWait() = default;
    ~LockWait() { end(); }
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    // The engine's busy handler, given this wait: nonzero tries the lock again.
    static int handler(void* wait, int attempt);
    // Ends the wait that the call just made began, if it began one.
    void end();

  private:
    std::chrono::steady_clock::time_point m_started;
    bool m_waiting = false;
};

// While it lives, calls of the engine that may wait; gone, it ends the wait they began.
class EndsLockWait {
  public:
    explicit EndsLockWait(LockWait& wait) : m_wait(wait) {}
    ~EndsLockWait() { m_wait.end(); }
    EndsLockWait(const EndsLockWait&) = delete;
    EndsLockWait& operator=(const EndsLockWait&) = delete;

  private:
    LockWait& m_wait;
};

}  // namespace db
