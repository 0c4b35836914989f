/*
 * Destroys its own object on waking if the tag count exceeds one.
 */
#include "services/adsdes.h"

#include "platform/world.h"

void adsdes::awake() {
    if (world().findAllWithTag("adsobject").size() > 1) gameObject().destroy();
    gameObject().dontDestroyOnLoad();
}

SB_REGISTER_COMPONENT(adsdes);
