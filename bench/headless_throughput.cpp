// Headless throughput: every shipped replay played without a window, as the
// game runs headless (file store, the scene's own components). Reports game
// seconds per wall second, CPU time per frame and the Box2D time inside the
// same run. The level's physics floor is the Box2D work it needs: the steps
// and the queries its rules make (the ball's ground test). Frames that load a scene and frames
// spent in menus (a replay may start or end in one) are shown apart from the
// level's own frames. With no replays shipped, each scene of the build list
// runs for 60 s of game time without input.
#include <algorithm>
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
#include "platform/tick_clock.h"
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

// A scene load (a level start, restart or change) counts from the frame that
// builds the scene to the end of the scene's first physics step, where its
// shapes reach Box2D; such frames are kept apart. Of the others, those in a
// running level are the steady frames; those in a menu scene or with the game
// paused (no physics at all) are counted on their own. The replay's first scene is built before the clock starts; its frames
// up to its first step count with neither.
struct Figures {
    uint64_t frames = 0, loads = 0, loadFrames = 0, menuFrames = 0, firstFrames = 0;
    double gameTime = 0, wall = 0, cpu = 0;
    double steadyWall = 0, steadyBox2d = 0, steadyQueries = 0, loadWall = 0, menuWall = 0;
    double slowestLoad = 0;
    std::string slowestScene;  // the scene the slowest load built
    uint64_t steadyFrames() const { return frames - loadFrames - menuFrames - firstFrames; }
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
    // One read a frame of the clock the physics timing uses: each frame ends
    // where the next begins.
    uint64_t last = sb::tick_clock::now();
    bool settling = true;  // the scene built last has not had its first physics step
    double loadTook = 0;   // the current load so far
    std::string loadScene;
    const auto endLoad = [&] {
        if (!f.loads) return;  // the first scene's frames count with neither
        f.loadWall += loadTook;
        if (loadTook > f.slowestLoad) f.slowestLoad = loadTook, f.slowestScene = loadScene;
    };
    for (uint64_t frame = 0; frame < limit && !world.quitRequested(); ++frame, ++f.frames) {
        if (player) player->apply(world, frame);
        const std::size_t loads = world.sceneLoads().size();
        const uint64_t steps = world.physicsSteps();
        const double box2d = timing.box2d, queries = timing.queries;
        world.frame();
        const uint64_t now = sb::tick_clock::now();
        const double took = sb::tick_clock::secondsBetween(last, now);
        last = now;
        if (world.sceneLoads().size() != loads) {
            if (settling) endLoad();
            ++f.loads;
            ++f.loadFrames;
            loadTook = took;
            loadScene = world.sceneLoads().back();
            settling = true;
        } else if (settling) {
            ++(f.loads ? f.loadFrames : f.firstFrames);
            loadTook += took;
            if (world.physicsSteps() != steps) {
                endLoad();
                settling = false;
            }
        } else if (!isLevel(world.sceneName()) || world.timeScale() == 0) {
            ++f.menuFrames;
            f.menuWall += took;
        } else {
            f.steadyWall += took;
            f.steadyBox2d += timing.box2d - box2d;
            f.steadyQueries += timing.queries - queries;
        }
    }
    if (settling) endLoad();
    f.wall = secondsSince(t0);
    f.cpu = processCpuSeconds() - cpu0;
    f.gameTime = world.gameTime();
    app.join();
    return f;
}

}  // namespace

// With arguments, only the replays whose path holds one of them run.
int main(int argc, char** argv) {
    const std::vector<std::string> only(argv + 1, argv + argc);
    sb::sdl::registerFrontendComponents();  // shipped scenes hold front-end components too
    const fs::path assets = SB_ASSET_DIR;
    std::vector<Run> runs;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(assets, ec)) {
        if (e.path().extension() != ".replay") continue;
        const std::string path = e.path().string();
        if (!only.empty() && std::none_of(only.begin(), only.end(), [&](auto& o) { return path.find(o) != std::string::npos; }))
            continue;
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
    std::printf("%-34s %6s %5s %5s %7s | %8s %8s | %9s %8s %8s %8s %8s | %7s | %8s | %s\n", "run", "frames", "menu",
                "loads", "game x", "cpu us/f", "wall us/f", "level us", "step us", "query us", "vs floor", "vs step",
                "menu us", "load ms", "slowest load");
    bool fast = true, nearFloor = true, nearStep = true;
    for (auto& run : runs) {
        Figures best;
        try {
            for (int i = 0; i < 5; ++i) {
                Figures f = play(assets, run, tmp / "progress.db");
                if (i == 0 || f.wall < best.wall) best = f;
            }
        } catch (const std::exception& e) {
            std::printf("%-34s cannot run: %s\n", run.label.c_str(), e.what());
            fast = nearFloor = false;
            continue;
        }
        const double frames = static_cast<double>(best.frames), steady = static_cast<double>(best.steadyFrames());
        const double menus = static_cast<double>(best.menuFrames);
        const double speed = best.gameTime / best.wall;
        const double vsFloor = best.steadyWall / (best.steadyBox2d + best.steadyQueries);
        const double vsStep = best.steadyWall / best.steadyBox2d;
        fast = fast && speed >= 100;
        nearFloor = nearFloor && vsFloor <= 1.25;
        nearStep = nearStep && vsStep <= 1.25;
        std::printf("%-34s %6llu %5llu %5llu %7.0f | %8.2f %8.2f | %9.2f %8.2f %8.2f %7.2fx %7.2fx | %7.2f | %8.2f | %s %.2f ms\n",
                    run.label.c_str(), static_cast<unsigned long long>(best.frames),
                    static_cast<unsigned long long>(best.menuFrames), static_cast<unsigned long long>(best.loads),
                    speed, best.cpu / frames * 1e6, best.wall / frames * 1e6, best.steadyWall / steady * 1e6,
                    best.steadyBox2d / steady * 1e6, best.steadyQueries / steady * 1e6, vsFloor, vsStep,
                    menus ? best.menuWall / menus * 1e6 : 0.0,
                    best.loads ? best.loadWall / static_cast<double>(best.loads) * 1e3 : 0.0,
                    best.loads ? best.slowestScene.c_str() : "-", best.slowestLoad * 1e3);
    }
    std::printf("(level = frames in a level without a scene load; step and query = Box2D's steps and the game's\n"
                " queries in them; vs floor = their wall time over both, vs step = over the steps alone;\n"
                " menu = frames in a menu scene (main menu, level select) or paused; load ms = a scene load, from the frame\n"
                " that builds it to its first physics step;\n"
                " slowest load = the scene built by the slowest load, the first visit of a run)\n");
    std::printf("goal: >= 100x real time   %s\n", verdict(fast));
    std::printf("goal: level frames within 1.25x of the physics floor (Box2D steps and queries)   %s\n",
                verdict(nearFloor));
    std::printf("      (within 1.25x of the steps alone: %s)\n", nearStep ? "yes" : "not for every level");
    fs::remove_all(tmp, ec);
    return 0;
}
