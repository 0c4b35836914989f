#pragma once
// The game's looks, registered with the engine at start-up (looks.cpp): the
// pictures of art.h, the pose rules of poses.h, both keyed by the sprite
// families below, and the fade trigger of names.h.
#include <string>

namespace looks {

// The picture family of a sprite name: "ball3" -> "ball", "zombie_big" -> "zombie".
std::string familyOf(const std::string& sprite);

}  // namespace looks
