/*
 * Runs the game in an SDL window: playInWindow calls GameWindow::frame, paced at sixty a second,
 * until it returns false. A frame fits the picture to the window, drains SDL's events into the
 * input mapper and then takes one of three paths: upright screen, full-screen advert, or a game
 * step through feedFrame and World::frame. The game step counts in frames_, the other two in
 * covered_, and all three draw through the same view and renderer.
 */
#include "platform/sdl/game_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/frame_feed.h"
#include "platform/sdl/mixer_sink.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/png.h"
#include "platform/sdl/scene_view.h"
#include "platform/sdl/screen_layout.h"
#include "platform/ui.h"
#include "platform/ui_focus.h"
#include "platform/world.h"

namespace sb::sdl {

// With neither variable set, or both empty, SDL is not touched at all. Otherwise video is started
// as a trial and stopped again at once, so the answer leaves nothing running.
bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wl || !*wl)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

namespace {

// Saves the whole window as the player sees it, bars and all.
bool saveWindowShot(SDL_Renderer* r, const std::string& path, std::string* error) {
    // Kept to be put back after the read: fitToWindow sets the logical size only when the layout
    // changes, so it would not repair a lost one.
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(r, &logicalW, &logicalH);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) {
        if (error) *error = "the window has no picture to save";
        return false;
    }
    // Without the logical size the read covers the whole window, so the
    // buffer always fits what SDL writes.
    SDL_RenderSetLogicalSize(r, 0, 0);
    SDL_RenderSetViewport(r, nullptr);
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // On a little-endian machine this format lies in memory as R, G, B, A. The pitch is four bytes
    // a pixel, so a window 1280 wide has rows of 5120 bytes.
    int failed = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), w * 4);
    SDL_RenderSetLogicalSize(r, logicalW, logicalH);
    if (failed) {
        if (error) *error = std::string("cannot read the window: ") + SDL_GetError();
        return false;
    }
    // Every fourth byte is alpha; setting it to 255 keeps the saved picture opaque whatever
    // blending left there.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return writePng(path, w, h, px.data(), w * 4, error);
}

}  // namespace

// Owns SDL and its handles, and releases them in dependent order: controllers and renderer, then
// the window, then SDL itself. Once it is built, a throw later in GameWindow's constructor still
// runs this cleanup.
struct GameWindow::Session {
    Session() {
        // SDL reads this hint when a texture is created, so it is set before there are any; "1"
        // asks for linear filtering.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    ~Session() {
        for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_GameController*> controllers;
};

// Throws std::runtime_error when the window, the renderer or the screenshot folder cannot be had;
// a missing sound device only costs the sound.
GameWindow::GameWindow(World& world, LocalAdService& ads, const WindowOptions& opt, std::ostream& err)
    : world_(world), ads_(ads), opt_(opt), err_(err), sdl_(std::make_unique<Session>()),
      shots_(std::make_unique<Screenshots>(opt.screenshotDir, opt.screenshotEvery)), fullscreen_(opt.fullscreen) {
    Session& sdl = *sdl_;
#ifdef __EMSCRIPTEN__
    // In a phone's browser a canvas at the screen's pixel ratio (often 3) fills
    // nine times the pixels of its CSS size for a 720-line picture.
    Uint32 flags = SDL_WINDOW_RESIZABLE | (opt.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#else
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (opt.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#endif
    sdl.window = SDL_CreateWindow("stompball", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, opt.width), std::max(1, opt.height), flags);
    if (!sdl.window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl.renderer) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RenderSetLogicalSize(sdl.renderer, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));

    std::string problem;
    if (!opt.screenshotDir.empty() && !shots_->prepare(&problem)) throw std::runtime_error(problem);

    sound_ = MixerSink::open();
    if (sound_) {
        // The sink takes over the world's present volume and pause state before it is attached, so
        // sound starts out matching them.
        sound_->setMasterVolume(world.audio().masterVolume());
        sound_->setPaused(world.audio().paused());
        world.audio().setSink(sound_.get());
    } else {
        err << "stompball: no sound device; playing silently\n";
    }

    view_ = std::make_unique<SceneView>(sdl.renderer);
    input_ = std::make_unique<InputMapper>();
    focus_ = std::make_unique<UiFocus>();
    // The test captures this object, so the mapper must not outlive it. Adverts are asked first,
    // as they also come before buttons when presses are fed.
    input_->setWidgetTest([this](Vec2 p) {
        if (LocalAdService* ads = shownAds())
            for (const AdRect& a : adRects(*ads))
                if (a.contains(p)) return true;
        return widgetTakesPress(world_, p);
    });
}

// The world is only borrowed and may live on, so it must let go of the sink before the members,
// sound_ among them, are destroyed.
GameWindow::~GameWindow() { world_.audio().setSink(nullptr); }

// The picture is 720 logical pixels high and as wide as the window allows
// (bars only past the widest shape or below 16:9); upright, it is the
// window's own shape for the turn-your-phone screen.
void GameWindow::fitToWindow() {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl_->window, &w, &h);
    const ScreenLayout layout = screenLayoutFor(w, h);
    // fitted_ lets the first call through even if the layout equals the default in layout_.
    if (layout == layout_ && fitted_) return;
    layout_ = layout;
    fitted_ = true;
    const int logicalH = static_cast<int>(kCanvasHeight);
    // An upright window of 400 by 800 gets a logical size of 720 by 1440.
    if (layout.portrait) SDL_RenderSetLogicalSize(sdl_->renderer, logicalH, logicalH * h / std::max(1, w));
    else SDL_RenderSetLogicalSize(sdl_->renderer, static_cast<int>(layout.width), logicalH);
    if (!layout.portrait) world_.setViewWidth(layout.width);
    input_->setScreen(layout.width, layout.canvasLeft);
    view_->setLayout(layout);
}

