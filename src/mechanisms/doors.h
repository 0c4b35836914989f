#pragma once
// Sliding doors and the door timer that a clone zombie opens when it dies.
// In a namespace: the type name `open` would meet the C library's open().
#include "platform/fields.h"

namespace mechanisms {

// Slides between two points: `isopen` 1 toward `t1`, 2 toward `t2`, 0 stays
// still; at most `step` per physics step, stopping at the point.
class open : public sb::ComponentT<open> {
    SB_COMPONENT(open)
public:
    static void describe(sb::Describe<open>& d);
    int isopen = 0;
    sb::Ref<sb::GameObject> t1, t2;
    float step = 10;
    void fixedUpdate() override;
};

// The first time the ball enters its area both doors go to their `t2`;
// `myfuction` sends both to their `t1`.
class blockins1 : public sb::ComponentT<blockins1> {
    SB_COMPONENT(blockins1)
public:
    static void describe(sb::Describe<blockins1>& d);
    bool fristtime = false;  // the ball has come
    sb::Ref<open> myopenscript1, myopenscript2;
    void onTriggerEnter(const sb::Contact& c) override;
    void myfuction();

private:
    void setDoors(int isopen);
};

}  // namespace mechanisms
