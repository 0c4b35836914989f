/*
 * Runs a fight whose three components share one store count. A ball touch raises the count at once
 * in boss3, and bosscontrollevel4 and zomhead notice it on their next physics step, where it
 * removes indicators, starts the minions' delays and decides whether the head can be killed. The
 * dying head writes the count in turn, so the way can open from either side. Collision handlers
 * work from field copies of the store values that the physics steps refresh, and everything
 * delayed runs as a sequence beside those steps.
 */
#include "bosses/bump_counter.h"

#include "level/names.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(boss3);
SB_REGISTER_COMPONENT(bosscontrollevel4);
SB_REGISTER_COMPONENT(zomhead);

namespace {

// The arena's drive: (+-force, 0) on the own body and a roll of -+turn
// degrees for each drive flag set. The force and the roll carry their own
// factors here, where the shared drive scales both alike.
void drive(Boss& boss, float force, float turn) {
    // With both flags set the two forces and the two turns cancel out. Without a body the
    // transform still turns.
    auto* body = boss.mybody.get();
    if (boss.mu) {
        if (body) body->addForce({force, 0});
        boss.transform().rotate(-turn);
    }
    if (boss.mn) {
        if (body) body->addForce({-force, 0});
        boss.transform().rotate(turn);
    }
}

// 0 while the game is paused, else 1.
int timeFactor(const sb::World& world) { return world.timeScale() == 0 ? 0 : 1; }

}  // namespace

// --- boss3 ---

void boss3::describe(sb::Describe<boss3>& d) {
    using B = boss3;
    d.field("lag1", &B::lag1).field("lag2", &B::lag2).field("lag3", &B::lag3).field("lag4", &B::lag4)
        .field("lag5", &B::lag5).field("lag6", &B::lag6).field("stopit", &B::stopit).field("f1", &B::f1)
        .field("f2", &B::f2).field("f3", &B::f3).field("f4", &B::f4).field("f5", &B::f5).field("f6", &B::f6)
        .field("fz1", &B::fz1).field("fz2", &B::fz2).field("fz3", &B::fz3).field("fz4", &B::fz4)
        .field("fz5", &B::fz5).field("fz6", &B::fz6).field("zhcounter", &B::zhcounter)
        .field("playerbody", &B::playerbody).field("leftforce", &B::leftforce).field("rightforce", &B::rightforce)
        .field("lives", &B::lives).field("amin", &B::amin).field("mybody", &B::mybody).field("mu", &B::mu)
        .field("mn", &B::mn).field("moveforce", &B::moveforce).field("orgzom", &B::orgzom)
        .field("tscale", &B::tscale).field("mysoure", &B::mysoure).field("mydes", &B::mydes)
        .field("myrender", &B::myrender).field("flash", &B::flash);
}

void boss3::awake() {
    // bosscontrollevel4 clears the same key when it is created; both write 0, so either may come
    // first.
    kCounter.reset(world());
    for (auto* o : {&fz1, &fz2, &fz3, &fz4, &fz5, &fz6}) sb::hide(*o);
    lives = world().store().getInt(keys::life1);
    mu = true;
    amin.reset(gameObject().get<sb::Animator>());
    mybody.reset(gameObject().get<sb::Body>());
    mysoure.reset(gameObject().get<sb::AudioSource>());
    myrender.reset(gameObject().get<sb::SpriteRenderer>());
    stopit = 1;
}

void boss3::fixedUpdate() {
    const sb::Store& store = world().store();
    zhcounter = kCounter.read(world());
    // `stopit` alone decides the force, so clearing it is enough to stop the boss. In the step
    // that clears it below, the force of 30 is already chosen: one last push goes out without a
    // roll, and from the next step both are 0.
    if (stopit == 1) moveforce = kForce;
    if (stopit == 0) moveforce = 0;
    // The first odd count seen while rolling drops that count's leg, shows
    // its object and stops the boss; nothing starts it again.
    const sb::Ref<sb::GameObject>* shown[] = {&fz1, &fz2, &fz3, &fz4, &fz5, &fz6};
    // Count 1 matches i = 0, which drops leg 1 and shows fz1. Count 3 would match i = 1, but by
    // then `stopit` is 0 and the test skips it.
    for (int i = 0; i < 6; ++i) {
        if (zhcounter != 2 * i + 1 || stopit != 1) continue;
        dropLeg(i + 1);
        sb::show(*shown[i]);
        stopit = 0;
    }
    const sb::Ref<sb::GameObject>* row[] = {&f6, &f5, &f4, &f3, &f2, &f1};
    // Count 1 hides f6 and count 11 hides f1; the test is for equality, so even counts leave the
    // row as it is.
    for (int i = 0; i < 6; ++i)
        if (zhcounter == 2 * i + 1) sb::hide(*row[i]);
    leftforce = store.getInt(keys::leftforce);
    rightforce = store.getInt(keys::rightforce);
    lives = store.getInt(keys::life1);
    const double scale = world().timeScale();
    // Only the exact scales 0 and 1 change the factor; at 0.5, say, it keeps its last value.
    if (scale == 0 && lives >= 0) tscale = 0;
    if (scale == 1 && lives >= 0) tscale = 1;
    // The force scales with the time factor, the roll also with `stopit`.
    drive(*this, moveforce * static_cast<float>(tscale), 0.9f * static_cast<float>(tscale * stopit));
}

