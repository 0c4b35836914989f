#pragma once
// The jump control's sound: when the ball takes off, the level manager
// plays its jump clip (`Onjump`). A jump pressed in the air, while frozen
// or paused makes no sound, as it makes no jump.
#include "platform/fields.h"
#include "player/catcontrol.h"

class jumpsound : public sb::ComponentT<jumpsound> {
    SB_COMPONENT(jumpsound)
public:
    void update() override;

private:
    sb::Ref<CatControl> ball_;
};
