/*
 * Clears the store when zentu reads 0.
 */
#include "level/firstrunwipe.h"

#include "level/keys.h"
#include "platform/world.h"

void firstrunwipe::awake() {
    sb::Store& store = world().store();
    if (store.getInt(keys::zentu) != 0) return;
    store.deleteAll();
    // Written after deleteAll, which would otherwise erase the mark and let the wipe repeat.
    store.setInt(keys::zentu, 1);
}

SB_REGISTER_COMPONENT(firstrunwipe);
