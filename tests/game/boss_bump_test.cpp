// The bump-counter fight: the boss counting every touch of the ball into
// "mylagcounter", stopping at its first count with its first leg, hiding an
// indicator at each odd count and dying at twelve, with the side push that
// takes hearts in the store; the watcher following the count to the open
// way; the head that only a count or the bomb counter above 5 lets die.
#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/bump_counter.h"
#include "game/zombie_world.h"

using sb::Vec2;
using zombietest::Held;
using zombietest::ZombieWorld;

namespace {

int count(const ZombieWorld& w) { return w.store.getInt("mylagcounter"); }
// Counts a hidden object as gone as well as a destroyed one, so the checks do not depend on which
// way the boss takes an indicator away.
bool gone(const sb::GameObject* o) { return o->destroyed() || !o->activeSelf(); }

// The boss at the origin with its six legs, its indicator row f1 .. f6 and
// the objects fz1 .. fz6 shown with the legs; the ball's body configured.
struct BossArena {
    ZombieWorld w;
    boss3* boss = nullptr;
    std::vector<sb::GameObject*> f, fz;
    std::vector<LegPart*> legs;

    // The stale count goes into the store before the boss exists, so a test can tell that creation
    // resets it. Legs are built and woken first because the boss receives their ids among its
    // fields.
    explicit BossArena(int staleCount = 0) : w({-3, 0}) {
        w.store.setInt("mylagcounter", staleCount);
        nlohmann::json fields = {{"playerbody", ZombieWorld::id(w.ball)}, {"mydes", "boss_stomp"}};
        for (int i = 1; i <= 6; ++i) {
            f.push_back(w.tagged("f" + std::to_string(i)));
            fz.push_back(w.tagged("fz" + std::to_string(i)));
            fields["f" + std::to_string(i)] = ZombieWorld::id(f.back());
            fields["fz" + std::to_string(i)] = ZombieWorld::id(fz.back());
            // The leg types are numbered one behind the fields: lag1 takes "forzomlag", lag2 takes
            // "forzomlag1" and lag6 takes "forzomlag5".
            const std::string type = i == 1 ? "forzomlag" : "forzomlag" + std::to_string(i - 1);
            sb::GameObject* leg = w->createDormant(type);
            leg->add<sb::Animator>();
            // The cast is unchecked, so each type named above has to be registered and derive from
            // LegPart. The component is added while the object is dormant and woken only
            // afterwards.
            legs.push_back(static_cast<LegPart*>(leg->addComponent(sb::Registry::instance().find(type)->create())));
            w->wake(*leg);
            fields["lag" + std::to_string(i)] = ZombieWorld::id(leg);
        }
        boss = static_cast<boss3*>(w.zombie("boss3", {0, 0}, fields));
    }
    // A touch of the ball and the physics step after it.
    void bump() {
        ZombieWorld::touch(*boss, *w.ball);
        w.step();
    }
};

}  // namespace

