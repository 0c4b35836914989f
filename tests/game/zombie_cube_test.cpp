// The cube zombies that take several stomps, and the signal-light zombie:
// what each stomp does, which one kills and what a kill pays; the red and
// green light's contacts and the block a red touch leaves.
#include <gtest/gtest.h>

#include "enemies/cube_zombies.h"
#include "enemies/signal_zombie.h"
#include "game/zombie_world.h"
#include "mechanisms/doors.h"

using sb::Vec2;
using zombietest::Held;
using zombietest::ZombieWorld;

namespace {

// The margin of 1 absorbs float rounding on forces in the thousands, yet still tells neighbouring
// kinds apart, such as a bounce of 3550 from one of 3700.
void expectForce(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1) << "force x";
    EXPECT_NEAR(got.y, want.y, 1) << "force y";
}

// Makes a bare object in the given active state. Tests pass true for parts the zombie must switch
// off itself, so that finding them inactive later proves the zombie did it.
sb::GameObject* hidden(ZombieWorld& w, const std::string& name, bool active = false) {
    sb::GameObject* o = w->createObject(name);
    o->setActive(active);
    return o;
}

// A stomp and the frames that count it (0.1 s covers cubezombie2's wait).
// The ball is held still above the zombie first, so no bounce adds to the last.
void stompOnce(ZombieWorld& w, sb::Component& z, float bounce) {
    // The zero velocity is also the baseline handed to forceOnBall below. Without this reset,
    // speed left from an earlier bounce would be counted into the measured force.
    w.ballBody->setVelocity({0, 0});
    w.ball->transform().setPosition(z.transform().position() + Vec2{0, 3});
    w.step();
    ZombieWorld::touch(z, *w.ball);
    expectForce(w.forceOnBall({0, 0}), {0, bounce});
    w.seconds(0.15);
}

// One row of expectations per cube kind. A stomp kill and a kill through destroy() can show
// different poses, so the two are kept apart: cubezombie3 ends in 2 by a stomp but in 1 by
// destroy().
struct CubeKind {
    const char* type;
    float bounce;
    int kills;          // stomps that kill (jumpcounter where configured)
    int ownStars;       // stars the kill pays by itself
    int deadPose;       // "zstate" of a stomp kill
    int destroyedPose;  // "zstate" after destroy()
};

// The first two kinds die at a fixed fourth stomp. For the last two the count comes from
// jumpcounter, so their 3 holds because the tests set that field, and ownStars above zero doubles
// as the sign that a kind has it.
const CubeKind kCubes[] = {
    {"cubezombie1", 3550, 4, 0, 2, 2},
    {"cubezombie2", 3900, 4, 0, 1, 1},
    {"cubezombie3", 3700, 3, 2, 2, 1},
    {"cubezombie4", 3700, 3, 2, 2, 1},
};

}  // namespace

// Traced for cubezombie3 with jumpcounter 3: stomps one and two leave the pose at 0 with counter 1
// and 2, the third sets pose 2 and brings 2 + 1 = 3 stars, and a fourth raises counter to 4
// without paying again.
TEST(CubeZombie, EveryStompBouncesOnlyTheLastOfItsCountKillsAndTheKillPays) {
    for (const CubeKind& k : kCubes) {
        SCOPED_TRACE(k.type);
        ZombieWorld w({0, 3});
        nlohmann::json fields = {{"moveforce", 20}, {"mu", true}};
        // Fields are set only on the kinds that count by configuration; the other two reach their
        // fourth stomp without any jumpcounter.
        if (k.ownStars) fields["jumpcounter"] = k.kills;
        Held<CubeZombie> z(static_cast<CubeZombie*>(w.zombie(k.type, {0, 0}, fields)));
        sb::Ref<sb::GameObject> zombie(&z->gameObject());
        w.seconds(1.1);
        // Runs one stomp short of the kill, so i is both the number of stomps so far and the
        // expected counter.
        for (int i = 1; i < k.kills; ++i) {
            stompOnce(w, *z, k.bounce);
            EXPECT_EQ(z->counter, i);
            EXPECT_EQ(zombietest::animator(*z).getInteger("zstate"), 0) << "alive after stomp " << i;
            EXPECT_TRUE(z->mu) << "drives on";
            EXPECT_TRUE(zombietest::collider(*z).enabled());
        }
        EXPECT_EQ(w.stars(), 0);
        stompOnce(w, *z, k.bounce);
        EXPECT_EQ(zombietest::animator(*z).getInteger("zstate"), k.deadPose);
        EXPECT_FALSE(z->mu || z->mn) << "stops";
        // The kill was about 0.15 s ago, inside stompOnce, so this makes about 0.45 s: the reward
        // has been paid but the zombie is still there for one more stomp.
        w.seconds(0.3);
        EXPECT_EQ(w.stars(), k.ownStars + 1) << "its own stars and the level manager's stomp reward";
        // A stomp while it dies only bounces and counts.
        stompOnce(w, *z, k.bounce);
        EXPECT_EQ(z->counter, k.kills + 1);
        // Adds up to roughly 1.2 s since the kill (0.15 + 0.3 + 0.15 + 0.6), which is past the
        // removal at 1 s. The extra stomp at about 0.45 s must not have postponed it.
        w.seconds(0.6);
        EXPECT_FALSE(zombie) << "gone 1 s after the kill";
        EXPECT_EQ(w.stars(), k.ownStars + 1);
    }
}

