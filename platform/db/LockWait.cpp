#include "platform/db/LockWait.h"

#include <algorithm>
#include <thread>

namespace db {
namespace {

LockWaitHooks& hooks() {
    static LockWaitHooks installed;
    return installed;
}

std::chrono::milliseconds& waitTotal() {
    static std::chrono::milliseconds total = kLockWaitTotal;
    return total;
}

// Waits of this thread's connections under way; more than one while a step's hook uses
// another connection that waits too.
thread_local int waitsUnderWay = 0;

}  // namespace

void setLockWaitHooks(LockWaitHooks hooks) { db::hooks() = std::move(hooks); }

std::chrono::milliseconds lockWaitTotal() { return waitTotal(); }

void setLockWaitTotal(std::chrono::milliseconds total) { waitTotal() = total; }

bool waitingForLock() { return waitsUnderWay > 0; }

int LockWait::handler(void* context, int attempt) {
    auto& wait = *static_cast<LockWait*>(context);
    const auto now = std::chrono::steady_clock::now();
    // Each lock the engine asks for gets the whole wait.
    if (attempt == 0) wait.m_started = now;
    if (!wait.m_waiting) {
        wait.m_waiting = true;
        ++waitsUnderWay;
    }
    const auto total = waitTotal();
    if (now - wait.m_started >= total) return 0;
    if (hooks().step) hooks().step();
    // The last step ends with the whole wait, and the lock is tried once more then.
    const auto left = total - (std::chrono::steady_clock::now() - wait.m_started);
    if (left > left.zero())
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(kLockWaitStep, left));
    return 1;
}

void LockWait::end() {
    if (!m_waiting) return;
    m_waiting = false;
    --waitsUnderWay;
    if (hooks().ended) hooks().ended();
}

}  // namespace db
