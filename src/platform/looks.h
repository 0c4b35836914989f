#pragma once
// How sprites look on screen. The game registers its looks once, at start-up:
// the pictures of its sprite names in their pose variants, its terrain tiles
// and the pose rules that turn animator values into a picture variant, tint,
// squash or spin. The front end draws whatever these return; without a
// registration every sprite is a plain block in a colour of its name's own.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/paint.h"

namespace sb {

class Animator;

// What a sprite looks like in its current pose.
struct Look {
    std::string pose;        // picture variant; empty draws the plain picture
    Color tint{1, 1, 1, 1};  // multiplied with the sprite renderer's colour
    Vec2 scale{1, 1};        // squash and stretch about the picture's foot
    float spin = 0;          // extra rotation, degrees
    float spinRate = 0;      // degrees per second of game time
    int facing = 0;          // 1 faces right, -1 left, 0 keeps the renderer's mirror flag
    bool walking = false;    // alternates the two walking frames
    bool blink = false;      // flickers
    bool pulse = false;      // swells and shrinks
};

// One of a sprite's pictures: a pose and a frame (0 or 1).
struct SpriteVariant {
    std::string pose;
    int frame = 0;
    bool operator==(const SpriteVariant&) const = default;
};

struct Looks {
    // The look of `sprite` under the animator's current values (nullptr: none).
    Look (*pose)(const std::string& sprite, const Animator* animator) = nullptr;
    // The picture of a sprite name in a pose; `frame` 0 or 1 alternates.
    Picture (*sprite)(const std::string& sprite, const std::string& pose, int frame) = nullptr;
    // A terrain tile: `number` from the map, `top` when no tile is above it.
    Picture (*tile)(int number, bool top) = nullptr;
    // The animator trigger that fades the whole screen to black over a
    // second, while its object is active.
    const char* screenFade = nullptr;
    // The picture a sprite shows in a pose and frame: pairs it does not tell
    // apart give the same variant, which is painted once.
    SpriteVariant (*variant)(const std::string& sprite, const std::string& pose, int frame) = nullptr;
    // Every picture a sprite name may show, each once.
    std::vector<SpriteVariant> (*variants)(const std::string& sprite) = nullptr;
};

void setLooks(const Looks& looks);

// What the front end draws, from the registered looks. A switched-off
// animator freezes its sprite's pose: no walking frames, no spin.
Look lookFor(const std::string& sprite, const Animator* animator);
Picture spritePicture(const std::string& sprite, const std::string& pose, int frame);
// Without a registration each pose and frame is its own picture, and a
// sprite's pictures are the plain one's two frames.
SpriteVariant spriteVariant(const std::string& sprite, const std::string& pose, int frame);
std::vector<SpriteVariant> spriteVariants(const std::string& sprite);
Picture tilePicture(int number, bool top);
const char* screenFadeTrigger();  // null: nothing fades the screen

}  // namespace sb
