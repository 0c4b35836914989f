#pragma once
// Holds one animator parameter of another object at a value, for the test
// scene that shows every pose of the balls and zombies side by side.
#include <string>

#include "platform/fields.h"

class posepreview : public sb::ComponentT<posepreview> {
    SB_COMPONENT(posepreview)
public:
    static void describe(sb::Describe<posepreview>& d);
    sb::Ref<sb::GameObject> target;  // the posed object; its animator shows the pose
    std::string parameter;
    float value = 0;
    bool whole = true;  // an integer parameter; false: a float
    void update() override;
};
