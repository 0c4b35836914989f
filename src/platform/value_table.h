#pragma once
// The stores' values in memory: named integers in an open-addressing table.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sb {

// The values by name, each with the file store's unsaved mark, so a read or
// a write costs one lookup: open addressing over a power-of-two slot array
// that keeps each key's hash, entries in a deque whose addresses never move.
class ValueTable {
public:
    // The value and the mark are atomic so the file store's writer thread
    // may read them while the game's thread changes them.
    struct Entry {
        std::string key;
        std::atomic<int32_t> value = 0;
        std::atomic<bool> unsaved = false;
    };

    Entry* find(std::string_view key) const {
        if (slots_.empty()) return nullptr;
        const uint64_t h = hashOf(key);
        for (std::size_t i = h & mask(); slots_[i].entry; i = (i + 1) & mask())
            if (slots_[i].hash == h && slots_[i].entry->key == key) return slots_[i].entry;
        return nullptr;
    }
    // The entry for a key, added holding 0 if it is new; true when added.
    std::pair<Entry*, bool> insert(std::string_view key) {
        if (Entry* e = find(key)) return {e, false};
        if (2 * (entries_.size() + 1) > slots_.size()) grow();
        Entry& e = entries_.emplace_back();
        e.key = key;
        place(hashOf(key), &e);
        return {&e, true};
    }
    std::size_t size() const { return entries_.size(); }
    void clear() {
        entries_.clear();
        slots_.clear();
    }
    std::map<std::string, int32_t> sorted() const {
        std::map<std::string, int32_t> out;
        for (const Entry& e : entries_) out.emplace(e.key, e.value);
        return out;
    }

private:
    struct Slot {
        uint64_t hash = 0;
        Entry* entry = nullptr;
    };
    std::size_t mask() const { return slots_.size() - 1; }
    void place(uint64_t h, Entry* e) {
        std::size_t i = h & mask();
        while (slots_[i].entry) i = (i + 1) & mask();
        slots_[i] = {h, e};
    }
    void grow() {
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()));
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.entry) place(s.hash, s.entry);
    }
    // Eight bytes at a time (the last word overlapping the one before),
    // then a final mix so the low bits pick slots well.
    static uint64_t hashOf(std::string_view key) {
        constexpr uint64_t k = 0x9e3779b97f4a7c15ull;
        const char* p = key.data();
        const std::size_t n = key.size();
        auto word = [](const char* at) {
            uint64_t w;
            std::memcpy(&w, at, 8);
            return w;
        };
        auto half = [](const char* at) {
            uint32_t w;
            std::memcpy(&w, at, 4);
            return uint64_t{w};
        };
        uint64_t h = (n + 1) * k;
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8) h = (h ^ word(p + i)) * k, h ^= h >> 29;
            h = (h ^ word(p + n - 8)) * k;
        } else if (n >= 4) {
            h = (h ^ (half(p) << 32 | half(p + n - 4))) * k;
        } else if (n > 0) {
            const auto byte = [&](std::size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
            h = (h ^ (byte(0) << 16 | byte(n / 2) << 8 | byte(n - 1))) * k;
        }
        h ^= h >> 32;
        h *= 0xd6e8feb86659fd93ull;
        return h ^ (h >> 32);
    }

    std::vector<Slot> slots_;
    std::deque<Entry> entries_;
};

}  // namespace sb
