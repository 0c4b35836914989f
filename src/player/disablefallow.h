#pragma once
// Entering this area stops the camera where it is.
#include "player/camerafollowswitch.h"

class disablefallow : public sb::ComponentT<disablefallow, CameraFollowSwitch> {
    SB_COMPONENT(disablefallow)
public:
    static void describe(sb::Describe<disablefallow>& d) { describeCommon(d); }

protected:
    bool follows() const override { return false; }
};
