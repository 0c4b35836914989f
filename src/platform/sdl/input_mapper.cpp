/*
 * Folds keyboard, mouse, finger and controller events into two kinds of state. What is held (keys,
 * pad directions, stick, the button under each finger) lasts until it is released, while what
 * happened once gathers in pending_. handle() updates both as events arrive, and frame() then
 * hands out pending_ and works out the axis from the held state. So events must be handled before
 * frame() is called for the same game frame. The mouse goes through the same pointer methods as
 * fingers, under an id of its own.
 */
#include "platform/sdl/input_mapper.h"

#include <algorithm>
#include <cmath>

#include "platform/ui.h"

namespace sb::sdl {

void InputMapper::setTouchLayout(std::optional<TouchLayout> layout) {
    // An unchanged layout returns early, so setting the same one again doesn't make held fingers
    // let go. The fields are compared only when both sides hold a layout.
    bool same = layout.has_value() == layout_.has_value() &&
                (!layout || (layout->left == layout_->left && layout->right == layout_->right &&
                             layout->jump == layout_->jump && layout->radius == layout_->radius &&
                             layout->margin == layout_->margin));
    if (same) return;
    layout_ = layout;
    // Fingers held on buttons that moved or went away let go.
    for (auto& [id, b] : pointers_) b = TouchButton::None;
}

// Finds the nearest button within reach. bestD starts at the full reach (80 + 60 = 140 by default)
// and shrinks with each hit. A point 100 from Left and 90 from Right first takes Left, then Right,
// and is outside the core because 90 > 80. At equal distance the later entry in spots wins.
TouchButton InputMapper::buttonAt(Vec2 p, bool* core) const {
    if (core) *core = false;
    if (!layout_) return TouchButton::None;
    const TouchLayout& l = *layout_;
    struct Spot { TouchButton b; Vec2 c; };
    const Spot spots[] = {{TouchButton::Left, l.left}, {TouchButton::Right, l.right}, {TouchButton::Jump, l.jump}};
    TouchButton best = TouchButton::None;
    float bestD = l.radius + l.margin;
    for (const Spot& s : spots) {
        float d = distance(p, s.c);
        if (d <= bestD) { best = s.b; bestD = d; }
    }
    if (core) *core = best != TouchButton::None && bestD <= l.radius;
    return best;
}

Vec2 InputMapper::touchCentre(TouchButton b) const {
    if (!layout_) return {};
    // Anything other than Left or Right, None included, gets the jump button's centre.
    return b == TouchButton::Left ? layout_->left : b == TouchButton::Right ? layout_->right : layout_->jump;
}

bool InputMapper::held(TouchButton b) const {
    if (b == TouchButton::None) return false;
    // Two fingers may rest on one button; it stays held until the last of them leaves.
    return std::any_of(pointers_.begin(), pointers_.end(), [b](auto& e) { return e.second == b; });
}

// Finger positions arrive as fractions of the logical screen, so x is scaled before the canvas
// edge is taken off. With a screen 1600 wide and the canvas at 160, x = 0.5 gives 800 - 160 = 640.
Vec2 InputMapper::fromFinger(float x, float y) const { return {x * screenWidth_ - canvasLeft_, y * kCanvasHeight}; }

void InputMapper::pointerDown(int64_t id, Vec2 p) {
    controllerInUse_ = false;
    bool core = false;
    TouchButton b = buttonAt(p, &core);
    // A widget under the margin of a touch button keeps its press; the drawn
    // button itself is never pressed through.
    if (b != TouchButton::None && !core && widgetTest_ && widgetTest_(p)) b = TouchButton::None;
    // The finger is recorded even when it holds no button, so that pointerMove() knows it and
    // leaves it at None: a press begun on a widget can't slide onto a touch button.
    pointers_[id] = b;
    // Jump is queued once, on touching down; keeping the finger there doesn't queue another.
    if (b == TouchButton::Jump) pending_.jump = true;
    if (b == TouchButton::None) pending_.presses.push_back(p);
}

void InputMapper::pointerMove(int64_t id, Vec2 p) {
    auto it = pointers_.find(id);
    // Movement without an earlier press, such as a mouse passing over with no button down, does
    // nothing.
    if (it == pointers_.end()) return;
    // A thumb slides between left and right; sliding off lets go.
    if (it->second == TouchButton::Left || it->second == TouchButton::Right) {
        TouchButton b = buttonAt(p);
        // Once a thumb has slid off to None, the test above no longer lets it in, so it must lift
        // and press again to steer. Sliding onto Jump also ends in None and queues no jump.
        it->second = b == TouchButton::Left || b == TouchButton::Right ? b : TouchButton::None;
    }
}

void InputMapper::pointerUp(int64_t id) { pointers_.erase(id); }

// Clears held state only. What is already queued in pending_ still goes out with the next frame(),
// and a finger still on the glass is unknown to pointerMove() until it touches down again.
void InputMapper::releaseAll() {
    pointers_.clear();
    keyLeft_ = keyLeftAlt_ = keyRight_ = keyRightAlt_ = false;
    padLeft_ = padRight_ = false;
    stick_ = 0;
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: pending_.quit = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                releaseAll();
                pending_.focusLost = true;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            releaseAll();
            pending_.focusLost = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            // Arrows also step the focus; held, they repeat.
            if (down) {
                switch (e.key.keysym.scancode) {
                    case SDL_SCANCODE_LEFT: pending_.moves.push_back({-1, 0}); break;
                    case SDL_SCANCODE_RIGHT: pending_.moves.push_back({1, 0}); break;
                    case SDL_SCANCODE_UP: pending_.moves.push_back({0, -1}); break;
                    case SDL_SCANCODE_DOWN: pending_.moves.push_back({0, 1}); break;
                    case SDL_SCANCODE_RETURN:
                    case SDL_SCANCODE_KP_ENTER: if (!e.key.repeat) pending_.activate = true; break;
                    default: break;
                }
            }
            // This second switch sees the same key again, so one press can count twice: Left both
            // steps the focus and steers, and Up both steps the focus and jumps. Steering keys
            // store down as it is, since a repeat changes nothing, while one-time actions skip
            // repeats so that holding the key doesn't fire them again.
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_LEFT: keyLeft_ = down; break;
                case SDL_SCANCODE_A: keyLeftAlt_ = down; break;
                case SDL_SCANCODE_RIGHT: keyRight_ = down; break;
                case SDL_SCANCODE_D: keyRightAlt_ = down; break;
                case SDL_SCANCODE_SPACE:
                case SDL_SCANCODE_W:
                case SDL_SCANCODE_UP:
                    if (down && !e.key.repeat) pending_.jump = true;
                    break;
                case SDL_SCANCODE_ESCAPE:
                case SDL_SCANCODE_AC_BACK:
                    if (down && !e.key.repeat) pending_.back = true;
                    break;
                case SDL_SCANCODE_F11:
                    if (down && !e.key.repeat) pending_.toggleFullscreen = true;
                    break;
                case SDL_SCANCODE_F5:
                    if (down && !e.key.repeat) pending_.reload = true;
                    break;
                default: break;
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events count.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointerDown(kMouse, fromMouse(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                pointerMove(kMouse, fromMouse(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) pointerUp(kMouse);
            break;
        case SDL_FINGERDOWN:
            pointerDown(static_cast<int64_t>(e.tfinger.fingerId), fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            pointerMove(static_cast<int64_t>(e.tfinger.fingerId), fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP: pointerUp(static_cast<int64_t>(e.tfinger.fingerId)); break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                float v = std::clamp(e.caxis.value / 32767.f, -1.f, 1.f);
                // Beyond the dead zone the rest of the travel is stretched to the full range, so
                // the axis starts from 0 instead of jumping to 0.25. A reading of 0.625 gives
                // (0.625 - 0.25) / 0.75 = 0.5, and -1 stays -1.
                stick_ = std::fabs(v) < kStickDeadZone ? 0.f : (v - std::copysign(kStickDeadZone, v)) / (1 - kStickDeadZone);
                // Only a stick outside the dead zone counts as use; a slight drift doesn't hide
                // the touch buttons.
                if (stick_ != 0) controllerInUse_ = true;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (down) controllerInUse_ = true;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    padLeft_ = down;
                    if (down) pending_.moves.push_back({-1, 0});
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    padRight_ = down;
                    if (down) pending_.moves.push_back({1, 0});
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: if (down) pending_.moves.push_back({0, -1}); break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: if (down) pending_.moves.push_back({0, 1}); break;
                case SDL_CONTROLLER_BUTTON_A:
                    // One press serves both the game and the menus; the caller gets both flags.
                    if (down) pending_.jump = pending_.activate = true;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                case SDL_CONTROLLER_BUTTON_START:
                case SDL_CONTROLLER_BUTTON_BACK: if (down) pending_.back = true; break;
                default: break;
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            controllerInUse_ = false;
            // A direction held while the controller is unplugged would otherwise keep steering.
            padLeft_ = padRight_ = false;
            stick_ = 0;
            break;
        default: break;
    }
}

FrameInput InputMapper::frame() {
    FrameInput out = std::move(pending_);
    // Moving out leaves the plain flags as they were, so without this reset one jump would be
    // reported again in every later frame.
    pending_ = FrameInput{};
    bool left = keyLeft_ || keyLeftAlt_ || padLeft_ || held(TouchButton::Left);
    bool right = keyRight_ || keyRightAlt_ || padRight_ || held(TouchButton::Right);
    float digital = (right ? 1.f : 0.f) - (left ? 1.f : 0.f);
    // Left and right together cancel to 0, and the stick adds to the keys: left with the stick at
    // 0.5 gives -0.5, while right with the same stick is cut from 1.5 to 1.
    out.axis = std::clamp(digital + stick_, -1.f, 1.f);
    return out;
}

}  // namespace sb::sdl
