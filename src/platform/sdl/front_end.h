#pragma once
// The front end as the game's command line meets it: one table of entry
// points. The desktop program loads it from a module of its own
// (stompball-window.so) only when it opens a window or draws a picture, so a
// run without either never loads SDL; other programs (the suites, the web
// build) link it in and take linkedFrontEnd().
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace sb {
class World;
class LocalAdService;
class SceneLibrary;
}  // namespace sb

namespace sb::sdl {

struct WindowOptions;

// Pictures of a run without a window, drawn as shown with the software
// renderer: DIR/frame_000120.png every Nth frame.
class HeadlessCamera {
public:
    virtual ~HeadlessCamera() = default;
    // Draws and writes the frame when one is due; throws std::runtime_error
    // when it cannot be written.
    virtual void frameDone(World& world, const LocalAdService* ads) = 0;
};

struct FrontEnd {
    // The size of this table where it was built, checked when it is loaded.
    std::size_t size = sizeof(FrontEnd);
    bool (*displayAvailable)() = nullptr;
    uint64_t (*playInWindow)(World& world, LocalAdService& ads, const WindowOptions& opt, std::ostream& err) = nullptr;
    // Makes the folder; throws std::runtime_error when it cannot.
    std::unique_ptr<HeadlessCamera> (*headlessCamera)(const std::string& dir, uint64_t every) = nullptr;
    // A picture of each prefab for the map editor (prefab_pictures.h).
    std::vector<std::string> (*drawPrefabPictures)(SceneLibrary& lib, const std::string& dir, std::ostream& err) = nullptr;
};

const FrontEnd& linkedFrontEnd();

}  // namespace sb::sdl

// The module's one entry point.
extern "C" const sb::sdl::FrontEnd* stompball_front_end();
