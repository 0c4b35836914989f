// The practice ground behind the main menu's practice button: the balls the
// player has unlocked, swapped where the ball stands; the locked ones greyed
// with their locks; a course the ball rolls along; nothing of the player's
// progress touched.
#include <gtest/gtest.h>

#include "menus/practiceground.h"
#include "platform/ui.h"
#include "support/test_world.h"

namespace {

// Opens the practice scene on a store filled beforehand and gives access to its practiceground and
// to the ball in play, which is found by the tag "p". The tests compare the buttons and locks with
// the stored boss results, then roll a ball and swap it. The ball must be looked up again after a
// swap, because another object then carries the tag. The store is read at the end to show that
// practice leaves the chosen ball and the stars alone.
struct Practice {
    sbtest::TestWorld w{SB_ASSET_DIR};
    explicit Practice(std::initializer_list<std::pair<const char*, int>> keys = {}) {
        for (auto& [k, v] : keys) w.store.setInt(k, v);
        w->loadSceneNow("TestScene");
        w.frames(2);
    }
    practiceground& ground() {
        for (auto& o : w->objects())
            if (auto* p = o->get<practiceground>()) return *p;
        throw std::runtime_error("no practice ground");
    }
    sb::GameObject* ball() { return w->findWithTag("p"); }
};

}  // namespace

TEST(MenuPractice, TheUnlockedBallsAreThereAndTheLockedOnesGreyed) {
    // The flags in open follow the ball numbers, so open[3] belongs to ball 4; first is the ball
    // that should stand in play at the start. Balls 1 to 3 are open in every case.
    struct Case { const char* name; std::vector<std::pair<const char*, int>> keys; std::vector<bool> open; int first; };
    const Case cases[] = {
        {"fresh install", {}, {true, true, true, false, false, false}, 1},
        {"the first boss won, ball 4 chosen", {{"level15abc", 3}, {"selection", 4}}, {true, true, true, true, false, false}, 4},
        {"a locked ball chosen starts with ball 1", {{"selection", 6}}, {true, true, true, false, false, false}, 1},
        {"every boss won", {{"level15abc", 3}, {"level30abc", 3}, {"level45abc", 3}, {"selection", 2}},
         {true, true, true, true, true, true}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sbtest::TestWorld w(SB_ASSET_DIR);
        for (auto& [k, v] : c.keys) w.store.setInt(k, v);
        w->loadSceneNow("TestScene");
        ASSERT_EQ(w->sceneError(), "");
        w.frames(2);
        practiceground* g = nullptr;
        for (auto& o : w->objects())
            if (auto* p = o->get<practiceground>()) g = p;
        ASSERT_NE(g, nullptr);
        const sb::Ref<sb::Button>* buttons[] = {&g->b1, &g->b2, &g->b3, &g->b4, &g->b5, &g->b6};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(buttons[k]->get()->pressable, c.open[k]) << "ball " << k + 1;
        const sb::Ref<sb::GameObject>* locks[] = {&g->lock4, &g->lock5, &g->lock6};
        // Only balls 4 to 6 have locks, hence the shift by three: lock 4 shows exactly when
        // open[3] is false.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(locks[k]->get()->activeSelf(), !c.open[k + 3]) << "lock " << k + 4;
        EXPECT_EQ(g->current(), c.first);
        EXPECT_EQ(w->findAllWithTag("p").size(), 1u) << "one ball in play";
    }
}

TEST(MenuPractice, AChosenBallTakesThePlaceOfTheOneInPlay) {
    Practice p;
    p.w->input().setAxis("Horizontal", 1);
    p.w.seconds(2);
    p.w->input().setAxis("Horizontal", 0);
    // Copied before the swap, since the position to compare with belongs to the ball that is about
    // to leave play.
    const sb::Vec2 rolled = p.ball()->transform().position();
    EXPECT_GT(rolled.x, 8) << "the course is there to roll on";
    ASSERT_TRUE(sb::pressButtonNamed(*p.w, "ball3"));
    p.w.frames(1);
    EXPECT_EQ(p.ground().current(), 3);
    EXPECT_EQ(p.ball(), p.ground().p3.get());
    // The new ball lives through a frame before it is measured, so a small drift is allowed. Half
    // a unit is still far from a restart of the course, as the old ball had rolled beyond x = 8.
    EXPECT_NEAR(p.ball()->transform().position().x, rolled.x, 0.5f);
    EXPECT_EQ(p.ground().marker.get()->transform().localPosition(), p.ground().b3.get()->gameObject().transform().localPosition())
        << "the button of the ball in play is marked";
    EXPECT_FALSE(sb::pressButtonNamed(*p.w, "ball5")) << "locked";
    EXPECT_EQ(p.ground().current(), 3);
    // The key was not set beforehand, so it reads 0 unless the swap to ball 3 wrote it.
    EXPECT_EQ(p.w.store.getInt("selection"), 0) << "the levels' ball is the character selection's to choose";
    EXPECT_EQ(p.w.store.getInt("star"), 0);
}
