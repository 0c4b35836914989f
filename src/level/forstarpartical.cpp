/*
 * Adds one star to the saved count when the ball enters the trigger, then removes the object. The
 * collider cached in awake doubles as the taken mark: removeLater switches it off, and
 * onTriggerEnter returns while it is off.
 */
#include "level/forstarpartical.h"

#include "level/keys.h"
#include "level/names.h"
#include "platform/world.h"

void forstarpartical::describe(sb::Describe<forstarpartical>& d) {
    d.field("myCollider", &forstarpartical::myCollider).field("tranformit", &forstarpartical::tranformit);
    describeCommon(d);
}

void forstarpartical::awake() {
    StarPickup::awake();
    myCollider.reset(gameObject().get<sb::CircleCollider>());
    tranformit.reset(&gameObject());
}

void forstarpartical::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag != tags::p) return;
    // Two colliders of one ball entering in one step count once.
    if (auto* col = myCollider.get(); col && !col->enabled()) return;
    sb::Store& store = world().store();
    store.setInt(keys::star, store.getInt(keys::star) + 1);
    celebrate();
    startSequence(removeLater());
}

sb::Seq forstarpartical::removeLater() {
    // Switched off before the wait, because the object stays for another 0.5 s.
    if (auto* col = myCollider.get()) col->setEnabled(false);
    co_await sb::wait(0.5);
    gameObject().destroy();
}

SB_REGISTER_COMPONENT(forstarpartical);
