#include "level/names.h"

#include "platform/game_names.h"

namespace {
const bool registered = (sb::setGameNames({.terrainTag = tags::ground, .terrainLayer = layers::ground,
                                   // Physics layers by number; scenes and prefabs name them.
                                   .layers = {"Default", "TransparentFX", "IgnoreRaycast", "", "Water", "UI", "", "",
                                              layers::ground, "player", "zombie", "pickup", "hazard", "trigger"}}), true);
}  // namespace
