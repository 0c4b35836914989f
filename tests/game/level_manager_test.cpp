// The level manager: level start, pushes, death and lives, stomp rewards,
// rating, skip and routing.
#include <gtest/gtest.h>

#include "game/level_fixture.h"

using leveltest::Level;
using leveltest::LevelSetup;

TEST(LevelStart, KeepsTheChosenBallAndCameraAndRemovesTheOthers) {
    // 0 is what a store without the key gives and 7 lies just past the last ball; both must leave
    // the scene alone.
    for (int selection : {0, 1, 3, 6, 7}) {
        Level l;
        l.store.setInt("selection", selection);
        l.load();
        // One more frame, so that the removals ordered at the start are done before the lookups.
        l.frames(1);
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE("selection " + std::to_string(selection) + ", ball " + std::to_string(k + 1));
            bool known = selection >= 1 && selection <= 6;
            if (!known) {
                // Nothing is switched on or removed: the scene's own choice stays.
                EXPECT_EQ(l.balls[k]->activeSelf(), k == 0);
                EXPECT_EQ(l.cams[k]->activeSelf(), k == 0);
                continue;
            }
            bool chosen = k + 1 == selection;
            EXPECT_EQ(l.world.findByName("ball" + std::to_string(k + 1)) != nullptr, chosen);
            EXPECT_EQ(l.world.findByName("cam" + std::to_string(k + 1)) != nullptr, chosen);
        }
    }
}

TEST(LevelStart, ShowsLabelAndLivesFillsTheHeartsAndHidesTheBanners) {
    Level l;
    l.store.setInt("totallives", 4);
    // A leftover of 1 from an earlier attempt must not survive: each level start refills life1 to
    // 3.
    l.store.setInt("life1", 1);
    l.load();
    EXPECT_EQ(l.label->text, "Level 7");
    EXPECT_EQ(l.livestext->text, "4");
    EXPECT_EQ(l.key("life1"), 3);
    EXPECT_EQ(l.heartsShown(), 3);
    EXPECT_EQ(l.ads.calls, std::vector<std::string>{"hide_banners"});
    EXPECT_EQ(l.gm->psoure.get(), l.manager->get<sb::AudioSource>());
    // Only the bounds are checked here. Tests whose adverts depend on these two values set them
    // after load(), when the manager exists and has made its own choice.
    EXPECT_GE(l.gm->range, 1);
    EXPECT_LE(l.gm->range, 3);
    EXPECT_GE(l.gm->range3, 1);
    EXPECT_LE(l.gm->range3, 2);
    EXPECT_EQ(l.gm->player.get(), nullptr) << "the ball is found 0.2 s after the start";
    l.seconds(0.2);
    EXPECT_EQ(l.gm->player.get(), l.balls[0]);
    EXPECT_EQ(l.gm->playerscript.get(), l.balls[0]->get<CatControl>());
}

TEST(LevelStart, SkipButtonIsPressableWithTwoLivesOrWithOneAfterThreeFailures) {
    struct Case { int lives, failures; bool pressable; };
    // With two lives the failures do not matter; with one life {1, 3} and {1, 2} stand on either
    // side of the limit. No lives, or three and more, keep the button off however many failures
    // there are.
    for (Case c : {Case{2, 0, true}, Case{2, 7, true}, Case{1, 3, true}, Case{1, 9, true}, Case{1, 2, false},
                   Case{3, 5, false}, Case{4, 0, false}, Case{5, 9, false}, Case{0, 5, false}}) {
        Level l;
        // Both keys go in before load(), because the manager decides about the button at its
        // start.
        l.store.setInt("totallives", c.lives);
        l.store.setInt("fails7", c.failures);
        l.load();
        EXPECT_EQ(l.skip->pressable, c.pressable) << c.lives << " lives, " << c.failures << " failures";
    }
}

