/*
 * Runs the bosses that a stomp halts until something calls their resume, and the bombs that make
 * that call for two of them. Contacts come in through the two contact handlers: a stomp clears the
 * drive flags and starts the boss's own stompSequence, which ends in a release or in the win.
 * Blast hits take a separate path, raising a count in the world store that bosslevel4 reads only
 * after a stomp. The drive loop itself never ends, so stopping is purely a matter of the flags it
 * passes on.
 */
#include "bosses/stop_release.h"

#include "enemies/level_manager_calls.h"
#include "level/names.h"
#include "level/spawners.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(bosslevel4);
SB_REGISTER_COMPONENT(bosslevel3);
SB_REGISTER_COMPONENT(splitzombie);
SB_REGISTER_COMPONENT(forboss4bomb);
SB_REGISTER_COMPONENT(zombiebombleft);

namespace {

// These lists are shared by the describe methods below. splitzombie uses describeDrive but writes
// out the rest itself, so a field added to describeBody or describeRow does not reach it.
template <class B>
void describeBody(sb::Describe<B>& d) {
    d.field("playertrans", &B::playertrans).field("zombietrans", &B::zombietrans).field("mysoure", &B::mysoure)
        .field("mydes", &B::mydes).field("mycontroller", &B::mycontroller).field("myCollider", &B::myCollider)
        .field("player", &B::player).field("playerbody", &B::playerbody).field("amin", &B::amin);
}

template <class B>
void describeDrive(sb::Describe<B>& d) {
    d.field("mybody", &B::mybody).field("mu", &B::mu).field("mn", &B::mn).field("mr", &B::mr).field("ml", &B::ml)
        .field("moveforce", &B::moveforce).field("orgzom", &B::orgzom);
}

template <class B>
void describeRow(sb::Describe<B>& d) {
    d.field("z1", &B::z1).field("z2", &B::z2).field("z3", &B::z3).field("z4", &B::z4).field("z5", &B::z5)
        .field("z6", &B::z6).field("left", &B::left).field("right", &B::right).field("antiground", &B::antiground)
        .field("heart", &B::heart).field("fristend", &B::fristend);
}

}  // namespace

// --- StopReleaseBoss ---

void StopReleaseBoss::awake() {
    // The store outlives a single boss object, so without this reset a new boss would begin with
    // an earlier count. A row with no reset key leaves the store untouched.
    if (row().resetKey) world().store().setInt(row().resetKey, 0);
    // With the boss itself as `t1`, releaseMinion spawns at wherever the boss stands at that
    // moment.
    if (row().ownPoint) t1.reset(&gameObject());
    mu = true;
    setWalkPose(-1);
    myCollider.reset(gameObject().get<sb::PolygonCollider>());
    takeOwnParts();
}

// Once a frame in effect: the wait is shorter than a frame.
sb::Seq StopReleaseBoss::driveLoop() {
    for (;;) {
        // The flags are read afresh on each pass, so a stomp takes effect at the next one without
        // ending the loop.
        roll(mu, mn, 1, false);
        co_await sb::wait(0.001);
    }
}

void StopReleaseBoss::onTriggerEnter(const sb::Contact& c) {
    // A contact that startMarker handles ends here and can't also count as a blast hit.
    if (startMarker(c.other->tag)) return;
    if (c.other->tag == tags::bcircule && row().blastKey) blastHit();
}

void StopReleaseBoss::blastHit() {
    // One blast can enter more than once, so entries inside the 1.5 s window are dropped. With
    // entries at 0, 0.5 and 1.6 s, the first and third count.
    if (fristtime) return;
    const int n = bosses::HitCounter{row().blastKey}.raise(world());
    fristtime = true;
    // Only rows that ask for it hide indicators, because in bosslevel3 the same six fields hold
    // minions.
    if (row().blastIndicators) bosses::hideIndicator({&z1, &z2, &z3, &z4, &z5, &z6}, n);
    startSequence(blastGuard());
}

sb::Seq StopReleaseBoss::blastGuard() {
    co_await sb::wait(1.5);
    fristtime = false;
}

void StopReleaseBoss::onCollisionEnter(const sb::Contact& c) {
    switch (ballTouch(*c.other)) {
        case Touch::Air: stomp(); break;
        case Touch::Ground: pushBall(); break;
        case Touch::None: break;
    }
}

