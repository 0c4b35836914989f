/*
 * Draws prefabs one at a time in a world of their own and saves the results as PNG files with
 * transparency. extentOf measures how far a prefab's sprites reach and turns away those that do
 * not belong in a map; drawPrefabPictures then sizes the picture, draws it on two backgrounds and
 * works out colour and cover from the difference. The offscreen view is shared by the whole run,
 * while the world and its services are made anew for each prefab.
 */
#include "platform/sdl/prefab_pictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "platform/presentation.h"
#include "platform/scene_loader.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/png.h"
#include "platform/ui.h"

namespace sb::sdl {

namespace {

// Half the width and height, about the prefab's origin, that its shown
// sprites cover; zero when it shows none. False when it holds a canvas or
// follows the camera (screen furniture, with no place of its own in a map).
bool extentOf(GameObject& root, Vec2& half) {
    // `half` only grows from the value passed in, so the caller must hand it over as zero.
    const Vec2 origin = root.transform().position();
    bool plain = root.get<CameraFollow>() == nullptr;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // Tested before the inactive return, so a canvas on a switched-off object still rules the
        // prefab out. The children of such an object are not walked.
        if (o.get<Canvas>()) plain = false;
        if (!o.activeInHierarchy()) return;
        if (auto* s = o.get<SpriteRenderer>(); s && s->shown() && !s->sprite.empty()) {
            Vec2 scale = o.transform().lossyScale();
            Vec2 p = o.transform().position() - origin;
            // A tenth more for poses that swell or squash.
            float hw = s->size.x * std::fabs(scale.x) * 0.55f, hh = s->size.y * std::fabs(scale.y) * 0.55f;
            // The reach is measured both ways from the origin, which keeps the origin in the
            // middle of the picture. A sprite 1 wide at x = 2 gives 2 + 0.55 = 2.55, even if
            // nothing lies to the left.
            half.x = std::max(half.x, std::fabs(p.x) + hw);
            half.y = std::max(half.y, std::fabs(p.y) + hh);
        }
        for (GameObject* c : o.children()) walk(*c);
    };
    walk(root);
    return plain;
}

}  // namespace

std::vector<std::string> drawPrefabPictures(SceneLibrary& lib, const std::string& dir, std::ostream& err) {
    // Does nothing for a directory that exists, and throws when it cannot make one.
    std::filesystem::create_directories(dir);
    OffscreenView view;
    std::vector<std::string> drawn;
    // Inverts the scale formula of SceneView::drawWorld, so that one metre comes out as
    // kPicturePixelsPerMetre pixels.
    const float halfHeight = kCanvasHeight / (2 * kPicturePixelsPerMetre);
    for (const std::string& name : lib.prefabNames()) {
        // The services are declared before the world that gets their addresses, so they are
        // destroyed after it.
        MemoryStore store;
        LocalAdService ads;
        LocalAppServices app;
        RecordingUrlOpener urls;
        World world({&store, &ads, &app, &urls, &lib});
        GameObject* prefab = world.instantiateResource(name, Vec2{0, 0});
        if (!prefab) {
            err << "stompball: prefab " << name << " could not be built\n";
            continue;
        }
        Vec2 half;
        // Prefabs with nothing to show are skipped without a message, as this is not an error.
        if (!extentOf(*prefab, half) || half.x <= 0 || half.y <= 0) continue;
        // Rounds half the size up and then doubles it, so the origin falls between the two middle
        // pixels: 0.55 m is 17.6 pixels, then 18, then 36 wide. Anything larger than the canvas is
        // cropped.
        const int w = std::min(static_cast<int>(kCanvasWidth), static_cast<int>(std::ceil(half.x * kPicturePixelsPerMetre)) * 2);
        const int h = std::min(static_cast<int>(kCanvasHeight), static_cast<int>(std::ceil(half.y * kPicturePixelsPerMetre)) * 2);
        GameObject* eye = world.createObject("picture camera");
        auto* cam = eye->add<Camera>();
        cam->halfHeight = halfHeight;
        // Drawn on black and on white: the difference gives each pixel's cover.
        std::vector<uint8_t> onBlack, rgba(static_cast<std::size_t>(w) * h * 4);
        // Both passes must show the same pose, since a change between them would be read as a
        // change of cover.
        for (int pass = 0; pass < 2; ++pass) {
            cam->background = pass == 0 ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
            view.draw(world, Overlay{});
            SDL_Surface* s = view.surface();
            SDL_LockSurface(s);
            // The view draws the camera's centre in the middle of the surface, so the picture is
            // cut out around it.
            const int x0 = (s->w - w) / 2, y0 = (s->h - h) / 2;
            for (int y = 0; y < h; ++y) {
                // Steps by the surface's own pitch, because its rows may be padded.
                const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<std::size_t>(y0 + y) * s->pitch + x0 * 4;
                uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * w * 4;
                if (pass == 0) {
                    // Rows are stored without padding, which is why the second pass can find them
                    // at y * w * 4.
                    onBlack.insert(onBlack.end(), row, row + w * 4);
                    continue;
                }
                const uint8_t* black = onBlack.data() + static_cast<std::size_t>(y) * w * 4;
                for (int x = 0; x < w; ++x) {
                    // White shows through where the sprite does not cover, so white minus black is
                    // 255 minus the cover. Half-covered red reads 128,0,0 on black and 255,127,127
                    // on white: green differs by 127, so the cover is 128. One channel is enough
                    // because both backgrounds are grey.
                    int cover = 255 - std::clamp(int(row[x * 4 + 1]) - int(black[x * 4 + 1]), 0, 255);
                    // The black pass holds colour already multiplied by cover; dividing gives it
                    // back, here 128 * 255 / 128 = 255. No cover would divide by zero, so it
                    // writes 0.
                    for (int k = 0; k < 3; ++k)
                        out[x * 4 + k] = cover ? static_cast<uint8_t>(std::min(255, black[x * 4 + k] * 255 / cover)) : 0;
                    out[x * 4 + 3] = static_cast<uint8_t>(cover);
                }
            }
            SDL_UnlockSurface(s);
        }
        std::string problem;
        if (!writePng((std::filesystem::path(dir) / (name + ".png")).string(), w, h, rgba.data(), w * 4, &problem)) {
            err << "stompball: " << problem << "\n";
            continue;
        }
        // Reached only once the file is written, so failed prefabs are not in the returned list.
        drawn.push_back(name);
    }
    return drawn;
}

}  // namespace sb::sdl
