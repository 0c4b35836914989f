// The chase movers and the chasing zombie zombiejump: chase steps, the
// lookup after the first switch-on, the hops, the kill by tag, its one star
// and the pause of the chase after a push.
#include <gtest/gtest.h>

#include "enemies/chase_movers.h"
#include "enemies/zombiejump.h"
#include "game/zombie_world.h"

using sb::Vec2;
using zombietest::ZombieWorld;

namespace {

// A bare body with the mover of `type` at `at`, switched on or off.
sb::Component* mover(ZombieWorld& w, const std::string& type, Vec2 at, bool on = true) {
    // The object stays dormant until all is set, so a mover asked for as off is already off when
    // it wakes. Mass 1 makes a change of velocity per second equal to the force, and without
    // angular drag the turn per step can be checked exactly.
    sb::GameObject* o = w->createDormant("mover");
    o->transform().setPosition(at);
    auto* body = o->add<sb::Body>();
    body->mass = 1;
    body->angularDrag = 0;
    sb::Component* m = o->addComponent(sb::Registry::instance().find(type)->create());
    w.set(*m, "speed", 10);
    m->setEnabled(on);
    w->wake(*o);
    return m;
}

// The force on a mover's body over the next physics step.
Vec2 forceOn(ZombieWorld& w, sb::Component& m) {
    // Force is worked out as the change of velocity over one step divided by the step's length,
    // which holds because the body's mass is 1. The call advances the world by that step, so two
    // calls in a row measure two different steps.
    sb::Body& b = *m.gameObject().get<sb::Body>();
    const Vec2 v = b.velocity();
    w.step();
    return (b.velocity() - v) * static_cast<float>(1 / sb::kPhysicsStep);
}

// A chasing zombie as the game has it: its mover on the same object.
zombiejump& chaser(ZombieWorld& w, const std::string& tag = "timercircle", Vec2 at = {0, 0}) {
    // The tag is set before the zombie wakes. The returned reference is valid only while the
    // zombie lives; tests that go on past its death keep a Ref to the object and ask that first.
    sb::GameObject* z = w.scenes->buildPrefab(*w, "chasezombie");
    z->transform().setPosition(at);
    z->get<zombiejump>()->killerTag = tag;
    w->wake(*z);
    return *z->get<zombiejump>();
}

}  // namespace

// The ball is always 5 higher than the mover, yet no upward force is expected: only the side it
// lies on counts. At x 0 it lies on neither side, so the mover neither pushes nor turns.
TEST(ZombieChase, MoversPushTowardTheBallAndRollOnceReady) {
    for (const char* type : {"aimovetowardplayer", "aimovetowardplayer1"}) {
        for (float ballX : {-3.f, 3.f, 0.f}) {
            SCOPED_TRACE(std::string(type) + ", ball at x " + std::to_string(ballX));
            ZombieWorld w({ballX, 5});
            sb::Component& m = *mover(w, type, {0, 0});
            w.frames(1);
            EXPECT_EQ(forceOn(w, m), (Vec2{0, 0})) << "not ready before 0.1 s";
            w.seconds(0.1);
            // The mover may already have moved while the 0.1 s ran out. Putting it back at rest at
            // the origin keeps the ball on the intended side; the rotation is not reset, so it is
            // measured as a difference.
            m.gameObject().get<sb::Body>()->setVelocity({0, 0});
            m.transform().setPosition({0, 0});
            const float turned = m.transform().rotation();
            const Vec2 f = forceOn(w, m);
            const float dir = ballX > 0 ? 1.f : ballX < 0 ? -1.f : 0.f;
            EXPECT_NEAR(f.x, 10 * dir, 1e-3);
            EXPECT_NEAR(f.y, 0, 1e-3);
            // The turn has the opposite sign to the push: with the ball on the right, one step at
            // speed 10 pushes by +10 and turns by -0.9.
            EXPECT_NEAR(m.transform().rotation() - turned, -0.9f * dir, 1e-3);
            m.setEnabled(false);
            EXPECT_EQ(forceOn(w, m), (Vec2{0, 0})) << "switched off";
        }
    }
}

// The second spent switched off must not count toward the wait. After switching on, the ball is
// still unknown at 0.05 s and found by 0.15 s.
TEST(ZombieChase, AMoverPlacedOffFindsTheBallAfterItIsFirstSwitchedOn) {
    ZombieWorld w({5, 0});
    auto& m = *static_cast<aimovetowardplayer*>(mover(w, "aimovetowardplayer", {0, 0}, false));
    w.seconds(1);
    EXPECT_FALSE(m.thistime);
    m.setEnabled(true);
    w.seconds(0.05);
    EXPECT_FALSE(m.thistime);
    w.seconds(0.1);
    EXPECT_TRUE(m.thistime);
    EXPECT_EQ(m.playertrans.get(), w.ball);
    EXPECT_GT(forceOn(w, m).x, 0);
}