TEST(LevelPushes, ThreeOnTheGroundTakeTwoHeartsThenKill) {
    Level l;
    l.store.setInt("totallives", 5);
    l.load();
    l.settle();
    l.setGround(true);

    l.gm->OnZombiePush();
    EXPECT_EQ(l.pose(), 2);
    EXPECT_TRUE(l.frozen());
    EXPECT_FALSE(l.hearts[2]->activeSelf());
    EXPECT_EQ(l.key("life1"), 3) << "the heart is taken 0.3 s later";
    EXPECT_EQ(l.world.audio().played().back(), "push");
    // The push lasts 18 frames: after 17 the ball is still frozen, and the 18th lowers life1,
    // changes the pose to 3 and gives control back.
    l.frames(17);
    EXPECT_TRUE(l.frozen());
    l.frames(1);
    EXPECT_TRUE(l.unfrozen());
    EXPECT_EQ(l.pose(), 3);
    EXPECT_EQ(l.key("life1"), 2);

    // Half a second more keeps this push clear of the first; overlapping pushes have a test of
    // their own below.
    l.seconds(0.5);
    l.gm->OnZombiePush();
    EXPECT_FALSE(l.hearts[1]->activeSelf());
    EXPECT_TRUE(l.hearts[0]->activeSelf());
    l.seconds(0.3);
    EXPECT_EQ(l.key("life1"), 1);
    EXPECT_TRUE(l.unfrozen());

    l.seconds(0.5);
    l.gm->OnZombiePush();
    EXPECT_EQ(l.heartsShown(), 0);
    // The last heart does not wait 0.3 s: life1 goes from 1 to 0 and the death begins within the
    // same call.
    EXPECT_EQ(l.key("life1"), 0);
    EXPECT_TRUE(l.gm->myfristtime);
    EXPECT_EQ(l.pose(), 6);
}

TEST(LevelPushes, GroundTestDecidesPerOperation) {
    struct Case { const char* op; bool onGround; int lifeAfter; };
    // OnZombiePush and OnZombiePush2 do nothing in the air, while OnZombiePush1 works there too.
    // OnZombiePush2 takes two hearts at once, from 3 to 1.
    for (Case c : {Case{"OnZombiePush", false, 3}, Case{"OnZombiePush", true, 2}, Case{"OnZombiePush1", false, 2},
                   Case{"OnZombiePush1", true, 2}, Case{"OnZombiePush2", false, 3}, Case{"OnZombiePush2", true, 1}}) {
        Level l;
        l.load();
        l.settle();
        l.setGround(c.onGround);
        l.gm->invoke(c.op);
        // 24 frames, past the 18 after which life1 catches up with the hearts shown.
        l.seconds(0.4);
        EXPECT_EQ(l.key("life1"), c.lifeAfter) << c.op << (c.onGround ? " on the ground" : " in the air");
        EXPECT_EQ(l.heartsShown(), c.lifeAfter) << c.op;
        EXPECT_FALSE(l.gm->myfristtime);
    }
}

TEST(LevelPushes, HeartsShownAlwaysMatchTheHeartsLeft) {
    struct Case {
        const char* name;
        std::vector<const char*> pushes;  // all within 0.3 s, from three hearts
        int heartsShown;
        bool dies;
    };
    std::vector<Case> cases = {
        {"a double push at three hearts", {"OnZombiePush2"}, 1, false},
        {"a double push at two hearts kills", {"OnZombiePush", "OnZombiePush2"}, 0, true},
        {"two quick pushes take two hearts", {"OnZombiePush", "OnZombiePush"}, 1, false},
        {"a third quick push kills", {"OnZombiePush", "OnZombiePush", "OnZombiePush"}, 0, true},
        {"a push after a double push kills", {"OnZombiePush2", "OnZombiePush1"}, 0, true},
    };
    for (auto& c : cases) {
        Level l;
        l.load();
        l.settle();
        l.setGround(true);
        for (const char* op : c.pushes) {
            l.gm->invoke(op);
            // With three frames between them, a third push comes 6 frames after the first, before
            // the 18 frames of that one are over. life1 still reads 3 then, so going by it alone
            // would overlook the hearts already taken.
            l.frames(3);
        }
        EXPECT_EQ(l.heartsShown(), c.heartsShown) << c.name;
        EXPECT_EQ(l.gm->myfristtime, c.dies) << c.name;
        l.seconds(0.5);
        EXPECT_EQ(l.heartsShown(), c.heartsShown) << c.name;
        // After a death the two numbers need not agree: Die() at three hearts shows none and
        // leaves life1 at 2.
        if (!c.dies) {
            EXPECT_EQ(l.key("life1"), c.heartsShown) << c.name;
        }
    }
}

TEST(LevelPushes, APushWaitingWhenTheBallDiesLeavesItFrozenAndDying) {
    Level l;
    l.load();
    l.settle();
    l.setGround(true);
    l.gm->OnZombiePush();
    // Die() comes at frame 6 and the checks at frame 24, past frame 18 where the push would have
    // ended. A push that still finished would show here as a moving ball with pose 3.
    l.frames(6);
    l.gm->Die();
    l.seconds(0.3);
    EXPECT_TRUE(l.frozen()) << "the dying ball must not roll or jump";
    EXPECT_EQ(l.pose(), 6);
}

