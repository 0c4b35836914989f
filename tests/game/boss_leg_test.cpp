// The leg boss and its legs: a counted stomp only while it rolls, each one
// stopping it, dropping one leg 0.7 s later, hiding one indicator and
// letting one minion loose; landing on it at rest costs a heart; a minion's
// `stopit` rolls it again; the seventh stomp or a "timercircle" removes it
// and the way's block 1 s later, with no rewards.
#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/leg_boss.h"
#include "game/zombie_world.h"

using sb::Vec2;
using zombietest::Held;
using zombietest::ZombieWorld;

namespace {

// The order is the order of falling: entry i is wired to the boss's field "lag" + (i + 1), so the
// type names run one behind, with "forzomlag1" as lag2.
const char* const kLegTypes[] = {"forzomlag", "forzomlag1", "forzomlag2", "forzomlag3", "forzomlag4", "forzomlag5"};

// A boss at the origin with its six legs (each removing itself), six
// inactive minions, seven indicators and the way's block.
struct LegArena {
    ZombieWorld w;
    bossno1* boss = nullptr;
    std::vector<sb::GameObject*> legs, minions, marks;
    // `legs` holds plain pointers that must not be followed once a leg is removed. These
    // references can still be asked afterwards, which is what legGone() does.
    std::vector<sb::Ref<sb::GameObject>> legRefs;  // read empty once a leg is removed
    sb::GameObject* wayblock;

    explicit LegArena(Vec2 ballAt = {-3, 0}) : w(ballAt) {
        // Set before the boss is made, so a test can see that a count from elsewhere does not
        // carry over.
        w.store.setInt("lagcounternew", 4);
        nlohmann::json f = {{"moveforce", 12}, {"mydes", "boss_hit"}};
        for (int i = 0; i < 6; ++i) {
            sb::GameObject* leg = w->createDormant(std::string("leg") + std::to_string(i + 1));
            leg->add<sb::Animator>();
            sb::Component* c = leg->addComponent(sb::Registry::instance().find(kLegTypes[i])->create());
            w.set(*c, "zlag", ZombieWorld::id(leg));
            w->wake(*leg);
            legs.push_back(leg);
            legRefs.emplace_back(leg);
            minions.push_back(w.tagged("z" + std::to_string(i + 1)));
            // Asleep from the start, so a minion found active can only have been let loose by the
            // boss.
            minions.back()->setActive(false);
            f["lag" + std::to_string(i + 1)] = ZombieWorld::id(leg);
            f["z" + std::to_string(i + 1)] = ZombieWorld::id(minions.back());
        }
        // One mark more than there are legs: six stomps each cost a leg, and the seventh is the
        // kill.
        for (int i = 1; i <= 7; ++i) {
            marks.push_back(w.tagged("f" + std::to_string(i)));
            f["f" + std::to_string(i)] = ZombieWorld::id(marks.back());
        }
        wayblock = w.tagged("wayblock");
        f["wayblock"] = ZombieWorld::id(wayblock);
        boss = static_cast<bossno1*>(w.zombie("bossno1", {0, 0}, f));
    }
    int hits() const { return w.store.getInt("lagcounternew"); }
    // Always a landing from the air. It leaves the ball's place and speed alone, so a caller
    // measuring force must note the speed first.
    void land() {
        w.cat->istouchingground = false;
        ZombieWorld::touch(*boss, *w.ball);
    }
    bool legGone(int i) const { return !legRefs[i].get(); }
    // Only for a leg that is still there; a removed one is asked through legGone().
    int zlag(int i) { return legs[i]->get<sb::Animator>()->getInteger("zlag"); }
    int sounds() {
        const auto& p = w->audio().played();
        return static_cast<int>(std::count(p.begin(), p.end(), "boss_hit"));
    }
};

}  // namespace