TEST(BossBump, EveryTouchCountsTheFirstStopsTheBossOddCountsHideOneIndicatorTwelveKillsIt) {
    BossArena a(9);
    EXPECT_EQ(count(a.w), 0) << "a stale count from another scene is reset";
    for (auto* o : a.fz) EXPECT_FALSE(o->activeSelf());
    Held<boss3> boss(a.boss);
    a.w.step();
    EXPECT_EQ(boss->stopit, 1);
    EXPECT_EQ(boss->moveforce, boss3::kForce) << "it rolls";

    // The first touch, here with the ball on the ground: the same bounce as
    // from the air, and on the next step the first leg, fz1 and f6.
    a.w.cat->istouchingground = true;
    const Vec2 before = a.w.ballBody->velocity();
    ZombieWorld::touch(*a.boss, *a.w.ball);
    // The force is worked out from the change in velocity, so the earlier velocity has to be taken
    // before the touch.
    const Vec2 force = a.w.forceOnBall(before);
    EXPECT_NEAR(force.x, 0, 1);
    EXPECT_NEAR(force.y, 4500, 1);
    EXPECT_EQ(count(a.w), 1);
    EXPECT_EQ(boss->stopit, 0) << "stopped at its first count";
    EXPECT_EQ(a.legs[0]->destroyit, 1);
    EXPECT_TRUE(a.fz[0]->activeSelf());
    EXPECT_TRUE(gone(a.f[5]));
    // The boss has its stop flag already, but the driving force is checked only after one more
    // step.
    a.w.step();
    EXPECT_EQ(boss->moveforce, 0);

    for (int n = 2; n <= 11; ++n) {
        SCOPED_TRACE("touch " + std::to_string(n));
        // Even touches come with the ball on the ground and odd ones with it in the air. The count
        // has to rise by one in both cases.
        a.w.cat->istouchingground = n % 2 == 0;
        a.bump();
        EXPECT_EQ(count(a.w), n);
        // Indicators go from f6 down to f1, one at each odd count. At n = 3, (3 + 1) / 2 is 2, so
        // 6 - i <= 2 holds for i = 4 and 5, which are f5 and f6. At n = 4 integer division gives 2
        // again, so nothing more goes. At n = 11 the result is 6 and the whole row is gone.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(gone(a.f[i]), 6 - i <= (n + 1) / 2) << "f" << i + 1;
        // Starts at index 1 because the first leg and fz1 already went at the first count.
        for (int i = 1; i < 6; ++i) {
            EXPECT_EQ(a.legs[i]->destroyit, 0) << "a stopped boss drops no more legs";
            EXPECT_FALSE(a.fz[i]->activeSelf());
        }
    }
    // Asks whether the key exists at all: until the twelfth touch the animator must not have been
    // given "bl1", not even as zero.
    EXPECT_EQ(zombietest::animator(*a.boss).integers().count("bl1"), 0u);
    a.bump();
    EXPECT_EQ(count(a.w), 12);
    EXPECT_EQ(zombietest::animator(*a.boss).integers().at("bl1"), 1) << "the twelfth starts its death";
    // The two waits bracket the delay: still there after 0.9 s, gone after 1.1 s.
    a.w.seconds(0.9);
    EXPECT_NE(a.w->findByName("boss3"), nullptr);
    a.w.seconds(0.2);
    EXPECT_EQ(a.w->findByName("boss3"), nullptr) << "removed 1 s later";
    EXPECT_EQ(a.w.hearts(), 3) << "no side marker passed: it never hurts the ball";
    const auto& played = a.w->audio().played();
    // One touch made by hand, ten in the loop and the last bump make twelve.
    EXPECT_EQ(std::count(played.begin(), played.end(), "boss_stomp"), 12) << "its sound at every touch";
    EXPECT_EQ(a.w.stars(), 0) << "its death pays nothing";
    for (const char* unlock : {"level15abc", "level30abc", "level45abc"}) EXPECT_EQ(a.w.store.getInt(unlock), 0);
}

// An odd count c selects the leg at index (c - 1) / 2 and the indicator at index 5 - (c - 1) / 2.
// Count 3 therefore gives legs[1], fz[1] and f[4]. The choice follows the stored value, not the
// number of touches this boss has felt, which is one here.
TEST(BossBump, ACountRaisedElsewhereStopsTheBossAtItsOwnLeg) {
    BossArena a;
    a.w.store.setInt("mylagcounter", 2);  // as if written by another member
    a.w.step();
    Held<boss3> boss(a.boss);
    EXPECT_EQ(boss->stopit, 1) << "an even count has no leg: it rolls on";
    a.bump();
    EXPECT_EQ(count(a.w), 3);
    EXPECT_EQ(boss->stopit, 0);
    EXPECT_EQ(a.legs[0]->destroyit, 0);
    EXPECT_EQ(a.legs[1]->destroyit, 1) << "count 3: the second leg";
    EXPECT_TRUE(a.fz[1]->activeSelf());
    EXPECT_TRUE(gone(a.f[4]));
    EXPECT_FALSE(gone(a.f[5])) << "count 1 was never seen";
}

