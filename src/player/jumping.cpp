/*
 * Zeroes the stored counter on awake, then polls it on fixed steps, so a leftover count cannot
 * fire the write.
 */
#include "player/jumping.h"

#include "level/keys.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(jumping);

void jumping::awake() { world().store().setInt(keys::mylagcounter, 0); }

void jumping::fixedUpdate() {
    mylagcounter = world().store().getInt(keys::mylagcounter);
    if (mylagcounter == 7) world().store().setInt(keys::isground, 0);
}
