#include "player/playerparent.h"

#include "level/names.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(playerparent);

void playerparent::describe(sb::Describe<playerparent>& d) {
    d.field("p", &playerparent::p).field("pt", &playerparent::pt);
}

void playerparent::awake() { startSequence(findBallLater()); }

sb::Seq playerparent::findBallLater() {
    co_await sb::wait(1);
    p.reset(world().findWithTag(tags::p));
    pt = p;
}

bool playerparent::isBall(const sb::Contact& c) const { return pt && c.other == pt.get(); }

void playerparent::onCollisionEnter(const sb::Contact& c) {
    if (isBall(c)) pt.get()->transform().setParent(&transform());
}

// Only lets go of a ball this platform carries: one that rolled over onto
// the next platform already rides that one.
void playerparent::onCollisionExit(const sb::Contact& c) {
    if (!isBall(c)) return;
    sb::Transform& ball = pt.get()->transform();
    if (ball.parent() == &transform()) ball.setParent(nullptr);
}
