/*
 * Adds the steps that some patrol zombies need beyond their constant rows: fetching a renderer,
 * mirroring a picture, releasing doors and dropping objects at turns. The base class reaches the
 * last three through the virtual turned and releaseDoors. Each awake here does its own setup first
 * and then passes on to PatrolZombie::awake.
 */
#include "enemies/patrol_zombies.h"

#include "level/names.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(clonezom);
SB_REGISTER_COMPONENT(level2zombie);
SB_REGISTER_COMPONENT(level2zombiestatic);
SB_REGISTER_COMPONENT(zombiscript1);
SB_REGISTER_COMPONENT(zombiscript12);
SB_REGISTER_COMPONENT(clonezom1);
SB_REGISTER_COMPONENT(clonezom3);
SB_REGISTER_COMPONENT(clonezom4);
SB_REGISTER_COMPONENT(clonezom5);
SB_REGISTER_COMPONENT(bombzombie4);
SB_REGISTER_COMPONENT(escript);
SB_REGISTER_COMPONENT(Firezombie);

void clonezom3::describe(sb::Describe<clonezom3>& d) {
    PatrolZombie::describe(d);
    d.field("bomb", &clonezom3::bomb);
}

// The scene's moveforce is overwritten.
void clonezom3::awake() {
    moveforce = 25;
    PatrolZombie::awake();
}

void clonezom4::describe(sb::Describe<clonezom4>& d) {
    PatrolZombie::describe(d);
    d.field("bomb", &clonezom4::bomb).field("myblock", &clonezom4::myblock).field("myblock1", &clonezom4::myblock1);
}

// The two references are tested separately, so a zombie with one door timer still releases it.
void clonezom4::releaseDoors() {
    if (auto* b = myblock.get()) b->myfuction();
    if (auto* b = myblock1.get()) b->myfuction();
}

void bombzombie4::describe(sb::Describe<bombzombie4>& d) {
    PatrolZombie::describe(d);
    d.field("bomb", &bombzombie4::bomb);
}

void escript::describe(sb::Describe<escript>& d) {
    PatrolZombie::describe(d);
    d.field("render", &escript::render);
}

void escript::awake() {
    render.reset(gameObject().get<sb::SpriteRenderer>());
    PatrolZombie::awake();
}

void escript::turned(bool right) {
    if (auto* r = render.get()) r->flipX = right;
}

void Firezombie::describe(sb::Describe<Firezombie>& d) {
    d.field("nleft", &Firezombie::nleft).field("nright", &Firezombie::nright)
        .field("t1", &Firezombie::t1).field("t2", &Firezombie::t2);
    PatrolZombie::describe(d);
    d.field("f1", &Firezombie::f1).field("f2", &Firezombie::f2);
}

// One drop per change of direction, none when the same marker comes twice.
void Firezombie::turned(bool right) {
    // After a first turn at "l", f1 is true and f2 false: another "l" returns early, while the
    // next "r" drops nright at t1 and swaps the flags. They swap even when the place to drop at is
    // not set.
    bool& dropped = right ? f1 : f2;
    if (dropped) return;
    const sb::GameObject* at = (right ? t2 : t1).get();
    if (at) spawnCopy(right ? nleft : nright, at->transform().position());
    f1 = right;
    f2 = !right;
}
