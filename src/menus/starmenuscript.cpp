/*
 * Handles the main menu's buttons and its sound switch. Some buttons go through the timed
 * hand-over behind the loading screen, while others load their scene at once or open a link. The
 * switch keeps no flag of its own: start, on and of read the master volume and pass the result to
 * showSound, which sets both pictures.
 */
#include "menus/starmenuscript.h"

#include "level/names.h"
#include "platform/world.h"
#include "services/game_settings.h"

void starmenuscript::describe(sb::Describe<starmenuscript>& d) {
    describeScreen(d);
    d.field("soundon", &starmenuscript::soundon).field("soundoff", &starmenuscript::soundoff)
        .op("startbutton", &starmenuscript::startbutton).op("chbutton", &starmenuscript::chbutton)
        .op("backbutton1", &starmenuscript::backbutton1).op("backbutton2", &starmenuscript::backbutton2)
        .op("credit", &starmenuscript::credit).op("testscene", &starmenuscript::testscene)
        .op("on", &starmenuscript::on).op("of", &starmenuscript::of)
        .op("pp", &starmenuscript::pp).op("myreview", &starmenuscript::myreview).op("quit", &starmenuscript::quit)
        // The on-screen controls switch; nothing in the game depends on it.
        .op("mcontrolt", &starmenuscript::nothing).op("mcontrolf", &starmenuscript::nothing);
}

void starmenuscript::start() {
    world().ads().hideAllBanners();
    // Pausing and volume are separate settings: this lifts a pause but leaves a muted game muted.
    world().audio().setPaused(false);
    const float v = world().audio().masterVolume();
    // A volume in between, such as 0.5, matches neither test, and the pictures stay as the scene
    // has them.
    if (v == 1) showSound(true);
    else if (v == 0) showSound(false);
}

// The pictures are set to opposite states; if one is missing, the other still switches.
void starmenuscript::showSound(bool on) {
    if (auto* o = soundon.get()) o->setActive(on);
    if (auto* o = soundoff.get()) o->setActive(!on);
}

// Any volume other than exactly 0 or 1 leaves the switch alone.
void starmenuscript::of() {
    if (world().audio().masterVolume() != 1) return;
    world().audio().setMasterVolume(0);
    showSound(false);
}

void starmenuscript::on() {
    if (world().audio().masterVolume() != 0) return;
    world().audio().setMasterVolume(1);
    showSound(true);
}

void starmenuscript::backbutton2() { world().loadScene(scenes::characterselect); }
void starmenuscript::credit() { world().loadScene(scenes::credits); }
void starmenuscript::testscene() { world().loadScene(scenes::testscene); }
void starmenuscript::pp() { world().urls().open(GameSettings::of(world()).privacyPolicy); }
void starmenuscript::myreview() { world().urls().open(GameSettings::of(world()).otherGame); }
void starmenuscript::quit() { world().quit(); }

SB_REGISTER_COMPONENT(starmenuscript);
