#pragma once
// The game's pictures, painted in code: balls with faces, zombies, bosses,
// stars, flags, bombs, blasts, doors, pads, gates, terrain, backgrounds and
// the rest, each in its pose variants.
#include <string>
#include <vector>

#include "platform/looks.h"
#include "platform/paint.h"

namespace looks {

// Paints the picture of a sprite name in a pose ("" plain; "walk" with frame
// 0 or 1; "flat", "defeated", "raised", "blast", ...). Unknown names get a
// plain block in a colour of their own, so every sprite shows something.
sb::Picture paintSprite(const std::string& sprite, const std::string& pose, int frame);

// The variant paintSprite paints for a pose and frame: the poses and frames a
// sprite's painter does not read map to the plain pose and frame 0.
sb::SpriteVariant variantOf(const std::string& sprite, const std::string& pose, int frame);
// Every variant of a sprite name's picture under the pose rules.
std::vector<sb::SpriteVariant> variantsOf(const std::string& sprite);

// A terrain tile: `number` picks the material, `top` adds the grass edge
// (no tile above it).
sb::Picture paintTile(int number, bool top);

// Sprite names of the six selectable balls.
constexpr int kBallCount = 6;

}  // namespace looks
