/*
 * Works out the logical screen for a window size, then uses its offsets to move touch buttons
 * towards the screen's edges.
 */
#include "platform/sdl/screen_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/input_mapper.h"
#include "platform/ui.h"

namespace sb::sdl {

ScreenLayout screenLayoutFor(int windowWidth, int windowHeight) {
    ScreenLayout s;
    if (windowWidth <= 0 || windowHeight <= 0) return s;
    if (windowHeight > windowWidth) {
        s.portrait = true;
        return s;
    }
    const float aspect = std::min(static_cast<float>(windowWidth) / static_cast<float>(windowHeight), ScreenLayout::kWidestAspect);
    // A 2400x1080 window has aspect 2.222, so width is 1600, canvasLeft 160 and safeInset 56.
    s.width = std::max(kCanvasWidth, std::round(kCanvasHeight * aspect));
    s.canvasLeft = (s.width - kCanvasWidth) / 2;
    if (aspect >= ScreenLayout::kNotchedAspect) s.safeInset = s.width * ScreenLayout::kSafeInsetShare;
    return s;
}

TouchLayout atScreenEdges(const TouchLayout& scene, const ScreenLayout& screen) {
    TouchLayout out = scene;
    const float shift = screen.canvasLeft - screen.safeInset;
    // With those numbers the shift is 104: a button at x 120 moves to 16, one at 1160 to 1264.
    for (Vec2* p : {&out.left, &out.right, &out.jump}) p->x += p->x < kCanvasWidth / 2 ? -shift : shift;
    return out;
}

}  // namespace sb::sdl
