#include "platform/store.h"
#include "platform/threads.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace sb {

int32_t MemoryStore::getInt(std::string_view key) const {
    const ValueTable::Entry* e = values_.find(key);
    return e ? e->value.load(std::memory_order_relaxed) : 0;
}

void MemoryStore::setInt(std::string_view key, int32_t value) {
    values_.insert(key).first->value = value;
    ++revision_;
}

void MemoryStore::deleteAll() {
    values_.clear();
    ++revision_;
}

std::map<std::string, int32_t> MemoryStore::snapshot() const { return values_.sorted(); }

std::string defaultStorePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/stompball/progress.db";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : ".";
    }
    return std::string(home) + "/.local/share/stompball/progress.db";
}

namespace {

namespace fs = std::filesystem;

constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "PRAGMA user_version = 1;"
    "COMMIT;";
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
constexpr auto kBatchDelay = 100ms;  // changes coalesce this long
// A failed write is tried again after 20 ms, then twice as long each time up
// to a second; a lock held by another program is reported once it has lasted
// a second, other failures at once.
constexpr auto kFirstRetry = 20ms, kLongestRetry = 1000ms, kReportLockAfter = 1000ms;
// How long opening the file, and the last write at exit, wait for a lock.
constexpr int kOpenAndExitWaitMs = 2000;
constexpr Clock::time_point kNever = Clock::time_point::max();
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// A row the game can use: a text key and a signed 32-bit value.
#define SB_USABLE_ROW \
    "typeof(key) = 'text' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647"
// Keys named in full in a message; the rest are counted.
constexpr std::size_t kKeysNamed = 10;

// The file's contents are bad: move it aside and start over.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The disk or folder is unusable (permissions, I/O, lock held elsewhere):
// leave the file alone and run without saving.
struct Unusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(sqlite3* db, int rc, const std::string& what) {
    std::string msg = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) throw Damaged(msg);
    throw Unusable(msg);
}

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

class Stmt {
public:
    Stmt() = default;
    Stmt(sqlite3* db, const char* sql) : db_(db) {
        if (int rc = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); rc != SQLITE_OK) fail(db, rc, sql);
    }
    Stmt(Stmt&& o) noexcept : db_(o.db_), s_(std::exchange(o.s_, nullptr)) {}
    Stmt& operator=(Stmt&& o) noexcept {
        std::swap(db_, o.db_);
        std::swap(s_, o.s_);
        return *this;
    }
    ~Stmt() { sqlite3_finalize(s_); }
    operator sqlite3_stmt*() const { return s_; }

    // Next row for a query being read; throws on errors.
    bool row() {
        int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail(db_, rc, sqlite3_sql(s_));
        return false;
    }
    std::string text(int col) const {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
        return p ? std::string(p, sqlite3_column_bytes(s_, col)) : std::string();
    }
    // One step of a write, left ready to run again; SQLite's result code.
    int run() {
        int rc = sqlite3_step(s_);
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
        return rc == SQLITE_ROW ? SQLITE_DONE : rc;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* s_ = nullptr;
};

std::string firstText(sqlite3* db, const char* sql) {
    Stmt s(db, sql);
    return s.row() ? s.text(0) : std::string();
}

}  // namespace

struct SqliteStore::Impl {
    using Batch = std::vector<std::pair<std::string, int32_t>>;

    std::string path;  // as given, for messages
    std::string file;  // the file itself, past any symbolic links
    std::string moved;
    std::vector<std::string> dropped;  // keys of rows the game could not use
    std::string noCopy;                // why no copy of them was made
    std::unique_ptr<sqlite3, CloseDb> db;  // declared before the statements it outlives
    Stmt begin, commit, rollback, upsert, clear, dropUnusable;

