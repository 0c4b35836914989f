#pragma once
// Bomb droppers: the first time the ball enters their area they create
// bombs from templates kept hidden in the scene, then never again.
#include "mechanisms/doors.h"
#include "platform/fields.h"

namespace mechanisms {

class BombDropper : public sb::Component {
public:
    bool fristtime = false;  // has dropped

    void onTriggerEnter(const sb::Contact& c) override;

protected:
    virtual void drop() = 0;
};

// One `bomb` at `t`.
class bombintintite : public sb::ComponentT<bombintintite, BombDropper> {
    SB_COMPONENT(bombintintite)
public:
    static void describe(sb::Describe<bombintintite>& d);
    sb::Ref<sb::GameObject> bomb, t;

protected:
    void drop() override;
};

// `bomb1` at `t1` and `bomb2` at `t2`.
class bombintintite1 : public sb::ComponentT<bombintintite1, BombDropper> {
    SB_COMPONENT(bombintintite1)
public:
    static void describe(sb::Describe<bombintintite1>& d);
    sb::Ref<sb::GameObject> bomb1, bomb2, t1, t2;

protected:
    void drop() override;
};

// Slides both doors to their `t2`, drops `bomb` at `t`, and sends the doors
// back to their `t1` `mydealy` seconds later.
class bombintintite2 : public sb::ComponentT<bombintintite2, BombDropper> {
    SB_COMPONENT(bombintintite2)
public:
    static void describe(sb::Describe<bombintintite2>& d);
    int mydealy = 0;  // whole seconds
    sb::Ref<sb::GameObject> bomb, t;
    sb::Ref<SlidingDoor> myopenscript1, myopenscript2;

protected:
    void drop() override;

private:
    void setDoors(int isopen);
    sb::Seq reopen();
};

}  // namespace mechanisms