TEST(ZombieChase, MyfallowIsOneChaseStepOnceReady) {
    ZombieWorld w({5, 0});
    auto& m = *static_cast<aimovetowardplayer1*>(mover(w, "aimovetowardplayer1", {0, 0}, false));
    m.myfallow();
    EXPECT_EQ(forceOn(w, m), (Vec2{0, 0}));
    m.setEnabled(true);
    w.seconds(0.15);
    // The mover is now ready but off, so it adds no force of its own and the next step shows the
    // one call to myfallow alone. The same call before it was ready, above, did nothing.
    m.setEnabled(false);
    ASSERT_TRUE(m.invoke("myfallow"));
    EXPECT_NEAR(forceOn(w, m).x, 10, 1e-3);
}

TEST(ZombieChase, TheHopperHopsEveryTwoSecondsFromItsStart) {
    ZombieWorld w;
    sb::Component& m = *mover(w, "aimovetowardplayer2", {0, 0});
    sb::Body& b = *m.gameObject().get<sb::Body>();
    std::vector<double> hops;
    float vy = 0;
    for (int i = 0; i < 60 * 5; ++i) {
        w.frames(1);
        // A hop is recognised as a sudden rise of the upward velocity since the last frame. The
        // 0.1 margin has to stay below what one hop adds, which is 10 times the physics step.
        if (b.velocity().y > vy + 0.1f) hops.push_back(w->gameTime());
        vy = b.velocity().y;
    }
    // Five seconds hold the hops at 2 and 4 but not a third at 6. Nothing slows the body in
    // between, so the final velocity is the sum of both.
    ASSERT_EQ(hops.size(), 2u);
    EXPECT_NEAR(hops[0], 2, 0.05);
    EXPECT_NEAR(hops[1], 4, 0.05);
    EXPECT_NEAR(vy, 2 * 10 * sb::kPhysicsStep, 1e-3) << "an upward force of `speed` each time";
}

TEST(ZombieChase, TheChaserDiesByItsTagAndCountsOneStar) {
    // `trigger` chooses between entering a trigger and touching a solid body; the killer tag works
    // either way. The "p" case uses the ball's tag on another object, which must not be enough to
    // kill.
    struct Case { const char* tag; bool trigger; bool dies; };
    for (Case c : {Case{"timercircle", true, true}, Case{"timercircle", false, true}, Case{"bomb", true, false},
                   Case{"", true, false}, Case{"p", false, false}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.trigger ? " enters" : " touches"));
        ZombieWorld w;
        auto& z = chaser(w);
        // Waits past the lookup at 0.1 s, so that a missing reaction cannot come from the chaser
        // not being ready.
        w.seconds(0.3);
        sb::GameObject* other = w.tagged(c.tag, {0, 3});
        Vec2 v = w.ballBody->velocity();
        (c.trigger ? ZombieWorld::enter : ZombieWorld::touch)(z, *other);
        EXPECT_EQ(w.forceOnBall(v), (Vec2{0, 0})) << "the ball is never bounced";
        EXPECT_EQ(zombietest::animator(z).getInteger("zstate"), c.dies ? 1 : 0);
        EXPECT_EQ(w.stars(), c.dies ? 1 : 0) << "counted at once";
        EXPECT_EQ(z.myai.get()->enabled(), !c.dies);
        EXPECT_EQ(z.gameObject().find("blast")->activeSelf(), c.dies);
        // The Ref turns false once the object is destroyed, while `z` would then refer to a dead
        // component. That is why the collider is read only under `if (obj)`.
        sb::Ref<sb::GameObject> obj(&z.gameObject());
        w.seconds(0.55);
        if (obj) {
            EXPECT_NE(z.myCollider.get()->enabled(), c.dies);
        }
        w.seconds(0.5);
        EXPECT_EQ(!obj, c.dies);
    }
}

// Both hits land before any time passes, so the second meets a zombie that is dying but still
// there. Measured from the hit, the collider is off by 0.55 s, the object still exists at 0.95 s
// and is gone by 1.05 s.
TEST(ZombieChase, KilledTwiceAtOnceTheChaserCountsOneStarAndGoesAfterASecond) {
    ZombieWorld w;
    auto& z = chaser(w);
    w.seconds(0.3);
    sb::GameObject* trap = w.tagged("timercircle");
    ZombieWorld::touch(z, *trap);
    ZombieWorld::enter(z, *trap);
    EXPECT_EQ(w.stars(), 1);
    sb::Ref<sb::GameObject> obj(&z.gameObject());
    w.seconds(0.55);
    EXPECT_FALSE(z.myCollider.get()->enabled());
    w.seconds(0.4);
    ASSERT_TRUE(obj);
    w.seconds(0.1);
    EXPECT_FALSE(obj);
    EXPECT_EQ(w.stars(), 1);
}

