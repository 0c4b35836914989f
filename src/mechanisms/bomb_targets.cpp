/*
 * Handles two effects of bombs. bombcounter keeps its total in the store, where other code can
 * read it, and fordongdestroy plays its broken pose and then removes itself through a short
 * sequence.
 */
#include "mechanisms/bomb_targets.h"

#include "level/keys.h"
#include "level/names.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/world.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(bombcounter);
SB_REGISTER_COMPONENT(fordongdestroy);

void bombcounter::describe(sb::Describe<bombcounter>& d) { d.field("bombcounter1", &bombcounter::bombcounter1); }

// The store key has the last word: a value written to it elsewhere replaces the field on the next
// physics step.
void bombcounter::fixedUpdate() { bombcounter1 = world().store().getInt(keys::bombcounter1); }

void bombcounter::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag != tags::bcounter) return;
    // Two entries between refreshes both count, since the field carries the first: 4 becomes 5,
    // then 6.
    ++bombcounter1;
    world().store().setInt(keys::bombcounter1, bombcounter1);
}

void fordongdestroy::describe(sb::Describe<fordongdestroy>& d) {
    d.field("amin", &fordongdestroy::amin).field("desvalue", &fordongdestroy::desvalue);
}

void fordongdestroy::awake() { amin.reset(gameObject().get<sb::Animator>()); }

void fordongdestroy::met(const sb::GameObject& other) {
    // Tested on contact stay as well as enter, so a bomb already resting here breaks the post once
    // `desvalue` becomes 1.
    if (other.tag != tags::bomb || desvalue != 1) return;
    if (auto* a = amin.get()) a->setInteger(params::cr, 1);
    startSequence(removal());
}

sb::Seq fordongdestroy::removal() {
    // The delay leaves the broken pose on screen before the object goes.
    co_await sb::wait(0.3);
    gameObject().destroy();
}

}  // namespace mechanisms
