#pragma once
// The windowed game: a resizable window with the canvas letterboxed in it,
// keyboard, touch and controller input, sound, fixed 1/60 s frames, and
// screenshots on request.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "platform/replay.h"

namespace sb {
class World;
class LocalAdService;
}  // namespace sb

namespace sb::sdl {

// What was played since the scene was last loaded by hand (at the start or
// by the reload key), frame by frame as a replay holds it.
struct WindowRecording {
    ReplayRecorder recorder;
    std::string scene;
    uint64_t frames = 0;
    Replay replay() { return recorder.finish(scene, frames ? frames - 1 : 0); }
};

struct WindowOptions {
    bool fullscreen = false;
    std::string screenshotDir;
    uint64_t screenshotEvery = 0;
    uint64_t frameLimit = 0;       // 0: until the window closes or the game quits
    std::function<void()> reload;  // F5: reloads the running scene from disk
    WindowRecording* recording = nullptr;
};

// True when a window can be opened: a display is named and SDL's video starts.
bool displayAvailable();

// Plays until the window closes or the game quits; returns the frames run.
// Throws std::runtime_error when the window cannot be made.
uint64_t playInWindow(World& world, LocalAdService& ads, const WindowOptions& opt, std::ostream& err);

}  // namespace sb::sdl
