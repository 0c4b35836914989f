#include "platform/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <set>

#include "platform/tick_clock.h"
#include "platform/world.h"

namespace sb {

namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
Body* bodyOf(b2Body* b) { return reinterpret_cast<Body*>(b->GetUserData().pointer); }

// The nearest moving body at or above `o`: what carries a body hung under it.
Body* carrierOf(GameObject* o) {
    for (; o; o = o->parent())
        if (auto* c = o->get<Body>(); c && c->raw() && c->raw()->GetType() != b2_staticBody) return c;
    return nullptr;
}

b2BodyType bodyTypeOf(const std::string& t) {
    if (t == "static") return b2_staticBody;
    if (t == "kinematic") return b2_kinematicBody;
    return b2_dynamicBody;
}

float squaredDistanceToSegment(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    const b2Vec2 ab = b - a;
    const float len2 = b2Dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(b2Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    const b2Vec2 d = p - (a + t * ab);
    return b2Dot(d, d);
}

// Whether a circle overlaps child `child` of a shape placed at `xf`: the
// answer of b2TestOverlap (shape skins included, the same small tolerance)
// without its general distance search, for the shapes colliders make.
bool circleOverlaps(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 centre, float radius) {
    const b2Vec2 p = b2MulT(xf, centre);  // the centre in the shape's frame
    const float reach = radius + shape.m_radius + 10.f * b2_epsilon;
    switch (shape.GetType()) {
    case b2Shape::e_circle: {
        const b2Vec2 d = p - static_cast<const b2CircleShape&>(shape).m_p;
        return b2Dot(d, d) < reach * reach;
    }
    case b2Shape::e_edge: {
        const auto& e = static_cast<const b2EdgeShape&>(shape);
        return squaredDistanceToSegment(p, e.m_vertex1, e.m_vertex2) < reach * reach;
    }
    case b2Shape::e_chain: {
        const auto& c = static_cast<const b2ChainShape&>(shape);
        return squaredDistanceToSegment(p, c.m_vertices[child], c.m_vertices[child + 1]) < reach * reach;
    }
    case b2Shape::e_polygon: {
        const auto& poly = static_cast<const b2PolygonShape&>(shape);
        bool inside = true;
        float best = b2_maxFloat;
        for (int i = 0; i < poly.m_count; ++i) {
            const b2Vec2 a = poly.m_vertices[i], b = poly.m_vertices[i + 1 < poly.m_count ? i + 1 : 0];
            if (b2Dot(poly.m_normals[i], p - a) > 0) inside = false;
            best = std::min(best, squaredDistanceToSegment(p, a, b));
        }
        return inside || best < reach * reach;
    }
    default: {
        b2CircleShape circle;
        circle.m_radius = radius;
        b2Transform at;
        at.Set(centre, 0);
        return b2TestOverlap(&circle, 0, &shape, child, at, xf);
    }
    }
}

float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Ear clipping of a simple counter-clockwise polygon into triangles.
std::vector<std::vector<Vec2>> triangulate(std::vector<Vec2> poly) {
    std::vector<std::vector<Vec2>> out;
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    auto inside = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
    };
    int guard = 0;
    while (poly.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            Vec2 a = poly[(i + poly.size() - 1) % poly.size()], b = poly[i], c = poly[(i + 1) % poly.size()];
            if (cross(a, b, c) <= 1e-6f) continue;
            bool ear = true;
            for (std::size_t j = 0; j < poly.size() && ear; ++j) {
                Vec2 p = poly[j];
                if (p == a || p == b || p == c) continue;
                if (inside(p, a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.push_back({a, b, c});
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: keep what was found
    }
    if (poly.size() == 3) out.push_back(poly);
    return out;
}

// Convex hull (counter-clockwise) with near-duplicate points welded.
std::vector<Vec2> convexHull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> welded;
    for (auto& q : p)
        if (std::none_of(welded.begin(), welded.end(), [&](Vec2 w) { return distance(w, q) < 0.5f * b2_linearSlop; }))
            welded.push_back(q);
    if (welded.size() < 3) return {};
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vec2> h(2 * welded.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < welded.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], welded[i]) <= 0) --k;
        h[k++] = welded[i];
    }
    for (std::size_t i = welded.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], welded[i - 1]) <= 0) --k;
        h[k++] = welded[i - 1];
    }
    h.resize(k - 1);
    return h;
}

