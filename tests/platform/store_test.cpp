/*
 * Drives the key-value progress store in its memory and SQLite forms and checks what is left after
 * a reopen, a locked file, a damaged file or a killed process. Tests change values through the
 * store and then look at the result by another route: valueOnDisk, raw SQL, a second store or the
 * plain bytes. The SQLite store saves in the background, so a test waits for the save, polls the
 * file or destroys the store before it looks. Where a report on stderr is part of the behaviour,
 * it is captured and searched. The kill test forks writers that log their progress in shared
 * memory, and the parent compares that log with the reopened file.
 */
#include "platform/store.h"
#include "support/kill_lanes.h"
#include "support/save_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace sb {
namespace {

namespace fs = std::filesystem;
using sbtest::LockHolder;
using sbtest::valueOnDisk;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

using sbtest::readBytes;
using sbtest::TempDir;

// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// can be read back on return.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs fixed SQL on a file through a connection of its own.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper and not the calling test, which is why the
    // damaged-file test asks HasFailure after building its file.
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) << sqlite3_errmsg(db);
    sqlite3_close(db);
}


// Looks for the marker anywhere in the name, so a journal moved along with its save file is
// counted as well. The order of the result is whatever the folder listing gives.
std::vector<std::string> damagedCopies(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            found.push_back(entry.path().string());
    return found;
}

// Captures stderr for its lifetime, even when the test throws.
class StderrCapture {
public:
    // GoogleTest allows one stderr capture at a time, so two of these objects must not overlap.
    StderrCapture() { testing::internal::CaptureStderr(); }
    ~StderrCapture() {
        // Ends a capture that was not taken, for example when an ASSERT left the test early;
        // otherwise the next capture would fail.
        if (!taken_) testing::internal::GetCapturedStderr();
    }
    // Ends the capture and returns its text, so it may be called once per object. The flag is set
    // first to keep the destructor from ending the capture again.
    std::string take() {
        taken_ = true;
        return testing::internal::GetCapturedStderr();
    }

private:
    bool taken_ = false;
};

// --- Behaviour shared by both kinds of store --------------------------------

struct StoreKind {
    const char* name;
    // Chooses between a file in the test's folder and the ":memory:" name.
    bool persistent;
};
// Lets GoogleTest print the kind's name in messages instead of its raw bytes.
void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }

// Each test on this fixture runs once per store kind with a new folder, so the same promises are
// checked with and without a file.
class AnyStore : public testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<Store> open() { return openStore(GetParam().persistent ? dir / "progress.db" : ":memory:"); }
    // Closes and reopens a file-backed store; a memory store is kept as is.
    void reopen(std::unique_ptr<Store>& store) {
        if (!GetParam().persistent) return;
        // The old store has to go first: its destructor saves the pending changes. With the
        // assignment alone, the new store would open the file before the old one had closed it.
        store.reset();
        store = open();
    }
    TempDir dir;
};

TEST_P(AnyStore, AbsentKeysReadZeroAndNamesAreCaseSensitive) {
    auto store = open();
    EXPECT_EQ(0, store->getInt("coins"));
    store->setInt("Coins", 7);
    reopen(store);
    EXPECT_EQ(7, store->getInt("Coins"));
    EXPECT_EQ(0, store->getInt("coins"));
    EXPECT_EQ(0, store->getInt("COINS"));
    // The snapshot holds just the key that was set, so reading an absent key does not create it.
    EXPECT_EQ((std::map<std::string, int32_t>{{"Coins", 7}}), store->snapshot());
}