TEST(LevelDeath, SpendsALifeShowsTheAdvertAndReloadsOrLeaves) {
    struct Case { int livesBefore; int range; std::vector<std::string> ads; const char* next; };
    // With lives left after the death, range 1 and 3 show interstitial1 and 2 shows nothing. On
    // the last life it is range 2 that shows interstitial2, and 3 shows nothing. Starting from 0
    // the count goes to -1, which leads to menusence as well.
    std::vector<Case> cases = {
        {5, 1, {"interstitial1"}, "clevel7"},
        {4, 2, {}, "clevel7"},
        {3, 3, {"interstitial1"}, "clevel7"},
        {2, 2, {}, "clevel7"},
        {1, 2, {"interstitial2"}, "menusence"},
        {1, 3, {}, "menusence"},
        {0, 2, {}, "menusence"},  // a fresh install
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.livesBefore) + " lives, range " + std::to_string(c.range));
        Level l;
        l.store.setInt("totallives", c.livesBefore);
        l.store.setInt("fails7", 2);
        l.load();
        l.settle();
        // Set by hand once the level has started, so the advert does not hang on the value chosen
        // at the start.
        l.gm->range = c.range;
        sb::GameObject* ball = l.ball();
        l.gm->Die();
        EXPECT_EQ(l.key("life1"), 2);
        EXPECT_EQ(l.heartsShown(), 0);
        EXPECT_TRUE(l.frozen());
        EXPECT_EQ(l.pose(), 6);
        EXPECT_EQ(l.world.audio().played().back(), "die");
        if (auto* blast = ball->getByName("beactive")) {
            EXPECT_TRUE(blast->enabled());
        }

        // The death runs in three steps: the fade at frame 18 (0.3 s), the lost life and the fall
        // at frame 48 (0.8 s), the next scene at frame 108 (1.8 s). Checking one frame before each
        // step as well pins down its exact moment.
        l.frames(17);
        EXPECT_EQ(l.fade->get<sb::Animator>()->triggerCount("fadeout"), 0);
        l.frames(1);
        EXPECT_EQ(l.fade->get<sb::Animator>()->triggerCount("fadeout"), 1);

        l.frames(29);
        EXPECT_TRUE(ball->get<sb::CircleCollider>()->enabled());
        EXPECT_EQ(l.key("totallives"), c.livesBefore);
        l.frames(1);
        EXPECT_FALSE(ball->get<sb::CircleCollider>()->enabled()) << "the ball falls through the level";
        EXPECT_TRUE(l.camdisable->activeSelf());
        EXPECT_EQ(l.pose(), 5);
        EXPECT_EQ(l.key("totallives"), c.livesBefore - 1);
        EXPECT_EQ(l.key("fails7"), 3);
        EXPECT_EQ(l.interstitials(), c.ads);

        l.frames(59);
        EXPECT_EQ(l.world.sceneLoads().size(), 1u);
        l.frames(1);
        EXPECT_EQ(l.world.sceneName(), c.next);
        EXPECT_EQ(l.world.sceneLoads().size(), 2u);
    }
}

TEST(LevelDeath, HappensOnceAndASecondDieChangesNothing) {
    Level l;
    l.store.setInt("totallives", 5);
    l.load();
    l.settle();
    l.gm->Die();
    l.frames(10);
    l.gm->Die();
    l.gm->OnZombiePush();
    // Frame 70 lies after the life is spent at 48 and before the reload at 108, so these numbers
    // are the result of the death alone. A second one would leave life1 at 1 or totallives at 3.
    l.seconds(1.0);
    EXPECT_EQ(l.key("life1"), 2);
    EXPECT_EQ(l.key("totallives"), 4);
    EXPECT_EQ(l.key("fails7"), 1);
    EXPECT_EQ(l.fade->get<sb::Animator>()->triggerCount("fadeout"), 1);
    // At frame 130 the reload is over and l.gm points at the manager of the second build, so the
    // last checks read the new attempt.
    l.seconds(1.0);
    EXPECT_EQ(l.loadsOf("clevel7"), 2);
    EXPECT_EQ(l.builds, 2);
    EXPECT_FALSE(l.gm->myfristtime) << "the reloaded level starts a new attempt";
    EXPECT_EQ(l.key("life1"), 3);
}

