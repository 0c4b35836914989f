// Scene load: every shipped scene and a generated 2000-object scene loaded
// and unloaded again and again in one world. A load counts until the end of
// the first frame, since shapes reach Box2D at the first physics step. Memory
// is read after 100, 500 and 1000 cycles of the shipped scenes: every
// allocation made through operator new is counted while it is held.
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "measure.h"
#include "platform/scene_loader.h"
#include "platform/sdl/touch_controls.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/world.h"

using namespace sbbench;
namespace fs = std::filesystem;

namespace {

std::atomic<long> liveBlocks{0}, liveBytes{0};

void* counted(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    liveBytes.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}

void uncounted(void* p) {
    if (!p) return;
    liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    liveBytes.fetch_sub(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }

namespace {

// The library's scenes plus an empty one, so a scene can be unloaded by
// loading nothing in its place.
class WithEmptyScene final : public sb::SceneSource {
public:
    static constexpr const char* kEmpty = "(empty)";
    explicit WithEmptyScene(sb::SceneLibrary& lib) : lib_(lib), list_(lib.buildList()) { list_.push_back(kEmpty); }
    const std::vector<std::string>& buildList() const override { return list_; }
    void build(sb::World& w, const std::string& name) override {
        if (name != kEmpty) lib_.build(w, name);
    }
    sb::GameObject* instantiateResource(sb::World& w, const std::string& name) override {
        return lib_.instantiateResource(w, name);
    }

private:
    sb::SceneLibrary& lib_;
    std::vector<std::string> list_;
};

// Adverts as the game shows them: nothing kept. (The local stand-in records
// every call, which would grow with each load of a scene that shows one.)
class SilentAds final : public sb::AdService {
public:
    void showInterstitial1() override {}
    void showInterstitial2() override {}
    void showBannerTopLeft() override {}
    void showRectBannerBottomLeft() override {}
    void showRectBannerBottomRight() override {}
    void hideAllBanners() override {}
};

struct Services {
    sb::MemoryStore store;
    SilentAds ads;
    sb::LocalAppServices app;
    sb::RecordingUrlOpener urls;
};

struct Cycles {
    std::vector<double> load, unload;  // milliseconds
    std::size_t objects = 0;
};

// Loads `scene` and runs its first frame, then unloads it, `n` times.
// `each` runs after every cycle with the cycle's number.
template <class Each>
Cycles cycle(sb::World& world, const std::string& scene, int n, Each each) {
    Cycles c;
    c.load.reserve(static_cast<std::size_t>(n));  // so the figures themselves hold no more memory as they come
    c.unload.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        auto t0 = Clock::now();
        world.loadSceneNow(scene);
        world.frame();
        auto t1 = Clock::now();
        if (!world.sceneError().empty()) throw std::runtime_error(world.sceneError());
        c.objects = world.objects().size();
        world.loadSceneNow(WithEmptyScene::kEmpty);
        auto t2 = Clock::now();
        c.load.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        c.unload.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        each(i);
    }
    return c;
}

// A map of `count` objects from the shipped prefabs on a floor of tiles:
// crates with a mass set by property, rocks, and sloped ground lines.
nlohmann::json generatedMap(int count) {
    using nlohmann::json;
    constexpr int kCols = 100, kWidth = 210, kHeight = 50;
    json data = json::array();
    for (int r = 0; r < kHeight; ++r)
        for (int c = 0; c < kWidth; ++c) data.push_back(r == kHeight - 1 ? 1 : 0);
    json objects = json::array();
    for (int i = 0; i < count; ++i) {
        const double x = 64.0 + 64.0 * (i % kCols), y = 64.0 + 64.0 * (i / kCols);
        json o = {{"id", i + 1}, {"name", "o" + std::to_string(i)}, {"x", x}, {"y", y}, {"rotation", 0}};
        switch (i % 5) {
            case 0:
            case 1:
                o["type"] = "crate";
                o["width"] = 32;
                o["height"] = 32;
                o["properties"] = {{{"name", "Body.mass"}, {"type", "float"}, {"value", 1 + i % 4}}};
                break;
            case 2:
            case 3:
                o["type"] = "rock";
                o["point"] = true;
                break;
            default:
                o["type"] = "groundline";
                o["polyline"] = {{{"x", 0}, {"y", 0}}, {{"x", 24}, {"y", -8}}, {{"x", 48}, {"y", -8}}};
        }
        objects.push_back(o);
    }
    return {{"type", "map"}, {"orientation", "orthogonal"}, {"width", kWidth}, {"height", kHeight},
            {"tilewidth", 32}, {"tileheight", 32},
            {"layers", {{{"type", "tilelayer"}, {"name", "terrain"}, {"width", kWidth}, {"height", kHeight}, {"data", data}},
                        {{"type", "objectgroup"}, {"name", "objects"}, {"objects", objects}}}}};
}

void printRow(const std::string& name, const Cycles& c, double goalMs) {
    double load = median(c.load);
    std::printf("%-28s %8zu %11.3f %11.3f %11.3f %9.0f  %s\n", name.c_str(), c.objects, load, median(c.unload),
                *std::max_element(c.load.begin(), c.load.end()), goalMs, verdict(load < goalMs));
}

}  // namespace

int main() {
    sb::sdl::registerFrontendComponents();  // shipped scenes hold front-end components too
    printMachine();
    std::printf("scene load: load + first frame, then unload, in one world; medians of 100 cycles\n");
    std::printf("%-28s %8s %11s %11s %11s %9s\n", "scene", "objects", "load ms", "unload ms", "worst ms", "goal ms");

    sb::SceneLibrary shipped(SB_ASSET_DIR);
    {
        Services s;
        WithEmptyScene scenes(shipped);
        sb::World world({&s.store, &s.ads, &s.app, &s.urls, &scenes});
        for (auto& name : shipped.buildList()) {
            bool select = name == "menusence";  // the level select
            printRow(name, cycle(world, name, 100, [](int) {}), select ? 20 : 10);
        }
    }

    const fs::path tmp = fs::temp_directory_path() / ("sb-bench-load-" + std::to_string(getpid()));
    fs::create_directories(tmp / "scenes");
    fs::copy(fs::path(SB_ASSET_DIR) / "prefabs", tmp / "prefabs");
    std::ofstream(tmp / "scenes" / "build.json") << R"({"scenes": ["generated"]})";
    std::ofstream(tmp / "scenes" / "generated.tmj") << generatedMap(2000).dump();
    {
        sb::SceneLibrary lib(tmp);
        Services s;
        WithEmptyScene scenes(lib);
        sb::World world({&s.store, &s.ads, &s.app, &s.urls, &scenes});
        printRow("generated (2000 objects)", cycle(world, "generated", 100, [](int) {}), 25);
    }
    std::error_code ec;
    fs::remove_all(tmp, ec);

    // The world keeps the name of every scene it loaded (the run summary lists
    // them): that list grows by design and is shown apart from the rest.
    std::printf("\nmemory across 1000 load/unload cycles of every shipped scene\n");
    std::printf("%8s %12s %12s %14s %10s   %s\n", "cycles", "blocks held", "KiB held", "load list KiB", "RSS MiB",
                "scene");
    Services s;
    WithEmptyScene scenes(shipped);
    sb::World world({&s.store, &s.ads, &s.app, &s.urls, &scenes});
    bool flat = true;
    for (auto& name : shipped.buildList()) {
        long blocksAt[2] = {};
        double bytesAt[2] = {};  // at cycles 100 and 500
        cycle(world, name, 1000, [&](int i) {
            if (i != 100 && i != 500 && i != 1000) return;
            const auto& loads = world.sceneLoads();
            const double list = static_cast<double>(loads.capacity() * sizeof(std::string));
            const long blocks = liveBlocks.load() - 1;  // the load list is one block
            const double bytes = static_cast<double>(liveBytes.load()) - list;
            std::printf("%8d %12ld %12.1f %14.1f %10.2f   %s\n", i, blocks, bytes / 1024, list / 1024, residentMiB(),
                        name.c_str());
            if (i < 1000) {
                blocksAt[i == 500] = blocks;
                bytesAt[i == 500] = bytes;
                return;
            }
            std::printf("held from cycle 100: %+ld blocks, %+.1f bytes per cycle; from cycle 500: %+ld blocks, "
                        "%+.1f bytes per cycle\n",
                        blocks - blocksAt[0], (bytes - bytesAt[0]) / 900, blocks - blocksAt[1], (bytes - bytesAt[1]) / 500);
            flat = flat && blocks == blocksAt[1] && bytes <= bytesAt[1];
        });
    }
    std::printf("goal: from cycle 500 to 1000 memory does not grow (same blocks, same bytes)   %s\n", verdict(flat));
    return 0;
}
