// The leg boss's minion and the bomb carrier: their pushes through the
// level manager, `stopit` back to 1 on the boss 1 s after the minion's
// death (stomped or in a "timercircle"), the carrier's death arming its
// block and releasing its bomb, the bomb that ends an attempt once and,
// released, blows up on a "dblock" with one sound 0.6 s after the first
// contact step.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/boss_minions.h"
#include "game/zombie_world.h"

using sb::Vec2;
using zombietest::ZombieWorld;

namespace {

// A bomb: a dynamic ball-sized body with the bomb component.
zombiscript2* makeBomb(ZombieWorld& w, Vec2 at) {
    // Dormant until `myclip` is set and every part is attached, then woken; the returned component
    // belongs to the object.
    sb::GameObject* o = w->createDormant("bomb");
    o->tag = "bomb";
    o->transform().setPosition(at);
    o->add<sb::Body>()->mass = 1;
    o->add<sb::CircleCollider>()->radius = 0.4f;
    o->add<sb::Animator>();
    o->add<sb::AudioSource>();
    auto* b = o->add<zombiscript2>();
    b->myclip = "bomb_blast";
    w->wake(*o);
    return b;
}

// A static block tagged "dblock" that a bomb breaks once armed.
sb::GameObject* makeBlock(ZombieWorld& w, Vec2 at) {
    // Static, so gravity and the bomb resting on it cannot move it.
    sb::GameObject* o = w->createDormant("dong");
    o->tag = "dblock";
    o->transform().setPosition(at);
    o->add<sb::Body>()->bodyType = "static";
    o->add<sb::BoxCollider>()->size = {4, 1};
    o->add<sb::Animator>();
    o->add<mechanisms::fordongdestroy>();
    w->wake(*o);
    return o;
}

// Counts every start of exactly this clip since the world was made, which lets the tests catch
// repeated sounds.
int plays(ZombieWorld& w, const std::string& clip) {
    const auto& p = w->audio().played();
    return static_cast<int>(std::count(p.begin(), p.end(), clip));
}

}  // namespace

TEST(BossMinions, TheLegMinionAndTheCarrierPushThroughTheManagerAndRollRight) {
    for (const char* type : {"zboss1", "bombzombiescript"}) {
        SCOPED_TRACE(type);
        ZombieWorld w({-3, 0});
        auto* z = static_cast<PatrolZombie*>(w.zombie(type, {0, 0}, {{"moveforce", 6}}));
        w.seconds(1.05);
        EXPECT_TRUE(z->mu) << "starts right";
        EXPECT_GT(z->gameObject().get<sb::Body>()->velocity().x, 0);
        EXPECT_LT(z->transform().rotation(), 0) << "rolls";
        // The direction is cleared and the zombie put back at x 0, because after a second of
        // rolling its drive could disturb the measured push.
        z->mu = false;
        z->transform().setPosition({0, 0});
        // With the ball on the ground a touch is a push and not a stomp. The ball is on the
        // zombie's left, hence the negative x force.
        w.cat->istouchingground = true;
        const Vec2 before = w.ballBody->velocity();
        ZombieWorld::touch(*z, *w.ball);
        const Vec2 f = w.forceOnBall(before);
        EXPECT_NEAR(f.x, -2700, 1);
        EXPECT_NEAR(f.y, 2300, 1);
        // The heart is not read straight after the touch; the level manager is given 0.4 s to take
        // it.
        w.seconds(0.4);
        EXPECT_EQ(w.hearts(), 2) << "OnZombiePush";
    }
}

TEST(BossMinions, TheLegMinionsDeathRollsItsBossAgainAlsoInATimercircle) {
    for (bool stomped : {true, false}) {
        SCOPED_TRACE(stomped ? "stomped" : "timercircle");
        ZombieWorld w({-3, 2});
        auto* boss = static_cast<bossno1*>(w.zombie("bossno1", {8, 0}, {{"moveforce", 10}}));
        // Halted by hand, so that a later 1 can only come from the minion's death.
        boss->stopit = 0;
        sb::Component* z = w.zombie("zboss1", {0, 0}, {{"moveforce", 6}, {"myboss", ZombieWorld::id(&boss->gameObject())}});
        w.seconds(0.6);
        if (stomped) {
            w.cat->istouchingground = false;
            ZombieWorld::touch(*z, *w.ball);
        } else {
            ZombieWorld::enter(*z, *w.tagged("timercircle"));
        }
        EXPECT_EQ(zombietest::animator(*z).getInteger("zstate"), 1);
        // Checks at 0.95 s and 1.05 s enclose the one-second delay, at which the boss is restarted
        // and the minion removed together.
        w.seconds(0.95);
        EXPECT_EQ(boss->stopit, 0);
        EXPECT_NE(w->findByName("zboss1"), nullptr);
        w.seconds(0.1);
        EXPECT_EQ(boss->stopit, 1) << "the boss rolls again";
        EXPECT_EQ(w->findByName("zboss1"), nullptr);
    }
    ZombieWorld w;
    // No `myboss` is given: the death must cope with the empty reference and still reach the
    // removal.
    sb::Component* z = w.zombie("zboss1", {0, 0});
    ZombieWorld::enter(*z, *w.tagged("timercircle"));
    w.seconds(1.1);
    EXPECT_EQ(w->findByName("zboss1"), nullptr) << "without a boss it is still removed";
}