TEST_P(AnyStore, KeysAndValuesRoundTrip) {
    // The keys include an empty one, one with SQL quoting and one with UTF-8 bytes, and the values
    // reach both ends of the 32-bit range. "zero" reads as 0 even when absent, so only the
    // snapshot proves that it was stored.
    const std::map<std::string, int32_t> entries = {
        {"coins", 1},
        {"", -5},
        {"world.3/best time", INT32_MAX},
        {"lives", INT32_MIN},
        {"zero", 0},
        {"x'); DROP TABLE progress; --", 42},
        {"\xc3\xa9toile", 9},
    };
    auto store = open();
    // Flipping the lowest bit gives each key a different first value without overflow, for example
    // 1 becomes 0 and INT32_MAX becomes INT32_MAX - 1. The second pass then has to replace a value
    // for every key.
    for (const auto& [key, value] : entries) store->setInt(key, value ^ 1);
    for (const auto& [key, value] : entries) store->setInt(key, value);
    reopen(store);
    for (const auto& [key, value] : entries) EXPECT_EQ(value, store->getInt(key)) << "key '" << key << "'";
    EXPECT_EQ(entries, store->snapshot());
}

TEST_P(AnyStore, DeleteAllForgetsEarlierValuesOnly) {
    auto store = open();
    store->setInt("a", 1);
    store->setInt("b", 2);
    // The flush separates "a" and "b" from "c", which is set later, so the wipe meets both flushed
    // and newer changes.
    store->flush();
    store->setInt("c", 3);
    store->deleteAll();
    store->setInt("a", 1);  // the same value as before the wipe is still a change
    store->setInt("d", 4);
    reopen(store);
    EXPECT_EQ((std::map<std::string, int32_t>{{"a", 1}, {"d", 4}}), store->snapshot());
    // The second wipe has no writes after it, so the wipe alone must reach the file.
    store->deleteAll();
    reopen(store);
    EXPECT_TRUE(store->snapshot().empty());
    EXPECT_EQ(0, store->getInt("a"));
}

// Readers that poll the store each frame skip the read while its revision
// stands still, so every change must move it.
TEST_P(AnyStore, EveryChangeMovesTheRevisionAndReadsDoNot) {
    auto store = open();
    uint64_t seen = store->revision();
    // Reports whether the revision differs from the last one seen and remembers the new one, so
    // each call covers only the steps since the call before.
    const auto moved = [&] {
        const bool m = store->revision() != seen;
        seen = store->revision();
        return m;
    };
    store->getInt("star");
    store->snapshot();
    EXPECT_FALSE(moved());
    store->setInt("star", 1);
    EXPECT_TRUE(moved());
    // A flush saves values but does not change them, so it must leave the revision where it is.
    store->flush();
    store->getInt("star");
    EXPECT_FALSE(moved());
    store->setInt("lives", 3);
    EXPECT_TRUE(moved());
    store->deleteAll();
    EXPECT_TRUE(moved());
}

// The kind's name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, AnyStore, testing::Values(StoreKind{"memory", false}, StoreKind{"sqlite", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Opening ------------------------------------------------------------------

TEST(OpenStore, MemoryNameGivesMemoryStore) {
    EXPECT_NE(nullptr, dynamic_cast<MemoryStore*>(openStore(":memory:").get()));
}

// Neither "a" nor "a/b" exists beforehand, so the store has to create both levels before SQLite
// can create the file.
TEST(OpenStore, CreatesMissingFolders) {
    TempDir dir;
    const std::string path = dir / "a/b/progress.db";
    auto store = openStore(path);
    ASSERT_NE(nullptr, dynamic_cast<SqliteStore*>(store.get()));
    store->setInt("k", 1);
    // Waiting for the save belongs to SqliteStore and not to the general interface, hence the
    // cast; the ASSERT above has already proved the type.
    ASSERT_TRUE(dynamic_cast<SqliteStore&>(*store).waitUntilSaved(5s));
    EXPECT_EQ(1, valueOnDisk(path, "k"));
}

// When the file cannot be opened, openStore reports the path and returns a working memory store,
// so the game can go on without saving.
TEST(OpenStore, UnusableFolderFallsBackToMemory) {
    TempDir dir;
    writeBytes(dir / "file", "not a folder");
    const std::string path = dir / "file/progress.db";  // fails even for root
    StderrCapture capture;
    auto store = openStore(path);
    std::string err = capture.take();
    ASSERT_NE(nullptr, dynamic_cast<MemoryStore*>(store.get()));
    EXPECT_NE(std::string::npos, err.find(path)) << err;
    store->setInt("k", 3);
    EXPECT_EQ(3, store->getInt("k"));
    EXPECT_EQ("not a folder", readBytes(dir / "file"));
    // The SQLite store itself throws for such a path; the fallback to memory is the work of
    // openStore.
    EXPECT_THROW(SqliteStore{path}, std::runtime_error);
}

