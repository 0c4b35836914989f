#pragma once
// The component registry and the prefabs as data, for level tools (the map
// editor's project and property types): `stompball --describe-components`.
// Its format is described in docs/architecture.md.
#include <nlohmann/json.hpp>

#include "platform/scene_loader.h"

namespace sb {

nlohmann::json describeComponents(SceneLibrary& lib);

}  // namespace sb
