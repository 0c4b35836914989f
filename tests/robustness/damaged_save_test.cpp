// A damaged save file met by the game binary: reported, moved aside, the game
// starts, and nothing else in the folders it can reach changes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "platform/store.h"
#include "robustness/harness.h"

using namespace sbrobust;

namespace {

// A real save holding many keys, so it spans several pages.
void makeSave(const std::string& path) {
    sb::SqliteStore store(path);
    // Level i holds i % 4, so level7 is 3, as BadRows checks later. Together with totallives this
    // makes 401 rows.
    for (int i = 1; i <= 400; ++i) store.setInt("level" + std::to_string(i), i % 4);
    store.setInt("totallives", 5);
}

void sql(const std::string& path, const char* script) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file, which the wrong_schema and other_program cases use to
    // build theirs. A failed ASSERT leaves only this function, so the tests check HasFailure()
    // after calling it.
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, script, nullptr, nullptr, nullptr)) << sqlite3_errmsg(db);
    // Closing the last connection folds any write-ahead log into the main file, so the bytes a
    // test reads afterwards include what the script wrote.
    sqlite3_close(db);
}

struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    bool movedAside;  // false: nothing worth keeping, used in place
};

const Case kCases[] = {
    {"truncated",
     [](const std::string& p) {
         makeSave(p);
         // A SQLite file is a whole number of pages long, so half the size plus 100 never falls on
         // a page edge: 20480 bytes in 4096-byte pages become 10340, two full pages and 2148 bytes
         // of a third.
         fs::resize_file(p, fs::file_size(p) / 2 + 100);
     },
     true},
    {"garbage", [](const std::string& p) { writeBytes(p, std::string(3000, '\x9c') + "not a save at all"); }, true},
    {"text_file", [](const std::string& p) { writeBytes(p, "levelselection=3\ntotallives=5\n"); }, true},
    {"wrong_schema",
     [](const std::string& p) { sql(p, "CREATE TABLE progress(name TEXT, stars REAL); PRAGMA user_version = 1;"); },
     true},
    {"other_program", [](const std::string& p) { sql(p, "CREATE TABLE notes(body TEXT);"); }, true},
    {"zero_length", [](const std::string& p) { writeBytes(p, ""); }, false},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Drops the save and its journal companions from a snapshot.
void dropSave(Snapshot& s, const std::string& save) {
    // The empty suffix stands for the save itself; erasing a name the snapshot does not hold does
    // nothing.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) s.erase(save + suffix);
}

class DamagedSave : public testing::TestWithParam<Case> {};

}  // namespace