// A convex polygon shape, or nullptr for a sliver Box2D would refuse.
std::unique_ptr<b2Shape> polygonShape(const std::vector<Vec2>& pts) {
    std::vector<Vec2> hull = convexHull(pts);
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices || signedArea(hull) < 1e-5f) return nullptr;
    std::vector<b2Vec2> v;
    for (auto& p : hull) v.push_back(toB2(p));
    auto s = std::make_unique<b2PolygonShape>();
    s->Set(v.data(), static_cast<int32>(v.size()));
    return s;
}

}  // namespace

// Box2D callbacks only record; events are delivered after the step.
class ContactRecorder final : public b2ContactListener, public b2DestructionListener {
public:
    explicit ContactRecorder(Physics& p) : physics_(p) {}
    void BeginContact(b2Contact* c) override { physics_.contactBegan(c->GetFixtureA(), c->GetFixtureB(), c); }
    void EndContact(b2Contact* c) override { physics_.contactEnded(c->GetFixtureA(), c->GetFixtureB()); }
    void SayGoodbye(b2Joint* j) override;
    void SayGoodbye(b2Fixture* f) override;

private:
    Physics& physics_;
};

// --- Physics ---

Physics::Physics(World& world) : owner_(world), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
                                 recorder_(std::make_unique<ContactRecorder>(*this)) {
    world_->SetContactListener(recorder_.get());
    world_->SetDestructionListener(recorder_.get());
}

Physics::~Physics() {
    world_->SetContactListener(nullptr);
    world_.reset();
}

void Physics::setGravity(Vec2 g) { world_->SetGravity(toB2(g)); }
Vec2 Physics::gravity() const { return fromB2(world_->GetGravity()); }

void Physics::attachPending() {
    if (pending_.empty()) return;
    std::vector<Ref<Component>> batch;
    batch.swap(pending_);
    for (auto& r : batch) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* col = dynamic_cast<Collider*>(c)) col->attach();
        else if (auto* h = dynamic_cast<HingeJoint*>(c)) h->connect();
        else if (auto* b = dynamic_cast<Body*>(c)) b->applyFields();
    }
}

// The bodies that move, in Box2D's order; static ones (most of a level's
// colliders) are left out of the walks around each step.
void Physics::listMovingBodies() {
    moving_.clear();
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (Body* body = bodyOf(b); body && b->GetType() != b2_staticBody) moving_.push_back(body);
    movingListed_ = true;
}

