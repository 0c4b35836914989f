#pragma once
// How enemies report to the level manager: by operation name, on the
// GameManger component of the object tagged "GameManger", looked up anew at
// every call (scenes bind the manager's operations by name too).
namespace sb {
class World;
}

namespace enemies {

// Calls the level manager's operation `op` ("OnZombiePush", "OnZombiePush1",
// "OnZombiePush2", "OnHitDestroy", "OnHitDestroy1", "Die"). Without a
// manager in the scene the call is skipped.
void tellLevelManager(sb::World& world, const char* op);

}  // namespace enemies