TEST(BossMinions, TheCarriedBombEndsTheAttemptOnceAndGoes) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "the ball enters it" : "the ball touches it");
        ZombieWorld w({-3, 0});
        // Placed away from the ball, so that only the contacts made by hand count.
        zombiscript2* bomb = makeBomb(w, {3, 5});
        w.frames(1);
        const int lives = w.store.getInt("life1");
        // Three contacts in a row must still give one Die and one sound.
        for (int i = 0; i < 3; ++i) {
            if (trigger) ZombieWorld::enter(*bomb, *w.ball);
            else ZombieWorld::touch(*bomb, *w.ball);
        }
        EXPECT_EQ(bomb->gameObject().get<sb::Animator>()->getInteger("bstate"), 1);
        EXPECT_EQ(w.store.getInt("life1"), lives - 1) << "Die, once";
        EXPECT_EQ(plays(w, "bomb_blast"), 1);
        w.seconds(0.55);
        EXPECT_NE(w->findByName("bomb"), nullptr);
        w.seconds(0.1);
        EXPECT_EQ(w->findByName("bomb"), nullptr) << "gone 0.6 s later";
    }
}

// Follows the whole chain: the bomb rests unreleased on the block, the carrier dies, the block is
// armed and the bomb released, and only then does their contact set off the blast.
TEST(BossMinions, TheCarriersDeathReleasesItsBombWhichBreaksTheBlockWithOneSound) {
    ZombieWorld w({-6, 4});
    w->physics().setGravity({0, -10});
    sb::GameObject* block = makeBlock(w, {0, -1});
    zombiscript2* bomb = makeBomb(w, {0, 0});
    // The block's top is at y -0.5 and the bomb's lowest point at -0.4, so it lands within the
    // half second and is already touching the block before its release.
    w.seconds(0.5);
    const int lives = w.store.getInt("life1");
    EXPECT_FALSE(bomb->gameObject().destroyed()) << "held, it rests on the block harmlessly";
    EXPECT_FALSE(block->destroyed());
    EXPECT_EQ(plays(w, "bomb_blast"), 0);

    auto* carrier = static_cast<bombzombiescript*>(w.zombie(
        "bombzombiescript", {3, 3}, {{"mybomb", ZombieWorld::id(&bomb->gameObject())}, {"dong", ZombieWorld::id(block)}}));
    // The carrier was given object ids; these two checks show that it has turned them into the
    // components it acts on.
    EXPECT_EQ(carrier->mypass.get(), bomb);
    EXPECT_EQ(carrier->mydes1.get(), block->get<mechanisms::fordongdestroy>());
    // Called directly, with no step in between, so the two checks below prove that arming and
    // release happen inside the call.
    carrier->kill();
    EXPECT_EQ(block->get<mechanisms::fordongdestroy>()->desvalue, 1) << "armed at once";
    EXPECT_EQ(bomb->myvalue, 1) << "released at once";

    w.step();  // the first contact step since the release
    const double first = w->gameTime();
    EXPECT_EQ(bomb->gameObject().get<sb::Animator>()->getInteger("bstate"), 1);
    // The Ref empties when the bomb is removed, which ends the loop. The limit of one second keeps
    // the test from hanging if that never happens.
    const sb::Ref<zombiscript2> held(bomb);
    while (held.get() && w->gameTime() < first + 1) w.frames(1);
    // The bomb goes on touching the block, so a delay restarted at each contact would end later
    // than this. The tolerance allows for looking only once per frame.
    EXPECT_NEAR(w->gameTime() - first, 0.6, 0.02) << "removed 0.6 s after the first contact step";
    EXPECT_EQ(plays(w, "bomb_blast"), 1) << "one sound for all its blasts";
    EXPECT_EQ(w->findByName("dong"), nullptr) << "the bomb broke the block";
    // Compared with the count taken before the release: unlike the ball's touch, this blast must
    // not cost a heart.
    EXPECT_EQ(w.store.getInt("life1"), lives) << "a harmless blast";
    w.seconds(1.1);
    EXPECT_EQ(w->findByName("bombzombiescript"), nullptr);
}
