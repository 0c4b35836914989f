// Keyboard, touch buttons and controllers feed the same axis and button;
// touches on widgets go to the widgets, once.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/sdl/frame_feed.h"
#include "platform/sdl/input_mapper.h"
#include "platform/ui.h"
#include "platform/ui_focus.h"
#include "support/test_world.h"

using namespace sb;
using namespace sb::sdl;

namespace {

// The repeat flag is what SDL sets on the further key-downs of a key that is held, as opposed to
// the first press.
SDL_Event key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// Takes a canvas point and turns it into the fractions from 0 to 1 that SDL reports for fingers.
// The id ties later motion and lift events to the finger that went down.
SDL_Event finger(Uint32 type, SDL_FingerID id, Vec2 canvasPoint) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = canvasPoint.x / kCanvasWidth;
    e.tfinger.y = canvasPoint.y / kCanvasHeight;
    return e;
}

// Mouse positions are whole numbers, so fractions are cut off. Passing SDL_TOUCH_MOUSEID as which
// marks the event as one SDL made up from a touch.
SDL_Event mouse(Uint32 type, Vec2 p, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
    return e;
}

// Takes -1 to 1 and scales it to SDL's 16-bit range, cutting off the fraction: -0.625 becomes
// -20479.
SDL_Event stick(float v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = static_cast<Sint16>(v * 32767);
    return e;
}

SDL_Event padButton(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

// The three centres are left, right and jump, followed by the drawn radius and the margin around
// it. A button therefore answers up to 80 + 60 = 140 from its centre.
const TouchLayout kLayout{{120, 610}, {320, 610}, {1160, 610}, 80, 60};

// For tests of a level. Tests of a menu build a plain InputMapper, which has no touch buttons.
InputMapper withLayout() {
    InputMapper m;
    m.setTouchLayout(kLayout);
    return m;
}

}  // namespace

TEST(InputMapping, EverySourceFeedsTheSameAxisAndJump) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        float axis;
        bool jump;
    };
    // The touch at the edge lands 130 from the centre, inside the reach of 140. The half stick
    // fits a dead zone of 0.25 with the rest stretched over the full range: (0.625 - 0.25) / 0.75
    // = 0.5, so 0.2 gives nothing and the range still ends at 1. Key and stick together would add
    // up to 2 and must be held to 1.
    const std::vector<Case> cases = {
        {"nothing", {}, 0, false},
        {"left arrow", {key(SDL_SCANCODE_LEFT, true)}, -1, false},
        {"A key", {key(SDL_SCANCODE_A, true)}, -1, false},
        {"right arrow", {key(SDL_SCANCODE_RIGHT, true)}, 1, false},
        {"D key", {key(SDL_SCANCODE_D, true)}, 1, false},
        {"both directions cancel", {key(SDL_SCANCODE_LEFT, true), key(SDL_SCANCODE_D, true)}, 0, false},
        {"key released", {key(SDL_SCANCODE_RIGHT, true), key(SDL_SCANCODE_RIGHT, false)}, 0, false},
        {"space", {key(SDL_SCANCODE_SPACE, true)}, 0, true},
        {"W", {key(SDL_SCANCODE_W, true)}, 0, true},
        {"up arrow", {key(SDL_SCANCODE_UP, true)}, 0, true},
        {"held key repeating", {key(SDL_SCANCODE_SPACE, true, true)}, 0, false},
        {"touch left button", {finger(SDL_FINGERDOWN, 1, kLayout.left)}, -1, false},
        {"touch right button at its edge", {finger(SDL_FINGERDOWN, 1, kLayout.right + Vec2{0, -(80 + 50)})}, 1, false},
        {"touch jump button", {finger(SDL_FINGERDOWN, 1, kLayout.jump)}, 0, true},
        {"two fingers: left and jump", {finger(SDL_FINGERDOWN, 1, kLayout.left), finger(SDL_FINGERDOWN, 2, kLayout.jump)}, -1, true},
        {"finger lifted", {finger(SDL_FINGERDOWN, 1, kLayout.left), finger(SDL_FINGERUP, 1, kLayout.left)}, 0, false},
        {"thumb slides left to right", {finger(SDL_FINGERDOWN, 1, kLayout.left), finger(SDL_FINGERMOTION, 1, kLayout.right)}, 1, false},
        {"thumb slides off", {finger(SDL_FINGERDOWN, 1, kLayout.left), finger(SDL_FINGERMOTION, 1, {640, 200})}, 0, false},
        {"mouse on a touch button", {mouse(SDL_MOUSEBUTTONDOWN, kLayout.right)}, 1, false},
        {"stick right", {stick(1)}, 1, false},
        {"stick half left", {stick(-0.625f)}, -0.5f, false},
        {"stick inside the dead zone", {stick(0.2f)}, 0, false},
        {"d-pad left", {padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)}, -1, false},
        {"controller A", {padButton(SDL_CONTROLLER_BUTTON_A, true)}, 0, true},
        {"keyboard and stick together stay in range", {key(SDL_SCANCODE_RIGHT, true), stick(1)}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new mapper for each case, or keys and fingers held in one would still count in the
        // next.
        InputMapper m = withLayout();
        for (const SDL_Event& e : c.events) m.handle(e);
        FrameInput in = m.frame();
        // The margin covers what the stick loses when its value is cut to a whole number.
        EXPECT_NEAR(in.axis, c.axis, 0.01f);
        EXPECT_EQ(in.jump, c.jump);

        // What the game reads is the same whichever source it came from.
        sbtest::TestWorld w;
        UiFocus focus;
        // Feeds the same frame on into a world, so a case fails too if the mapper is right but the
        // value gets lost on its way to the game.
        feedFrame(*w, nullptr, focus, in);
        EXPECT_NEAR(w->input().axis("Horizontal"), c.axis, 0.01f);
        EXPECT_EQ(w->input().buttonDown("Jump"), c.jump);
    }
}

