// The lives: held at five by addlive, refilled by the older level menu, and the
// lives display of the level select.
#include <gtest/gtest.h>

#include "game/menu_world.h"
#include "menus/addlive.h"
#include "menus/getlives.h"
#include "menus/menucontroller.h"
#include "platform/presentation.h"

using menutest::Device;
using menutest::Launch;

// Checks who may change the count of lives. The tests build the components by hand in a plain
// level scene or find them in the level select, run a few frames and read the stored count back.
// addlive decides by the count it read when it was created: a 0 makes it hold five from then on,
// so 0 becomes 5, spending 2 gives 3, and the next frames bring back 5. Created at 5, it lets all
// five be spent.
TEST(MenuLives, AddliveHoldsFiveOnlyWhenCreatedWithNone) {
    struct Case { int atCreation; int spent; int after; };
    const std::vector<Case> cases = {
        {0, 0, 5},   // a fresh install gets five
        {0, 2, 5},   // a life spent in that scene is given back at the next physics step
        {3, 1, 2},   // any other count is left alone
        {-1, 0, -1},
        {5, 5, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.atCreation);
        Device d;
        d.store.setInt("totallives", c.atCreation);
        Launch l(d, "clevel1");
        l.world.createObject("lives")->add<addlive>();
        EXPECT_EQ(l.find<addlive>()->gettotallives, c.atCreation);
        l.frames(2);
        // Spends from the count as it stands now, after addlive has had two frames to act on it.
        l.world.store().setInt("totallives", l.key("totallives") - c.spent);
        l.frames(2);
        EXPECT_EQ(l.key("totallives"), c.after);
    }
}

TEST(MenuLives, TheOlderLevelMenuRefillsAndLoadsItsScenesAtOnce) {
    Device d;
    d.store.setInt("totallives", 1);
    for (const char* k : {"star", "checkpointvalue", "counterc1", "totalstarnew"}) d.store.setInt(k, 7);
    Launch l(d, "clevel1");
    auto* menu = l.world.createObject("menu")->add<menucontroller>();
    EXPECT_EQ(l.key("totallives"), 5);
    for (const char* k : {"star", "checkpointvalue", "counterc1"}) EXPECT_EQ(l.key(k), 0) << k;
    EXPECT_EQ(l.key("totalstarnew"), 7) << "the total is the level select's business";
    // First, middle and last handler of this menu; there is none for level 25. Each must load its
    // scene within one frame, without the wait and adverts of the level select.
    for (int n : {1, 7, 24}) {
        Launch run(d, "clevel1");
        auto* m = run.world.createObject("menu")->add<menucontroller>();
        run.ads.calls.clear();
        ASSERT_TRUE(m->invoke("level" + std::to_string(n)));
        run.frames(1);
        EXPECT_EQ(run.world.sceneName(), "hlevel" + std::to_string(n));
        EXPECT_TRUE(run.ads.calls.empty());
    }
    EXPECT_FALSE(menu->invoke("level25"));
}

TEST(MenuLives, TheLevelSelectShowsAFullSetOfLives) {
    Device d;
    Launch l(d, "menusence");
    auto* lives = l.find<getlives>();
    ASSERT_NE(lives, nullptr);
    auto* anim = lives->gameObject().get<sb::Animator>();
    EXPECT_EQ(lives->amin.get(), anim) << "it takes its own object's animator";
    // The parameter must have been set, so that the 0 read next is a written value.
    EXPECT_EQ(anim->integers().count("life"), 1u);
    EXPECT_EQ(anim->getInteger("life"), 0);
    EXPECT_TRUE(lives->ftime && lives->stime && lives->ttime && lives->fourtime);
    EXPECT_TRUE(lives->invoke("myfuction"));
    EXPECT_EQ(l.key("totallives"), 5);
}
