// The zombie contact rules over the whole patrol family: stomp or push by
// the ball's ground flag at the moment of contact, the push direction and
// force of each kind, equal x, and contacts before the ball lookup.
#include <gtest/gtest.h>

#include "enemies/zombie_rules.h"
#include "game/zombie_world.h"

using sb::Vec2;
using zombietest::ZombieWorld;

namespace {

struct Kind {
    const char* type;
    float bounce;        // upward force of a stomp
    Vec2 push;           // push force, x pointing away from the zombie
    int hearts;          // hearts a push costs
    const char* pose;    // defeated pose ...
    int poseValue;       // ... and its value
    double lookup;       // seconds to the ball lookup
};

const Kind kPatrol[] = {
    {"clonezom", 3550, {4500, 1500}, 1, "zstate", 2, 1},
    {"level2zombie", 3550, {4500, 1500}, 1, "zstate", 2, 1},
    {"level2zombiestatic", 3550, {4500, 1500}, 1, "zstate", 2, 1},
    {"zombiscript1", 3550, {2700, 2300}, 1, "zstate", 1, 1},
    {"zombiscript12", 3550, {2700, 2300}, 1, "zstate", 1, 1},
    {"clonezom1", 3550, {2700, 2300}, 1, "zstate", 2, 1},
    {"clonezom3", 4000, {4500, 1000}, 2, "zstate", 2, 0.01},
    {"clonezom4", 4000, {4500, 1000}, 2, "zstate", 2, 0.01},
    {"clonezom5", 3550, {4500, 1500}, 1, "zstate", 2, 1},
    {"bombzombie4", 4000, {4500, 1000}, 1, "zstate", 2, 0.01},
    {"escript", 3550, {2700, 2300}, 1, "opo", 1, 1},
    {"Firezombie", 3550, {2700, 2300}, 1, "zstate", 1, 1},
};

void expectForce(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1) << "force x";
    EXPECT_NEAR(got.y, want.y, 1) << "force y";
}

// Past the ball lookups of zombie and level manager.
double settled(const Kind& k) { return std::max(k.lookup, 0.2) + 0.1; }

}  // namespace

TEST(ZombieContact, AirStompsGroundPushesAsTheFlagWasAtContact) {
    for (const Kind& k : kPatrol) {
        for (bool onGround : {false, true}) {
            for (float side : {-3.f, 3.f}) {
                SCOPED_TRACE(std::string(k.type) + (onGround ? ", ground" : ", air") + ", ball at x " +
                             std::to_string(side));
                ZombieWorld w({side, 0});
                auto& z = *static_cast<PatrolZombie*>(w.zombie(k.type));
                w.seconds(settled(k));
                z.mu = true;
                w.cat->istouchingground = onGround;
                ZombieWorld::touch(z, *w.ball);
                // The flag changing after the contact changes nothing.
                w.cat->istouchingground = !onGround;
                Vec2 f = w.forceOnBall(w.ballBody->velocity());
                if (onGround) {
                    expectForce(f, {side < 0 ? -k.push.x : k.push.x, k.push.y});
                    EXPECT_EQ(w.hearts(), 3 - k.hearts);
                    EXPECT_EQ(zombietest::animator(z).getInteger(k.pose), 0) << "a push leaves the zombie as it was";
                    EXPECT_TRUE(z.mu);
                } else {
                    expectForce(f, {0, k.bounce});
                    EXPECT_EQ(w.hearts(), 3);
                    EXPECT_EQ(zombietest::animator(z).getInteger(k.pose), k.poseValue);
                    EXPECT_FALSE(z.mu || z.mn) << "a stomp stops the drive";
                    w.seconds(0.35);
                    EXPECT_EQ(w.stars(), 1) << "the stomp reward";
                }
            }
        }
    }
}

TEST(ZombieContact, BallAtTheZombiesXIsNotPushed) {
    for (const Kind& k : kPatrol) {
        SCOPED_TRACE(k.type);
        ZombieWorld w({0, 3});
        auto& z = *w.zombie(k.type);
        w.seconds(settled(k));
        w.cat->istouchingground = true;
        ZombieWorld::touch(z, *w.ball);
        expectForce(w.forceOnBall(w.ballBody->velocity()), {0, 0});
        EXPECT_EQ(w.hearts(), 3);
    }
}

