#pragma once
// The cube zombies `cubezombie1` to `cubezombie4`: rolling patrol zombies
// that take several stomps. Every stomp bounces the ball and counts; the
// zombie changes with each (it shrinks, shows a mark, turns a lamp green,
// changes colour) and most drive harder; only the stomp that completes its
// count kills it. The kills of `cubezombie3` and `cubezombie4` pay two stars
// of their own, and `cubezombie3` works a door as it is hit.
#include "enemies/zombie_rules.h"
#include "mechanisms/doors.h"

class CubeZombie : public PatrolZombie {
public:
    int counter = 0;  // stomps taken

    // The operation "destroy": stops, pays nothing of its own, and goes 1 s later.
    void kill();

protected:
    // Bounces the ball and counts the stomp; the drive goes on and the
    // collider stays, so every later stomp counts too.
    void stomp() override;
    virtual sb::Seq DelaySomething55() = 0;
    // The pose a kill from outside ends in.
    virtual int killedPose() const { return row().contact.deadValue; }
    // The kill: stop, show `pose`, and the death sequence.
    void die(int pose);
    void payTwoStars();
};

// Shrinks and speeds up with each of its first three stomps; the fourth kills.
class cubezombie1 : public sb::ComponentT<cubezombie1, CubeZombie> {
    SB_COMPONENT(cubezombie1)
public:
    static constexpr PatrolRow kRow{.contact = {.push = {2700, 2300}}, .drive = ZombieDrive::Loop, .period = 0.015,
                                    .rolling = true, .walk = ZombieWalkPose::Turning, .blast = nullptr, .hinge = false};
    static void describe(sb::Describe<cubezombie1>& d);
    const PatrolRow& row() const override { return kRow; }

protected:
    sb::Seq DelaySomething55() override;
};

// Shows its mark `kanti` from the first stomp; counts each stomp 0.1 s after
// it and dies at the fourth.
class cubezombie2 : public sb::ComponentT<cubezombie2, CubeZombie> {
    SB_COMPONENT(cubezombie2)
public:
    static constexpr PatrolRow kRow{.contact = {.bounce = {0, 3900}, .push = {2700, 2300}, .deadValue = 1},
                                    .drive = ZombieDrive::Loop, .period = 0.015, .rolling = true,
                                    .blast = nullptr, .hinge = false};
    static void describe(sb::Describe<cubezombie2>& d);
    const PatrolRow& row() const override { return kRow; }

    sb::Ref<sb::GameObject> kanti;  // the mark

    void awake() override;

protected:
    sb::Seq DelaySomething55() override;
};

// Four red lamps turn green one a stomp; each stomp opens its door
// (`isopen` 1) and the kill, at `jumpcounter` stomps, shuts it for good
// (`isopen` 2), removes the lamps and pays two stars.
class cubezombie3 : public sb::ComponentT<cubezombie3, CubeZombie> {
    SB_COMPONENT(cubezombie3)
public:
    static constexpr PatrolRow kRow{.contact = {.bounce = {0, 3700}, .push = {2700, 2300}}, .drive = ZombieDrive::Loop,
                                    .period = 0.015, .rolling = true, .walk = ZombieWalkPose::Turning,
                                    .blast = nullptr, .hinge = false};
    static void describe(sb::Describe<cubezombie3>& d);
    const PatrolRow& row() const override { return kRow; }

    sb::Ref<sb::GameObject> r1, r2, r3, r4;  // red lamps, hidden one a stomp
    sb::Ref<sb::GameObject> g1, g2, g3, g4;  // green lamps, shown one a stomp
    int jumpcounter = 0;                     // stomps that kill
    sb::Ref<mechanisms::open2> myopenscript;

protected:
    sb::Seq DelaySomething55() override;
    int killedPose() const override { return 1; }
};

// Changes colour with each stomp (green, blue, yellow, orange) and dies at
// `jumpcounter` stomps (1 to 5; any other count never dies by stomps) in a
// blast of that count's own colour, paying two stars.
class cubezombie4 : public sb::ComponentT<cubezombie4, CubeZombie> {
    SB_COMPONENT(cubezombie4)
public:
    static constexpr PatrolRow kRow{.contact = {.bounce = {0, 3700}, .push = {2700, 2300}}, .rolling = true,
                                    .walk = ZombieWalkPose::Turning, .blast = nullptr, .hinge = false};
    static void describe(sb::Describe<cubezombie4>& d);
    const PatrolRow& row() const override { return kRow; }

    int jumpcounter = 0;
    sb::Ref<sb::GameObject> blasteffectsgreen, blasteffectsred, blasteffectsblue, blasteffectsyellow,
        blasteffectsorange;
    sb::Color green, yellow, blue, orange;
    sb::Ref<sb::SpriteRenderer> render;  // own, taken at creation

    void awake() override;

protected:
    sb::Seq DelaySomething55() override;
    int killedPose() const override { return 1; }
};
