/*
 * Loads the front end from a shared module the first time it is asked for and keeps it for the
 * rest of the run.
 */
#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/front_end.h"
#include "app/install_paths.h"

namespace sb {

namespace {

namespace fs = std::filesystem;

const sdl::FrontEnd& load() {
    std::string why;
    for (const fs::path& place : modulePlaces(SB_FRONTEND_MODULE)) {
        std::error_code ec;
        // The first place that exists decides: a module there that fails to load ends the search.
        if (!fs::exists(place, ec)) continue;
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = dlerror();
            break;
        }
        using Entry = const sdl::FrontEnd* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(module, "stompball_front_end"));
        const sdl::FrontEnd* table = entry ? entry() : nullptr;
        // The size check turns away a module built with another FrontEnd layout.
        if (table && table->size == sizeof(sdl::FrontEnd)) return *table;  // kept loaded for the run
        why = place.string() + " is not this build's front end";
        dlclose(module);
        break;
    }
    if (why.empty()) why = SB_FRONTEND_MODULE " is neither beside the program nor in ../lib/stompball";
    throw std::runtime_error("cannot load the window front end: " + why);
}

}  // namespace

const sdl::FrontEnd& frontEnd() {
    // If load() throws, the static stays unset and the next call tries again.
    static const sdl::FrontEnd& table = load();
    return table;
}

}  // namespace sb
