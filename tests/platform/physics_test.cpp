// Bodies, colliders, events, joints, fields and queries over the physics world.
#include <algorithm>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "platform/physics.h"
#include "support/test_world.h"

using namespace sb;
using sbtest::TestWorld;

namespace {

// Logs the events its object hears, with the other party's name.
class EventLog : public ComponentT<EventLog> {
    SB_COMPONENT(EventLog)
public:
    std::vector<std::string> log;
    bool destroyOtherOnEnter = false;
    void onCollisionEnter(const Contact& c) override { note("begin", c); }
    void onCollisionExit(const Contact& c) override { note("end", c); }
    void onTriggerEnter(const Contact& c) override {
        note("enter", c);
        if (destroyOtherOnEnter) c.other->destroy();
    }
    void onTriggerStay(const Contact& c) override {
        if (log.empty() || log.back() != "stay " + c.other->name) note("stay", c);
    }
    void onTriggerExit(const Contact& c) override { note("exit", c); }

private:
    void note(const char* what, const Contact& c) { log.push_back(std::string(what) + " " + c.other->name); }
};

// Moves its kinematic body 1 m a second to the right until x = 3.
class Mover : public ComponentT<Mover> {
    SB_COMPONENT(Mover)
public:
    void fixedUpdate() override {
        auto* bd = gameObject().get<Body>();
        if (bd->position().x < 3 - 1e-4f) bd->movePosition(bd->position() + Vec2{0.02f, 0});
    }
};

GameObject* ball(TestWorld& w, Vec2 at, const std::string& name = "ball") {
    GameObject* o = w->createObject(name);
    o->transform().setPosition(at);
    o->add<Body>();
    o->add<CircleCollider>()->radius = 0.5f;
    return o;
}

GameObject* ground(TestWorld& w, float y = 0) {
    GameObject* g = w->createObject("ground");
    g->layer = layerByName("ground");
    g->transform().setPosition({0, y});
    g->add<BoxCollider>()->size = {40, 1};
    return g;
}

}  // namespace

TEST(Physics, ABallFallsAndRestsOnGround) {
    TestWorld w;
    ground(w);
    GameObject* b = ball(w, {0, 5});
    w.seconds(3);
    EXPECT_NEAR(b->transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(b->get<Body>()->velocity().y, 0, 0.05f);
}

TEST(Physics, ContactBeginAndEndReachBothParties) {
    TestWorld w;
    auto* g = ground(w)->add<EventLog>();
    GameObject* b = ball(w, {0, 2});
    auto* bl = b->add<EventLog>();
    w.seconds(1);
    EXPECT_EQ(g->log, (std::vector<std::string>{"begin ball"}));
    EXPECT_EQ(bl->log, (std::vector<std::string>{"begin ground"}));
    b->get<CircleCollider>()->setEnabled(false);  // the ball falls through
    w.frames(2);  // the end arrives with the next physics step
    EXPECT_EQ(g->log.back(), "end ball");
    EXPECT_EQ(bl->log.back(), "end ground");
    w.seconds(1);
    EXPECT_LT(b->transform().position().y, 0);
}

TEST(Physics, TriggerEnterStayExitOnBothPartiesAndWhenSwitchedOff) {
    TestWorld w;
    GameObject* area = w->createObject("area");
    auto* box = area->add<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2};
    auto* al = area->add<EventLog>();
    GameObject* b = ball(w, {0, 3});
    auto* bl = b->add<EventLog>();
    b->get<Body>()->setGravityScale(0);
    b->get<Body>()->setVelocity({0, -2});
    w.seconds(1);
    ASSERT_GE(al->log.size(), 2u);
    EXPECT_EQ(al->log[0], "enter ball");
    EXPECT_EQ(al->log[1], "stay ball");
    EXPECT_EQ(bl->log[0], "enter area");
    w.seconds(2);
    EXPECT_EQ(al->log.back(), "exit ball");
    EXPECT_EQ(bl->log.back(), "exit area");

    // Switching the area off while the ball is inside ends the overlap.
    b->transform().setPosition({0, 0});
    b->get<Body>()->setVelocity({0, 0});
    w.frames(3);
    EXPECT_EQ(al->log.back(), "stay ball");
    box->setEnabled(false);
    w.frames(2);
    EXPECT_EQ(al->log.back(), "exit ball");
}