TEST(LevelStomps, RewardAStarInTheAirOnly) {
    for (bool onGround : {false, true}) {
        Level l;
        l.store.setInt("star", 4);
        l.load();
        l.settle();
        l.setGround(onGround);
        l.gm->OnHitDestroy();
        if (onGround) {
            l.seconds(0.5);
            EXPECT_EQ(l.key("star"), 4);
            EXPECT_EQ(l.starbar->fillAmount, 0);
            continue;
        }
        // The pose changes at once; the star and the bar follow on the 18th frame, and pose 1 ends
        // the stomp.
        EXPECT_EQ(l.pose(), 0);
        l.frames(17);
        EXPECT_EQ(l.key("star"), 4);
        l.frames(1);
        EXPECT_EQ(l.key("star"), 5);
        // Each star fills 0.0666 of the bar, so 5 stars give 0.333.
        EXPECT_FLOAT_EQ(l.starbar->fillAmount, 5 * 0.0666f);
        EXPECT_EQ(l.pose(), 1);
    }
}

TEST(LevelStomps, ImmediateStarAndStarBar) {
    Level l;
    l.store.setInt("star", 14);
    l.load();
    l.settle();
    // No frame runs between the call and the checks: unlike OnHitDestroy(), this one adds the star
    // and redraws the bar immediately.
    l.gm->OnHitDestroy1();
    EXPECT_EQ(l.key("star"), 15);
    // 15 stars give 0.999, just short of full. The exact 1 below therefore comes from a cap, since
    // 30 * 0.0666 would be 1.998.
    EXPECT_FLOAT_EQ(l.starbar->fillAmount, 15 * 0.0666f);
    l.store.setInt("star", 30);  // a boss win adds 15
    l.gm->TotalStarDisplay();
    EXPECT_EQ(l.starbar->fillAmount, 1) << "the bar is full, never more";
    EXPECT_EQ(l.world.audio().played().back(), "star");
}

TEST(LevelCompletion, RatesByStarsAndNeverLowers) {
    struct Case { int before, stars, after; };
    // 15 stars and more rate 3, 10 to 14 rate 2, 5 to 9 rate 1, and fewer rate nothing. The higher
    // of this and the old rating stays: before 3 with 12 stars remains 3, before 1 rises to 2.
    for (Case c : {Case{0, 15, 3}, Case{1, 15, 3}, Case{2, 15, 3}, Case{0, 30, 3}, Case{0, 14, 2}, Case{0, 10, 2},
                   Case{1, 12, 2}, Case{3, 12, 3}, Case{0, 9, 1}, Case{0, 5, 1}, Case{2, 7, 2}, Case{3, 6, 3},
                   Case{0, 4, 0}, Case{1, 0, 1}}) {
        Level l;
        // A 0 is not stored, so that the snapshot check below can tell a key never written from
        // one written as 0.
        if (c.before) l.store.setInt("level7", c.before);
        l.store.setInt("totallives", 3);
        l.load();
        l.settle();
        l.store.setInt("star", c.stars);
        l.store.setInt("checkpointvalue", 1);
        l.store.setInt("counterc1", 4);
        l.gm->levelcomplete();
        EXPECT_EQ(l.key("level7"), c.after) << c.before << " before, " << c.stars << " stars";
        if (c.after == 0) {
            EXPECT_EQ(l.store.snapshot().count("level7"), 0u) << "nothing is written below 5 stars";
        }
        // What belongs to the attempt is cleared whatever the rating, while lives and hearts stay
        // as they were.
        EXPECT_EQ(l.key("star"), 0);
        EXPECT_EQ(l.key("checkpointvalue"), 0);
        EXPECT_EQ(l.key("counterc1"), 0);
        EXPECT_EQ(l.key("totallives"), 3);
        EXPECT_EQ(l.key("life1"), 3);
    }
}

TEST(LevelCompletion, ShowsAnAdvertFadesAndLoadsTheNextLevel) {
    Level l;
    l.load();
    l.settle();
    l.gm->levelcomplete();
    EXPECT_EQ(l.world.audio().played().back(), "complete");
    // 90 frames here and 60 below make the 150 of the full 2.5 s. The advert and the fade must
    // both have come by the 90th.
    l.seconds(1.5);
    EXPECT_EQ(l.interstitials(), std::vector<std::string>{"interstitial1"});
    EXPECT_EQ(l.fade->get<sb::Animator>()->triggerCount("fadeout"), 1);
    l.frames(59);
    EXPECT_EQ(l.world.sceneName(), "clevel7");
    l.frames(1);
    EXPECT_EQ(l.world.sceneName(), "clevel8") << "2.5 s after the level end";
}

