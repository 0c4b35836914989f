/*
 * Glides its object toward `s1` on each physics step and holds its depth at 0. Without a target it
 * returns first, leaving position and depth untouched.
 */
#include "level/textup.h"

#include "level/names.h"
#include "platform/world.h"

void textup::describe(sb::Describe<textup>& d) {
    d.field("s1", &textup::s1).field("step", &textup::step).op("mylevel", &textup::mylevel);
}

void textup::fixedUpdate() {
    auto* target = s1.get();
    if (!target) return;
    transform().setPosition(sb::moveTowards(transform().position(), target->transform().position(), step));
    transform().depth = 0;
}

void textup::mylevel() { world().loadScene(scenes::mainmenu); }

SB_REGISTER_COMPONENT(textup);