// Returns false when the run is over. The limit counts covered frames too, so a run held upright
// or behind an advert still ends: with a limit of 120, 100 game steps and 20 covered frames make
// the next call return false. A limit of 0 means none.
bool GameWindow::frame(bool show) {
    if (opt_.frameLimit && frames_ + covered_ >= opt_.frameLimit) return false;
    Session& sdl = *sdl_;
    fitToWindow();
    // Set before the events are handled, so touches are matched against this frame's buttons.
    const std::optional<TouchLayout> touch = touchLayoutOf(world_);
    input_->setTouchLayout(touch ? std::optional<TouchLayout>(atScreenEdges(*touch, layout_)) : std::nullopt);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_CONTROLLERDEVICEADDED) {
            // SDL also sends this event for pads already plugged in at the start, and a pad must
            // be open to report its buttons.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) sdl.controllers.push_back(c);
        }
        input_->handle(e);
    }
    FrameInput in = input_->frame();
    if (in.quit) return false;
    if (in.toggleFullscreen) {
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(sdl.window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (in.reload && opt_.reload) {
        opt_.reload();
        // The recording starts again at frame 0 with the scene now loaded, as the earlier input
        // belongs to the run before the reload.
        if (opt_.recording) *opt_.recording = WindowRecording{{}, world_.sceneName(), 0};
    }
    if (layout_.portrait) {
        // Held upright: a running level pauses, and nothing runs until the
        // phone is turned back.
        input_->releaseAll();
        // Once the time scale is zero the button is not pressed again on later upright frames.
        if (touch && world_.timeScale() > 0)
            if (Button* b = UiFocus::wayBack(world_)) b->press();
        ++covered_;
        // The world's frame count stands still here, so shots are numbered by steps and covered
        // frames together.
        if (show) draw(frames_ + covered_);
        return true;
    }
    LocalAdService* ads = shownAds();
    if (ads && ads->interstitial) {
        // A full-screen advert: the game stands still and what was held is let
        // go; only the advert's close mark, Back or Enter act.
        input_->releaseAll();
        for (Vec2 p : in.presses) pressAdvert(*ads, p);
        if (in.back || in.activate) ads->dismissInterstitial();
        ++covered_;
        // Without a number no screenshot is taken.
        if (show) draw(std::nullopt);
        return true;
    }
    std::vector<Vec2> gamePresses;                            // the presses adverts do not take
    const std::vector<AdRect> adverts = ads ? adRects(*ads) : std::vector<AdRect>{};
    for (Vec2 p : in.presses)
        if (std::none_of(adverts.begin(), adverts.end(), [&](const AdRect& a) { return a.contains(p); }))
            gamePresses.push_back(p);
    const std::vector<std::string> pressedByName = feedFrame(world_, ads, *focus_, in);
    if (WindowRecording* r = opt_.recording) {
        // Read after feedFrame and before the step, so the recording holds the values this step
        // sees. Its frame number grows only with game steps, so covered frames leave no gap.
        r->recorder.axis(r->frames, world_.input().axis("Horizontal"));
        if (world_.input().buttonDown("Jump")) r->recorder.jump(r->frames);
        for (Vec2 p : gamePresses) r->recorder.tap(r->frames, p);
        // Keys and pads press buttons by name, as a replay does.
        for (const std::string& name : pressedByName) r->recorder.press(r->frames, name);
        ++r->frames;
    }
    if (opt_.beforeFrame) opt_.beforeFrame(frames_);
    world_.frame();
    ++frames_;
    if (world_.quitRequested()) return false;
    if (show) draw(world_.frameCount());
    return true;
}

void GameWindow::draw(std::optional<uint64_t> shot) {
    Session& sdl = *sdl_;
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    view_->draw(world_, Overlay{input_.get(), shownAds(), focus_->visible() ? focus_->current(world_) : nullptr});
    std::string problem;
    // The shot comes before the present, after which the back buffer's contents are no longer
    // defined. A failed save is reported and play goes on.
    if (shot && shots_->due(*shot) && !saveWindowShot(sdl.renderer, shots_->pathFor(*shot), &problem))
        err_ << "stompball: " << problem << "\n";
    SDL_RenderPresent(sdl.renderer);
}

uint64_t playInWindow(World& world, LocalAdService& ads, const WindowOptions& opt, std::ostream& err) {
    GameWindow window(world, ads, opt, err);
    const Uint64 tick = SDL_GetPerformanceFrequency() / 60;
    Uint64 next = SDL_GetPerformanceCounter();
    while (window.frame()) {
        // Frames are paced at 1/60 s whether or not the display waits for vsync.
        next += tick;
        Uint64 now = SDL_GetPerformanceCounter();
        // Multiplying first keeps the milliseconds: at a million counts a second, 5000 counts left
        // give a wait of 5 ms.
        if (now < next) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        else if (now - next > tick * 5) next = now;  // far behind: start afresh rather than rush
    }
    return window.frames();
}

}  // namespace sb::sdl
