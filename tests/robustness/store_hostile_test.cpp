// The save file under hostile conditions: locked by another program, read-only,
// on a full disk, behind a symbolic link. The game never waits for the disk, says
// what it could not do, and never loses a save file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/scene_loader.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/world.h"
#include "robustness/harness.h"
#include "support/save_file.h"

using namespace sbrobust;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kAssets = std::string(SB_TEST_DIR) + "/robustness/assets";

using sbtest::LockHolder;
using sbtest::valueOnDisk;

void makeSave(const std::string& path, int32_t lives) {
    sb::SqliteStore store(path);
    store.setInt("totallives", lives);
    store.setInt("level1", 3);
}

// The walkthrough from the main menu into level 1, which writes progress
// (levelselection 2 among others) at its scene loads.
ChildRun play(const std::string& store, const ChildLimits& limits = {}) {
    return runGame({"--headless", "--replay", std::string(SB_TEST_DIR) + "/../assets/replays/star-walkthrough.replay",
                    "--store", store, "--frames", "1300"},
                   {}, limits);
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

// The game binary from the main menu into the first level with its save
// locked by another program runs about as long as without the lock (before,
// each of its three scene loads waited two seconds). Held to the end, the
// last progress is reported lost after a bounded wait and the file keeps what
// it had; let go while the game still tries, the progress lands.
TEST(LockedSave, TheGameRunsOnAndSavesOnceTheLockGoes) {
    TempDir dir;
    const std::string save = dir / "progress.db", unlocked = dir / "unlocked.db";
    makeSave(save, 5);
    makeSave(unlocked, 5);
    auto timed = [](const std::string& store) {
        const auto t0 = Clock::now();
        ChildRun run = play(store);
        return std::pair{run, Clock::now() - t0};
    };
    const auto [free, freeTook] = timed(unlocked);
    ASSERT_EQ(0, free.code()) << free.describe();
    EXPECT_EQ(2, valueOnDisk(unlocked, "levelselection"));

    auto other = std::make_unique<LockHolder>(save);
    const auto [held, heldTook] = timed(save);
    ASSERT_EQ(0, held.code()) << held.describe();
    EXPECT_NE(std::string::npos, held.out.find("\"frames\":1300")) << held.describe();
    EXPECT_NE(std::string::npos, held.err.find("could not save the latest progress to '" + save + "'")) << held.describe();
    EXPECT_LT(heldTook, freeTook + 3s) << "only the last write at exit waits for the lock, and not for long";
    other.reset();
    EXPECT_EQ(5, valueOnDisk(save, "totallives"));
    EXPECT_EQ(std::nullopt, valueOnDisk(save, "levelselection"));
    EXPECT_EQ(1u, snapshot(dir.path()).count("progress.db")) << "a locked file is neither damaged nor moved";

    other = std::make_unique<LockHolder>(save);
    std::thread letGo([&] {
        std::this_thread::sleep_for(500ms);
        other->release();
    });
    const auto [freed, freedTook] = timed(save);
    letGo.join();
    ASSERT_EQ(0, freed.code()) << freed.describe();
    EXPECT_EQ(std::string::npos, freed.err.find("could not save")) << freed.describe();
    EXPECT_EQ(2, valueOnDisk(save, "levelselection")) << "the progress made while locked";
}

// A disk with no room left: the save's write-ahead log already runs past
// what the game may still write. The game plays on, says at most once while
// playing that it cannot save and at exit what was lost, and the file stays
// whole.
TEST(FullDisk, TheGameRunsOnReportsOnceAndTheSaveStaysWhole) {
    TempDir dir;
    const std::string save = dir / "progress.db";
    makeSave(save, 5);
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(save.c_str(), &db));
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
    for (int i = 0; i < 100; ++i) {
        const std::string sql = "INSERT OR REPLACE INTO progress VALUES('filler', " + std::to_string(i) + ")";
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) << sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(save + "-wal"), 300000u);

    ChildRun run = play(save, {.fileBytes = 256 << 10});
    ASSERT_EQ(0, run.code()) << run.describe();
    EXPECT_NE(std::string::npos, run.out.find("\"frames\":1300")) << run.describe();
    // The run is short: the writer may meet the full disk first, or only the
    // last write at exit.
    const std::string failing = "cannot save progress to '" + save + "'";
    const std::size_t first = run.err.find(failing);
    EXPECT_TRUE(first == std::string::npos || run.err.find(failing, first + 1) == std::string::npos)
        << "reported once: " << run.err;
    EXPECT_NE(std::string::npos, run.err.find("could not save the latest progress to '" + save + "'")) << run.describe();

    sb::SqliteStore reopened(save);
    EXPECT_TRUE(reopened.movedAside().empty()) << "declared damaged after a full disk";
    EXPECT_EQ(99, reopened.getInt("filler"));
    EXPECT_EQ(5, reopened.getInt("totallives"));
}