void Physics::step(float dt) {
    attachPending();
    if (!movingListed_) listMovingBodies();
    // A body whose object hangs under another moving body rides in that
    // body's frame: it gets the carrier's velocity for the step.
    riders_.clear();
    for (Body* body : moving_) {
        b2Body* b = body->body_;
        if (b->GetType() != b2_dynamicBody) continue;
        body->carried_ = {};
        Body* carrier = carrierOf(body->gameObject().parent());
        if (!carrier) continue;
        b2Vec2 v = carrier->raw()->GetLinearVelocityFromWorldPoint(b->GetPosition());
        body->carried_ = fromB2(v);
        // The step damps the whole velocity: the carried part gets its loss
        // up front, so a rider with linear drag keeps the carrier's pace.
        b->SetLinearVelocity(b->GetLinearVelocity() + (1 + dt * b->GetLinearDamping()) * v);
        riders_.push_back(body);
    }
    const bool timed = timing_.on, phased = timed && timing_.phases;
    uint64_t t0 = 0, t1 = 0, t2 = 0;
    if (timed) t0 = tick_clock::now();
    world_->Step(dt, 8, 3);
    if (timed) {
        t1 = tick_clock::now();
        timing_.box2d += tick_clock::secondsBetween(t0, t1);
    }
    for (Body* r : riders_) r->raw()->SetLinearVelocity(r->raw()->GetLinearVelocity() - toB2(r->carried_));
    // Parents first, so children's local poses are taken against where their
    // parents are now.
    const auto sync = [](b2Body* b, Body* body) {
        body->syncToTransform();
        if (body->moveTargetSet_) {
            b->SetLinearVelocity(b2Vec2(0, 0));
            body->moveTargetSet_ = false;
        }
    };
    children_.clear();
    for (Body* body : moving_) {
        b2Body* b = body->body_;
        if (body->gameObject().parent()) {
            children_.push_back(body);
        } else if (b->IsAwake()) {
            sync(b, body);
        } else if (body->moveTargetSet_) {
            b->SetLinearVelocity(b2Vec2(0, 0));
            body->moveTargetSet_ = false;
        }
    }
    for (Body* body : children_) sync(body->raw(), body);
    if (phased) {
        t2 = tick_clock::now();
        timing_.sync += tick_clock::secondsBetween(t1, t2);
    }

    // Enter for pairs new in this step, in key order; stay for the others
    // (only when some object handles stays at all), then exits.
    entering_.swap(began_);
    began_.clear();
    std::sort(entering_.begin(), entering_.end());
    entering_.erase(std::unique(entering_.begin(), entering_.end()), entering_.end());
    owner_.setDeliveringEvents(true);
    for (auto& k : entering_) {
        auto it = pairs_.find(k);
        if (it == pairs_.end()) continue;
        Pair copy = it->second;
        deliver(copy, 0);
    }
    if (owner_.objectsHearingStays() > 0) {
        // Handlers only end pairs, so the pairs left that did not just begin
        // are the ones that stayed.
        staying_.clear();
        auto fresh = entering_.begin();
        for (auto& [k, p] : pairs_) {
            while (fresh != entering_.end() && *fresh < k) ++fresh;
            if (fresh == entering_.end() || *fresh != k) staying_.push_back(k);
        }
        for (auto& k : staying_) {
            auto it = pairs_.find(k);
            if (it == pairs_.end() || !heard(it->second)) continue;
            Pair copy = it->second;
            deliver(copy, 1);
        }
    }
    deliverPending();
    owner_.setDeliveringEvents(false);
    if (phased) timing_.events += tick_clock::secondsBetween(t2, tick_clock::now());
}

void Physics::deliverPending() {
    for (std::size_t i = 0; i < ended_.size(); ++i) {
        Pair copy = ended_[i];
        deliver(copy, 2);
    }
    ended_.clear();
}

void Physics::contactBegan(b2Fixture* fa, b2Fixture* fb, void* raw) {
    Collider* ca = colliderOf(fa);
    Collider* cb = colliderOf(fb);
    if (!ca || !cb) return;
    bool swapped = ca->serial_ > cb->serial_;
    if (swapped) std::swap(ca, cb);
    Key k{ca->serial_, cb->serial_};
    auto [it, inserted] = pairs_.try_emplace(k);
    Pair& p = it->second;
    if (inserted) {
        began_.push_back(k);
        p.a.reset(ca);
        p.b.reset(cb);
        p.trigger = fa->IsSensor() || fb->IsSensor();
        if (!p.trigger) {
            b2WorldManifold m;
            static_cast<b2Contact*>(raw)->GetWorldManifold(&m);
            p.point = fromB2(m.points[0]);
            p.normal = swapped ? -fromB2(m.normal) : fromB2(m.normal);
        }
    }
    ++p.touching;
}

