#pragma once
// The level end: the ball entering it completes the level, once.
#include "platform/fields.h"

class mylevelcontrol : public sb::ComponentT<mylevelcontrol> {
    SB_COMPONENT(mylevelcontrol)
public:
    static void describe(sb::Describe<mylevelcontrol>& d);

    bool thistime = false;  // the level end was reached

    void onTriggerEnter(const sb::Contact& c) override;
};
