#include "enemies/boss_minions.h"

#include "level/names.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(spikezombiescript);
SB_REGISTER_COMPONENT(level3zombie);
SB_REGISTER_COMPONENT(newrightleft);

// --- StopReleaseMinion ---

void StopReleaseMinion::stomp() {
    PatrolZombie::stomp();
    if (auto* h = heart.get()) h->hide();
}

void StopReleaseMinion::actOnBoss() {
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

void newrightleft::actOnBoss() {
    if (auto* boss = boss3.get()) boss->resume();
    if (auto* o = antiground.get()) o->hide();
}
