#include "player/jumping.h"

#include "platform/world.h"

SB_REGISTER_COMPONENT(jumping);

void jumping::awake() { world().store().setInt("mylagcounter", 0); }

void jumping::fixedUpdate() {
    mylagcounter = world().store().getInt("mylagcounter");
    if (mylagcounter == 7) world().store().setInt("isground", 0);
}
