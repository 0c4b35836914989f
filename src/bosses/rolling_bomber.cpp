/*
 * Runs a boss and its bomb dropper, which steer each other through flags. The dropper arms a side
 * with `rm` or `lm`; at an unarmed end the boss rests, notes the end in `isleft` or `isright` and
 * sets `thistime`, which the dropper's `fixedUpdate` turns into a bomb. If the boss reaches "r"
 * before 17 s, it rests there until `rm` is set and `ro` shown, "rb" sends it left, and it rests
 * at "l" until 34 s. Objects tagged "wtag" lead to `hit`, which counts towards the death.
 */
#include "bosses/rolling_bomber.h"

#include "enemies/level_manager_calls.h"
#include "level/names.h"
#include "level/spawners.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(level1bossnew);
SB_REGISTER_COMPONENT(BossManger);

// --- level1bossnew ---

void level1bossnew::describe(sb::Describe<level1bossnew>& d) {
    using B = level1bossnew;
    d.field("playertrans", &B::playertrans).field("zombietrans", &B::zombietrans).field("mysoure", &B::mysoure)
        .field("mydes", &B::mydes).field("mycontroller", &B::mycontroller).field("myCollider", &B::myCollider)
        .field("player", &B::player).field("playerbody", &B::playerbody).field("amin", &B::amin)
        .field("mybody", &B::mybody).field("mr", &B::mr).field("ml", &B::ml).field("moveforce", &B::moveforce)
        .field("orgzom", &B::orgzom).field("r1", &B::r1).field("r2", &B::r2).field("r3", &B::r3)
        .field("r4", &B::r4).field("r5", &B::r5).field("r6", &B::r6).field("lm", &B::lm).field("rm", &B::rm)
        .field("isleft", &B::isleft).field("isright", &B::isright).field("bossmanger1", &B::bossmanger1)
        .field("bossm", &B::bossm).field("fristend", &B::fristend).field("blasteffect1", &B::blasteffect1)
        .field("blasteffect2", &B::blasteffect2).field("blasteffect3", &B::blasteffect3).field("h1", &B::h1)
        .field("h2", &B::h2).field("h3", &B::h3).field("h4", &B::h4).field("h5", &B::h5).field("h6", &B::h6)
        .field("red", &B::red).field("yellow", &B::yellow).field("blue", &B::blue).field("orange", &B::orange)
        .field("pink", &B::pink).field("black", &B::black).field("myrender", &B::myrender)
        .op("destroy", &B::destroy);
}

void level1bossnew::awake() {
    myrender.reset(gameObject().get<sb::SpriteRenderer>());
    kCounter.reset(world());
    mr = true;
    myCollider.reset(gameObject().get<sb::PolygonCollider>());
    takeOwnParts();
    // -1 is the pose `leave` uses for rolling right, matching the `mr` set above.
    setWalkPose(-1);
}

// Once a frame in effect: the wait is shorter than a frame.
sb::Seq level1bossnew::driveLoop() {
    for (;;) {
        roll(mr, ml);
        co_await sb::wait(0.015);
    }
}

void level1bossnew::onTriggerEnter(const sb::Contact& c) {
    const std::string& tag = c.other->tag;
    if (tag == tags::wtag) hit();
    else if (tag == tags::l && !lm) rest(true);
    else if (tag == tags::r && !rm) rest(false);
    else if (tag == tags::lb && lm) leave(true);
    else if (tag == tags::rb && rm) leave(false);
}

void level1bossnew::hit() {
    const int n = kCounter.raise(world());
    // Hits after the sixth stop here, which keeps `tints[n - 1]` within its six entries and the
    // death from starting twice. Hit 2, for instance, tints yellow and hides r2 and h2.
    if (n > kHits) return;
    const sb::Color tints[] = {red, yellow, blue, orange, pink, black};
    if (auto* s = myrender.get()) s->color = tints[n - 1];
    bosses::hideIndicator({&r1, &r2, &r3, &r4, &r5, &r6}, n);
    bosses::hideIndicator({&h1, &h2, &h3, &h4, &h5, &h6}, n);
    if (n < kHits) return;
    if (auto* o = bossm.get()) o->destroy();
    if (auto* o = fristend.get()) o->destroy();
    startSequence(DelaySomething3());
}