TEST(BossBump, TheSidePushFollowsTheLastSideMarkerAndTakesAHeartOnlyInTheStore) {
    struct Case {
        int left, right;
        Vec2 force;
        int lives;
    };
    // Without a marker the ball gets only the upward 4500. With one it gets 3000 towards the
    // marked side and 2600 more upwards, 7100 in all, and loses one of its three hearts.
    for (const Case& c : {Case{0, 0, {0, 4500}, 3}, Case{1, 0, {-3000, 7100}, 2}, Case{0, 1, {3000, 7100}, 2}}) {
        SCOPED_TRACE("leftforce " + std::to_string(c.left) + ", rightforce " + std::to_string(c.right));
        BossArena a;
        sb::GameObject* marker = a.w.tagged("heart3");
        // The marker is handed to the level manager as its third heart, so a heart taken through
        // the manager instead of the store could show here.
        a.w.gm->h3.reset(marker);
        // Both flags are written after the arena is built, so they are the values in the store
        // when the step and the touch run.
        a.w.store.setInt("leftforce", c.left);
        a.w.store.setInt("rightforce", c.right);
        a.w.step();
        const Vec2 before = a.w.ballBody->velocity();
        ZombieWorld::touch(*a.boss, *a.w.ball);
        const Vec2 f = a.w.forceOnBall(before);
        EXPECT_NEAR(f.x, c.force.x, 1);
        EXPECT_NEAR(f.y, c.force.y, 1);
        EXPECT_EQ(a.w.store.getInt("life1"), c.lives);
        // Half a second is left for a delayed heart loss to appear. The count of lives must be the
        // same before and after it.
        a.w.seconds(0.5);
        EXPECT_EQ(a.w.store.getInt("life1"), c.lives) << "no push of the level manager follows";
        EXPECT_TRUE(marker->activeSelf()) << "the heart markers stay";
    }
}

// The boss lowers "life1" from 3 to 1 in two touches. The manager's next push then has to work
// from the stored 1: a private copy still at 3 would leave hearts over and the attempt would go
// on.
TEST(BossBump, HeartsTheBossTookAreSeenByTheLevelManagersNextPush) {
    BossArena a;
    a.w.store.setInt("leftforce", 1);
    a.w.step();
    a.bump();
    a.bump();
    // The rest of the test means something only with exactly one heart left, so it stops here
    // otherwise.
    ASSERT_EQ(a.w.store.getInt("life1"), 1);
    EXPECT_FALSE(a.w.gm->myfristtime) << "the boss never ends the attempt itself";
    a.w.cat->istouchingground = true;
    a.w.gm->OnZombiePush();
    EXPECT_TRUE(a.w.gm->myfristtime) << "a zombie's push at the last heart ends it";
}

TEST(BossBump, TheBounceGoesToTheBallInPlayWhenTheConfiguredOneWasRemoved) {
    BossArena a;
    a.w.step();
    // The second ball gets the tag "p" and the usual ball mass before it wakes.
    sb::GameObject* other = a.w->createDormant("ball2");
    other->tag = "p";
    auto* body = other->add<sb::Body>();
    body->mass = ZombieWorld::kBallMass;
    a.w->wake(*other);
    a.w.ball->destroy();  // the scene's configured ball, not the one chosen
    // A frame passes between the removal and the touch, so the boss meets the new ball when its
    // configured one is already gone.
    a.w.frames(1);
    ZombieWorld::touch(*a.boss, *other);
    a.w.step();
    // A force acting for one step changes the velocity by force times step over mass, so the
    // inverse gives the force back. No earlier velocity is subtracted, which relies on this ball
    // having been at rest.
    EXPECT_NEAR(body->velocity().y * ZombieWorld::kBallMass / static_cast<float>(sb::kPhysicsStep), 4500, 1);
    EXPECT_EQ(count(a.w), 1);
}

namespace {

// The watcher with its minions, indicators, way and three arena objects.
struct Watcher {
    ZombieWorld w;
    bosscontrollevel4* watch = nullptr;
    std::map<std::string, sb::Ref<sb::GameObject>> o;  // empty once removed