void boss3::onCollisionEnter(const sb::Contact& c) {
    if (c.other->tag == tags::p) bump(*c.other);
}

// Every touch counts, whatever the ball's ground flag.
void boss3::bump(sb::GameObject& ball) {
    // A null body skips only the forces: the touch still counts and can still cost a heart.
    sb::Body* body = fightBall(&ball);
    if (body) body->addForce(kContact.bounce);
    // The copy goes up together with the store, so a second touch before the next physics step
    // carries on from 1 to 2 instead of writing 1 again.
    zhcounter += 1;
    world().store().setInt(kCounter.key, zhcounter);
    playDeathSound();
    startSequence(flashOnce());
    startSequence(stopLater());
    // The twelfth touch sets the pose and starts the wait for the removal, then runs on into the
    // side push, so it can cost a heart as well.
    if (zhcounter >= kHits) {
        if (auto* a = amin.get()) a->setInteger(params::bl1, 1);
        startSequence(dieLater());
    }
    // The side push: toward the side marker the ball last passed, with a
    // heart taken in the store (the level manager sees it at its next push).
    sb::Store& store = world().store();
    // The side push comes on top of the bounce: with only the left key at 1 the ball gets (-3000,
    // 7100) in total. The two tests are independent, so with both keys at 1 a touch takes two
    // hearts and the sideways parts cancel.
    if (leftforce == 1) {
        lives -= 1;
        if (body) body->addForce({-kContact.push.x, kContact.push.y});
        store.setInt(keys::life1, lives);
    }
    if (rightforce == 1) {
        lives -= 1;
        store.setInt(keys::life1, lives);
        if (body) body->addForce(kContact.push);
    }
}

// Backs up the stop in fixedUpdate: two touches between physics steps take the count from 0 to 2,
// which no odd test matches, and this wait then stops the boss.
sb::Seq boss3::stopLater() {
    co_await sb::wait(kStopDelay);
    stopit = 0;
}

sb::Seq boss3::dieLater() {
    co_await sb::wait(kRemoveDelay);
    sb::destroy(orgzom);
}

sb::Seq boss3::flashOnce() {
    sb::SpriteRenderer* s = myrender.get();
    // Leaving before the counter is raised keeps `flashes_` balanced when there is no renderer.
    if (!s) co_return;
    // Only the first of several overlapping flashes saves the tint; a later one would save the
    // flash colour itself. With touches at 0 and 0.1 s, the end at 0.15 s leaves one flash running
    // and the end at 0.25 s restores the tint.
    if (flashes_++ == 0) restColor_ = s->color;
    s->color = flash;
    co_await sb::wait(kFlashTime);
    if (--flashes_ == 0) {
        if (auto* r = myrender.get()) r->color = restColor_;
    }
}

// --- bosscontrollevel4 ---

void bosscontrollevel4::describe(sb::Describe<bosscontrollevel4>& d) {
    using B = bosscontrollevel4;
    d.field("z2", &B::z2).field("z3", &B::z3).field("z4", &B::z4).field("z5", &B::z5).field("z6", &B::z6)
        .field("myobject", &B::myobject).field("t1", &B::t1).field("t2", &B::t2).field("t3", &B::t3)
        .field("mycounter", &B::mycounter).field("f1", &B::f1).field("f2", &B::f2).field("f3", &B::f3)
        .field("f4", &B::f4).field("f5", &B::f5).field("f6", &B::f6);
}

void bosscontrollevel4::awake() {
    for (auto* z : {&z2, &z3, &z4, &z5, &z6}) sb::hide(*z);
    world().store().setInt(keys::mylagcounter, 0);
    sb::hide(t2);
    sb::hide(t3);
}

