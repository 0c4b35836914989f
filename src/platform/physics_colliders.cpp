// The collider family: shapes on the nearest body (or a static body of their
// own), made while the collider is switched on.
#include <algorithm>
#include <cmath>

#include "platform/physics_box2d.h"
#include "platform/world.h"

namespace sb {

Collider::~Collider() { detach(); }

void Collider::onEnable() { world().physics().queueAttach(*this); }

// A collider that is not attached needs no rebuild, since the next attach() reads the current
// fields anyway.
void Collider::refresh() {
    if (!attached()) return;
    detach();
    attach();
}

// Finds the body to ride on, builds the shapes in that body's frame and hangs them there as
// fixtures. Position, rotation and scale are baked in, so a later change of scale shows only after
// refresh().
void Collider::attach() {
    if (attached() || !isActiveAndEnabled()) return;
    Physics& ph = world().physics();
    // Given once and kept through every re-attach: contact pairs are keyed and ordered by it.
    if (!serial_) serial_ = world().nextSerial();
    Body* body = nullptr;
    // The nearest Body ends the climb even if it is switched off; the collider then gets a static
    // body of its own instead of riding on one further up.
    for (GameObject* o = &gameObject(); o && !body; o = o->parent())
        if (auto* b = o->get<Body>(); b && !o->destroyed()) body = b;
    b2Body* target = nullptr;
    if (body && body->isActiveAndEnabled()) {
        body->create();
        target = body->body_;
        body_->reset(body);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(transform().position());
        def.angle = transform().rotation() * kDegToRad;
        ownStatic_ = ph.raw().CreateBody(&def);
        target = ownStatic_;
        body_->reset();
    }
    // The pose comes from Box2D, not from the Body's transform, because the two angles can differ
    // by `spin_`.
    const Vec2 bodyPos = fromB2(target->GetPosition());
    const float bodyRot = target->GetAngle() / kDegToRad;
    const Transform& t = transform();
    // Local point to world, then into the body's frame. With the body at (5, 0) turned 90 degrees,
    // world point (5, 2) becomes (0, 2) and, turned back, (2, 0).
    auto toBody = [&](Vec2 p) { return sb::rotate(t.transformPoint(p + offset) - bodyPos, -bodyRot); };
    Vec2 s = t.lossyScale();
    // A circle cannot become an ellipse, so it takes the larger axis; a scale of (2, -3) gives 3.
    // Shapes built from corners get their scale through `toBody`.
    float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    for (auto& shape : shapes(toBody, scale)) {
        b2FixtureDef fd;
        fd.shape = shape.get();
        fd.density = density;
        fd.friction = friction;
        fd.restitution = bounciness;
        fd.isSensor = isTrigger;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
        // CreateFixture() copies the shape, so `shape` may be freed when the loop moves on.
        fixtures_->push_back(target->CreateFixture(&fd));
    }
    // Adding fixtures with density makes Box2D recompute the mass; this puts the configured one
    // back.
    if (body) body->applyMass();
    wakeOverlapping();
}

// Box2D starts no contact between two bodies that are both at rest: a
// collider switched on where a sleeping body lies would never be entered.
void Collider::wakeOverlapping() {
    struct Waker : b2QueryCallback {
        b2Body* own;
        bool ReportFixture(b2Fixture* f) override {
            // Only bounding boxes are compared, so a near neighbour may be woken as well; it
            // simply falls asleep again.
            if (b2Body* b = f->GetBody(); b != own && b->GetType() != b2_staticBody) b->SetAwake(true);
            return true;
        }
    };
    for (b2Fixture* f : *fixtures_) {
        Waker w;
        w.own = f->GetBody();
        if (w.own->GetType() != b2_staticBody) w.own->SetAwake(true);
        // From the shape itself: a fixture of a switched-off body has no
        // broad-phase box to read.
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, w.own->GetTransform(), i);
            world().physics().raw().QueryAABB(&w, box);
        }
    }
}

// Fixtures end in one of three ways: with the collider's own static body, one by one on a living
// Body, or already gone with a Body that no longer exists, where only the records are cleared.
void Collider::detach() {
    if (fixtures_->empty() && !ownStatic_) return;
    if (ownStatic_) {
        ownStatic_->GetWorld()->DestroyBody(ownStatic_);
        ownStatic_ = nullptr;
    } else if (Body* b = body_->get(); b && b->body_) {
        // An explicit DestroyFixture() does not call SayGoodbye(), so forget() cannot erase from
        // this list during the walk.
        for (b2Fixture* f : *fixtures_) b->body_->DestroyFixture(f);
        b->applyMass();
    }
    fixtures_->clear();
    body_->reset();
}