void Physics::contactEnded(b2Fixture* fa, b2Fixture* fb) {
    Collider* ca = colliderOf(fa);
    Collider* cb = colliderOf(fb);
    if (!ca || !cb) return;
    Key k{std::min(ca->serial_, cb->serial_), std::max(ca->serial_, cb->serial_)};
    auto it = pairs_.find(k);
    if (it == pairs_.end()) return;
    if (--it->second.touching > 0) return;
    ended_.push_back(it->second);
    pairs_.erase(it);
}

namespace {
// The objects that hear a collider's events: its own, and its body's if that
// sits on a parent.
void sendTo(Collider& self, const Contact& c, bool trigger, int what) {
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (Body* b = self.attachedBody(); b && &b->gameObject() != targets[0]) targets[1] = &b->gameObject();
    for (GameObject* o : targets) {
        if (!o || (what == 1 && !o->hearsStays(trigger)) || o->destroyed() || !o->activeInHierarchy()) continue;
        auto& comps = o->components();
        for (std::size_t i = 0; i < comps.size(); ++i) {
            Component* comp = comps[i].get();
            // Switched-off components hear events too; they only miss their steps.
            if (!comp->awoken() || comp->isDestroyed()) continue;
            if (trigger) {
                if (what == 0) comp->onTriggerEnter(c);
                else if (what == 1) comp->onTriggerStay(c);
                else comp->onTriggerExit(c);
            } else {
                if (what == 0) comp->onCollisionEnter(c);
                else if (what == 1) comp->onCollisionStay(c);
                else comp->onCollisionExit(c);
            }
        }
    }
}
}  // namespace

// Whether a component on either side handles this pair's stay events.
bool Physics::heard(const Pair& p) {
    const auto side = [&](const Ref<Collider>& r) {
        const Collider* c = r.get();
        if (!c) return false;
        if (c->gameObject().hearsStays(p.trigger)) return true;
        const Body* b = c->attachedBody();
        return b && b->gameObject().hearsStays(p.trigger);
    };
    return side(p.a) || side(p.b);
}

void Physics::deliver(Pair& p, int what) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) return;
    Contact ca{&b->gameObject(), b, a, p.point, -p.normal};
    Contact cb{&a->gameObject(), a, b, p.point, p.normal};
    sendTo(*a, ca, p.trigger, what);
    // The first party's handler may have destroyed the second's collider.
    if (p.b.get() && p.a.get()) sendTo(*b, cb, p.trigger, what);
}

// Box2D's broad phase query for the box around a circle; timed with the step
// when a benchmark asks, as physics work the game's rules need.
void Physics::queryCircleBox(b2QueryCallback& q, Vec2 centre, float radius) {
    b2AABB box;
    box.lowerBound = b2Vec2(centre.x - radius, centre.y - radius);
    box.upperBound = b2Vec2(centre.x + radius, centre.y + radius);
    if (!timing_.on) return world_->QueryAABB(&q, box);
    const uint64_t t0 = tick_clock::now();
    world_->QueryAABB(&q, box);
    timing_.queries += tick_clock::secondsBetween(t0, tick_clock::now());
}

std::vector<Collider*> Physics::overlapCircleAll(Vec2 centre, float radius, QueryFilter filter) {
    attachPending();
    struct Query final : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override { found.push_back(f); return true; }
    } q;
    queryCircleBox(q, centre, radius);
    std::vector<Collider*> out;
    for (b2Fixture* f : q.found) {
        Collider* c = colliderOf(f);
        if (!c || (f->IsSensor() && !filter.includeTriggers)) continue;
        if (!filter.layers.contains(c->gameObject().layer)) continue;
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        const b2Shape* s = f->GetShape();
        for (int child = 0; child < s->GetChildCount(); ++child) {
            if (circleOverlaps(*s, child, f->GetBody()->GetTransform(), toB2(centre), radius)) {
                out.push_back(c);
                break;
            }
        }
    }
    // Query order follows the broad phase; report in creation order.
    std::sort(out.begin(), out.end(), [](Collider* x, Collider* y) { return x->serial_ < y->serial_; });
    return out;
}

