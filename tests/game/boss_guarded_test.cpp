// The bosses behind the red and green lights and the hand boss: stomps count
// only while both lights are off, a counted stomp relights them 0.7 s later;
// guarded landings bounce, push and cost a heart; the wins and what goes
// when; the hands falling at the third and fifth hit; the ball's reaction to
// the standing boss.
#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/hand_boss.h"
#include "bosses/light_guarded_boss.h"
#include "game/zombie_world.h"

using sb::Vec2;
using zombietest::Held;
using zombietest::ZombieWorld;

namespace {

// A guarded boss of `type` at the origin with its indicator row, both lights
// and a red and a green switch wired to it, and `extra` fields.
struct Guarded {
    ZombieWorld w;
    LightGuardedBoss* boss = nullptr;
    std::vector<sb::GameObject*> f;
    mechanisms::reds* red = nullptr;
    mechanisms::greens* green = nullptr;
    mechanisms::LightSwitch *redSwitch = nullptr, *greenSwitch = nullptr;

    // The order matters here. The old count goes into the store before the boss exists, the marks
    // and lights are made next because their ids are among the boss's own fields, and the switches
    // come last because they need the boss's id.
    Guarded(const std::string& type, int rows, nlohmann::json extra = {}, int staleCount = 0) : w({-3, 0}) {
        w.store.setInt("zhcounter", staleCount);
        for (int i = 1; i <= rows; ++i) f.push_back(w.tagged("f" + std::to_string(i)));
        red = light<mechanisms::reds>("redlight");
        green = light<mechanisms::greens>("greenlight");
        extra["rscript"] = ZombieWorld::id(&red->gameObject());
        extra["gscript"] = ZombieWorld::id(&green->gameObject());
        // The list counts from 0 and the boss's fields from 1, so f[0] becomes its "f1".
        for (int i = 0; i < rows; ++i) extra["f" + std::to_string(i + 1)] = ZombieWorld::id(f[i]);
        boss = static_cast<LightGuardedBoss*>(w.zombie(type, {0, 0}, extra));
        boss->mu = false;  // held still
        redSwitch = lightSwitch("redoff");
        greenSwitch = lightSwitch("greenoff");
    }
    template <class L>
    L* light(const std::string& name) {
        // The object stays dormant until its Animator and its light are both on it, so the light
        // wakes on a complete object.
        sb::GameObject* o = w->createDormant(name);
        o->add<sb::Animator>();
        L* l = o->add<L>();
        w->wake(*o);
        return l;
    }
    mechanisms::LightSwitch* lightSwitch(const char* type) {
        sb::GameObject* o = w->createDormant(type);
        // `type` must be a registered component name: what find() returns is used without a check.
        auto* s = static_cast<mechanisms::LightSwitch*>(o->addComponent(sb::Registry::instance().find(type)->create()));
        // Both bosses get their switches through this same "boss1script" field, whichever `type`
        // was built.
        w.set(*s, "boss1script", ZombieWorld::id(&boss->gameObject()));
        w->wake(*o);
        return s;
    }
    // The ball rolls through both switches; 0.9 s later both lights are off.
    void switchOff() {
        ZombieWorld::enter(*redSwitch, *w.ball);
        ZombieWorld::enter(*greenSwitch, *w.ball);
        // This wait also covers the relighting from a stomp made just before the call. The lights
        // come back on at 0.7 s, these switches turn them off at 0.9 s, and by 0.95 s both are off
        // for the next stomp.
        w.seconds(0.95);
    }
    // The ball, held beside the boss, touches it; the force it was given.
    Vec2 land(bool onGround = false) {
        // Every landing starts from the same place on the left at zero speed, so a push has a
        // negative x and an earlier bounce can't leak into the measured force.
        w.ball->transform().setPosition({-3, 0});
        w.ballBody->setVelocity({0, 0});
        w.cat->istouchingground = onGround;
        const Vec2 before = w.ballBody->velocity();
        ZombieWorld::touch(*boss, *w.ball);
        return w.forceOnBall(before);
    }
    // Takes the base component so that one helper reads both the red and the green light, each
    // from the Animator on its own object.
    int lightShown(sb::Component& l, const char* param) { return l.gameObject().get<sb::Animator>()->getInteger(param); }
    int hits() const { return w.store.getInt("zhcounter"); }
    bool hidden(int i) const { return !f[i - 1]->activeSelf(); }
};

// Compares each axis by itself, with a tolerance of 1 on forces in the thousands to absorb the
// float rounding.
void expectForce(Vec2 f, Vec2 want) {
    EXPECT_NEAR(f.x, want.x, 1);
    EXPECT_NEAR(f.y, want.y, 1);
}

}  // namespace

