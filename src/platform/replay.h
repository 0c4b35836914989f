#pragma once
// Replays: plain-text, versioned per-frame input.
//
//   stompball-replay 1
//   scene clevel1
//   0 axis 1          # from frame 0 the axis "Horizontal" reads 1
//   30 jump           # "Jump" pressed on frame 30
//   90 press pause    # the button on the object named "pause" is pressed
//   95 tap 640 360    # a touch at canvas pixel (640, 360)
//   end 600           # the replay is over after frame 600
//
// Frame numbers count from 0, the first frame after the scene loaded, never
// go backwards and stay within a day of play (kMaxFrame). The axis holds its
// value until the next "axis" line. A replay file is at most kMaxBytes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace sb {

class World;

struct ReplayEvent {
    enum Kind { Axis, Jump, Press, Tap } kind;
    uint64_t frame = 0;
    float value = 0;       // Axis
    std::string name;      // Press
    Vec2 point;            // Tap
};

struct Replay {
    static constexpr int kVersion = 1;
    static constexpr uint64_t kMaxFrame = 24ull * 60 * 60 * 60;  // 24 hours at 60 frames a second
    static constexpr std::size_t kMaxBytes = 16u << 20;
    std::string scene;
    std::vector<ReplayEvent> events;
    uint64_t endFrame = 0;

    // Throws std::runtime_error naming the file and line on bad input; load
    // reads no more than kMaxBytes of the file.
    static Replay parse(const std::string& text, const std::string& fileName = "replay");
    static Replay load(const std::string& path);
    std::string text() const;
    void save(const std::string& path) const;
};

// Feeds a replay into a world frame by frame.
class ReplayPlayer {
public:
    explicit ReplayPlayer(const Replay& r) : replay_(r) {}
    // Applies the events of `frame` (input, presses, taps) before that frame
    // runs; presses and taps also go to `recorder` when given.
    void apply(World& world, uint64_t frame, class ReplayRecorder* recorder = nullptr);
    bool finished(uint64_t frame) const { return frame > replay_.endFrame; }

private:
    const Replay& replay_;
    std::size_t next_ = 0;
};

// Records what the player did, frame by frame.
class ReplayRecorder {
public:
    void axis(uint64_t frame, float v);
    void jump(uint64_t frame) { replay_.events.push_back({ReplayEvent::Jump, frame, 0, {}, {}}); }
    void press(uint64_t frame, const std::string& name) { replay_.events.push_back({ReplayEvent::Press, frame, 0, name, {}}); }
    void tap(uint64_t frame, Vec2 p) { replay_.events.push_back({ReplayEvent::Tap, frame, 0, {}, p}); }
    Replay finish(const std::string& scene, uint64_t endFrame);

private:
    Replay replay_;
    float axis_ = 0;
};

}  // namespace sb
