// The save file under hostile conditions: locked by another program, read-only,
// on a full disk, behind a symlink. The game never waits for the disk, says
// what it could not do, and never loses a save file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/scene_loader.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/world.h"
#include "robustness/harness.h"

using namespace sbrobust;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kAssets = std::string(SB_TEST_DIR) + "/robustness/assets";

// Another program's connection holding the file's write lock until released.
class LockHolder {
public:
    explicit LockHolder(const std::string& path) {
        EXPECT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db_));
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr)) << sqlite3_errmsg(db_);
    }
    ~LockHolder() { release(); }
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

std::optional<int64_t> valueOnDisk(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int64_t> value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int64(s, 0);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

void makeSave(const std::string& path, int32_t lives) {
    sb::SqliteStore store(path);
    store.setInt("totallives", lives);
    store.setInt("level1", 3);
}

}  // namespace

// The game writes progress every frame and reloads its scene every second
// while another program holds the save's lock: no frame waits for the lock,
// and once it goes everything reaches the file.
TEST(LockedSave, FramesStayFastAndTheValuesLandOnceTheLockGoes) {
    TempDir dir;
    const std::string save = dir / "progress.db";
    makeSave(save, 5);
    sb::SqliteStore store(save);
    sb::LocalAdService ads;
    sb::LocalAppServices app;
    sb::RecordingUrlOpener urls;
    sb::SceneLibrary scenes(kAssets);
    sb::World world({&store, &ads, &app, &urls, &scenes});
    world.loadSceneNow("plain");
    ASSERT_EQ("", world.sceneError());

    auto other = std::make_unique<LockHolder>(save);
    Clock::duration longest{};
    for (int f = 1; f <= 300; ++f) {
        store.setInt("totallives", f);
        if (f % 60 == 0) world.loadScene("plain");  // each load flushes the store
        if (f == 150) world.setTimeScale(0);        // and so does a pause
        if (f == 170) world.setTimeScale(1);
        const auto t0 = Clock::now();
        world.frame();
        longest = std::max(longest, Clock::now() - t0);
    }
    EXPECT_EQ(6u, world.sceneLoads().size());
    // Before, each load waited for the lock two seconds.
    EXPECT_LT(longest, 250ms) << "a frame waited for the locked save";
    EXPECT_EQ(5, valueOnDisk(save, "totallives")) << "written through another program's lock";
    other.reset();
    ASSERT_TRUE(store.waitUntilSaved(3s));
    EXPECT_EQ(300, valueOnDisk(save, "totallives"));
    EXPECT_EQ(3, valueOnDisk(save, "level1"));
    app.join();
}

// The game binary from the main menu into the first level, with its save
// locked for the whole run: it runs to the end (before, each of the three
// scene loads waited two seconds for the lock),
// says the last progress could not be saved, and leaves the file's progress
// as it was.
TEST(LockedSave, TheGameFinishesAndReportsWhatItCouldNotSave) {
    TempDir dir;
    const std::string save = dir / "progress.db";
    makeSave(save, 5);
    LockHolder other(save);
    const auto t0 = Clock::now();
    ChildRun run = runGame({"--headless", "--replay", std::string(SB_TEST_DIR) + "/../assets/replays/star-walkthrough.replay",
                            "--store", save, "--frames", "1300"});
    const auto took = Clock::now() - t0;
    ASSERT_EQ(0, run.code()) << run.describe();
    EXPECT_NE(std::string::npos, run.out.find("\"frames\":1300")) << run.describe();
    EXPECT_NE(std::string::npos, run.err.find("could not save the latest progress to '" + save + "'")) << run.describe();
    EXPECT_LT(took, 6s) << "exit waits for the lock a bounded time";
    other.release();
    EXPECT_EQ(5, valueOnDisk(save, "totallives"));
    EXPECT_EQ(1u, snapshot(dir.path()).count("progress.db")) << "a locked file is neither damaged nor moved";
}