// The loop covers the three light settings that must refuse a stomp, each in a fresh world. The
// second half keeps one boss through two counted stomps, the relighting and a landing on the
// ground.
TEST(GuardedBoss, Boss4StompsCountOnlyWithBothLightsOffAndARelightFollows) {
    struct Case {
        bool redOff, greenOff;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string("red ") + (c.redOff ? "off" : "on") + ", green " + (c.greenOff ? "off" : "on"));
        // With no driving force and `mu` cleared by the fixture, the boss stays at the origin and
        // the ball's side is known.
        Guarded g("boss4", 7, {{"moveforce", 0}});
        g.w.seconds(1.1);
        if (c.redOff) ZombieWorld::enter(*g.redSwitch, *g.w.ball);
        if (c.greenOff) ZombieWorld::enter(*g.greenSwitch, *g.w.ball);
        g.w.seconds(0.95);
        EXPECT_EQ(g.lightShown(*g.red, "redoff"), c.redOff ? 1 : 0) << "the lights show the boss's flags";
        EXPECT_EQ(g.lightShown(*g.green, "greenoff"), c.greenOff ? 1 : 0);
        // Two answers add up in the air: the bounce of 3550 that a counted stomp gives as well,
        // and the push of -2700 sideways and 2300 up that a ball on the ground gets alone. Upwards
        // that makes 5850.
        expectForce(g.land(), {-2700, 3550 + 2300});
        EXPECT_EQ(g.hits(), 0);
        EXPECT_FALSE(g.hidden(1));
        // The heart is not taken at the touch itself, so the count is read only after a short
        // wait.
        g.w.seconds(0.4);
        EXPECT_EQ(g.w.hearts(), 2) << "OnZombiePush1 takes a heart while the ball is in the air";
    }

    // The stale count of 4 would hide the first marks out of turn, or end the fight after three
    // stomps, if it survived the boss's creation.
    Guarded g("boss4", 7, {{"moveforce", 0}, {"mydes", "boss_hit"}}, 4);
    g.w.seconds(1.1);
    EXPECT_EQ(g.hits(), 0) << "a stale count is reset when the boss is made";
    g.switchOff();
    EXPECT_EQ(g.boss->rgoff, 1);
    expectForce(g.land(), {0, 3550});
    EXPECT_EQ(g.hits(), 1);
    EXPECT_TRUE(g.hidden(1));
    g.w.seconds(0.3);
    expectForce(g.land(), {0, 3550});
    EXPECT_EQ(g.hits(), 2) << "a second stomp within the 0.7 s still counts";
    EXPECT_TRUE(g.hidden(2));
    // About 0.8 s have passed since the first stomp but only 0.5 s since the second. The lights
    // being on here shows that the second stomp did not restart the first one's delay.
    g.w.seconds(0.5);
    EXPECT_EQ(g.boss->rgoff, 0);
    EXPECT_EQ(g.boss->redoff + g.boss->greenoff, 0) << "both lights on again 0.7 s after the stomp";
    // The lights' animators follow the boss's flags, so they get two frames to catch up before
    // they are read.
    g.w.frames(2);
    EXPECT_EQ(g.lightShown(*g.red, "redoff"), 0);
    EXPECT_EQ(g.w.hearts(), 3);
    expectForce(g.land(true), {-2700, 2300});
    EXPECT_EQ(g.hits(), 2) << "a ball on the ground is pushed";
    const auto& played = g.w->audio().played();
    // Three landings were made, but the last one was pushed away and must add no sound.
    EXPECT_EQ(std::count(played.begin(), played.end(), "boss_hit"), 2) << "a sound for each counted stomp";
}

