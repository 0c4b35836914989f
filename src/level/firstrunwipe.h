#pragma once
// The first-run wipe: on the first launch of an install every saved key is
// removed once, so nothing left behind by an earlier install counts.
#include "platform/fields.h"

class firstrunwipe : public sb::ComponentT<firstrunwipe> {
    SB_COMPONENT(firstrunwipe)
public:
    void awake() override;
};
