#pragma once
// Physics over Box2D: bodies, colliders, hinge joints, a radial push field,
// queries, and the contact and trigger events delivered after each step.
//
// World units are metres: a ball is about 1 m across, tiles are 1 m.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/unshared.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;
class b2Shape;
class b2QueryCallback;

namespace sb {

class Body;
class Collider;

// A rigid body: "dynamic", "kinematic" or "static". Its object's transform
// follows the body after every physics step. A dynamic body whose object is
// the child of another moving body is carried along with it.
class Body : public ComponentT<Body> {
    SB_COMPONENT(Body)
public:
    static void describe(Describe<Body>& d);
    ~Body() override;

    std::string bodyType = "dynamic";
    bool simulated = true;
    float mass = 1;            // kg; colliders' density only shapes its spread
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool continuous = false;   // swept collision for fast bodies

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degPerSec);
    // Continuous force, applied by the next physics step; dropped while the
    // game is paused (time scale 0), as are torques.
    void addForce(Vec2 f);
    void addImpulse(Vec2 i);
    void addTorque(float t);
    void setSimulated(bool on);
    void setKinematic(bool on);
    void setBodyType(const std::string& type);
    void setMass(float kg);
    void setFreezeRotation(bool on);
    void setGravityScale(float s);
    // Kinematic move: reaches `target` by the end of the next physics step by
    // velocity, so bodies resting on it are carried.
    void movePosition(Vec2 target);
    Vec2 position() const;

    b2Body* raw() const { return body_; }
    // Creates the Box2D body now if it does not exist yet.
    void create();
    // Applies the fields to the Box2D body (done at the next step after the
    // body is switched on, so fields set right after adding it count).
    void applyFields();

private:
    friend class Physics;
    friend class Collider;
    friend class Transform;
    void applyMass();
    void syncToTransform();
    void teleport();
    bool sameAtEveryAngle() const;
    void transformMoved() override { teleport(); }
    void parentChanged(GameObject* oldParent) override;

    Unshared<b2Body*> body_;
    Unshared<bool> moveTargetSet_;
    Unshared<Vec2> carried_;  // carrier velocity lent for the last step, if it rode one
    Unshared<float> spin_;    // degrees the picture is turned beyond the Box2D body
};

// Shared part of the collider family: a shape attached to the nearest body on
// its object or its parents (or to a static body of its own), present while
// the collider is enabled. Switching it off ends its contacts with exit events.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vec2 offset;
    float friction = 0.4f;
    float bounciness = 0;
    float density = 1;

    // The shape is made at the next physics step or query, so fields set
    // right after adding the collider still count.
    void onEnable() override;
    void onDisable() override { detach(); }
    // The body this collider moves with, or nullptr for a static collider.
    Body* attachedBody() const { return body_->get(); }
    // Rebuild the shape after changing its size or points.
    void refresh();
    bool attached() const { return !fixtures_->empty(); }
    void forget(b2Fixture* f);  // Box2D destroyed one of its fixtures

protected:
    template <class T>
    static void describeCommon(Describe<T>& d) {
        d.field("isTrigger", &T::isTrigger).field("offset", &T::offset, unit("m"))
            .field("friction", &T::friction, atLeast(0)).field("bounciness", &T::bounciness, range(0, 1))
            .field("density", &T::density, atLeast(0, "kg/m2"));
    }
    // Shapes in the body's frame; `toBody` maps a point of this object to it.
    virtual std::vector<std::unique_ptr<b2Shape>> shapes(const std::function<Vec2(Vec2)>& toBody, float scale) const = 0;

private:
    friend class Physics;
    friend class Transform;
    friend class Body;
    void attach();
    void detach();
    void wakeOverlapping();
    void teleportOwnBody();
    void transformMoved() override { teleportOwnBody(); }

    Unshared<Ref<Body>> body_;
    Unshared<uint64_t> serial_;
    Unshared<b2Body*> ownStatic_;  // for colliders without a body
    Unshared<std::vector<b2Fixture*>> fixtures_;
};

class CircleCollider : public ComponentT<CircleCollider, Collider> {
    SB_COMPONENT(CircleCollider)
public:
    static void describe(Describe<CircleCollider>& d);
    float radius = 0.5f;

protected:
    std::vector<std::unique_ptr<b2Shape>> shapes(const std::function<Vec2(Vec2)>& toBody, float scale) const override;
};

class BoxCollider : public ComponentT<BoxCollider, Collider> {
    SB_COMPONENT(BoxCollider)
public:
    static void describe(Describe<BoxCollider>& d);
    Vec2 size{1, 1};

protected:
    std::vector<std::unique_ptr<b2Shape>> shapes(const std::function<Vec2(Vec2)>& toBody, float scale) const override;
};

// A simple polygon (convex or not): split into convex pieces for the solver.
class PolygonCollider : public ComponentT<PolygonCollider, Collider> {
    SB_COMPONENT(PolygonCollider)
public:
    static void describe(Describe<PolygonCollider>& d);
    std::vector<Vec2> points;

protected:
    std::vector<std::unique_ptr<b2Shape>> shapes(const std::function<Vec2(Vec2)>& toBody, float scale) const override;
};

// A chain of edges, for terrain outlines; `loop` closes it.
class EdgeCollider : public ComponentT<EdgeCollider, Collider> {
    SB_COMPONENT(EdgeCollider)
public:
    static void describe(Describe<EdgeCollider>& d);
    std::vector<Vec2> points;
    bool loop = false;

protected:
    std::vector<std::unique_ptr<b2Shape>> shapes(const std::function<Vec2(Vec2)>& toBody, float scale) const override;
};

