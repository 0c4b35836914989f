#pragma once
// The saved-progress store: named signed 32-bit integers behind three
// operations. Reads and writes go to memory at once; the file-backed store
// writes changes through to SQLite in batches on a writer thread.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value_table.h"

namespace sb {

// getInt, setInt, deleteAll and revision come from one thread, the game's;
// the file store's flush and snapshot may also come from others.
class Store {
public:
    virtual ~Store() = default;
    // A key never written reads 0. Names are case-sensitive.
    virtual int32_t getInt(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    virtual void deleteAll() = 0;
    // Hand every pending change to be written now (scene load, pause, exit).
    // Returns at once: the game's thread never waits for the disk.
    virtual void flush() {}
    // Every key and value held, for tools and summaries.
    virtual std::map<std::string, int32_t> snapshot() const = 0;
    // Grows with every setInt and deleteAll: a reader that saw the same number
    // before would read the same values again.
    virtual uint64_t revision() const = 0;
};

// Plain in-memory store for tests and `--store :memory:`.
class MemoryStore : public Store {
public:
    int32_t getInt(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    void deleteAll() override;
    std::map<std::string, int32_t> snapshot() const override;
    uint64_t revision() const override { return revision_; }

private:
    ValueTable values_;
    uint64_t revision_ = 0;
};

// Progress kept in a SQLite file. Every value lives in memory, so reads and
// writes cost no I/O; a writer thread commits the changes in one transaction
// shortly after they are made. A write that fails (the file locked by another
// program, a full disk) is tried again with growing pauses and reported once
// on stderr; the destructor makes one last bounded attempt and reports what
// it could not save. A damaged file is moved aside at open; rows the game
// cannot use (a value past 32 bits, a key that is not text) are dropped by
// name, the rest kept, and a copy of the file as found is set aside. Throws
// std::runtime_error only when the file cannot be used at all: a folder, a
// device, a symbolic link into a missing folder, a read-only file.
class SqliteStore final : public Store {
public:
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    int32_t getInt(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    void deleteAll() override;
    void flush() override;
    // Flushes and waits until every change made so far is on disk, or the
    // limit passes; true when saved. For tools and tests: the game never waits.
    bool waitUntilSaved(std::chrono::milliseconds limit);
    std::map<std::string, int32_t> snapshot() const override;
    uint64_t revision() const override { return revision_; }
    // Where a damaged file found at open was moved, or a copy of a file with
    // unusable rows was put; empty if neither.
    const std::string& movedAside() const;
    // Keys of the unusable rows found at open.
    const std::vector<std::string>& droppedKeys() const;
    // Rows written by committed transactions so far.
    uint64_t rowsWritten() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    uint64_t revision_ = 0;  // game thread only, like setInt
};

// Default location of the save file: $XDG_DATA_HOME/stompball/progress.db,
// else ~/.local/share/stompball/progress.db.
std::string defaultStorePath();

// Opens the store for a path; ":memory:" gives a MemoryStore. A damaged or
// unreadable file is reported on stderr, moved aside and replaced by an empty
// store: opening never fails because of the file's contents.
std::unique_ptr<Store> openStore(const std::string& path);

}  // namespace sb
