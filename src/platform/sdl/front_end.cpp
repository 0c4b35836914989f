/*
 * Fills the table of entry points and supplies the camera for runs without a window, which draws
 * through OffscreenView and writes the numbered pictures that Screenshots says are due.
 */
#include "platform/sdl/front_end.h"

#include <stdexcept>

#include "platform/sdl/game_window.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/prefab_pictures.h"
#include "platform/world.h"

namespace sb::sdl {

namespace {

class OffscreenCamera final : public HeadlessCamera {
public:
    OffscreenCamera(const std::string& dir, uint64_t every) : shots_(dir, every) {
        // Preparing in the constructor makes an unusable folder stop the run before its first
        // frame.
        std::string problem;
        if (!shots_.prepare(&problem)) throw std::runtime_error(problem);
    }
    void frameDone(World& world, const LocalAdService* ads) override {
        if (!shots_.due(world.frameCount())) return;
        view_.drawAsShown(world, ads);
        std::string problem;
        if (!view_.save(shots_.pathFor(world.frameCount()), &problem)) throw std::runtime_error(problem);
    }

private:
    Screenshots shots_;
    OffscreenView view_;
};

std::unique_ptr<HeadlessCamera> makeHeadlessCamera(const std::string& dir, uint64_t every) {
    return std::make_unique<OffscreenCamera>(dir, every);
}

}  // namespace

const FrontEnd& linkedFrontEnd() {
    // The values follow the order of FrontEnd's fields; a new field belongs in both places, and
    // the size in front lets a loader notice a mismatch.
    static const FrontEnd table{sizeof(FrontEnd), &displayAvailable, &playInWindow, &makeHeadlessCamera,
                                &drawPrefabPictures};
    return table;
}

}  // namespace sb::sdl

extern "C" const sb::sdl::FrontEnd* stompball_front_end() { return &sb::sdl::linkedFrontEnd(); }
