#pragma once
// Hands one frame of mapped input to the world: the axis and jump to
// sb::Input, presses to adverts and then to the user interface, Back to the
// pause button.
#include <optional>

#include "platform/sdl/input_mapper.h"

namespace sb {
class World;
class LocalAdService;
}  // namespace sb

namespace sb::sdl {

// The scene's touch buttons: the first active TouchControls, if any.
std::optional<TouchLayout> touchLayoutOf(World& world);

// True when a press at this canvas point would go to a pressable button.
bool widgetTakesPress(World& world, Vec2 point);

// Feeds the world before its frame runs. `ads` may be null.
void feedFrame(World& world, LocalAdService* ads, const FrameInput& in);

}  // namespace sb::sdl
