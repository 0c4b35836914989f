#pragma once
// Two small parts of every boss arena: its music and its ball.
#include "platform/fields.h"

// The arena's own music. On creation it raises the stop key of the chapter's
// music player (slot 0), which then removes itself; on every physics step it
// keeps `mysoundobject` (the scene's music object) switched on.
class bosslevelsound : public sb::ComponentT<bosslevelsound> {
    SB_COMPONENT(bosslevelsound)
public:
    static void describe(sb::Describe<bosslevelsound>& d);
    sb::Ref<sb::GameObject> mysoundobject;

    void awake() override;
    void fixedUpdate() override;
};

// On creation: when "selection" reads 1, switches `player1` on; any other
// choice leaves it as the scene has it.
class boss36 : public sb::ComponentT<boss36> {
    SB_COMPONENT(boss36)
public:
    static void describe(sb::Describe<boss36>& d);
    int selection = 0;
    sb::Ref<sb::GameObject> player1;

    void awake() override;
};
