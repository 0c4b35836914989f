// Frame cost of the windowed game: one game frame (simulation) plus drawing
// it, for a level filled with 10, 100 and 1000 walking zombies, stars, bombs
// and sparkles, against the 1/60 s budget of a frame. Drawing is measured in
// SDL's software renderer (no graphics card needed) and, when a display is
// there, in a real window.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics.h"
#include "platform/presentation.h"
#include "platform/scene_loader.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/scene_view.h"
#include "platform/sdl/touch_controls.h"
#include "platform/ui.h"
#include "platform/world.h"

using namespace sb;
using Clock = std::chrono::steady_clock;

namespace {

// 1000 / 60 is about 16.67 ms; report divides every frame time by it, so a ratio of 1 uses the
// whole frame.
constexpr double kBudgetMs = 1000.0 / 60.0;
// Warm-up frames are simulated and drawn like the rest but not recorded. The 240 recorded frames
// also fix which sample the p99 pick in measure lands on.
constexpr int kWarmup = 30, kFrames = 240;

// The services and the scene library stand before the world because the world is given pointers to
// them: they are built first and destroyed after it.
struct Level {
    MemoryStore store;
    LocalAdService ads;
    LocalAppServices app;
    RecordingUrlOpener urls;
    SceneLibrary lib{std::string(SB_TEST_DIR) + "/fixtures/frontend"};
    World world{{&store, &ads, &app, &urls, &lib}};

    // A level long enough for `n` things two metres apart on flat ground,
    // with the fixture's ball, camera, touch buttons and level interface.
    explicit Level(int n) {
        // The last object stands at x = 2n + 4, so 36 columns stay free to its right; n = 10 gives
        // 60 columns with the last object at 24.
        const int columns = 40 + 2 * n;
        GameObject* ground = world.createObject("terrain");
        ground->tag = "ground";
        ground->layer = layerByName("ground");
        ground->transform().setPosition({0, 12});
        auto* tiles = ground->add<TileMap>();
        tiles->columns = columns;
        tiles->rows = 12;
        tiles->origin = {0, 12};
        tiles->tiles.assign(static_cast<std::size_t>(columns) * 12, 0.f);
        // Tiles are stored row by row, so row r starts at r * columns. Only the two bottom rows of
        // the twelve are solid, matching the collider box two units high below.
        for (int c = 0; c < columns; ++c) tiles->tiles[10 * columns + c] = tiles->tiles[11 * columns + c] = 1;
        ground->add<TileCollider>()->boxes = {0, -12, static_cast<float>(columns), 2};

        GameObject* camera = world.createObject("camera");
        camera->add<Camera>();
        auto* follow = camera->add<CameraFollow>();
        follow->useBounds = true;
        // 10.67 is 6 * 16 / 9, half the width of a 16:9 view 12 units high, which keeps such a
        // view inside the level's ends. Equal y bounds pin the camera's height.
        follow->boundsMin = {10.67f, 6};
        follow->boundsMax = {columns - 10.67f, 6};
        world.instantiateResource("ball", Vec2{4, 2.5f});
        world.instantiateResource("touchcontrols");
        world.instantiateResource("levelui");
        for (int i = 0; i < n; ++i) {
            float x = 6 + 2.f * static_cast<float>(i);
            // Half of the things are zombies, a quarter stars, and the last quarter alternates
            // bombs and sparkles. For n = 10 that is six zombies, two stars (i = 2, 6), one bomb
            // (3) and one sparkles (7).
            switch (i % 4) {
                case 0:
                case 1: {
                    GameObject* z = world.instantiateResource("zombie", Vec2{x, 2.8f});
                    if (auto* a = z->get<Animator>()) a->setFloat("aspeed", i % 2 ? 1.f : -1.f);
                    break;
                }
                case 2: world.instantiateResource("star", Vec2{x, 4.f + static_cast<float>(i % 5)}); break;
                default: world.instantiateResource(i % 8 == 3 ? "bomb" : "sparkles", Vec2{x, 2.5f}); break;
            }
        }
    }
};

// Takes a copy, so sorting leaves the caller's samples in order. With an even count it picks the
// upper of the two middle values: index 120 of 240.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Costs { double simulate = 0, draw = 0, worst = 0; };

// Runs frames of the level, drawing each with `draw`.
Costs measure(int n, const std::function<void(World&, LocalAdService&)>& draw) {
    // A new level for each size, so nothing from a smaller run carries over into the next world.
    Level level(n);
    std::vector<double> sim, drawn, whole;
    for (int f = 0; f < kWarmup + kFrames; ++f) {
        level.world.input().setAxis("Horizontal", 1);
        auto t0 = Clock::now();
        level.world.frame();
        auto t1 = Clock::now();
        draw(level.world, level.ads);
        auto t2 = Clock::now();
        if (f < kWarmup) continue;
        sim.push_back(ms(t0, t1));
        drawn.push_back(ms(t1, t2));
        // The whole frame is kept as its own sample so that the p99 comes from simulation and
        // drawing of the same frame, not from two separate extremes.
        whole.push_back(ms(t0, t2));
    }
    std::sort(whole.begin(), whole.end());
    // 240 * 99 / 100 is index 237 in integer arithmetic, so the two slowest frames are left out of
    // `worst`.
    return {median(sim), median(drawn), whole[whole.size() * 99 / 100]};
}

void report(const char* where, int n, const Costs& c) {
    // This is a sum of two medians, so it can differ from the median whole frame. The verdict
    // rests on the p99 frame alone.
    double frame = c.simulate + c.draw;
    std::printf("%-16s %5d objects  simulate %6.2f ms  draw %6.2f ms  frame/budget %5.2f  p99 frame/budget %5.2f  %s\n",
                where, n, c.simulate, c.draw, frame / kBudgetMs, c.worst / kBudgetMs,
                c.worst < kBudgetMs ? "holds 60 fps" : "MISSES 60 fps");
}

}  // namespace

int main() {
    sdl::registerFrontendComponents();
    std::printf("frame budget %.2f ms (60 fps); ratios below 1 hold the frame rate\n", kBudgetMs);
    const int sizes[] = {10, 100, 1000};
    {
        sdl::OffscreenView view;
        for (int n : sizes)
            report("software", n, measure(n, [&](World& w, LocalAdService& ads) { view.drawAsShown(w, &ads); }));
    }
    if (!sdl::displayAvailable()) {
        std::printf("window           no display; set DISPLAY (for example under Xvfb) to measure a real window\n");
        return 0;
    }
    SDL_Init(SDL_INIT_VIDEO);
    // SDL reads this hint when a texture is created, so it has to be set before the view makes
    // any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Window* win = SDL_CreateWindow("stompball frame cost", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    // Vertical sync is not asked for, since waiting for the display would be counted as drawing
    // time.
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) {
        std::printf("window           cannot open one: %s\n", SDL_GetError());
        return 0;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    SDL_RenderSetLogicalSize(r, 1280, 720);
    {
        // The view lives in this inner block so that it is gone before the renderer it draws with
        // is destroyed.
        sdl::SceneView view(r);
        std::string label = std::string("window/") + info.name;
        for (int n : sizes) {
            Costs c = measure(n, [&](World& w, LocalAdService& ads) {
                SDL_Event e;
                // Events are taken and dropped to keep the queue from filling while the benchmark
                // runs; this and the present count as drawing time.
                while (SDL_PollEvent(&e)) {}
                view.draw(w, sdl::Overlay{nullptr, &ads});
                SDL_RenderPresent(r);
            });
            report(label.c_str(), n, c);
        }
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
