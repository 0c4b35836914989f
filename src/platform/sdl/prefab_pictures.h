#pragma once
// Pictures of prefabs as the game draws them, for the map editor's prefab
// tileset: each prefab that shows a sprite, alone at 32 pixels a metre on a
// clear background, centred on the prefab's origin.
#include <ostream>
#include <string>
#include <vector>

namespace sb {
class SceneLibrary;
}

namespace sb::sdl {

constexpr float kPicturePixelsPerMetre = 32;

// Writes DIR/NAME.png for every prefab of `lib` with a sprite (prefabs that
// hold a screen canvas or follow the camera are left out); returns the names drawn. Problems with
// one prefab go to `err` and the rest are still drawn.
std::vector<std::string> drawPrefabPictures(SceneLibrary& lib, const std::string& dir, std::ostream& err);

}  // namespace sb::sdl
