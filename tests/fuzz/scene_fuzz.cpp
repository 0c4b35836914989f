// Fuzz target for the scene loader: a map file and one prefab, loaded into a
// world that then runs a few frames; the prefab is also made as a resource.
// Input: "<prefab name>\n<prefab JSON>\0<map JSON>". The prefab replaces the
// one of that name among the shipped prefabs for this input only.
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/scene_loader.h"
#include "platform/sdl/touch_controls.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/world.h"

namespace fs = std::filesystem;

namespace {

fs::path root;  // scratch asset folder: the shipped prefabs and the scene "fuzz"

void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A plain file name for the prefab, or "fuzz".
std::string prefabName(const std::string& line) {
    if (line.empty() || line.size() > 40) return "fuzz";
    for (char c : line)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '_') return "fuzz";
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sb::sdl::registerFrontendComponents();  // shipped prefabs hold front-end components too
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string dir = (base / "sbfuzz-scene-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    root = dir;
    fs::create_directories(root / "scenes");
    fs::copy(fs::path(SB_ASSET_DIR) / "prefabs", root / "prefabs");
    write(root / "scenes" / "build.json", R"({"scenes": ["fuzz"]})");
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string head = input.substr(0, split);
    const std::string map = split == std::string::npos ? std::string() : input.substr(split + 1);
    const std::size_t eol = head.find('\n');
    const std::string name = prefabName(head.substr(0, eol));
    const std::string prefab = eol == std::string::npos ? std::string() : head.substr(eol + 1);

    const fs::path prefabPath = root / "prefabs" / (name + ".json");
    const bool shipped = fs::exists(prefabPath);
    const std::string original = shipped ? read(prefabPath) : std::string();
    write(prefabPath, prefab);
    write(root / "scenes" / "fuzz.tmj", map);
    {
        sb::MemoryStore store;
        sb::LocalAdService ads;
        sb::LocalAppServices app;
        sb::RecordingUrlOpener urls;
        sb::SceneLibrary lib(root);
        sb::World world({&store, &ads, &app, &urls, &lib});
        world.loadSceneNow("fuzz");
        world.instantiateResource(name);
        for (int i = 0; i < 3; ++i) world.frame();
        app.join();
    }
    if (shipped) write(prefabPath, original);
    else fs::remove(prefabPath);
    return 0;
}
