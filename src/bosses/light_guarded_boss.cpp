/*
 * Keeps a boss's guard as one latch, `rgoff`, over two light flags, and judges a landing by it.
 * `guardStep` runs every physics step and can only open the guard; `relightNow`, called at once or
 * 0.7 s after a counted stomp, closes it by clearing all three flags. `boss4` counts in the store
 * and leaves the heart to the level manager, while `boss1` counts in a field, copies it to the
 * store and takes hearts itself. `forboss1` poses the ball from flags of its own and shares only
 * the stored hearts with `boss1`.
 */
#include "bosses/light_guarded_boss.h"

#include "enemies/level_manager_calls.h"
#include "level/names.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(boss4);
SB_REGISTER_COMPONENT(boss1);
SB_REGISTER_COMPONENT(forboss1);

// --- LightGuardedBoss ---

void LightGuardedBoss::guardStep() {
    showLights();
    // Nothing here sets `rgoff` back, so a relight has to clear `redoff` and `greenoff` with it;
    // left at 1, they would open the guard again on the next step.
    if (redoff == 1 && greenoff == 1) rgoff = 1;
}

// The arguments are taken by value because the coroutine outlives the call: a reference to the
// default `after` would dangle by the end of the wait. The guard stays open during the wait, so
// another landing in those 0.7 s still goes to `countedStomp`.
sb::Seq LightGuardedBoss::relight(std::string clip, sb::Ref<sb::GameObject> after) {
    playClip(clip);
    co_await sb::wait(0.7);
    relightNow();
    if (auto* o = after.get()) o->destroy();
}

void LightGuardedBoss::playClip(const std::string& clip) {
    if (auto* s = mysoure.get(); s && !clip.empty()) s->playOneShot(clip);
}

void LightGuardedBoss::setState(const char* param, int value) {
    if (auto* a = amin.get()) a->setInteger(param, value);
}

// --- boss4 ---

void boss4::describe(sb::Describe<boss4>& d) {
    using B = boss4;
    d.field("playertrans", &B::playertrans).field("zombietrans", &B::zombietrans).field("mysoure", &B::mysoure)
        .field("mydes", &B::mydes).field("mycontroller", &B::mycontroller).field("myCollider", &B::myCollider)
        .field("player", &B::player).field("playerbody", &B::playerbody).field("amin", &B::amin)
        .field("mybody", &B::mybody).field("mu", &B::mu).field("mn", &B::mn).field("moveforce", &B::moveforce)
        .field("orgzom", &B::orgzom).field("f1", &B::f1).field("f2", &B::f2).field("f3", &B::f3)
        .field("f4", &B::f4).field("f5", &B::f5).field("f6", &B::f6).field("f7", &B::f7)
        .field("rgoff", &B::rgoff).field("lastend", &B::lastend).op("destroy", &B::destroy);
    describeLights(d);
}

void boss4::awake() {
    kCounter.reset(world());
    mu = true;
    takeOwnParts();
    myCollider.reset(gameObject().get<sb::PolygonCollider>());
}

void boss4::fixedUpdate() {
    guardStep();
    roll(mu, mn);
}

void boss4::onTriggerEnter(const sb::Contact& c) {
    if (turnMarker(c.other->tag)) return;
    if (c.other->tag == tags::timercircle) destroy();
}

// Each test reads the ball's ground flag afresh: a guarded landing is both
// bounced and pushed.
void boss4::onCollisionEnter(const sb::Contact& c) {
    if (ballTouch(*c.other) == Touch::None) return;
    // After a counted stomp `rgoff` is still 1, since the relight comes 0.7 s later, so while the
    // ball is in the air neither test below adds a push to it.
    if (!ballOnGround() && guardOpen()) countedStomp();
    if (!ballOnGround() && !guardOpen()) {
        bounceBall(kContact.bounce);
        enemies::tellLevelManager(world(), "OnZombiePush1");
    }
    if (ballOnGround() || !guardOpen()) pushBall();
}

void boss4::countedStomp() {
    bounceBall(kContact.bounce);
    const int n = kCounter.raise(world());
    // The seventh stomp starts no relight, so landings can go on counting while the boss dies;
    // from 8 up they bounce the ball and stop here, and no second death starts.
    if (n > kHits) return;
    bosses::hideIndicator({&f1, &f2, &f3, &f4, &f5, &f6, &f7}, n);
    if (n < kHits) {
        startSequence(relight(mydes));
        return;
    }
    setState(params::zstate, 1);
    startSequence(DelaySomething1());
}

void boss4::destroy() {
    setState(params::zstate, 1);
    playDeathSound();
    startSequence(DelaySomething1());
}

// It rolls on while it dies. The collider goes off rather than being
// toggled, so a boss killed twice stays passable.
sb::Seq boss4::DelaySomething1() {
    playDeathSound();
    enemies::tellLevelManager(world(), "OnHitDestroy");
    co_await sb::wait(0.5);
    if (auto* c = myCollider.get()) c->setEnabled(false);
    co_await sb::wait(0.5);
    if (auto* o = lastend.get()) o->destroy();
    if (auto* o = orgzom.get()) o->destroy();
}

// --- boss1 ---

