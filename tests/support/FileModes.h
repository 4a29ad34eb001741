#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <thread>

namespace testsupport {

// While it lives, the calling thread obeys file modes even when it runs as root, which
// otherwise reads every file whatever its mode: the capabilities that override the modes
// leave its effective set and come back after.
class FileModesObeyed {
  public:
    FileModesObeyed() {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &m_header, m_saved) != 0) return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~FileModesObeyed() {
        if (m_lowered) syscall(SYS_capset, &m_header, m_saved);
    }
    FileModesObeyed(const FileModesObeyed&) = delete;
    FileModesObeyed& operator=(const FileModesObeyed&) = delete;

    // False when the capabilities could not be lowered (then root still reads everything).
    bool obeyed() const { return m_lowered || geteuid() != 0; }

  private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

// Runs `act` on a thread of its own that obeys file modes for good, even as root: the
// capabilities that override them leave both its effective and its permitted sets, so that
// no call (access() among them, which looks at the permitted set) passes them. Gives false
// when they could not be given up.
inline bool onThreadThatObeysFileModes(const std::function<void()>& act) {
    bool lowered = false;
    std::thread thread([&] {
        __user_cap_header_struct header{};
        header.version = _LINUX_CAPABILITY_VERSION_3;
        __user_cap_data_struct sets[2]{};
        if (syscall(SYS_capget, &header, sets) != 0) return;
        const unsigned overriding = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        sets[0].effective &= ~overriding;
        sets[0].permitted &= ~overriding;
        sets[0].inheritable &= ~overriding;
        lowered = syscall(SYS_capset, &header, sets) == 0 || geteuid() != 0;
        if (lowered) act();
    });
    thread.join();
    return lowered;
}

}  // namespace testsupport