// With "p" as killer tag the ball itself is deadly to the chaser. The kill and the star do not
// depend on the ground, but the push and the lost heart do: hearts go from 3 to 2 only when the
// cat touches the ground.
TEST(ZombieChase, TaggedForTheBallTheChaserDiesOnAnyTouchAndPushesOnTheGround) {
    for (bool onGround : {true, false}) {
        SCOPED_TRACE(onGround ? "ground" : "air");
        ZombieWorld w;
        auto& z = chaser(w, "p");
        w.seconds(0.3);
        w.cat->istouchingground = onGround;
        Vec2 v = w.ballBody->velocity();
        ZombieWorld::touch(z, *w.ball);
        EXPECT_EQ(zombietest::animator(z).getInteger("zstate"), 1);
        EXPECT_EQ(w.stars(), 1);
        Vec2 f = w.forceOnBall(v);
        EXPECT_NEAR(f.x, onGround ? -2700 : 0, 1);
        EXPECT_NEAR(f.y, onGround ? 2300 : 0, 1);
        EXPECT_EQ(w.hearts(), onGround ? 2 : 3);
    }
}

// Measured from the first push, the second comes at 1 s. The chase is still off at 1.95 s and on
// at 2.05 s, so the second push does not extend the pause, and when its own wait ends at 3 s the
// chase simply stays on.
TEST(ZombieChase, ThePushPausesTheChaseForTwoSecondsFromTheFirstPush) {
    ZombieWorld w;
    auto& z = chaser(w);
    w.seconds(0.3);
    w.cat->istouchingground = true;
    ZombieWorld::touch(z, *w.ball);
    EXPECT_EQ(w.hearts(), 2);
    EXPECT_FALSE(z.myai.get()->enabled());
    w.seconds(1);
    ZombieWorld::touch(z, *w.ball);  // a second push during the pause
    w.seconds(0.95);
    EXPECT_FALSE(z.myai.get()->enabled());
    w.seconds(0.1);
    EXPECT_TRUE(z.myai.get()->enabled()) << "the first wait to end switches it on";
    w.seconds(1);
    EXPECT_TRUE(z.myai.get()->enabled());

    // No push, no pause: the ball at the zombie's x.
    ZombieWorld same({0, 0});
    // With the ball at the same x there is no side to push toward, so neither the pause nor the
    // loss of a heart follows.
    auto& z2 = chaser(same);
    same.seconds(0.3);
    same.cat->istouchingground = true;
    ZombieWorld::touch(z2, *same.ball);
    EXPECT_TRUE(z2.myai.get()->enabled());
    EXPECT_EQ(same.hearts(), 3);
}

TEST(ZombieChase, TheChaserIgnoresTheBallUntilItsLookupAfterATenthOfASecond) {
    ZombieWorld w;
    // An empty killer tag keeps the ball's touch from killing the chaser, so the same zombie can
    // be touched before and after its lookup.
    auto& z = chaser(w, "");
    w.cat->istouchingground = true;
    w.seconds(0.05);
    Vec2 v = w.ballBody->velocity();
    ZombieWorld::touch(z, *w.ball);
    EXPECT_EQ(w.forceOnBall(v), (Vec2{0, 0}));
    EXPECT_TRUE(z.myai.get()->enabled()) << "no pause without a push";
    w.seconds(0.1);
    // The velocity is read again because forceOnBall measures against the value it is given; the
    // old one would include what happened in between.
    v = w.ballBody->velocity();
    ZombieWorld::touch(z, *w.ball);
    EXPECT_NEAR(w.forceOnBall(v).x, -2700, 1);
}

TEST(ZombieChase, DestroyKillsTheChaserWithItsChaseStillOn) {
    ZombieWorld w;
    auto& z = chaser(w);
    w.seconds(0.3);
    ASSERT_TRUE(z.invoke("destroy"));
    EXPECT_EQ(zombietest::animator(z).getInteger("zstate"), 1);
    // This differs from a death by tag, which switches the chase off at once.
    EXPECT_TRUE(z.myai.get()->enabled());
    EXPECT_EQ(w.stars(), 1);
}

TEST(ZombieChase, TheChaserOfTheGameRollsAfterTheBall) {
    ZombieWorld w({6, 0});
    auto& z = chaser(w);
    w.seconds(1.5);
    EXPECT_GT(z.transform().position().x, 0.5f);
    // The ball lies to the right, so the rotation goes negative, in line with the -0.9 per step of
    // the bare movers.
    EXPECT_LT(z.transform().rotation(), -20) << "rolls as it goes";
}
