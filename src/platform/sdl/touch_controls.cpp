#include "platform/sdl/touch_controls.h"

namespace sb::sdl {

void TouchControls::describe(Describe<TouchControls>& d) {
    d.field("left", &TouchControls::left).field("right", &TouchControls::right).field("jump", &TouchControls::jump)
        .field("radius", &TouchControls::radius).field("margin", &TouchControls::margin);
}

SB_REGISTER_COMPONENT(TouchControls);

void registerFrontendComponents() { TouchControls::staticType(); }

}  // namespace sb::sdl
