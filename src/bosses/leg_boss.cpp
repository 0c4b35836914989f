/*
 * Runs the leg boss's fight around the flag `stopit`. A touch from the air goes to `countedStomp`
 * while `stopit` is 1, and to the level manager as a push while it is 0. The stomp's number,
 * counted from 1, picks the indicator, leg and minion it acts on. Legs are only flagged by the
 * boss: `dropLeg` sets `destroyit`, and the leg's own `update` then starts the fall. The seventh
 * stomp and a "timercircle" both end in `destroy`.
 */
#include "bosses/leg_boss.h"

#include "enemies/level_manager_calls.h"
#include "level/names.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(forzomlag);
SB_REGISTER_COMPONENT(forzomlag1);
SB_REGISTER_COMPONENT(forzomlag2);
SB_REGISTER_COMPONENT(forzomlag3);
SB_REGISTER_COMPONENT(forzomlag4);
SB_REGISTER_COMPONENT(forzomlag5);
SB_REGISTER_COMPONENT(bossno1);

// --- legs ---

void LegPart::awake() {
    amin.reset(gameObject().get<sb::Animator>());
    if (resetsBumpCounter()) world().store().setInt(keys::mylagcounter, 0);
}

void LegPart::update() {
    // `destroyit` stays 1 once set, so `falling_` is what keeps later frames from starting the
    // fall again.
    if (destroyit != 1 || falling_) return;
    falling_ = true;
    startSequence(fall());
}

sb::Seq LegPart::fall() {
    if (auto* a = amin.get()) a->setInteger(params::zlag, 1);
    co_await sb::wait(kFallTime);
    if (auto* o = zlag.get()) o->destroy();
}

void LegSet::dropLeg(int n) const {
    LegPart* const row[] = {lag1.get(), lag2.get(), lag3.get(), lag4.get(), lag5.get(), lag6.get()};
    // Counts run from 1 and the row from 0, so leg 3 is `row[2]`; the range test must come before
    // the indexing.
    if (n < 1 || n > 6) return;
    if (LegPart* leg = row[n - 1]) leg->destroyit = 1;
}

// --- bossno1 ---

void bossno1::describe(sb::Describe<bossno1>& d) {
    using B = bossno1;
    d.field("wayblock", &B::wayblock).field("playertrans", &B::playertrans).field("zombietrans", &B::zombietrans)
        .field("mysoure", &B::mysoure).field("mydes", &B::mydes).field("mycontroller", &B::mycontroller)
        .field("player", &B::player).field("playerbody", &B::playerbody).field("amin", &B::amin)
        .field("mybody", &B::mybody).field("mu", &B::mu).field("mn", &B::mn).field("moveforce", &B::moveforce)
        .field("orgzom", &B::orgzom).field("lag1", &B::lag1).field("lag2", &B::lag2).field("lag3", &B::lag3)
        .field("lag4", &B::lag4).field("lag5", &B::lag5).field("lag6", &B::lag6).field("z1", &B::z1)
        .field("z2", &B::z2).field("z3", &B::z3).field("z4", &B::z4).field("z5", &B::z5).field("z6", &B::z6)
        .field("f1", &B::f1).field("f2", &B::f2).field("f3", &B::f3).field("f4", &B::f4).field("f5", &B::f5)
        .field("f6", &B::f6).field("f7", &B::f7).field("stopit", &B::stopit)
        .op("destroy", &B::destroy);
}

void bossno1::awake() {
    stopit = 1;
    // The count is kept in the store and not in the boss, so without this reset one left there
    // earlier would be counted on from.
    kCounter.reset(world());
    takeOwnParts();
    mu = true;
}

void bossno1::onTriggerEnter(const sb::Contact& c) {
    if (turnMarker(c.other->tag)) return;
    if (c.other->tag == tags::timercircle) destroy();
}

void bossno1::onCollisionEnter(const sb::Contact& c) {
    switch (ballTouch(*c.other)) {
        case Touch::Air:
            bounceBall(kContact.bounce);
            if (stopit == 0) enemies::tellLevelManager(world(), "OnZombiePush1");
            else countedStomp();
            break;
        case Touch::Ground: pushBall(); break;
        case Touch::None: break;
    }
}

void bossno1::countedStomp() {
    playDeathSound();
    const int n = kCounter.raise(world());
    if (n > kHits) return;
    bosses::hideIndicator({&f1, &f2, &f3, &f4, &f5, &f6, &f7}, n);
    stopit = 0;
    // The last stomp has to leave here: `minions` has six entries, and `minions[n - 1]` with n = 7
    // would read past its end.
    if (n == kHits) {
        destroy();
        return;
    }
    dropLeg(n);
    const sb::Ref<sb::GameObject>* minions[] = {&z1, &z2, &z3, &z4, &z5, &z6};
    if (auto* z = minions[n - 1]->get()) z->setActive(true);
}

void bossno1::destroy() {
    stopit = 0;
    if (auto* a = amin.get()) a->setInteger(params::boss1, 1);
    playDeathSound();
    enemies::tellLevelManager(world(), "OnHitDestroy");
    startSequence(removal());
}

sb::Seq bossno1::removal() {
    co_await sb::wait(0.5);
    co_await sb::wait(0.5);
    if (auto* o = orgzom.get()) o->destroy();
    if (auto* o = wayblock.get()) o->destroy();
}
