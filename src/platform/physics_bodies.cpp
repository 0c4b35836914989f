// Rigid bodies and what acts on them: Body, hinge joints, the radial push field.
#include <algorithm>
#include <set>

#include "platform/physics_box2d.h"
#include "platform/world.h"

namespace sb {

// Static bodies and components without a `b2Body` are skipped rather than ending the climb, so a
// kinematic platform is still found above a static child. A null `o`, as the parent of a root
// object, gives null.
Body* carrierOf(GameObject* o) {
    for (; o; o = o->parent())
        if (auto* c = o->get<Body>(); c && c->raw() && c->raw()->GetType() != b2_staticBody) return c;
    return nullptr;
}

namespace {

// Any string other than the two tested gives a dynamic body, a misspelled one included.
b2BodyType bodyTypeOf(const std::string& t) {
    if (t == "static") return b2_staticBody;
    if (t == "kinematic") return b2_kinematicBody;
    return b2_dynamicBody;
}

}  // namespace

void Body::describe(Describe<Body>& d) {
    d.field("bodyType", &Body::bodyType, oneOf({"dynamic", "kinematic", "static"}))
        .field("simulated", &Body::simulated).field("mass", &Body::mass, positive("kg"))
        .field("gravityScale", &Body::gravityScale).field("linearDrag", &Body::linearDrag, atLeast(0, "1/s"))
        .field("angularDrag", &Body::angularDrag, atLeast(0, "1/s")).field("freezeRotation", &Body::freezeRotation)
        .field("continuous", &Body::continuous);
}

// The order matters: colliders let go while the `b2Body` still exists, the body is destroyed, and
// only then do the colliders still switched on look for a new home through attach().
Body::~Body() {
    if (!body_) return;
    // Colliders riding on this body let go first.
    std::vector<Collider*> riders;
    // One collider can own several fixtures, such as the triangles of a concave polygon, so each
    // is listed once. They are gathered first because detach() destroys fixtures, which would
    // break a walk along this list.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        if (Collider* c = colliderOf(f); c && std::find(riders.begin(), riders.end(), c) == riders.end())
            riders.push_back(c);
    for (Collider* c : riders) c->detach();
    // Creating a Body's `b2Body`, destroying it and changing its type all report here; new code
    // that does one of these must do the same.
    world().physics().bodiesChanged();
    body_->GetWorld()->DestroyBody(body_);
    body_ = nullptr;
    for (Collider* c : riders)
        if (c->isActiveAndEnabled() && !c->gameObject().destroyed()) c->attach();
}

// Awaking, enabling, a hinge and a collider all call this, whichever comes first; later calls
// return at once. The pose is read from the transform at that first call.
void Body::create() {
    if (body_) return;
    b2BodyDef def;
    def.type = bodyTypeOf(bodyType);
    def.position = toB2(transform().position());
    def.angle = transform().rotation() * kDegToRad;
    def.gravityScale = gravityScale;
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.fixedRotation = freezeRotation;
    def.bullet = continuous;
    // awake() can get here before the component is switched on; the body then starts disabled and
    // onEnable() enables it.
    def.enabled = simulated && isActiveAndEnabled();
    // bodyOf() reads this pointer back. Ground bodies and a collider's own static body leave it
    // zero, so they yield null there.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world().physics().raw().CreateBody(&def);
    world().physics().bodiesChanged();
    applyMass();
}

void Body::awake() { create(); }
void Body::onEnable() {
    create();
    body_->SetEnabled(simulated);
    world().physics().queueAttach(*this);
}

// With no `b2Body` yet there is nothing to do, since create() reads the same fields.
void Body::applyFields() {
    if (!body_) return;
    body_->SetType(bodyTypeOf(bodyType));
    world().physics().bodiesChanged();
    body_->SetGravityScale(gravityScale);
    body_->SetLinearDamping(linearDrag);
    body_->SetAngularDamping(angularDrag);
    body_->SetFixedRotation(freezeRotation);
    body_->SetBullet(continuous);
    body_->SetEnabled(simulated && isActiveAndEnabled());
    // Must stay last: when SetType() or SetFixedRotation() changes something, Box2D recomputes the
    // mass from the fixture densities and `mass` would be lost.
    applyMass();
}
// The `b2Body` is kept with its fixtures and merely stops taking part; the destructor is what
// destroys it.
void Body::onDisable() { if (body_) body_->SetEnabled(false); }

// Fixture densities decide only how the weight is spread; the total comes from `mass`. Box2D gives
// mass to dynamic bodies alone, so the other types return early.
void Body::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    b2MassData md;
    body_->GetMassData(&md);
    float m = mass > 0 ? mass : 1.f;
    // Box2D reports inertia about the body's origin, but only the part about the centre of mass
    // scales with mass. With mass 2, I 3, centre (1, 0) and a wanted mass of 4: 3 - 2 = 1, doubled
    // is 2, plus 4 * 1 gives 6.
    if (md.mass > 0) {
        md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * (m / md.mass) + m * b2Dot(md.center, md.center);
    } else {
        // Without fixtures that weigh anything there is no inertia to scale, and a body with none
        // could not be turned by a torque. A 2 kg body gets 0.2.
        md.I = m * 0.1f;
    }
    md.mass = m;
    body_->SetMassData(&md);
}

