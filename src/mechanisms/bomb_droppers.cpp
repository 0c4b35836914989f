/*
 * Drops bombs once, when the ball first enters an area. BombDropper::onTriggerEnter() filters the
 * contact and keeps the latch, and each subclass's drop() decides what is created and where.
 * bombintintite2 also moves two doors, using a sequence to send them back after a delay.
 */
#include "mechanisms/bomb_droppers.h"

#include "level/names.h"
#include "level/spawners.h"
#include "platform/object.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(bombintintite);
SB_REGISTER_COMPONENT(bombintintite1);
SB_REGISTER_COMPONENT(bombintintite2);

namespace {

void dropAt(const sb::Ref<sb::GameObject>& bomb, const sb::Ref<sb::GameObject>& at) {
    // Nothing is created if either the marker or the template is missing; spawnCopy() handles the
    // missing template.
    if (const sb::GameObject* point = at.get()) spawnCopy(bomb, point->transform().position());
}

}  // namespace

void BombDropper::onTriggerEnter(const sb::Contact& c) {
    if (fristtime || c.other->tag != tags::p) return;
    drop();
    // Set whether or not drop() created anything, so an entry with an empty reference still uses
    // up the dropper.
    fristtime = true;
}

void bombintintite::describe(sb::Describe<bombintintite>& d) {
    d.field("bomb", &bombintintite::bomb).field("t", &bombintintite::t).field("fristtime", &bombintintite::fristtime);
}

void bombintintite::drop() { dropAt(bomb, t); }

void bombintintite1::describe(sb::Describe<bombintintite1>& d) {
    d.field("bomb1", &bombintintite1::bomb1).field("bomb2", &bombintintite1::bomb2).field("t1", &bombintintite1::t1)
        .field("t2", &bombintintite1::t2).field("fristtime", &bombintintite1::fristtime);
}

void bombintintite1::drop() {
    dropAt(bomb1, t1);
    dropAt(bomb2, t2);
}

void bombintintite2::describe(sb::Describe<bombintintite2>& d) {
    d.field("mydealy", &bombintintite2::mydealy).field("bomb", &bombintintite2::bomb).field("t", &bombintintite2::t)
        .field("fristtime", &bombintintite2::fristtime).field("myopenscript1", &bombintintite2::myopenscript1)
        .field("myopenscript2", &bombintintite2::myopenscript2);
}

void bombintintite2::drop() {
    setDoors(2);
    dropAt(bomb, t);
    // The wait runs in a sequence because drop() itself must return at once. With `mydealy` 3, the
    // doors get 2 on entry and 1 three seconds later.
    startSequence(reopen());
}

void bombintintite2::setDoors(int isopen) {
    // The references are read again on each call and tested one by one, so a missing door does not
    // keep the other from moving.
    for (auto* door : {myopenscript1.get(), myopenscript2.get()})
        if (door) door->isopen = isopen;
}

sb::Seq bombintintite2::reopen() {
    co_await sb::wait(mydealy);
    setDoors(1);
}

}  // namespace mechanisms
