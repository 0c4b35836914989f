/*
 * Moves an area toward its point and records the ball's passage in two store entries, written
 * together so that one is 1 and the other 0.
 */
#include "mechanisms/side_markers.h"

#include "level/keys.h"
#include "level/names.h"
#include "mechanisms/kinematic_move.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/world.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(trans);
SB_REGISTER_COMPONENT(trans1);

void SideMarker::fixedUpdate() {
    const sb::GameObject* to = s1.get();
    if (!to) return;
    const sb::Vec2 here = transform().position(), there = to->transform().position();
    // The comparison is exact: moves stop once the coordinates are equal and resume if the point
    // itself moves.
    if (here.x != there.x || here.y != there.y) moveTo(*this, sb::moveTowards(here, there, step));
}

void SideMarker::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag != tags::p) return;
    sb::Store& store = world().store();
    store.setInt(keys::leftforce, left() ? 1 : 0);
    store.setInt(keys::rightforce, left() ? 0 : 1);
}

}  // namespace mechanisms
