#pragma once
// The Box2D side shared by the physics files: who owns a Box2D body or
// fixture, and the listener that records Box2D's callbacks.
#include <box2d/box2d.h>

#include <string>

#include "platform/physics.h"
#include "platform/physics_geometry.h"

namespace sb {

inline Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
inline Body* bodyOf(b2Body* b) { return reinterpret_cast<Body*>(b->GetUserData().pointer); }

// The nearest moving body at or above `o`: what carries a body hung under it.
Body* carrierOf(GameObject* o);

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

}  // namespace sb