// Stays go only to objects holding a handler: one added mid-overlap hears
// them at once, and so does a copy made of its object after it is removed.
TEST(Physics, StaysReachHandlersAddedDuringAnOverlapAndCopies) {
    TestWorld w;
    GameObject* area = w->createObject("area");
    area->add<BoxCollider>()->isTrigger = true;
    area->get<BoxCollider>()->size = {3, 3};
    GameObject* b = ball(w, {0, 0});
    b->get<Body>()->setGravityScale(0);
    w.frames(3);
    auto* late = b->add<EventLog>();
    w.frames(3);
    EXPECT_EQ(late->log, (std::vector<std::string>{"stay area"}));
    late->destroy();
    w.frames(2);
    auto* kept = b->add<EventLog>();
    kept->setEnabled(false);  // switched off, it still hears
    GameObject* copy = w->instantiate(*b);
    kept->destroy();
    w.frames(3);
    EXPECT_EQ(copy->get<EventLog>()->log, (std::vector<std::string>{"enter area", "begin ball", "stay area"}));
}

TEST(Physics, ObjectsDestroyedDuringEventsAreSafe) {
    TestWorld w;
    GameObject* area = w->createObject("area");
    area->add<BoxCollider>()->isTrigger = true;
    area->get<BoxCollider>()->size = {3, 3};
    auto* al = area->add<EventLog>();
    al->destroyOtherOnEnter = true;
    for (int i = 0; i < 5; ++i) ball(w, {static_cast<float>(i) * 0.2f - 0.4f, 0}, "b" + std::to_string(i));
    w.frames(3);
    EXPECT_EQ(w->findByName("b0"), nullptr);
    EXPECT_EQ(w->objects().size(), 1u);
    EXPECT_EQ(std::count_if(al->log.begin(), al->log.end(), [](auto& s) { return s.rfind("enter", 0) == 0; }), 5);
    EXPECT_EQ(w->physics().touchingPairs(), 0u);
}

TEST(Physics, OverlapCircleHonoursTheLayerMask) {
    TestWorld w;
    ground(w);
    GameObject* b = ball(w, {5, 5});
    b->layer = layerByName("player");
    w.frames(1);
    LayerMask groundOnly{1u << layerByName("ground")};
    EXPECT_NE(w->physics().overlapCircle({0, 0.6f}, 0.2f, {groundOnly}), nullptr);
    EXPECT_EQ(w->physics().overlapCircle({5, 5}, 0.2f, {groundOnly}), nullptr);
    EXPECT_NE(w->physics().overlapCircle({5, 5}, 0.2f), nullptr);
    EXPECT_EQ(w->physics().overlapCircle({0, 3}, 0.2f), nullptr);
}