// Each of the six passes runs one full round: a counted stomp, the leg's fall, a landing that must
// not count, and the restart. The restart at the end of a pass is what lets the next stomp count.
TEST(LegBoss, EachStompWhileRollingDropsALegHidesAMarkAndLetsAMinionLooseTheSeventhKillsIt) {
    LegArena a;
    Held<bossno1> boss(a.boss);
    EXPECT_EQ(a.hits(), 0) << "a stale count from another scene is reset";
    auto& body = *boss->gameObject().get<sb::Body>();
    a.w.seconds(0.4);
    EXPECT_GT(body.velocity().x, 0) << "rolls right with its configured force";
    // A negative angle is a clockwise turn, which matches rolling to the right.
    EXPECT_LT(boss->transform().rotation(), 0);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("stomp " + std::to_string(n));
        a.w.ballBody->setVelocity({0, 0});  // each bounce sends it up faster
        const int stars = a.w.stars();
        a.land();
        EXPECT_EQ(a.hits(), n);
        EXPECT_EQ(a.sounds(), n) << "its sound at each counted stomp";
        EXPECT_EQ(boss->stopit, 0) << "it stops";
        // After stomp n the first n marks are hidden and the first n minions are awake. At n = 2,
        // f1 and f2 are gone while z1 and z2 are loose.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(a.marks[i]->activeSelf(), i >= n) << "f" << i + 1;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(a.minions[i]->activeSelf(), i < n) << "z" << i + 1;
        a.w.frames(1);
        EXPECT_EQ(a.zlag(n - 1), 1) << "the leg shows its fall";
        // The reads at just over 0.6 s and 0.75 s bracket the 0.7 s delay.
        a.w.seconds(0.6);
        EXPECT_FALSE(a.legGone(n - 1)) << "the leg stays 0.7 s";
        a.w.seconds(0.15);
        EXPECT_TRUE(a.legGone(n - 1));
        for (int i = n; i < 6; ++i) EXPECT_FALSE(a.legGone(i)) << "leg " << i + 1 << " stays on";
        EXPECT_EQ(a.w.stars(), stars) << "a counted stomp earns no star";

        // At rest: no force, no roll; landing on it is a heart, not a hit.
        body.setVelocity({0, 0});
        const float turned = boss->transform().rotation();
        a.w.step();
        EXPECT_EQ(body.velocity(), (Vec2{0, 0}));
        EXPECT_EQ(boss->transform().rotation(), turned);
        const int hearts = a.w.hearts();
        const Vec2 before = a.w.ballBody->velocity();
        a.land();
        const Vec2 bounce = a.w.forceOnBall(before);
        EXPECT_NEAR(bounce.x, 0, 1);
        EXPECT_NEAR(bounce.y, 3550, 1);
        a.w.seconds(0.4);
        EXPECT_EQ(a.w.hearts(), hearts - 1) << "OnZombiePush1 takes a heart in the air";
        EXPECT_EQ(a.hits(), n) << "landing at rest does not count";
        // Every pass costs a heart, so without this refill the three hearts would be used up by
        // the third of the six passes.
        a.w.store.setInt("life1", 3);

        // The minion's death rolls it again with its full force.
        boss->stopit = 1;
        a.w.step();
        // One step from rest gives force * step / mass, here with the configured 12. A weaker
        // restart would show as a smaller speed.
        EXPECT_NEAR(body.velocity().x, 12 * sb::kPhysicsStep / body.mass, 1e-3);
    }
    const int stars = a.w.stars();
    a.land();
    EXPECT_FALSE(a.marks[6]->activeSelf());
    EXPECT_EQ(boss->stopit, 0);
    EXPECT_EQ(boss->amin.get()->getInteger("boss1"), 1);
    // Six sounds came from the earlier stomps; this one adds its own and the death's, which makes
    // 8.
    EXPECT_EQ(a.sounds(), 8) << "the seventh stomp's sound and the death's";
    // The star is already there at 0.95 s while the block still stands, and at 1.05 s boss and
    // block are gone together.
    a.w.seconds(0.95);
    EXPECT_FALSE(a.wayblock->destroyed());
    EXPECT_EQ(a.w.stars(), stars + 1) << "the kill's star";
    a.w.seconds(0.1);
    EXPECT_EQ(a.w->findByName("bossno1"), nullptr) << "gone 1 s after the seventh stomp";
    EXPECT_EQ(a.w->findByName("wayblock"), nullptr) << "with the way's block";
    EXPECT_EQ(a.w.stars(), stars + 1) << "no win rewards";
    EXPECT_EQ(a.w.store.getInt("level15abc") + a.w.store.getInt("level30abc") + a.w.store.getInt("level45abc"), 0);
}