TEST(CubeZombie, KilledFromOutsideItStopsAndPaysNothingOfItsOwn) {
    for (const CubeKind& k : kCubes) {
        SCOPED_TRACE(k.type);
        ZombieWorld w;
        nlohmann::json fields = {{"moveforce", 20}};
        // With a count of 1 a single stomp would kill and pay. Calling destroy() goes round the
        // count, so the stars below must stay at 0 even for the kinds that pay their own.
        if (k.ownStars) fields["jumpcounter"] = 1;
        auto& z = *static_cast<CubeZombie*>(w.zombie(k.type, {0, 0}, fields));
        sb::Ref<sb::GameObject> zombie(&z.gameObject());
        w.seconds(1.1);
        // The ground flag keeps the level manager's reward out of the result. With the ball in the
        // air a kill from outside is worth a star, as the patrol zombies' death test expects, and
        // the zero below would not hold.
        w.cat->istouchingground = true;
        // invoke returns false when the component has no method of that name, so this also proves
        // the cube can be killed by name.
        ASSERT_TRUE(z.invoke("destroy"));
        EXPECT_EQ(zombietest::animator(z).getInteger("zstate"), k.destroyedPose);
        EXPECT_FALSE(z.mu || z.mn);
        w.seconds(1.05);
        EXPECT_FALSE(zombie);
        EXPECT_EQ(w.stars(), 0);
    }
}

TEST(CubeZombie, PushesLikeAPatrolZombie) {
    for (const CubeKind& k : kCubes) {
        for (float side : {-3.f, 3.f}) {
            SCOPED_TRACE(std::string(k.type) + " ball at " + std::to_string(side));
            ZombieWorld w({side, 0});
            auto& z = *w.zombie(k.type);
            w.seconds(1.1);
            w.cat->istouchingground = true;
            ZombieWorld::touch(z, *w.ball);
            // The push points away from the zombie at x 0: a ball at -3 gets -2700 and one at 3
            // gets 2700, while the upward part is 2300 on both sides.
            expectForce(w.forceOnBall(w.ballBody->velocity()), {side < 0 ? -2700.f : 2700.f, 2300});
            EXPECT_EQ(w.hearts(), 2);
            // A push must not count as a stomp, or rolling into a cube would bring its death
            // nearer.
            EXPECT_EQ(static_cast<CubeZombie&>(z).counter, 0);
        }
    }
}