// Only a collider on its own static body is moved here; one riding on a Body follows that body.
void Collider::teleportOwnBody() {
    if (ownStatic_) ownStatic_->SetTransform(toB2(transform().position()), transform().rotation() * kDegToRad);
}

// Reached when Box2D destroys a fixture along with its body; keeping the pointer would make
// detach() destroy it again.
void Collider::forget(b2Fixture* f) { std::erase(*fixtures_, f); }

// --- collider shapes ---

void CircleCollider::describe(Describe<CircleCollider>& d) {
    describeCommon(d);
    d.field("radius", &CircleCollider::radius, positive("m"));
}

std::vector<std::unique_ptr<b2Shape>> CircleCollider::shapes(const std::function<Vec2(Vec2)>& toBody, float scale) const {
    auto s = std::make_unique<b2CircleShape>();
    s->m_p = toB2(toBody({0, 0}));
    // The floor keeps a tiny or zero radius usable: 0.5 at scale 3 gives 1.5, while 0 gives 0.005.
    s->m_radius = std::max(0.005f, radius * scale);
    std::vector<std::unique_ptr<b2Shape>> out;
    out.push_back(std::move(s));
    return out;
}

void BoxCollider::describe(Describe<BoxCollider>& d) {
    describeCommon(d);
    d.field("size", &BoxCollider::size, positive("m"));
}

std::vector<std::unique_ptr<b2Shape>> BoxCollider::shapes(const std::function<Vec2(Vec2)>& toBody, float) const {
    float hx = size.x / 2, hy = size.y / 2;
    std::vector<std::unique_ptr<b2Shape>> out;
    // A box too thin to make a polygon gives null and so no shape.
    if (auto s = polygonShape({toBody({-hx, -hy}), toBody({hx, -hy}), toBody({hx, hy}), toBody({-hx, hy})}))
        out.push_back(std::move(s));
    return out;
}

void PolygonCollider::describe(Describe<PolygonCollider>& d) {
    describeCommon(d);
    d.field("points", &PolygonCollider::points, unit("m"));
}

std::vector<std::unique_ptr<b2Shape>> PolygonCollider::shapes(const std::function<Vec2(Vec2)>& toBody, float) const {
    std::vector<Vec2> pts;
    for (auto& p : points) pts.push_back(toBody(p));
    // A mirrored scale reverses the winding, and triangulate() finds ears only in
    // counter-clockwise outlines.
    if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    std::vector<std::unique_ptr<b2Shape>> out;
    // An L of six points has a hull of five, so the counts differ and it is cut into four
    // triangles. An outline with more points than Box2D allows is cut up too.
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
    d.field("points", &EdgeCollider::points, unit("m")).field("loop", &EdgeCollider::loop);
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
        // A loop needs three distinct points and an open line two; with fewer there is no shape.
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
        // The ghost points continue the end segments straight on, so nothing snags at the ends: a
        // line from (0, 0) to (1, 0) gets (-1, 0) before it.
        b2Vec2 prev = v.front() + (v.front() - v[1]);
        b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
        s->CreateChain(v.data(), static_cast<int>(v.size()), prev, next);
        out.push_back(std::move(s));
        // Reversing turns the solid side over for the second pass. The first chain has its own
        // copy of the points and is unaffected.
        std::reverse(v.begin(), v.end());
    }
    return out;
}

void TileCollider::describe(Describe<TileCollider>& d) {
    describeCommon(d);
    d.field("boxes", &TileCollider::boxes, unit("m"));
}

std::vector<std::unique_ptr<b2Shape>> TileCollider::shapes(const std::function<Vec2(Vec2)>& toBody, float) const {
    std::vector<std::unique_ptr<b2Shape>> out;
    // `boxes` is a flat run of x, y, width, height with x, y as a corner. An incomplete group at
    // the end is ignored: nine numbers make two boxes.
    for (std::size_t i = 0; i + 3 < boxes.size(); i += 4) {
        float x = boxes[i], y = boxes[i + 1], w = boxes[i + 2], h = boxes[i + 3];
        if (auto s = polygonShape({toBody({x, y}), toBody({x + w, y}), toBody({x + w, y + h}), toBody({x, y + h})}))
            out.push_back(std::move(s));
    }
    return out;
}

}  // namespace sb
