/*
 * Resets the attempt's stars, checkpoint mark and checkpoint star count together.
 */
#include "level/keys.h"

#include "platform/store.h"

namespace keys {

void clearAttempt(sb::Store& store) {
    store.setInt(counterc1, 0);
    store.setInt(checkpointvalue, 0);
    store.setInt(star, 0);
}

}  // namespace keys
