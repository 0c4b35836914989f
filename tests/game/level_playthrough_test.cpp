// The first level played through from its recorded replays.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/run.h"
#include "platform/replay.h"
#include "platform/scene_loader.h"
#include "platform/world.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

std::string replayPath(const std::string& name) { return sb::defaultAssetDir() + "/replays/" + name; }

// A save file that already holds some lives, as after the level select.
struct SeededSave {
    // The process id keeps test processes running side by side off each other's file. Within one
    // process the path is the same each time, so two of these must not be alive at once.
    fs::path path = fs::temp_directory_path() / ("sb-level-" + std::to_string(::getpid()) + ".db");
    // Leftovers go first, so the save holds nothing but the lives. The store is local to the
    // constructor and closes before the game opens the same file.
    explicit SeededSave(int lives) {
        remove();
        sb::SqliteStore store(path.string());
        store.setInt("totallives", lives);
        store.flush();
    }
    ~SeededSave() { remove(); }
    void remove() {
        // SQLite may keep -wal and -shm files beside the database, and they have to go with it.
        // Removing a file that does not exist is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
    }
};

// The scenes a finished first level loads: itself (once per attempt), then
// the next level once that scene exists.
std::vector<std::string> loadsFor(int attempts) {
    // Round brackets make this a count and a value: 2 attempts give clevel1 twice. The count must
    // not be negative, as the cast would turn it into a huge size.
    std::vector<std::string> loads(static_cast<std::size_t>(attempts), "clevel1");
    sb::SceneLibrary lib(sb::defaultAssetDir());
    const auto& list = lib.buildList();
    if (std::find(list.begin(), list.end(), "clevel2") != list.end()) loads.push_back("clevel2");
    return loads;
}

}  // namespace

TEST(LevelPlaythrough, FirstLevelWithAllFifteenStarsOnAFreshInstall) {
    // SQLite keeps a ":memory:" database in the process alone, so the run starts without any saved
    // key.
    auto opt = sb::parseArgs({"--headless", "--store", ":memory:", "--replay", replayPath("clevel1.replay")});
    nlohmann::json s = sb::runHeadless(opt);
    EXPECT_EQ(s["scene_loads"], nlohmann::json(loadsFor(1)));
    EXPECT_EQ(s["store"]["level1"], 3);
    EXPECT_FALSE(s["store"].contains("fail1")) << "no attempt was lost";
    EXPECT_EQ(s["store"]["checkpointvalue"], 0) << "completion clears the checkpoint it passed";
}

// One death shows in three places: clevel1 is loaded twice, fail1 is 1 and the lives go from 5 to
// 4.
TEST(LevelPlaythrough, FirstLevelDiesInThePitAndFinishesFromTheCheckpoint) {
    SeededSave save(5);
    auto opt = sb::parseArgs({"--headless", "--store", save.path.string(), "--replay",
                              replayPath("clevel1-checkpoint.replay")});
    nlohmann::json s = sb::runHeadless(opt);
    EXPECT_EQ(s["scene_loads"], nlohmann::json(loadsFor(2)));
    EXPECT_EQ(s["store"]["fail1"], 1);
    EXPECT_EQ(s["store"]["totallives"], 4);
    EXPECT_EQ(s["store"]["level1"], 3);
}

// The world is stepped by hand because the state has to be read in the middle of the replay, at
// the flag and just after the reload.
TEST(LevelPlaythrough, TheReloadAfterTheDeathStartsAtTheCheckpointWithItsStars) {
    sbtest::TestWorld tw(sb::defaultAssetDir());
    tw.store.setInt("totallives", 5);
    sb::World& world = *tw;
    sb::Replay replay = sb::Replay::load(replayPath("clevel1-checkpoint.replay"));
    sb::ReplayPlayer player(replay);
    world.loadSceneNow(replay.scene);
    ASSERT_EQ(world.sceneError(), "");
    uint64_t frame = 0;
    // Plays on until the condition holds or the replay ends. The condition is tested before each
    // frame, and frame is shared between the calls, so each call goes on where the last one
    // stopped.
    auto run = [&](auto until) {
        for (; !until() && frame < replay.endFrame; ++frame) {
            player.apply(world, frame);
            world.frame();
        }
    };
    run([&] { return tw.store.getInt("checkpointvalue") == 1; });
    // Read at the flag, before later pickups can matter; the reload must bring back this number.
    const int atFlag = tw.store.getInt("counterc1");
    EXPECT_GE(atFlag, 8);
    run([&] { return world.sceneLoads().size() == 2; });
    ASSERT_EQ(world.sceneLoads().size(), 2u) << "the death reloads the level";
    const uint64_t reloaded = frame;
    run([&] { return frame >= reloaded + 12; });
    sb::GameObject* ball = world.findWithTag("p");
    sb::GameObject* respawn = world.findWithTag("T1");
    ASSERT_TRUE(ball && respawn);
    EXPECT_LT(sb::distance(ball->transform().position(), respawn->transform().position()), 1.0f);
    EXPECT_EQ(tw.store.getInt("star"), atFlag);
}
