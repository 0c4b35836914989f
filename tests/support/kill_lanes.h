#pragma once
// Writer processes killed with SIGKILL at chosen moments, several at a time:
// a lane holds one writer, its scratch folder and the moment of its kill.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace sbtest {

inline int64_t nowNs() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

struct KillLane {
    TempDir dir;
    pid_t pid = -1;  // the running writer, -1 for none
    std::chrono::steady_clock::time_point killAt;
    int runs = 0;  // writers of this lane killed so far

    KillLane() = default;
    KillLane(const KillLane&) = delete;
    KillLane& operator=(const KillLane&) = delete;
    ~KillLane() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

struct Kill {
    bool sent = false;  // the signal went out
    int64_t atNs = 0;   // when
    int status = 0;     // the writer's wait status
};

// Waits for the first kill moment among the running writers, kills that
// writer and reaps it; nullptr once no writer is running.
template <class Lane>
Lane* killNext(std::vector<std::unique_ptr<Lane>>& lanes, Kill& out) {
    Lane* next = nullptr;
    for (auto& lane : lanes)
        if (lane->pid > 0 && (!next || lane->killAt < next->killAt)) next = lane.get();
    if (!next) return nullptr;
    std::this_thread::sleep_until(next->killAt);
    out = Kill{};
    out.atNs = nowNs();
    out.sent = kill(next->pid, SIGKILL) == 0;
    if (out.sent) waitpid(next->pid, &out.status, 0);
    next->pid = -1;
    return next;
}

}  // namespace sbtest
