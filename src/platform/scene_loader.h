#pragma once
// Scenes and prefabs as data.
//
// Scenes are map-editor JSON maps (.tmj): tile layers become terrain, object
// layers hold placed objects. An object's type (or class) names a prefab; its
// custom properties set fields as "Component.field" (a child's component as
// "child/Component.field", list items as "Component.field.N"), plus "tag",
// "layer" and "active"; object properties hold the target object's id.
// Prefabs are JSON object trees under prefabs/NAME.json:
//   {"tag": "zom", "layer": "zombie", "components": [{"type": "Body", "mass": 2}],
//    "children": [{"name": "feet", "position": [0, -0.5]}]}
// A prefab field refers to an object of its own tree by {"ref": "child/path"}.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/world.h"

namespace sb {

void registerPlatformComponents();

// A load error that names the file, the object and the field.
struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game's data folder: scenes/build.json (the build list), scenes/*.tmj,
// prefabs/*.json.
class SceneLibrary final : public SceneSource {
public:
    explicit SceneLibrary(std::filesystem::path root);

    const std::vector<std::string>& buildList() const override { return buildList_; }
    void build(World& world, const std::string& name) override;
    GameObject* instantiateResource(World& world, const std::string& name) override;
    std::string dataFolder() const override { return root_.string(); }

    // A dormant copy of a prefab; throws SceneError when it is unknown or bad.
    GameObject* buildPrefab(World& world, const std::string& name, GameObject* parent = nullptr);
    bool hasPrefab(const std::string& name) const;
    std::vector<std::string> prefabNames() const;
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path scenePath(const std::string& name) const;

    // A map file named on the command line, playable whether or not it is in
    // the build list: its scene name is the file's stem, and it stands in for
    // a build-list scene of that name. Throws SceneError when it is missing.
    std::string addSceneFile(const std::filesystem::path& file);
    bool isSceneFile(const std::string& name) const { return sceneFiles_.count(name) != 0; }
    // Prefabs are read again on next use, so edits on disk show.
    void forgetPrefabs() { prefabCache_.clear(); }

private:
    const nlohmann::json& prefabJson(const std::string& name);
    // `file` names the map in messages; `folder` holds it (tilesets are read from there).
    void buildMap(World& world, const std::string& file, const std::filesystem::path& folder, const nlohmann::json& map);

    std::filesystem::path root_;
    std::vector<std::string> buildList_;
    std::map<std::string, nlohmann::json> prefabCache_;
    std::map<std::string, std::filesystem::path> sceneFiles_;
};

}  // namespace sb