// Both ways to die share the checks after the branch: the defeated state, then the collider, then
// the boss and `lastend` together. They differ only in the star.
TEST(GuardedBoss, Boss4DiesAtTheSeventhStompOrATimercircleAndTakesLastendWithIt) {
    for (bool byTimer : {false, true}) {
        SCOPED_TRACE(byTimer ? "timercircle" : "seventh stomp");
        Guarded g("boss4", 7, {{"moveforce", 0}, {"mydes", "boss_hit"}});
        // A pointer to the test world, so `w->` reaches the helpers and `(*w)->` the engine's
        // world inside it.
        ZombieWorld* w = &g.w;
        sb::GameObject* lastend = w->tagged("lastend");
        w->set(*g.boss, "lastend", ZombieWorld::id(lastend));
        w->seconds(1.1);
        const int stars = w->stars();
        if (byTimer) {
            // The ground flag is set so that this death earns no star. In the other branch land()
            // clears it, and the star is due.
            w->cat->istouchingground = true;
            ZombieWorld::enter(*g.boss, *w->tagged("timercircle"));
        } else {
            // No pause is needed between stomps, since switchOff() waits out the relighting. The
            // marks go from f1 upwards, the reverse of boss1's order.
            for (int n = 1; n <= 7; ++n) {
                g.switchOff();
                g.land();
                EXPECT_TRUE(g.hidden(n)) << "f" << n;
            }
        }
        EXPECT_EQ(zombietest::animator(*g.boss).getInteger("zstate"), 1);
        // The checks bracket the removal: at 0.6 s the collider is off but the boss and `lastend`
        // are still there, and at 1.1 s both are gone.
        w->seconds(0.6);
        EXPECT_FALSE(zombietest::collider(*g.boss).enabled()) << "its collider goes off at 0.5 s";
        ASSERT_NE((*w)->findByName("boss4"), nullptr);
        EXPECT_NE((*w)->findByName("lastend"), nullptr);
        w->seconds(0.5);
        EXPECT_EQ((*w)->findByName("boss4"), nullptr);
        EXPECT_EQ((*w)->findByName("lastend"), nullptr) << "the way opens with the boss";
        EXPECT_EQ(w->stars(), stars + (byTimer ? 0 : 1)) << "the death's star only for a ball in the air";
        // The sum stays 0 only while none of the three ratings has been written: this win leaves
        // them to others.
        EXPECT_EQ(w->store.getInt("level15abc") + w->store.getInt("level30abc") + w->store.getInt("level45abc"), 0);
    }
}

