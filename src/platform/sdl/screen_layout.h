#pragma once
// How the 1280x720 canvas sits on a window. The picture is always 720
// logical pixels high. On a screen wider than 16:9 the world is drawn across
// the whole width (more of it shows to each side) and the canvas of the user
// interface stands in the middle; narrower screens get bars above and below.
// A screen taller than wide asks to be turned.
//
// SDL 2.26 reports no safe areas, so a window-size rule stands for them:
// phones of 2:1 and wider have rounded corners and a camera cut-out at a
// short side, and those get an inset at both sides that the touch buttons
// keep out of.
#include "platform/math.h"

namespace sb::sdl {

struct TouchLayout;

struct ScreenLayout {
    static constexpr float kWidestAspect = 2.4f;   // wider still gets bars at the sides
    static constexpr float kNotchedAspect = 2.0f;  // from here on a safe inset
    static constexpr float kSafeInsetShare = 0.035f;  // of the width, each side

    bool portrait = false;  // taller than wide
    float width = 1280;     // logical pixels across (720 high), at least the canvas
    float canvasLeft = 0;   // logical x of the canvas's left edge
    float safeInset = 0;    // logical pixels at each side kept clear of controls

    Vec2 toCanvas(Vec2 logical) const { return {logical.x - canvasLeft, logical.y}; }
    Vec2 toLogical(Vec2 canvas) const { return {canvas.x + canvasLeft, canvas.y}; }
    bool operator==(const ScreenLayout&) const = default;
};

ScreenLayout screenLayoutFor(int windowWidth, int windowHeight);

// The scene's touch buttons moved out to the screen's edges: a button left
// of the canvas's middle keeps its distance from the left edge of the
// screen's safe area, one right of it from the right edge. Canvas pixels.
TouchLayout atScreenEdges(const TouchLayout& scene, const ScreenLayout& screen);

}  // namespace sb::sdl
