// Presses reach adverts first, then the interface; Back presses the screen's
// back button; keys step a focus in menus and pauses; the touch-button margin
// defers to pressable widgets only.
#include <gtest/gtest.h>

#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/frame_feed.h"
#include "platform/sdl/touch_controls.h"
#include "platform/ui.h"
#include "platform/ui_focus.h"
#include "support/test_world.h"

using namespace sb;
using namespace sb::sdl;

namespace {

// Stands in for game logic: describe publishes tap under a name, a button calls it by that name,
// and the count tells a test whether a press got through.
class Taps : public ComponentT<Taps> {
    SB_COMPONENT(Taps)
public:
    static void describe(Describe<Taps>& d) { d.op("tap", &Taps::tap); }
    int count = 0;
    void tap() { ++count; }
};

// A canvas with one button bound to a counter.
struct Screen {
    sbtest::TestWorld w;
    GameObject* canvas;
    Taps* taps;
    Button* button;
    // Kept between feeds, so the focus shown by one frame's input is still there for the next.
    UiFocus focus;
    explicit Screen(Vec2 at = {640, 360}, bool back = false) {
        canvas = w->createObject("canvas");
        canvas->add<Canvas>();
        GameObject* logic = w->createObject("logic");
        taps = logic->add<Taps>();
        // The button is created dormant and woken last, so it already has its size, target and
        // operation when it comes to life.
        GameObject* b = w->createDormant("button", canvas);
        b->transform().setLocalPosition(at);
        button = b->add<Button>();
        button->back = back;
        button->size = {200, 100};
        button->target.reset(logic);
        // Has to match the name given to d.op in Taps, since the button finds the method by this
        // string.
        button->operation = "tap";
        w->wake(*b);
    }
    // A null ads pointer means that no advert layer takes part in this frame.
    void feed(LocalAdService* ads, const FrameInput& in) { feedFrame(*w, ads, focus, in); }
};

FrameInput tap(Vec2 at) {
    FrameInput in;
    in.presses = {at};
    return in;
}

}  // namespace