// Unlike boss4, this boss writes the heart count in the store itself, and its guarded landing
// gives one fixed force whether the ball is in the air or on the ground.
TEST(GuardedBoss, Boss1NeedsSwitchesWiredToItCountsSixStompsAndTakesHeartsItself) {
    Guarded g("boss1", 6, {{"myclip", "boss_hit"}, {"mypush", "boss_push"}});
    sb::GameObject* menu = g.w.tagged("menuobject");
    sb::GameObject* bombsound = g.w.tagged("bombsound");
    g.w.set(*g.boss, "menuobject", ZombieWorld::id(menu));
    g.w.set(*g.boss, "mybombsound", ZombieWorld::id(bombsound));
    g.w.store.setInt("star", 4);
    g.w.seconds(0.6);

    // Guarded: pushed away, a heart from the store's count, no level manager.
    expectForce(g.land(), {-3000, 2600});
    EXPECT_EQ(g.w.store.getInt("life1"), 2);
    // The count goes 3, 2, then 1 by hand, so the next push must leave 0. A boss working from a
    // count it had remembered would write 1 and hand a heart back.
    g.w.store.setInt("life1", 1);  // the level manager took one meanwhile
    expectForce(g.land(true), {-3000, 2600});
    EXPECT_EQ(g.w.store.getInt("life1"), 0) << "a heart taken meanwhile is not given back";
    // Back to full hearts, so that the final check can tell exactly how many pushes followed: one,
    // just below.
    g.w.store.setInt("life1", 3);

    // A push relights what the switches turned off.
    g.switchOff();
    EXPECT_EQ(g.boss->rgoff, 1) << "the switches turn off boss1's lights";
    // The lights are off, yet a ball on the ground is still pushed. The flags are read straight
    // after, so this relighting does not wait as the one after a stomp does.
    g.land(true);
    EXPECT_EQ(g.boss->rgoff + g.boss->redoff + g.boss->greenoff, 0);

    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("stomp " + std::to_string(n));
        g.switchOff();
        expectForce(g.land(), {0, 5000});
        EXPECT_EQ(g.hits(), n);
        EXPECT_EQ(g.w.stars(), 4 + n) << "each stomp adds a star to those already taken";
        // After stomp n the last n marks are hidden: at n = 2 these are f5 and f6, while f1 to f4
        // still show.
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(g.hidden(i), i > 6 - n) << "f6 goes first";
        if (n < 6) {
            EXPECT_NE(g.w->findByName("boss1"), nullptr);
        }
    }
    EXPECT_EQ(g.w->findByName("bombsound"), nullptr) << "removed 0.7 s after the first stomp";
    EXPECT_EQ(zombietest::animator(*g.boss).getInteger("zstate"), 1);
    // Reads at 0.9 s and at 1.1 s after the last stomp bracket the 1 s delay.
    g.w.seconds(0.9);
    EXPECT_NE(g.w->findByName("menuobject"), nullptr);
    g.w.seconds(0.2);
    EXPECT_EQ(g.w->findByName("menuobject"), nullptr) << "the way opens 1 s after the sixth stomp";
    EXPECT_EQ(g.w->findByName("boss1"), nullptr);
    EXPECT_EQ(g.w.store.getInt("life1"), 2) << "its one push since took a heart; the level manager was never told";
}

namespace {

// The hand boss at the origin, its row and its two hands, and the way's block.
struct Hands {
    ZombieWorld w;
    boss2* boss = nullptr;
    std::vector<sb::GameObject*> f;
    sb::GameObject *hand1, *hand2, *control;

    // The marks and the block must exist before the boss, which takes their ids as fields. The
    // hands need nothing from the boss and are made after it. Unlike the guarded bosses, this one
    // is left free to roll, so a test that wants it still clears `mu`.
    Hands() : w({-3, 0}) {
        nlohmann::json fields = {{"moveforce", 10}, {"myclip", "boss_hit"}, {"player", ZombieWorld::id(w.ball)}};
        for (int i = 1; i <= 6; ++i) {
            f.push_back(w.tagged("f" + std::to_string(i)));
            fields["f" + std::to_string(i)] = ZombieWorld::id(f.back());
        }
        control = w.tagged("mylevelcontrol");
        fields["mylevelcontrol"] = ZombieWorld::id(control);
        boss = static_cast<boss2*>(w.zombie("boss2", {0, 0}, fields));
        hand1 = hand("handdestroy", "fhand");
        hand2 = hand("handdestroy1", "shand");
    }
    sb::GameObject* hand(const char* type, const char* field) {
        sb::GameObject* o = w->createDormant(type);
        o->add<sb::Animator>();
        auto* c = o->addComponent(sb::Registry::instance().find(type)->create());
        // The hand's field names its own object, the one that goes when the hand falls. It is set
        // before waking so the component starts with it.
        w.set(*c, field, ZombieWorld::id(o));
        w->wake(*o);
        return o;
    }
    // Zeroes the ball's speed first, so callers can measure the force against {0, 0}. The ball is
    // not moved back.
    void touch() {
        w.ballBody->setVelocity({0, 0});
        ZombieWorld::touch(*boss, *w.ball);
    }
    static int handState(sb::GameObject* h) { return h->get<sb::Animator>()->getInteger("hand"); }
};

}  // namespace

