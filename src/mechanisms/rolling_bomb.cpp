/*
 * Drives a body sideways and runs two kinds of timed sequence: a burn-out begun at creation and an
 * explosion begun by a contact. Both end by destroying the object, so the one that finishes first
 * sets the bomb's lifetime. The motion is set anew on each physics step and goes on during either
 * sequence.
 */
#include "mechanisms/rolling_bomb.h"

#include "level/names.h"
#include "platform/object.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(bombscript);

void bombscript::describe(sb::Describe<bombscript>& d) {
    d.field("p", &bombscript::p).field("mysoure", &bombscript::mysoure).field("myclip", &bombscript::myclip)
        .field("myint", &bombscript::myint).field("amin", &bombscript::amin).field("mybody", &bombscript::mybody);
}

void bombscript::awake() {
    sparks(true);
    mysoure.reset(gameObject().get<sb::AudioSource>());
    amin.reset(gameObject().get<sb::Animator>());
    mybody.reset(gameObject().get<sb::Body>());
    startSequence(DelaySomething2());
}

void bombscript::sparks(bool on) {
    if (const sb::GameObject* o = p.get())
        if (auto* ps = o->get<sb::ParticleSystem>()) on ? ps->play() : ps->stop();
}

void bombscript::fixedUpdate() {
    auto* body = mybody.get();
    if (!body) return;
    // Both components are written, so vertical speed gained since the last step is wiped while
    // `myint` is 0 or 1.
    if (myint == 1) body->setVelocity({kSpeed, 0});
    else if (myint == 0) body->setVelocity({-kSpeed, 0});
}

void bombscript::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag == tags::p) blast();
}

void bombscript::onCollisionEnter(const sb::Contact& c) {
    if (c.other->tag == tags::p || c.other->tag == tags::dblock) blast();
}

// Every meeting starts its own sequence; the first to end removes the bomb.
void bombscript::blast() {
    if (auto* a = amin.get()) a->setInteger(params::bstate, 1);
    // The burn-out is not cancelled: a bomb that meets the ball 2 s after creation is removed at
    // 2.8 s (2.3 + 0.5), before the explosion's own end at 3.4 s.
    startSequence(DelaySomething1());
}

sb::Seq bombscript::DelaySomething1() {
    if (auto* s = mysoure.get(); s && !myclip.empty()) s->playOneShot(myclip);
    co_await sb::wait(1.4);
    gameObject().destroy();
}

sb::Seq bombscript::DelaySomething2() {
    co_await sb::wait(2.3);
    if (auto* a = amin.get()) a->setInteger(params::bstate, 1);
    sparks(false);
    co_await sb::wait(0.5);
    gameObject().destroy();
}

}  // namespace mechanisms
