/*
 * Passes a named operation to the level manager, checking first the tagged object and then its
 * component.
 */
#include "enemies/level_manager_calls.h"

#include "level/names.h"
#include "platform/world.h"

namespace enemies {

void tellLevelManager(sb::World& world, const char* op) {
    sb::GameObject* holder = world.findWithTag(tags::GameManger);
    if (!holder) return;
    if (sb::Component* manager = holder->getByName("GameManger")) manager->invoke(op);
}

}  // namespace enemies
