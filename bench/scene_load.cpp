// Scene load: every shipped scene and generated scenes of 2000 and 5000
// objects, loaded and unloaded again and again in one world. A load counts
// until the end of the first frame, since shapes reach Box2D at the first
// physics step. A scene's first visit (its files read and parsed, its prefabs
// too) is timed in fresh data folders and worlds, ten times. Memory is read
// after 100, 500 and 1000 cycles of the shipped scenes: every allocation
// made through operator new is counted while it is held.
//   bench_scene_load            everything
//   bench_scene_load generated  only the generated scenes
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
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

// Counting is switched on for the memory part only, so it costs the timed
// loads nothing; blocks made before are not counted when they are freed.
bool counting = false;
std::atomic<long> liveBlocks{0}, liveBytes{0};

void* counted(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (!counting) return p;
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    liveBytes.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}

void uncounted(void* p) {
    if (!p) return;
    if (!counting) return std::free(p);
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

// A data folder's scenes plus an empty one, so a scene can be unloaded by
// loading nothing in its place.
class Folder final : public sb::SceneSource {
public:
    static constexpr const char* kEmpty = "(empty)";
    explicit Folder(const fs::path& root) : lib_(root), list_(lib_.buildList()) { list_.push_back(kEmpty); }
    const std::vector<std::string>& buildList() const override { return list_; }
    const std::vector<std::string>& scenes() const { return lib_.buildList(); }
    void build(sb::World& w, const std::string& name) override {
        if (name != kEmpty) lib_.build(w, name);
    }
    sb::GameObject* instantiateResource(sb::World& w, const std::string& name) override {
        return lib_.instantiateResource(w, name);
    }

private:
    sb::SceneLibrary lib_;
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
    std::vector<double> first;         // first visits, milliseconds
    std::vector<double> load, unload;  // later visits, milliseconds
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
        world.loadSceneNow(Folder::kEmpty);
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
    constexpr int kCols = 100, kWidth = 210;
    const int kHeight = std::max(50, count / kCols * 2 + 4);  // objects stand inside the map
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

// Loads `scene` for the first time `n` times, each in a fresh data folder
// reader and world, so every file is read and parsed again.
template <class MakeSource>
std::vector<double> firstVisits(const std::string& scene, int n, MakeSource makeSource) {
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        Services s;
        auto t0 = Clock::now();
        auto lib = makeSource();
        sb::World world({&s.store, &s.ads, &s.app, &s.urls, lib.get()});
        world.loadSceneNow(scene);
        world.frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!world.sceneError().empty()) throw std::runtime_error(world.sceneError());
    }
    return ms;
}

// Goal held by the first visits' median and the later loads' median alike.
bool printRow(const std::string& name, const Cycles& c, double goalMs) {
    const double first = median(c.first), load = median(c.load);
    const double worst = std::max(*std::max_element(c.load.begin(), c.load.end()),
                                  *std::max_element(c.first.begin(), c.first.end()));
    const bool ok = first <= goalMs && load <= goalMs;
    std::printf("%-26s %8zu %9.3f %9.3f %9.3f %9.3f %8.0f  %s\n", name.c_str(), c.objects, first, load,
                median(c.unload), worst, goalMs, verdict(ok));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const bool onlyGenerated = argc > 1 && std::string(argv[1]) == "generated";
    sb::sdl::registerFrontendComponents();  // shipped scenes hold front-end components too
    printMachine();
    std::printf("scene load: load + first frame, in one world; first visits: median of 10, each in a fresh data\n"
                "folder reader and world; later visits: median of 100 cycles of load, first frame and unload\n");
    std::printf("%-26s %8s %9s %9s %9s %9s %8s\n", "scene", "objects", "first ms", "load ms", "unload ms", "worst ms",
                "goal ms");
    auto fresh = [](const fs::path& root) { return [root] { return std::make_unique<Folder>(root); }; };
    bool allOk = true;
    if (!onlyGenerated) {
        Services s;
        Folder shipped(SB_ASSET_DIR);
        sb::World world({&s.store, &s.ads, &s.app, &s.urls, &shipped});
        for (auto& name : shipped.scenes()) {
            Cycles c = cycle(world, name, 100, [](int) {});
            c.first = firstVisits(name, 10, fresh(SB_ASSET_DIR));
            bool select = name == "menusence";  // the level select
            allOk = printRow(name, c, select ? 20 : 10) && allOk;
        }
    }

    for (auto [count, goal] : {std::pair{2000, 15.0}, std::pair{5000, 40.0}}) {
        const fs::path tmp =
            fs::temp_directory_path() / ("sb-bench-load-" + std::to_string(getpid()) + "-" + std::to_string(count));
        fs::create_directories(tmp / "scenes");
        fs::copy(fs::path(SB_ASSET_DIR) / "prefabs", tmp / "prefabs");
        std::ofstream(tmp / "scenes" / "build.json") << R"({"scenes": ["generated"]})";
        std::ofstream(tmp / "scenes" / "generated.tmj") << generatedMap(count).dump();
        {
            Services s;
            Folder lib(tmp);
            sb::World world({&s.store, &s.ads, &s.app, &s.urls, &lib});
            Cycles c = cycle(world, "generated", onlyGenerated ? 30 : 100, [](int) {});
            c.first = firstVisits("generated", 10, fresh(tmp));
            allOk = printRow("generated (" + std::to_string(count) + " objects)", c, goal) && allOk;
        }
        std::error_code ec;
        fs::remove_all(tmp, ec);
    }
    std::printf("goal: every scene's first visits and later loads within its goal   %s\n", verdict(allOk));
    if (onlyGenerated) return 0;

    // The world keeps the name of every scene it loaded (the run summary lists
    // them): that list grows by design and is shown apart from the rest.
    std::printf("\nmemory across 1000 load/unload cycles of every shipped scene\n");
    std::printf("%8s %12s %12s %14s %10s   %s\n", "cycles", "blocks held", "KiB held", "load list KiB", "RSS MiB",
                "scene");
    counting = true;
    Services s;
    Folder shipped(SB_ASSET_DIR);
    sb::World world({&s.store, &s.ads, &s.app, &s.urls, &shipped});
    bool flat = true;
    for (auto& name : shipped.scenes()) {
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
