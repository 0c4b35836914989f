#pragma once
// Sliding doors, the timers that shut and open them, and the lift.
// In a namespace: the type name `open` would meet the C library's open().
#include <string>

#include "platform/fields.h"
#include "platform/physics.h"
#include "platform/presentation.h"

namespace mechanisms {

// Slides between two points: `isopen` 1 toward `t1`, 2 toward `t2`, 0 stays
// still; at most `step` a move, stopping at the point. Switches and timers
// write `isopen`. A kinematic door moves by velocity, so what rests on it is
// carried. `movesound` plays on the door's sound source each time it sets
// off toward a point it is not at.
class SlidingDoor : public sb::Component {
public:
    static constexpr const char* kTypeName = "sliding door (open, open1 or open2)";
    int isopen = 0;
    sb::Ref<sb::GameObject> t1, t2;
    float step = 10;
    std::string movesound;

    template <class T>
    static void describe(sb::Describe<T>& d) {
        d.field("isopen", &T::isopen).field("t1", &T::t1).field("t2", &T::t2).field("step", &T::step)
            .field("movesound", &T::movesound);
    }

protected:
    void slide();

private:
    int heading_ = 0;  // the target of the last move, for the sound
};

// Moves on every physics step.
class open : public sb::ComponentT<open, SlidingDoor> {
    SB_COMPONENT(open)
public:
    static void describe(sb::Describe<open>& d) { SlidingDoor::describe(d); }
    void fixedUpdate() override { slide(); }
};

// Moves on every rendered frame.
class open1 : public sb::ComponentT<open1, SlidingDoor> {
    SB_COMPONENT(open1)
public:
    static void describe(sb::Describe<open1>& d) { SlidingDoor::describe(d); }
    void update() override { slide(); }
};

class open2 : public sb::ComponentT<open2, SlidingDoor> {
    SB_COMPONENT(open2)
public:
    static void describe(sb::Describe<open2>& d) { SlidingDoor::describe(d); }
    void fixedUpdate() override { slide(); }
};

// Door timers: the first time the ball enters their area both doors go to
// their `t2`; `blockins` sends them back to `t1` after `mydealy` seconds
// (and hides `bombstop` as they go), `blockins1` when `myfuction` is called
// (the door-keeper zombie does it when its bomb has gone off).
class DoorTimer : public sb::Component {
public:
    bool fristtime = false;  // the ball has come
    sb::Ref<SlidingDoor> myopenscript1, myopenscript2;

    void onTriggerEnter(const sb::Contact& c) override;

protected:
    virtual void shut() { setDoors(2); }
    void setDoors(int isopen);
};

class blockins : public sb::ComponentT<blockins, DoorTimer> {
    SB_COMPONENT(blockins)
public:
    static void describe(sb::Describe<blockins>& d);
    int mydealy = 0;  // whole seconds the doors stay shut
    sb::Ref<sb::GameObject> bombstop;

protected:
    void shut() override;

private:
    sb::Seq reopen();
};

class blockins1 : public sb::ComponentT<blockins1, DoorTimer> {
    SB_COMPONENT(blockins1)
public:
    static void describe(sb::Describe<blockins1>& d);
    void myfuction() { setDoors(1); }
};

// The lift: resting on its lower marker "e1" it rises after 1 s (kinematic)
// toward `t1` by at most `step` a physics step; at its upper marker "e2" it
// turns dynamic again, falls back onto "e1" and starts again.
class news : public sb::ComponentT<news, sb::Component> {
    SB_COMPONENT(news)
public:
    static void describe(sb::Describe<news>& d);
    bool fristtime = false;  // moving up
    sb::Ref<sb::GameObject> t1;
    float step = 0;
    sb::Ref<sb::Body> mybody;

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(const sb::Contact& c) override;

private:
    sb::Seq rise();
};

}  // namespace mechanisms
