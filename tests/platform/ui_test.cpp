// Buttons, hit-testing and the UI tween.
#include <gtest/gtest.h>

#include "platform/tween.h"
#include "platform/ui.h"
#include "support/test_world.h"

using namespace sb;
using sbtest::TestWorld;

namespace {

class Counter : public ComponentT<Counter> {
    SB_COMPONENT(Counter)
public:
    static void describe(Describe<Counter>& d) { d.op("bump", &Counter::bump); }
    int presses = 0;
    void bump() { ++presses; }
};

// Wires a button to a Counter on a separate object. The button stays dormant until its size,
// target and operation are set, and only then is it woken. With its centre at (640, 360) and a
// size of 200 by 80, it spans x 540 to 740 and y 320 to 400.
struct Screen {
    TestWorld w;
    GameObject* canvas;
    Counter* counter;
    Button* button;
    Screen() {
        canvas = w->createObject("canvas");
        canvas->add<Canvas>();
        GameObject* target = w->createObject("logic");
        counter = target->add<Counter>();
        GameObject* b = w->createDormant("play", canvas);
        b->transform().setLocalPosition({640, 360});
        button = b->add<Button>();
        button->size = {200, 80};
        button->target.reset(target);
        button->operation = "bump";
        w->wake(*b);
    }
};

}  // namespace

TEST(UI, PressesReachTheBoundOperationOnlyWhenTheButtonCanTakeThem) {
    struct Case { const char* name; std::function<void(Screen&)> setup; Vec2 at; int presses; };
    // Presses are given in screen coordinates: (700, 380) is 60 and 20 off the button's centre,
    // inside the half size of 100 by 40. It still hits after the canvas object moves to (300,
    // -50).
    std::vector<Case> cases = {
        {"inside", [](Screen&) {}, {700, 380}, 1},
        {"outside", [](Screen&) {}, {100, 100}, 0},
        {"not pressable", [](Screen& s) { s.button->pressable = false; }, {640, 360}, 0},
        {"hidden canvas", [](Screen& s) { s.canvas->hide(); }, {640, 360}, 0},
        {"hidden button", [](Screen& s) { s.button->gameObject().hide(); }, {640, 360}, 0},
        {"canvas placed anywhere", [](Screen& s) { s.canvas->transform().setPosition({300, -50}); }, {700, 380}, 1},
        {"panel scaled to nothing", [](Screen& s) { s.button->transform().setLocalScale({0, 0}); }, {640, 360}, 0},
        {"covered by a panel", [](Screen& s) {
             // Made after the button under the same canvas, and as large as the whole 1280 by 720
             // area, so the press stops at the image.
             GameObject* panel = s.w->createObject("panel", s.canvas);
             panel->transform().setLocalPosition({640, 360});
             panel->add<Image>()->size = {1280, 720};
         }, {640, 360}, 0},
    };
    for (auto& c : cases) {
        // A fresh screen for each case keeps hidden objects and counted presses from leaking into
        // the next.
        Screen s;
        c.setup(s);
        pressAt(*s.w, c.at);
        EXPECT_EQ(s.counter->presses, c.presses) << c.name;
    }
    Screen s;
    EXPECT_TRUE(pressButtonNamed(*s.w, "play"));
    EXPECT_FALSE(pressButtonNamed(*s.w, "nothing"));
    EXPECT_EQ(s.counter->presses, 1);
}

TEST(UI, TweenSlidesOutAndInOnUnscaledTime) {
    TestWorld w;
    GameObject* panel = w->createDormant("panel");
    panel->transform().setLocalPosition({640, 360});
    auto* t = panel->add<UITween>();
    t->side = "left";
    t->duration = 0.5f;
    t->startOut = true;
    w->wake(*panel);
    // Starting out on the left puts the panel one 1280 width away from its resting place, at x =
    // -640, with y unchanged.
    EXPECT_EQ(panel->transform().localPosition(), (Vec2{640 - 1280, 360}));
    w->setTimeScale(0);  // a paused game still slides its panels
    t->slideIn();
    // 15 frames are 0.25 s, half the duration. Only a place strictly between the ends is checked,
    // so the easing curve may change.
    w.frames(15);
    EXPECT_GT(panel->transform().localPosition().x, -640);
    EXPECT_LT(panel->transform().localPosition().x, 640);
    // 31 frames in all are about 0.517 s, just past the 0.5 s duration.
    w.frames(16);
    EXPECT_EQ(panel->transform().localPosition(), (Vec2{640, 360}));
    EXPECT_FALSE(t->moving());
    t->invoke("slideOut");
    w.seconds(1);
    EXPECT_EQ(panel->transform().localPosition(), (Vec2{640 - 1280, 360}));
    // The scale drops to zero at once, before any frame runs. The time scale is still 0, so this
    // tween too must run on unscaled time.
    t->scaleIn();
    EXPECT_EQ(panel->transform().localScale(), (Vec2{0, 0}));
    w.seconds(1);
    EXPECT_EQ(panel->transform().localScale(), (Vec2{1, 1}));
}
