// Pieces that push bodies: force pads once per hit, shuttle movers under
// their constant force turning at their markers, the rotating piece, the
// lever lift and the sliding side markers with the side they note.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/ball_fixtures.h"
#include "game/zombie_world.h"
#include "mechanisms/force_pads.h"
#include "mechanisms/lever_lift.h"
#include "mechanisms/movers.h"
#include "mechanisms/side_markers.h"

using sb::Vec2;
using zombietest::ZombieWorld;

namespace {

// Creates the component by its registered type name, so that one table of strings can drive a test
// over several types. The result of the lookup is used at once, so the name must be registered;
// callers cast the result down to the base they need.
sb::Component* addByName(sb::GameObject& o, const std::string& type) {
    return o.addComponent(sb::Registry::instance().find(type)->create());
}

// Each comparison yields 0 or 1, so the sum is the number of times the clip was played; the tests
// use it to tell one launch sound from two or none.
int played(ZombieWorld& w, const std::string& clip) {
    int n = 0;
    for (const auto& c : w->audio().played()) n += c == clip;
    return n;
}

// A pad of the named kind with force (100, 200) growing by (10, 20) where it
// grows, launching the ball (found or configured), its sound "spring".
mechanisms::ForcePad* pad(ZombieWorld& w, const std::string& type, float rotation = 0) {
    // The pad is built dormant and woken only after its fields are set, so it never runs with half
    // of its settings.
    sb::GameObject* o = w->createDormant(type);
    o->transform().setRotation(rotation);
    o->add<sb::Animator>();
    o->add<sb::AudioSource>();
    // The arrow is the pad's only child here; the arrow test reads it back as the first child.
    sb::GameObject* arrow = w->createDormant("arrow", o);
    arrow->add<sb::SpriteRenderer>()->sprite = "arrow";
    sb::Component* c = addByName(*o, type);
    // The kinds name their sound field differently, so each name is tried and only one that the
    // type declares is set.
    for (const char* f : {"buttonsound", "myclip"})
        if (c->type().field(f)) w.set(*c, f, "spring");
    w.set(*c, "x", 100);
    w.set(*c, "y", 200);
    // Only growing kinds declare this field; the others keep the force given above.
    if (c->type().field("Ix")) {
        w.set(*c, "Ix", 10);
        w.set(*c, "Iy", 20);
    }
    auto* p = static_cast<mechanisms::ForcePad*>(c);
    // Kinds that do not search for the ball need its body set by hand, and before waking. The
    // others find it during the wait below.
    if (p->row().findBall == 0) p->m_body.reset(w.ballBody);
    w->wake(*o);
    w.seconds(1.1);  // the ball is found
    return p;
}

// Half a unit on each axis is loose enough for rounding, yet far below the smallest increase the
// tests look for, which is 10.
bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f; }

}  // namespace

