/*
 * Does its work through the store and object switches: one component silences the chapter's music
 * and holds the arena's on, the other reads the chosen ball.
 */
#include "bosses/arena.h"

#include "level/keys.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(bosslevelsound);
SB_REGISTER_COMPONENT(boss36);

void bosslevelsound::describe(sb::Describe<bosslevelsound>& d) {
    d.field("mysoundobject", &bosslevelsound::mysoundobject);
}

void bosslevelsound::awake() { world().store().setInt(keys::musicStop[0], 1); }

void bosslevelsound::fixedUpdate() {
    // Repeated each step, so the object comes back on if something switches it off.
    if (auto* o = mysoundobject.get()) o->setActive(true);
}

void boss36::describe(sb::Describe<boss36>& d) {
    d.field("selection", &boss36::selection).field("player1", &boss36::player1);
}

void boss36::awake() {
    selection = world().store().getInt(keys::selection);
    if (selection != 1) return;
    if (auto* o = player1.get()) o->setActive(true);
}
