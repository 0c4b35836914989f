// Fuzz target for the settings file: any bytes either load or are refused
// with an error naming the file; what loads holds only web addresses.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/services.h"
#include "services/game_settings.h"

namespace fs = std::filesystem;

namespace {
fs::path file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string dir = (base / "sbfuzz-settings-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    file = fs::path(dir) / "settings.json";
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(file.parent_path(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        GameSettings s = GameSettings::load(file);
        for (const std::string* url : {&s.privacyPolicy, &s.storeApp, &s.storeWeb, &s.otherGame})
            if (!sb::isWebAddress(*url)) std::abort();
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).find(file.string()) != 0) std::abort();
    }
    return 0;
}
