/*
 * Turns one FrameInput into calls on the world in a fixed order: axis and jump, pointer presses,
 * focus steps and activation, then Back or loss of focus. Whether a level is being played is
 * judged from an active touch layout and a time scale above zero.
 */
#include "platform/sdl/frame_feed.h"

#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/touch_controls.h"
#include "platform/ui.h"
#include "platform/ui_focus.h"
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

std::vector<std::string> feedFrame(World& world, LocalAdService* ads, UiFocus& focus, const FrameInput& in) {
    std::vector<std::string> pressed;
    auto byName = [&](Button* b) {
        if (b && b->press()) pressed.push_back(b->gameObject().name);
    };
    world.input().setAxis("Horizontal", in.axis);
    if (in.jump) world.input().press("Jump");
    if (!in.presses.empty()) focus.hide();
    for (Vec2 p : in.presses) {
        // A press the advert takes ends here, so it does not also reach a button at the same
        // point.
        if (ads && pressAdvert(*ads, p)) continue;
        pressAt(world, p);
    }
    // Read after the presses, so a press that pauses the game already counts in this frame.
    const bool playing = touchLayoutOf(world) && world.timeScale() > 0;
    if (!playing && !(ads && ads->interstitial)) {
        for (Vec2 d : in.moves) focus.move(world, d);
        if (in.activate) byName(focus.target(world));
    }
    if (in.back) {
        if (ads && ads->interstitial) ads->dismissInterstitial();
        else byName(UiFocus::wayBack(world));
    } else if (in.focusLost && playing) {
        byName(UiFocus::wayBack(world));
    }
    return pressed;
}

}  // namespace sb::sdl
