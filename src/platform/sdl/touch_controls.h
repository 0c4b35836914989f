#pragma once
// The on-screen controls of a level: left, right and jump buttons. A scene
// that holds this component shows them; menus leave it out. Positions are
// canvas pixels (1280x720, origin top-left).
#include "platform/component.h"
#include "platform/fields.h"

namespace sb::sdl {

class TouchControls : public ComponentT<TouchControls> {
    SB_COMPONENT(TouchControls)
public:
    static void describe(Describe<TouchControls>& d);
    Vec2 left{120, 610};
    Vec2 right{320, 610};
    Vec2 jump{1160, 610};
    float radius = 80;      // drawn size of each button
    float margin = 60;      // extra reach of a touch around each button
};

// Registers the front end's components so scenes can name them.
void registerFrontendComponents();

}  // namespace sb::sdl