// SQLite takes a file of zero bytes as an empty database, so it must be filled in place and not
// moved aside as damaged.
TEST(OpenStore, ZeroLengthFileIsAnEmptyStore) {
    TempDir dir;
    const std::string path = dir / "progress.db";
    writeBytes(path, "");
    {
        // The inner block destroys the store, so the value read below comes from the file.
        SqliteStore store(path);
        EXPECT_TRUE(store.movedAside().empty());
        EXPECT_TRUE(store.snapshot().empty());
        store.setInt("k", 5);
    }
    SqliteStore store(path);
    EXPECT_EQ(5, store.getInt("k"));
    EXPECT_TRUE(damagedCopies(dir.path()).empty());
}

TEST(DefaultStorePath, FollowsDataHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/data/home", "/data/home/stompball/progress.db"},
        {nullptr, "/home/player/.local/share/stompball/progress.db"},
        {"", "/home/player/.local/share/stompball/progress.db"},
        {"relative/dir", "/home/player/.local/share/stompball/progress.db"},  // not absolute: ignored
    };
    // Copies the value into a string, because the pointer from getenv may become invalid once the
    // variable is set again. An unset variable stays distinct from an empty one.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    // A fixed home folder makes the fallback path the same on every machine.
    setenv("HOME", "/home/player", 1);
    for (const Case& c : cases) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(c.expected, defaultStorePath()) << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
    // The environment belongs to the whole process, so both variables are put back, or removed if
    // they were unset, for the tests that follow.
    xdg ? setenv("XDG_DATA_HOME", xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
}

// --- Writing ------------------------------------------------------------------

TEST(SqliteStore, UnchangedWritesAreSkipped) {
    TempDir dir;
    SqliteStore store(dir / "progress.db");
    store.setInt("coins", 5);
    // A zero for an absent key reads the same as before but is still a new entry, so the count of
    // rows below is two.
    store.setInt("zero", 0);
    ASSERT_TRUE(store.waitUntilSaved(5s));
    const uint64_t rows = store.rowsWritten();
    EXPECT_EQ(2u, rows);
    // 200 writes of unchanged values, with a wait after each pair, must leave the row count at
    // two.
    for (int i = 0; i < 100; ++i) {
        store.setInt("coins", 5);
        store.setInt("zero", 0);
        ASSERT_TRUE(store.waitUntilSaved(5s));
    }
    EXPECT_EQ(rows, store.rowsWritten());
    store.setInt("coins", 6);
    ASSERT_TRUE(store.waitUntilSaved(5s));
    EXPECT_EQ(rows + 1, store.rowsWritten());
}