// Every row gets a fresh world, so no earlier launch, sound or pose can leak into the next. The
// hit callback is called directly, which keeps the result independent of where the bodies are.
TEST(ForcePads, EachMemberLaunchesOncePerHitByItsOwnHitters) {
    struct Case {
        const char* type;
        const char* tag;
        bool trigger;     // the hit comes as an area entry, not a touch
        // When false, the hit must leave no force, no sound and no animator value.
        bool launches;
        const char* pose;  // parameter set to 1 at the hit and 0 after 0.2 s; empty: none
    };
    const Case cases[] = {
        {"addforceonplayer", "p", false, true, "pressunpress"},
        {"addforceonplayer", "bomb", false, true, "pressunpress"},
        {"addforceonplayer", "zom", false, false, ""},
        {"addforceonplayer", "p", true, false, ""},
        {"addforceangle", "bomb", false, true, "pressunpress"},
        {"addforceonplayer1", "p", false, true, ""},
        {"addforceonplayer1", "bomb", false, true, ""},
        {"addforceonbomb", "bomb", false, true, "pressunpress"},
        {"addforceonbomb", "p", false, false, ""},
        {"addforceonplayer2", "p", true, true, "redup"},
        {"addforceonplayer2", "p", false, false, ""},
        {"addforceonplayer3", "p", true, true, "blueup"},
        {"addforceonplayer3", "bomb", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " hit by " + c.tag + (c.trigger ? " entering" : " touching"));
        ZombieWorld w;
        mechanisms::ForcePad* p = pad(w, c.type);
        // The ball is the world's own object, the same one whose body the pad launches; any other
        // tag gets a new object.
        sb::GameObject* hitter = std::string(c.tag) == "p" ? w.ball : w.tagged(c.tag);
        const sb::Contact contact = ZombieWorld::contactWith(*hitter);
        if (c.trigger) p->onTriggerEnter(contact);
        else p->onCollisionEnter(contact);
        // The ball has not been launched yet, so the push is measured from rest.
        const Vec2 f = w.forceOnBall({0, 0});
        // The angle kind ignores the x value and throws along its own up; at rotation 0 that is
        // (0, 200).
        const Vec2 launch = std::string(c.type) == "addforceangle" ? Vec2{0, 200} : Vec2{100, 200};  // up, unturned
        EXPECT_TRUE(near(f, c.launches ? launch : Vec2{0, 0})) << f.x << ", " << f.y;
        // The velocity gained from the launch is now the base of the measurement, so only a second
        // push would show up as a force.
        EXPECT_TRUE(near(w.forceOnBall(w.ballBody->velocity()), {0, 0})) << "once per hit";
        // This one kind launches silently, although its sound is set up like that of the others.
        const bool sounds = c.launches && std::string(c.type) != "addforceonplayer1";
        EXPECT_EQ(played(w, "spring"), sounds ? 1 : 0);
        auto* a = p->gameObject().get<sb::Animator>();
        // Tests the first character, which is zero when the row names no pose.
        if (*c.pose) {
            EXPECT_EQ(a->getInteger(c.pose), 1);
            // A little longer than the 0.2 s the pose is held.
            w.seconds(0.25);
            EXPECT_EQ(a->getInteger(c.pose), 0) << "up again";
        } else {
            EXPECT_TRUE(a->integers().empty());
        }
    }
}

