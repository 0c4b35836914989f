/*
 * Builds a world on local services that the test owns, so a test can step frames and then look at
 * those services directly.
 */
#pragma once
// A world with local services for engine and behaviour tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene_loader.h"
#include "platform/world.h"

namespace sbtest {

struct TestWorld {
    sb::MemoryStore store;
    sb::LocalAdService ads;
    sb::LocalAppServices app;
    sb::RecordingUrlOpener urls;
    std::unique_ptr<sb::SceneLibrary> scenes;
    // Declared last so it is destroyed first, while the services it holds pointers to still exist.
    std::unique_ptr<sb::World> world;

    explicit TestWorld(const std::string& assetRoot = {}) {
        sb::registerPlatformComponents();
        // With an empty root, scenes stays null and the world receives a null library pointer.
        if (!assetRoot.empty()) scenes = std::make_unique<sb::SceneLibrary>(assetRoot);
        world = std::make_unique<sb::World>(sb::WorldServices{&store, &ads, &app, &urls, scenes.get()});
    }
    sb::World& operator*() { return *world; }
    sb::World* operator->() { return world.get(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame();
    }
    // Counts 60 frames to the second, rounded to nearest: 0.33 gives 19.8, so 20 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
};

inline std::string fixtureDir(const std::string& name) { return std::string(SB_TEST_DIR) + "/fixtures/" + name; }

}  // namespace sbtest