bool Physics::anyOverlap(Vec2 centre, float radius, QueryFilter filter, bool (*found)(void*, Collider&),
                         void* context) {
    attachPending();
    struct Query final : b2QueryCallback {
        b2Vec2 centre;
        float radius;
        QueryFilter filter;
        bool (*found)(void*, Collider&);
        void* context;
        bool hit = false;
        bool ReportFixture(b2Fixture* f) override {
            Collider* c = colliderOf(f);
            if (!c || (f->IsSensor() && !filter.includeTriggers)) return true;
            if (!filter.layers.contains(c->gameObject().layer)) return true;
            const b2Shape* s = f->GetShape();
            for (int child = 0; child < s->GetChildCount(); ++child) {
                if (!circleOverlaps(*s, child, f->GetBody()->GetTransform(), centre, radius)) continue;
                hit = found(context, *c);
                return !hit;
            }
            return true;
        }
    } q;
    q.centre = toB2(centre);
    q.radius = radius;
    q.filter = filter;
    q.found = found;
    q.context = context;
    queryCircleBox(q, centre, radius);
    return q.hit;
}

Collider* Physics::overlapCircle(Vec2 centre, float radius, QueryFilter filter) {
    auto all = overlapCircleAll(centre, radius, filter);
    return all.empty() ? nullptr : all.front();
}

// --- Body ---

void Body::describe(Describe<Body>& d) {
    d.field("bodyType", &Body::bodyType).field("simulated", &Body::simulated).field("mass", &Body::mass)
        .field("gravityScale", &Body::gravityScale).field("linearDrag", &Body::linearDrag)
        .field("angularDrag", &Body::angularDrag).field("freezeRotation", &Body::freezeRotation)
        .field("continuous", &Body::continuous);
}

Body::Body(const Body& o)
    : ComponentT(o), bodyType(o.bodyType), simulated(o.simulated), mass(o.mass), gravityScale(o.gravityScale),
      linearDrag(o.linearDrag), angularDrag(o.angularDrag), freezeRotation(o.freezeRotation),
      continuous(o.continuous) {}

Body::~Body() {
    if (!body_) return;
    // Colliders riding on this body let go first.
    std::vector<Collider*> riders;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        if (Collider* c = colliderOf(f); c && std::find(riders.begin(), riders.end(), c) == riders.end())
            riders.push_back(c);
    for (Collider* c : riders) c->detach();
    world().physics().bodiesChanged();
    body_->GetWorld()->DestroyBody(body_);
    body_ = nullptr;
    for (Collider* c : riders)
        if (c->isActiveAndEnabled() && !c->gameObject().destroyed()) c->attach();
}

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
    def.enabled = simulated && isActiveAndEnabled();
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
    applyMass();
}
void Body::onDisable() { if (body_) body_->SetEnabled(false); }

void Body::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    b2MassData md;
    body_->GetMassData(&md);
    float m = mass > 0 ? mass : 1.f;
    if (md.mass > 0) {
        md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * (m / md.mass) + m * b2Dot(md.center, md.center);
    } else {
        md.I = m * 0.1f;
    }
    md.mass = m;
    body_->SetMassData(&md);
}

Vec2 Body::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : Vec2{}; }
void Body::setVelocity(Vec2 v) { if (body_) body_->SetLinearVelocity(toB2(v)); }
float Body::angularVelocity() const { return body_ ? body_->GetAngularVelocity() / kDegToRad : 0.f; }
void Body::setAngularVelocity(float d) { if (body_) body_->SetAngularVelocity(d * kDegToRad); }
// No time passes while the game is paused, so a force or torque added then
// has nothing to act over; kept, it would pile up until the first step after
// the pause.
void Body::addForce(Vec2 f) { if (body_ && world().timeScale() != 0) body_->ApplyForceToCenter(toB2(f), true); }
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
        applyMass();
    }
}
void Body::setKinematic(bool on) { setBodyType(on ? "kinematic" : "dynamic"); }
void Body::setMass(float kg) { mass = kg; applyMass(); }
void Body::setFreezeRotation(bool on) { freezeRotation = on; if (body_) body_->SetFixedRotation(on); }
void Body::setGravityScale(float s) { gravityScale = s; if (body_) body_->SetGravityScale(s); }