TEST(LevelRouting, NextSceneByLevelNumber) {
    struct Case { const char* number; std::optional<std::string> next; };
    // 30, 60, 90 and 120 close a chapter and lead to menusence. The number must lie within 1 to
    // 120, with no leading zero, sign or trailing letter; the last but one case is too large for a
    // 32-bit integer and must be turned down, not wrapped into range.
    for (Case c : {Case{"level1", "clevel2"}, Case{"level7", "clevel8"}, Case{"level29", "clevel30"},
                   Case{"level30", "menusence"}, Case{"level31", "clevel32"}, Case{"level60", "menusence"},
                   Case{"level90", "menusence"}, Case{"level119", "clevel120"}, Case{"level120", "menusence"},
                   Case{"level121", std::nullopt}, Case{"level0", std::nullopt}, Case{"level07", std::nullopt},
                   Case{"level", std::nullopt}, Case{"level7a", std::nullopt}, Case{"Level7", std::nullopt},
                   Case{"level-7", std::nullopt}, Case{"level99999999999", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(GameManger::nextScene(c.number), c.next) << c.number;
        // The label reads as a title where the number names a level.
        const std::string title = GameManger::title(c.number);
        // Dropping the five letters of level leaves the number, so level7 reads Level 7. This runs
        // only where a next scene exists, since substr(5) throws on a string shorter than five
        // characters, such as the empty one.
        if (c.next) EXPECT_EQ(title, "Level " + std::string(c.number).substr(5)) << c.number;
        else EXPECT_EQ(title, c.number);
    }
}

// The last level of a chapter, and a level whose successor is not built yet
// (the fixture lists only clevel8 besides the level), open the level select.
TEST(LevelRouting, CompletionOpensTheLevelSelectAtAChaptersEndOrBeforeAMissingLevel) {
    // 30 closes a chapter, while 10 would lead to clevel11, which the fixture does not list.
    for (const char* n : {"30", "10"}) {
        Level l(LevelSetup{.scene = std::string("clevel") + n, .levelnumber = std::string("level") + n,
                           .levelpoint = std::string("fails") + n});
        l.load();
        l.settle();
        l.gm->levelcomplete();
        l.seconds(2.6);
        // Exactly two loads and no error: the manager settles on menusence beforehand instead of
        // failing on the missing scene first.
        EXPECT_EQ(l.world.sceneLoads(), (std::vector<std::string>{l.setup.scene, "menusence"})) << n;
        EXPECT_TRUE(l.world.sceneError().empty()) << l.world.sceneError();
    }
}

TEST(LevelSkip, RatesThreeClearsTheAttemptAndLeavesWithTheAdvertOfItsNetwork) {
    for (int range3 : {1, 2}) {
        Level l;
        // Two lives make the skip button pressable whatever the failures, which the press below
        // depends on.
        l.store.setInt("totallives", 2);
        l.store.setInt("level7", 1);
        l.load();
        l.settle();
        l.gm->range3 = range3;
        l.store.setInt("star", 6);
        l.store.setInt("checkpointvalue", 1);
        l.store.setInt("counterc1", 6);
        // Ends the test if the press is refused, because none of the later checks would mean
        // anything then.
        ASSERT_TRUE(sb::pressButtonNamed(l.world, "skip"));
        EXPECT_EQ(l.key("level7"), 3);
        EXPECT_EQ(l.key("star"), 0);
        EXPECT_EQ(l.key("checkpointvalue"), 0);
        EXPECT_EQ(l.key("counterc1"), 0);
        EXPECT_EQ(l.fade->get<sb::Animator>()->triggerCount("fadeout"), 1) << "the fade starts at once";
        // The advert and the next scene both come on frame 120, 2 s after the press; one frame
        // earlier no advert has been shown.
        l.frames(119);
        EXPECT_TRUE(l.interstitials().empty());
        l.frames(1);
        EXPECT_EQ(l.interstitials(), std::vector<std::string>{range3 == 1 ? "interstitial1" : "interstitial2"});
        EXPECT_EQ(l.world.sceneName(), "clevel8");
        // Skipping costs no life.
        EXPECT_EQ(l.key("totallives"), 2);
    }
}

TEST(LevelSkip, ButtonCannotBePressedWithPlentyOfLives) {
    Level l;
    l.store.setInt("totallives", 5);
    l.load();
    // The press reports that it was refused, and it must not have left a rating behind either.
    EXPECT_FALSE(sb::pressButtonNamed(l.world, "skip"));
    EXPECT_EQ(l.key("level7"), 0);
}
