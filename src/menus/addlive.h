#pragma once
// Holds the lives at five in a scene opened with none left: it reads
// "totallives" when created and, if that was 0, writes 5 on every physics
// step, undoing any decrease made meanwhile.
#include "platform/fields.h"

class addlive : public sb::ComponentT<addlive> {
    SB_COMPONENT(addlive)
public:
    static void describe(sb::Describe<addlive>& d) { d.field("gettotallives", &addlive::gettotallives); }
    int gettotallives = 0;  // the count read at creation
    void awake() override;
    void fixedUpdate() override;
};
