#include "level/names.h"

#include "platform/game_names.h"

namespace {
const bool registered = (sb::setGameNames({.terrainTag = tags::ground, .terrainLayer = layers::ground}), true);
}  // namespace
