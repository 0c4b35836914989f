#pragma once
// The score bar: restores "star" when the level restarts at its checkpoint
// and hides its fifteen slots.
#include "platform/fields.h"

class forscorebar : public sb::ComponentT<forscorebar> {
    SB_COMPONENT(forscorebar)
public:
    static void describe(sb::Describe<forscorebar>& d);

    int checkpointvalue = 0;  // "checkpointvalue" at creation
    int counterc1 = 0;        // "counterc1" at creation
    sb::Ref<sb::GameObject> s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14, s15;

    void start() override;
};
