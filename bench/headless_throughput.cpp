// Headless throughput: every shipped replay played without a window, as the
// game runs headless (file store, the scene's own components). Reports game
// seconds per wall second, CPU time per frame and the Box2D time inside the
// same run, the level's physics floor. Frames that load a scene and frames
// spent in menus (a replay may start or end in one) are shown apart from the
// level's own frames. With no replays shipped, each scene of the build list
// runs for 60 s of game time without input.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "measure.h"
#include "platform/physics.h"
#include "platform/replay.h"
#include "platform/scene_loader.h"
#include "platform/sdl/touch_controls.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/world.h"
#include "level/names.h"

using namespace sbbench;
namespace fs = std::filesystem;

namespace {

struct Run {
    std::string label, scene;
    std::optional<sb::Replay> replay;
};

// Frames that carried out a scene load (a level start, restart or change)
// are kept apart; of the others, those in a level are the steady frames and
// those in a menu scene are counted on their own.
struct Figures {
    uint64_t frames = 0, loadFrames = 0, menuFrames = 0;
    double gameTime = 0, wall = 0, cpu = 0;
    double steadyWall = 0, steadyBox2d = 0, box2d = 0, loadWall = 0, menuWall = 0;
    double slowestLoad = 0;
    std::string slowestScene;  // the scene the slowest load frame built
    uint64_t steadyFrames() const { return frames - loadFrames - menuFrames; }
};

bool isLevel(const std::string& scene) { return scene.rfind(scenes::levelprefix, 0) == 0; }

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

    sb::Physics::Timing& timing = world.physics().timing();
    timing = {.on = true};
    Figures f;
    const double cpu0 = processCpuSeconds();
    const auto t0 = Clock::now();
    for (uint64_t frame = 0; frame < limit && !world.quitRequested(); ++frame) {
        if (player) player->apply(world, frame);
        const std::size_t loads = world.sceneLoads().size();
        const double box2d = timing.box2d;
        const auto before = Clock::now();
        world.frame();
        const double took = std::chrono::duration<double>(Clock::now() - before).count();
        if (world.sceneLoads().size() != loads) {
            ++f.loadFrames;
            f.loadWall += took;
            if (took > f.slowestLoad) f.slowestLoad = took, f.slowestScene = world.sceneLoads().back();
        } else if (!isLevel(world.sceneName())) {
            ++f.menuFrames;
            f.menuWall += took;
        } else {
            f.steadyWall += took;
            f.steadyBox2d += timing.box2d - box2d;
        }
        ++f.frames;
    }
    f.wall = secondsSince(t0);
    f.cpu = processCpuSeconds() - cpu0;
    f.box2d = timing.box2d;
    f.gameTime = world.gameTime();
    app.join();
    return f;
}

}  // namespace

int main() {
    sb::sdl::registerFrontendComponents();  // shipped scenes hold front-end components too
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
    std::printf("%-34s %6s %5s %5s %7s | %8s %8s | %9s %9s %8s | %7s | %8s %8s | %s\n", "run", "frames", "menu",
                "loads", "game x", "cpu us/f", "wall us/f", "level us", "box2d us", "vs floor", "menu us", "load ms",
                "all/flr", "slowest load");
    bool allOk = true;
    for (auto& run : runs) {
        Figures best;
        try {
            for (int i = 0; i < 5; ++i) {
                Figures f = play(assets, run, tmp / "progress.db");
                if (i == 0 || f.wall < best.wall) best = f;
            }
        } catch (const std::exception& e) {
            std::printf("%-34s cannot run: %s\n", run.label.c_str(), e.what());
            allOk = false;
            continue;
        }
        const double frames = static_cast<double>(best.frames), steady = static_cast<double>(best.steadyFrames());
        const double menus = static_cast<double>(best.menuFrames);
        const double speed = best.gameTime / best.wall, floor = best.steadyWall / best.steadyBox2d;
        allOk = allOk && speed >= 100 && floor <= 1.25;
        std::printf("%-34s %6llu %5llu %5llu %7.0f | %8.2f %8.2f | %9.2f %9.2f %7.2fx | %7.2f | %8.2f %7.2fx | %s %.2f ms\n",
                    run.label.c_str(), static_cast<unsigned long long>(best.frames),
                    static_cast<unsigned long long>(best.menuFrames), static_cast<unsigned long long>(best.loadFrames),
                    speed, best.cpu / frames * 1e6, best.wall / frames * 1e6, best.steadyWall / steady * 1e6,
                    best.steadyBox2d / steady * 1e6, floor, menus ? best.menuWall / menus * 1e6 : 0.0,
                    best.loadFrames ? best.loadWall / static_cast<double>(best.loadFrames) * 1e3 : 0.0,
                    best.wall / best.box2d, best.loadFrames ? best.slowestScene.c_str() : "-",
                    best.slowestLoad * 1e3);
    }
    std::printf("(level = frames in a level without a scene load; vs floor = their wall time over their Box2D time;\n"
                " menu = frames in a menu scene (main menu, level select); load ms = a frame that loaded a scene;\n"
                " all/flr = every frame's wall time over all Box2D time;\n"
                " slowest load = the scene built in the slowest load frame, the first visit of a run)\n");
    std::printf("goal: >= 100x real time, level frames within 1.25x of the Box2D floor   %s\n", verdict(allOk));
    fs::remove_all(tmp, ec);
    return 0;
}
