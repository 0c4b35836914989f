#pragma once
// How animator parameter values show on screen: a table from a parameter
// value to the picture variant, tint, squash or spin an object draws with.
#include <string>

#include "platform/math.h"

namespace sb {
class Animator;
}

namespace sb::sdl {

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

// The picture family of a sprite name: "ball3" -> "ball", "zombie_big" -> "zombie".
std::string familyOf(const std::string& sprite);

// The look of `sprite` under the animator's current values (nullptr: none).
// A switched-off animator freezes the pose: no walking frames, no spin.
Look lookFor(const std::string& sprite, const Animator* animator);

}  // namespace sb::sdl