    // The old count of 4 is stored before the watcher is created and must read 0 afterwards. The
    // fields are set while it is dormant, so they are in place when it wakes.
    Watcher() {
        nlohmann::json fields;
        for (const char* name : {"z2", "z3", "z4", "z5", "z6", "myobject", "t1", "t2", "t3", "f1", "f2", "f3", "f4",
                                 "f5", "f6"}) {
            o[name] = w.tagged(name);
            fields[name] = ZombieWorld::id(o[name].get());
        }
        w.store.setInt("mylagcounter", 4);
        sb::GameObject* g = w->createDormant("watcher");
        watch = g->add<bosscontrollevel4>();
        for (auto& [k, v] : fields.items()) w.set(*watch, k, v);
        w->wake(*g);
    }
    void setCount(int n) {
        w.store.setInt("mylagcounter", n);
        w.step();
    }
    // Lists the visible minions and t objects in a fixed order, separated by spaces, so one string
    // comparison also catches an object that shows when it should not. Indicators and the way are
    // left out; isRemoved covers those.
    std::string shown() const {
        std::string s;
        for (const char* name : {"z2", "z3", "z4", "z5", "z6", "t1", "t2", "t3"})
            if (auto* x = o.at(name).get(); x && !gone(x)) s += std::string(s.empty() ? "" : " ") + name;
        return s;
    }
    // Stricter than gone(): a hidden object does not count as removed. An object may be marked
    // destroyed before its reference empties, so both states are accepted.
    bool isRemoved(const char* name) const {
        auto* x = o.at(name).get();
        return !x || x->destroyed();
    }
    // Covers seven objects, the six indicators and the way, so 7 means that nothing is left in the
    // way.
    int removed() const {
        int n = 0;
        for (const char* name : {"f1", "f2", "f3", "f4", "f5", "f6", "myobject"}) n += isRemoved(name) ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(BossBump, TheWatcherFollowsTheCountToTheOpenWay) {
    Watcher a;
    EXPECT_EQ(count(a.w), 0);
    EXPECT_EQ(a.shown(), "t1") << "minions, t2 and t3 hidden at creation";
    a.setCount(1);
    EXPECT_TRUE(a.isRemoved("f6"));
    a.setCount(2);  // the count moves on: z2 and z3 still come 3 s after the first 1
    EXPECT_TRUE(a.isRemoved("f5"));
    // Checked just before and just after the 3 s mark, counted from the first sight of count 1. A
    // timer cancelled or restarted by count 2 would fail one of the two checks.
    a.w.seconds(2.8);
    EXPECT_EQ(a.shown(), "t1");
    a.w.seconds(0.3);
    EXPECT_EQ(a.shown(), "z2 z3 t1");
    a.setCount(3);
    a.setCount(4);
    // One indicator goes for each count from 1 to 4, and the way is still closed.
    EXPECT_EQ(a.removed(), 4);
    a.w.seconds(3.1);
    EXPECT_EQ(a.shown(), "z2 z3 z4 z5 t1");
    a.setCount(5);
    EXPECT_EQ(a.shown(), "z2 z3 z4 z5 t2 t3");
    EXPECT_EQ(a.removed(), 5);
    EXPECT_FALSE(a.isRemoved("myobject"));
    // Count 5 swaps t1 for t2 and t3 at once, but z6 takes 5 s: absent after 4.8 s, present after
    // 5.1 s.
    a.w.seconds(4.8);
    EXPECT_EQ(a.shown(), "z2 z3 z4 z5 t2 t3");
    a.w.seconds(0.3);
    EXPECT_EQ(a.shown(), "z2 z3 z4 z5 z6 t2 t3");
    a.setCount(6);
    a.w.frames(1);
    EXPECT_EQ(a.removed(), 7) << "above 5: f1 and the way";
}

TEST(BossBump, ACountThatJumpsPastFiveGoesStraightToTheWin) {
    Watcher a;
    a.setCount(7);
    a.w.frames(1);
    EXPECT_TRUE(a.isRemoved("myobject"));
    EXPECT_TRUE(a.isRemoved("f1"));
    EXPECT_FALSE(a.isRemoved("f2")) << "the steps it skipped do not run";
    // Six seconds outlast both the 3 s and the 5 s delays of the earlier steps, so a minion timer
    // started by mistake would have shown itself by now.
    a.w.seconds(6);
    EXPECT_EQ(a.shown(), "t1");
}

namespace {

struct Head {
    ZombieWorld w;
    zomhead* head = nullptr;
    sb::GameObject *t1, *t2, *t3;

    // Stores an old bomb count before the head is created so that its reset can be seen. The final
    // step lets the head set its driving force before a test reads it.
    Head() {
        w.store.setInt("bombcounter1", 9);
        t1 = w.tagged("t1");
        t2 = w.tagged("t2");
        t3 = w.tagged("t3");
        head = static_cast<zomhead*>(w.zombie("zomhead", {0, 0}, {{"t1", ZombieWorld::id(t1)},
            {"t2", ZombieWorld::id(t2)}, {"t3", ZombieWorld::id(t3)}, {"customforce", 2}, {"mystoprotation", 1}}));
        w.step();
    }
    void touch() { ZombieWorld::touch(*head, *w.ball); }
};

}  // namespace

TEST(BossBump, TheHeadIsUnhurtUntilACounterPassesFiveThenATouchKillsItForOneStar) {
    struct Case {
        int lag, bombs;
        bool dies;
    };
    // The limit is exclusive and applies to each counter alone: 5 and 5 leave the head unhurt
    // although they add up to 10, while a single 6 is enough.
    for (const Case& c : {Case{5, 5, false}, Case{6, 0, true}, Case{0, 6, true}}) {
        SCOPED_TRACE("mylagcounter " + std::to_string(c.lag) + ", bombcounter1 " + std::to_string(c.bombs));
        Head a;
        EXPECT_EQ(a.w.store.getInt("bombcounter1"), 0) << "reset at creation";
        Held<zomhead> head(a.head);
        EXPECT_EQ(head->moveforce, zomhead::kForce);
        // Has to come after the head is created, because creation resets the bomb counter.
        a.w.store.setInt("mylagcounter", c.lag);
        a.w.store.setInt("bombcounter1", c.bombs);
        a.w.store.setInt("star", 4);
        a.w.step();
        const Vec2 before = a.w.ballBody->velocity();
        a.touch();
        const Vec2 f = a.w.forceOnBall(before);
        EXPECT_NEAR(f.x, 0, 1) << "no bounce, no push";
        EXPECT_NEAR(f.y, 0, 1);
        EXPECT_EQ(a.w.hearts(), 3);
        if (!c.dies) {
            EXPECT_EQ(a.w.stars(), 4);
            EXPECT_EQ(head->customforce, 2);
            // Longer than the 2 s a killed head takes to go, so a death that began unnoticed would
            // be found here.
            a.w.seconds(2.5);
            EXPECT_NE(a.w->findByName("zomhead"), nullptr);
            continue;
        }
        EXPECT_EQ(a.w.stars(), 5);
        EXPECT_EQ(head->customforce, 0) << "it stops for good";
        EXPECT_EQ(head->mystoprotation, 0);
        EXPECT_EQ(zombietest::animator(*a.head).integers().at("bl1"), 1);
        a.w.seconds(1);
        a.touch();
        EXPECT_EQ(a.w.stars(), 5) << "the dying head pays its star once";
        // With the second before it this makes 1.9 s, and the next wait makes 2.1 s. The count
        // ends at 7 from either 6 or 0, so it is set and not raised by one. Seven is above 5,
        // where the watcher opens the way.
        a.w.seconds(0.9);
        EXPECT_EQ(count(a.w), c.lag);
        a.w.seconds(0.2);
        EXPECT_EQ(count(a.w), 7) << "2 s after the kill";
        EXPECT_EQ(a.w->findByName("zomhead"), nullptr);
        for (auto* t : {"t1", "t2", "t3"}) EXPECT_EQ(a.w->findByName(t), nullptr) << t;
    }
}

TEST(BossBump, TheHeadDrivesWithItsMultiplierAndStopsWithoutHearts) {
    Head a;
    Held<zomhead> head(a.head);
    auto* body = a.head->gameObject().get<sb::Body>();
    const Vec2 before = body->velocity();
    const float turnBefore = a.head->transform().rotation();
    a.w.step();
    // Velocity change times mass over the step gives the force, which is twice kForce because
    // customforce is 2.
    EXPECT_NEAR((body->velocity().x - before.x) * 3 / static_cast<float>(sb::kPhysicsStep), 2 * zomhead::kForce, 1);
    EXPECT_NEAR(a.head->transform().rotation() - turnBefore, -0.9f, 1e-3);
    // With no hearts stored, the next step clears both the drive and the turning.
    a.w.store.setInt("life1", 0);
    a.w.step();
    EXPECT_EQ(head->moveforce, 0);
    EXPECT_EQ(head->mystoprotation, 0);
}
