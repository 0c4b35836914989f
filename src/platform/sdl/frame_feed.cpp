#include "platform/sdl/frame_feed.h"

#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/touch_controls.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace sb::sdl {

std::optional<TouchLayout> touchLayoutOf(World& world) {
    for (auto& o : world.objects())
        if (auto* t = o->get<TouchControls>(); t && t->isActiveAndEnabled())
            return TouchLayout{t->left, t->right, t->jump, t->radius, t->margin};
    return std::nullopt;
}

bool widgetTakesPress(World& world, Vec2 point) {
    auto* b = dynamic_cast<Button*>(widgetAt(world, point));
    return b && b->canTakePress();
}

void feedFrame(World& world, LocalAdService* ads, const FrameInput& in) {
    world.input().setAxis("Horizontal", in.axis);
    if (in.jump) world.input().press("Jump");
    for (Vec2 p : in.presses) {
        if (ads && pressAdvert(*ads, p)) continue;
        pressAt(world, p);
    }
    if (in.back) {
        if (ads && ads->interstitial) ads->dismissInterstitial();
        else if (GameObject* pause = world.findWithTag("onpause"))
            if (auto* b = pause->get<Button>()) b->press();
    }
}

}  // namespace sb::sdl
