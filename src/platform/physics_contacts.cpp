// Contact and trigger events: Box2D's begin and end recorded as pairs, and
// delivered after the step to both parties: enters, stays, exits.
#include <algorithm>

#include "platform/physics_box2d.h"
#include "platform/world.h"

namespace sb {

// Enter for pairs new in this step, in key order; stay for the others (only
// when some object handles stays at all), then exits.
void Physics::deliverStepEvents() {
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

// Box2D destroyed a fixture or joint along with its body.
void ContactRecorder::SayGoodbye(b2Joint* j) {
    if (auto* h = reinterpret_cast<HingeJoint*>(j->GetUserData().pointer)) h->forget();
}

void ContactRecorder::SayGoodbye(b2Fixture* f) {
    if (Collider* c = colliderOf(f)) c->forget(f);
}

}  // namespace sb
