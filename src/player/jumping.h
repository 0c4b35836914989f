#pragma once
// Watches the arena hit counter "mylagcounter": at 7 (the head boss is dead)
// it writes "isground" = 0, which makes every touch of the chasing enemies a stomp.
#include "platform/fields.h"

class jumping : public sb::ComponentT<jumping> {
    SB_COMPONENT(jumping)
public:
    static void describe(sb::Describe<jumping>& d) { d.field("mylagcounter", &jumping::mylagcounter); }
    int mylagcounter = 0;  // copy of "mylagcounter"
    void awake() override;
    void fixedUpdate() override;
};
