/*
 * Hands out the front end linked into the program; nothing is loaded.
 */
#include "app/front_end.h"

namespace sb {

const sdl::FrontEnd& frontEnd() { return sdl::linkedFrontEnd(); }

}  // namespace sb
