#pragma once
// The tag and layer the engine gives objects it makes by itself, as the game
// names them. The game sets them once, at start-up; left empty, the terrain
// of tile layers is untagged on layer 0.
#include <string>

namespace sb {

struct GameNames {
    std::string terrainTag;    // objects built from the map's tile layers
    std::string terrainLayer;  // their layer, by name
};

void setGameNames(GameNames names);
const GameNames& gameNames();

}  // namespace sb
