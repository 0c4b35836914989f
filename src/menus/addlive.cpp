#include "menus/addlive.h"

#include "platform/world.h"

void addlive::awake() { gettotallives = world().store().getInt("totallives"); }

void addlive::fixedUpdate() {
    if (gettotallives == 0) world().store().setInt("totallives", 5);
}

SB_REGISTER_COMPONENT(addlive);