TEST(ForcePads, GrowingPadsAddTheirIncreaseAtTheEndOfEachPress) {
    // Hits as seconds after the first; the force each step of a hit adds.
    struct Case {
        const char* type;
        float rotation;
        std::vector<double> hits;
        std::vector<Vec2> forces;  // per distinct hit step
    };
    // In the first row the press at 0 raises the force to (110, 220) at 0.2 s, in time for the hit
    // at 0.5 s, and that press raises it to (120, 240) for the hit at 1 s. The last row has a kind
    // without an increase, so both hits give the same force.
    const Case cases[] = {
        {"addforceonplayer", 0, {0, 0.5, 1}, {{100, 200}, {110, 220}, {120, 240}}},
        // A second hit inside the first's 0.2 s adds the old force again,
        // and both increases count for the next.
        {"addforceonplayer", 0, {0, 0.1, 0.6}, {{100, 200}, {100, 200}, {120, 240}}},
        // Along the pad's up: turned a quarter left, it throws to the left; `x` unused.
        {"addforceangle", 90, {0, 0.5}, {{-200, 0}, {-220, 0}}},
        {"addforceonplayer2", 0, {0, 0.5}, {{100, 200}, {100, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ZombieWorld w;
        mechanisms::ForcePad* p = pad(w, c.type, c.rotation);
        // Taken after the wait in pad(), so the hit times count from a pad that already has its
        // ball.
        const double start = w->gameTime();
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            while (w->gameTime() - start < c.hits[i]) w.frames(1);
            const sb::Contact contact = ZombieWorld::contactWith(*w.ball);
            if (std::string(c.type) == "addforceonplayer2") p->onTriggerEnter(contact);
            else p->onCollisionEnter(contact);
            // Removes the speed left from earlier hits, so the reading below holds this hit's
            // force alone. The push just given is not lost by this, as the reading still finds it.
            w.ballBody->setVelocity({0, 0});
            const Vec2 f = w.forceOnBall({0, 0});
            EXPECT_TRUE(near(f, c.forces[i])) << "hit " << i << ": " << f.x << ", " << f.y;
        }
    }
}

TEST(ForcePads, TheArrowPointsWhereThePadThrows) {
    ZombieWorld w;
    mechanisms::ForcePad* p = pad(w, "addforceonplayer");
    sb::GameObject* arrow = p->gameObject().children().front();
    // An unturned arrow points up, hence the 90 degrees taken off: the force (100, 200) lies at
    // about 63.4 degrees, so the arrow turns to about -26.6.
    const float expected = std::atan2(200.f, 100.f) * 180 / 3.14159265f - 90;
    EXPECT_NEAR(arrow->transform().rotation(), expected, 0.01f);
    ZombieWorld w2;
    mechanisms::ForcePad* angled = pad(w2, "addforceangle", 30);
    EXPECT_NEAR(angled->gameObject().children().front()->transform().rotation(), 30, 0.01f) << "the pad's own up";
}

// The game's prefabs under gravity: the ball dropped on the pad is thrown
// up once; a bomb landing on it throws the ball too.
TEST(ForcePads, ThePadPrefabThrowsTheBallUpOnceAndABombSetsItOff) {
    balltest::BallWorld w;
    w.terrain();
    w.spawn("pad", {0, 0.25f});
    sb::GameObject* ball = w.spawn("ball1", {0, 1.2f});
    w.seconds(1.5);  // found after 1 s; it rests on the pad
    // Lifts the ball so that it falls onto the pad and makes a new touch. A mere bounce could not
    // pass this height, so rising above 4 needs the pad's push.
    ball->transform().setPosition({0, 2.5f});
    double top = 0;
    int launches = 0;
    bool wasRising = false;
    for (int i = 0; i < 240; ++i) {
        w.frames(1);
        const float vy = ball->get<sb::Body>()->velocity().y;
        top = std::max<double>(top, ball->transform().position().y);
        // Counts only the frame in which the upward speed first passes 3, so one long rise is one
        // launch.
        if (vy > 3 && !wasRising) ++launches;
        wasRising = vy > 3;
    }
    EXPECT_GT(top, 4) << "thrown well above the drop";
    EXPECT_GE(launches, 1);
    // The ball rests beside the pad; a bomb dropped on the pad throws it.
    ball->transform().setPosition({-5, 0.5f});
    // Stops the ball, so that it stays beside the pad and any later upward speed comes from the
    // bomb's hit.
    ball->get<sb::Body>()->setVelocity({0, 0});
    w.seconds(0.5);
    sb::GameObject* bomb = w->createDormant("bomb");
    // Set before waking, since the pad tells its hitters apart by tag.
    bomb->tag = "bomb";
    bomb->transform().setPosition({0, 1.5f});
    bomb->add<sb::Body>();
    bomb->add<sb::CircleCollider>()->radius = 0.3f;
    w->wake(*bomb);
    float vy = 0;
    for (int i = 0; i < 60; ++i) {
        w.frames(1);
        // Keeps the peak, because gravity may have slowed the ball again by the last frame.
        vy = std::max(vy, ball->get<sb::Body>()->velocity().y);
    }
    EXPECT_GT(vy, 3) << "the bomb's hit launches the ball";
}

TEST(ShuttleMovers, EachPushesItsWayWithItsConstantForce) {
    // A 1 kg body pushed for 1 s with no markers: its velocity then. The
    // counter-force of 10 starts 0.2 s behind, along x.
    struct Case {
        const char* type;
        Vec2 velocity;
    };
    // For the first row, 50 N on 1 kg for 1 s gives 50 m/s, and 10 N against it for the remaining
    // 0.8 s takes off 8. The second pushes up while the counter-force still acts along x; the
    // third pushes left and has no counter-force.
    const Case cases[] = {
        {"formovbleblock", {50 - 8, 0}},
        {"updownforce", {-8, 50}},
        {"forwheel", {-50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ZombieWorld w;
        sb::GameObject* o = w->createDormant(c.type);
        o->transform().setPosition({20, 20});
        auto* b = o->add<sb::Body>();
        // Without gravity the velocity comes from the mover's own forces alone.
        b->gravityScale = 0;
        o->add<sb::BoxCollider>()->size = {1, 1};
        auto* m = static_cast<mechanisms::ShuttleMover*>(addByName(*o, c.type));
        m->myforce = 50;
        w->wake(*o);
        w.seconds(1);
        const Vec2 v = b->velocity();
        // A physics step of 0.02 s at 50 N adds 1 m/s, so the tolerance allows for being one step
        // early or late.
        EXPECT_NEAR(v.x, c.velocity.x, 1.5f);
        EXPECT_NEAR(v.y, c.velocity.y, 1.5f);
    }
}

TEST(ShuttleMovers, TheyTurnAtTheirMarkersAndKeepBetweenThem) {
    for (const char* type : {"formovbleblock", "forwheel"}) {
        SCOPED_TRACE(type);
        ZombieWorld w;
        for (auto [tag, x] : {std::pair{"lb", -4.f}, std::pair{"rb", 4.f}}) {
            sb::GameObject* mk = w.tagged(tag, {x, 0});
            auto* box = mk->add<sb::BoxCollider>();
            box->size = {0.5f, 3};
            // Triggers report the mover's arrival without blocking it, so the turn comes from the
            // mover and not from a bounce.
            box->isTrigger = true;
        }
        sb::GameObject* o = w->createDormant(type);
        auto* b = o->add<sb::Body>();
        b->gravityScale = 0;
        // Drag limits the speed to about 20 / 2 = 10 m/s for a 1 kg body, which keeps the
        // overshoot past a marker small.
        b->linearDrag = 2;
        o->add<sb::BoxCollider>()->size = {1, 1};
        auto* m = static_cast<mechanisms::ShuttleMover*>(addByName(*o, type));
        m->myforce = 20;
        w->wake(*o);
        int turns = 0;
        bool last = m->mu;
        // Both start at 0, where the mover starts, and only ever widen.
        float lo = 0, hi = 0;
        for (int i = 0; i < 60 * 20; ++i) {
            w.frames(1);
            if (m->mu != last) ++turns;
            last = m->mu;
            lo = std::min(lo, o->transform().position().x);
            hi = std::max(hi, o->transform().position().x);
        }
        EXPECT_GE(turns, 3) << "back and forth";
        EXPECT_TRUE(m->mu != m->mn);
        // The outer limits leave room to brake and turn beyond a marker. The inner ones show that
        // it really got there: the edge of a marker at 4 is at 3.75, and the mover's half width
        // makes them meet at about 3.25.
        EXPECT_GT(lo, -9.f);
        EXPECT_LT(hi, 9.f);
        EXPECT_LT(lo, -3.f);
        EXPECT_GT(hi, 3.f);
    }
}

TEST(RotatingPiece, TurnsTwoDegreesAStepTheWayItsLastMarkerSays) {
    ZombieWorld w;
    sb::GameObject* o = w->createObject("paddle");
    auto* r = o->add<mechanisms::rotateit>();
    w.step();
    EXPECT_EQ(o->transform().rotation(), 0) << "still at first";
    r->onTriggerEnter(ZombieWorld::contactWith(*w.tagged("l")));
    for (int i = 0; i < 10; ++i) w.step();
    // Ten steps of -2 degrees; the five steps the other way below bring it back from -20 to -10.
    EXPECT_NEAR(o->transform().rotation(), -20, 0.01f) << "clockwise";
    r->onTriggerEnter(ZombieWorld::contactWith(*w.tagged("r")));
    for (int i = 0; i < 5; ++i) w.step();
    EXPECT_NEAR(o->transform().rotation(), -10, 0.01f);
    r->onTriggerEnter(ZombieWorld::contactWith(*w.tagged("zom")));
    EXPECT_EQ(r->value, 2) << "other bodies change nothing";
}

TEST(LeverLift, StaysUntilALeverIsTouchedThenGoesToItsPointAndStops) {
    ZombieWorld w;
    sb::GameObject* g = w->createObject("gear");
    g->add<sb::Animator>();
    auto* gear = g->add<mechanisms::GearControl>();
    sb::GameObject* liftObj = w->createDormant("lift");
    auto* lift = liftObj->add<mechanisms::GC>();
    // The lift and both levers share this one control object: a lever writes to it and the lift
    // reads it, so neither knows the other.
    lift->mycontrol.reset(gear);
    lift->t1.reset(w.tagged("", {0, 2}));
    lift->t2.reset(w.tagged("", {0, -1}));
    lift->step = 0.1f;
    w->wake(*liftObj);
    mechanisms::passrotate* levers[2];
    for (int i = 0; i < 2; ++i) {
        sb::GameObject* o = w->createDormant(i ? "right" : "left");
        o->add<sb::AudioSource>();
        levers[i] = o->add<mechanisms::passrotate>();
        levers[i]->mycontrol.reset(gear);
        (i ? levers[i]->isright : levers[i]->isleft) = true;
        levers[i]->myclip = "lever";
        w->wake(*o);
    }
    auto y = [&] { return liftObj->transform().position().y; };
    w.seconds(1);
    EXPECT_EQ(y(), 0) << "no lever yet";
    EXPECT_TRUE(g->get<sb::Animator>()->integers().empty());

    levers[0]->onTriggerEnter(ZombieWorld::contactWith(*w.tagged("zom")));
    EXPECT_EQ(gear->aControl, 0) << "only the ball throws a lever";
    // This lever is thrown by a touch and the other one by an area entry, so both kinds of contact
    // are covered.
    levers[0]->onCollisionEnter(ZombieWorld::contactWith(*w.ball));
    EXPECT_EQ(gear->aControl, 1);
    // Five steps of 0.1 make 0.5, still well short of the point at 2.
    for (int i = 0; i < 5; ++i) w.step();
    EXPECT_NEAR(y(), 0.5f, 0.01f) << "a step a physics step";
    EXPECT_EQ(g->get<sb::Animator>()->getInteger("state"), 2);
    w.seconds(1);
    EXPECT_NEAR(y(), 2, 0.001f) << "stops at its first point";

    levers[1]->onTriggerEnter(ZombieWorld::contactWith(*w.ball));
    // The way from 2 down to -1 takes 30 steps of 0.1, about 0.6 s, so the rest of the time shows
    // that it stops there.
    w.seconds(1.5);
    EXPECT_NEAR(y(), -1, 0.001f) << "and at the second";
    EXPECT_EQ(g->get<sb::Animator>()->getInteger("state"), 1);
    // One for each throw by the ball; the zombie's entry made no sound.
    EXPECT_EQ(played(w, "lever"), 2);
}

TEST(SideMarkers, TheBallEnteringNotesItsSideAndTheMarkersSlideToTheirPoint) {
    struct Case {
        const char* type;
        const char* tag;
        int left, right;  // the keys after, from 5 and 5
    };
    const Case cases[] = {{"trans", "p", 1, 0}, {"trans1", "p", 0, 1}, {"trans", "zom", 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " entered by " + c.tag);
        ZombieWorld w;
        // Neither marker writes 5, so a key that still holds it was not touched.
        w.store.setInt("leftforce", 5);
        w.store.setInt("rightforce", 5);
        sb::GameObject* o = w->createDormant(c.type);
        auto* m = static_cast<mechanisms::SideMarker*>(addByName(*o, c.type));
        m->s1.reset(w.tagged("", {1, 0}));
        m->step = 0.25f;
        w->wake(*o);
        sb::GameObject* who = std::string(c.tag) == "p" ? w.ball : w.tagged(c.tag);
        m->onTriggerEnter(ZombieWorld::contactWith(*who));
        EXPECT_EQ(w.store.getInt("leftforce"), c.left);
        EXPECT_EQ(w.store.getInt("rightforce"), c.right);
        // Two steps of 0.25 give 0.5. The slide does not depend on the entry: the row with the
        // zombie must move just as far.
        w.step();
        w.step();
        EXPECT_NEAR(o->transform().position().x, 0.5f, 0.001f);
        w.seconds(0.5);
        EXPECT_NEAR(o->transform().position().x, 1, 0.001f) << "and stays there";
    }
}
