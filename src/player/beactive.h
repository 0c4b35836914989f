#pragma once
// The ball's death blast: configured switched off; the first time it is
// switched on it shows the blast effect.
#include "platform/fields.h"

class beactive : public sb::ComponentT<beactive> {
    SB_COMPONENT(beactive)
public:
    static void describe(sb::Describe<beactive>& d) { d.field("blasteffect", &beactive::blasteffect); }
    sb::Ref<sb::GameObject> blasteffect;
    void start() override;
};
