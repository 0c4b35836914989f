// The checkpoint flag, the checkpoint object manager and the score bar: a
// death after the checkpoint reloads the level and starts the ball at "T1"
// with the stars it had there.
#include <gtest/gtest.h>

#include "game/level_fixture.h"
#include <memory>

#include "level/forscorebar.h"

using leveltest::Level;
using leveltest::LevelSetup;

namespace {

// Runs a small level through checkpoint, death and restart, and checks the stored keys, the ball's
// place and which objects are on. Nothing but the store carries the checkpoint over a reload: the
// flag copies "star" to "counterc1" and sets "checkpointvalue" to 1, and the rebuilt level reads
// both. The helper stores five lives before load(), enough for a death to reload the level, and
// then settles, because the flag ignores an entry made before it is armed. The last two tests swap
// in scene builders of their own to try the object manager and the score bar alone.
std::unique_ptr<Level> checkpointLevel() {
    auto l = std::make_unique<Level>(LevelSetup{.checkpoint = true});
    l->store.setInt("totallives", 5);
    l->load();
    l->settle();
    return l;
}

// Rolls the ball into the flag's area (a real trigger entry).
void reachFlag(Level& l) {
    // The flag's area is at x 10, between the start at 2 and "T1" at 14. Moving the ball is not
    // enough by itself: frames must run for the physics to report the entry.
    l.ball()->transform().setPosition({10, 0.5f});
    l.frames(3);
}

void dieAndReload(Level& l) {
    // Taken before the death so that the check sees exactly one rebuild. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    int builds = l.builds;
    l.gm->Die();
    l.seconds(1.8);
    ASSERT_EQ(l.builds, builds + 1) << "the death reloads the level";
    l.frames(1);
}

}  // namespace

TEST(LevelCheckpoint, ReachingTheFlagStoresTheStarsAndSwitchesOnTheSecondHalf) {
    auto l = checkpointLevel();
    EXPECT_TRUE(l->flag->get<myflag>()->fristtime);
    EXPECT_FALSE(l->cc1->activeSelf()) << "a fresh start hides cc1";
    EXPECT_TRUE(l->before[0]->activeSelf() && l->before[1]->activeSelf());
    l->store.setInt("star", 9);
    reachFlag(*l);
    EXPECT_EQ(l->key("counterc1"), 9);
    EXPECT_EQ(l->key("checkpointvalue"), 1);
    EXPECT_EQ(l->flag->get<sb::Animator>()->getInteger("fstate"), 1);
    EXPECT_EQ(l->pose(), 0);
    EXPECT_EQ(l->world.audio().played().back(), "checkpoint");
    EXPECT_TRUE(l->after[0]->activeSelf() && l->after[1]->activeSelf());
    EXPECT_FALSE(l->flag->get<myflag>()->fristtime);
    // A star fills 0.0666 of the bar, so nine give 0.5994.
    EXPECT_FLOAT_EQ(l->starbar->fillAmount, 9 * 0.0666f);
    EXPECT_FALSE(l->cc1->activeSelf()) << "reaching the flag does not show cc1";
    l->seconds(0.8);
    EXPECT_EQ(l->pose(), 1);
}

TEST(LevelCheckpoint, DeathAfterTheCheckpointRestartsThereWithTheStarsOfThatMoment) {
    auto l = checkpointLevel();
    l->store.setInt("star", 9);
    reachFlag(*l);
    // Three stars taken after the flag, which the death must throw away: 12 goes back to the
    // stored 9.
    l->store.setInt("star", 12);
    dieAndReload(*l);

    // Before the flag's 0.1 s the score bar has already restored the count.
    EXPECT_EQ(l->key("star"), 9);
    // The ball is still at the level's start here, since the flag moves it only after its delay.
    EXPECT_NEAR(l->ball()->transform().position().x, 2, 0.01);
    l->seconds(0.1);
    EXPECT_NEAR(l->ball()->transform().position().x, 14, 0.01) << "the ball starts at T1";
    EXPECT_EQ(l->key("star"), 9);
    EXPECT_FLOAT_EQ(l->starbar->fillAmount, 9 * 0.0666f);
    EXPECT_TRUE(l->after[0]->activeSelf() && l->after[1]->activeSelf());
    EXPECT_FALSE(l->before[0]->activeSelf() || l->before[1]->activeSelf());
    EXPECT_TRUE(l->cc1->activeSelf());
    EXPECT_EQ(l->flag->get<sb::Animator>()->getInteger("fstate"), 1);
    EXPECT_TRUE(l->flag->get<myflag>()->fristtime) << "the flag can be reached again";
    EXPECT_EQ(l->pose(), 0);
    l->seconds(0.8);
    EXPECT_EQ(l->pose(), 1);

    // Every later death of the level restarts there too.
    l->settle();
    // The ball restarted at x 14, beyond the flag at 10, so it does not enter the area again and
    // "counterc1" keeps 9. The 13 is lost just as the 12 was.
    l->store.setInt("star", 13);
    dieAndReload(*l);
    l->seconds(0.1);
    EXPECT_NEAR(l->ball()->transform().position().x, 14, 0.01);
    EXPECT_EQ(l->key("star"), 9);
}

TEST(LevelCheckpoint, DeathBeforeTheCheckpointRestartsFromTheBeginning) {
    auto l = checkpointLevel();
    l->store.setInt("star", 4);
    dieAndReload(*l);
    l->seconds(0.1);
    // With no checkpoint stored, a level that has a flag starts its count again, so the 4 stars
    // are gone.
    EXPECT_EQ(l->key("star"), 0);
    EXPECT_NEAR(l->ball()->transform().position().x, 2, 0.01);
    EXPECT_TRUE(l->before[0]->activeSelf() && l->before[1]->activeSelf());
    EXPECT_FALSE(l->after[0]->activeSelf() || l->after[1]->activeSelf());
    EXPECT_FALSE(l->cc1->activeSelf());
}

