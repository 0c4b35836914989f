#pragma once
// The tag and layer the engine gives objects it makes by itself, as the game
// names them. The game sets them once, at start-up; left empty, the terrain
// of tile layers is untagged on layer 0.
#include <string>
#include <vector>

namespace sb {

struct GameNames {
    std::string terrainTag;    // objects built from the map's tile layers
    std::string terrainLayer;  // their layer, by name
    // Physics layer names by number (0..31); an empty name leaves a number unnamed.
    std::vector<std::string> layers{};
};

void setGameNames(GameNames names);
const GameNames& gameNames();

}  // namespace sb
