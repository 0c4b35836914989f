#pragma once
// Small self-contained effects that scenes attach to particle bursts, lights
// and decorations.
#include <cstdint>

#include "platform/fields.h"

// A particle burst that stops emitting and removes its object 0.8 s after it
// starts (a blast shown at a stomp, say).
class spcontroller : public sb::ComponentT<spcontroller> {
    SB_COMPONENT(spcontroller)
public:
    void start() override;

private:
    sb::Seq endBurst();
};

// A light that alternates every 3 s between a green phase, moving towards
// `t2` with `greenlight` shown, and a red phase, moving towards `t1` with
// `redlight` shown; still for `mystartdealy` seconds before the first.
class blankingnew : public sb::ComponentT<blankingnew> {
    SB_COMPONENT(blankingnew)
public:
    static void describe(sb::Describe<blankingnew>& d);
    sb::Ref<sb::GameObject> redlight, greenlight, t1, t2;
    float step = 0;  // distance per physics step
    float mystartdealy = 0;
    bool redl = false, greenl = false;
    void start() override;
    void fixedUpdate() override;

private:
    sb::Seq phases();
};

// Back and forth between where it started and `pointB`, a leg every
// 3 / `control` seconds.
class mb : public sb::ComponentT<mb> {
    SB_COMPONENT(mb)
public:
    static void describe(sb::Describe<mb>& d) { d.field("pointB", &mb::pointB).field("control", &mb::control); }
    sb::Vec2 pointB;
    float control = 1;
    void start() override;
    void update() override;

private:
    void advance();
    sb::Vec2 from_, to_;
    float i_ = 0;
    uint64_t lastFrame_ = UINT64_MAX;
};

// Placeholders scenes carry; they do nothing.
class ghgh : public sb::ComponentT<ghgh> {
    SB_COMPONENT(ghgh)
};
class particalsestem : public sb::ComponentT<particalsestem> {
    SB_COMPONENT(particalsestem)
};
class formusic1 : public sb::ComponentT<formusic1> {
    SB_COMPONENT(formusic1)
};
