/*
 * Turn markers set direction state, and the physics step turns that state into a force on the body
 * or a rotation of the transform. A shuttle that has met a marker has exactly one of `mu` and `mn`
 * set, and is pushed on every step until the opposite marker swaps them.
 */
#include "mechanisms/movers.h"

#include "platform/object.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(formovbleblock);
SB_REGISTER_COMPONENT(updownforce);
SB_REGISTER_COMPONENT(forwheel);
SB_REGISTER_COMPONENT(rotateit);

// --- shuttle movers ---

void ShuttleMover::awake() {
    if (!mybody) mybody.reset(gameObject().get<sb::Body>());
}

void ShuttleMover::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag == tags::lb) {
        mu = true;
        mn = false;
    } else if (c.other->tag == tags::rb) {
        mu = false;
        mn = true;
    }
}

void ShuttleMover::fixedUpdate() {
    sb::Body* b = mybody.get();
    if (!b) return;
    const float f = static_cast<float>(myforce);
    const sb::Vec2 positive = row().vertical ? sb::Vec2{0, f} : sb::Vec2{f, 0};
    if (mu) {
        b->addForce(positive);
        // Each pushing step starts its own sequence, so counter-forces already under way still
        // land after a turn. With `myforce` 30 a rightward block first feels 30, then about 20 net
        // once they arrive.
        if (row().counterForce) startSequence(counter(-10));
    }
    if (mn) {
        b->addForce(positive * -1.f);
        if (row().counterForce) startSequence(counter(10));
    }
}

sb::Seq ShuttleMover::counter(float dx) {
    co_await sb::wait(0.2);
    if (auto* b = mybody.get()) b->addForce({dx, 0});
}

// --- the rotating piece ---

void rotateit::describe(sb::Describe<rotateit>& d) { d.field("value", &rotateit::value, sb::range(0, 2)); }

void rotateit::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag == tags::l) value = 1;
    else if (c.other->tag == tags::r) value = 2;
}

void rotateit::fixedUpdate() {
    if (value == 1) transform().rotate(-2);
    else if (value == 2) transform().rotate(2);
}

}  // namespace mechanisms
