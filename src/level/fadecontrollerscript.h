#pragma once
// The full-screen fade: its animator's "fadeout" trigger darkens the screen
// before a scene change.
#include "platform/fields.h"
#include "platform/presentation.h"

class fadecontrollerscript : public sb::ComponentT<fadecontrollerscript> {
    SB_COMPONENT(fadecontrollerscript)
public:
    static void describe(sb::Describe<fadecontrollerscript>& d);

    sb::Ref<sb::Animator> myanimator;  // its own animator

    void awake() override;
    void fadeout();
};
