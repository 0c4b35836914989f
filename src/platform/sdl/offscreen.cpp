/*
 * Draws scenes with the software renderer into a surface in memory and saves that surface as PNG.
 * A draw has to come before save(), which writes whatever the surface holds. Screenshots only
 * names the files and makes their folder.
 */
#include "platform/sdl/offscreen.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/sdl/frame_feed.h"
#include "platform/sdl/input_mapper.h"
#include "platform/sdl/png.h"
#include "platform/ui.h"

namespace sb::sdl {

OffscreenView::OffscreenView() {
    const int w = static_cast<int>(kCanvasWidth), h = static_cast<int>(kCanvasHeight);
    // On little-endian machines this format lies in memory as R, G, B, A, the byte order the PNG
    // writer takes.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface_) throw std::runtime_error(std::string("cannot make a drawing surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
    }
    view_ = std::make_unique<SceneView>(renderer_);
}

OffscreenView::~OffscreenView() {
    // Taken down in reverse order: the view draws with the renderer, and the renderer draws into
    // the surface.
    view_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void OffscreenView::draw(World& world, const Overlay& overlay) {
    view_->draw(world, overlay);
    // Presenting carries out drawing commands still queued in the renderer, so the surface holds
    // the finished picture.
    SDL_RenderPresent(renderer_);
}

void OffscreenView::drawAsShown(World& world, const LocalAdService* ads) {
    // A fresh mapper has seen no events, so no button is held and no controller hides the buttons.
    InputMapper touch;
    touch.setTouchLayout(touchLayoutOf(world));
    draw(world, Overlay{&touch, ads});
}

bool OffscreenView::save(const std::string& path, std::string* error) const {
    SDL_LockSurface(surface_);
    bool ok = writePng(path, surface_->w, surface_->h, static_cast<const uint8_t*>(surface_->pixels), surface_->pitch, error);
    SDL_UnlockSurface(surface_);
    return ok;
}

Screenshots::Screenshots(std::string dir, uint64_t every) : dir_(std::move(dir)), every_(every) {}

std::string Screenshots::pathFor(uint64_t frame) const {
    char name[40];
    // Padding to six digits keeps the names in frame order up to 999999; longer numbers still fit
    // the buffer.
    std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
    return (std::filesystem::path(dir_) / name).string();
}

bool Screenshots::prepare(std::string* error) const {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    // An error is overlooked when the folder is there all the same.
    if (ec && !std::filesystem::is_directory(dir_)) {
        if (error) *error = dir_ + ": cannot make the screenshot folder (" + ec.message() + ")";
        return false;
    }
    return true;
}

}  // namespace sb::sdl