// The hits follow one another without a wait except at the third and the fifth, where the test
// stops to watch a hand go.
TEST(HandBoss, EveryTouchIsAHitTheHandsFallAtTheThirdAndFifthAndTheSixthWins) {
    Hands h;
    h.w.store.setInt("star", 2);
    h.w.seconds(1.1);
    h.boss->mu = false;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("hit " + std::to_string(n));
        h.w.cat->istouchingground = n % 2 == 0;  // the ground flag does not matter
        h.touch();
        // No sideways part although the ball started on the left: this boss bounces the ball but
        // never pushes it here.
        expectForce(h.w.forceOnBall({0, 0}), {0, 3550});
        EXPECT_EQ(h.w.store.getInt("zhcounter"), n);
        EXPECT_EQ(h.w.stars(), 2 + n);
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(!h.f[i - 1]->activeSelf(), i > 6 - n) << "f" << i;
        // The first hand is removed during the third pass, so its pointer may be used only up to n
        // = 3. The same holds for the second hand and n = 5.
        if (n <= 3) {
            EXPECT_EQ(Hands::handState(h.hand1), n == 3 ? 1 : 0) << "the first hand breaks at the third";
        }
        if (n <= 5) {
            EXPECT_EQ(Hands::handState(h.hand2), n == 5 ? 1 : 0) << "the second at the fifth";
        }
        if (n == 3 || n == 5) {
            h.w.seconds(0.9);
            EXPECT_NE(h.w->findByName(n == 3 ? "handdestroy" : "handdestroy1"), nullptr);
            h.w.seconds(0.2);
            EXPECT_EQ(h.w->findByName(n == 3 ? "handdestroy" : "handdestroy1"), nullptr) << "gone 1 s later";
        }
    }
    h.w.seconds(0.35);
    EXPECT_EQ(zombietest::animator(*h.boss).getInteger("zstate"), 0) << "not yet defeated";
    h.w.seconds(0.1);
    EXPECT_EQ(zombietest::animator(*h.boss).getInteger("zstate"), 1) << "defeated 0.4 s after the sixth hit";
    // Counted from the sixth hit this is 1.05 s, and the next wait brings it to 1.2 s; the block
    // and the boss go between the two.
    h.w.seconds(0.6);
    EXPECT_NE(h.w->findByName("mylevelcontrol"), nullptr);
    h.w.seconds(0.15);
    EXPECT_EQ(h.w->findByName("mylevelcontrol"), nullptr);
    EXPECT_EQ(h.w->findByName("boss2"), nullptr);
    EXPECT_EQ(h.w.hearts(), 3) << "no pushes";
    const auto& played = h.w->audio().played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "boss_hit"), 6);
}

