#pragma once
// What the progress writer tells the kill harness, through a shared file
// mapping: where its values started and when each frame's writes returned.
//
// Frame f (from 1) writes, through the game's file store:
//   "level<k>" = base + f     for k = f % 120 + 1 (one level a frame, in turn)
//   "totallives" = base + f
//   "levelselection" = base + f   on every 60th frame (a page turn a second)
// where base is the largest of these values left by earlier runs.
#include <atomic>
#include <cstdint>
#include <string>

namespace sbrobust {

constexpr int kLevels = 120;
constexpr int kMaxFrames = 1 << 16;

struct ProgressLog {
    std::atomic<int64_t> base;
    std::atomic<int64_t> frames;               // frames whose writes have returned
    std::atomic<int64_t> doneAt[kMaxFrames];   // steady clock, ns
};
static_assert(std::atomic<int64_t>::is_always_lock_free);

inline std::string levelKey(int k) { return "level" + std::to_string(k); }
inline int levelOfFrame(int64_t f) { return static_cast<int>(f % kLevels) + 1; }

}  // namespace sbrobust