    // The writer's state, under mu. `due` is when the next write is to be
    // tried: kNever while nothing waits to be written.
    mutable std::mutex mu;
    std::condition_variable wake, written;
    ValueTable values;
    std::vector<ValueTable::Entry*> unsaved;  // the entries marked unsaved
    bool clearAll = false;
    bool dropRows = false;  // the unusable rows are still in the file
    bool writing = false;  // a batch taken from the table is being committed
    bool stop = false;
    Clock::time_point due = kNever;
    Clock::duration retry{};                 // zero while writes succeed
    Clock::time_point failingSince = kNever;  // first failure of the streak
    bool reported = false;                    // this streak is on stderr
    std::atomic<uint64_t> rows{0};
    std::thread writer;

    explicit Impl(std::string p) : path(std::move(p)) {
        if (path.empty()) throw Unusable("no file name given");
        file = findFile();
        try {
            open();
        } catch (const Damaged& e) {
            db.reset();
            moved = setAside(Aside::Move);
            std::cerr << "stompball: saved progress file '" << path << "' is damaged (" << e.what()
                      << "); moved it to '" << moved << "' and starting with empty progress\n";
            values.clear();
            dropped.clear();
            open();
        }
        if (!dropped.empty()) reportDropped();
        // From here on only the writer meets a lock, and it never waits in
        // SQLite: it tries again later. Without threads, flushes write in place.
        sqlite3_busy_timeout(db.get(), 0);
        if (dropRows) due = Clock::now();
        if (kHaveThreads) writer = std::thread([this] { writeLoop(); });
    }

    // Stops the writer, then one last write that may wait a while for a lock.
    ~Impl() {
        {
            std::lock_guard lk(mu);
            stop = true;
        }
        wake.notify_all();
        if (writer.joinable()) writer.join();
        sqlite3_busy_timeout(db.get(), kOpenAndExitWaitMs);
        if (Failure f = write(); !f.error.empty())
            std::cerr << "stompball: could not save the latest progress to '" << path << "' (" << f.error
                      << "); what changed since the last save is lost (" << f.lost << (f.lost == 1 ? " key" : " keys")
                      << ")\n";
    }

    // The file to open: a plain file, or a name not yet taken. Symbolic
    // links are followed, as SQLite follows them, so a damaged file is moved
    // aside where it lies; a link to a folder or a device, or one into a
    // folder that does not exist, is refused. Only a save reached without a
    // link gets its folders made.
    std::string findFile() const {
        std::error_code ec;
        fs::path at = path;
        bool linked = false;
        for (int hops = 0; fs::is_symlink(fs::symlink_status(at, ec)); ++hops) {
            if (hops == 40) throw Unusable("too many symbolic links");
            fs::path target = fs::read_symlink(at, ec);
            if (ec) throw Unusable("cannot read the symbolic link " + at.string() + ": " + ec.message());
            at = target.is_absolute() ? target : at.parent_path() / target;
            linked = true;
        }
        const fs::file_status st = fs::status(at, ec);
        if (fs::exists(st)) {
            if (!fs::is_regular_file(st)) throw Unusable(at.string() + " is not a plain file");
            return at.string();
        }
        fs::path parent = at.parent_path();
        if (parent.empty()) return at.string();
        if (linked) {
            if (!fs::is_directory(parent, ec))
                throw Unusable("a symbolic link to " + at.string() + ", whose folder does not exist");
            return at.string();
        }
        fs::create_directories(parent, ec);
        if (ec) throw Unusable("cannot create folder " + parent.string() + ": " + ec.message());
        return at.string();
    }

    void open() {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db.reset(raw);
        if (rc != SQLITE_OK) fail(raw, rc, "cannot open");
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kOpenAndExitWaitMs);
        if (sqlite3_db_readonly(raw, "main") == 1) throw Unusable("file is read-only");
        // Nothing may write to the file until it has been inspected, not even
        // the checkpoint SQLite runs on close, so a damaged file is moved aside
        // byte for byte as found.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        bool fresh = inspect();
        // Rows the game could not use go from the file with the first write,
        // once a copy as found is kept for whoever wants to look.
        if (!dropped.empty()) {
            try {
                moved = setAside(Aside::Copy);
                dropRows = true;
            } catch (const Unusable& e) {
                noCopy = e.what();
            }
        }
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (firstText(raw, "PRAGMA journal_mode = WAL") != "wal") throw Unusable("cannot use a WAL journal");
        // FULL costs one fsync per batch, on the writer thread.
        exec("PRAGMA synchronous = FULL");
        if (fresh) exec(kCreateSchema);
        begin = Stmt(raw, "BEGIN IMMEDIATE");
        commit = Stmt(raw, "COMMIT");
        rollback = Stmt(raw, "ROLLBACK");
        upsert = Stmt(raw,
                      "INSERT INTO progress(key, value) VALUES(?1, ?2) "
                      "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        clear = Stmt(raw, "DELETE FROM progress");
        dropUnusable = Stmt(raw, "DELETE FROM progress WHERE NOT (" SB_USABLE_ROW ")");
    }