// Several axis-aligned boxes in one static collider: merged terrain tiles.
class TileCollider : public ComponentT<TileCollider, Collider> {
    SB_COMPONENT(TileCollider)
public:
    static void describe(Describe<TileCollider>& d);
    std::vector<float> boxes;  // x, y, w, h in local units, four per box

protected:
    std::vector<std::unique_ptr<b2Shape>> shapes(const std::function<Vec2(Vec2)>& toBody, float scale) const override;
};

// Pins this object's body to `connectedBody` (or to the world) at `anchor`.
class HingeJoint : public ComponentT<HingeJoint> {
    SB_COMPONENT(HingeJoint)
public:
    static void describe(Describe<HingeJoint>& d);
    ~HingeJoint() override;

    Ref<GameObject> connectedBody;
    Vec2 anchor;  // local to this object
    bool useMotor = false;
    float motorSpeed = 0;  // degrees per second
    float maxMotorTorque = 1000;

    void onEnable() override;
    void onDisable() override;
    void connect();
    bool connected() const { return joint_ != nullptr; }
    void forget() { joint_ = nullptr; }  // Box2D destroyed the joint with a body

private:
    Unshared<b2Joint*> joint_;
    Unshared<b2Body*> ground_;  // anchor body when connected to the world
};

// A radial push field: each physics step pushes every body of `layers`
// inside `radius` away from its centre (toward it for a negative strength).
class PointEffector : public ComponentT<PointEffector> {
    SB_COMPONENT(PointEffector)
public:
    static void describe(Describe<PointEffector>& d);
    float strength = 10;
    float radius = 2;
    std::string falloff = "constant";  // "constant", "linear" (1 - d/r), "inverse_square"
    LayerMask layers{0xffffffffu};
    void fixedUpdate() override;
};

struct QueryFilter {
    LayerMask layers{0xffffffffu};
    bool includeTriggers = true;
};

// The physics world of a World. Components reach it through world().physics().
class Physics {
public:
    explicit Physics(World& world);
    ~Physics();

    void setGravity(Vec2 g);
    Vec2 gravity() const;
    // One step: Box2D step, transform sync, then its events.
    void step(float dt);
    // Colliders overlapping a circle, in creation order.
    std::vector<Collider*> overlapCircleAll(Vec2 centre, float radius, QueryFilter filter = {});
    Collider* overlapCircle(Vec2 centre, float radius, QueryFilter filter = {});
    // Whether a collider overlapping the circle passes `accept`; stops at the
    // first found (in no particular order) and allocates nothing.
    template <class F>
    bool overlapCircleAny(Vec2 centre, float radius, QueryFilter filter, F&& accept) {
        using Fn = std::remove_reference_t<F>;
        return anyOverlap(centre, radius, filter, [](void* f, Collider& c) { return (*static_cast<Fn*>(f))(c); },
                          &accept);
    }

    b2World& raw() { return *world_; }
    World& owner() { return owner_; }

    // Colliders and joints switched on since the last step get their Box2D
    // parts now.
    void attachPending();
    void queueAttach(Component& c) { pending_.emplace_back(&c); }
    // A Box2D body of a Body was made, destroyed or changed its type.
    void bodiesChanged() { movingListed_ = false; }

    // Event bookkeeping, called by colliders and the contact listener.
    void contactBegan(b2Fixture* a, b2Fixture* b, void* contact);
    void contactEnded(b2Fixture* a, b2Fixture* b);
    // The enters, stays and exits of the step just taken.
    void deliverStepEvents();
    // Delivers queued exits for colliders that are going away now.
    void deliverPending();
    std::size_t touchingPairs() const { return pairs_.size(); }
    // Phase timings of the steps, for benchmarks; reading the clock costs,
    // so nothing is timed unless `on` (the Box2D step and the queries) or
    // also `phases` (the pose sync and the events).
    struct Timing {
        bool on = false, phases = false;
        double box2d = 0, queries = 0, sync = 0, events = 0;
    };
    Timing& timing() { return timing_; }

private:
    struct Pair {
        Ref<Collider> a, b;
        int touching = 0;
        bool trigger = false;
        Vec2 point, normal;  // normal from a to b
    };
    using Key = std::pair<uint64_t, uint64_t>;  // collider serials: creation order, deterministic
    void deliver(Pair& p, int what);  // 0 enter, 1 stay, 2 exit
    // Calls `found` on each overlapping collider passing the filter until it
    // returns true; the fixtures' colliders may repeat.
    bool anyOverlap(Vec2 centre, float radius, QueryFilter filter, bool (*found)(void*, Collider&), void* context);
    void queryCircleBox(b2QueryCallback& q, Vec2 centre, float radius);
    static bool heard(const Pair& p);

    World& owner_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<class ContactRecorder> recorder_;
    std::map<Key, Pair> pairs_;
    void listMovingBodies();
    std::vector<Body*> moving_;  // dynamic and kinematic bodies, while movingListed_
    bool movingListed_ = false;
    std::vector<Body*> riders_, children_;  // scratch lists of each step
    std::vector<Key> began_;               // pairs added by this step
    std::vector<Key> entering_, staying_;  // scratch lists of each step
    std::vector<Pair> ended_;
    std::vector<Ref<Component>> pending_;
    Timing timing_;
};

}  // namespace sb
