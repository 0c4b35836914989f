// The key-driven rollers and their homing orbs: stomp or push by the store's
// keys, the push side from the side keys, the star written to the store,
// what a stomp removes and releases; the orbs' wait, homing, gate and catch;
// and the areas that release them.
#include <gtest/gtest.h>

#include "enemies/homing_orbs.h"
#include "enemies/key_driven_zombies.h"
#include "game/zombie_world.h"
#include "mechanisms/trigger_areas.h"

using sb::Vec2;
using zombietest::Held;
using zombietest::ZombieWorld;

namespace {

// Expectations for one key-driven type. The tests derive their waits from `lookup` and
// `removedAt`, so a changed delay in a script needs its row changed as well.
struct KeyedKind {
    const char* type;
    // Upward force on the ball when it stomps this zombie.
    float bounce;
    const char* pose;   // flattened pose, 1 once stomped
    double lookup;      // seconds to the ball lookup
    double removedAt;   // seconds after the stomp
    // Carriers hold an orb in `myfallow` and stop when stomped; the plain kind goes on turning in
    // place.
    bool carrier;
};

const KeyedKind kKeyed[] = {
    {"zombiscript", 3500, "state", 1, 0.8, false},
    {"fallowbomby", 3550, "nstate", 2, 0.7, true},
    {"fallowbomby1", 3550, "nstate", 2, 0.7, true},
    {"fallowbomby2", 3550, "nstate", 2, 0.7, true},
};

// Expectations for one orb type, including the tag that bursts it and the area type that sends it
// off.
struct OrbKind {
    const char* type;
    const char* gate;
    // The blast field has a different name in each type, so `orb` fills it by this string.
    const char* blastField;
    // True if catching the ball ends the attempt in the same call; false if that follows about
    // half a second later.
    bool diesAtOnce;
    const char* release;  // the area that releases it
};

const OrbKind kOrbs[] = {
    {"fallowplayer", "oo", "greenblasteffect", false, "fallowo"},
    {"fallowplayer1", "rr", "blasteffectyellow", true, "fallowr"},
    {"fallowplayer2", "bbb", "blasteffectblue", false, "fallowb"},
};

// Any name other than the first two gives fallowplayer2, so call it only for carrier types.
const char* orbOf(const std::string& carrier) {
    if (carrier == "fallowbomby") return "fallowplayer";
    if (carrier == "fallowbomby1") return "fallowplayer1";
    return "fallowplayer2";
}

// Skips destroyed objects, which may still be in the world's list, so that a removed voice is not
// counted.
int voices(ZombieWorld& w) {
    int n = 0;
    for (auto& o : w->objects())
        if (auto* s = o->get<sb::AudioSource>(); s && s->clip == "zvoice" && !o->destroyed()) ++n;
    return n;
}

void expectForce(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1) << "force x";
    EXPECT_NEAR(got.y, want.y, 1) << "force y";
}

// An orb at `at`: a weightless body with a trigger collider, its blast an
// inactive child.
HomingOrb& orb(ZombieWorld& w, const OrbKind& k, Vec2 at, float step = 0.1f) {
    // Built dormant and woken last, so the component finds its collider, animator, sound and
    // fields in place when it starts.
    sb::GameObject* o = w->createDormant(k.type);
    o->transform().setPosition(at);
    auto* body = o->add<sb::Body>();
    body->gravityScale = 0;
    auto* col = o->add<sb::PolygonCollider>();
    col->points = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}};
    col->isTrigger = true;
    o->add<sb::Animator>();
    o->add<sb::AudioSource>();
    sb::GameObject* blast = w->createObject("blast");
    blast->transform().setParent(&o->transform());
    blast->hide();
    // Created by its registered name, which lets one helper build all three types; the cast at the
    // end needs that type to derive from HomingOrb.
    sb::Component* c = o->addComponent(sb::Registry::instance().find(k.type)->create());
    w.set(*c, "step", step);
    w.set(*c, "myclip", "orb");
    // References are set by object id, the same form in which the tests pass them to `w.zombie`.
    w.set(*c, k.blastField, ZombieWorld::id(blast));
    w->wake(*o);
    return static_cast<HomingOrb&>(*c);
}

}  // namespace