// The step of a count runs on every physics step the count holds; its
// repeats find the objects already removed or shown.
void bosscontrollevel4::fixedUpdate() {
    mycounter = world().store().getInt(keys::mylagcounter);
    // Acts on the value held at this step only and does not catch up on values passed in between.
    switch (mycounter) {
        case 1:
            sb::destroy(f6);
            // The flag keeps later steps at count 1 from starting more waits. Once started, a wait
            // no longer depends on the count: z2 and z3 appear even if it has moved on to 2.
            if (!seen1_) startSequence(showLater(3, z2, z3));
            seen1_ = true;
            break;
        case 2: sb::destroy(f5); break;
        case 3:
            sb::destroy(f4);
            if (!seen3_) startSequence(showLater(3, z4, z5));
            seen3_ = true;
            break;
        case 4: sb::destroy(f3); break;
        case 5:
            sb::destroy(f2);
            sb::hide(t1);
            sb::show(t2);
            sb::show(t3);
            if (!seen5_) startSequence(showLater(5, z6, {}));
            seen5_ = true;
            break;
        default:
            // Reached by count 6 or by the 7 the dying head writes. The 0 after a reset also lands
            // in this branch and does nothing.
            if (mycounter > 5) {
                sb::destroy(f1);
                sb::destroy(myobject);
            }
    }
}

// The references are taken by value because the sequence outlives the call that starts it; the
// empty one passed with z6 is a temporary.
sb::Seq bosscontrollevel4::showLater(double delay, sb::Ref<sb::GameObject> a, sb::Ref<sb::GameObject> b) {
    co_await sb::wait(delay);
    sb::show(a);
    sb::show(b);
}

// --- zomhead ---

void zomhead::describe(sb::Describe<zomhead>& d) {
    using B = zomhead;
    d.field("t1", &B::t1).field("t2", &B::t2).field("t3", &B::t3).field("mylagcounter", &B::mylagcounter)
        .field("mystoprotation", &B::mystoprotation).field("customforce", &B::customforce)
        .field("bombcounter1", &B::bombcounter1).field("star", &B::star).field("lives", &B::lives)
        .field("tscale", &B::tscale).field("amin", &B::amin).field("mybody", &B::mybody).field("mu", &B::mu)
        .field("mn", &B::mn).field("moveforce", &B::moveforce).field("orgzom", &B::orgzom)
        .field("mysoure", &B::mysoure).field("mydes", &B::mydes);
}

void zomhead::awake() {
    sb::Store& store = world().store();
    lives = store.getInt(keys::life1);
    amin.reset(gameObject().get<sb::Animator>());
    mybody.reset(gameObject().get<sb::Body>());
    mysoure.reset(gameObject().get<sb::AudioSource>());
    // Only the bomb counter is cleared here; the shared count is cleared by the other two members.
    store.setInt(keys::bombcounter1, 0);
    mu = true;
}

void zomhead::fixedUpdate() {
    const sb::Store& store = world().store();
    bombcounter1 = store.getInt(keys::bombcounter1);
    mylagcounter = store.getInt(keys::mylagcounter);
    star = store.getInt(keys::star);
    lives = store.getInt(keys::life1);
    if (lives > 0) {
        moveforce = kForce;
    } else {
        moveforce = 0;
        mystoprotation = 0;
    }
    tscale = timeFactor(world());
    // `customforce` scales the push but not the roll: at 2 the push is 70 while the turn stays 0.9
    // degrees a step. Left at their defaults of 0, `customforce` and `mystoprotation` give neither
    // push nor turn.
    drive(*this, customforce * moveforce * static_cast<float>(tscale),
          0.9f * static_cast<float>(tscale * mystoprotation));
}

// Harmless and unhurt until a counter passes 5: no bounce, no push. Then the
// next touch kills it for one star.
void zomhead::onCollisionEnter(const sb::Contact& c) {
    if (c.other->tag != tags::p || killed_) return;
    if (mylagcounter <= kOpenAbove && bombcounter1 <= kOpenAbove) return;
    killed_ = true;
    moveforce = 0;
    mystoprotation = 0;
    // This is what holds the dying head: fixedUpdate sets `moveforce` back to 35 while hearts
    // remain, but the product with 0 stays 0.
    customforce = 0;
    world().store().setInt(keys::star, star + 1);
    playDeathSound();
    if (auto* a = amin.get()) a->setInteger(params::bl1, 1);
    startSequence(removal());
}

sb::Seq zomhead::removal() {
    co_await sb::wait(kRemoveDelay);
    // Puts the count above 5 for bosscontrollevel4 even when it was the bomb counter that made the
    // head mortal. It is written before the objects, the head's own among them, are destroyed.
    world().store().setInt(keys::mylagcounter, 7);
    for (auto* o : {&t1, &t2, &t3, &orgzom}) sb::destroy(*o);
}
