/*
 * Reports the level complete on the first contact tagged "p"; `thistime` latches even when no
 * level manager is found, so later contacts do nothing.
 */
#include "level/mylevelcontrol.h"

#include "level/gamemanger.h"
#include "level/names.h"

void mylevelcontrol::describe(sb::Describe<mylevelcontrol>& d) { d.field("thistime", &mylevelcontrol::thistime); }

void mylevelcontrol::onTriggerEnter(const sb::Contact& c) {
    if (thistime || c.other->tag != tags::p) return;
    if (auto* gm = GameManger::find(world())) gm->levelcomplete();
    thistime = true;
}

SB_REGISTER_COMPONENT(mylevelcontrol);