// A stopped boss stomped again stops again: another bounce, another release.
void StopReleaseBoss::stomp() {
    // Both flags go false together; `ml` and `mr` are left alone because releaseMinion still needs
    // them to pick its template.
    mu = mn = false;
    setAnimatorOn(false);
    moveforce = 0;
    switch (row().markers) {
        case StopReleaseRow::Markers::DestroyTagged:
            // The pair is looked up at every stomp, since the previous one was destroyed and a
            // bomb has put out a new one since. Either lookup may come back empty.
            left.reset(world().findWithTag(tags::lb));
            right.reset(world().findWithTag(tags::rb));
            if (auto* o = left.get()) o->destroy();
            if (auto* o = right.get()) o->destroy();
            break;
        case StopReleaseRow::Markers::HideOwn:
            // Hidden rather than destroyed, because the minion that wakes this boss shows the same
            // two objects again.
            hide(left);
            hide(right);
            break;
        case StopReleaseRow::Markers::Untouched: break;
    }
    bounceBall(kContact.bounce);
    playDeathSound();
    show(antiground);
    startSequence(stompSequence());
}

// Neither stops the drive nor bounces the ball, yet the sequence it starts still counts as a stomp
// in bosslevel3 and splitzombie.
void StopReleaseBoss::destroy() {
    showDeadPose();
    playDeathSound();
    startSequence(stompSequence());
}

void StopReleaseBoss::releaseMinion() {
    const sb::GameObject* at = t1.get();
    if (!at) return;
    // The two tests are independent: both flags set would give two copies, neither gives none.
    if (ml) spawnCopy(zombieins, at->transform().position());
    if (mr) spawnCopy(zombieins1, at->transform().position());
}

// Nothing clears `winning_`, so the one true answer is spent by the first call. Call it only once
// the limit is met and the win steps follow directly.
bool StopReleaseBoss::beginWin() {
    if (winning_) return false;
    winning_ = true;
    return true;
}

void StopReleaseBoss::invertCollider() {
    // This toggles, so a second call would undo the first; beginWin keeps it to one call per boss.
    if (auto* c = myCollider.get()) c->setEnabled(!c->enabled());
}

// --- bosslevel4 ---

void bosslevel4::describe(sb::Describe<bosslevel4>& d) {
    describeBody(d);
    describeDrive(d);
    d.field("be1", &bosslevel4::be1).field("be2", &bosslevel4::be2).field("be3", &bosslevel4::be3)
        .field("be4", &bosslevel4::be4);
    describeRow(d);
    d.field("zombieins", &bosslevel4::zombieins).field("zombieins1", &bosslevel4::zombieins1)
        .field("t1", &bosslevel4::t1).field("fristtime", &bosslevel4::fristtime).op("destroy", &bosslevel4::destroy);
}

// The win: blasts at 0.5 s steps, the kill at the fourth, removed 3.3 s
// after the stomp with 15 stars.
sb::Seq bosslevel4::stompSequence() {
    // The count is read after this wait, so a blast hit landing meanwhile still matters: at 5 when
    // stomped, a hit 0.5 s later makes it 6 and this stomp wins.
    co_await sb::wait(0.8);
    if (world().store().getInt(keys::boss4counter) < kBlastHits) {
        releaseMinion();
        co_return;
    }
    // Two stomps within the wait can both get this far; the later one leaves here.
    if (!beginWin()) co_return;
    hide(heart);
    hide(fristend);
    showDeadPose();
    // Counted from the stomp, the effects show at 0.8, 1.3 and 1.8 s, `be4` at 2.3 s, and the
    // collider flips at 2.8 s.
    for (const sb::Ref<sb::GameObject>* blast : {&be1, &be2, &be3}) {
        show(*blast);
        co_await sb::wait(0.5);
    }
    show(be4);
    enemies::tellLevelManager(world(), "OnHitDestroy");
    co_await sb::wait(0.5);
    invertCollider();
    co_await sb::wait(0.5);
    bosses::winRewards(world(), nullptr);
    if (auto* o = orgzom.get()) o->destroy();
}

// --- bosslevel3 ---

void bosslevel3::describe(sb::Describe<bosslevel3>& d) {
    describeBody(d);
    describeDrive(d);
    d.field("blasteffect", &bosslevel3::blasteffect);
    describeRow(d);
    d.op("destroy", &bosslevel3::destroy);
}

