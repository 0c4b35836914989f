#pragma once
// Boss minions: patrol zombies (zombie_rules.h) wired to a boss, whose
// death sequence ends by acting on it. Each states its patrol row, the
// fields that link it to its boss and what its death does to the boss
// (`actOnBoss`, run 1 s after the kill, just before it is removed), plus
// any steps of its own at a stomp.
#include "bosses/stop_release.h"
#include "enemies/zombie_rules.h"

class BossMinion : public PatrolZombie {
protected:
    virtual void actOnBoss() = 0;
    void lastSteps() override { actOnBoss(); }
};

// The minions of `bosslevel3`, prepared in its arena and shown one per
// stomp: a stomp hides the minion's `heart` at once; its death wakes the
// boss and gives it back its start markers, `left` and `right`, and hides
// the `antiground` the stop showed.
class StopReleaseMinion : public BossMinion {
public:
    sb::Ref<bosslevel3> boss3;
    sb::Ref<sb::GameObject> left, right, antiground, heart;

    template <class T>
    static void describe(sb::Describe<T>& d) {
        PatrolZombie::describe(d);
        d.field("boss3", &T::boss3).field("left", &T::left).field("right", &T::right)
            .field("antiground", &T::antiground).field("heart", &T::heart);
    }

protected:
    void stomp() override;
    void actOnBoss() override;
};

// Bursts to force 30 for a second after each turn.
class spikezombiescript : public sb::ComponentT<spikezombiescript, StopReleaseMinion> {
    SB_COMPONENT(spikezombiescript)
public:
    static constexpr PatrolRow kRow{.contact = {.lookupDelay = 0.2}, .drive = ZombieDrive::Loop, .period = 0.015,
                                    .walk = ZombieWalkPose::Turning, .burst = TurnBurst::Set30, .hinge = false};
    static void describe(sb::Describe<spikezombiescript>& d) { StopReleaseMinion::describe(d); }
    const PatrolRow& row() const override { return kRow; }
};

// Drives once a frame, no burst.
class level3zombie : public sb::ComponentT<level3zombie, StopReleaseMinion> {
    SB_COMPONENT(level3zombie)
public:
    static constexpr PatrolRow kRow{.contact = {.lookupDelay = 0.2}, .drive = ZombieDrive::Loop, .period = 0.001,
                                    .walk = ZombieWalkPose::Turning, .hinge = false};
    static void describe(sb::Describe<level3zombie>& d) { StopReleaseMinion::describe(d); }
    const PatrolRow& row() const override { return kRow; }
};

// The minion `splitzombie` drops: it starts the way its template says, finds
// its boss on the object tagged "box" and the stop's `antiground` as the
// object tagged "wtag"; its pushes go through OnZombiePush1 (a heart
// without the manager's ground test). It vanishes 0.5 s after the kill and
// wakes the boss 0.5 s later.
class newrightleft : public sb::ComponentT<newrightleft, BossMinion> {
    SB_COMPONENT(newrightleft)
public:
    static constexpr PatrolRow kRow{.contact = {.bounce = {0, 4000}, .push = {4500, 1000}, .pushOp = "OnZombiePush1",
                                                .death = ZombieDeath::Vanish, .lookupDelay = 0.01},
                                    .drive = ZombieDrive::Loop, .period = 0.01, .walk = ZombieWalkPose::FromFlags,
                                    .burst = TurnBurst::Add8, .startsRight = false, .blast = "blasteffects",
                                    .hinge = false};
    static void describe(sb::Describe<newrightleft>& d);
    const PatrolRow& row() const override { return kRow; }

    sb::Ref<sb::GameObject> antiground;  // found at creation
    sb::Ref<splitzombie> boss3;          // found at creation

    void awake() override;

protected:
    void actOnBoss() override;
};