Vec2 Body::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : Vec2{}; }
void Body::setVelocity(Vec2 v) { if (body_) body_->SetLinearVelocity(toB2(v)); }
// Angular speeds are degrees per second on this side and radians per second in Box2D.
float Body::angularVelocity() const { return body_ ? body_->GetAngularVelocity() / kDegToRad : 0.f; }
void Body::setAngularVelocity(float d) { if (body_) body_->SetAngularVelocity(d * kDegToRad); }
// No time passes while the game is paused, so a force or torque added then
// has nothing to act over; kept, it would pile up until the first step after
// the pause.
void Body::addForce(Vec2 f) { if (body_ && world().timeScale() != 0) body_->ApplyForceToCenter(toB2(f), true); }
// An impulse changes the velocity at once and leaves nothing to pile up, so unlike addForce() it
// also works while the game is paused.
void Body::addImpulse(Vec2 i) { if (body_) body_->ApplyLinearImpulseToCenter(toB2(i), true); }
void Body::addTorque(float t) { if (body_ && world().timeScale() != 0) body_->ApplyTorque(t, true); }
Vec2 Body::position() const { return body_ ? fromB2(body_->GetPosition()) : Vec2{}; }

void Body::setSimulated(bool on) {
    simulated = on;
    if (body_) body_->SetEnabled(on && isActiveAndEnabled());
}
void Body::setBodyType(const std::string& t) {
    bodyType = t;
    if (body_) {
        body_->SetType(bodyTypeOf(t));
        world().physics().bodiesChanged();
        // The type change made Box2D recompute the mass, so the configured one is put back.
        applyMass();
    }
}
void Body::setKinematic(bool on) { setBodyType(on ? "kinematic" : "dynamic"); }
void Body::setMass(float kg) { mass = kg; applyMass(); }
void Body::setFreezeRotation(bool on) { freezeRotation = on; if (body_) body_->SetFixedRotation(on); }
void Body::setGravityScale(float s) { gravityScale = s; if (body_) body_->SetGravityScale(s); }

// Sets the velocity that covers the whole gap in one physics step: 0.1 m with a step of 0.02 s
// would give 5 m/s. The body travels there instead of jumping, so it can push things on its way.
void Body::movePosition(Vec2 target) {
    if (!body_) return;
    Vec2 v = (target - position()) * static_cast<float>(1.0 / kPhysicsStep);
    body_->SetLinearVelocity(toB2(v));
    // Setting a zero velocity does not wake a body, so a target equal to the present position
    // needs this.
    body_->SetAwake(true);
    moveTargetSet_ = true;
}

// Needs an existing `b2Body`. `spin_` is added so that a turn teleport() kept out of Box2D still
// shows: body at 30 degrees, `spin_` 60, picture at 90.
void Body::syncToTransform() {
    transform().setPoseFromPhysics(fromB2(body_->GetPosition()), body_->GetAngle() / kDegToRad + spin_);
}

// A rider that leaves its carrier keeps the speed the carrier lent it in the
// last step: a ball jumping off a moving platform flies on with it.
void Body::parentChanged(GameObject* oldParent) {
    if (!body_ || (carried_->x == 0 && carried_->y == 0)) return;
    // The search starts at the parents, since this body would otherwise be found as its own
    // carrier. A move between two parents on the same carrier lends nothing, because the body is
    // still carried.
    if (carrierOf(gameObject().parent()) == carrierOf(oldParent)) return;
    body_->SetLinearVelocity(body_->GetLinearVelocity() + toB2(carried_));
    // Cleared so that a second change of parent before the next step cannot add the same speed
    // twice.
    carried_ = Vec2{};
}

// Turning a body whose shapes look the same at every angle (circles about its
// centre, no joints) only turns its picture: Box2D's body keeps its angle, and
// its place in the broad phase, which a rolling ball would otherwise have
// rebuilt every frame. The picture's extra turn is kept in `spin_`.
void Body::teleport() {
    if (!body_) return;
    const b2Vec2 at = toB2(transform().position());
    const float degrees = transform().rotation();
    // The comparison is exact: the smallest shift in position takes the full SetTransform() path.
    if (at == body_->GetPosition() && sameAtEveryAngle()) {
        spin_ = degrees - body_->GetAngle() / kDegToRad;
    } else {
        body_->SetTransform(at, degrees * kDegToRad);
        // Box2D's angle now holds the whole rotation; a leftover `spin_` would be added on top at
        // the next sync.
        spin_ = 0;
    }
    body_->SetAwake(true);  // a sleeping body put somewhere new must fall from there
}

