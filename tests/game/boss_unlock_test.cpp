// Boss wins end to end: each arena's replay wins its fight at rating 3 and
// writes its ball unlock; a store holding those keys opens the character
// selection with the matching balls pressable, the chosen ball is the one
// that plays the next level, and the locked balls name the levels that open
// them.
#include <gtest/gtest.h>

#include "app/run.h"
#include "game/menu_world.h"
#include "level/gamemanger.h"
#include "menus/characterselection.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"

using menutest::Device;
using menutest::Launch;

namespace {

struct Arena {
    int level;
    const char* unlock;
    int ball;  // its locked choice in the character selection, 1..3
};
const Arena kArenas[] = {{15, "level15abc", 1}, {30, "level30abc", 2}, {45, "level45abc", 3}};

// The store a replay leaves behind, from a fresh install.
nlohmann::json playedStore(int level) {
    const std::string replay = sb::defaultAssetDir() + "/replays/clevel" + std::to_string(level) + ".replay";
    return sb::runHeadless(sb::parseArgs({"--headless", "--store", ":memory:", "--replay", replay}))["store"];
}

std::string wordsOf(const Launch& l, const std::string& panel) {
    std::string all;
    for (auto& o : l.world.objects())
        if (auto* t = o->get<sb::Text>())
            for (const sb::GameObject* p = o.get(); p; p = p->parent())
                if (p->name == panel) all += t->text + " ";
    return all;
}

}  // namespace

TEST(BossUnlock, AWonArenaOpensItsBallWhichThenPlaysTheNextLevel) {
    Device d;
    for (const Arena& a : kArenas) {
        SCOPED_TRACE("clevel" + std::to_string(a.level));
        const nlohmann::json s = playedStore(a.level);
        EXPECT_EQ(s["level" + std::to_string(a.level)], 3);
        ASSERT_EQ(s[a.unlock], 3);
        d.store.setInt(a.unlock, 3);
    }
    Launch l(d, "chselection");
    for (int k = 1; k <= 3; ++k) {
        const bool won = std::any_of(std::begin(kArenas), std::end(kArenas), [&](const Arena& a) { return a.ball == k; });
        SCOPED_TRACE("locked ball " + std::to_string(k));
        EXPECT_EQ(l.object("choice" + std::to_string(k + 3))->get<sb::Button>()->pressable, won);
        EXPECT_EQ(l.shown("lock" + std::to_string(k)), !won);
        EXPECT_NE(wordsOf(l, "p" + std::to_string(k)).find("level " + std::to_string(15 * k)), std::string::npos)
            << "its panel names the level that unlocks it";
    }
    for (const Arena& a : kArenas) {
        SCOPED_TRACE("ball of clevel" + std::to_string(a.level));
        Launch pick(d, "chselection");
        ASSERT_TRUE(sb::pressButtonNamed(pick.world, "choice" + std::to_string(a.ball + 3)));
        const int chosen = d.store.getInt("selection");
        EXPECT_EQ(chosen, characterselection::kStoredBall[a.ball + 2]);

        Launch level(d, "clevel1", sb::DependencyStatus::Available, SB_ASSET_DIR);
        level.seconds(0.5);
        auto* gm = GameManger::find(level.world);
        ASSERT_NE(gm, nullptr);
        const sb::GameObject* ball = level.world.findWithTag("p");
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->name, "p" + std::to_string(chosen)) << "the chosen ball plays";
        EXPECT_EQ(gm->player.get(), ball);
        EXPECT_EQ(level.world.findAllWithTag("p").size(), 1u) << "the other balls are gone";
    }
}
