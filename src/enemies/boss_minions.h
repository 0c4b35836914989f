#pragma once
// Boss minions: patrol zombies (zombie_rules.h) wired to a boss, whose
// death sequence ends by acting on it. Each states its patrol row, the
// fields that link it to its boss and what its death does to the boss
// (`actOnBoss`, run 1 s after the kill, just before it is removed), plus
// any steps of its own at a stomp. Here too: the bomb carrier and the bomb
// it carries.
#include "bosses/leg_boss.h"
#include "bosses/stop_release.h"
#include "enemies/zombie_rules.h"
#include "mechanisms/bomb_targets.h"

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

// The leg boss's minion, let loose at each counted stomp: a rolling walker
// whose death, by a stomp or a "timercircle", rolls `myboss` again.
class zboss1 : public sb::ComponentT<zboss1, BossMinion> {
    SB_COMPONENT(zboss1)
public:
    static constexpr PatrolRow kRow{.contact = {.push = {2700, 2300}, .deadValue = 1, .lookupDelay = 0.5},
                                    .drive = ZombieDrive::Loop, .period = 0.015, .rolling = true,
                                    .timercircle = true, .blast = nullptr, .hinge = false};
    static void describe(sb::Describe<zboss1>& d) {
        PatrolZombie::describe(d);
        d.field("myboss", &zboss1::myboss);
    }
    const PatrolRow& row() const override { return kRow; }

    sb::Ref<bossno1> myboss;

protected:
    void actOnBoss() override {
        if (auto* boss = myboss.get()) boss->stopit = 1;
    }
};

class zombiscript2;

// Rolls with a bomb the scene hangs on it (`mybomb`). Its death, by a stomp
// or a "timercircle", first makes the block `dong` breakable by a bomb and
// releases the bomb, which then blows up on the block and breaks it as soon
// as it touches it.
class bombzombiescript : public sb::ComponentT<bombzombiescript, PatrolZombie> {
    SB_COMPONENT(bombzombiescript)
public:
    static constexpr PatrolRow kRow{.contact = {.push = {2700, 2300}, .deadValue = 1},
                                    .drive = ZombieDrive::Loop, .period = 0.015, .rolling = true,
                                    .timercircle = true, .blast = nullptr, .hinge = false};
    static void describe(sb::Describe<bombzombiescript>& d);
    const PatrolRow& row() const override { return kRow; }

    sb::Ref<zombiscript2> mypass;                 // the bomb's, taken at creation
    sb::Ref<mechanisms::fordongdestroy> mydes1;   // the block's, taken at creation
    sb::Ref<sb::GameObject> mybomb, dong;

    void awake() override;

protected:
    void reportKill() override;
};

// The carried bomb. The ball touching it blows it up and ends the attempt
// (once); once released (`myvalue` 1) it blows up harmlessly on a "dblock"
// object, at the first contact and again on every step the contact lasts.
// Either way it plays `myclip` the first time and goes 0.6 s after each start.
class zombiscript2 : public sb::ComponentT<zombiscript2> {
    SB_COMPONENT(zombiscript2)
public:
    static constexpr double kBlastTime = 0.6;
    static void describe(sb::Describe<zombiscript2>& d);
    int myvalue = 0;         // 1 once the carrier has died
    bool fristtime = false;  // it has gone off once
    sb::Ref<sb::Animator> amin;
    sb::Ref<sb::AudioSource> mysoure;
    std::string myclip;      // the blast sound

    void awake() override;
    void onCollisionEnter(const sb::Contact& c) override;
    void onCollisionStay(const sb::Contact& c) override { onBlock(*c.other); }
    void onTriggerEnter(const sb::Contact& c) override;

private:
    void onBlock(const sb::GameObject& other);
    sb::Seq blast(bool deadly);
};
