/*
 * A switch writes 1 into a flag of its boss after a delay; showLights() copies both flags into the
 * light components, whose own physics step hands them to their animators.
 */
#include "mechanisms/light_switches.h"

#include "platform/object.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(reds);
SB_REGISTER_COMPONENT(greens);
SB_REGISTER_COMPONENT(redoff);
SB_REGISTER_COMPONENT(greenoff);

void BossLight::awake() { amin.reset(gameObject().get<sb::Animator>()); }

void BossLight::fixedUpdate() {
    auto* a = amin.get();
    const int f = flag();
    if (a && (f == 0 || f == 1)) a->setInteger(param(), f);
}

void LightBoss::showLights() {
    if (auto* r = rscript.get()) r->redoff = redoff;
    if (auto* g = gscript.get()) g->greenoff = greenoff;
}

void LightSwitch::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag == tags::p) startSequence(switchOff());
}

sb::Seq LightSwitch::switchOff() {
    co_await sb::wait(0.9);
    // The boss is looked up after the wait, not before it, so the null check holds at the moment
    // of the write.
    if (LightBoss* boss = boss1script.get()) (red() ? boss->redoff : boss->greenoff) = 1;
}

}  // namespace mechanisms