TEST(SqliteStore, ReachesDiskWithinHalfASecondWithoutFlush) {
    TempDir dir;
    const std::string path = dir / "progress.db";
    SqliteStore store(path);
    store.setInt("best", 12);
    // The test polls the file and calls neither flush nor waitUntilSaved, so only the store's own
    // timing can bring the value there in time.
    const auto deadline = Clock::now() + 500ms;
    while (valueOnDisk(path, "best") != 12 && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(12, valueOnDisk(path, "best"));
}

TEST(SqliteStore, RapidWritesAreBatched) {
    TempDir dir;
    const std::string path = dir / "progress.db";
    SqliteStore store(path);
    for (int i = 1; i <= 20000; ++i) store.setInt("timer", i);
    ASSERT_TRUE(store.waitUntilSaved(5s));
    // 20000 changes to one key may cost fewer than 100 rows. Values in between can be skipped, but
    // the last one has to arrive.
    EXPECT_LT(store.rowsWritten(), 100u);
    EXPECT_EQ(20000, valueOnDisk(path, "timer"));
}


// Flushes while the file is locked return at once; the writer keeps the
// changes, with whatever came meanwhile, and writes them when the lock goes.
TEST(SqliteStore, WritesBlockedByALockWaitForItWithoutHoldingUpTheGame) {
    using Disk = std::map<std::string, std::optional<int64_t>>;
    struct Case {
        const char* name;
        std::function<void(Store&)> meanwhile;  // while the failed changes wait
        Disk onDisk;
    };
    // A missing value stands for a key that must not be in the file. In the wipe case the waiting
    // "coins" and "lives" must be dropped, or they would return after the wipe.
    const Case cases[] = {
        {"nothing else", [](Store&) {}, {{"coins", 2}, {"lives", 3}, {"gems", std::nullopt}}},
        {"a later change", [](Store& s) { s.setInt("coins", 5); }, {{"coins", 5}, {"lives", 3}, {"gems", std::nullopt}}},
        {"a wipe and a new key",
         [](Store& s) {
             s.deleteAll();
             s.setInt("gems", 4);
         },
         {{"coins", std::nullopt}, {"lives", std::nullopt}, {"gems", 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "progress.db";
        SqliteStore store(path);
        // This first save completes before the lock is taken, so the file already has its table
        // and a known value of 1.
        store.setInt("coins", 1);
        ASSERT_TRUE(store.waitUntilSaved(5s));
        LockHolder other(path);
        store.setInt("coins", 2);
        store.setInt("lives", 3);
        const auto t0 = Clock::now();
        // Twenty flushes share a limit of 100 ms, or 5 ms each on average, so none of them can
        // afford to wait for the lock.
        for (int i = 0; i < 20; ++i) store.flush();  // a scene load or pause each
        EXPECT_LT(Clock::now() - t0, 100ms) << "flushes waited for the lock";
        EXPECT_FALSE(store.waitUntilSaved(300ms)) << "saved through another connection's lock";
        // Runs while the lock is still held, so the new change joins those that are waiting.
        c.meanwhile(store);
        other.release();
        ASSERT_TRUE(store.waitUntilSaved(3s));
        for (const auto& [key, value] : c.onDisk) EXPECT_EQ(value, valueOnDisk(path, key)) << "key '" << key << "'";
    }
}

// A lock held for long is reported once, however often the writer tries, and
// so is the save once it goes through again.
TEST(SqliteStore, ALongLockIsReportedOnceAndSoIsTheRecovery) {
    TempDir dir;
    const std::string path = dir / "progress.db";
    SqliteStore store(path);
    StderrCapture capture;
    {
        LockHolder other(path);
        // Thirty rounds of 60 ms hold the lock for about 1.8 seconds. Each round sets a new value
        // and flushes, which gives the writer repeated reasons to try.
        for (int i = 0; i < 30; ++i) {
            store.setInt("timer", i);
            store.flush();
            std::this_thread::sleep_for(60ms);
        }
    }
    ASSERT_TRUE(store.waitUntilSaved(3s));
    const std::string err = capture.take();
    // Counts how often a text occurs in the captured output. The search goes on one character
    // after each match.
    const auto count = [&](const std::string& what) {
        int n = 0;
        for (auto at = err.find(what); at != std::string::npos; at = err.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(1, count("cannot save progress to '" + path + "'")) << err;
    EXPECT_NE(std::string::npos, err.find("locked")) << err;
    EXPECT_EQ(1, count("progress saved to '" + path + "' again")) << err;
    // The loop's last value is 29. It was set under the lock, so it can only have been saved after
    // the block released it.
    EXPECT_EQ(29, valueOnDisk(path, "timer"));
}

// At exit the store waits a bounded time for a lock: what it could not save
// is reported, and a lock gone in time lets the last changes through.
TEST(SqliteStore, ExitMakesOneBoundedAttempt) {
    for (const bool lockGoes : {false, true}) {
        SCOPED_TRACE(lockGoes ? "lock released during exit" : "lock held throughout");
        TempDir dir;
        const std::string path = dir / "progress.db";
        auto store = std::make_unique<SqliteStore>(path);
        store->setInt("coins", 1);
        ASSERT_TRUE(store->waitUntilSaved(5s));
        auto other = std::make_unique<LockHolder>(path);
        store->setInt("coins", 7);
        std::thread releaser;
        if (lockGoes)
            releaser = std::thread([&] {
                std::this_thread::sleep_for(300ms);
                other->release();
            });
        StderrCapture capture;
        const auto t0 = Clock::now();
        // The destructor makes the last attempt to save, so the time it takes is the wait a player
        // would see at exit.
        store.reset();
        const auto took = Clock::now() - t0;
        // The thread uses the lock holder, so it must be joined before the holder is destroyed.
        if (releaser.joinable()) releaser.join();
        other.reset();
        const std::string err = capture.take();
        EXPECT_LT(took, 5s);
        // A lock released in time lets the 7 through; a lock that stays leaves the 1 saved
        // earlier, and only then is the failure reported.
        EXPECT_EQ(lockGoes ? 7 : 1, valueOnDisk(path, "coins"));
        EXPECT_EQ(!lockGoes, err.find("could not save the latest progress to '" + path + "'") != std::string::npos)
            << err;
    }
}

// One thread flushes without pause while another changes and wipes values. The file must end up
// equal to the last snapshot.
TEST(SqliteStore, ConcurrentFlushesLoseNothing) {
    TempDir dir;
    const std::string path = dir / "progress.db";
    std::map<std::string, int32_t> expected;
    {
        SqliteStore store(path);
        std::atomic<bool> done{false};
        std::thread flusher([&] {
            while (!done) store.flush();
        });
        for (int i = 0; i < 20000; ++i) {
            // The writes go round 37 keys, and a wipe follows every 5000th write, so the flushes
            // run against both kinds of change.
            store.setInt("k" + std::to_string(i % 37), i);
            if (i % 5000 == 4999) store.deleteAll();
        }
        // The flusher uses the store, so it is stopped and joined before the snapshot is taken and
        // the store destroyed.
        done = true;
        flusher.join();
        expected = store.snapshot();
    }
    EXPECT_EQ(expected, SqliteStore(path).snapshot());
}

// --- Damaged files --------------------------------------------------------------

// A valid save file with enough rows to span many pages.
void makeBigSave(const std::string& path) {
    // The store goes out of scope at the end of this function, so the file is saved and closed
    // when the caller starts to damage it.
    SqliteStore store(path);
    for (int i = 0; i < 3000; ++i) store.setInt("level." + std::to_string(i) + ".best-time-in-frames", i);
}

// Overwrites the root page of a b-tree (table or index) with junk.
void smashRootPage(const std::string& path, const char* tree) {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master WHERE name = ?1",
                       -1, &s, nullptr);
    sqlite3_bind_text(s, 1, tree, -1, SQLITE_STATIC);
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(s)) << sqlite3_errmsg(db);
    const int64_t root = sqlite3_column_int64(s, 0), pageSize = sqlite3_column_int64(s, 1);
    sqlite3_finalize(s);
    // The connection is closed before the bytes are read and changed, so SQLite has no part in the
    // damage.
    sqlite3_close(db);
    std::string bytes = readBytes(path);
    ASSERT_LE(root * pageSize, static_cast<int64_t>(bytes.size()));
    // SQLite numbers pages from 1, so page n starts at (n - 1) * size. With a page size of 4096,
    // page 3 covers bytes 8192 to 12287.
    std::fill_n(bytes.begin() + (root - 1) * pageSize, pageSize, '\x5a');
    writeBytes(path, bytes);
}

// A name for the test and a function that leaves a damaged file at the given path.
struct DamageCase {
    const char* name;
    std::function<void(const std::string&)> make;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// The cases run from bytes that are no database, through broken databases, to readable ones with
// the wrong tables, version or values. All must be treated alike: moved aside and replaced by an
// empty store.
const DamageCase kDamageCases[] = {
    {"garbage",
     [](const std::string& p) {
         std::string bytes(8192, '\0');
         // The fixed seed gives the same bytes on every run.
         std::mt19937 rng(7);
         for (char& c : bytes) c = static_cast<char>(rng());
         writeBytes(p, bytes);
         // A journal left next to the file has to move with it, or SQLite could connect it with
         // the new database.
         writeBytes(p + "-wal", "leftover journal");
     }},
    {"text", [](const std::string& p) { writeBytes(p, "coins=12\nlives=3\n"); }},
    {"truncated",
     [](const std::string& p) {
         makeBigSave(p);
         fs::resize_file(p, fs::file_size(p) / 2);
     }},
    {"truncated_header",
     [](const std::string& p) {
         makeBigSave(p);
         // 60 bytes are fewer than the 100 of an SQLite header, so not even the header can be read
         // in full.
         fs::resize_file(p, 60);
     }},
    {"overwritten_pages",
     [](const std::string& p) {
         makeBigSave(p);
         std::string bytes = readBytes(p);
         // Overwrites bytes 12288 to 24575 and leaves the header as it was; with pages of 4096
         // bytes these are pages 4 to 6.
         std::fill(bytes.begin() + 3 * 4096, bytes.begin() + 6 * 4096, '\x5a');
         writeBytes(p, bytes);
     }},
    {"key_index",  // the rows still read back; only a full check sees it
     [](const std::string& p) {
         makeBigSave(p);
         // This is the index SQLite makes by itself for the primary key of the progress table.
         smashRootPage(p, "sqlite_autoindex_progress_1");
     }},
    {"other_tables", [](const std::string& p) { runSql(p, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
    {"wrong_columns",
     [](const std::string& p) {
         // The version is set to 1 so that the REAL column is the only thing wrong.
         runSql(p, "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL);"
                   "PRAGMA user_version = 1;");
     }},
    {"no_version",
     [](const std::string& p) {
         // The columns are right, but a new database has user_version 0, and that alone must be
         // enough to reject it.
         runSql(p, "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);");
     }},
    {"future_version",
     [](const std::string& p) {
         // The temporary store is destroyed at the end of the statement, so the file is saved and
         // closed before the SQL runs on it.
         SqliteStore(p).setInt("coins", 3);
         runSql(p, "PRAGMA user_version = 2;");
     }},
    {"text_value",
     [](const std::string& p) {
         SqliteStore(p).setInt("coins", 3);
         // An INTEGER column in SQLite still stores text that does not look like a number, so the
         // declared type does not rule this out.
         runSql(p, "UPDATE progress SET value = 'lots';");
     }},
    {"value_out_of_range",
     [](const std::string& p) {
         SqliteStore(p).setInt("coins", 3);
         // 5000000000 fits SQLite's 64-bit integers but not the store's 32-bit values, whose
         // largest is 2147483647.
         runSql(p, "UPDATE progress SET value = 5000000000;");
     }},
};

// <path>.damaged-YYYYmmdd-HHMMSS
bool isStampedName(const std::string& name, const std::string& path) {
    const std::string prefix = path + ".damaged-";
    // The stamp has 15 characters: 8 for the date, a dash at index 8 and 6 for the time. Anything
    // longer or shorter is refused, such as a name with an extra suffix.
    if (name.size() != prefix.size() + 15 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = 0; i < 15; ++i)
        if (i == 8 ? name[prefix.size() + i] != '-' : !isdigit(static_cast<unsigned char>(name[prefix.size() + i])))
            return false;
    return true;
}

class DamagedFile : public testing::TestWithParam<DamageCase> {};

// Builds one kind of damage and opens a store on it. The old bytes must survive under a stamped
// name, stderr must give both paths, and the new store must start empty and keep what it is given.
TEST_P(DamagedFile, IsMovedAsideIntactAndReplacedByEmptyStore) {
    TempDir dir;
    const std::string path = dir / "progress.db";
    writeBytes(dir / "notes.txt", "keep me");
    GetParam().make(path);
    ASSERT_FALSE(HasFailure());
    // The bytes are read before the store opens the file, as they are the measure for the copy
    // moved aside.
    const std::string original = readBytes(path);
    const std::string wal = fs::exists(path + "-wal") ? readBytes(path + "-wal") : "";

    std::string moved;
    {
        StderrCapture capture;
        SqliteStore store(path);
        std::string err = capture.take();
        moved = store.movedAside();
        ASSERT_FALSE(moved.empty()) << "not detected as damaged";
        EXPECT_TRUE(isStampedName(moved, path)) << moved;
        EXPECT_NE(std::string::npos, err.find(path)) << err;
        EXPECT_NE(std::string::npos, err.find(moved)) << err;
        EXPECT_TRUE(store.snapshot().empty());
        store.setInt("coins", 4);
    }
    // Compared after the new store has written and closed, so its writes must not have touched the
    // old file either.
    EXPECT_EQ(original, readBytes(moved));
    if (!wal.empty()) {
        EXPECT_EQ(wal, readBytes(moved + "-wal"));
    }
    EXPECT_EQ("keep me", readBytes(dir / "notes.txt"));

    // A second open finds the replacement in order, moves nothing and reads the one value saved.
    SqliteStore reopened(path);
    EXPECT_TRUE(reopened.movedAside().empty());
    EXPECT_EQ((std::map<std::string, int32_t>{{"coins", 4}}), reopened.snapshot());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedFileCopies, AreNeverOverwritten) {
    TempDir dir;
    const std::string path = dir / "progress.db";
    std::vector<std::string> moved;
    // The three rounds can fall within the same second, when a name built from the time alone
    // would repeat. Each round has its own text, so a lost or replaced copy shows up.
    for (int i = 0; i < 3; ++i) {
        writeBytes(path, "garbage #" + std::to_string(i));
        StderrCapture capture;
        moved.push_back(SqliteStore(path).movedAside());
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ("garbage #" + std::to_string(i), readBytes(moved[i])) << moved[i];
    EXPECT_EQ(3u, damagedCopies(dir.path()).size());
}

// --- Hard kill ----------------------------------------------------------------

constexpr int kMaxRounds = 1 << 14;
// Two of the keys differ only in case, so they must also stay separate across a kill.
const char* const kKillKeys[] = {"coins", "Coins", "world.2.best", "deaths"};

using sbtest::Kill;
using sbtest::nowNs;

// Shared with a writer child: when each round of writes had returned.
struct KillLog {
    std::atomic<int64_t> base;    // value held before the run
    std::atomic<int64_t> rounds;  // rounds completed
    // Indexed by round number. Rounds start at 1, so slot 0 is not written.
    std::atomic<int64_t> doneAt[kMaxRounds];
};
// Parent and child share these values through memory. An atomic that needed a lock could use one
// private to each process, so the build stops if that were the case.
static_assert(std::atomic<int64_t>::is_always_lock_free);

// The child: raise every key by one per round until killed. Leaves only by _exit.
[[noreturn]] void writeUntilKilled(const std::string& path, KillLog* log) {
    try {
        SqliteStore store(path);
        // A file declared damaged after an earlier kill ends the child with a status of its own,
        // which the parent sees as a writer that was not killed.
        if (!store.movedAside().empty()) _exit(3);
        int32_t base = 0;
        // A kill can fall between two keys of a round and leave them one apart. Starting from the
        // largest makes the next round raise all of them.
        for (const char* k : kKillKeys) base = std::max(base, store.getInt(k));
        log->base = base;
        for (int i = 1; i < kMaxRounds; ++i) {
            for (const char* k : kKillKeys) store.setInt(k, base + i);
            // The time is stored before the round count, so a parent that reads round n also finds
            // the time of round n.
            log->doneAt[i] = nowNs();
            log->rounds = i;
            // At round 500, 1000 and so on the child spins for 300 ms without touching the store,
            // so saving cannot depend on further calls.
            if (i % 500 == 0) {  // a long frame: busy, no store calls
                const auto until = Clock::now() + 300ms;
                while (Clock::now() < until) {
                }
            } else {
                std::this_thread::sleep_for(200us);
            }
        }
        // If the rounds run out, the child waits here for the kill instead of ending by itself.
        for (;;) pause();
    } catch (...) {
    }
    // _exit skips destructors and exit handlers, so the child does not run the parent's test code
    // or clean up its folder.
    _exit(2);
}

// One save file with a series of writers, one after another. The log belongs to the lane and is
// used again for each run.
struct Lane : sbtest::KillLane {
    KillLog* log = nullptr;

    Lane() {
        // A shared anonymous mapping stays common to both processes after fork, so the parent can
        // still read the child's log once the child is dead.
        void* mem = mmap(nullptr, sizeof(KillLog), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) throw std::runtime_error("mmap failed");
        log = new (mem) KillLog{};
    }
    ~Lane() { munmap(log, sizeof(KillLog)); }
    std::string path() const { return dir / "progress.db"; }
};

// Ten lanes of six runs make 60 kills at random moments. After each, every key must hold at least
// the value of the last round that had finished one second before the kill.
TEST(SqliteStore, HardKillKeepsEverythingWrittenASecondBefore) {
    constexpr int kLanes = 10, kRunsPerLane = 6;
    const unsigned seed = std::random_device{}();
    // The seed appears in failure messages, so the same delays can be used again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Even the shortest delay exceeds the one-second margin by 200 ms, which leaves time for some
    // rounds to finish before the limit.
    std::uniform_int_distribution<int> delayMs(1200, 2000);
    std::vector<std::unique_ptr<Lane>> lanes;
    auto start = [&](Lane& lane) {
        // Clears the times of the previous run. The earlier child is dead by now, so nobody else
        // is writing to the log.
        std::memset(static_cast<void*>(lane.log), 0, sizeof(KillLog));
        const auto startedAt = Clock::now();
        lane.pid = fork();
        // The child does not return from this call, so only the parent goes on with the test.
        if (lane.pid == 0) writeUntilKilled(lane.path(), lane.log);
        ASSERT_GT(lane.pid, 0);
        lane.killAt = startedAt + std::chrono::milliseconds(delayMs(rng));
    };
    for (int i = 0; i < kLanes; ++i) {
        lanes.push_back(std::make_unique<Lane>());
        start(*lanes.back());
    }
    Kill k;
    while (Lane* next = sbtest::killNext(lanes, k)) {
        ASSERT_TRUE(k.sent);
        EXPECT_TRUE(WIFSIGNALED(k.status)) << "writer ended by itself, status " << k.status;

        // Rounds finished after this moment may be lost, so the loop below steps back past them.
        // With a kill at 1500 ms the limit is 500 ms, and of rounds done at 480, 499 and 501 ms
        // the one at 499 counts.
        const int64_t limit = k.atNs - std::chrono::nanoseconds(1s).count();
        int64_t round = next->log->rounds;
        while (round > 0 && next->log->doneAt[round] > limit) --round;
        EXPECT_GT(round, 0) << "writer made no progress a second before the kill";
        // In round n every key was set to base + n. With a base of 40 and round 120 the file must
        // hold at least 160; more is allowed, since later rounds may have been saved too.
        const int64_t expected = next->log->base + round;
        {
            // Opening the file lets SQLite recover from the kill. The block closes it again before
            // the next child starts on the same path.
            SqliteStore store(next->path());
            EXPECT_TRUE(store.movedAside().empty()) << "declared damaged after a kill";
            for (const char* k : kKillKeys)
                EXPECT_GE(store.getInt(k), expected) << k << ", run " << next->runs << " in " << next->path();
        }
        // The next run continues with the same file, so its base is what this kill left behind.
        if (++next->runs < kRunsPerLane) start(*next);
    }
    for (auto& lane : lanes) EXPECT_TRUE(damagedCopies(lane->dir.path()).empty());
}

}  // namespace
}  // namespace sb