TEST(LegBoss, ATimercircleKillsItAtAnyCountAndTheGroundPushesAway) {
    for (int stomps : {0, 3}) {
        SCOPED_TRACE(std::to_string(stomps) + " stomps before");
        LegArena a;
        a.w.seconds(0.4);
        for (int i = 0; i < stomps; ++i) {
            a.land();
            // Each stomp stops the boss, so it must be set rolling again or the next landing would
            // cost a heart and not count.
            a.boss->stopit = 1;
        }
        ZombieWorld::enter(*a.boss, *a.w.tagged("timercircle"));
        EXPECT_EQ(a.boss->stopit, 0) << "it rests while dying";
        // Index `stomps` is the first mark still showing: after 3 stomps f1 to f3 are hidden and
        // marks[3], f4, must stay.
        EXPECT_FALSE(a.marks[stomps]->destroyed() || !a.marks[stomps]->activeSelf()) << "no mark goes";
        a.w.seconds(0.95);
        EXPECT_NE(a.w->findByName("bossno1"), nullptr);
        a.w.seconds(0.1);
        EXPECT_EQ(a.w->findByName("bossno1"), nullptr);
        EXPECT_EQ(a.w->findByName("wayblock"), nullptr);
    }
    // The push depends on which side the ball is on: -3 gives -2700, 3 gives 2700, and the same x
    // gives no force at all, not even upwards. There the ball starts 3 above the boss.
    for (float side : {-3.f, 0.f, 3.f}) {
        SCOPED_TRACE("ball at x " + std::to_string(side));
        LegArena a({side, side == 0 ? 3.f : 0.f});
        a.w.seconds(0.4);
        a.boss->mu = false;  // hold it still
        // The boss has rolled for 0.4 s, so it is put back at x 0; otherwise the middle case would
        // not have equal x.
        a.boss->transform().setPosition({0, 0});
        a.w.cat->istouchingground = true;
        const Vec2 before = a.w.ballBody->velocity();
        ZombieWorld::touch(*a.boss, *a.w.ball);
        const Vec2 f = a.w.forceOnBall(before);
        const Vec2 want = side == 0 ? Vec2{0, 0} : Vec2{side < 0 ? -2700.f : 2700.f, 2300};
        EXPECT_NEAR(f.x, want.x, 1);
        EXPECT_NEAR(f.y, want.y, 1);
        a.w.seconds(0.4);
        EXPECT_EQ(a.w.hearts(), side == 0 ? 3 : 2) << "OnZombiePush, none at the same x";
        EXPECT_EQ(a.hits(), 0);
    }
}

// Each leg type is tried alone, without a boss and with its `zlag` field left unset.
TEST(LegBoss, LegsResetTheBumpCounterAllButTheFirstAndOneWithoutItsObjectStays) {
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kLegTypes[i]);
        ZombieWorld w;
        w.store.setInt("mylagcounter", 5);
        sb::GameObject* leg = w->createDormant("leg");
        leg->add<sb::Animator>();
        auto* part = static_cast<LegPart*>(leg->addComponent(sb::Registry::instance().find(kLegTypes[i])->create()));
        w->wake(*leg);
        // Read before any frame has run, so the reset has to happen as the leg wakes. The first
        // type leaves the 5 as it was.
        EXPECT_EQ(w.store.getInt("mylagcounter"), i == 0 ? 5 : 0);
        part->destroyit = 1;
        // Longer than the 0.7 s after which a wired leg is gone, so this one is seen to stay, with
        // its fall still shown.
        w.seconds(1);
        EXPECT_EQ(leg->get<sb::Animator>()->getInteger("zlag"), 1);
        EXPECT_FALSE(leg->destroyed()) << "no zlag object: it stays";
    }
}