    void exec(const char* sql) {
        if (int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) fail(db.get(), rc, sql);
    }

    // Checks the file and loads its values, reading only; rows the game
    // cannot use are left out and their keys kept in `dropped`. Returns true for a
    // file with no schema yet: a new file, or a zero-length one, which SQLite
    // reads as an empty database; it holds nothing worth keeping, so it is
    // used in place rather than moved aside.
    bool inspect() {
        sqlite3* raw = db.get();
        Stmt check(raw, "PRAGMA integrity_check");
        while (check.row())
            if (std::string line = check.text(0); line != "ok") throw Damaged("integrity check: " + line);
        int version = std::stoi(firstText(raw, "PRAGMA user_version"));
        int objects = std::stoi(firstText(raw, "SELECT count(*) FROM sqlite_master"));
        if (version == 0 && objects == 0) return true;
        if (version > kSchemaVersion)
            throw Damaged("schema version " + std::to_string(version) + " is from a newer version of the game");
        if (version != kSchemaVersion) throw Damaged("unknown schema version " + std::to_string(version));
        std::string layout;
        Stmt cols(raw, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('progress')");
        while (cols.row())
            layout += cols.text(0) + ' ' + cols.text(1) + ' ' + cols.text(2) + ' ' + cols.text(3) + ';';
        if (layout != "key TEXT 1 1;value INTEGER 1 0;")
            throw Damaged(layout.empty() ? "no progress table" : "unexpected progress table: " + layout);
        Stmt load(raw, "SELECT key, value, " SB_USABLE_ROW " FROM progress");
        while (load.row()) {
            if (sqlite3_column_int(load, 2)) values.insert(load.text(0)).first->value = sqlite3_column_int(load, 1);
            else dropped.push_back(load.text(0));
        }
        return false;
    }

    void reportDropped() const {
        std::string keys;
        for (std::size_t i = 0; i < dropped.size() && i < kKeysNamed; ++i) keys += (i ? ", '" : "'") + dropped[i] + "'";
        if (dropped.size() > kKeysNamed) keys += " and " + std::to_string(dropped.size() - kKeysNamed) + " more";
        std::cerr << "stompball: saved progress file '" << path << "' holds values the game cannot use for " << keys
                  << "; dropped " << (dropped.size() == 1 ? "that key" : "those keys") << " and kept the other "
                  << values.size();
        if (noCopy.empty()) std::cerr << "; a copy of the file as found is at '" << moved << "'\n";
        else std::cerr << "; they stay in the file, as no copy of it could be made (" << noCopy << ")\n";
    }

    // Moves or copies the file and its journal companions to
    // <file>.damaged-<time>, adding a counter when that name is taken. Never
    // overwrites or deletes.
    enum class Aside { Move, Copy };
    std::string setAside(Aside how) {
        char stamp[32];
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        auto taken = [](const std::string& name) {
            std::error_code ec;
            bool any = fs::exists(fs::symlink_status(name, ec));
            for (const char* c : kCompanions) any = any || fs::exists(fs::symlink_status(name + c, ec));
            return any;
        };
        const std::string base = file + ".damaged-" + stamp;
        std::string target = base;
        for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);
        std::error_code ec;
        const auto place = [&](const std::string& from, const std::string& to) {
            if (how == Aside::Move) fs::rename(from, to, ec);
            else fs::copy_file(from, to, ec);
        };
        place(file, target);
        if (ec) throw Unusable((how == Aside::Move ? "file is damaged and cannot be moved aside: " : "cannot copy it aside: ") + ec.message());
        // A journal left beside a new file would be replayed into it, and a
        // copy is only whole with its write-ahead log; the shared-memory index
        // of a live file is no part of a copy.
        for (const std::string c : kCompanions) {
            if (how == Aside::Copy && c == "-shm") continue;
            if (!fs::exists(fs::symlink_status(file + c, ec))) continue;
            place(file + c, target + c);
            if (ec) throw Unusable("cannot set aside " + file + c + ": " + ec.message());
        }
        return target;
    }

