/*
 * Every way of lighting a bomb ends in `DelaySomething2()`, which carries it through fuse, blast,
 * explosion and removal. `row()` decides what starts that sequence and which optional parts join
 * in. `thistime` and `ftime` are set inside the sequence and read by the callbacks: the first
 * stops the ball relighting a `BallOnce` bomb, the second stops the switch from firing again.
 */
#include "mechanisms/fuse_bomb.h"

#include "level/names.h"
#include "level/spawners.h"
#include "platform/object.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(forsmallbomb);
SB_REGISTER_COMPONENT(forsmallbomb1);
SB_REGISTER_COMPONENT(forsmallbomb2);
SB_REGISTER_COMPONENT(forsmallbomb3);
SB_REGISTER_COMPONENT(forsmallbomb4);
SB_REGISTER_COMPONENT(expscript);
SB_REGISTER_COMPONENT(expscript1);

void FuseBomb::awake() {
    if (row().push) myeffector.reset(gameObject().get<sb::PointEffector>());
    mybody.reset(gameObject().get<sb::Body>());
    myrender.reset(gameObject().get<sb::SpriteRenderer>());
    mysoure.reset(gameObject().get<sb::AudioSource>());
    if (row().light == FuseLight::Creation) startSequence(DelaySomething2());
}

void FuseBomb::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag != tags::p) return;
    if (row().light == FuseLight::BallOnce && !thistime) light();
    if (row().light == FuseLight::BallOrSwitch) startSequence(DelaySomething2());
}

// A switch-lit bomb looks at its flag on every step until it has gone off.
void FuseBomb::fixedUpdate() {
    // `stime` is not cleared here; once the sequence has set `ftime`, a switch left on starts no
    // more.
    if (row().light == FuseLight::BallOrSwitch && !ftime && stime) startSequence(DelaySomething2());
}

void FuseBomb::light() {
    if (auto* chaser = ai.get()) chaser->setEnabled(true);
    if (auto* display = clockdown.get())
        if (auto* a = display->get<sb::Animator>()) a->setEnabled(true);
    startSequence(DelaySomething2());
}

void FuseBomb::play(const std::string& clip) {
    if (auto* s = mysoure.get(); s && !clip.empty()) s->playOneShot(clip);
}

namespace {

void makeSolid(sb::GameObject* blast) {
    if (!blast) return;
    // Kinematic first, so the blast body holds its place against pushes once its collider is on.
    if (auto* b = blast->get<sb::Body>()) b->setKinematic(true);
    if (auto* c = blast->get<sb::CircleCollider>()) c->setEnabled(true);
}

void hide(sb::GameObject* o) {
    if (o) o->hide();
}

}  // namespace

void FuseBomb::blastBodiesSolid() {
    if (auto* e = myeffector.get()) e->setEnabled(true);
    makeSolid(o5.get());
    makeSolid(o6.get());
    if (row().fragments) {
        // Paired by index, `b1` at `t1` and so on; a missing point skips just its own fragment.
        const sb::Ref<sb::GameObject>* fragments[] = {&b1, &b2, &b3, &b4, &b5, &b6};
        const sb::Ref<sb::GameObject>* points[] = {&t1, &t2, &t3, &t4, &t5, &t6};
        for (int i = 0; i < 6; ++i)
            if (const sb::GameObject* at = points[i]->get()) spawnCopy(*fragments[i], at->transform().position());
    }
}

// A bomb without a fuse goes straight to its blast bodies.
sb::Seq FuseBomb::DelaySomething2() {
    if (row().noFuse) {
        ftime = true;
    } else {
        thistime = true;
        if (row().tick) play(timer);
        co_await sb::wait(mydealy);
    }
    blastBodiesSolid();
    // With a fuse of 3 s, the blast bodies turn solid at 3.0, the picture goes at 3.1 and the
    // object at 4.1.
    co_await sb::wait(0.1);
    explode();
    if (row().circle) {
        if (auto* o = bcircule.get()) o->show();
        co_await sb::wait(0.8);
        // Mutes whatever the source is still playing. The two waits add up to the same 1 s as the
        // other branch.
        if (auto* s = mysoure.get()) s->volume = 0;
        co_await sb::wait(0.2);
    } else {
        co_await sb::wait(1);
    }
    // Must come before `destroy()`, while the hook can still use the object.
    blastOver();
    gameObject().destroy();
}

void FuseBomb::explode() {
    hide(o1.get());
    hide(o2.get());
    if (auto* r = myrender.get()) r->setShown(false);
    if (auto* b = mybody.get()) {
        b->setKinematic(true);
        // Takes the hidden bomb out of the physics for its last second, while the object stays
        // alive to run this sequence and its sound.
        b->setSimulated(false);
        b->setMass(1000);
    }
    if (auto* o = o3.get()) o->show();
    // `blastBodiesSolid()` has already switched this on 0.1 s earlier; bombs without `push` never
    // look one up.
    if (auto* e = myeffector.get()) e->setEnabled(true);
    play(exp);
}

}  // namespace mechanisms
