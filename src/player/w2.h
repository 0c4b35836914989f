#pragma once
// Entering this area puts the ball in its falling pose ("pstate" 5).
#include "platform/component.h"

class w2 : public sb::ComponentT<w2> {
    SB_COMPONENT(w2)
public:
    void onTriggerEnter(const sb::Contact& c) override;
};
