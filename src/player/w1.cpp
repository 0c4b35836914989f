/*
 * Sets the pose once on entry; objects without the ball's tag or an Animator are ignored.
 */
#include "player/w1.h"

#include "level/names.h"
#include "platform/object.h"
#include "platform/presentation.h"

SB_REGISTER_COMPONENT(w1);

void w1::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag != tags::p) return;
    if (auto* anim = c.other->get<sb::Animator>()) anim->setInteger(params::pstate, BallPose::floating);
}