TEST_P(DamagedSave, IsReportedMovedAsideAndTheGameStarts) {
    TempDir root;
    const fs::path saves = root.path() / "saves";
    const std::string save = (saves / "progress.db").string();
    // These bystanders sit beside the save and in the data folder the game is pointed to, so a
    // rename or delete that reaches too far shows up in the final comparison.
    writeBytes(saves / "progress.db.old", "an older copy the player made");
    writeBytes(saves / "notes.txt", "keep me");
    writeBytes(root.path() / "data" / "stompball" / "other.db", "another save the game must not touch");
    fs::create_directories(root.path() / "home");
    GetParam().make(save);
    ASSERT_FALSE(HasFailure());
    const std::string original = readBytes(save);
    // Taken after all the set-up writes and before the run, so later differences come from the
    // game.
    Snapshot before = snapshot(root.path());

    ChildRun run = runGame({"--headless", "--assets", std::string(SB_TEST_DIR) + "/robustness/assets", "--store", save,
                            "--frames", "30"},
                           {"HOME=" + root / "home", "XDG_DATA_HOME=" + root / "data"});
    ASSERT_EQ(run.code(), 0) << run.describe();
    EXPECT_NE(run.out.find("\"frames\":30"), std::string::npos) << run.describe();

    Snapshot after = snapshot(root.path());
    std::vector<std::string> moved;  // the file, then any journal companions moved with it
    // A name sorts before the same name with a suffix, so the moved file comes ahead of its -wal
    // or -shm, and moved[0] below is the save itself.
    for (auto& [name, state] : after)
        if (name.find(".damaged-") != std::string::npos) moved.push_back(name);
    if (GetParam().movedAside) {
        ASSERT_FALSE(moved.empty()) << run.describe();
        const std::string& file = moved[0];
        EXPECT_EQ(after[file].bytes, original) << "moved aside byte for byte";
        EXPECT_NE(run.err.find("is damaged"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(save), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(root / file), std::string::npos) << "the message names where it went: " << run.err;
        dropSave(after, file);
        // Holds only if each moved entry was the file or one of its companions. With 8 files of
        // which the save and its -wal were moved, after shrinks to 6, and 2 + 6 is 8; a third,
        // unrelated .damaged- file would give 3 + 6.
        EXPECT_EQ(moved.size() + after.size(), snapshot(root.path()).size()) << "only companions moved with it";
    } else {
        EXPECT_TRUE(moved.empty()) << run.describe();
    }
    // The new save is a usable store; every other file is as it was.
    ASSERT_TRUE(after.count("saves/progress.db")) << run.describe();
    dropSave(after, "saves/progress.db");
    dropSave(before, "saves/progress.db");
    EXPECT_EQ(after, before) << "files besides the save changed, appeared or went";
    // Opened last, because opening a store may itself add files to the folder that was compared.
    sb::SqliteStore reopened(save);
    EXPECT_TRUE(reopened.movedAside().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSave, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows the game cannot use in an otherwise good save: those keys are named
// and dropped, every other row is kept, and a copy of the file as found is
// set aside; the next start finds nothing to say.
TEST(BadRows, AreDroppedByNameTheRestKeptAndACopySetAside) {
    TempDir root;
    const std::string save = root / "progress.db";
    makeSave(save);
    // Each row is unusable in its own way: 1099511627776 is 2 to the 40th and too big for 32 bits,
    // 'three' is text, 1.5 is a fraction, x'6869' is a blob key holding the bytes of hi, and
    // -2147483649 is one below the lowest 32-bit integer.
    sql(save,
        "INSERT INTO progress VALUES('star', 1099511627776), ('selection', 'three'), ('life1', 1.5), "
        "(x'6869', 2), ('totalstarnew', -2147483649);");
    ASSERT_FALSE(HasFailure());
    const std::string original = readBytes(save);
    const std::vector<std::string> args = {"--headless", "--assets", std::string(SB_TEST_DIR) + "/robustness/assets",
                                           "--store", save, "--frames", "30"};

    ChildRun run = runGame(args);
    ASSERT_EQ(run.code(), 0) << run.describe();
    for (const char* key : {"'star'", "'selection'", "'life1'", "'hi'", "'totalstarnew'"})
        EXPECT_NE(run.err.find(key), std::string::npos) << key << "\n" << run.err;
    EXPECT_NE(run.err.find("kept the other 401"), std::string::npos) << run.err;
    std::vector<std::string> copies;
    // A -wal file beside the copy is skipped, so exactly one name should remain.
    for (auto& e : fs::directory_iterator(root.path()))
        if (const std::string name = e.path().filename().string();
            name.find("progress.db.damaged-") == 0 && name.find("-wal") == std::string::npos)
            copies.push_back(e.path().string());
    ASSERT_EQ(copies.size(), 1u) << run.err;
    EXPECT_EQ(readBytes(copies[0]), original) << "the copy is the file as found";
    EXPECT_NE(run.err.find(copies[0]), std::string::npos) << "the message names the copy: " << run.err;

    sb::SqliteStore reopened(save);
    EXPECT_TRUE(reopened.droppedKeys().empty()) << "dropped from the file too";
    EXPECT_TRUE(reopened.movedAside().empty());
    EXPECT_EQ(reopened.getInt("totallives"), 5);
    EXPECT_EQ(reopened.getInt("level7"), 3);
    EXPECT_EQ(reopened.snapshot().size(), 401u);
    ChildRun again = runGame(args);
    EXPECT_EQ(again.err, "") << again.describe();
}