void boss1::describe(sb::Describe<boss1>& d) {
    using B = boss1;
    d.field("playertrans", &B::playertrans).field("zombietrans", &B::zombietrans).field("mycontroller", &B::mycontroller)
        .field("mysoure", &B::mysoure).field("myclip", &B::myclip).field("mypush", &B::mypush).field("push", &B::push)
        .field("mybombsound", &B::mybombsound).field("f1", &B::f1).field("f2", &B::f2).field("f3", &B::f3)
        .field("f4", &B::f4).field("f5", &B::f5).field("f6", &B::f6).field("zhcounter", &B::zhcounter)
        .field("menuobject", &B::menuobject).field("rgoff", &B::rgoff).field("playerbody", &B::playerbody)
        .field("star", &B::star).field("lives", &B::lives).field("amin", &B::amin).field("mybody", &B::mybody)
        .field("mu", &B::mu).field("mn", &B::mn).field("orgzom", &B::orgzom).field("player", &B::player);
    describeLights(d);
}

void boss1::awake() {
    lives = world().store().getInt(keys::life1);
    mu = true;
    takeOwnParts();
}

// It stands: the markers set its flags, and nothing drives it.
void boss1::fixedUpdate() {
    guardStep();
    // The field is the count that holds: another value in the store is overwritten on the next
    // step, which is why `awake` resets nothing there.
    world().store().setInt(keys::zhcounter, zhcounter);
    bosses::hideIndicator({&f6, &f5, &f4, &f3, &f2, &f1}, zhcounter);
}

void boss1::onCollisionEnter(const sb::Contact& c) {
    switch (ballTouch(*c.other)) {
        case Touch::Air:
            if (guardOpen()) countedStomp();
            else pushAway();
            break;
        case Touch::Ground: pushAway(); break;
        case Touch::None: break;
    }
}

// A stomp adds its star to those of the attempt (they are not replaced by
// its own count, which would lose the stars taken before the fight).
void boss1::countedStomp() {
    bounceBall(kContact.bounce);
    sb::Store& store = world().store();
    ++star;
    store.setInt(keys::star, store.getInt(keys::star) + 1);
    store.setInt(keys::zhcounter, ++zhcounter);
    startSequence(relight(myclip, mybombsound));
    if (zhcounter >= kHits) startSequence(win());
}

// The heart is taken from the hearts as they are now, so one the level
// manager took meanwhile is not given back. The attempt is not ended here:
// the level manager's next push does that.
void boss1::pushAway() {
    const sb::GameObject* ball = playertrans.get();
    if (!ball) return;
    const float own = transform().position().x, theirs = ball->transform().position().x;
    // With both at the same x there is no side to push to, and the touch costs no heart. Otherwise
    // the push points away from the boss: with the boss at x 5 and the ball at 3 it is -3000
    // sideways and 2600 up.
    if (own == theirs) return;
    sb::Store& store = world().store();
    lives = store.getInt(keys::life1) - 1;
    bounceBall({own > theirs ? -kContact.push.x : kContact.push.x, kContact.push.y});
    store.setInt(keys::life1, lives);
    // The guard closes at once here, without the 0.7 s a stomp leaves.
    relightNow();
    playClip(mypush);
    startSequence(removeLater(push));
}

sb::Seq boss1::removeLater(sb::Ref<sb::GameObject> o) {
    co_await sb::wait(0.7);
    if (auto* g = o.get()) g->destroy();
}

sb::Seq boss1::win() {
    setState(params::zstate, 1);
    co_await sb::wait(1);
    if (auto* o = menuobject.get()) o->destroy();
    if (auto* o = orgzom.get()) o->destroy();
}

// --- forboss1 ---

void forboss1::describe(sb::Describe<forboss1>& d) {
    d.field("lives", &forboss1::lives).field("rgoff", &forboss1::rgoff)
        .field("myjumpcondition", &forboss1::myjumpcondition).field("amin", &forboss1::amin)
        .field("impact", &forboss1::impact).field("audioSource", &forboss1::audioSource);
}

void forboss1::awake() {
    audioSource.reset(gameObject().get<sb::AudioSource>());
    amin.reset(gameObject().get<sb::Animator>());
}

void forboss1::update() { lives = world().store().getInt(keys::life1); }

void forboss1::onCollisionEnter(const sb::Contact& c) {
    if (c.other->tag != tags::boss1) return;
    if (myjumpcondition == 0 && rgoff == 1) startSequence(pose(BallPose::bounce, 0.7, BallPose::normal));
    // For flags of 0 and 1 just one of the two tests holds; `myjumpcondition` 2 with `rgoff` 1
    // would meet neither.
    if (myjumpcondition == 1 || rgoff == 0) {
        // `lives` is the copy from the last `update`, so a heart taken during this same contact is
        // not yet missing from it: 2 here means one is left after the push, 1 means none.
        if (lives > 1) {
            startSequence(pose(BallPose::pushed, 0.6, BallPose::recover));
        } else {
            if (auto* a = amin.get()) a->setInteger(params::pstate, BallPose::dying);
            if (auto* s = audioSource.get(); s && !impact.empty()) s->playOneShot(impact);
        }
    }
}

sb::Seq forboss1::pose(int now, double wait, int then) {
    if (auto* a = amin.get()) a->setInteger(params::pstate, now);
    co_await sb::wait(wait);
    if (auto* a = amin.get()) a->setInteger(params::pstate, then);
}