// Stomps 1 .. 6 each let one prepared minion out; the seventh wins, the
// boss gone 1 s later with 15 stars and ball 3.
sb::Seq bosslevel3::stompSequence() {
    // Raised before any wait, so each stomp works with its own number even when two sequences
    // overlap.
    const int n = bosses::HitCounter{keys::boss3counter}.raise(world());
    const sb::Ref<sb::GameObject>* minions[] = {&z1, &z2, &z3, &z4, &z5, &z6};
    // Count 1 shows `z1` and count 6 shows `z6`; the bounds keep count 7 and above from reading
    // past the array.
    if (n >= 1 && n <= 6) show(*minions[n - 1]);
    // The order of the two tests matters: beginWin must not run below the limit, or the first
    // stomp would use it up and the seventh could not win.
    if (n < kStomps || !beginWin()) co_return;
    hide(heart);
    hide(fristend);
    showDeadPose();
    showBlast();
    enemies::tellLevelManager(world(), "OnHitDestroy");
    co_await sb::wait(0.5);
    invertCollider();
    co_await sb::wait(0.5);
    bosses::winRewards(world(), keys::level45abc);
    if (auto* o = orgzom.get()) o->destroy();
}

// --- splitzombie ---

void splitzombie::describe(sb::Describe<splitzombie>& d) {
    using S = splitzombie;
    d.field("playertrans", &S::playertrans)
        .field("counterforsplitzombie", &S::counterforsplitzombie, sb::atLeast(1, "stomps"))
        .field("maincounter", &S::maincounter).field("zombietrans", &S::zombietrans).field("mysoure", &S::mysoure)
        .field("mydes", &S::mydes).field("mycontroller", &S::mycontroller).field("myCollider", &S::myCollider)
        .field("player", &S::player).field("playerbody", &S::playerbody).field("amin", &S::amin)
        .field("antiground", &S::antiground).field("be1", &S::be1).field("be2", &S::be2);
    describeDrive(d);
    d.field("zombieins", &S::zombieins).field("zombieins1", &S::zombieins1).field("t1", &S::t1)
        .field("fristtime", &S::fristtime).op("destroy", &S::destroy);
}

// Below the limit a minion 0.15 s after the stomp; at it the boss blasts
// twice and is gone 0.95 s after the stomp. No stars.
sb::Seq splitzombie::stompSequence() {
    // Counted before the wait, so stomps close together see each other. From 1 with a limit of 3,
    // stomps at 0 and 0.1 s make it 3 before the first sequence resumes; that one wins and the
    // second stops at beginWin, with no minion released.
    ++maincounter;
    co_await sb::wait(0.15);
    if (maincounter < counterforsplitzombie) {
        releaseMinion();
        co_return;
    }
    if (!beginWin()) co_return;
    // From the stomp: `be1` at 0.15 s, `be2` at 0.35 s, the level manager told at 0.55 s, the
    // collider flipped at 0.75 s.
    showDeadPose();
    show(be1);
    co_await sb::wait(0.2);
    show(be2);
    co_await sb::wait(0.2);
    enemies::tellLevelManager(world(), "OnHitDestroy");
    co_await sb::wait(0.2);
    invertCollider();
    co_await sb::wait(0.2);
    if (auto* o = orgzom.get()) o->destroy();
}

// --- the bomb minions ---

template <class B>
void BossBomb<B>::awake() {
    // With no such object `boss3` keeps the value it had, whereas `antiground` is overwritten by
    // whatever its lookup returns. Both are settled before the base class starts the bomb.
    if (sb::GameObject* box = world().findWithTag(tags::box)) boss3.reset(box->get<B>());
    antiground.reset(world().findWithTag(tags::wtag));
    FuseBomb::awake();
}

template <class B>
void BossBomb<B>::blastOver() {
    if (B* boss = boss3.get()) boss->resume();
    hide(antiground);
    // The copy appears at the template's own position and is switched on explicitly, so the
    // template can stay inactive. bosslevel4 depends on this pair, having destroyed its last one
    // when stomped.
    if (sb::GameObject* markers = leftright.get())
        world().instantiate(*markers, markers->transform().position(), 0.f)->setActive(true);
}

namespace {

template <class T>
void describeBomb(sb::Describe<T>& d) {
    mechanisms::FuseBomb::describe(d);
    d.field("boss3", &T::boss3).field("leftright", &T::leftright).field("antiground", &T::antiground);
}

}  // namespace

void forboss4bomb::describe(sb::Describe<forboss4bomb>& d) { describeBomb(d); }
void zombiebombleft::describe(sb::Describe<zombiebombleft>& d) { describeBomb(d); }
