#pragma once
// Entering this area puts the ball in its floating pose ("pstate" 4).
#include "platform/component.h"

class w1 : public sb::ComponentT<w1> {
    SB_COMPONENT(w1)
public:
    void onTriggerEnter(const sb::Contact& c) override;
};