void Body::movePosition(Vec2 target) {
    if (!body_) return;
    Vec2 v = (target - position()) * static_cast<float>(1.0 / kPhysicsStep);
    body_->SetLinearVelocity(toB2(v));
    body_->SetAwake(true);
    moveTargetSet_ = true;
}

void Body::syncToTransform() {
    transform().setPoseFromPhysics(fromB2(body_->GetPosition()), body_->GetAngle() / kDegToRad + spin_);
}

// A rider that leaves its carrier keeps the speed the carrier lent it in the
// last step: a ball jumping off a moving platform flies on with it.
void Body::parentChanged(GameObject* oldParent) {
    if (!body_ || (carried_.x == 0 && carried_.y == 0)) return;
    if (carrierOf(gameObject().parent()) == carrierOf(oldParent)) return;
    body_->SetLinearVelocity(body_->GetLinearVelocity() + toB2(carried_));
    carried_ = {};
}

// Turning a body whose shapes look the same at every angle (circles about its
// centre, no joints) only turns its picture: Box2D's body keeps its angle, and
// its place in the broad phase, which a rolling ball would otherwise have
// rebuilt every frame. The picture's extra turn is kept in `spin_`.
void Body::teleport() {
    if (!body_) return;
    const b2Vec2 at = toB2(transform().position());
    const float degrees = transform().rotation();
    if (at == body_->GetPosition() && sameAtEveryAngle()) {
        spin_ = degrees - body_->GetAngle() / kDegToRad;
    } else {
        body_->SetTransform(at, degrees * kDegToRad);
        spin_ = 0;
    }
    body_->SetAwake(true);  // a sleeping body put somewhere new must fall from there
}

bool Body::sameAtEveryAngle() const {
    if (body_->GetJointList()) return false;
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* s = f->GetShape();
        if (s->GetType() != b2Shape::e_circle || !(static_cast<const b2CircleShape*>(s)->m_p == b2Vec2_zero)) return false;
    }
    return true;
}

// --- Collider ---

Collider::~Collider() { detach(); }

void Collider::onEnable() { world().physics().queueAttach(*this); }

void Collider::refresh() {
    if (!attached()) return;
    detach();
    attach();
}

void Collider::attach() {
    if (attached() || !isActiveAndEnabled()) return;
    Physics& ph = world().physics();
    if (!serial_) serial_ = world().nextSerial();
    Body* body = nullptr;
    for (GameObject* o = &gameObject(); o && !body; o = o->parent())
        if (auto* b = o->get<Body>(); b && !o->destroyed()) body = b;
    b2Body* target = nullptr;
    if (body && body->isActiveAndEnabled()) {
        body->create();
        target = body->body_;
        body_.reset(body);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(transform().position());
        def.angle = transform().rotation() * kDegToRad;
        ownStatic_ = ph.raw().CreateBody(&def);
        target = ownStatic_;
        body_.reset();
    }
    const Vec2 bodyPos = fromB2(target->GetPosition());
    const float bodyRot = target->GetAngle() / kDegToRad;
    const Transform& t = transform();
    auto toBody = [&](Vec2 p) { return sb::rotate(t.transformPoint(p + offset) - bodyPos, -bodyRot); };
    Vec2 s = t.lossyScale();
    float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    for (auto& shape : shapes(toBody, scale)) {
        b2FixtureDef fd;
        fd.shape = shape.get();
        fd.density = density;
        fd.friction = friction;
        fd.restitution = bounciness;
        fd.isSensor = isTrigger;
        fd.filter.categoryBits = static_cast<uint16_t>(1u << (gameObject().layer & 15));
        fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures_.push_back(target->CreateFixture(&fd));
    }
    if (body) body->applyMass();
}

