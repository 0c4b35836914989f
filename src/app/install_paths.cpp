/*
 * Works out the data and module folders from the running program's path, so an installed tree can
 * be moved whole.
 */
#include "app/install_paths.h"

#include <cstdlib>

namespace sb {

namespace fs = std::filesystem;

fs::path programDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::string defaultAssetDir() {
    if (const char* env = std::getenv("STOMPBALL_ASSETS"); env && *env) return env;
    const fs::path dir = programDir();
    if (dir.empty()) return "assets";
    // For /usr/bin/stompball this gives /usr/share/stompball/assets.
    const fs::path installed = dir.parent_path() / "share" / "stompball" / "assets";
    std::error_code ec;
    // A folder counts only if it holds scenes/build.json; an empty assets folder is passed over.
    for (const fs::path& p : {installed, dir / "assets"})
        if (fs::is_regular_file(p / "scenes" / "build.json", ec)) return p.string();
    return installed.string();
}

std::vector<fs::path> modulePlaces(const std::string& file) {
    const fs::path dir = programDir();
    if (dir.empty()) return {file};
    return {dir / file, dir.parent_path() / "lib" / "stompball" / file};
}

}  // namespace sb
