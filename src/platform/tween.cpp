#include "platform/tween.h"

#include <algorithm>

#include "platform/ui.h"
#include "platform/world.h"

namespace sb {

void UITween::describe(Describe<UITween>& d) {
    d.field("side", &UITween::side).field("distance", &UITween::distance).field("duration", &UITween::duration)
        .field("delay", &UITween::delay).field("ease", &UITween::ease).field("spin", &UITween::spin)
        .field("startOut", &UITween::startOut)
        .op("slideIn", &UITween::slideIn).op("slideOut", &UITween::slideOut)
        .op("scaleIn", &UITween::scaleIn).op("rotateIn", &UITween::rotateIn);
}

void UITween::awake() {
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
    from_ = transform().localPosition();
    to_ = home_;
    in_ = true;
    begin(Kind::Slide);
}

void UITween::slideOut() {
    from_ = transform().localPosition();
    to_ = outPosition();
    in_ = false;
    begin(Kind::Slide);
}

void UITween::scaleIn() {
    gameObject().show();
    transform().setLocalScale({0, 0});
    begin(Kind::Scale);
}

void UITween::rotateIn() {
    transform().setLocalRotation(homeRotation_ + spin);
    begin(Kind::Rotate);
}

void UITween::begin(Kind k) {
    kind_ = k;
    clock_ = -delay;
}

float UITween::shape(float t) const {
    if (ease == "linear") return t;
    if (ease == "out_back") {
        const float c = 1.70158f;
        float u = t - 1;
        return 1 + (c + 1) * u * u * u + c * u * u;
    }
    return 1 - (1 - t) * (1 - t);
}

void UITween::update() {
    if (kind_ == Kind::None) return;
    clock_ += kFrameTime;  // unscaled: menus move while the game is paused
    if (clock_ < 0) return;
    float t = duration <= 0 ? 1.f : std::min(1.f, static_cast<float>(clock_ / duration));
    float k = shape(t);
    switch (kind_) {
        case Kind::Slide: transform().setLocalPosition(from_ + (to_ - from_) * k); break;
        case Kind::Scale: transform().setLocalScale({k, k}); break;
        case Kind::Rotate: transform().setLocalRotation(homeRotation_ + spin * (1 - k)); break;
        case Kind::None: break;
    }
    if (t >= 1) kind_ = Kind::None;
}

}  // namespace sb
