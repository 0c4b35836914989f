#pragma once
// The game's pictures, painted in code: balls with faces, zombies, bosses,
// stars, flags, bombs, blasts, doors, pads, gates, terrain, backgrounds and
// the rest, each in its pose variants. Pure pixels; no SDL.
#include <cstdint>
#include <string>
#include <vector>

namespace sb::sdl {

// Straight RGBA pixels, row by row, top row first (bytes R, G, B, A).
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Paints the picture of a sprite name in a pose ("" plain; "walk" with frame
// 0 or 1; "flat", "defeated", "raised", "blast", ...). Unknown names get a
// plain block in a colour of their own, so every sprite shows something.
Picture paintSprite(const std::string& sprite, const std::string& pose, int frame);

// A terrain tile: `number` picks the material, `top` adds the grass edge
// (no tile above it).
Picture paintTile(int number, bool top);

// Shapes of the front end's own widgets, in white to be tinted: "roundrect",
// "disc", "control_left", "control_right", "control_jump", "close".
Picture paintUiShape(const std::string& name);

// Sprite names of the six selectable balls.
constexpr int kBallCount = 6;

}  // namespace sb::sdl
