#pragma once
// How the game's animator parameter values show on screen: a table from a
// parameter value to the picture variant, tint, squash or spin an object
// draws with.
#include <string>
#include <vector>

#include "platform/looks.h"

namespace looks {

// The look of `sprite` under the animator's current values (nullptr: none).
sb::Look poseOf(const std::string& sprite, const sb::Animator* animator);

// Every picture variant the rules give, the plain one ("") first.
const std::vector<std::string>& posesGiven();

}  // namespace looks
