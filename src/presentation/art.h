#pragma once
// The game's pictures, painted in code: balls with faces, zombies, bosses,
// stars, flags, bombs, blasts, doors, pads, gates, terrain, backgrounds and
// the rest, each in its pose variants.
#include <string>

#include "platform/paint.h"

namespace looks {

// Paints the picture of a sprite name in a pose ("" plain; "walk" with frame
// 0 or 1; "flat", "defeated", "raised", "blast", ...). Unknown names get a
// plain block in a colour of their own, so every sprite shows something.
sb::Picture paintSprite(const std::string& sprite, const std::string& pose, int frame);

// A terrain tile: `number` picks the material, `top` adds the grass edge
// (no tile above it).
sb::Picture paintTile(int number, bool top);

// Sprite names of the six selectable balls.
constexpr int kBallCount = 6;

}  // namespace looks
