/*
 * Runs a boss that counts its own hits and hands that fall at a given count. The boss keeps the
 * count in its field and copies it to the store, where the hands read it; nothing flows back from
 * the store to the boss. Each hit also starts a delayed check that ends the fight once enough hits
 * are in.
 */
#include "bosses/hand_boss.h"

#include "level/names.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(boss2);
SB_REGISTER_COMPONENT(handdestroy);
SB_REGISTER_COMPONENT(handdestroy1);

// --- boss2 ---

void boss2::describe(sb::Describe<boss2>& d) {
    using B = boss2;
    d.field("mysoure", &B::mysoure).field("myclip", &B::myclip).field("f1", &B::f1).field("f2", &B::f2)
        .field("f3", &B::f3).field("f4", &B::f4).field("f5", &B::f5).field("f6", &B::f6)
        .field("zhcounter", &B::zhcounter, sb::range(0, B::kHits, "hits"))
        .field("mylevelcontrol", &B::mylevelcontrol).field("player", &B::player)
        .field("playerbody", &B::playerbody).field("star", &B::star).field("lives", &B::lives)
        .field("amin", &B::amin).field("mybody", &B::mybody).field("mu", &B::mu).field("mn", &B::mn)
        .field("moveforce", &B::moveforce).field("myjumpc", &B::myjumpc).field("orgzom", &B::orgzom)
        .field("tscale", &B::tscale);
}

// Its ball is the configured `player`; only its body is taken, 1 s on.
void boss2::awake() {
    mysoure.reset(gameObject().get<sb::AudioSource>());
    lives = world().store().getInt(keys::life1);
    mu = true;
    amin.reset(gameObject().get<sb::Animator>());
    mybody.reset(gameObject().get<sb::Body>());
    startSequence(takeBallBody());
}

sb::Seq boss2::takeBallBody() {
    co_await sb::wait(kContact.lookupDelay);
    sb::GameObject* ball = player.get();
    // Until this runs, bounceBall falls back on the body of the touching ball.
    playerbody.reset(ball ? ball->get<sb::Body>() : nullptr);
}

void boss2::fixedUpdate() {
    sb::Store& store = world().store();
    // Written on every step, so the field wins over the 0 the hands store at their creation.
    store.setInt(keys::zhcounter, zhcounter);
    bosses::hideIndicator({&f6, &f5, &f4, &f3, &f2, &f1}, zhcounter);
    star = store.getInt(keys::star);
    lives = store.getInt(keys::life1);
    myjumpc = store.getInt(keys::isground);
    const double timeScale = world().timeScale();
    if (timeScale == 0 && lives >= 0) tscale = 0;
    if (timeScale == 1 && lives >= 0) tscale = 1;
    roll(mu, mn, static_cast<float>(tscale));
}

void boss2::onCollisionEnter(const sb::Contact& c) {
    // Uses the ground key as copied at the last physics step; any value but 0 makes the touch
    // count for nothing.
    if (c.other->tag != tags::p || myjumpc != 0) return;
    bounceBall(kContact.bounce, c.other);
    sb::Store& store = world().store();
    store.setInt(keys::star, ++star);
    store.setInt(keys::zhcounter, ++zhcounter);
    if (auto* s = mysoure.get(); s && !myclip.empty()) s->playOneShot(myclip);
    startSequence(DelaySomething1());
}

sb::Seq boss2::DelaySomething1() {
    co_await sb::wait(0.4);
    // The count is read after the wait, so hits landing within those 0.4 s are included. From the
    // deciding hit to the removal it takes 0.4 + 0.7 = 1.1 s.
    if (zhcounter < kHits) co_return;
    if (auto* a = amin.get()) a->setInteger(params::zstate, 1);
    co_await sb::wait(0.7);
    if (auto* o = mylevelcontrol.get()) o->destroy();
    if (auto* o = orgzom.get()) o->destroy();
}

// --- the hands ---

void handdestroy::describe(sb::Describe<handdestroy>& d) {
    d.field("fhand", &handdestroy::fhand).field("zhcounter", &handdestroy::zhcounter).field("amin", &handdestroy::amin);
}

void handdestroy1::describe(sb::Describe<handdestroy1>& d) {
    d.field("shand", &handdestroy1::shand).field("zhcounter", &handdestroy1::zhcounter)
        .field("amin", &handdestroy1::amin);
}

void BossHand::awake() {
    amin.reset(gameObject().get<sb::Animator>());
    // The hands clear the shared key; the boss itself does not.
    world().store().setInt(keys::zhcounter, 0);
}

void BossHand::fixedUpdate() {
    zhcounter = world().store().getInt(keys::zhcounter);
    // The count can stay at this value for many steps, so `falling_` lets the fall start once. A
    // count that skips the value between two steps does not start it.
    if (zhcounter != fallsAt() || falling_) return;
    falling_ = true;
    startSequence(fall());
}

sb::Seq BossHand::fall() {
    if (auto* a = amin.get()) a->setInteger(params::hand, 1);
    co_await sb::wait(1);
    if (auto* o = hand()) o->destroy();
}
