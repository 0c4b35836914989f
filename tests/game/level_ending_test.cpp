// What a level's end tells the player: the stars taken and the rating they
// earn, its stars popping in with a note each, and that the lives ran out
// before the level select opens. Played on the game's own first level.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/gamemanger.h"
#include "level/levelresult.h"
#include "platform/ui.h"
#include "support/test_world.h"

namespace {

struct Level1 {
    sbtest::TestWorld w{SB_ASSET_DIR};
    Level1() {
        w->loadSceneNow("clevel1");
        w.seconds(0.3);
    }
    GameManger& gm() { return *GameManger::find(*w); }
    levelresult& result() { return *gm().result.get(); }
    sb::GameObject* named(const std::string& parent, const std::string& name) {
        for (auto& o : w->objects())
            if (o->name == name && o->parent() && o->parent()->name == parent && !o->destroyed()) return o.get();
        return nullptr;
    }
    std::string text(const std::string& parent, const std::string& name) { return named(parent, name)->get<sb::Text>()->text; }
    int played(const std::string& clip) {
        auto& p = w->audio().played();
        return static_cast<int>(std::count(p.begin(), p.end(), clip));
    }
};

}  // namespace

TEST(LevelEnding, CompletionShowsTheStarsTakenAndPopsInTheRatingOneStarAtATime) {
    struct Case { int stars, rating; };
    for (const Case c : {Case{15, 3}, Case{12, 2}, Case{7, 1}, Case{4, 0}}) {
        SCOPED_TRACE(c.stars);
        Level1 l;
        l.w.store.setInt("star", c.stars);
        l.w.frames(1);
        l.gm().levelcomplete();
        sb::GameObject* panel = l.named("ending", "complete");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(l.text("complete", "stars"), std::to_string(c.stars) + " / 15 stars");
        EXPECT_EQ(l.text("hud", "stars"), std::to_string(c.stars) + " / 15") << "the count keeps what was taken";
        EXPECT_EQ(l.result().starsShown(), 0);
        l.w.seconds(0.5);
        EXPECT_EQ(l.result().starsShown(), std::min(c.rating, 1));
        l.w.seconds(0.8);  // 1.3 s in: every star is out, before the fade at 1.5 s
        EXPECT_EQ(l.result().starsShown(), c.rating);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(l.played("rating" + std::to_string(k)), k <= c.rating ? 1 : 0) << k;
        EXPECT_EQ(l.w.store.getInt("star"), 0) << "the attempt's keys are cleared as before";
    }
}

TEST(LevelEnding, ARatingStarOvershootsAndSettles) {
    EXPECT_EQ(levelresult::popScale(-0.1f), 0);
    EXPECT_GT(levelresult::popScale(0.17f), 1.2f);
    EXPECT_EQ(levelresult::popScale(1), 1);
    EXPECT_EQ(levelresult::ratingFor(15), 3);
    EXPECT_EQ(levelresult::ratingFor(10), 2);
    EXPECT_EQ(levelresult::ratingFor(9), 1);
    EXPECT_EQ(levelresult::ratingFor(4), 0);
}

TEST(LevelEnding, TheLastLifeLostSaysSoBeforeTheLevelSelectOpens) {
    for (int lives : {1, 3}) {
        SCOPED_TRACE(lives);
        Level1 l;
        l.w.store.setInt("totallives", lives);
        l.gm().Die();
        sb::GameObject* out = l.named("ending", "outoflives");
        ASSERT_NE(out, nullptr);
        l.w.seconds(0.7);
        EXPECT_FALSE(out->activeSelf()) << "not before the life is spent";
        l.w.seconds(0.3);
        EXPECT_EQ(out->activeSelf(), lives == 1);
        // Over the fade, so it can be read as the screen goes dark.
        EXPECT_TRUE(out->parent()->get<sb::Canvas>()->overFade);
        l.w.seconds(1);
        EXPECT_EQ(l.w->sceneName(), lives == 1 ? "menusence" : "clevel1");
    }
}
