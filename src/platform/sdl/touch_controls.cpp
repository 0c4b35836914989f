/*
 * Describes the buttons' positions, radius and margin as named fields, with lower limits on the
 * two sizes, and registers the component type.
 */
#include "platform/sdl/touch_controls.h"

namespace sb::sdl {

void TouchControls::describe(Describe<TouchControls>& d) {
    d.field("left", &TouchControls::left).field("right", &TouchControls::right).field("jump", &TouchControls::jump)
        .field("radius", &TouchControls::radius, positive("px")).field("margin", &TouchControls::margin, atLeast(0, "px"));
}

SB_REGISTER_COMPONENT(TouchControls);

void registerFrontendComponents() { TouchControls::staticType(); }

}  // namespace sb::sdl
