#pragma once
// Movers that give a body its own will: the two chasers push their body
// toward the ball along x on every physics step and roll it; the hopper
// makes it jump straight up every 2 s. Their owners switch them on and off;
// a chaser finds the ball 0.1 s after it is first switched on.
#include "platform/fields.h"
#include "platform/physics.h"

// One chase step toward `target`: (+-speed, 0) on the mover's own body and a
// roll with it; nothing at the same x or without a target.
void chaseStep(sb::Component& mover, const sb::GameObject* target, float speed);

class aimovetowardplayer : public sb::ComponentT<aimovetowardplayer> {
    SB_COMPONENT(aimovetowardplayer)
public:
    static void describe(sb::Describe<aimovetowardplayer>& d);
    sb::Ref<sb::GameObject> player;
    sb::Ref<sb::Body> playerbody;
    sb::Ref<sb::GameObject> playertrans;  // its x is the target
    float speed = 0;
    bool thistime = false;  // the lookup has run

    void start() override;
    void fixedUpdate() override;

private:
    sb::Seq DelaySomething1();
};

class aimovetowardplayer1 : public sb::ComponentT<aimovetowardplayer1> {
    SB_COMPONENT(aimovetowardplayer1)
public:
    static void describe(sb::Describe<aimovetowardplayer1>& d);
    sb::Ref<sb::GameObject> player;
    sb::Ref<sb::Body> playerbody;
    sb::Ref<sb::GameObject> playertrans;
    float speed = 0;
    bool mybool = false;  // the lookup has run

    void start() override;
    void fixedUpdate() override;
    // One chase step, once the lookup has run.
    void myfallow();

private:
    sb::Seq DelaySomething();
};

class aimovetowardplayer2 : public sb::ComponentT<aimovetowardplayer2> {
    SB_COMPONENT(aimovetowardplayer2)
public:
    static void describe(sb::Describe<aimovetowardplayer2>& d);
    int speed = 0;  // upward force of each hop

    void start() override;

private:
    sb::Seq hops();
};
