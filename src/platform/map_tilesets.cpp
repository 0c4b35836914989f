/*
 * Finds the prefab name behind a tile number. It picks the tileset that owns the number, reads
 * that tileset's file if it is an external one, and looks up the tile by its number within the
 * set. Failure is an exception, so a returned name is never empty.
 */
#include "platform/map_tilesets.h"

#include "platform/scene_data.h"
#include "platform/scene_loader.h"

namespace sb {

using nlohmann::json;

std::string MapTilesets::typeOf(const json& gidValue) {
    if (!gidValue.is_number_unsigned() && !gidValue.is_number_integer()) throw ConfigError("gid must be a whole number");
    const int64_t gid = static_cast<int64_t>(gidValue.get<uint64_t>() & 0x0fffffffu);  // without the flip bits
    const json* set = nullptr;
    int64_t first = 0;
    for (auto& ts : tilesets) {
        int64_t f = ts.is_object() && ts.contains("firstgid") && ts["firstgid"].is_number_integer() ? ts["firstgid"].get<int64_t>() : 0;
        // The owner is the set with the highest firstgid not above gid, in whatever order the sets
        // are listed. With sets starting at 1 and 101, gid 105 is tile 4 of the second.
        if (f > 0 && f <= gid && f > first) { first = f; set = &ts; }
    }
    if (!set) throw ConfigError("its tile " + std::to_string(gid) + " is in no tileset of the map");
    if (set->contains("source")) {
        const std::string source = textOf(*set, "source", "");
        auto it = files.find(source);
        if (it == files.end()) {
            if (std::filesystem::path(source).extension() != ".tsj" && std::filesystem::path(source).extension() != ".json")
                throw ConfigError("its tileset " + inQuotes(source) + " is not saved as JSON (.tsj)");
            // Kept by source, so later tiles of this set do not read the file again.
            it = files.emplace(source, readJson(folder / source)).first;
        }
        set = &it->second;
    }
    if (set->contains("tiles") && (*set)["tiles"].is_array())
        for (auto& t : (*set)["tiles"])
            if (t.is_object() && t.value("id", int64_t(-1)) == gid - first)
                if (std::string type = textOf(t, "type", textOf(t, "class", "")); !type.empty()) return type;
    throw ConfigError("a tile object needs a prefab: set its type, or place a tile of the prefab tileset");
}

}  // namespace sb