// The circle test behind the ground checks gives Box2D's own overlap answer
// for every kind of collider, near their edges and corners too.
TEST(Physics, OverlapCircleAgreesWithBox2DsOverlapTest) {
    TestWorld w;
    GameObject* box = w->createObject("box");
    box->transform().setRotation(30);
    box->add<BoxCollider>()->size = {2, 1};
    GameObject* tri = w->createObject("triangle");
    tri->transform().setPosition({6, 0});
    tri->add<PolygonCollider>()->points = {{-1, -1}, {1, -1}, {0, 1.5f}};
    GameObject* line = w->createObject("line");
    line->transform().setPosition({12, 0});
    line->add<EdgeCollider>()->points = {{-1.5f, -0.5f}, {0, 0.7f}, {1.5f, 0}};
    GameObject* disc = w->createObject("disc");
    disc->transform().setPosition({18, 0});
    disc->add<CircleCollider>()->radius = 0.8f;
    w.frames(2);  // the first physics step gives Box2D the shapes

    const float radius = 0.3f;
    auto box2dSays = [&](Vec2 c) {
        b2CircleShape probe;
        probe.m_radius = radius;
        b2Transform at;
        at.Set({c.x, c.y}, 0);
        for (b2Body* b = w->physics().raw().GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
                    if (b2TestOverlap(&probe, 0, f->GetShape(), i, at, b->GetTransform())) return true;
        return false;
    };
    int hits = 0, misses = 0;
    for (float cx : {0.f, 6.f, 12.f, 18.f})
        for (float x = -2.5f; x <= 2.5f; x += 0.0625f)
            for (float y = -2.5f; y <= 2.5f; y += 0.0625f) {
                const Vec2 c{cx + x, y};
                const bool expected = box2dSays(c);
                ASSERT_EQ(w->physics().overlapCircle(c, radius) != nullptr, expected) << c.x << ", " << c.y;
                ++(expected ? hits : misses);
            }
    EXPECT_GT(hits, 500);
    EXPECT_GT(misses, 500);
}

TEST(Physics, KinematicMovesCarryRestingBoxesAndParentedBalls) {
    TestWorld w;
    GameObject* plat = w->createObject("platform");
    plat->add<Body>()->bodyType = "kinematic";
    plat->add<BoxCollider>()->size = {6, 0.5f};
    plat->get<BoxCollider>()->friction = 1;
    GameObject* crate = w->createObject("crate");
    crate->transform().setPosition({-2, 0.8f});
    crate->add<Body>();
    crate->add<BoxCollider>()->friction = 1;
    // A ball only rolls on a moving floor; parenting it makes it ride along.
    GameObject* b = ball(w, {0, 0.8f});
    w.seconds(1);
    b->transform().setParent(&plat->transform());
    plat->add<Mover>();
    w.seconds(3.5);
    EXPECT_NEAR(plat->transform().position().x, 3, 0.05f);
    EXPECT_NEAR(crate->transform().position().x, 1, 0.1f);
    EXPECT_NEAR(b->transform().position().x, 3, 0.1f);
    EXPECT_NEAR(b->transform().localPosition().x, 0, 0.1f);
    EXPECT_GT(b->transform().position().y, 0.5f);
}

TEST(Physics, ARiderLeavingItsCarrierKeepsTheSpeedItWasLent) {
    TestWorld w;
    GameObject* plat = w->createObject("platform");
    plat->add<Body>()->bodyType = "kinematic";
    plat->add<BoxCollider>()->size = {6, 0.5f};
    GameObject* b = ball(w, {0, 0.8f});
    w.seconds(0.5);
    b->transform().setParent(&plat->transform());
    plat->add<Mover>();  // 1 m/s to the right
    w.seconds(1);
    b->transform().setParent(&plat->transform());  // boarding again changes nothing
    EXPECT_NEAR(b->get<Body>()->velocity().x, 0, 0.05f) << "own speed while riding";
    b->transform().setParent(nullptr);
    EXPECT_NEAR(b->get<Body>()->velocity().x, 1, 0.05f);
    w.frames(1);
    EXPECT_NEAR(b->get<Body>()->velocity().x, 1, 0.1f) << "no second share once off";
}

// A turn set on an object keeps adding to the spin its body gets from the
// physics, and a shape that is not the same at every angle turns with it.
TEST(Physics, TurnsSetOnObjectsHoldThroughSteps) {
    struct Case {
        const char* what;
        Vec2 circleOffset;
        bool box, hinged;
    };
    for (const Case& k : {Case{"centred circle", {}, false, false}, Case{"circle off centre", {0.5f, 0}, false, false},
                          Case{"box", {}, true, false}, Case{"hinged circle", {}, false, true}}) {
        SCOPED_TRACE(k.what);
        TestWorld w;
        w->physics().setGravity({0, 0});
        GameObject* o = w->createObject("spinner");
        auto* body = o->add<Body>();
        body->angularDrag = 0;
        if (k.box) o->add<BoxCollider>()->size = {2, 0.5f};
        else o->add<CircleCollider>()->offset = k.circleOffset;
        if (k.hinged) o->add<HingeJoint>();
        w.frames(2);  // the first physics step gives the body its shapes
        body->setAngularVelocity(90);
        o->transform().rotate(-30);
        o->transform().rotate(-30);  // two turns in one frame, as the ball makes in the air
        w.frames(60);                // one second
        EXPECT_NEAR(o->transform().rotation(), 30, 0.5f);
        EXPECT_NEAR(body->raw()->GetAngle() / kDegToRad, k.box || k.hinged || k.circleOffset.x != 0 ? 30 : 90, 0.5f);
        // Where Box2D has the shapes is where the object's turn puts them.
        const Vec2 tip = o->transform().transformPoint(k.box ? Vec2{0.9f, 0} : k.circleOffset);
        EXPECT_NE(w->physics().overlapCircle(tip, 0.05f), nullptr);
    }
}

// A body switched between static and dynamic moves, or holds, from the next step.
TEST(Physics, ABodyChangingTypeFallsOrHoldsFromTheNextStep) {
    TestWorld w;
    GameObject* o = w->createObject("crate");
    o->transform().setPosition({0, 5});
    auto* body = o->add<Body>();
    body->bodyType = "static";
    o->add<BoxCollider>();
    w.frames(30);
    EXPECT_EQ(o->transform().position().y, 5);
    body->setBodyType("dynamic");
    w.frames(30);
    const float fallen = o->transform().position().y;
    EXPECT_LT(fallen, 4);
    body->setBodyType("static");
    w.frames(30);
    EXPECT_EQ(o->transform().position().y, fallen);
}

TEST(Physics, HingeJointHoldsUntilSwitchedOff) {
    TestWorld w;
    GameObject* b = ball(w, {0, 5});
    auto* hinge = b->add<HingeJoint>();
    w.seconds(1);
    EXPECT_NEAR(b->transform().position().y, 5, 0.01f);
    hinge->setEnabled(false);
    w.seconds(1);
    EXPECT_LT(b->transform().position().y, 1);
}

// A copy of a live object gets every field and Box2D parts of its own: the
// original going away leaves the copy's body, shape and hinge working.
TEST(Physics, CopiesOfLiveObjectsOwnTheirBox2DParts) {
    TestWorld w;
    GameObject* b = ball(w, {0, 5});
    auto* body = b->get<Body>();
    body->linearDrag = 0.5f;
    body->freezeRotation = true;
    body->continuous = true;
    auto* circle = b->get<CircleCollider>();
    circle->friction = 0.9f;
    circle->offset = {0.1f, 0};
    auto* hinge = b->add<HingeJoint>();
    hinge->useMotor = true;
    hinge->motorSpeed = 45;
    w.frames(2);
    ASSERT_TRUE(hinge->connected());

    GameObject* copy = w->instantiate(*b, Vec2{3, 5});
    w.frames(2);
    auto* cbody = copy->get<Body>();
    auto* ccircle = copy->get<CircleCollider>();
    auto* chinge = copy->get<HingeJoint>();
    ASSERT_NE(cbody->raw(), nullptr);
    EXPECT_NE(cbody->raw(), body->raw());
    EXPECT_EQ(cbody->raw()->GetLinearDamping(), 0.5f);
    EXPECT_TRUE(cbody->raw()->IsFixedRotation());
    EXPECT_TRUE(cbody->raw()->IsBullet());
    ASSERT_TRUE(ccircle->attached());
    EXPECT_EQ(cbody->raw()->GetFixtureList()->GetFriction(), 0.9f);
    EXPECT_EQ(ccircle->offset, (Vec2{0.1f, 0}));
    EXPECT_TRUE(chinge->connected());
    EXPECT_EQ(chinge->motorSpeed, 45);

    b->destroy();
    w.seconds(1);
    EXPECT_NEAR(copy->transform().position().y, 5, 0.01f) << "the copy's own hinge holds it";
    chinge->setEnabled(false);
    w.seconds(1);
    EXPECT_LT(copy->transform().position().y, 1);
}

TEST(Physics, PointEffectorPushesBodiesAway) {
    TestWorld w;
    GameObject* field = w->createObject("field");
    auto* e = field->add<PointEffector>();
    e->strength = 20;
    e->radius = 3;
    GameObject* near = ball(w, {1, 0}, "near");
    GameObject* far = ball(w, {-6, 0}, "far");
    for (auto* o : {near, far}) o->get<Body>()->setGravityScale(0);
    w.seconds(0.5);
    EXPECT_GT(near->get<Body>()->velocity().x, 1);
    EXPECT_EQ(far->get<Body>()->velocity().x, 0);
}

TEST(Physics, EdgeChainsHoldFromBothSidesAndPolygonsMayBeConcave) {
    TestWorld w;
    GameObject* line = w->createObject("line");
    line->add<EdgeCollider>()->points = {{-5, 0}, {0, 0}, {5, 1}};
    GameObject* above = ball(w, {-2, 2}, "above");
    GameObject* below = ball(w, {-2, -2}, "below");
    below->get<Body>()->setGravityScale(-1);
    GameObject* ell = w->createObject("ell");
    ell->transform().setPosition({20, 0});
    ell->add<PolygonCollider>()->points = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
    GameObject* onL = ball(w, {22.5f, 3}, "onL");
    w.seconds(2);
    EXPECT_NEAR(above->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(below->transform().position().y, -0.5f, 0.05f);
    EXPECT_NEAR(onL->transform().position().y, 1.5f, 0.05f) << "rests on the L's foot, not its hull";
}

TEST(Physics, MassAndContinuousForce) {
    struct Case { float mass; float force; };
    for (Case c : {Case{1, 10}, Case{2, 10}, Case{0.5f, 3}}) {
        TestWorld w;
        w->physics().setGravity({0, 0});
        GameObject* b = ball(w, {0, 0});
        b->get<Body>()->setMass(c.mass);
        // A force added every frame acts on the next physics step: 50 steps a second.
        for (int i = 0; i < 60; ++i) {
            b->get<Body>()->addForce({c.force, 0});
            w.frames(1);
        }
        // Frames without a step let forces pile up for the next one.
        EXPECT_NEAR(b->get<Body>()->velocity().x, c.force / c.mass * 60 * 0.02f, 0.02f) << c.mass;
    }
}

// Box2D updates no contact between bodies that are all at rest: an area
// switched on where a ball sleeps must still hear it come in. A collider
// switched on while its own body is held out of the simulation (no
// broad-phase box) wakes nothing and reads nothing it does not have.
TEST(Physics, AColliderSwitchedOnOverASleepingBodyHearsItAndAHeldBodyIsSafe) {
    TestWorld w;
    ground(w);
    GameObject* b = ball(w, {0, 1});
    auto* bl = b->add<EventLog>();
    w.seconds(3);
    ASSERT_FALSE(b->get<Body>()->raw()->IsAwake()) << "the ball has gone to sleep";

    GameObject* area = w->createObject("area");
    area->transform().setPosition({0, 1});
    auto* box = area->add<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2};
    box->setEnabled(false);
    w.frames(2);
    box->setEnabled(true);
    w.frames(2);
    EXPECT_NE(std::find(bl->log.begin(), bl->log.end(), "enter area"), bl->log.end());

    GameObject* held = ball(w, {0, 1}, "held");
    held->get<Body>()->setSimulated(false);
    auto* c = held->get<CircleCollider>();
    c->setEnabled(false);
    w.frames(1);
    c->setEnabled(true);
    w.frames(2);
    EXPECT_FALSE(held->get<Body>()->raw()->IsEnabled());
}
