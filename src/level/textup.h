#pragma once
// Gliding text: moves toward a target point by a fixed step per physics step;
// its button operation opens the main menu.
#include "platform/fields.h"

class textup : public sb::ComponentT<textup> {
    SB_COMPONENT(textup)
public:
    static void describe(sb::Describe<textup>& d);

    sb::Ref<sb::GameObject> s1;  // target point
    float step = 0;              // distance per physics step

    void fixedUpdate() override;
    void mylevel();
};
