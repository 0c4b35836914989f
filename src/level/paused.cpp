/*
 * Freezes and resumes play through the world's time scale, 0 or 1, and swaps the pause panel and
 * the pause button to match. The four scene buttons share leaveFor(), which differs only in the
 * scene it is given.
 */
#include "level/paused.h"

#include "level/names.h"
#include "platform/world.h"

void paused::describe(sb::Describe<paused>& d) {
    d.field("onpausemenu", &paused::onpausemenu).field("pausebutton", &paused::pausebutton)
        .sceneField("menulevel", &paused::menulevel).sceneField("samelevel", &paused::samelevel)
        .sceneField("level1", &paused::level1).sceneField("level2", &paused::level2)
        .op("pausedmeus", &paused::pausedmeus).op("onresume", &paused::onresume)
        .op("onrestart", &paused::onrestart).op("tomainmenu", &paused::tomainmenu)
        .op("l1", &paused::l1).op("l2", &paused::l2);
}

void paused::start() {
    // Both lookups overwrite whatever the scene configured in these two fields.
    onpausemenu.reset(world().findWithTag(tags::onpausemenu));
    pausebutton.reset(world().findWithTag(tags::onpause));
}

void paused::pausedmeus() {
    // Panel and button are tested separately, so a scene that lacks either one still freezes here
    // and resumes in onresume().
    if (auto* o = onpausemenu.get()) o->show();
    if (auto* o = pausebutton.get()) o->hide();
    world().setTimeScale(0);
}

void paused::onresume() {
    world().setTimeScale(1);
    if (auto* o = onpausemenu.get()) o->hide();
    if (auto* o = pausebutton.get()) o->show();
}

void paused::onrestart() { leaveFor(samelevel); }
void paused::tomainmenu() { leaveFor(menulevel); }
void paused::l1() { leaveFor(level1); }
void paused::l2() { leaveFor(level2); }

// The next scene never starts frozen, whichever button left the paused one.
void paused::leaveFor(const std::string& scene) {
    world().setTimeScale(1);
    world().loadScene(scene);
}

SB_REGISTER_COMPONENT(paused);