// A save the game may read but not write, run as a user other than the
// file's owner so permissions hold for root too: the game plays without
// saving, says so, and changes nothing.
TEST(ReadOnlySave, TheGamePlaysWithoutSavingAndChangesNothing) {
    struct Case {
        const char* name;
        fs::perms file, folder;
    };
    using fs::perms;
    const Case cases[] = {
        {"read_only_file", perms::owner_read | perms::group_read | perms::others_read, perms::all & ~perms::group_write & ~perms::others_write},
        {"read_only_folder", perms::all & ~perms::owner_exec & ~perms::group_exec & ~perms::others_exec,
         perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path folder = dir.path() / "saves";
        const std::string save = (folder / "progress.db").string();
        fs::create_directories(folder);
        makeSave(save, 5);
        fs::permissions(dir.path(), perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec);
        fs::permissions(save, c.file);
        fs::permissions(folder, c.folder);
        const Snapshot before = snapshot(dir.path());

        ChildRun run = play(save, {.unprivileged = true});
        fs::permissions(folder, perms::owner_all);
        ASSERT_EQ(0, run.code()) << run.describe();
        EXPECT_NE(std::string::npos, run.out.find("\"frames\":1300")) << run.describe();
        EXPECT_NE(std::string::npos, run.err.find("cannot use saved progress file '" + save + "'")) << run.describe();
        EXPECT_NE(std::string::npos, run.err.find("will not be saved")) << run.describe();
        EXPECT_EQ(before, snapshot(dir.path())) << run.describe();
    }
}

// The save path through symbolic links: a link is followed to a plain file,
// where progress lands and a damaged file is moved aside; a link to a folder
// or a device, a loop or a link into a missing folder is refused, and the
// game plays without saving and touches nothing.
TEST(LinkedSave, IsFollowedToAPlainFileOrRefused) {
    struct Case {
        const char* name;
        std::function<std::string(const fs::path&)> make;  // returns the --store path
        const char* refused;                                // nullptr: progress lands at real/progress.db
    };
    auto link = [](const fs::path& root, const fs::path& to) {
        fs::create_symlink(to, root / "save");
        return (root / "save").string();
    };
    const Case cases[] = {
        {"link_to_a_save", [&](const fs::path& r) { makeSave((r / "real" / "progress.db").string(), 5); return link(r, "real/progress.db"); }, nullptr},
        {"dangling_link", [&](const fs::path& r) { fs::create_directory(r / "real"); return link(r, r / "real" / "progress.db"); }, nullptr},
        {"damaged_behind_a_link",
         [&](const fs::path& r) { writeBytes(r / "real" / "progress.db", "not a save"); return link(r, "real/progress.db"); }, nullptr},
        {"link_into_a_missing_folder", [&](const fs::path& r) { return link(r, "nowhere/progress.db"); }, "whose folder does not exist"},
        {"link_to_a_folder", [&](const fs::path& r) { fs::create_directory(r / "real"); return link(r, "real"); }, "is not a plain file"},
        {"link_to_a_device", [&](const fs::path& r) { return link(r, "/dev/full"); }, "is not a plain file"},
        {"the_device_itself", [](const fs::path&) { return std::string("/dev/full"); }, "is not a plain file"},
        {"link_loop", [&](const fs::path& r) { return link(r, "save"); }, "too many symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string store = c.make(dir.path());
        const Snapshot before = snapshot(dir.path());
        ChildRun run = play(store);
        ASSERT_EQ(0, run.code()) << run.describe();
        EXPECT_NE(std::string::npos, run.out.find("\"frames\":1300")) << run.describe();
        EXPECT_FALSE(fs::exists("/dev/full-journal")) << "a journal made beside a device";
        if (c.refused) {
            EXPECT_NE(std::string::npos, run.err.find("cannot use saved progress file '" + store + "'")) << run.describe();
            EXPECT_NE(std::string::npos, run.err.find(c.refused)) << run.describe();
            EXPECT_EQ(before, snapshot(dir.path()));
            continue;
        }
        const std::string real = dir / "real/progress.db";
        EXPECT_TRUE(fs::is_symlink(store)) << "the link stays a link";
        EXPECT_EQ(2, valueOnDisk(real, "levelselection")) << run.describe();
        bool movedAside = false;
        for (auto& e : fs::directory_iterator(dir.path() / "real"))
            movedAside = movedAside || e.path().filename().string().find("progress.db.damaged-") == 0;
        EXPECT_EQ(std::string(c.name) == "damaged_behind_a_link", movedAside) << "moved aside beside the file itself";
    }
}
