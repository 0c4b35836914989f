/*
 * Links patrol zombies to the bosses they wake and lets one of them arm a bomb by dying.
 * PatrolZombie runs the patrol and the death; the overrides here add only the links and the
 * effects on other objects. The bomb carrier works through plain values: its death writes 1 into
 * the block and the bomb, and the bomb checks its own value on later contacts.
 */
#include "enemies/boss_minions.h"

#include "enemies/level_manager_calls.h"
#include "level/names.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(spikezombiescript);
SB_REGISTER_COMPONENT(level3zombie);
SB_REGISTER_COMPONENT(newrightleft);
SB_REGISTER_COMPONENT(zboss1);
SB_REGISTER_COMPONENT(bombzombiescript);
SB_REGISTER_COMPONENT(zombiscript2);

// --- StopReleaseMinion ---

void StopReleaseMinion::stomp() {
    PatrolZombie::stomp();
    if (auto* h = heart.get()) h->hide();
}

void StopReleaseMinion::actOnBoss() {
    // Undoes what the stomp did to bosslevel3. Each link is tested separately, so an unset one
    // skips only its own step.
    if (auto* boss = boss3.get()) boss->resume();
    if (auto* o = left.get()) o->show();
    if (auto* o = right.get()) o->show();
    if (auto* o = antiground.get()) o->hide();
}

// --- newrightleft ---

void newrightleft::describe(sb::Describe<newrightleft>& d) {
    PatrolZombie::describe(d);
    d.field("antiground", &newrightleft::antiground).field("boss3", &newrightleft::boss3);
}

void newrightleft::awake() {
    if (sb::GameObject* box = world().findWithTag(tags::box)) boss3.reset(box->get<splitzombie>());
    antiground.reset(world().findWithTag(tags::wtag));
    PatrolZombie::awake();
}

// No markers to bring back here: splitzombie's row leaves them untouched at a stomp.
void newrightleft::actOnBoss() {
    if (auto* boss = boss3.get()) boss->resume();
    if (auto* o = antiground.get()) o->hide();
}

// --- bombzombiescript ---

void bombzombiescript::describe(sb::Describe<bombzombiescript>& d) {
    PatrolZombie::describe(d);
    d.field("mypass", &bombzombiescript::mypass).field("mydes1", &bombzombiescript::mydes1)
        .field("mybomb", &bombzombiescript::mybomb).field("dong", &bombzombiescript::dong);
}

void bombzombiescript::awake() {
    // Read once, so `mybomb` and `dong` must be set before this runs; a later change is not picked
    // up.
    mypass.reset(mybomb.get() ? mybomb.get()->get<zombiscript2>() : nullptr);
    mydes1.reset(dong.get() ? dong.get()->get<mechanisms::fordongdestroy>() : nullptr);
    PatrolZombie::awake();
}

void bombzombiescript::reportKill() {
    // The block is made ready before the bomb is released, so the bomb can't go off on a block
    // that is not yet breakable.
    if (auto* block = mydes1.get()) block->desvalue = 1;
    if (auto* bomb = mypass.get()) bomb->myvalue = 1;
    PatrolZombie::reportKill();
}

// --- zombiscript2 ---

void zombiscript2::describe(sb::Describe<zombiscript2>& d) {
    d.field("myvalue", &zombiscript2::myvalue).field("fristtime", &zombiscript2::fristtime)
        .field("amin", &zombiscript2::amin).field("mysoure", &zombiscript2::mysoure)
        .field("myclip", &zombiscript2::myclip);
}

void zombiscript2::awake() {
    amin.reset(gameObject().get<sb::Animator>());
    mysoure.reset(gameObject().get<sb::AudioSource>());
}

void zombiscript2::onCollisionEnter(const sb::Contact& c) {
    if (c.other->tag == tags::p) startSequence(blast(true));
    onBlock(*c.other);
}

void zombiscript2::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag == tags::p) startSequence(blast(true));
}

// Also called while a contact lasts, because the bomb may already rest on the block when `myvalue`
// turns 1, and no new contact would begin then.
void zombiscript2::onBlock(const sb::GameObject& other) {
    if (other.tag == tags::dblock && myvalue == 1) startSequence(blast(false));
}

sb::Seq zombiscript2::blast(bool deadly) {
    if (auto* a = amin.get()) a->setInteger(params::bstate, 1);
    // Both kinds of blast share this flag. If the block sets the bomb off and the ball touches it
    // 0.3 s later, "Die" is not sent, and the object still goes 0.6 s after the first start.
    if (!fristtime) {
        if (deadly) enemies::tellLevelManager(world(), "Die");
        if (auto* s = mysoure.get(); s && !myclip.empty()) s->playOneShot(myclip);
        fristtime = true;
    }
    co_await sb::wait(kBlastTime);
    gameObject().destroy();
}