TEST(InputMapping, KeysAndPadsStepPressAndGoBackInMenus) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<Vec2> moves;
        bool activate, back, focusLost;
    };
    // A phone sends an app to the background where a desktop takes the focus from a window; both
    // have to end in the same focusLost flag.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    // Moves are in canvas directions with y growing downwards, so Down is (0, 1) and Up is (0,
    // -1). A held arrow steps again with each repeat, giving two moves here, whereas a repeated
    // Space makes no new jump.
    const std::vector<Case> cases = {
        {"arrows", {key(SDL_SCANCODE_DOWN, true), key(SDL_SCANCODE_LEFT, true)}, {{0, 1}, {-1, 0}}, false, false, false},
        {"a held arrow repeats", {key(SDL_SCANCODE_UP, true), key(SDL_SCANCODE_UP, true, true)}, {{0, -1}, {0, -1}}, false, false, false},
        {"d-pad", {padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true), padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)},
         {{0, -1}, {1, 0}}, false, false, false},
        {"enter", {key(SDL_SCANCODE_RETURN, true)}, {}, true, false, false},
        {"pad A", {padButton(SDL_CONTROLLER_BUTTON_A, true)}, {}, true, false, false},
        {"escape", {key(SDL_SCANCODE_ESCAPE, true)}, {}, false, true, false},
        {"pad B", {padButton(SDL_CONTROLLER_BUTTON_B, true)}, {}, false, true, false},
        {"window loses focus", {lost}, {}, false, false, true},
        {"app to the background", {background}, {}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputMapper m;
        for (const SDL_Event& e : c.events) m.handle(e);
        FrameInput in = m.frame();
        // The order counts as well: steps come out in the order in which the keys went down.
        EXPECT_EQ(in.moves, c.moves);
        EXPECT_EQ(in.activate, c.activate);
        EXPECT_EQ(in.back, c.back);
        EXPECT_EQ(in.focusLost, c.focusLost);
    }
}

// Two kinds of state are kept apart: frame() hands out a press once and forgets it, while held()
// stays true until the finger is lifted.
TEST(InputMapping, JumpCountsOnTheFrameItWentDownOnly) {
    InputMapper m = withLayout();
    m.handle(finger(SDL_FINGERDOWN, 7, kLayout.jump));
    EXPECT_TRUE(m.frame().jump);
    EXPECT_FALSE(m.frame().jump);  // still held, no new press
    EXPECT_TRUE(m.held(TouchButton::Jump));
    m.handle(finger(SDL_FINGERUP, 7, kLayout.jump));
    EXPECT_FALSE(m.held(TouchButton::Jump));
}

