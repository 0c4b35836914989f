#pragma once
// The windowed game: a resizable window showing more of the world when it is
// wider than 16:9 and asking to be turned when it is upright,
// keyboard, touch and controller input, sound, fixed 1/60 s frames, and
// screenshots on request.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/replay.h"
#include "platform/sdl/screen_layout.h"

namespace sb {
class World;
class LocalAdService;
class UiFocus;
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
    int width = 1280, height = 720;  // the window's size at the start
    // Draws the advert stand-in's placeholders, which then take input as
    // adverts do: a banner takes the taps on it, an interstitial covers the
    // game, which stands still until it is closed. Off, the game plays as a
    // build without adverts would.
    bool showAdverts = false;
    std::string screenshotDir;
    uint64_t screenshotEvery = 0;
    uint64_t frameLimit = 0;       // 0: until the window closes or the game quits
    std::function<void()> reload;  // F5: reloads the running scene from disk
    WindowRecording* recording = nullptr;
    // Called with the frame's number after its input is read, before it runs
    // (a replay's events override the player's there).
    std::function<void(uint64_t)> beforeFrame;
};

// True when a window can be opened: a display is named and SDL's video starts.
bool displayAvailable();

class InputMapper;
class MixerSink;
class Screenshots;
class SceneView;

// The window, its sound and input, one frame at a time: for loops the
// desktop paces itself and loops the browser calls once a display frame.
class GameWindow {
public:
    // Throws std::runtime_error when the window cannot be made.
    GameWindow(World& world, LocalAdService& ads, const WindowOptions& opt, std::ostream& err);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Reads input, runs one game frame and draws it (unless `show` is false:
    // a browser catching up on missed frames draws only the one it shows).
    // False once the window closes, the game quits or the frame limit is
    // reached (frames under an interstitial count towards it too).
    bool frame(bool show = true);
    uint64_t frames() const { return frames_; }

private:
    struct Session;
    // Draws the frame; a screenshot is saved when `shot` is a due number.
    void draw(std::optional<uint64_t> shot);
    void fitToWindow();
    LocalAdService* shownAds() const { return opt_.showAdverts ? &ads_ : nullptr; }
    World& world_;
    LocalAdService& ads_;
    WindowOptions opt_;
    std::ostream& err_;
    std::unique_ptr<Session> sdl_;  // first in, last out: SDL outlives what draws with it
    std::unique_ptr<MixerSink> sound_;
    std::unique_ptr<Screenshots> shots_;
    std::unique_ptr<SceneView> view_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<UiFocus> focus_;
    bool fullscreen_;
    ScreenLayout layout_;
    bool fitted_ = false;
    uint64_t frames_ = 0;   // game frames run
    uint64_t covered_ = 0;  // frames an interstitial stood over a still game
};

// Plays until the window closes or the game quits; returns the frames run.
// Throws std::runtime_error when the window cannot be made.
uint64_t playInWindow(World& world, LocalAdService& ads, const WindowOptions& opt, std::ostream& err);

}  // namespace sb::sdl
