// Every replay the game and the test suite hold gives the same summary on two
// runs in a row. A replay plays against the nearest folder above it holding
// scenes/build.json.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/run.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> replays() {
    std::vector<fs::path> found;
    for (const fs::path& root : {fs::path(SB_ASSET_DIR), fs::path(SB_TEST_DIR)})
        for (auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().extension() == ".replay") found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found;
}

fs::path assetsFor(const fs::path& replay) {
    for (fs::path p = replay.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
        if (fs::exists(p / "scenes" / "build.json")) return p;
    return {};
}

}  // namespace

TEST(Determinism, EveryReplayGivesTheSameSummaryTwice) {
    const auto all = replays();
    ASSERT_FALSE(all.empty()) << "no replays found";
    for (const fs::path& replay : all) {
        SCOPED_TRACE(replay.string());
        const fs::path assets = assetsFor(replay);
        ASSERT_FALSE(assets.empty()) << "no scenes/build.json above the replay";
        const auto opt = sb::parseArgs(
            {"--headless", "--assets", assets.string(), "--store", ":memory:", "--replay", replay.string()});
        const std::string first = sb::runHeadless(opt).dump();
        EXPECT_EQ(sb::runHeadless(opt).dump(), first);
    }
}