TEST(CubeZombie, EachStompChangesItsKind) {
    // cubezombie1 shrinks and speeds up.
    {
        ZombieWorld w({0, 3});
        auto& z = *static_cast<cubezombie1*>(w.zombie("cubezombie1", {0, 0}, {{"moveforce", 20}}));
        w.seconds(1.1);
        // Expected values after stomps one to three. From a moveforce of 20 the first adds 15 and
        // the next two add 5 each; the fourth would kill, so the loop ends at three.
        const float sizes[] = {0.3f, 0.2f, 0.15f}, forces[] = {35, 40, 45};
        for (int i = 0; i < 3; ++i) {
            stompOnce(w, z, 3550);
            EXPECT_FLOAT_EQ(z.transform().localScale().x, sizes[i]);
            EXPECT_FLOAT_EQ(z.moveforce, forces[i]);
        }
    }
    // cubezombie2 shows its mark from the first stomp and never speeds up.
    {
        ZombieWorld w({0, 3});
        // Starts active, so the check after creation shows that the zombie hid it.
        sb::GameObject* mark = hidden(w, "kanti", true);
        auto& z = *static_cast<cubezombie2*>(w.zombie("cubezombie2", {0, 0}, {{"moveforce", 20}, {"kanti", ZombieWorld::id(mark)}}));
        EXPECT_FALSE(mark->activeSelf()) << "hidden when made";
        w.seconds(1.1);
        // Touches directly instead of through stompOnce, whose 0.15 s would run past the 0.1 s
        // wait. The mark reacts at once while the counter still reads 0.
        ZombieWorld::touch(z, *w.ball);
        EXPECT_TRUE(mark->activeSelf());
        EXPECT_EQ(z.counter, 0) << "counted 0.1 s later";
        w.seconds(0.12);
        EXPECT_EQ(z.counter, 1);
        EXPECT_EQ(z.moveforce, 20);
        // Three quick stomps: each is counted by its own wait, and the fourth count kills.
        for (int i = 0; i < 3; ++i) ZombieWorld::touch(z, *w.ball);
        w.seconds(0.12);
        EXPECT_EQ(z.counter, 4);
        EXPECT_EQ(zombietest::animator(z).getInteger("zstate"), 1);
    }
    // cubezombie3 turns a lamp green a stomp and works its door.
    {
        ZombieWorld w({0, 3});
        nlohmann::json fields = {{"moveforce", 20}, {"jumpcounter", 2}};
        // The lamps are destroyed at the kill, so they are held by Ref, which then tests false;
        // plain pointers would be left dangling.
        std::vector<sb::Ref<sb::GameObject>> reds, greens;
        for (int i = 1; i <= 4; ++i) {
            sb::GameObject* r = hidden(w, "r" + std::to_string(i), true);
            sb::GameObject* g = hidden(w, "g" + std::to_string(i));
            fields["r" + std::to_string(i)] = ZombieWorld::id(r);
            fields["g" + std::to_string(i)] = ZombieWorld::id(g);
            reds.emplace_back(r);
            greens.emplace_back(g);
        }
        // The door stays dormant until open2 has been added and is woken before the zombie that
        // refers to it is made.
        sb::GameObject* doorObj = w->createDormant("door");
        auto* door = doorObj->add<mechanisms::open2>();
        w->wake(*doorObj);
        sb::GameObject* blast = hidden(w, "blast");
        fields["myopenscript"] = ZombieWorld::id(doorObj);
        fields["blasteffects"] = ZombieWorld::id(blast);
        auto& z = *static_cast<cubezombie3*>(w.zombie("cubezombie3", {0, 0}, fields));
        w.seconds(1.1);
        stompOnce(w, z, 3700);
        EXPECT_FALSE(reds[0].get()->activeSelf());
        EXPECT_TRUE(greens[0].get()->activeSelf());
        EXPECT_TRUE(reds[1].get()->activeSelf());
        // Follow isopen through the three stomps: the first sets 1, the killing second sets 2, and
        // a third on the dying zombie sets 1 again.
        EXPECT_EQ(door->isopen, 1);
        EXPECT_EQ(z.moveforce, 21);
        stompOnce(w, z, 3700);
        EXPECT_EQ(door->isopen, 2);
        EXPECT_TRUE(blast->activeSelf());
        // All eight lamps go, including pairs three and four, which no stomp had reached with
        // jumpcounter at 2.
        for (auto& lamp : reds) EXPECT_FALSE(lamp) << "the lamps go at the kill";
        for (auto& lamp : greens) EXPECT_FALSE(lamp);
        stompOnce(w, z, 3700);
        EXPECT_EQ(door->isopen, 1) << "a stomp while it dies opens the door again";
    }
    // cubezombie4 changes colour; each count has a blast of its own.
    {
        ZombieWorld w({0, 3});
        // The colour strings put alpha first: "#ff00ff00" is read as red 0, green 1, blue 0, alpha
        // 1, which is what the sprite shows after the first stomp.
        nlohmann::json fields = {{"moveforce", 20}, {"jumpcounter", 3}, {"green", "#ff00ff00"},
                                 {"blue", "#ff0000ff"}, {"yellow", "#ffffff00"}, {"orange", "#ffff8000"}};
        std::map<std::string, sb::GameObject*> blasts;
        for (const char* c : {"green", "red", "blue", "yellow", "orange"}) {
            blasts[c] = hidden(w, c);
            fields[std::string("blasteffects") + c] = ZombieWorld::id(blasts[c]);
        }
        auto& z = *static_cast<cubezombie4*>(w.zombie("cubezombie4", {0, 0}, fields));
        auto* sprite = z.gameObject().get<sb::SpriteRenderer>();
        w.seconds(1.1);
        stompOnce(w, z, 3700);
        EXPECT_EQ(sprite->color, (sb::Color{0, 1, 0, 1}));
        stompOnce(w, z, 3700);
        EXPECT_EQ(sprite->color, (sb::Color{0, 0, 1, 1}));
        EXPECT_FALSE(blasts["red"]->activeSelf());
        stompOnce(w, z, 3700);
        EXPECT_EQ(sprite->color, (sb::Color{1, 1, 0, 1}));
        EXPECT_EQ(z.moveforce, 25);
        // With jumpcounter 3 the killing stomp turns the cube yellow, and the yellow blast alone
        // is on at the end. The green and blue stomps before it leave no blast showing.
        for (auto& [name, b] : blasts) EXPECT_EQ(b->activeSelf(), name == "yellow") << name;
    }
}