// The "isground" key is never written here and so reads zero. Running with the controller's flag
// both false and true shows that only the key decides between stomp and push.
TEST(KeyedZombie, WhileIsgroundReadsZeroAnyTouchIsAStompPayingAStar) {
    for (const KeyedKind& k : kKeyed) {
        for (bool onGround : {false, true}) {
            SCOPED_TRACE(std::string(k.type) + (onGround ? ", ball on the ground" : ", ball in the air"));
            ZombieWorld w;
            auto& z = *static_cast<KeyDrivenZombie*>(w.zombie(k.type, {0, 0}, {{"moveforce", 10}}));
            sb::Ref<sb::GameObject> zombie(&z.gameObject());
            w.seconds(k.lookup + 0.1);
            // Written after the zombie has started: a count remembered from its start would not
            // lead to 5.
            w.store.setInt("star", 4);
            w.cat->istouchingground = onGround;  // the ball controller's flag means nothing to them
            ZombieWorld::touch(z, *w.ball);
            expectForce(w.forceOnBall(w.ballBody->velocity()), {0, k.bounce});
            EXPECT_EQ(w.stars(), 5) << "one star, added to the store's own count";
            EXPECT_EQ(w.hearts(), 3);
            EXPECT_EQ(zombietest::animator(z).getInteger(k.pose), 1);
            if (k.carrier) {
                EXPECT_FALSE(z.mu || z.mn) << "a carrier stops";
            } else {
                EXPECT_TRUE(z.mu) << "it keeps turning in place";
                // Its force is cleared while `mu` stays set, so it spins without being driven
                // along.
                EXPECT_EQ(z.moveforce, 0);
            }
            EXPECT_EQ(voices(w), 1) << "its voice";
            // Brackets the removal: zombiscript, due at 0.8 s, must exist at 0.7 s and be gone at
            // 0.85 s; a carrier, due at 0.7 s, is checked at 0.6 s and 0.75 s.
            w.seconds(k.removedAt - 0.1);
            EXPECT_TRUE(zombie);
            w.seconds(0.15);
            EXPECT_FALSE(zombie);
            EXPECT_EQ(voices(w), 0) << "the voice goes with it";
            // Guards against paying twice, once by the zombie and once more by the level manager
            // on its removal.
            EXPECT_EQ(w.stars(), 5) << "the level manager pays nothing more";
        }
    }
}

TEST(KeyedZombie, WithIsgroundOneTheSideKeysSteerThePushAndTakeAHeart) {
    struct Case { int left, right; float pushX; int heartsTaken; };
    // With neither side key set there is no push, no lift and no lost heart, even though the ball
    // touches the zombie.
    const Case cases[] = {{1, 0, -2700, 1}, {0, 1, 2700, 1}, {0, 0, 0, 0}};
    for (const KeyedKind& k : kKeyed) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.type) + " leftforce " + std::to_string(c.left) + " rightforce " +
                         std::to_string(c.right));
            // The ball stands to the zombie's right: the side comes from the keys alone.
            ZombieWorld w({3, 0});
            auto& z = *static_cast<KeyDrivenZombie*>(w.zombie(k.type));
            w.seconds(k.lookup + 0.1);
            // The keys are set only after the lookup wait, so the zombie has to pick up values
            // that change while it runs.
            w.store.setInt("isground", 1);
            w.store.setInt("leftforce", c.left);
            w.store.setInt("rightforce", c.right);
            w.step();  // copied on the physics step
            ZombieWorld::touch(z, *w.ball);
            // The lift of 2300 belongs to the push: it is expected only in the cases that also
            // cost a heart.
            expectForce(w.forceOnBall(w.ballBody->velocity()), {c.pushX, c.heartsTaken ? 2300.f : 0.f});
            EXPECT_EQ(w.store.getInt("life1"), 3 - c.heartsTaken);
            EXPECT_EQ(zombietest::animator(z).getInteger(k.pose), 0) << "a push leaves it as it was";
            EXPECT_EQ(w.stars(), 0);
        }
    }
}

