// A fresh install walked through the menus: main menu, level select, level 1
// finished, back to the level select, another ball, level 1 with that ball.
// The replay is written by tools/make_walkthrough.py from clevel1.replay.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/run.h"
#include "menus/menulevel.h"
#include "platform/presentation.h"
#include "platform/replay.h"
#include "platform/scene_loader.h"
#include "platform/sdl/touch_controls.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "support/test_world.h"

namespace {

const std::string kReplay = std::string(SB_ASSET_DIR) + "/replays/star-walkthrough.replay";

bool listed(const std::string& scene) {
    sb::SceneLibrary lib(SB_ASSET_DIR);
    const auto& list = lib.buildList();
    return std::find(list.begin(), list.end(), scene) != list.end();
}

}  // namespace

TEST(MenuWalkthrough, AFreshInstallFromTheMainMenuThroughLevelOneAndTheBallChoice) {
    nlohmann::json s = sb::runHeadless(sb::parseArgs({"--headless", "--store", ":memory:", "--replay", kReplay}));

    // Level 1 finished moves on to level 2 where that scene exists; the pause
    // menu leads back from wherever the player stands.
    const bool next = listed("clevel2");
    std::vector<std::string> loads = {"star", "menusence", "clevel1"};
    if (next) loads.push_back("clevel2");
    for (const char* scene : {"menusence", "chselection", "menusence", "clevel1"}) loads.push_back(scene);
    EXPECT_EQ(s["scene_loads"], nlohmann::json(loads));

    std::vector<std::string> ads = {
        "hide_banners",                                          // the main menu opens
        "rect_bottom_left", "rect_bottom_right",                 // play: the hand-over
        "interstitial1", "rect_bottom_left", "rect_bottom_right",  // level 1 starts
        "hide_banners",                                          // in the level
        "interstitial1",                                         // level 1 completed
    };
    if (next) ads.push_back("hide_banners");                     // level 2 opens
    for (const char* a : {"banner_top_left", "rect_bottom_left", "rect_bottom_right", "interstitial2",  // pause
                          "hide_banners",                                              // back to the menu
                          "hide_banners",                                              // the ball choice opens
                          "rect_bottom_left", "rect_bottom_right",                     // play
                          "interstitial1", "rect_bottom_left", "rect_bottom_right",    // level 1 again
                          "hide_banners"})
        ads.push_back(a);
    EXPECT_EQ(s["ads"], nlohmann::json(ads));
    EXPECT_EQ(s["ads_total"], ads.size());

    const auto& store = s["store"];
    EXPECT_EQ(store["level1"], 3) << "all fifteen stars";
    EXPECT_EQ(store["totalstarnew"], 3) << "the level select counted it";
    EXPECT_EQ(store["selection"], 3) << "the second ball of the choice is ball 3";
    EXPECT_EQ(store["totallives"], 5);
    EXPECT_EQ(store["levelselection"], 2);
    EXPECT_EQ(s["scene"], "clevel1");
}

TEST(MenuWalkthrough, TheReturningLevelSelectOpensLevelTwoAndTheLevelShowsTheChosenBall) {
    sb::sdl::registerFrontendComponents();
    sb::Replay replay = sb::Replay::load(kReplay);
    sbtest::TestWorld tw(SB_ASSET_DIR);
    sb::World& world = *tw;
    world.loadSceneNow(replay.scene);
    sb::ReplayPlayer player(replay);

    int menuVisits = 0;
    bool checkMenu = false;
    std::string last = world.sceneName();
    for (uint64_t frame = 0; frame <= replay.endFrame + 60; ++frame) {
        player.apply(world, frame);
        world.frame();
        if (checkMenu) {  // the level select has opened once since it loaded
            checkMenu = false;
            auto button = [&](int level) { return world.findByName(menulevel::buttonName(level))->get<sb::Button>(); };
            EXPECT_TRUE(button(2)->pressable) << "level 2 opened by the rating of level 1";
            EXPECT_FALSE(button(3)->pressable);
            EXPECT_NE(world.findByName(menulevel::starName(1, 3)), nullptr) << "level 1 shows three stars";
        }
        if (world.sceneName() == last) continue;
        last = world.sceneName();
        if (last == "menusence" && ++menuVisits == 2) checkMenu = true;
    }
    EXPECT_EQ(menuVisits, 3);
    ASSERT_EQ(world.sceneName(), "clevel1");
    auto balls = world.findAllWithTag("p");
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->name, "p3");
    EXPECT_EQ(balls[0]->get<sb::SpriteRenderer>()->sprite, "ball3");
    tw.app.join();
}
