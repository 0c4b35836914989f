// The game in a browser page. The page loads the save folder from the
// browser's storage before main() runs (pre.js); the browser then calls one
// step per display frame, and the game keeps 60 frames a second of game time
// whatever the display's rate. Saved progress is copied back to the browser's
// storage after every flush: at scene loads, at pause, every two seconds while
// something changed, and when the page is hidden.
//
// Page address parameters: ?scene=NAME starts there; ?replay=NAME plays
// assets/replays/NAME.replay and reports the run's summary to the page.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/run.h"
#include "platform/replay.h"
#include "platform/scene_loader.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/touch_controls.h"
#include "platform/services.h"
#include "platform/sdl/frame_feed.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/ui_focus.h"
#include "platform/world.h"
#include "presentation/sounds.h"

namespace {

using namespace sb;

constexpr const char* kSaveFile = "/save/progress.db";  // the folder pre.js mounts
constexpr double kFrameMs = 1000.0 / 60.0;

// The file store, copied to the browser's storage after each flush.
class WebStore final : public Store {
public:
    explicit WebStore(std::unique_ptr<Store> inner) : inner_(std::move(inner)) {}
    int32_t getInt(std::string_view k) const override { return inner_->getInt(k); }
    void setInt(std::string_view k, int32_t v) override { inner_->setInt(k, v); }
    void deleteAll() override { inner_->deleteAll(); }
    void flush() override {
        inner_->flush();
        flushed_ = inner_->revision();
        EM_ASM({ Module.syncSaves(); });
    }
    std::map<std::string, int32_t> snapshot() const override { return inner_->snapshot(); }
    uint64_t revision() const override { return inner_->revision(); }
    bool unflushed() const { return inner_->revision() != flushed_; }

private:
    std::unique_ptr<Store> inner_;
    uint64_t flushed_ = 0;
};

class PageUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override {
        if (!isWebAddress(url)) return false;
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
        return true;
    }
};

// Everything the browser's loop uses lives here, on the heap: starting the
// loop unwinds main's stack.
struct Game {
    explicit Game(const RunOptions& opt)
        : lib("/assets"), store(openStore(kSaveFile)), world({&store, &ads, &app, &urls, &lib}) {
        if (!opt.replay.empty()) replay = Replay::load(opt.replay);
        std::string scene = opt.scene;
        if (scene.empty() && replay) scene = replay->scene;
        if (scene.empty() && !lib.buildList().empty()) scene = lib.buildList().front();
        if (scene.empty()) throw std::runtime_error("no scene to play");
        world.random().seed(opt.seed);
        world.loadSceneNow(scene);
        if (!world.sceneError().empty()) throw std::runtime_error(world.sceneError());
        sdl::WindowOptions w;
        if (replay) {
            player.emplace(*replay);
            w.beforeFrame = [this](uint64_t frame) { playReplay(frame); };
        }
        window = std::make_unique<sdl::GameWindow>(world, ads, w, std::cerr);
    }

    // As a headless run ends a replay: its last event, then one second more.
    void playReplay(uint64_t frame) {
        if (reported) return;
        // The window feeds the player's own input every frame; the replay's
        // stick stays where its last event put it.
        world.input().setAxis("Horizontal", replayAxis);
        player->apply(world, frame);
        replayAxis = world.input().axis("Horizontal");
        if (frame < replay->endFrame + 61) return;
        reported = true;
        nlohmann::json s;
        s["scene"] = world.sceneName();
        s["frames"] = frame;
        s["scene_loads"] = world.sceneLoads();
        s["store"] = store.snapshot();
        EM_ASM({ Module.onReplayEnd(UTF8ToString($0)); }, s.dump().c_str());
    }

    void step(double now) {
        if (!started) started = now;
        // Frames due by the clock, kept within a few of it: a page that was
        // hidden or slow starts afresh rather than rushing.
        double due = (now - started) / kFrameMs + 0.5;
        if (due - ran > 4) {
            started = now - ran * kFrameMs;
            due = ran + 1.5;
        }
        // Behind the clock, a display frame runs up to two game frames and
        // draws only the second, the one the browser shows.
        const int count = static_cast<int>(std::clamp(std::floor(due - static_cast<double>(ran)), 0.0, 2.0));
        for (int n = 0; n < count; ++n, ++ran) {
            double t0 = emscripten_get_now();
            if (!window->frame(n + 1 == count)) {
                store.flush();
                emscripten_cancel_main_loop();
                EM_ASM({ Module.onGameEnd(); });
                return;
            }
            EM_ASM({ Module.onFrame($0); }, emscripten_get_now() - t0);
        }
        // Spare time in a display frame makes a sound effect ahead of its
        // first play, which would otherwise hold up the frame it plays in.
        if (emscripten_get_now() - now < 6) sounds::prepareEffect();
        if (store.unflushed() && now - lastFlush > 2000) {
            store.flush();
            lastFlush = now;
        }
    }

    SceneLibrary lib;
    WebStore store;
    LocalAdService ads;
    LocalAppServices app;
    PageUrlOpener urls;
    World world;
    std::optional<Replay> replay;
    std::optional<ReplayPlayer> player;
    std::unique_ptr<sdl::GameWindow> window;
    double started = 0, lastFlush = 0;
    float replayAxis = 0;
    uint64_t ran = 0;
    bool reported = false;
};

Game* game = nullptr;  // lives as long as the page

}  // namespace

// The page calls this when it is hidden or closed.
extern "C" EMSCRIPTEN_KEEPALIVE void sb_flush() {
    if (game) game->store.flush();
}

// What the page's tests read: the scene, the ball, the buttons in reach and
// the touch controls (canvas pixels), and the saved progress.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sb_state() {
    static std::string text;
    nlohmann::json s;
    if (game) {
        World& w = game->world;
        s["scene"] = w.sceneName();
        s["frames"] = game->ran;
        s["canvas"] = {kCanvasWidth, kCanvasHeight};
        if (GameObject* ball = w.findWithTag("p")) {
            Vec2 p = ball->transform().position();
            s["ball"] = {p.x, p.y};
        }
        nlohmann::json buttons = nlohmann::json::array();
        for (Button* b : UiFocus::inReach(w)) {
            Vec2 c = b->screenCentre(), k = b->screenScale();
            buttons.push_back({{"name", b->gameObject().name}, {"x", c.x}, {"y", c.y},
                               {"w", b->size.x * k.x}, {"h", b->size.y * k.y}});
        }
        s["buttons"] = buttons;
        if (std::optional<sdl::TouchLayout> t = sdl::touchLayoutOf(w))
            s["touch"] = {{"left", {t->left.x, t->left.y}}, {"right", {t->right.x, t->right.y}},
                          {"jump", {t->jump.x, t->jump.y}}};
        s["store"] = game->store.snapshot();
    }
    text = s.dump();
    return text.c_str();
}

int main(int argc, char** argv) {
    sdl::registerFrontendComponents();
    try {
        RunOptions opt = parseArgs(std::vector<std::string>(argv + 1, argv + argc));
        game = new Game(opt);
    } catch (const std::exception& e) {
        std::cerr << "stompball: " << e.what() << "\n";
        EM_ASM({ Module.onGameEnd(UTF8ToString($0)); }, e.what());
        return 1;
    }
    emscripten_set_main_loop([] { game->step(emscripten_get_now()); }, 0, true);
    return 0;
}
