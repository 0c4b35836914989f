#pragma once
// Shared part of the trigger areas that stop or restart the camera following
// the ball.
#include "platform/fields.h"

class CameraFollowSwitch : public sb::Component {
public:
    sb::Ref<sb::GameObject> Object1;  // the camera, tagged "MainCamera"

    void awake() override;
    void onTriggerEnter(const sb::Contact& c) override;

protected:
    template <class T>
    static void describeCommon(sb::Describe<T>& d) { d.field("Object1", &T::Object1); }
    // What entering the area does to the camera's following.
    virtual bool follows() const = 0;
};
