/*
 * Drives a Box2D world on behalf of the scene. A step first builds the queued parts, lends riders
 * their carrier's velocity, runs the solver, takes the loan back, copies poses to the transforms
 * and finally delivers events. Overlap queries build queued parts too, so a collider just switched
 * on can be found before the next step. The list of moving bodies is reused between steps until
 * bodiesChanged() marks it stale.
 */
#include "platform/physics.h"

#include <algorithm>

#include "platform/physics_box2d.h"
#include "platform/tick_clock.h"
#include "platform/world.h"

namespace sb {

Physics::Physics(World& world) : owner_(world), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
                                 recorder_(std::make_unique<ContactRecorder>(*this)) {
    world_->SetContactListener(recorder_.get());
    world_->SetDestructionListener(recorder_.get());
}

Physics::~Physics() {
    // The world is released here by hand because members are destroyed in reverse order: otherwise
    // the recorder would go first, while the world still pointed to it as its destruction
    // listener.
    world_->SetContactListener(nullptr);
    world_.reset();
}

void Physics::setGravity(Vec2 g) { world_->SetGravity(toB2(g)); }
Vec2 Physics::gravity() const { return fromB2(world_->GetGravity()); }

void Physics::attachPending() {
    if (pending_.empty()) return;
    std::vector<Ref<Component>> batch;
    // Swapping the queue out means anything queued during the loop waits for the next call instead
    // of disturbing the iteration. Entries that are gone or disabled by now are dropped, not kept.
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
    // Holds raw pointers, so bodiesChanged() must be called whenever a Body's Box2D body is made,
    // destroyed or changes type.
    moving_.clear();
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (Body* body = bodyOf(b); body && b->GetType() != b2_staticBody) moving_.push_back(body);
    movingListed_ = true;
}

void Physics::step(float dt) {
    // Must come before the list is checked, since building queued parts may create bodies and make
    // the list stale.
    attachPending();
    if (!movingListed_) listMovingBodies();
    // A body whose object hangs under another moving body rides in that
    // body's frame: it gets the carrier's velocity for the step.
    riders_.clear();
    for (Body* body : moving_) {
        b2Body* b = body->body_;
        if (b->GetType() != b2_dynamicBody) continue;
        body->carried_ = Vec2{};
        Body* carrier = carrierOf(body->gameObject().parent());
        if (!carrier) continue;
        // Taken at the rider's own position, so a turning carrier contributes its spin as well.
        // With a carrier at 2 m/s, damping 5 and dt 0.02, the rider is lent 2.2; the solver
        // divides by 1.1, leaving the 2 that is subtracted after the step.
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
    // Eight velocity and three position iterations.
    world_->Step(dt, 8, 3);
    if (timed) {
        t1 = tick_clock::now();
        timing_.box2d += tick_clock::secondsBetween(t0, t1);
    }
    for (Body* r : riders_) r->raw()->SetLinearVelocity(r->raw()->GetLinearVelocity() - toB2(r->carried_));
    // Parents first, so children's local poses are taken against where their
    // parents are now.
    const auto sync = [](b2Body* b, Body* body) {
        // A move target holds for one step only, so the velocity that carried the body there is
        // cleared or it would drift on past it.
        body->syncToTransform();
        if (body->moveTargetSet_) {
            b->SetLinearVelocity(b2Vec2(0, 0));
            body->moveTargetSet_ = false;
        }
    };
    children_.clear();
    for (Body* body : moving_) {
        b2Body* b = body->body_;
        // Bodies with a parent object wait for the second pass, where they are synced even when
        // asleep: the parent may have moved, which changes their local pose. A sleeping root needs
        // no sync, only its move target cleared.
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
    // Runs after the poses are written, so handlers see transforms that match the finished step.
    deliverStepEvents();
    if (phased) timing_.events += tick_clock::secondsBetween(t2, tick_clock::now());
}

// Box2D's broad phase query for the box around a circle; timed with the step
// when a benchmark asks, as physics work the game's rules need.
void Physics::queryCircleBox(b2QueryCallback& q, Vec2 centre, float radius) {
    // The box also catches shapes near its corners, outside the circle, so callers still test each
    // shape exactly.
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
        // A collider may own several fixtures but is reported once.
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        const b2Shape* s = f->GetShape();
        // Some shapes, such as chains, have several children, and one overlapping child is enough.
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
                // Returning false ends the Box2D query, so a match stops the search and a refusal
                // continues it. The callback runs while the broad phase is being walked and must
                // not create or destroy shapes.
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
    // The first entry is the earliest-created collider, not the nearest one.
    auto all = overlapCircleAll(centre, radius, filter);
    return all.empty() ? nullptr : all.front();
}

}  // namespace sb