    bool pending() const { return clearAll || dropRows || !unsaved.empty(); }

    // Under the lock.
    void markUnsaved(ValueTable::Entry& e) {
        if (e.unsaved) return;
        e.unsaved = true;
        unsaved.push_back(&e);
    }
    // A change was made: the writer gathers a batch, unless it is already
    // waiting to try again after a failure.
    void changed() {
        if (failingSince == kNever) schedule(Clock::now() + kBatchDelay);
    }
    void schedule(Clock::time_point when) {
        if (when >= due) return;
        due = when;
        wake.notify_one();
    }

    // Only the game's thread changes the table, and the writer only reads it,
    // so that thread reads without the lock. Keys are added and marks set
    // under the lock; values are atomic.
    int32_t getInt(std::string_view key) const {
        const ValueTable::Entry* e = values.find(key);
        return e ? e->value.load(std::memory_order_relaxed) : 0;
    }

    // A change to a value already waiting for the writer needs no lock: the
    // writer clears an entry's mark before it reads the value, so either it
    // reads the new value or this thread sees the mark gone and marks it anew.
    void setInt(std::string_view key, int32_t value) {
        ValueTable::Entry* e = values.find(key);
        if (e && e->value.load(std::memory_order_relaxed) == value) return;
        if (e) {
            e->value = value;
            if (e->unsaved) return;
        }
        std::lock_guard lk(mu);
        if (!e) (e = values.insert(key).first)->value = value;
        markUnsaved(*e);
        changed();
    }

    void deleteAll() {
        std::lock_guard lk(mu);
        values.clear();
        unsaved.clear();
        clearAll = true;
        changed();
    }

    // Hands what is pending to the writer without waiting for the batch to
    // gather; a build without threads writes it here. While writes fail the
    // writer keeps to its own retry times.
    void flush() {
        bool now;
        {
            std::lock_guard lk(mu);
            if (pending() && failingSince == kNever) schedule(Clock::now());
            now = !kHaveThreads && due != kNever && Clock::now() >= due;
        }
        if (now) step();
    }

    bool waitUntilSaved(Clock::duration limit) {
        flush();
        std::unique_lock lk(mu);
        return written.wait_for(lk, limit, [&] { return !pending() && !writing; });
    }

    void writeLoop() {
        std::unique_lock lk(mu);
        while (!stop) {
            if (due == kNever) {
                wake.wait(lk);
                continue;
            }
            if (Clock::now() < due) {
                wake.wait_until(lk, due);
                continue;
            }
            lk.unlock();
            step();
            lk.lock();
        }
    }

    // One round of the writer, once `due` has come: commits what is pending
    // and, when that fails, keeps it for a later round and says so once per
    // streak of failures. The writer thread runs it, or flush where there
    // are no threads.
    void step() {
        Failure f = write();
        std::string news;
        {
            std::lock_guard lk(mu);
            const auto now = Clock::now();
            if (f.error.empty()) {
                if (reported) news = "stompball: progress saved to '" + path + "' again\n";
                failingSince = kNever, retry = {}, reported = false;
            } else {
                if (failingSince == kNever) failingSince = now;
                retry = retry == Clock::duration{} ? Clock::duration(kFirstRetry) : std::min<Clock::duration>(2 * retry, kLongestRetry);
                schedule(now + retry);
                if (!reported && (!f.busy || now - failingSince >= kReportLockAfter)) {
                    reported = true;
                    news = "stompball: cannot save progress to '" + path + "' (" + f.error +
                           (f.busy ? ", another program holds the file" : "") +
                           "); the game goes on and keeps trying\n";
                }
            }
        }
        if (!news.empty()) std::cerr << news << std::flush;
        // Only now, so a wait for the save ends after what it has to say.
        {
            std::lock_guard lk(mu);
            writing = false;
        }
        written.notify_all();
    }

