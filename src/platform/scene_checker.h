#pragma once
// `stompball check`: builds every scene and prefab and verifies what a load
// alone would not (the build list, scene names and tags held in fields).
#include <string>
#include <vector>

#include "platform/scene_loader.h"

namespace sb {

// Validates every scene of the build list and every prefab, or with `files`
// (scene names given by SceneLibrary::addSceneFile) every prefab and those
// maps alone. Returns the problems found, one line each; empty when all is well.
std::vector<std::string> checkLibrary(SceneLibrary& lib, const std::vector<std::string>& files = {});

}  // namespace sb
