// Headless throughput: every shipped replay played without a window, as the
// game runs headless (file store, the scene's own components). Reports game
// seconds per wall second, CPU time per frame and the Box2D time inside the
// same run, the level's physics floor. With no replays shipped, each scene of
// the build list runs for 60 s of game time without input.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "measure.h"
#include "platform/physics.h"
#include "platform/replay.h"
#include "platform/scene_loader.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/world.h"

using namespace sbbench;
namespace fs = std::filesystem;

namespace {

struct Run {
    std::string label, scene;
    std::optional<sb::Replay> replay;
};

struct Figures {
    uint64_t frames = 0;
    double gameTime = 0, wall = 0, cpu = 0, box2d = 0, sync = 0, events = 0;
};

Figures play(const fs::path& assets, const Run& run, const fs::path& storePath) {
    sb::SqliteStore store(storePath.string());
    store.deleteAll();
    sb::LocalAdService ads;
    sb::LocalAppServices app;
    sb::RecordingUrlOpener urls;
    sb::SceneLibrary lib(assets);
    sb::World world({&store, &ads, &app, &urls, &lib});
    world.loadSceneNow(run.scene);
    if (!world.sceneError().empty()) throw std::runtime_error(world.sceneError());
    std::optional<sb::ReplayPlayer> player;
    if (run.replay) player.emplace(*run.replay);
    const uint64_t limit = run.replay ? run.replay->endFrame + 1 : 3600;

    world.physics().timing() = {};
    Figures f;
    const double cpu0 = processCpuSeconds();
    const auto t0 = Clock::now();
    for (uint64_t frame = 0; frame < limit && !world.quitRequested(); ++frame) {
        if (player) player->apply(world, frame);
        world.frame();
        ++f.frames;
    }
    f.wall = secondsSince(t0);
    f.cpu = processCpuSeconds() - cpu0;
    f.box2d = world.physics().timing().box2d;
    f.sync = world.physics().timing().sync;
    f.events = world.physics().timing().events;
    f.gameTime = world.gameTime();
    app.join();
    return f;
}

}  // namespace

int main() {
    const fs::path assets = SB_ASSET_DIR;
    std::vector<Run> runs;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(assets, ec)) {
        if (e.path().extension() != ".replay") continue;
        sb::Replay r = sb::Replay::load(e.path().string());
        runs.push_back({fs::relative(e.path(), assets).string(), r.scene, r});
    }
    if (runs.empty()) {
        sb::SceneLibrary lib(assets);
        for (auto& scene : lib.buildList()) runs.push_back({scene + " (60 s, no input)", scene, std::nullopt});
    }

    const fs::path tmp = fs::temp_directory_path() / ("sb-bench-throughput-" + std::to_string(getpid()));
    fs::create_directories(tmp);
    printMachine();
    std::printf("headless throughput, best of 5 runs each (file store in %s)\n", tmp.c_str());
    std::printf("%-30s %6s %8s | %10s %10s | %10s %9s %9s | %8s\n", "run", "frames", "game x", "cpu us/f",
                "wall us/f", "box2d us/f", "sync us/f", "events", "vs floor");
    bool allOk = true;
    for (auto& run : runs) {
        Figures best;
        for (int i = 0; i < 5; ++i) {
            Figures f = play(assets, run, tmp / "progress.db");
            if (i == 0 || f.wall < best.wall) best = f;
        }
        const double perFrame = 1e6 / static_cast<double>(best.frames);
        const double speed = best.gameTime / best.wall, floor = best.wall / best.box2d;
        allOk = allOk && speed >= 100 && floor <= 1.25;
        std::printf("%-30s %6llu %8.0f | %10.2f %10.2f | %10.2f %9.2f %9.2f | %7.2fx\n", run.label.c_str(),
                    static_cast<unsigned long long>(best.frames), speed, best.cpu * perFrame, best.wall * perFrame,
                    best.box2d * perFrame, best.sync * perFrame, best.events * perFrame, floor);
    }
    std::printf("goal: >= 100x real time and within 1.25x of the Box2D floor   %s\n", verdict(allOk));
    fs::remove_all(tmp, ec);
    return 0;
}
