#include "player/beactive.h"

SB_REGISTER_COMPONENT(beactive);

// start() runs once, on the first switch-on.
void beactive::start() {
    if (auto* fx = blasteffect.get()) fx->show();
}
