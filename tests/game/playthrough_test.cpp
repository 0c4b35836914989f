// Every level with a replay is finished by it, with all fifteen stars, on a
// fresh install. Replays are found by name: assets/replays/clevelN.replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "app/run.h"
#include "platform/scene_loader.h"

namespace {

namespace fs = std::filesystem;

struct LevelReplay {
    int level;
    std::string path;
};

std::vector<LevelReplay> levelReplays() {
    std::vector<LevelReplay> out;
    const std::regex name(R"(clevel(\d+)\.replay)");
    for (auto& e : fs::directory_iterator(sb::defaultAssetDir() + "/replays")) {
        std::smatch m;
        std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) out.push_back({std::stoi(m[1]), e.path().string()});
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.level < b.level; });
    return out;
}

}  // namespace

TEST(Playthrough, EveryLevelIsFinishedByItsReplayWithRatingThree) {
    auto replays = levelReplays();
    ASSERT_FALSE(replays.empty());
    sb::SceneLibrary lib(sb::defaultAssetDir());
    const auto& list = lib.buildList();
    auto listed = [&](const std::string& s) { return std::find(list.begin(), list.end(), s) != list.end(); };
    for (auto& r : replays) {
        const std::string scene = "clevel" + std::to_string(r.level);
        SCOPED_TRACE(scene);
        EXPECT_TRUE(listed(scene));
        nlohmann::json s = sb::runHeadless(sb::parseArgs({"--headless", "--store", ":memory:", "--replay", r.path}));
        EXPECT_EQ(s["scene_loads"][0], scene);
        EXPECT_EQ(s["store"]["level" + std::to_string(r.level)], 3) << s.dump();
        // Completion goes on to the next level once it exists (or to the
        // level select after each thirtieth).
        const std::string next = r.level % 30 == 0 ? "menusence" : "clevel" + std::to_string(r.level + 1);
        if (listed(next)) {
            EXPECT_EQ(s["scene_loads"].back(), next);
        }
    }
}
