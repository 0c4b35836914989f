#pragma once
// Menu tests run the real menu scenes. A Device is the phone: its saved
// progress outlives launches. A Launch is one start of the game on it, with
// its own world, sound state and recorded services. The scenes the menus lead
// to (levels, demos, the older level menu's scenes) are empty stand-ins.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scene_loader.h"
#include "platform/world.h"
#include "support/temp_dir.h"

namespace menutest {

// A copy of the game's assets in `dir`, whose build list holds the menus and
// empty stand-ins for "TestScene", the demos, "hlevel1".."hlevel24" and
// "clevel1".."clevel<levels>": the levels past that stand for levels whose
// scene is not built yet.
inline std::filesystem::path makeAssetRoot(const sbtest::TempDir& dir, int levels) {
    namespace fs = std::filesystem;
    const fs::path real = SB_ASSET_DIR;
    const fs::path& r = dir.path();
    fs::create_directories(r / "scenes");
    fs::create_directory_symlink(real / "prefabs", r / "prefabs");
    nlohmann::json list = nlohmann::json::array();
    for (const char* menu : {"star", "menusence", "chselection", "newcredit"}) {
        fs::create_symlink(real / "scenes" / (std::string(menu) + ".tmj"), r / "scenes" / (std::string(menu) + ".tmj"));
        list.push_back(menu);
    }
    std::vector<std::string> stand_ins = {"TestScene", "demo16", "demo31", "demo46"};
    for (int n = 1; n <= levels; ++n) stand_ins.push_back("clevel" + std::to_string(n));
    for (int n = 1; n <= 24; ++n) stand_ins.push_back("hlevel" + std::to_string(n));
    const std::string empty = R"({"type": "map", "width": 4, "height": 4, "tilewidth": 32, "tileheight": 32, "layers": []})";
    for (auto& s : stand_ins) {
        std::ofstream(r / "scenes" / (s + ".tmj")) << empty;
        list.push_back(s);
    }
    std::ofstream(r / "scenes" / "build.json") << nlohmann::json{{"scenes", list}}.dump();
    return r;
}

// "clevel122" is left out, to stand for a level whose scene is missing.
inline const std::filesystem::path& assetRoot() {
    static const sbtest::TempDir dir;
    static const std::filesystem::path root = makeAssetRoot(dir, 121);
    return root;
}

struct Device {
    sb::MemoryStore store;
};

struct Launch {
    sb::LocalAdService ads;
    sb::LocalAppServices app;
    sb::RecordingUrlOpener urls;
    sb::SceneLibrary lib;
    sb::World world;

    Launch(Device& d, const std::string& scene, sb::DependencyStatus deps = sb::DependencyStatus::Available,
           const std::filesystem::path& assets = assetRoot())
        : app(deps), lib(assets), world({&d.store, &ads, &app, &urls, &lib}) {
        world.loadSceneNow(scene);
        frames(1);
    }
    ~Launch() { app.join(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame();
    }
    void seconds(double s) { frames(framesFor(s)); }
    // Frames until a wait of `s` seconds, started before the first of them,
    // is over.
    static int framesFor(double s) { return static_cast<int>(std::ceil(s * 60 - 1e-6)); }

    // Any object of the scene by name, shown or hidden.
    sb::GameObject* object(const std::string& name) const {
        for (auto& o : world.objects())
            if (o->name == name && !o->destroyed()) return o.get();
        return nullptr;
    }
    bool shown(const std::string& name) const {
        auto* o = object(name);
        return o && o->activeInHierarchy();
    }
    template <class T>
    T* find() const {
        for (auto& o : world.objects())
            if (auto* c = o->get<T>()) return c;
        return nullptr;
    }
    int key(const std::string& k) const { return world.store().getInt(k); }
};

}  // namespace menutest
