/*
 * Turns bodies entering, staying on or leaving an area into a door state or a fuse start, plus an
 * animator pose, with row() deciding which apply. No count of the bodies present is kept: each
 * contact acts by itself.
 */
#include "mechanisms/pressure_switches.h"

#include "level/names.h"
#include "platform/object.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(passvarible);
SB_REGISTER_COMPONENT(passvarible1);
SB_REGISTER_COMPONENT(passvarible2);
SB_REGISTER_COMPONENT(passvarible3);
SB_REGISTER_COMPONENT(passvarible4);

void PressureSwitch::awake() {
    audioSource.reset(gameObject().get<sb::AudioSource>());
    amin.reset(gameObject().get<sb::Animator>());
}

bool PressureSwitch::presses(const sb::GameObject& o) const {
    for (const char* t : row().pressedBy)
        if (o.tag == t) return true;
    return false;
}

void PressureSwitch::setPose(int press) {
    if (auto* a = amin.get()) a->setInteger(params::press, press);
}

void PressureSwitch::press() {
    if (row().bomb) {
        // The row alone makes this choice: a bomb switch whose bomb is missing does not fall back
        // to a door.
        if (auto* b = mysmallbombscript.get()) b->stime = true;
    } else if (auto* door = myopenscript.get()) {
        door->isopen = 1;
    }
    setPose(1);
}

void PressureSwitch::onTriggerEnter(const sb::Contact& c) {
    if (!presses(*c.other)) return;
    // The sound belongs to the entry and not to press(), which also runs on the stay steps and
    // would replay it.
    if (auto* s = audioSource.get(); s && !buttonsound.empty()) s->playOneShot(buttonsound);
    press();
}

// Of two bodies on the switch, the one that stays opens the door again on
// the next step after the other has left.
void PressureSwitch::onTriggerStay(const sb::Contact& c) {
    if (row().holds && presses(*c.other)) press();
}

void PressureSwitch::onTriggerExit(const sb::Contact& c) {
    // A row that does not close skips the pose too, so its switch goes on looking pressed.
    if (!row().closes || !presses(*c.other)) return;
    if (auto* door = myopenscript.get()) door->isopen = 2;
    setPose(0);
}

}  // namespace mechanisms