void Collider::detach() {
    if (fixtures_.empty() && !ownStatic_) return;
    if (ownStatic_) {
        ownStatic_->GetWorld()->DestroyBody(ownStatic_);
        ownStatic_ = nullptr;
    } else if (Body* b = body_.get(); b && b->body_) {
        for (b2Fixture* f : fixtures_) b->body_->DestroyFixture(f);
        b->applyMass();
    }
    fixtures_.clear();
    body_.reset();
}

void Collider::teleportOwnBody() {
    if (ownStatic_) ownStatic_->SetTransform(toB2(transform().position()), transform().rotation() * kDegToRad);
}

void ContactRecorder::SayGoodbye(b2Joint* j) {
    if (auto* h = reinterpret_cast<HingeJoint*>(j->GetUserData().pointer)) h->forget();
}

void ContactRecorder::SayGoodbye(b2Fixture* f) {
    if (Collider* c = colliderOf(f)) c->forget(f);
}

void Collider::forget(b2Fixture* f) { fixtures_.erase(std::remove(fixtures_.begin(), fixtures_.end(), f), fixtures_.end()); }

// --- collider shapes ---

void CircleCollider::describe(Describe<CircleCollider>& d) {
    describeCommon(d);
    d.field("radius", &CircleCollider::radius);
}

std::vector<std::unique_ptr<b2Shape>> CircleCollider::shapes(const std::function<Vec2(Vec2)>& toBody, float scale) const {
    auto s = std::make_unique<b2CircleShape>();
    s->m_p = toB2(toBody({0, 0}));
    s->m_radius = std::max(0.005f, radius * scale);
    std::vector<std::unique_ptr<b2Shape>> out;
    out.push_back(std::move(s));
    return out;
}

void BoxCollider::describe(Describe<BoxCollider>& d) {
    describeCommon(d);
    d.field("size", &BoxCollider::size);
}

std::vector<std::unique_ptr<b2Shape>> BoxCollider::shapes(const std::function<Vec2(Vec2)>& toBody, float) const {
    float hx = size.x / 2, hy = size.y / 2;
    std::vector<std::unique_ptr<b2Shape>> out;
    if (auto s = polygonShape({toBody({-hx, -hy}), toBody({hx, -hy}), toBody({hx, hy}), toBody({-hx, hy})}))
        out.push_back(std::move(s));
    return out;
}

void PolygonCollider::describe(Describe<PolygonCollider>& d) {
    describeCommon(d);
    d.field("points", &PolygonCollider::points);
}

std::vector<std::unique_ptr<b2Shape>> PolygonCollider::shapes(const std::function<Vec2(Vec2)>& toBody, float) const {
    std::vector<Vec2> pts;
    for (auto& p : points) pts.push_back(toBody(p));
    if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    std::vector<std::unique_ptr<b2Shape>> out;
    if (auto s = polygonShape(pts); s && pts.size() <= b2_maxPolygonVertices) {
        // Only a convex outline comes back whole from the hull.
        if (static_cast<b2PolygonShape*>(s.get())->m_count == static_cast<int>(pts.size())) {
            out.push_back(std::move(s));
            return out;
        }
    }
    for (auto& tri : triangulate(pts))
        if (auto s = polygonShape(tri)) out.push_back(std::move(s));
    return out;
}

void EdgeCollider::describe(Describe<EdgeCollider>& d) {
    describeCommon(d);
    d.field("points", &EdgeCollider::points).field("loop", &EdgeCollider::loop);
}