TEST(ZombieContact, BallIsIgnoredUntilTheLookup) {
    for (const Kind& k : kPatrol) {
        SCOPED_TRACE(k.type);
        ZombieWorld w;
        // A zombie stomped too early is gone by the last touch.
        zombietest::Held z(w.zombie(k.type));
        w.cat->istouchingground = true;
        w.seconds(k.lookup - 0.05);  // no frame at all for the 0.01 s lookups
        ZombieWorld::touch(*z, *w.ball);
        ZombieWorld::touch(*z, *w.ball);
        w.cat->istouchingground = false;
        ZombieWorld::touch(*z, *w.ball);
        expectForce(w.forceOnBall(w.ballBody->velocity()), {0, 0});
        EXPECT_EQ(zombietest::animator(*z).getInteger(k.pose), 0);
        w.seconds(settled(k));
        w.cat->istouchingground = true;
        ZombieWorld::touch(*z, *w.ball);
        expectForce(w.forceOnBall(w.ballBody->velocity()), {-k.push.x, k.push.y});
    }
}

TEST(ZombieContact, EveryGroundContactPushesAgain) {
    ZombieWorld w;
    auto& z = *w.zombie("clonezom");
    w.seconds(1.1);
    w.cat->istouchingground = true;
    ZombieWorld::touch(z, *w.ball);
    expectForce(w.forceOnBall(w.ballBody->velocity()), {-4500, 1500});
    ZombieWorld::touch(z, *w.ball);
    expectForce(w.forceOnBall(w.ballBody->velocity()), {-4500, 1500});
    EXPECT_EQ(w.hearts(), 1);
    ZombieWorld::touch(z, *w.ball);
    EXPECT_TRUE(w.gm->myfristtime) << "the push at the last heart kills";
}

TEST(ZombieContact, OtherBodiesDoNothing) {
    ZombieWorld w;
    auto& z = *static_cast<PatrolZombie*>(w.zombie("clonezom"));
    w.seconds(1.1);
    for (bool onGround : {false, true}) {
        w.cat->istouchingground = onGround;
        for (const char* tag : {"", "zom", "box", "P"}) ZombieWorld::touch(z, *w.tagged(tag, {-3, 0}));
    }
    expectForce(w.forceOnBall(w.ballBody->velocity()), {0, 0});
    EXPECT_EQ(w.hearts(), 3);
    EXPECT_TRUE(z.mu);
}

// The whole path in the engine: the ball's own ground test, the contact
// events of the physics and the prefabs of the game.
TEST(ZombieContact, BallFallingOnAZombieStompsItOneRollingIntoItIsPushedBack) {
    for (bool falling : {true, false}) {
        SCOPED_TRACE(falling ? "falling" : "rolling");
        ZombieWorld w;
        w->physics().setGravity({0, -9.81f});
        w.ball->destroy();
        sb::GameObject* ground = w->createObject("ground");
        ground->layer = sb::layerByName("ground");
        ground->transform().setPosition({0, -0.5f});
        ground->add<sb::BoxCollider>()->size = {40, 1};
        sb::GameObject* z = w.scenes->buildPrefab(*w, "zombie");
        z->transform().setPosition({2, 0.66f});
        w->wake(*z);
        sb::GameObject* ball = w.scenes->buildPrefab(*w, "ball1");
        ball->transform().setPosition({-2, 0.5f});
        w->wake(*ball);
        w.seconds(1.05);  // the zombie finds the ball after 1 s
        if (falling) ball->transform().setPosition(z->transform().position() + Vec2{0, 3});
        else w->input().setAxis("Horizontal", 1);
        sb::Ref<sb::GameObject> zombie(z);
        auto* a = z->get<sb::Animator>();
        for (int i = 0; i < 90 && a->getInteger("zstate") == 0; ++i) w.frames(1);
        if (falling) {
            EXPECT_EQ(a->getInteger("zstate"), 2);
            EXPECT_EQ(w.hearts(), 3);
            w.seconds(1.05);
            EXPECT_EQ(w.stars(), 1);
            EXPECT_FALSE(zombie);
        } else {
            EXPECT_EQ(a->getInteger("zstate"), 0);
            EXPECT_EQ(w.hearts(), 2);
            EXPECT_LT(ball->transform().position().x, z->transform().position().x - 1.5f) << "knocked back";
        }
    }
}
