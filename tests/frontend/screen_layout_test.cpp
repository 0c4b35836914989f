// How the game fits a window: wider than 16:9 shows more world with the
// canvas in the middle and the touch buttons out at the edges (inside the
// safe inset of notched shapes), narrower gets bars, upright asks to be
// turned; presses land on the canvas wherever it stands.
#include <gtest/gtest.h>

#include "platform/sdl/input_mapper.h"
#include "platform/sdl/screen_layout.h"
#include "platform/ui.h"

using namespace sb;
using namespace sb::sdl;

TEST(ScreenLayout, EachWindowShapeGetsItsWidthInsetOrTheTurnScreen) {
    struct Case { const char* name; int w, h; bool portrait; float width, left; bool inset; };
    const Case cases[] = {
        {"16:9", 1920, 1080, false, 1280, 0, false},
        {"4:3 tablet: bars above and below", 1024, 768, false, 1280, 0, false},
        {"18:9", 2160, 1080, false, 1440, 80, true},
        {"19.5:9", 2436, 1125, false, 1559, 139.5f, true},
        {"20:9", 2400, 1080, false, 1600, 160, true},
        {"32:9 monitor: as wide as 2.4:1, then bars", 3840, 1080, false, 1728, 224, true},
        {"phone held upright", 1080, 2400, true, 1280, 0, false},
        {"no size yet", 0, 0, false, 1280, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenLayout s = screenLayoutFor(c.w, c.h);
        EXPECT_EQ(s.portrait, c.portrait);
        EXPECT_FLOAT_EQ(s.width, c.width);
        EXPECT_FLOAT_EQ(s.canvasLeft, c.left);
        EXPECT_EQ(s.safeInset > 0, c.inset);
        EXPECT_LE(s.safeInset, s.canvasLeft) << "the inset never pushes controls into the canvas";
    }
}

TEST(ScreenLayout, TouchButtonsKeepTheirDistanceFromTheScreensEdges) {
    const TouchLayout scene{{120, 610}, {320, 610}, {1160, 610}, 80, 60};
    const TouchLayout same = atScreenEdges(scene, screenLayoutFor(1280, 720));
    EXPECT_EQ(same.left, scene.left);
    EXPECT_EQ(same.jump, scene.jump);

    const ScreenLayout wide = screenLayoutFor(2400, 1080);
    const TouchLayout edges = atScreenEdges(scene, wide);
    // On the screen (logical pixels): the scene's distances from the edges,
    // measured from the safe area's.
    EXPECT_FLOAT_EQ(wide.toLogical(edges.left).x, wide.safeInset + 120);
    EXPECT_FLOAT_EQ(wide.toLogical(edges.right).x, wide.safeInset + 320);
    EXPECT_FLOAT_EQ(wide.width - wide.toLogical(edges.jump).x, wide.safeInset + 120);
    EXPECT_EQ(edges.left.y, scene.left.y);
    EXPECT_GE(wide.toLogical(edges.left).x - edges.radius, wide.safeInset) << "out of the cut-out's side";
}

TEST(ScreenLayout, PressesOnAWideScreenLandOnTheCanvasAndItsEdgeButtons) {
    const ScreenLayout wide = screenLayoutFor(2400, 1080);
    InputMapper m;
    m.setScreen(wide.width, wide.canvasLeft);
    m.setTouchLayout(atScreenEdges({{120, 610}, {320, 610}, {1160, 610}, 80, 60}, wide));

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = static_cast<Sint32>(wide.canvasLeft + 640);
    click.button.y = 360;
    m.handle(click);
    FrameInput in = m.frame();
    ASSERT_EQ(in.presses.size(), 1u);
    EXPECT_EQ(in.presses[0], (Vec2{640, 360})) << "the canvas's middle";

    SDL_Event thumb{};
    thumb.type = SDL_FINGERDOWN;
    thumb.tfinger.fingerId = 1;
    thumb.tfinger.x = (wide.width - wide.safeInset - 120) / wide.width;  // on the jump button at the right edge
    thumb.tfinger.y = 610 / kCanvasHeight;
    m.handle(thumb);
    in = m.frame();
    EXPECT_TRUE(in.jump);
    EXPECT_TRUE(in.presses.empty());
}