TEST(HandBoss, HandsResetTheCounterAndFallOnceAndThePausedBossAppliesNoDrive) {
    Hands h;
    h.w.store.setInt("isground", 0);
    h.w.seconds(1.1);
    auto& body = *h.boss->gameObject().get<sb::Body>();
    EXPECT_GT(body.velocity().x, 0) << "rolls right at time scale 1";
    // Starting again from exactly zero, any drive applied while the time scale is 0 would show as
    // speed.
    body.setVelocity({0, 0});
    h.w->setTimeScale(0);
    h.w.seconds(0.5);
    EXPECT_EQ(body.velocity(), (Vec2{0, 0}));
    h.w->setTimeScale(1);
    h.w.seconds(0.1);
    EXPECT_GT(body.velocity().x, 0);
    // The counter held at 3 (as the boss writes it every step) starts one fall.
    for (int i = 0; i < 3; ++i) h.touch();
    h.w.seconds(1.1);
    EXPECT_EQ(h.w->findByName("handdestroy"), nullptr);
    EXPECT_NE(h.w->findByName("handdestroy1"), nullptr);
}

// The boss's `player` field names a ball that no longer exists, so the bounce must reach the body
// that touched it.
TEST(HandBoss, AHitBouncesTheBallInPlayWhenTheConfiguredOneWasRemoved) {
    Hands h;
    sb::GameObject* chosen = h.w->createDormant("ball2");
    chosen->tag = "p";
    auto* body = chosen->add<sb::Body>();
    // The same mass as the usual ball, set before waking, so that the same force of 3550 is
    // expected.
    body->mass = ZombieWorld::kBallMass;
    h.w->wake(*chosen);
    h.w.ball->destroy();  // the scene names ball 1; ball 2 was chosen
    h.w.seconds(1.1);
    ZombieWorld::touch(*h.boss, *chosen);
    h.w.step();
    // Works the force back from one step: a body at rest gains force * step / mass, so its speed *
    // mass / step gives the force again.
    EXPECT_NEAR(body->velocity().y * ZombieWorld::kBallMass / static_cast<float>(sb::kPhysicsStep), 3550, 1);
    EXPECT_EQ(h.w.store.getInt("zhcounter"), 1);
}

// The reaction sits on the ball and its two flags are set by hand, so no boss has to be built: an
// object tagged "boss1" is enough to touch.
TEST(GuardedBoss, TheBallShowsItsReactionToTheStandingBoss) {
    struct Case {
        int rgoff, jump, lives;
        int pose, later;  // pstate at once, and after 0.8 s
        bool impact;
    };
    // Only lights off with no jump condition gives pose 0. Either guarded condition gives 2 while
    // hearts remain, and the row with one heart gives 6, which stays and is the only one with the
    // impact sound. The others move on by one: 0 to 1, 2 to 3.
    const Case cases[] = {
        {1, 0, 3, 0, 1, false},
        {0, 0, 3, 2, 3, false},
        {1, 1, 2, 2, 3, false},
        {0, 1, 1, 6, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rgoff " + std::to_string(c.rgoff) + ", myjumpcondition " + std::to_string(c.jump) + ", " +
                     std::to_string(c.lives) + " hearts");
        ZombieWorld w;
        w.ball->add<sb::AudioSource>();
        auto* f = w.ball->add<forboss1>();
        f->rgoff = c.rgoff;
        f->myjumpcondition = c.jump;
        f->impact = "ball_hurt";
        w.frames(1);
        // Written after the reaction's first frame, then given a frame of its own, so the touch is
        // judged by this heart count.
        w.store.setInt("life1", c.lives);
        w.frames(1);
        sb::Animator& a = *w.ball->get<sb::Animator>();
        // A known starting pose, so the touch by "zom" can be seen to change nothing.
        a.setInteger("pstate", 1);
        ZombieWorld::touch(*f, *w.tagged("zom"));
        EXPECT_EQ(a.getInteger("pstate"), 1) << "other bodies mean nothing";
        ZombieWorld::touch(*f, *w.tagged("boss1"));
        EXPECT_EQ(a.getInteger("pstate"), c.pose);
        w.seconds(0.8);
        EXPECT_EQ(a.getInteger("pstate"), c.later);
        const auto& played = w->audio().played();
        EXPECT_EQ(std::count(played.begin(), played.end(), "ball_hurt"), c.impact ? 1 : 0);
    }
}
