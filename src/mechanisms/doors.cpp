/*
 * Doors and their timers meet only in `isopen`: a timer writes it, and `slide()` reads it afresh
 * on every tick to pick a target. The lift works the same way with `fristtime`, which its marker
 * contacts and the delayed `rise()` flip and `fixedUpdate()` obeys. Both take one bounded step per
 * tick and hand it to `moveTo`.
 */
#include "mechanisms/doors.h"

#include "level/names.h"
#include "mechanisms/kinematic_move.h"
#include "platform/object.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(open);
SB_REGISTER_COMPONENT(open1);
SB_REGISTER_COMPONENT(open2);
SB_REGISTER_COMPONENT(blockins);
SB_REGISTER_COMPONENT(blockins1);
SB_REGISTER_COMPONENT(news);

// --- doors ---

void SlidingDoor::slide() {
    // Any value but 1 or 2, or an unset point, gives no target and the door stays put.
    const sb::GameObject* target = isopen == 1 ? t1.get() : isopen == 2 ? t2.get() : nullptr;
    if (!target) return;
    const sb::Vec2 here = transform().position(), there = target->transform().position();
    if (here.x == there.x && here.y == there.y) {
        // Noting the heading here keeps a door silent when it is told to go where it already
        // stands.
        heading_ = isopen;
        return;
    }
    // Sounds once per change of direction. A pause through `isopen` 0 leaves `heading_` alone, so
    // resuming toward the same point is silent.
    if (heading_ != isopen && !movesound.empty())
        if (auto* s = gameObject().get<sb::AudioSource>()) s->playOneShot(movesound);
    heading_ = isopen;
    // `step` is a distance per call, not a speed: with 10, a point 25 away takes moves of 10, 10
    // and 5.
    moveTo(*this, sb::moveTowards(here, there, step));
}

// --- door timers ---

void DoorTimer::onTriggerEnter(const sb::Contact& c) {
    if (fristtime || c.other->tag != tags::p) return;
    fristtime = true;
    shut();
}

void DoorTimer::setDoors(int isopen) {
    for (auto* door : {myopenscript1.get(), myopenscript2.get()})
        if (door) door->isopen = isopen;
}

void blockins::describe(sb::Describe<blockins>& d) {
    d.field("mydealy", &blockins::mydealy).field("fristtime", &blockins::fristtime)
        .field("myopenscript1", &blockins::myopenscript1).field("myopenscript2", &blockins::myopenscript2)
        .field("bombstop", &blockins::bombstop);
}

void blockins::shut() {
    if (auto* o = bombstop.get()) o->hide();
    setDoors(2);
    startSequence(reopen());
}

sb::Seq blockins::reopen() {
    co_await sb::wait(mydealy);
    setDoors(1);
}

void blockins1::describe(sb::Describe<blockins1>& d) {
    d.field("fristtime", &blockins1::fristtime).field("myopenscript1", &blockins1::myopenscript1)
        .field("myopenscript2", &blockins1::myopenscript2).op("myfuction", &blockins1::myfuction);
}

// --- the lift ---

void news::describe(sb::Describe<news>& d) {
    d.field("fristtime", &news::fristtime).field("t1", &news::t1).field("step", &news::step)
        .field("mybody", &news::mybody);
}

void news::awake() { mybody.reset(gameObject().get<sb::Body>()); }

void news::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag == tags::e1 && !fristtime) startSequence(rise());
    if (c.other->tag == tags::e2 && fristtime) {
        if (auto* b = mybody.get()) b->setKinematic(false);
        fristtime = false;
    }
}

sb::Seq news::rise() {
    co_await sb::wait(1);
    // Kinematic before the flag: `moveTo` uses the body's velocity only for a kinematic body, and
    // `fixedUpdate()` begins to move it once `fristtime` is true.
    if (auto* b = mybody.get()) b->setKinematic(true);
    fristtime = true;
}

void news::fixedUpdate() {
    if (!fristtime) return;
    if (const sb::GameObject* top = t1.get())
        moveTo(*this, sb::moveTowards(transform().position(), top->transform().position(), step));
}

}  // namespace mechanisms
