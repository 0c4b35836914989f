/*
 * The row of each log kind picks how it starts, ends and kills. awake() turns that into sequences
 * and `thistime`, the flag the physics step reads before rolling the log. The removal delay counts
 * from creation, whether or not the log has begun to roll.
 */
#include "mechanisms/rolling_logs.h"

#include "level/gamemanger.h"
#include "level/names.h"
#include "platform/object.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(desit);
SB_REGISTER_COMPONENT(desit1);
SB_REGISTER_COMPONENT(desit2);
SB_REGISTER_COMPONENT(desit3);
SB_REGISTER_COMPONENT(desit4);

void RollingLog::awake() {
    myfade.reset(gameObject().get<spritefade>());
    const LogRow& r = row();
    if (r.start == LogStart::ZombieTouch)
        if (auto* s = gameObject().get<sb::AudioSource>()) s->setEnabled(false);
    if (r.start == LogStart::Creation) thistime = true;
    if (r.start == LogStart::AfterASecond) startSequence(DelaySomething1());
    if (r.end == LogEnd::RemovedAfterDelay) startSequence(removeLater());
}

void RollingLog::fixedUpdate() {
    if (!thistime) return;
    if (auto* b = gameObject().get<sb::Body>()) b->setVelocity({isleft ? -speed : speed, 0});
    // A positive turn is counter-clockwise, which matches a log rolling left along the ground.
    transform().rotate(isleft ? kTurn : -kTurn);
}

void RollingLog::onCollisionEnter(const sb::Contact& c) {
    if (c.other->tag == tags::zom && row().start == LogStart::ZombieTouch && !thistime) startRolling();
    if (c.other->tag != tags::p) return;
    const LogKill kill = row().kill;
    if (kill == LogKill::Never || (kill == LogKill::FirstTouch && killed_)) return;
    // Set before the manager is looked up, so a first-touch log spends its one kill even if none
    // is found.
    killed_ = true;
    if (auto* gm = GameManger::find(world())) gm->Die();
}

void RollingLog::startRolling() {
    if (auto* b = gameObject().get<sb::Body>()) b->setKinematic(false);
    if (auto* s = gameObject().get<sb::AudioSource>()) s->setEnabled(true);
    thistime = true;
}

// With `mydealy` 3 the log rolls from 1 s, fades from 4 s and is gone at 5.5 s; `thistime` stays
// set, so it keeps rolling while it fades.
sb::Seq RollingLog::DelaySomething1() {
    co_await sb::wait(1);
    thistime = true;
    co_await sb::wait(mydealy);
    if (auto* f = myfade.get()) f->setEnabled(true);
    if (auto* c = gameObject().get<sb::CircleCollider>()) c->setEnabled(false);
    co_await sb::wait(1.5);
    gameObject().destroy();
}

sb::Seq RollingLog::removeLater() {
    co_await sb::wait(mydealy);
    gameObject().destroy();
}

}  // namespace mechanisms
