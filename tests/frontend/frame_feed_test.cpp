// Presses reach adverts first, then the interface; Back presses the pause
// button; the touch-button margin defers to pressable widgets only.
#include <gtest/gtest.h>

#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/frame_feed.h"
#include "platform/sdl/touch_controls.h"
#include "platform/ui.h"
#include "support/test_world.h"

using namespace sb;
using namespace sb::sdl;

namespace {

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
    explicit Screen(Vec2 at = {640, 360}, const std::string& tag = "") {
        canvas = w->createObject("canvas");
        canvas->add<Canvas>();
        GameObject* logic = w->createObject("logic");
        taps = logic->add<Taps>();
        GameObject* b = w->createDormant("button", canvas);
        b->tag = tag;
        b->transform().setLocalPosition(at);
        button = b->add<Button>();
        button->size = {200, 100};
        button->target.reset(logic);
        button->operation = "tap";
        w->wake(*b);
    }
};

}  // namespace

TEST(FrameFeed, WidgetTestAgreesWithThePressItself) {
    struct Case { const char* name; void (*setup)(Screen&); Vec2 at; bool taken; };
    const Case cases[] = {
        {"on the button", [](Screen&) {}, {700, 380}, true},
        {"beside it", [](Screen&) {}, {100, 100}, false},
        {"hidden canvas", [](Screen& s) { s.canvas->hide(); }, {640, 360}, false},
        {"button switched off", [](Screen& s) { s.button->setEnabled(false); }, {640, 360}, false},
        {"not pressable", [](Screen& s) { s.button->pressable = false; }, {640, 360}, false},
        {"covered by an image", [](Screen& s) {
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
        EXPECT_EQ(widgetTakesPress(*s.w, c.at), c.taken);
        feedFrame(*s.w, nullptr, FrameInput{0, false, {c.at}});
        EXPECT_EQ(s.taps->count, c.taken ? 1 : 0);
    }
}

TEST(FrameFeed, ANonPressableButtonUnderATouchButtonsMarginLeavesTheTouchToTheButton) {
    // A widget sitting in the jump button's margin.
    const TouchLayout layout{{120, 610}, {320, 610}, {1160, 610}, 80, 60};
    const Vec2 edge{1160, 610 - 120};
    for (bool pressable : {true, false}) {
        SCOPED_TRACE(pressable ? "pressable" : "greyed out");
        Screen s(edge);
        s.button->pressable = pressable;
        InputMapper m;
        m.setTouchLayout(layout);
        m.setWidgetTest([&](Vec2 p) { return widgetTakesPress(*s.w, p); });
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.x = edge.x / kCanvasWidth;
        e.tfinger.y = edge.y / kCanvasHeight;
        m.handle(e);
        FrameInput in = m.frame();
        feedFrame(*s.w, nullptr, in);
        EXPECT_EQ(s.taps->count, pressable ? 1 : 0);
        EXPECT_EQ(s.w->input().buttonDown("Jump"), !pressable);
    }
}

TEST(FrameFeed, BackPressesThePauseButtonUnlessAnAdvertIsUp) {
    Screen s({1220, 60}, "onpause");
    LocalAdService ads;
    ads.showInterstitial2();
    FrameInput back;
    back.back = true;
    feedFrame(*s.w, &ads, back);
    EXPECT_EQ(ads.interstitial, 0) << "Back closes the advert first";
    EXPECT_EQ(s.taps->count, 0);
    feedFrame(*s.w, &ads, back);
    EXPECT_EQ(s.taps->count, 1);

    s.button->pressable = false;  // the pause panel is open
    feedFrame(*s.w, &ads, back);
    EXPECT_EQ(s.taps->count, 1);
}

TEST(FrameFeed, AdvertsTakePressesOverTheInterface) {
    Screen s({158, 587});  // under the bottom-left rectangle banner
    LocalAdService ads;
    ads.showRectBannerBottomLeft();
    feedFrame(*s.w, &ads, FrameInput{0, false, {{158, 587}}});
    EXPECT_EQ(s.taps->count, 0);
    ads.hideAllBanners();
    feedFrame(*s.w, &ads, FrameInput{0, false, {{158, 587}}});
    EXPECT_EQ(s.taps->count, 1);

    // An interstitial covers everything; only its close mark does anything.
    ads.showInterstitial1();
    feedFrame(*s.w, &ads, FrameInput{0, false, {{158, 587}}});
    EXPECT_EQ(s.taps->count, 1);
    EXPECT_EQ(ads.interstitial, 1);
    feedFrame(*s.w, &ads, FrameInput{0, false, {interstitialClose().centre}});
    EXPECT_EQ(ads.interstitial, 0);
    EXPECT_EQ(ads.calls.size(), 3u) << "placeholders never call the service themselves";
}

TEST(FrameFeed, TouchButtonsComeFromTheScene) {
    registerFrontendComponents();
    sbtest::TestWorld w;
    EXPECT_FALSE(touchLayoutOf(*w).has_value());
    GameObject* o = w->createObject("controls");
    auto* t = o->add<TouchControls>();
    t->jump = {1100, 600};
    ASSERT_TRUE(touchLayoutOf(*w).has_value());
    EXPECT_EQ(touchLayoutOf(*w)->jump, (Vec2{1100, 600}));
    o->hide();
    EXPECT_FALSE(touchLayoutOf(*w).has_value());
}
