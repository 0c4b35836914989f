#include "player/w1.h"

#include "platform/object.h"
#include "platform/presentation.h"

SB_REGISTER_COMPONENT(w1);

void w1::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag != "p") return;
    if (auto* anim = c.other->get<sb::Animator>()) anim->setInteger("pstate", 4);
}
