#pragma once
// The front end this program uses: linked in (front_end_linked.cpp), or
// loaded from its module on first use (front_end_module.cpp); each program
// links one of the two.
#include "platform/sdl/front_end.h"

namespace sb {

// Throws std::runtime_error naming the module when it cannot be loaded.
const sdl::FrontEnd& frontEnd();

}  // namespace sb