// The two counts lie just outside the range on either side. Seven stomps go one past the higher
// setting, so the 6 is reached and passed without a kill or a star.
TEST(CubeZombie, WithNoCountFromOneToFiveTheColourCubeNeverDiesByStomps) {
    for (int count : {0, 6}) {
        SCOPED_TRACE(count);
        ZombieWorld w({0, 3});
        auto& z = *static_cast<cubezombie4*>(w.zombie("cubezombie4", {0, 0}, {{"jumpcounter", count}}));
        w.seconds(1.1);
        for (int i = 0; i < 7; ++i) stompOnce(w, z, 3700);
        EXPECT_EQ(zombietest::animator(z).getInteger("zstate"), 0);
        EXPECT_EQ(w.stars(), 0);
    }
}

namespace {

// Bundles the zombie with the parts wired to it. It keeps a reference to the world, so that world
// must outlive it.
struct Signal {
    ZombieWorld& w;
    clonezom2* z;
    sb::GameObject *red, *green, *blast, *block, *owner;
};

// Standing still, so it meets the ball only when a test says.
Signal signalZombie(ZombieWorld& w, Vec2 at = {0, 0}) {
    // The lamps start the wrong way round, red off and green on, and the block starts active. The
    // first checks of the light test therefore pass only if the zombie sets all three itself.
    sb::GameObject* red = hidden(w, "red");
    sb::GameObject* green = hidden(w, "green", true);
    sb::GameObject* blast = hidden(w, "blast");
    sb::GameObject* block = hidden(w, "block", true);
    auto* z = static_cast<clonezom2*>(w.zombie("clonezom2", at, {{"moveforce", 0}, {"redlight", ZombieWorld::id(red)},
                                                                  {"greenlight", ZombieWorld::id(green)},
                                                                  {"blasteffects", ZombieWorld::id(blast)},
                                                                  {"cirobject", ZombieWorld::id(block)}}));
    // The parts become children of the zombie, so the null parent found after a red touch means
    // they were really released.
    for (sb::GameObject* o : {red, green, blast, block}) o->transform().setParent(&z->transform());
    return {w, z, red, green, blast, block, &z->gameObject()};
}

}  // namespace

TEST(SignalZombie, RedForItsFirstFourSecondsThenGreenAndRedByTurns) {
    ZombieWorld w;
    Signal s = signalZombie(w);
    EXPECT_TRUE(s.red->activeSelf());
    EXPECT_FALSE(s.green->activeSelf());
    EXPECT_FALSE(s.block->activeSelf()) << "its block is hidden when made";
    // The samples sit 0.1 s either side of the changes at 4, 7 and 10 s: red holds for 4 s, then
    // green and red take 3 s each.
    struct At { double t; bool green; };
    double now = 0;
    for (At a : {At{3.9, false}, At{4.1, true}, At{6.9, true}, At{7.1, false}, At{9.9, false}, At{10.1, true}}) {
        // Times in the table count from the start, so only the difference is run: from 3.9 to 4.1
        // the world advances 0.2 s.
        w.seconds(a.t - now);
        now = a.t;
        SCOPED_TRACE(a.t);
        EXPECT_EQ(s.z->greenl, a.green);
        EXPECT_EQ(s.z->redl, !a.green);
        EXPECT_EQ(s.green->activeSelf(), a.green);
        EXPECT_EQ(s.red->activeSelf(), !a.green);
    }
}