TEST(LevelCheckpoint, PanelRestartAfterTheCheckpointStartsFromTheBeginning) {
    auto l = checkpointLevel();
    l->store.setInt("star", 9);
    reachFlag(*l);
    // Unlike a death, a restart from the panel gives up the checkpoint: the ball is back at x 2
    // with 0 stars, not at 14 with 9.
    l->menu->restart();
    l->frames(1);
    l->seconds(0.2);
    EXPECT_EQ(l->key("star"), 0);
    EXPECT_NEAR(l->ball()->transform().position().x, 2, 0.01);
    EXPECT_TRUE(l->before[0]->activeSelf());
    EXPECT_FALSE(l->after[0]->activeSelf());
}

TEST(LevelCheckpoint, AnEntryBeforeTheFlagIsArmedDoesNotCount) {
    Level l(LevelSetup{.checkpoint = true});
    l.store.setInt("star", 0);
    l.load();
    // The ball starts inside the flag's area.
    l.ball()->transform().setPosition({10, 0.5f});
    // There was no settle() after the load, so this entry comes before the flag is armed. Staying
    // inside for another 0.3 s does not count either, because it takes a new entry.
    l.frames(3);
    l.seconds(0.3);
    EXPECT_EQ(l.key("checkpointvalue"), 0);
    l.ball()->transform().setPosition({5, 0.5f});
    l.frames(3);
    reachFlag(l);
    EXPECT_EQ(l.key("checkpointvalue"), 1) << "leaving and entering again raises the flag";
}

TEST(LevelCheckpoint, WithoutAFlagNothingResetsTheStarsOnAReload) {
    Level l;
    l.store.setInt("totallives", 5);
    l.load();
    l.settle();
    l.store.setInt("star", 6);
    dieAndReload(l);
    l.seconds(0.5);
    // The contrast to a level with a flag: here the 6 stars outlive the death, as no checkpoint
    // logic touches the key.
    EXPECT_EQ(l.key("star"), 6);
}

TEST(LevelCheckpoint, ObjectManagerSwitchesOnNoMoreThanItsListsHold) {
    struct Case { int target, listed; int on; };
    // The expected number is the smaller of target and listed: a target of 5 with 2 objects
    // switches on 2, and a target of 3 with empty lists switches on none.
    for (Case c : {Case{0, 2, 0}, Case{1, 2, 1}, Case{2, 2, 2}, Case{5, 2, 2}, Case{3, 0, 0}}) {
        Level l(LevelSetup{.checkpoint = true});
        l.scenes.builder = [&](sb::World& w, const std::string&) {
            sb::GameObject* o = w.createDormant("objectmanager");
            auto* m = o->add<ObjectManger>();
            for (int i = 0; i < c.listed; ++i) {
                sb::GameObject* a = w.createDormant("a" + std::to_string(i));
                a->hide();
                m->F1.emplace_back(a);
                sb::GameObject* b = w.createDormant("b" + std::to_string(i));
                b->hide();
                m->F2.emplace_back(b);
            }
            m->F1.emplace_back(nullptr);  // a missing object is skipped
            m->target1 = m->target2 = c.target;
        };
        l.load();
        int on = 0;
        // findByName passes over inactive objects, so finding one means it was switched on.
        for (int i = 0; i < c.listed; ++i) on += l.world.findByName("a" + std::to_string(i)) != nullptr;
        EXPECT_EQ(on, c.on) << "F1, target " << c.target;
        // The F1 list is switched on during the load, while F2 waits for this call.
        l.world.findByName("objectmanager")->get<ObjectManger>()->C1Active();
        on = 0;
        for (int i = 0; i < c.listed; ++i) on += l.world.findByName("b" + std::to_string(i)) != nullptr;
        EXPECT_EQ(on, c.on) << "F2, target " << c.target;
    }
}

TEST(LevelScoreBar, RestoresTheStarsOnlyAtACheckpointAndHidesItsSlots) {
    struct Case { int checkpoint, counter, starBefore, starAfter; };
    // The third case shows that a stored count of 0 is restored as well: at a checkpoint 5 stars
    // become 0, so zero does not mean "nothing stored".
    for (Case c : {Case{1, 9, 12, 9}, Case{0, 9, 12, 12}, Case{1, 0, 5, 0}}) {
        Level l;
        std::vector<sb::GameObject*> slots;
        l.scenes.builder = [&](sb::World& w, const std::string&) {
            auto* bar = w.createDormant("scorebar")->add<forscorebar>();
            sb::Ref<sb::GameObject>* refs[] = {&bar->s1, &bar->s2, &bar->s3, &bar->s15};
            for (auto* r : refs) {
                slots.push_back(w.createDormant("slot"));
                r->reset(slots.back());
            }
        };
        // The keys have to be in the store before load(), because the score bar reads them as the
        // level starts.
        l.store.setInt("checkpointvalue", c.checkpoint);
        l.store.setInt("counterc1", c.counter);
        l.store.setInt("star", c.starBefore);
        l.load();
        EXPECT_EQ(l.key("star"), c.starAfter);
        auto* bar = l.world.findByName("scorebar")->get<forscorebar>();
        EXPECT_EQ(bar->checkpointvalue, c.checkpoint);
        EXPECT_EQ(bar->counterc1, c.counter);
        for (auto* s : slots) EXPECT_FALSE(s->activeSelf());
    }
}
