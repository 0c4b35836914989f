#pragma once
// Drawing without a window: SDL's software renderer into a canvas-sized
// surface, for screenshots of headless runs and for benchmarks.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/scene_view.h"

namespace sb::sdl {

class OffscreenView {
public:
    OffscreenView();
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    void draw(World& world, const Overlay& overlay);
    // Draws as a player would see it: with the scene's touch buttons.
    void drawAsShown(World& world, const LocalAdService* ads);
    // Writes the last drawn picture as PNG; false with `error` set on failure.
    bool save(const std::string& path, std::string* error) const;
    SDL_Surface* surface() const { return surface_; }
    SceneView& view() { return *view_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneView> view_;
};

// Screenshot files: DIR/frame_000120.png for every Nth frame.
class Screenshots {
public:
    Screenshots(std::string dir, uint64_t every);
    bool due(uint64_t frame) const { return every_ && frame % every_ == 0; }
    std::string pathFor(uint64_t frame) const;
    // Creates the folder; false with `error` set when it cannot.
    bool prepare(std::string* error) const;

private:
    std::string dir_;
    uint64_t every_;
};

}  // namespace sb::sdl