TEST(KeyedZombie, IgnoresTheBallUntilItsLookupAndRollsWhileTheGameRuns) {
    for (const KeyedKind& k : kKeyed) {
        SCOPED_TRACE(k.type);
        ZombieWorld w;
        zombietest::Held<KeyDrivenZombie> z(static_cast<KeyDrivenZombie*>(w.zombie(k.type, {0, 0}, {{"moveforce", 6}})));
        // Stops 0.1 s short of the lookup, at 0.9 s for zombiscript and 1.9 s for the carriers, so
        // the touch must have no effect.
        w.seconds(k.lookup - 0.1);
        ZombieWorld::touch(*z, *w.ball);
        expectForce(w.forceOnBall(w.ballBody->velocity()), {0, 0});
        EXPECT_EQ(w.stars(), 0);
        EXPECT_EQ(z->tscale, 1);
        EXPECT_GT(z->gameObject().get<sb::Body>()->velocity().x, 0) << "rolls right when made";
        EXPECT_NE(z->transform().rotation(), 0) << "and turns with it";
        // Markers turn it; no animator parameter is written.
        ZombieWorld::enter(*z, *w.tagged("r"));
        // Both flags are checked each time because a turn has to clear one as it sets the other.
        EXPECT_TRUE(z->mn && !z->mu);
        ZombieWorld::enter(*z, *w.tagged("l"));
        EXPECT_TRUE(z->mu && !z->mn);
        EXPECT_TRUE(zombietest::animator(*z).floats().empty());
    }
}

TEST(KeyedZombie, AStompedCarrierSendsItsOrbAfterTheBall) {
    for (const KeyedKind& k : kKeyed) {
        if (!k.carrier) continue;
        SCOPED_TRACE(k.type);
        // Ball at x -4, zombie at 0 and orb at 6: a homing orb must move left, which the last
        // check looks for.
        ZombieWorld w({-4, 0});
        const OrbKind* ok = nullptr;
        // Finds the row of the orb that belongs to this carrier. The names from `orbOf` must match
        // a row of kOrbs, since the pointer is dereferenced next.
        for (const OrbKind& o : kOrbs)
            if (std::string(o.type) == orbOf(k.type)) ok = &o;
        HomingOrb& o = orb(w, *ok, {6, 0});
        auto& z = *w.zombie(k.type, {0, 0}, {{"myfallow", ZombieWorld::id(&o.gameObject())}});
        // Long enough for both lookups, the carrier's at 2 s and the orb's, which falls between
        // 1.9 and 2.1 s.
        w.seconds(2.1);
        ZombieWorld::touch(z, *w.ball);
        // Samples at 0.65 s and 0.75 s to enclose the release at 0.7 s.
        w.seconds(0.65);
        EXPECT_EQ(o.isfallow, 0);
        w.seconds(0.1);
        EXPECT_EQ(o.isfallow, 1) << "0.7 s after the stomp";
        const float x = o.transform().position().x;
        w.step();
        EXPECT_LT(o.transform().position().x, x) << "homing on the ball";
    }
}

// Covers both orders of events: an orb that knows the ball but is not released, and one released
// before it knows the ball. Neither may move.
TEST(HomingOrb, WaitsThenGlidesAtTheBallByItsStepOnceItKnowsTheBall) {
    for (const OrbKind& k : kOrbs) {
        SCOPED_TRACE(k.type);
        ZombieWorld w({-3, 4});
        HomingOrb& o = orb(w, k, {3, 0}, 0.1f);
        w.seconds(2.5);
        EXPECT_NEAR(o.transform().position().x, 3, 1e-4) << "waits while not released";
        // Released before its lookup: it holds still until it knows the ball.
        ZombieWorld w2({-3, 4});
        HomingOrb& early = orb(w2, k, {3, 0}, 0.1f);
        // Setting the flag directly stands in for a carrier or a release area.
        early.isfallow = 1;
        w2.seconds(1.9);
        EXPECT_NEAR(early.transform().position().x, 3, 1e-4);
        w2.seconds(0.2);
        EXPECT_LT(early.transform().position().x, 3) << "homes once the ball is known";
        // Each physics step moves it at most `step` straight at the ball.
        o.isfallow = 1;
        const Vec2 from = o.transform().position();
        w.step();
        const Vec2 to = o.transform().position(), ball = w.ball->transform().position();
        const Vec2 moved = to - from, aim = ball - from;
        // The ball is about 7.2 away, so the whole step of 0.1 is used and none of it is cut short
        // by arrival.
        EXPECT_NEAR(std::hypot(moved.x, moved.y), 0.1f, 1e-3);
        // The cross product is zero when the move is parallel to the aim: a move of (-0.083,
        // 0.055) against an aim of (-6, 4) gives -0.333 + 0.333.
        EXPECT_NEAR(moved.x * aim.y - moved.y * aim.x, 0, 1e-3) << "straight at the ball";
        // Released again: it simply keeps homing.
        o.isfallow = 1;
        w.step();
        EXPECT_NEAR(std::hypot(o.transform().position().x - to.x, o.transform().position().y - to.y), 0.1f, 1e-3);
    }
}

