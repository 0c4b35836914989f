#include "enemies/signal_zombie.h"

#include "level/names.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(clonezom2);

namespace {

void setShown(const sb::Ref<sb::GameObject>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}

}  // namespace

void clonezom2::describe(sb::Describe<clonezom2>& d) {
    PatrolZombie::describe(d);
    d.field("blasteffects", &clonezom2::blasteffect).field("cirobject", &clonezom2::cirobject)
        .field("redlight", &clonezom2::redlight).field("greenlight", &clonezom2::greenlight)
        .field("redl", &clonezom2::redl).field("greenl", &clonezom2::greenl);
}

void clonezom2::awake() {
    PatrolZombie::awake();
    setShown(cirobject, false);
    setLight(false);
}

void clonezom2::lookedUp() {
    PatrolZombie::lookedUp();
    startSequence(lightCycle());
}

// Red until 3 s after the lookup, then green and red by turns for as long as
// the zombie stands, gone off or not.
sb::Seq clonezom2::lightCycle() {
    co_await sb::wait(3);
    for (;;) {
        setLight(true);
        co_await sb::wait(3);
        setLight(false);
        co_await sb::wait(3);
    }
}

void clonezom2::setLight(bool green) {
    greenl = green;
    redl = !green;
    setShown(greenlight, green);
    setShown(redlight, !green);
}

void clonezom2::hideLamps() {
    setShown(greenlight, false);
    setShown(redlight, false);
}

// The force is set, not added: from the first turn on it drives with 20,
// and 30 in the second after each turn.
void clonezom2::turned(bool) { startSequence(speedBurst()); }

sb::Seq clonezom2::speedBurst() {
    moveforce = 30;
    co_await sb::wait(1);
    moveforce = 20;
}

// From above: red sets it off throwing the ball left, whatever side it is on;
// green is a stomp. On the ground the ball goes away from the zombie either
// way, and only a green push costs a heart.
void clonezom2::onCollisionEnter(const sb::Contact& c) {
    if (c.other->tag != tags::p || !ballFound()) return;
    const sb::Vec2 away = contact().push;
    if (!ballOnGround()) {
        if (redl) goOff({-away.x, away.y});
        else if (greenl) stomp();
        return;
    }
    const sb::GameObject* ball = playertrans.get();
    if (!ball) return;
    const float own = transform().position().x, theirs = ball->transform().position().x;
    if (own == theirs) return;
    if (greenl) pushBall();
    else if (redl) goOff({own > theirs ? -away.x : away.x, away.y});
}

void clonezom2::stomp() {
    mu = false;
    mn = false;
    hideLamps();
    if (auto* body = playerbody.get()) body->addForce(contact().bounce);
    showDeadPose();
    playDeathSound();
    startDying();
}

// The block is immovable: its speed goes with its drive.
void clonezom2::goOff(sb::Vec2 force) {
    mu = false;
    mn = false;
    showDeadPose();
    auto* body = mybody.get();
    if (body) body->setMass(1000);
    if (auto* ball = playerbody.get()) ball->addForce(force);
    if (auto* a = amin.get()) a->setEnabled(false);
    if (body) {
        body->setKinematic(true);
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
        body->setFreezeRotation(true);
    }
    hideLamps();
    if (auto* s = gameObject().get<sb::SpriteRenderer>()) s->setShown(false);
    for (const sb::Ref<sb::GameObject>* o : {&blasteffect, &cirobject})
        if (auto* p = o->get()) {
            p->transform().setParent(nullptr);
            p->show();
        }
}
