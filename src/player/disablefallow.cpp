/*
 * Registers the trigger area that switches camera following off on entry.
 */
#include "player/disablefallow.h"

SB_REGISTER_COMPONENT(disablefallow);
