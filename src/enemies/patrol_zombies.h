#pragma once
// The patrol zombies: the plain walker `clonezom` and its variants. Each
// states its row over the family rules of zombie_rules.h (values left out
// are clonezom's: bounce (0, 3550), push (4500, 1500) with OnZombiePush,
// "zstate" 2, the standard death, ball lookup after 1 s, a force on every
// physics step) and its own extra steps.
#include "enemies/zombie_rules.h"
#include "mechanisms/doors.h"

// Walks between the markers, pushes on the ground, dies to a stomp.
class clonezom : public sb::ComponentT<clonezom, PatrolZombie> {
    SB_COMPONENT(clonezom)
public:
    static constexpr PatrolRow kRow{.contact = {}, .walk = ZombieWalkPose::Turning};
    const PatrolRow& row() const override { return kRow; }
};

class level2zombie : public sb::ComponentT<level2zombie, PatrolZombie> {
    SB_COMPONENT(level2zombie)
public:
    static constexpr PatrolRow kRow{.contact = {}, .walk = ZombieWalkPose::Turning, .hinge = false};
    const PatrolRow& row() const override { return kRow; }
};

// Stands where it is placed; markers mean nothing to it.
class level2zombiestatic : public sb::ComponentT<level2zombiestatic, PatrolZombie> {
    SB_COMPONENT(level2zombiestatic)
public:
    static constexpr PatrolRow kRow{.contact = {}, .drive = ZombieDrive::None, .markers = false, .direction = false,
                                    .hinge = false};
    const PatrolRow& row() const override { return kRow; }
};

class zombiscript1 : public sb::ComponentT<zombiscript1, PatrolZombie> {
    SB_COMPONENT(zombiscript1)
public:
    static constexpr PatrolRow kRow{.contact = {.push = {2700, 2300}, .deadValue = 1},
                                    .rolling = true, .blast = "blasteffects", .hinge = false};
    const PatrolRow& row() const override { return kRow; }
};

// Also dies on entering a "timercircle" area.
class zombiscript12 : public sb::ComponentT<zombiscript12, PatrolZombie> {
    SB_COMPONENT(zombiscript12)
public:
    static constexpr PatrolRow kRow{.contact = {.push = {2700, 2300}, .deadValue = 1},
                                    .drive = ZombieDrive::Loop, .period = 0.015, .rolling = true,
                                    .timercircle = true, .blast = nullptr, .hinge = false};
    const PatrolRow& row() const override { return kRow; }
};

// Never moves by itself; a stomp switches its hinge off.
class clonezom1 : public sb::ComponentT<clonezom1, PatrolZombie> {
    SB_COMPONENT(clonezom1)
public:
    static constexpr PatrolRow kRow{.contact = {.push = {2700, 2300}}, .drive = ZombieDrive::None, .markers = false};
    const PatrolRow& row() const override { return kRow; }
};

// Costs two hearts, drops a bomb when it dies, and always drives with force 25.
class clonezom3 : public sb::ComponentT<clonezom3, PatrolZombie> {
    SB_COMPONENT(clonezom3)
public:
    static constexpr PatrolRow kRow{.contact = {.bounce = {0, 4000}, .push = {4500, 1000}, .pushOp = "OnZombiePush2",
                                                .death = ZombieDeath::BombDrop, .lookupDelay = 0.01},
                                    .walk = ZombieWalkPose::Turning, .startsRight = false,
                                    .blast = "blasteffects", .hinge = false};
    static void describe(sb::Describe<clonezom3>& d);
    const PatrolRow& row() const override { return kRow; }
    clonezom3() { moveforce = 25; }
    void awake() override;
};

// As clonezom3, and 3 s after its bomb drops it opens the doors of two door
// timers; the hidden zombie stays in the scene.
class clonezom4 : public sb::ComponentT<clonezom4, PatrolZombie> {
    SB_COMPONENT(clonezom4)
public:
    static constexpr PatrolRow kRow{.contact = {.bounce = {0, 4000}, .push = {4500, 1000}, .pushOp = "OnZombiePush2",
                                                .death = ZombieDeath::BombDropAndDoors, .lookupDelay = 0.01},
                                    .walk = ZombieWalkPose::Turning, .startsRight = false,
                                    .blast = "blasteffects", .hinge = false};
    static void describe(sb::Describe<clonezom4>& d);
    const PatrolRow& row() const override { return kRow; }

    sb::Ref<mechanisms::blockins1> myblock, myblock1;

protected:
    void releaseDoors() override;
};

// Stands still in its standing pose.
class clonezom5 : public sb::ComponentT<clonezom5, PatrolZombie> {
    SB_COMPONENT(clonezom5)
public:
    static constexpr PatrolRow kRow{.contact = {}, .drive = ZombieDrive::None, .walk = ZombieWalkPose::Standing,
                                    .markers = false, .blast = nullptr, .hinge = false};
    const PatrolRow& row() const override { return kRow; }
};

// Pushes through the manager's push that skips its own ground test, drops
// a bomb when it dies, and speeds up by 8 for a second after each turn.
class bombzombie4 : public sb::ComponentT<bombzombie4, PatrolZombie> {
    SB_COMPONENT(bombzombie4)
public:
    static constexpr PatrolRow kRow{.contact = {.bounce = {0, 4000}, .push = {4500, 1000}, .pushOp = "OnZombiePush1",
                                                .death = ZombieDeath::BombDrop, .lookupDelay = 0.01},
                                    .drive = ZombieDrive::Loop, .period = 0.01, .walk = ZombieWalkPose::FromFlags,
                                    .burst = TurnBurst::Add8, .startsRight = false, .blast = "blasteffects",
                                    .hinge = false};
    static void describe(sb::Describe<bombzombie4>& d);
    const PatrolRow& row() const override { return kRow; }
};

// Glides at a set speed and height, its picture mirrored while it goes right.
class escript : public sb::ComponentT<escript, PatrolZombie> {
    SB_COMPONENT(escript)
public:
    static constexpr PatrolRow kRow{.contact = {.push = {2700, 2300}, .deadPose = params::opo, .deadValue = 1,
                                                .death = ZombieDeath::Short},
                                    .drive = ZombieDrive::VelocityLoop, .period = 0.015, .collider = false,
                                    .blast = nullptr, .hinge = false, .destroyOp = false};
    static void describe(sb::Describe<escript>& d);
    const PatrolRow& row() const override { return kRow; }

    sb::Ref<sb::SpriteRenderer> render;  // own, taken at creation
    void awake() override;

protected:
    void turned(bool right) override;
};

// Leaves an object behind at each change of direction: `nleft` at `t2`
// when turned at "l", `nright` at `t1` when turned at "r".
class Firezombie : public sb::ComponentT<Firezombie, PatrolZombie> {
    SB_COMPONENT(Firezombie)
public:
    static constexpr PatrolRow kRow{.contact = {.push = {2700, 2300}, .deadValue = 1},
                                    .drive = ZombieDrive::Loop, .period = 0.015, .rolling = true,
                                    .blast = nullptr, .hinge = false, .destroyOp = false};
    static void describe(sb::Describe<Firezombie>& d);
    const PatrolRow& row() const override { return kRow; }

    sb::Ref<sb::GameObject> nleft, nright;  // templates to drop
    sb::Ref<sb::GameObject> t1, t2;         // where they appear
    bool f1 = false;  // the last drop was made at "l"
    bool f2 = false;  // ... at "r"

protected:
    void turned(bool right) override;
};
