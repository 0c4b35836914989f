/*
 * Reads the stored lives once, then lets that snapshot decide every later physics step.
 */
#include "menus/addlive.h"

#include "level/keys.h"
#include "platform/world.h"

void addlive::awake() { gettotallives = world().store().getInt(keys::totallives); }

void addlive::fixedUpdate() {
    if (gettotallives == 0) world().store().setInt(keys::totallives, 5);
}

SB_REGISTER_COMPONENT(addlive);
