/*
 * Animates a UI object between its resting place and a place outside, and scales or turns it in.
 * The operations only record end points and start one of three independent clocks; update()
 * advances the running clocks and writes the transform. Slides and turns are measured from the
 * home values read in awake(), so that has to run before them.
 */
#include "platform/tween.h"

#include <algorithm>

#include "platform/ui.h"
#include "platform/world.h"

namespace sb {

void UITween::describe(Describe<UITween>& d) {
    d.field("side", &UITween::side, oneOf({"left", "right", "top", "bottom"}))
        .field("distance", &UITween::distance, atLeast(0, "px")).field("duration", &UITween::duration, atLeast(0, "s"))
        .field("delay", &UITween::delay, atLeast(0, "s")).field("ease", &UITween::ease, oneOf({"linear", "out_quad", "out_back"}))
        .field("spin", &UITween::spin, unit("deg"))
        .field("startOut", &UITween::startOut)
        .op("slideIn", &UITween::slideIn).op("slideOut", &UITween::slideOut)
        .op("scaleIn", &UITween::scaleIn).op("rotateIn", &UITween::rotateIn);
}

void UITween::awake() {
    // Read before startOut moves the object, because slideIn() later aims at this place.
    home_ = transform().localPosition();
    homeRotation_ = transform().localRotation();
    if (startOut) {
        transform().setLocalPosition(outPosition());
        in_ = false;
    }
}

Vec2 UITween::outPosition() const {
    float dx = distance > 0 ? distance : kCanvasWidth, dy = distance > 0 ? distance : kCanvasHeight;
    if (side == "left") return home_ - Vec2{dx, 0};
    if (side == "top") return home_ - Vec2{0, dy};
    if (side == "bottom") return home_ + Vec2{0, dy};
    return home_ + Vec2{dx, 0};
}

void UITween::slideIn() {
    gameObject().show();
    // Starting from the present position lets a slide be reversed halfway without a jump.
    from_ = transform().localPosition();
    to_ = home_;
    in_ = true;
    begin(Slide);
}

void UITween::slideOut() {
    from_ = transform().localPosition();
    to_ = outPosition();
    in_ = false;
    begin(Slide);
}

void UITween::scaleIn() {
    gameObject().show();
    transform().setLocalScale({0, 0});
    begin(Scale);
}

void UITween::rotateIn() {
    transform().setLocalRotation(homeRotation_ + spin);
    begin(Rotate);
}

// The clock starts below zero and the move waits until it reaches 0. Beginning a kind that is
// already running restarts it.
void UITween::begin(Kind k) { moves_[k] = Move{true, -delay}; }

bool UITween::moving() const {
    for (const Move& m : moves_)
        if (m.running) return true;
    return false;
}

float UITween::shape(float t) const {
    if (ease == "linear") return t;
    if (ease == "out_back") {
        // Overshoots before settling: t = 0.5 gives about 1.09, while t = 1 gives exactly 1.
        const float c = 1.70158f;
        float u = t - 1;
        return 1 + (c + 1) * u * u * u + c * u * u;
    }
    return 1 - (1 - t) * (1 - t);
}

void UITween::update() {
    for (int k = 0; k < kKinds; ++k) {
        Move& m = moves_[k];
        if (!m.running) continue;
        m.clock += kFrameTime;  // unscaled: menus move while the game is paused
        if (m.clock < 0) continue;
        // A zero duration finishes in one step instead of dividing by zero; the cap at 1 makes a
        // move end on its target.
        float t = duration <= 0 ? 1.f : std::min(1.f, static_cast<float>(m.clock / duration));
        float e = shape(t);
        switch (k) {
            case Slide: transform().setLocalPosition(from_ + (to_ - from_) * e); break;
            case Scale: transform().setLocalScale({e, e}); break;
            // The remaining turn shrinks to nothing: with spin 360 and e = 0.75, 90 degrees are
            // left.
            case Rotate: transform().setLocalRotation(homeRotation_ + spin * (1 - e)); break;
        }
        if (t >= 1) m.running = false;
    }
}

}  // namespace sb