TEST(FrameFeed, WidgetTestAgreesWithThePressItself) {
    // The setups are plain function pointers, so their lambdas can capture nothing and must reach
    // the screen through the argument.
    struct Case { const char* name; void (*setup)(Screen&); Vec2 at; bool taken; };
    // What lies above the button decides: an image over it takes the press away, a text of the
    // same size lets it through. The first case presses 60 right of and 20 below the button's
    // position, so a hit does not depend on the exact point.
    const Case cases[] = {
        {"on the button", [](Screen&) {}, {700, 380}, true},
        {"beside it", [](Screen&) {}, {100, 100}, false},
        {"hidden canvas", [](Screen& s) { s.canvas->hide(); }, {640, 360}, false},
        {"button switched off", [](Screen& s) { s.button->setEnabled(false); }, {640, 360}, false},
        {"not pressable", [](Screen& s) { s.button->pressable = false; }, {640, 360}, false},
        {"covered by an image", [](Screen& s) {
             // Created after the button on the same canvas, so it lies above it.
             GameObject* cover = s.w->createObject("cover", s.canvas);
             cover->transform().setLocalPosition({640, 360});
             cover->add<Image>()->size = {400, 400};
         }, {640, 360}, false},
        {"under a text", [](Screen& s) {
             GameObject* label = s.w->createObject("label", s.canvas);
             label->transform().setLocalPosition({640, 360});
             label->add<Text>()->size = {400, 400};
         }, {640, 360}, true},
        {"another canvas on top", [](Screen& s) {
             GameObject* top = s.w->createObject("top");
             // The higher order puts this canvas above the first one, which keeps its default
             // order.
             top->add<Canvas>()->order = 5;
             GameObject* cover = s.w->createObject("cover", top);
             cover->transform().setLocalPosition({640, 360});
             cover->add<Image>()->size = {400, 400};
         }, {640, 360}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        c.setup(s);
        // The question is asked before the press is fed, and both must agree. The touch layer
        // trusts this answer when it gives a touch away, so a yes without a tap would lose the
        // touch.
        EXPECT_EQ(widgetTakesPress(*s.w, c.at), c.taken);
        s.feed(nullptr, tap(c.at));
        EXPECT_EQ(s.taps->count, c.taken ? 1 : 0);
    }
}

TEST(FrameFeed, ANonPressableButtonUnderATouchButtonsMarginLeavesTheTouchToTheButton) {
    // A widget sitting in the jump button's margin.
    const TouchLayout layout{{120, 610}, {320, 610}, {1160, 610}, 80, 60};
    // With a drawn radius of 80 and a margin of 60 the jump button reaches 140 from its centre. A
    // point 120 above the centre is therefore off the drawn button but inside its margin.
    const Vec2 edge{1160, 610 - 120};
    for (bool pressable : {true, false}) {
        SCOPED_TRACE(pressable ? "pressable" : "greyed out");
        Screen s(edge);
        s.button->pressable = pressable;
        InputMapper m;
        m.setTouchLayout(layout);
        // The mapper asks this while it handles the finger event, so the test has to be set, and
        // the button's state decided, before handle is called. The lambda refers to s, which
        // outlives the mapper.
        m.setWidgetTest([&](Vec2 p) { return widgetTakesPress(*s.w, p); });
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        // SDL gives finger positions as fractions from 0 to 1, so the canvas point is divided by
        // the canvas size.
        e.tfinger.x = edge.x / kCanvasWidth;
        e.tfinger.y = edge.y / kCanvasHeight;
        m.handle(e);
        FrameInput in = m.frame();
        s.feed(nullptr, in);
        // The touch has exactly one taker: a pressable button counts a tap and no jump, a greyed
        // one counts no tap and the ball jumps.
        EXPECT_EQ(s.taps->count, pressable ? 1 : 0);
        EXPECT_EQ(s.w->input().buttonDown("Jump"), !pressable);
    }
}

TEST(FrameFeed, BackPressesTheBackButtonUnlessAnAdvertIsUp) {
    Screen s({1220, 60}, true);
    LocalAdService ads;
    ads.showInterstitial2();
    FrameInput back;
    back.back = true;
    // The same input is fed three times with different results: the first Back is spent on the
    // advert, the second reaches the button, and the third finds it not pressable.
    s.feed(&ads, back);
    EXPECT_EQ(ads.interstitial, 0) << "Back closes the advert first";
    EXPECT_EQ(s.taps->count, 0);
    s.feed(&ads, back);
    EXPECT_EQ(s.taps->count, 1);

    s.button->pressable = false;  // the pause panel is open
    s.feed(&ads, back);
    EXPECT_EQ(s.taps->count, 1);
}

// In a menu (no touch controls) keys step and press; in a running level
// they do not (the arrows roll the ball), but losing focus presses the way
// back, the level's pause; paused, the keys work the panel again.
TEST(FrameFeed, KeysWorkMenusAndPausesAndLosingFocusPausesALevel) {
    // These inputs are built by hand, without an InputMapper, so the test covers what feedFrame
    // does with them and not which keys cause them.
    FrameInput step;
    step.moves = {{1, 0}};
    FrameInput enter;
    enter.activate = true;
    FrameInput lost;
    lost.focusLost = true;
    {
        Screen menu;
        menu.feed(nullptr, enter);  // the first Enter only shows the focus
        EXPECT_EQ(menu.taps->count, 0);
        EXPECT_TRUE(menu.focus.visible());
        menu.feed(nullptr, enter);
        EXPECT_EQ(menu.taps->count, 1);
        menu.feed(nullptr, lost);
        EXPECT_EQ(menu.taps->count, 1) << "a menu does not pause";
        // The point (5, 5) is away from the button, so it is the pointer's use that hides the
        // focus, not a press that landed.
        menu.feed(nullptr, tap({5, 5}));
        EXPECT_FALSE(menu.focus.visible()) << "a pointer hides the focus";
    }
    Screen level({1220, 60}, true);
    // Adding TouchControls is what makes feedFrame treat this screen as a level. The back button
    // in its corner plays the part of the pause button.
    level.w->createObject("controls")->add<TouchControls>();
    // In a menu a step and two Enters would be more than enough to press the button, so a count of
    // 0 shows that the keys were left to the game.
    level.feed(nullptr, step);
    level.feed(nullptr, enter);
    level.feed(nullptr, enter);
    EXPECT_EQ(level.taps->count, 0) << "keys roll the ball, not the focus";
    level.feed(nullptr, lost);
    EXPECT_EQ(level.taps->count, 1) << "focus lost: paused";
    // Taps only counts and pauses nothing, so the test stops time itself; a time scale of 0 is how
    // feedFrame knows the level is paused.
    level.w->setTimeScale(0);
    level.feed(nullptr, lost);
    EXPECT_EQ(level.taps->count, 1) << "already paused";
    // The step already shows the focus, so a single Enter presses this time and takes the count
    // from 1 to 2.
    level.feed(nullptr, step);
    level.feed(nullptr, enter);
    EXPECT_EQ(level.taps->count, 2);
}

TEST(FrameFeed, AdvertsTakePressesOverTheInterface) {
    Screen s({158, 587});  // under the bottom-left rectangle banner
    LocalAdService ads;
    ads.showRectBannerBottomLeft();
    s.feed(&ads, tap({158, 587}));
    EXPECT_EQ(s.taps->count, 0);
    ads.hideAllBanners();
    // The same point as before: with the banner gone, the press falls through to the button
    // beneath it.
    s.feed(&ads, tap({158, 587}));
    EXPECT_EQ(s.taps->count, 1);

    // An interstitial covers everything; only its close mark does anything.
    ads.showInterstitial1();
    s.feed(&ads, tap({158, 587}));
    EXPECT_EQ(s.taps->count, 1);
    EXPECT_EQ(ads.interstitial, 1);
    // The point comes from the overlay's own function, so the test still hits the mark if it is
    // moved.
    s.feed(&ads, tap(interstitialClose().centre));
    EXPECT_EQ(ads.interstitial, 0);
    // The three calls are the test's own: showing the banner, hiding the banners and showing the
    // interstitial. Closing it by a tap must not add a fourth.
    EXPECT_EQ(ads.calls.size(), 3u) << "placeholders never call the service themselves";
}

TEST(FrameFeed, TouchButtonsComeFromTheScene) {
    registerFrontendComponents();
    sbtest::TestWorld w;
    // The layout is looked up in the scene on each call, so adding, changing or hiding the
    // controls shows at once. Hidden controls count as none.
    EXPECT_FALSE(touchLayoutOf(*w).has_value());
    GameObject* o = w->createObject("controls");
    auto* t = o->add<TouchControls>();
    t->jump = {1100, 600};
    ASSERT_TRUE(touchLayoutOf(*w).has_value());
    EXPECT_EQ(touchLayoutOf(*w)->jump, (Vec2{1100, 600}));
    o->hide();
    EXPECT_FALSE(touchLayoutOf(*w).has_value());
}
