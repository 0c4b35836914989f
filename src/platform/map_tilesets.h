#pragma once
// The tilesets of a map, embedded or in files beside it: a tile object
// without a type places the prefab its tile's type names.
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace sb {

struct MapTilesets {
    explicit MapTilesets(std::filesystem::path folder) : folder(std::move(folder)) {}
    // The type of the tile `gid` (flip bits allowed); throws ConfigError when
    // it has none, or SceneError when its tileset file cannot be read.
    std::string typeOf(const nlohmann::json& gid);

    std::filesystem::path folder;                  // the map's
    nlohmann::json tilesets = nlohmann::json::array();  // the map's "tilesets"
    std::map<std::string, nlohmann::json> files;   // tileset files read, by source
};

}  // namespace sb
