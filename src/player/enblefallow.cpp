/*
 * Registers the component; its behaviour is the follows() override in the header.
 */
#include "player/enblefallow.h"

SB_REGISTER_COMPONENT(enblefallow);