void level1bossnew::rest(bool left) {
    setWalkPose(0);
    moveforce = 0;
    mr = ml = false;
    setAnimatorOn(false);
    isleft = left;
    isright = !left;
    // `leave` does not clear `isleft` and `isright`, which go on naming the last end, so the
    // dropper needs this flag to tell a new rest from an old one.
    if (auto* dropper = bossmanger1.get()) dropper->thistime = true;
}

void level1bossnew::leave(bool right) {
    setWalkPose(right ? -1.f : 1.f);
    mr = right;
    ml = !right;
    // The starting `moveforce` holds only until the first rest; a roll after a rest uses 30.
    moveforce = 30;
    setAnimatorOn(true);
}

void level1bossnew::onCollisionEnter(const sb::Contact& c) {
    switch (ballTouch(*c.other)) {
        case Touch::Air:
            bounceBall(kContact.bounce);
            playDeathSound();
            break;
        case Touch::Ground: pushBall(); break;
        case Touch::None: break;
    }
}

// The boss rolls on meanwhile; the dropper is gone, so it rests for good at
// the next end it reaches.
sb::Seq level1bossnew::DelaySomething3() {
    playDeathSound();
    co_await sb::wait(1);
    // The blasts come at 1, 2 and 3 s and the removal at 4 s. An unset blast object still takes
    // its sound and its second, so the timing stays the same.
    for (sb::Ref<sb::GameObject>* blast : {&blasteffect1, &blasteffect2, &blasteffect3}) {
        if (auto* o = blast->get()) o->show();
        playDeathSound();
        co_await sb::wait(1);
    }
    bosses::winRewards(world(), keys::level15abc);
    if (auto* o = orgzom.get()) o->destroy();
}

// Unlike the sixth hit, this gives no rewards and leaves `bossm` and `fristend` in place; the kill
// is reported to the level manager instead.
void level1bossnew::destroy() {
    if (auto* a = amin.get()) a->setInteger(params::zstate, 2);
    playDeathSound();
    if (auto* a = amin.get()) a->setInteger(params::zstate, 1);
    mr = ml = false;
    enemies::tellLevelManager(world(), "OnHitDestroy");
    startSequence(destroyLater());
}

sb::Seq level1bossnew::destroyLater() {
    co_await sb::wait(0.5);
    if (auto* c = myCollider.get()) c->setEnabled(!c->enabled());
    co_await sb::wait(0.5);
    if (auto* o = orgzom.get()) o->destroy();
}

// --- BossManger ---

void BossManger::describe(sb::Describe<BossManger>& d) {
    d.field("bossl1", &BossManger::bossl1).field("thistime", &BossManger::thistime).field("bomb", &BossManger::bomb)
        .field("t1", &BossManger::t1).field("t2", &BossManger::t2).field("lo", &BossManger::lo)
        .field("ro", &BossManger::ro);
}

void BossManger::start() { startSequence(sides()); }

sb::Seq BossManger::sides() {
    for (;;) {
        co_await sb::wait(kSideTime);
        arm(true);
        co_await sb::wait(kSideTime);
        arm(false);
    }
}

// Just one side is armed after a call; before the first, at 17 s, neither need be, and the boss
// then rests at whichever end it reaches.
void BossManger::arm(bool right) {
    if (auto* o = ro.get()) o->setActive(right);
    if (auto* o = lo.get()) o->setActive(!right);
    if (auto* boss = bossl1.get()) {
        boss->rm = right;
        boss->lm = !right;
    }
}

void BossManger::fixedUpdate() {
    const level1bossnew* boss = bossl1.get();
    if (!boss) return;
    if (boss->isright && thistime) startSequence(drop(t1));
    if (boss->isleft && thistime) startSequence(drop(t2));
}

sb::Seq BossManger::drop(sb::Ref<sb::GameObject> at) {
    // Cleared before the wait, because `fixedUpdate` tests it every step and would otherwise start
    // more drops during that second.
    thistime = false;
    co_await sb::wait(kDropDelay);
    if (const sb::GameObject* point = at.get()) spawnCopy(bomb, point->transform().position());
}
