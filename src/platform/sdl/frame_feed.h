#pragma once
// Hands one frame of mapped input to the world: the axis and jump to
// sb::Input, presses to adverts and then to the user interface, focus steps
// and Enter to the focus while the screen is a menu (no touch controls) or
// the game is paused, Back to the screen's back button. Losing the window's
// focus in a running level presses its back button: the pause.
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/input_mapper.h"

namespace sb {
class World;
class LocalAdService;
class UiFocus;
}  // namespace sb

namespace sb::sdl {

// The scene's touch buttons: the first active TouchControls, if any.
std::optional<TouchLayout> touchLayoutOf(World& world);

// True when a press at this canvas point would go to a pressable button.
bool widgetTakesPress(World& world, Vec2 point);

// Feeds the world before its frame runs. `ads` may be null. Returns the
// names of the buttons keys or a pad pressed (a recording keeps them so).
std::vector<std::string> feedFrame(World& world, LocalAdService* ads, UiFocus& focus, const FrameInput& in);

}  // namespace sb::sdl