TEST(SignalZombie, GreenItFightsLikeAPatrolZombie) {
    for (float side : {-3.f, 3.f}) {
        SCOPED_TRACE(side);
        ZombieWorld w({side, 0});
        Signal s = signalZombie(w);
        // Just past the change at 4 s. Green lasts until 7 s, so the push and the stomp below both
        // fall within it.
        w.seconds(4.2);
        ASSERT_TRUE(s.z->greenl);
        w.cat->istouchingground = true;
        ZombieWorld::touch(*s.z, *w.ball);
        expectForce(w.forceOnBall(w.ballBody->velocity()), {side < 0 ? -2700.f : 2700.f, 2300});
        EXPECT_EQ(w.hearts(), 2);
        w.cat->istouchingground = false;
        sb::Ref<sb::GameObject> zombie(s.owner);
        ZombieWorld::touch(*s.z, *w.ball);
        expectForce(w.forceOnBall(w.ballBody->velocity()), {0, 3550});
        EXPECT_EQ(zombietest::animator(*s.z).getInteger("zstate"), 2);
        EXPECT_FALSE(s.green->activeSelf() || s.red->activeSelf()) << "its lamps go out";
        EXPECT_FALSE(s.blast->activeSelf()) << "its effects are for going off";
        w.seconds(1.05);
        EXPECT_FALSE(zombie);
        EXPECT_EQ(w.stars(), 1);
    }
}

TEST(SignalZombie, RedAnyTouchThrowsTheBallAndLeavesAnInvisibleBlock) {
    // For a ball in the air at x 2 the throw is still -2700, towards the zombie's side, so the air
    // case cannot share the sign rule of the ground case.
    struct Case { bool onGround; float side; float throwX; };
    // From above it throws the ball left whatever side it is on; on the ground away from itself.
    for (Case c : {Case{false, 2, -2700}, Case{false, -2, -2700}, Case{true, 3, 2700}, Case{true, -3, -2700}}) {
        SCOPED_TRACE(std::string(c.onGround ? "ground" : "air") + ", ball at " + std::to_string(c.side));
        ZombieWorld w({c.side, 0});
        Signal s = signalZombie(w);
        // Late enough for the zombie to react to the ball and well before red ends at 4 s.
        w.seconds(1.5);
        ASSERT_TRUE(s.z->redl);
        w.cat->istouchingground = c.onGround;
        ZombieWorld::touch(*s.z, *w.ball);
        expectForce(w.forceOnBall(w.ballBody->velocity()), {c.throwX, 2300});
        EXPECT_EQ(w.hearts(), 3) << "a red touch costs no heart";
        auto* body = s.owner->get<sb::Body>();
        EXPECT_EQ(body->bodyType, "kinematic");
        EXPECT_FLOAT_EQ(body->mass, 1000);
        EXPECT_NEAR(body->velocity().x, 0, 1e-4) << "it stands";
        EXPECT_FALSE(s.owner->get<sb::SpriteRenderer>()->shown());
        EXPECT_FALSE(s.owner->get<sb::Animator>()->enabled());
        EXPECT_TRUE(zombietest::collider(*s.z).enabled()) << "still a block";
        EXPECT_FALSE(s.red->activeSelf() || s.green->activeSelf());
        for (sb::GameObject* o : {s.blast, s.block}) {
            EXPECT_TRUE(o->activeSelf());
            EXPECT_EQ(o->transform().parent(), nullptr) << "released where it stands";
        }
        // Its lamps come back at the next change, and green it can still be stomped.
        w.seconds(2.8);
        EXPECT_TRUE(s.green->activeSelf());
        sb::Ref<sb::GameObject> zombie(s.owner);
        w.cat->istouchingground = false;
        ZombieWorld::touch(*s.z, *w.ball);
        w.seconds(1.05);
        EXPECT_FALSE(zombie);
    }
}

TEST(SignalZombie, EachTurnDrivesWithThirtyForASecondThenTwenty) {
    ZombieWorld w;
    Signal s = signalZombie(w);
    EXPECT_EQ(s.z->moveforce, 0);
    // Starting from a moveforce of 0 shows that the marker sets fixed values: 30 at once, then 20
    // after a second, not a return to the earlier force.
    ZombieWorld::enter(*s.z, *w.tagged("r"));
    EXPECT_TRUE(s.z->mn);
    EXPECT_EQ(s.z->moveforce, 30);
    // Samples at 0.95 s and then 1.05 s, so the drop to 20 is pinned to within 0.05 s of one
    // second.
    w.seconds(0.95);
    EXPECT_EQ(s.z->moveforce, 30);
    w.seconds(0.1);
    EXPECT_EQ(s.z->moveforce, 20);
    EXPECT_EQ(zombietest::animator(*s.z).getFloat("aspeed"), 1);
}
