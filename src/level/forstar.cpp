#include "level/forstar.h"

#include "level/keys.h"
#include "level/names.h"
#include "platform/world.h"

void forstar::describe(sb::Describe<forstar>& d) {
    d.field("star1", &forstar::star1);
    describeCommon(d);
}

// The store is read again only when something was written to it.
void forstar::update() {
    const sb::Store& store = world().store();
    if (const uint64_t r = store.revision(); r != seenRevision_) {
        seenRevision_ = r;
        star1 = store.getInt(keys::star);
    }
}

// Counts from the store, not from the copy of the last frame, so a star or
// stomp reward earned earlier in the same frame is not lost.
void forstar::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag != tags::p || gameObject().destroyed()) return;
    star1 = world().store().getInt(keys::star) + 1;
    world().store().setInt(keys::star, star1);
    celebrate();
    gameObject().destroy();
}

SB_REGISTER_COMPONENT(forstar);
