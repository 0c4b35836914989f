// The window's adverts: drawn only when asked for, and then they take input
// as adverts do; under an interstitial the game stands still and lets go of
// what was held.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <sstream>

#include "platform/scene_loader.h"
#include "platform/sdl/game_window.h"
#include "platform/ui.h"
#include "support/test_world.h"

using namespace sb;

namespace {

// The event is otherwise zeroed, so repeat is 0 and the key counts as freshly pressed.
SDL_Event key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

struct Window {
    sbtest::TestWorld w{std::string(SB_TEST_DIR) + "/fixtures/frontend"};
    std::ostringstream err;
    // Declared last so that it is destroyed first, while the world and the stream it was given
    // still exist.
    std::unique_ptr<sdl::GameWindow> window;
    explicit Window(bool showAdverts) {
        // The dummy drivers let SDL open a window and sound on a machine with neither. They must
        // be set before the GameWindow is made.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        w->loadSceneNow("level");
        sdl::WindowOptions opt;
        opt.showAdverts = showAdverts;
        window = std::make_unique<sdl::GameWindow>(*w, w.ads, opt, err);
    }
    // Events go through SDL's own queue, so the window meets them in its next frame just as it
    // would real ones.
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    // ASSERT_TRUE needs a function returning void, and a failure leaves this helper, not the test
    // that called it.
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(window->frame());
    }
};

}  // namespace

TEST(GameWindow, AnInterstitialShownHoldsTheGameAndLetsGoOfHeldKeys) {
    Window win(true);
    // No release is ever pushed for this key, so the axis of 0 at the end can come only from the
    // window letting go of it.
    win.push(key(SDL_SCANCODE_RIGHT, true));
    win.frames(1);
    EXPECT_EQ(win.w->input().axis("Horizontal"), 1) << "held right rolls the ball";
    win.w.ads.showInterstitial1();
    const uint64_t before = win.w->frameCount();
    // The window's frames go on and must keep returning true, while the world's own frame count
    // stays where it was.
    win.frames(30);
    EXPECT_EQ(win.w->frameCount(), before) << "the game stands still under the advert";
    win.push(key(SDL_SCANCODE_ESCAPE, true));
    win.frames(1);
    EXPECT_EQ(win.w.ads.interstitial, 0) << "Back closes it";
    // One more frame before the count is checked, so it does not matter whether the frame that
    // closes the advert also runs the game.
    win.frames(1);
    EXPECT_GT(win.w->frameCount(), before);
    EXPECT_EQ(win.w->input().axis("Horizontal"), 0) << "what was held before the advert is let go";
}

TEST(GameWindow, AdvertsNotShownTakeNothing) {
    Window win(false);
    // The service is asked for the same advert as in the test above; the difference is that the
    // window was told not to show any.
    win.w.ads.showInterstitial1();
    const uint64_t before = win.w->frameCount();
    win.frames(3);
    EXPECT_EQ(win.w->frameCount(), before + 3) << "without placeholders the game plays on";
}

// Held upright, a phone shows the turn-your-phone screen: a running level
// pauses and nothing runs until it is turned back on its side.
TEST(GameWindow, AnUprightWindowPausesTheLevelUntilItIsTurned) {
    // The Window helper has no way to choose a size or other assets, so this test sets up the
    // drivers, world and window itself.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sbtest::TestWorld w(SB_ASSET_DIR);
    w->loadSceneNow("clevel1");
    std::ostringstream err;
    sdl::WindowOptions opt;
    opt.width = 720;
    opt.height = 1600;
    sdl::GameWindow window(*w, w.ads, opt, err);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(window.frame());
    EXPECT_EQ(w->frameCount(), 0u) << "nothing runs while upright";
    EXPECT_EQ(w->timeScale(), 0) << "the level was paused";
    SDL_Window* shown = nullptr;
    // The test has no handle to the SDL window, so it looks for one by id. Ids count up from 1 and
    // windows of earlier tests may have used some, hence the search.
    for (Uint32 id = 1; id < 16 && !shown; ++id) shown = SDL_GetWindowFromID(id);
    ASSERT_NE(shown, nullptr);
    SDL_SetWindowSize(shown, 1600, 720);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(window.frame());
    // Exactly the ten frames made since the turn. The count grows although time stands still,
    // because a paused world still runs its frames.
    EXPECT_EQ(w->frameCount(), 10u) << "turned, the game runs again, still paused for the player to resume";
    EXPECT_EQ(w->viewWidth(), 1600) << "and a 20:9 screen shows more of the world";
}