std::vector<std::unique_ptr<b2Shape>> EdgeCollider::shapes(const std::function<Vec2(Vec2)>& toBody, float) const {
    std::vector<b2Vec2> v;
    for (auto& p : points) {
        b2Vec2 q = toB2(toBody(p));
        if (!v.empty() && b2DistanceSquared(v.back(), q) < 1e-6f) continue;  // Box2D rejects repeats
        v.push_back(q);
    }
    std::vector<std::unique_ptr<b2Shape>> out;
    if (loop) {
        if (v.size() < 3) return out;
        std::vector<Vec2> pts;
        for (auto& q : v) pts.push_back(fromB2(q));
        if (signedArea(pts) < 0) std::reverse(v.begin(), v.end());  // solid side inside
        auto s = std::make_unique<b2ChainShape>();
        s->CreateLoop(v.data(), static_cast<int>(v.size()));
        out.push_back(std::move(s));
        return out;
    }
    if (v.size() < 2) return out;
    // Chains collide on one side; two opposite chains make a two-sided line
    // that still rolls smoothly over its joints.
    for (int pass = 0; pass < 2; ++pass) {
        auto s = std::make_unique<b2ChainShape>();
        b2Vec2 prev = v.front() + (v.front() - v[1]);
        b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
        s->CreateChain(v.data(), static_cast<int>(v.size()), prev, next);
        out.push_back(std::move(s));
        std::reverse(v.begin(), v.end());
    }
    return out;
}

void TileCollider::describe(Describe<TileCollider>& d) {
    describeCommon(d);
    d.field("boxes", &TileCollider::boxes);
}

std::vector<std::unique_ptr<b2Shape>> TileCollider::shapes(const std::function<Vec2(Vec2)>& toBody, float) const {
    std::vector<std::unique_ptr<b2Shape>> out;
    for (std::size_t i = 0; i + 3 < boxes.size(); i += 4) {
        float x = boxes[i], y = boxes[i + 1], w = boxes[i + 2], h = boxes[i + 3];
        if (auto s = polygonShape({toBody({x, y}), toBody({x + w, y}), toBody({x + w, y + h}), toBody({x, y + h})}))
            out.push_back(std::move(s));
    }
    return out;
}

// --- HingeJoint ---

void HingeJoint::describe(Describe<HingeJoint>& d) {
    d.field("connectedBody", &HingeJoint::connectedBody).field("anchor", &HingeJoint::anchor)
        .field("useMotor", &HingeJoint::useMotor).field("motorSpeed", &HingeJoint::motorSpeed)
        .field("maxMotorTorque", &HingeJoint::maxMotorTorque);
}

HingeJoint::~HingeJoint() { onDisable(); }

void HingeJoint::onEnable() { world().physics().queueAttach(*this); }

void HingeJoint::connect() {
    if (joint_) return;
    Body* own = gameObject().get<Body>();
    if (!own || !own->isActiveAndEnabled()) return;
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
        b2BodyDef def;
        ground_ = ph.raw().CreateBody(&def);
        other = ground_;
    }
    b2RevoluteJointDef def;
    def.Initialize(own->raw(), other, toB2(transform().transformPoint(anchor)));
    def.enableMotor = useMotor;
    def.motorSpeed = motorSpeed * kDegToRad;
    def.maxMotorTorque = maxMotorTorque;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = ph.raw().CreateJoint(&def);
}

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
    d.field("strength", &PointEffector::strength).field("radius", &PointEffector::radius)
        .field("falloff", &PointEffector::falloff).field("layers", &PointEffector::layers);
}

void PointEffector::fixedUpdate() {
    Vec2 centre = transform().position();
    std::set<Body*> pushed;
    for (Collider* c : world().physics().overlapCircleAll(centre, radius, {layers, false})) {
        Body* b = c->attachedBody();
        if (!b || !b->raw() || b->raw()->GetType() != b2_dynamicBody || !pushed.insert(b).second) continue;
        if (&b->gameObject() == &gameObject()) continue;
        Vec2 d = b->position() - centre;
        float dist = d.length();
        if (dist < 1e-4f) continue;
        float k = 1;
        if (falloff == "linear") k = std::max(0.f, 1 - dist / radius);
        else if (falloff == "inverse_square") k = 1.f / std::max(dist * dist, 0.25f);
        b->addForce(d * (strength * k / dist));
    }
}

}  // namespace sb
