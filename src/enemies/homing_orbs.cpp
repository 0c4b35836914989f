#include "enemies/homing_orbs.h"

#include "enemies/level_manager_calls.h"
#include "level/names.h"
#include "mechanisms/kinematic_move.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(fallowplayer);
SB_REGISTER_COMPONENT(fallowplayer1);
SB_REGISTER_COMPONENT(fallowplayer2);

// A release before the lookup is kept: the orb homes once it knows the ball.
void HomingOrb::awake() {
    mysoure.reset(gameObject().get<sb::AudioSource>());
    isfallow = 0;
    if (row().animator) amin.reset(gameObject().get<sb::Animator>());
    myCollider.reset(gameObject().get<sb::PolygonCollider>());
    startSequence(lookup());
}

sb::Seq HomingOrb::lookup() {
    co_await sb::wait(2);
    sb::GameObject* ball = world().findWithTag(tags::p);
    player.reset(ball);
    s1.reset(ball);
}

void HomingOrb::fixedUpdate() {
    const sb::GameObject* target = s1.get();
    if (isfallow != 1 || !target) return;
    mechanisms::moveTo(*this, sb::moveTowards(transform().position(), target->transform().position(), step));
}

void HomingOrb::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag == row().gate) {
        stop();
        startSequence(burst());
    } else if (c.other->tag == tags::p) {
        stop();
        startSequence(caught());
    }
}

// The collider goes off rather than being toggled, so a second touch in the
// same step cannot switch it back on.
void HomingOrb::stop() {
    isfallow = 0;
    if (auto* b = blasteffect.get()) b->show();
    if (auto* s = mysoure.get(); s && !myclip.empty()) s->playOneShot(myclip);
    if (auto* col = myCollider.get()) col->setEnabled(false);
}

void HomingOrb::callDie() {
    if (firsttime) return;
    firsttime = true;
    enemies::tellLevelManager(world(), "Die");
}

sb::Seq HomingOrb::burst() {
    enemies::tellLevelManager(world(), "OnHitDestroy");
    co_await sb::wait(1);
    gameObject().destroy();
}

sb::Seq HomingOrb::caught() {
    if (row().dieAtOnce) callDie();
    co_await sb::wait(0.5);
    callDie();
    gameObject().destroy();
}