TEST(HomingOrb, ItsOwnGateBurstsItAndTheBallDiesWhenItIsCaught) {
    for (const OrbKind& k : kOrbs) {
        SCOPED_TRACE(k.type);
        {
            ZombieWorld w;
            HomingOrb& o = orb(w, k, {3, 0});
            sb::Ref<sb::GameObject> gone(&o.gameObject());
            w.seconds(2.1);
            o.isfallow = 1;
            // Tries the other two gate tags first, so that an orb reacting to every gate would
            // fail here.
            for (const char* other : {"oo", "rr", "bbb"})
                if (std::string(other) != k.gate) ZombieWorld::enter(o, *w.tagged(other));
            EXPECT_EQ(o.isfallow, 1) << "other gates mean nothing to it";
            ZombieWorld::enter(o, *w.tagged(k.gate));
            EXPECT_EQ(o.isfallow, 0);
            EXPECT_TRUE(o.blasteffect.get()->activeSelf());
            // With its collider off, the orb can no longer catch the ball during the second in
            // which its blast is shown.
            EXPECT_FALSE(o.myCollider.get()->enabled());
            w.seconds(0.95);
            EXPECT_TRUE(gone);
            EXPECT_EQ(w.stars(), 1) << "a burst is a kill for the level manager";
            w.seconds(0.1);
            EXPECT_FALSE(gone);
            EXPECT_EQ(w.store.getInt("life1"), 3);
        }
        {
            ZombieWorld w;
            HomingOrb& o = orb(w, k, {3, 0});
            sb::Ref<sb::GameObject> gone(&o.gameObject());
            w.seconds(2.1);
            // The catch is tested in a new world, so the burst orb and its star cannot affect the
            // result.
            o.isfallow = 1;
            ZombieWorld::enter(o, *w.ball);
            ZombieWorld::enter(o, *w.ball);  // a second touch calls Die no second time
            EXPECT_EQ(o.isfallow, 0);
            // `myfristtime` shows whether Die has run: at once for fallowplayer1, and for the
            // other two between 0.45 and 0.55 s.
            EXPECT_EQ(w.gm->myfristtime, k.diesAtOnce);
            w.seconds(0.45);
            EXPECT_EQ(w.gm->myfristtime, k.diesAtOnce);
            w.seconds(0.1);
            EXPECT_TRUE(w.gm->myfristtime);
            EXPECT_FALSE(gone);
            // Two entries may cost only one of the three hearts.
            EXPECT_EQ(w.store.getInt("life1"), 2) << "one Die";
        }
    }
}

TEST(OrbRelease, EachAreaSendsItsOrbWhenTheBallEnters) {
    for (const OrbKind& k : kOrbs) {
        SCOPED_TRACE(k.release);
        ZombieWorld w;
        HomingOrb& o = orb(w, k, {3, 0});
        sb::GameObject* area = w->createDormant("area");
        sb::Component* a = area->addComponent(sb::Registry::instance().find(k.release)->create());
        w.set(*a, "myfallow", ZombieWorld::id(&o.gameObject()));
        // Woken after `myfallow` is set, so the area has its orb from the start.
        w->wake(*area);
        for (const char* other : {"zom", "box", ""}) ZombieWorld::enter(*a, *w.tagged(other));
        EXPECT_EQ(o.isfallow, 0);
        ZombieWorld::enter(*a, *w.ball);
        EXPECT_EQ(o.isfallow, 1);
        // Cleared by hand so that the second entry has something to change; otherwise a release
        // that worked only once would pass.
        o.isfallow = 0;
        ZombieWorld::enter(*a, *w.ball);
        EXPECT_EQ(o.isfallow, 1) << "on every entry";
    }
}