TEST(InputMapping, TouchesOffTheButtonsPressTheInterfaceOnce) {
    InputMapper m = withLayout();
    const Vec2 p{640, 300};
    // A touch arrives as a finger event and as a synthetic mouse event.
    m.handle(finger(SDL_FINGERDOWN, 3, p));
    // These copies have to be dropped, or one touch would press the interface twice.
    m.handle(mouse(SDL_MOUSEBUTTONDOWN, p, SDL_TOUCH_MOUSEID));
    m.handle(mouse(SDL_MOUSEBUTTONUP, p, SDL_TOUCH_MOUSEID));
    FrameInput in = m.frame();
    ASSERT_EQ(in.presses.size(), 1u);
    // The point went to a fraction and back, so it is compared with a small margin rather than
    // exactly.
    EXPECT_NEAR(in.presses[0].x, p.x, 0.5f);
    EXPECT_NEAR(in.presses[0].y, p.y, 0.5f);
    EXPECT_EQ(in.axis, 0);

    // A real mouse click counts.
    m.handle(mouse(SDL_MOUSEBUTTONDOWN, p));
    // The frame() call above used up the earlier press, so the one counted here is the click.
    EXPECT_EQ(m.frame().presses.size(), 1u);
}

TEST(InputMapping, AWidgetInATouchButtonsMarginTakesTheTouchButNotOneOnTheButton) {
    // 110 above the centre: past the drawn radius of 80, but within the reach of 140.
    const Vec2 margin = kLayout.jump + Vec2{0, -(80 + 30)};
    struct Case { const char* name; Vec2 at; bool widgetThere; bool jump; std::size_t presses; };
    // The widget wins only in the margin. On the drawn button the touch is a jump even with a
    // widget beneath, and in no case do both get it.
    const Case cases[] = {
        {"margin, widget beneath", margin, true, false, 1},
        {"margin, nothing beneath", margin, false, true, 0},
        {"drawn button, widget beneath", kLayout.jump, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputMapper m = withLayout();
        // Ignores the point and gives the case's answer, so no real widgets are needed and the
        // table alone decides.
        m.setWidgetTest([&](Vec2) { return c.widgetThere; });
        m.handle(finger(SDL_FINGERDOWN, 1, c.at));
        FrameInput in = m.frame();
        EXPECT_EQ(in.jump, c.jump);
        EXPECT_EQ(in.presses.size(), c.presses);
    }
}

TEST(InputMapping, TouchButtonsHideWhileAControllerIsInUse) {
    InputMapper m = withLayout();
    // The buttons are shown before any input has come, so a player with a touch screen sees them
    // from the start.
    EXPECT_TRUE(m.touchButtonsShown());
    m.handle(padButton(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_FALSE(m.touchButtonsShown());
    // The touch that brings the buttons back is not spent on doing so: it also holds the left
    // button, as the -1 below shows.
    m.handle(finger(SDL_FINGERDOWN, 1, kLayout.left));
    EXPECT_TRUE(m.touchButtonsShown());
    EXPECT_EQ(m.frame().axis, -1);

    InputMapper menu;  // no layout: a menu scene has no touch buttons
    EXPECT_FALSE(menu.touchButtonsShown());
    // The point is where the left button would be in a level. Without a layout it is an ordinary
    // press for the interface.
    menu.handle(finger(SDL_FINGERDOWN, 1, kLayout.left));
    EXPECT_EQ(menu.frame().presses.size(), 1u);
}

TEST(InputMapping, LosingFocusLetsGoOfEverything) {
    InputMapper m = withLayout();
    m.handle(key(SDL_SCANCODE_RIGHT, true));
    m.handle(finger(SDL_FINGERDOWN, 1, kLayout.left));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    m.handle(focus);
    EXPECT_EQ(m.frame().axis, 0);
}

TEST(InputMapping, CommandsFromKeysAndControllers) {
    // The default for reload lets the other rows leave it out; the F5 row sets it.
    struct Case { const char* name; SDL_Event e; bool back, fullscreen, quit, reload = false; };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Each row names every flag it expects, so a key that set off a second command besides its own
    // would fail too. Escape, a phone's back key and a controller's start button all have to give
    // the same back.
    const Case cases[] = {
        {"escape", key(SDL_SCANCODE_ESCAPE, true), true, false, false},
        {"phone back", key(SDL_SCANCODE_AC_BACK, true), true, false, false},
        {"controller start", padButton(SDL_CONTROLLER_BUTTON_START, true), true, false, false},
        {"F11", key(SDL_SCANCODE_F11, true), false, true, false},
        {"window closed", quit, false, false, true},
        {"F5", key(SDL_SCANCODE_F5, true), false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputMapper m;
        m.handle(c.e);
        FrameInput in = m.frame();
        EXPECT_EQ(in.back, c.back);
        EXPECT_EQ(in.toggleFullscreen, c.fullscreen);
        EXPECT_EQ(in.quit, c.quit);
        EXPECT_EQ(in.reload, c.reload);
    }
}
