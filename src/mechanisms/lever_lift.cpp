/*
 * The number `aControl` is the only link between the parts: levers write it on contact, while the
 * gear's animator and the platform each read it on every physics step. It holds its value after
 * the ball leaves, so one touch is enough for the whole ride. The platform follows the number and
 * not the animation, so it moves even if the gear has no animator.
 */
#include "mechanisms/lever_lift.h"

#include "level/names.h"
#include "mechanisms/kinematic_move.h"
#include "platform/object.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(GearControl);
SB_REGISTER_COMPONENT(passrotate);
SB_REGISTER_COMPONENT(GC);

// --- the gear ---

void GearControl::describe(sb::Describe<GearControl>& d) {
    d.field("aControl", &GearControl::aControl, sb::range(0, 2)).field("myanim", &GearControl::myanim);
}

void GearControl::awake() { myanim.reset(gameObject().get<sb::Animator>()); }

void GearControl::fixedUpdate() {
    auto* a = myanim.get();
    if (!a) return;
    // The numbers cross over: `aControl` 1 shows state 2, and 2 shows state 1. At 0 the animator's
    // state is left untouched.
    if (aControl == 1) a->setInteger(params::state, 2);
    else if (aControl == 2) a->setInteger(params::state, 1);
}

// --- the levers ---

void passrotate::describe(sb::Describe<passrotate>& d) {
    d.field("mycontrol", &passrotate::mycontrol).field("isleft", &passrotate::isleft)
        .field("isright", &passrotate::isright).field("mysoure", &passrotate::mysoure)
        .field("myclip", &passrotate::myclip);
}

void passrotate::awake() { mysoure.reset(gameObject().get<sb::AudioSource>()); }

// Solid and trigger colliders both work as levers, since both callbacks lead to `touched()`.
void passrotate::onCollisionEnter(const sb::Contact& c) { touched(*c.other); }
void passrotate::onTriggerEnter(const sb::Contact& c) { touched(*c.other); }

void passrotate::touched(const sb::GameObject& other) {
    if (other.tag != tags::p) return;
    auto play = [this] {
        if (auto* s = mysoure.get(); s && !myclip.empty()) s->playOneShot(myclip);
    };
    GearControl* gear = mycontrol.get();
    // The flags are tested separately, so with both set the gear ends at 2 and the clip is started
    // twice. A lever without a gear still sounds.
    if (isleft) {
        if (gear) gear->aControl = 1;
        play();
    }
    if (isright) {
        if (gear) gear->aControl = 2;
        play();
    }
}

// --- the platform ---

void GC::describe(sb::Describe<GC>& d) {
    d.field("mycontrol", &GC::mycontrol).field("myanim", &GC::myanim).field("t1", &GC::t1).field("t2", &GC::t2)
        .field("step", &GC::step, sb::atLeast(0, "m"));
}

void GC::awake() { myanim.reset(gameObject().get<sb::Animator>()); }

void GC::fixedUpdate() {
    const GearControl* gear = mycontrol.get();
    if (!gear) return;
    // An idle gear or an unset point gives no target, and the platform stays where it is.
    const sb::GameObject* target = gear->aControl == 1 ? t1.get() : gear->aControl == 2 ? t2.get() : nullptr;
    if (!target) return;
    const sb::Vec2 here = transform().position(), there = target->transform().position();
    // Exact comparison is enough because the last step lands on the point itself: 1 m away with
    // `step` 0.4, the moves are 0.4, 0.4 and 0.2.
    if (here.x == there.x && here.y == there.y) return;
    moveTo(*this, sb::moveTowards(here, there, step));
}

}  // namespace mechanisms
