#pragma once
// The checkpoint object manager: which objects a level attempt switches on,
// those of a fresh start (F1) or those of play after the checkpoint (F2).
#include <vector>

#include "platform/fields.h"

class ObjectManger : public sb::ComponentT<ObjectManger> {
    SB_COMPONENT(ObjectManger)
public:
    static void describe(sb::Describe<ObjectManger>& d);

    int f1 = 0, f2 = 0;  // switch-on pass counters
    int target1 = 0;     // how many of F1 to switch on
    int target2 = 0;     // how many of F2 to switch on
    std::vector<sb::Ref<sb::GameObject>> F1;  // fresh start; configured switched off
    std::vector<sb::Ref<sb::GameObject>> F2;  // after the checkpoint; configured switched off

    void start() override;
    // Switches on the first `target2` objects of F2.
    void C1Active();
};