// Needs an existing `b2Body`. One without fixtures counts as the same at every angle; a circle
// even slightly off centre does not, because turning would move it.
bool Body::sameAtEveryAngle() const {
    if (body_->GetJointList()) return false;
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* s = f->GetShape();
        if (s->GetType() != b2Shape::e_circle || !(static_cast<const b2CircleShape*>(s)->m_p == b2Vec2_zero)) return false;
    }
    return true;
}

// --- HingeJoint ---

void HingeJoint::describe(Describe<HingeJoint>& d) {
    d.field("connectedBody", &HingeJoint::connectedBody).field("anchor", &HingeJoint::anchor, unit("m"))
        .field("useMotor", &HingeJoint::useMotor).field("motorSpeed", &HingeJoint::motorSpeed, unit("deg/s"))
        .field("maxMotorTorque", &HingeJoint::maxMotorTorque, atLeast(0, "N m"));
}

HingeJoint::~HingeJoint() { onDisable(); }

void HingeJoint::onEnable() { world().physics().queueAttach(*this); }

// Does nothing without an active Body on the same object. If the connected body is absent or
// switched off, the hinge is pinned to the world through a bare body of its own.
void HingeJoint::connect() {
    if (joint_) return;
    Body* own = gameObject().get<Body>();
    if (!own || !own->isActiveAndEnabled()) return;
    // Both ends are created on demand, so the joint does not depend on which object awoke first.
    own->create();
    Physics& ph = world().physics();
    b2Body* other = nullptr;
    if (GameObject* o = connectedBody.get()) {
        if (Body* b = o->get<Body>(); b && b->isActiveAndEnabled()) {
            b->create();
            other = b->raw();
        }
    }
    if (!other) {
        // The default definition is a static body at the origin; without fixtures it touches
        // nothing.
        b2BodyDef def;
        ground_ = ph.raw().CreateBody(&def);
        other = ground_;
    }
    b2RevoluteJointDef def;
    // The anchor is given in world space, and the present angle between the bodies becomes the
    // joint's zero angle, so both poses must be current here.
    def.Initialize(own->raw(), other, toB2(transform().transformPoint(anchor)));
    def.enableMotor = useMotor;
    def.motorSpeed = motorSpeed * kDegToRad;
    def.maxMotorTorque = maxMotorTorque;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = ph.raw().CreateJoint(&def);
}

// Also run by the destructor, so each part checks its pointer and a second call does nothing. The
// joint goes before the ground body, because destroying a body destroys its joints too and `j`
// would then be dead.
void HingeJoint::onDisable() {
    if (joint_) {
        b2Joint* j = joint_;
        joint_ = nullptr;
        j->GetBodyA()->GetWorld()->DestroyJoint(j);
    }
    if (ground_) {
        ground_->GetWorld()->DestroyBody(ground_);
        ground_ = nullptr;
    }
}

// --- PointEffector ---

void PointEffector::describe(Describe<PointEffector>& d) {
    d.field("strength", &PointEffector::strength, unit("N")).field("radius", &PointEffector::radius, positive("m"))
        .field("falloff", &PointEffector::falloff, oneOf({"constant", "linear", "inverse_square"}))
        .field("layers", &PointEffector::layers);
}

// Pushes each dynamic body in the circle once per fixed step, however many of its colliders
// overlap. The effector's own object is left out.
void PointEffector::fixedUpdate() {
    Vec2 centre = transform().position();
    std::set<Body*> pushed;
    for (Collider* c : world().physics().overlapCircleAll(centre, radius, {layers, false})) {
        Body* b = c->attachedBody();
        if (!b || !b->raw() || b->raw()->GetType() != b2_dynamicBody || !pushed.insert(b).second) continue;
        if (&b->gameObject() == &gameObject()) continue;
        // Distance is measured to the body's position, not its nearest surface, so a large body
        // can overlap the circle with `dist` beyond `radius`.
        Vec2 d = b->position() - centre;
        float dist = d.length();
        // A body right at the centre has no direction to be pushed in, and the division below
        // would blow up.
        if (dist < 1e-4f) continue;
        float k = 1;
        // With strength 10, radius 4 and distance 1, linear gives 0.75 and 7.5 N. Inverse square
        // at 2 m gives 0.25 and 2.5 N, and stops growing at 4 inside half a metre. Any other name
        // leaves the push constant.
        if (falloff == "linear") k = std::max(0.f, 1 - dist / radius);
        else if (falloff == "inverse_square") k = 1.f / std::max(dist * dist, 0.25f);
        // Dividing by `dist` makes `d` a unit vector; a negative strength pulls inwards.
        b->addForce(d * (strength * k / dist));
    }
}

}  // namespace sb
