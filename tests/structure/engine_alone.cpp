// The engine and its front end with no game code at all. That this program
// links shows nothing in src/platform calls into the game; running it checks
// that no engine source includes a game header, and that the engine works and
// draws with nothing registered: plain looks, no fades, untagged terrain.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/game_names.h"
#include "platform/looks.h"
#include "platform/presentation.h"
#include "platform/scene_loader.h"
#include "platform/sdl/offscreen.h"
#include "platform/world.h"

namespace fs = std::filesystem;

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
    if (ok) return;
    std::cerr << "engine_alone: " << what << "\n";
    ++failures;
}

// Engine sources include engine headers only.
void checkIncludes(const fs::path& engine) {
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (line.rfind("#include \"", 0) == 0 && line.rfind("#include \"platform/", 0) != 0)
                check(false, entry.path().string() + ":" + std::to_string(n) + " includes a header outside the engine: " + line);
    }
}

}  // namespace

int main() {
    checkIncludes(fs::path(SB_SOURCE_DIR) / "src" / "platform");

    sb::registerPlatformComponents();
    sb::MemoryStore store;
    sb::LocalAdService ads;
    sb::LocalAppServices app;
    sb::RecordingUrlOpener urls;
    sb::World world(sb::WorldServices{&store, &ads, &app, &urls, nullptr});

    world.createObject("camera")->add<sb::Camera>();
    sb::GameObject* thing = world.createObject("thing");
    auto* sprite = thing->add<sb::SpriteRenderer>();
    sprite->sprite = "ball1";
    thing->add<sb::Animator>()->setInteger("pstate", 0);
    for (int i = 0; i < 10; ++i) world.frame();

    check(sb::gameNames().terrainTag.empty(), "the engine names terrain by itself");
    check(sb::lookFor("ball1", thing->get<sb::Animator>()).pose.empty(), "the engine has pose rules of its own");
    check(sb::screenFadeTrigger() == nullptr, "the engine names a fade trigger by itself");
    sb::Picture block = sb::spritePicture("ball1", "", 0);
    check(block.width > 0 && block.rgba.size() == static_cast<std::size_t>(block.width * block.height * 4),
          "an unregistered sprite has no picture");

    sb::sdl::OffscreenView view;
    view.draw(world, {});
    check(view.surface() != nullptr, "nothing drawn");

    return failures ? 1 : 0;
}