    struct Failure {
        std::string error;  // empty: saved
        bool busy = false;  // the file is locked by another connection
        std::size_t lost = 0;
    };

    // Commits every pending change in one transaction. On failure the changes
    // stay pending for the next attempt. Leaves `writing` set: the caller
    // reports, then clears it.
    Failure write() {
        bool wipe, purge;
        Batch batch;
        {
            std::lock_guard lk(mu);
            wipe = std::exchange(clearAll, false);
            purge = std::exchange(dropRows, false);
            batch.reserve(unsaved.size());
            for (ValueTable::Entry* e : unsaved) {
                e->unsaved = false;  // before the read: see setInt
                batch.emplace_back(e->key, e->value);
            }
            unsaved.clear();
            due = kNever;
            writing = true;
        }
        int rc = SQLITE_DONE;
        const auto go = [&rc](int r) { return (rc = r) == SQLITE_DONE; };
        bool ok = true;
        if (wipe || purge || !batch.empty()) {
            ok = go(begin.run()) && (!wipe || go(clear.run())) && (!purge || go(dropUnusable.run()));
            for (auto it = batch.begin(); ok && it != batch.end(); ++it) {
                sqlite3_bind_text(upsert, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
                sqlite3_bind_int(upsert, 2, it->second);
                ok = go(upsert.run());
            }
            ok = ok && go(commit.run());
        }
        Failure f;
        if (!ok) {
            f.error = sqlite3_errmsg(db.get());
            f.busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
            if (sqlite3_get_autocommit(db.get()) == 0) rollback.run();
        }
        std::lock_guard lk(mu);
        if (ok) {
            rows += batch.size() + (wipe ? 1 : 0);
        } else {
            clearAll = clearAll || wipe;
            dropRows = dropRows || purge;
            // Keys gone since were wiped by deleteAll, which the file gets too.
            for (auto& [key, value] : batch)
                if (ValueTable::Entry* e = values.find(key)) markUnsaved(*e);
            f.lost = unsaved.size() + (clearAll ? 1 : 0);
        }
        return f;
    }
};

SqliteStore::SqliteStore(const std::string& path) : impl_(std::make_unique<Impl>(path)) {}
SqliteStore::~SqliteStore() = default;

int32_t SqliteStore::getInt(std::string_view key) const { return impl_->getInt(key); }

void SqliteStore::setInt(std::string_view key, int32_t value) {
    impl_->setInt(key, value);
    ++revision_;
}

void SqliteStore::deleteAll() {
    impl_->deleteAll();
    ++revision_;
}
void SqliteStore::flush() { impl_->flush(); }
bool SqliteStore::waitUntilSaved(std::chrono::milliseconds limit) { return impl_->waitUntilSaved(limit); }

std::map<std::string, int32_t> SqliteStore::snapshot() const {
    std::lock_guard lk(impl_->mu);
    return impl_->values.sorted();
}

const std::string& SqliteStore::movedAside() const { return impl_->moved; }
const std::vector<std::string>& SqliteStore::droppedKeys() const { return impl_->dropped; }
uint64_t SqliteStore::rowsWritten() const { return impl_->rows; }

std::unique_ptr<Store> openStore(const std::string& path) {
    if (path == ":memory:") return std::make_unique<MemoryStore>();
    try {
        return std::make_unique<SqliteStore>(path);
    } catch (const std::exception& e) {
        std::cerr << "stompball: cannot use saved progress file '" << path << "' (" << e.what()
                  << "); progress will not be saved this session\n";
        return std::make_unique<MemoryStore>();
    }
}

}  // namespace sb
