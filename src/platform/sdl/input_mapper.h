#pragma once
// Turns SDL events into what the game reads: the axis "Horizontal", the
// button "Jump", presses on the user interface and a few window commands.
// Keyboard, on-screen touch buttons and game controllers feed the same axis
// and button. Pure: it only reads events.
//
// Coordinates: SDL's renderer reports mouse events in logical pixels and
// touch events normalised to the logical screen (0..1); both are turned into
// canvas pixels by where the canvas stands on that screen.
#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/math.h"

namespace sb::sdl {

enum class TouchButton { None, Left, Right, Jump };

struct TouchLayout {
    Vec2 left, right, jump;  // button centres, canvas pixels
    float radius = 80;       // drawn size
    float margin = 60;       // extra reach
};

// What one frame of events asks for.
struct FrameInput {
    float axis = 0;                 // "Horizontal", -1..1
    bool jump = false;              // "Jump" went down during the frame
    std::vector<Vec2> presses;      // canvas points pressed on the user interface
    std::vector<Vec2> moves;        // focus steps on the user interface: arrows, d-pad
    bool activate = false;          // Enter / pad A: press the focused button
    bool back = false;              // Escape / Back / pad B or Start
    bool focusLost = false;         // the window lost focus or the app went to the background
    bool toggleFullscreen = false;  // F11
    bool reload = false;            // F5: the scene again, read from disk
    bool quit = false;
};

class InputMapper {
public:
    static constexpr float kStickDeadZone = 0.25f;

    // The level's touch buttons; none in menus.
    void setTouchLayout(std::optional<TouchLayout> layout);
    // True when a user-interface button would take a press at this point; a
    // touch at the edge of a touch button then goes to the widget.
    void setWidgetTest(std::function<bool(Vec2)> takesPress) { widgetTest_ = std::move(takesPress); }
    // The logical screen's width and the canvas's left edge on it (1280 and
    // 0 unless the screen is wider than 16:9).
    void setScreen(float logicalWidth, float canvasLeft) { screenWidth_ = logicalWidth; canvasLeft_ = canvasLeft; }

    void handle(const SDL_Event& e);
    // The input of the frame: the held axis and what happened since the last call.
    FrameInput frame();

    // The touch buttons show unless a controller is in use.
    bool touchButtonsShown() const { return layout_.has_value() && !controllerInUse_; }
    bool held(TouchButton b) const;
    // Where a touch button sits and how big it is drawn (needs a layout).
    Vec2 touchCentre(TouchButton b) const;
    float touchRadius() const { return layout_ ? layout_->radius : 0.f; }
    // Which touch button a canvas point reaches; `core` is true inside the
    // drawn button, false in its margin.
    TouchButton buttonAt(Vec2 p, bool* core = nullptr) const;
    // Lets go of every held key, finger and pad direction (focus lost, an
    // advert over the game); they count again once pressed anew.
    void releaseAll();

private:
    static constexpr int64_t kMouse = -1;  // the mouse counts as one more finger
    void pointerDown(int64_t id, Vec2 p);
    void pointerMove(int64_t id, Vec2 p);
    void pointerUp(int64_t id);

    Vec2 fromMouse(float x, float y) const { return {x - canvasLeft_, y}; }
    Vec2 fromFinger(float x, float y) const;

    std::optional<TouchLayout> layout_;
    float screenWidth_ = 1280, canvasLeft_ = 0;
    std::function<bool(Vec2)> widgetTest_;
    std::map<int64_t, TouchButton> pointers_;  // finger id -> button held (None: a widget press)
    bool keyLeft_ = false, keyLeftAlt_ = false, keyRight_ = false, keyRightAlt_ = false;
    bool padLeft_ = false, padRight_ = false;
    float stick_ = 0;
    bool controllerInUse_ = false;
    FrameInput pending_;
};

}  // namespace sb::sdl
