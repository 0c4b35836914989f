#pragma once
// Entering this area makes the camera follow the ball again.
#include "player/camerafollowswitch.h"

class enblefallow : public sb::ComponentT<enblefallow, CameraFollowSwitch> {
    SB_COMPONENT(enblefallow)
public:
    static void describe(sb::Describe<enblefallow>& d) { describeCommon(d); }

protected:
    bool follows() const override { return true; }
};
