/*
 * Turns JSON files of the data folder into object trees. The constructor registers component types
 * and reads the build list; build then loads a map by name and passes it to buildMap, while
 * buildPrefab makes one tree. Prefabs are built in two phases: buildNode creates the nodes and
 * queues their components' data, then applyPending sets the fields. The queue points into the
 * prefab cache, so the cache must not be cleared between the phases.
 */
#include "platform/scene_loader.h"

#include <algorithm>
#include <set>

#include "platform/fields.h"
#include "platform/physics.h"
#include "platform/presentation.h"
#include "platform/scene_data.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace sb {

using nlohmann::json;
namespace fs = std::filesystem;

// buildNode finds components by the name a prefab gives, so the constructor runs this before
// reading any data. A new component class that prefabs may use belongs in the list.
void registerPlatformComponents() {
    Body::staticType(); CircleCollider::staticType(); BoxCollider::staticType(); PolygonCollider::staticType();
    EdgeCollider::staticType(); TileCollider::staticType(); HingeJoint::staticType(); PointEffector::staticType();
    SpriteRenderer::staticType(); Animator::staticType(); AudioSource::staticType(); ParticleSystem::staticType();
    Camera::staticType(); CameraFollow::staticType(); TileMap::staticType(); Canvas::staticType();
    Button::staticType(); Text::staticType(); Image::staticType(); ScrollView::staticType(); UITween::staticType();
}

namespace {

// The keys name, components and children have no branch in buildNode's loop, so they must stay
// listed here or every node using them would be refused as having an unknown key.
const std::set<std::string> kNodeKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                         "depth", "upright", "components", "children"};

}  // namespace

SceneLibrary::SceneLibrary(fs::path root) : root_(std::move(root)) {
    registerPlatformComponents();
    fs::path list = root_ / "scenes" / "build.json";
    // Without a build list, buildList_ stays empty and build accepts just the maps given to
    // addSceneFile.
    if (!fs::exists(list)) return;
    json j = readJson(list);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw SceneError(list.string() + ": expected {\"scenes\": [names...]}");
    for (auto& s : j["scenes"]) {
        if (!s.is_string()) throw SceneError(list.string() + ": scene names must be text");
        buildList_.push_back(s.get<std::string>());
    }
}

// Does not parse the file, so true is no promise that buildPrefab succeeds.
bool SceneLibrary::hasPrefab(const std::string& name) const {
    return prefabCache_.count(name) || fs::exists(root_ / "prefabs" / (name + ".json"));
}

std::vector<std::string> SceneLibrary::prefabNames() const {
    std::vector<std::string> out;
    std::error_code ec;
    // Given an error code, a missing folder yields an end iterator and so an empty list instead of
    // a throw.
    for (auto& e : fs::directory_iterator(root_ / "prefabs", ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// References into a std::map survive later inserts, so the result stays valid until forgetPrefabs.
// A file that fails to parse throws before the insert and is read again next time.
const json& SceneLibrary::prefabJson(const std::string& name) {
    auto it = prefabCache_.find(name);
    if (it != prefabCache_.end()) return it->second;
    // Names come from data: keep them to plain file names inside prefabs/.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.')
        throw SceneError("unknown prefab " + inQuotes(name));
    fs::path path = root_ / "prefabs" / (name + ".json");
    if (!fs::exists(path)) throw SceneError("unknown prefab " + inQuotes(name));
    json j = readJson(path);
    if (!j.is_object()) throw SceneError(path.string() + ": a prefab is a JSON object");
    return prefabCache_.emplace(name, std::move(j)).first->second;
}

namespace {

// A scale of 0 squashes colliders to nothing and cannot be undone by a child.
Vec2 nonZeroScale(const json& v) {
    const Vec2 s = parseVec2(v);
    if (s.x == 0 || s.y == 0) throw ConfigError("scale must not be 0, got " + v.dump());
    return s;
}

// Creates one node, then its children by recursion. The top call passes a null root and the node
// becomes the root for everything below it. Component data is only queued, because a reference may
// name a node that does not exist yet.
GameObject* buildNode(World& world, const json& node, GameObject* parent, const std::string& file,
                      const std::string& defaultName, std::vector<PendingFields>& pending, GameObject* root) {
    if (!node.is_object()) throw SceneError(file + ": an object node must be a JSON object");
    // Checked first because value() below would throw a JSON error without the place. The parent
    // may be null at the top, so its name is read only when root is set.
    if (node.contains("name") && !node["name"].is_string())
        throw SceneError(file + ": " + (root ? "a child of " + inQuotes(parent->name) : std::string("the top object")) +
                         ": name must be text");
    std::string name = node.value("name", defaultName);
    GameObject* o = world.createDormant(name, parent);
    if (!root) root = o;
    auto where = [&] { return file + ": object " + inQuotes(name); };
    try {
        // One pass over the entries; the lists are read below.
        for (auto& [k, v] : node.items()) {
            // nlohmann::json keeps keys sorted, so entries apply in alphabetical order, not file
            // order: "active" comes before "position".
            if (k == "tag") o->tag = parseString(v);
            else if (k == "layer") o->layer = parseLayer(v);
            else if (k == "active") o->setActive(parseBool(v));
            else if (k == "position") o->transform().setLocalPosition(parseVec2(v));
            else if (k == "rotation") o->transform().setLocalRotation(parseFloat(v));
            else if (k == "scale") o->transform().setLocalScale(nonZeroScale(v));
            else if (k == "depth") o->transform().depth = parseFloat(v);
            else if (k == "upright") o->transform().upright = parseBool(v);
            else if (!kNodeKeys.count(k)) throw ConfigError("unknown key " + inQuotes(k));
        }
    } catch (const ConfigError& e) {
        throw SceneError(where() + ": " + e.what());
    }
    if (node.contains("components")) {
        if (!node["components"].is_array()) throw SceneError(where() + ": components must be a list");
        for (auto& cj : node["components"]) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                throw SceneError(where() + ": each component needs a \"type\"");
            const std::string& type = cj["type"].get_ref<const std::string&>();
            const ComponentType* t = Registry::instance().find(type);
            if (!t) throw SceneError(where() + ": unknown component " + inQuotes(type));
            Component* c = o->addComponent(t->create());
            // Stores addresses: the entry lives in the prefab cache and the file string in
            // buildPrefab, and both outlast the queue.
            pending.push_back({c, &cj, root, &file});
        }
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) throw SceneError(where() + ": children must be a list");
        for (auto& ch : node["children"]) buildNode(world, ch, o, file, "child", pending, root);
    }
    return o;
}

}  // namespace

GameObject* SceneLibrary::buildPrefab(World& world, const std::string& name, GameObject* parent) {
    const json& j = prefabJson(name);
    const std::string file = "prefabs/" + name + ".json";
    std::vector<PendingFields> pending;
    try {
        GameObject* o = buildNode(world, j, parent, file, name, pending, nullptr);
        // Runs once the whole tree stands, so a {"ref"} can reach a later sibling.
        applyPending(pending);
        return o;
    } catch (const json::exception& e) {  // a value of a type no check above expected
        throw SceneError(file + ": " + e.what());
    }
}

// Unlike buildPrefab, reports a failure on stderr and returns null, so callers must test the
// result.
GameObject* SceneLibrary::instantiateResource(World& world, const std::string& name) {
    try {
        return buildPrefab(world, name);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stompball: %s\n", e.what());
        return nullptr;
    }
}

fs::path SceneLibrary::scenePath(const std::string& name) const {
    auto it = sceneFiles_.find(name);
    return it != sceneFiles_.end() ? it->second : root_ / "scenes" / (name + ".tmj");
}

std::string SceneLibrary::addSceneFile(const fs::path& file) {
    if (!fs::is_regular_file(file)) throw SceneError(file.string() + ": no such map file");
    std::string name = file.stem().string();
    // A second file with the same stem replaces the first.
    sceneFiles_[name] = file;
    return name;
}

// A map from addSceneFile skips the build-list check and wins over a listed scene of the same
// name.
void SceneLibrary::build(World& world, const std::string& name) {
    bool file = isSceneFile(name);
    if (!file && std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end())
        throw SceneError("scene " + inQuotes(name) + " is not in the build list");
    const std::string shown = file ? scenePath(name).string() : "scenes/" + name + ".tmj";
    json map = readJson(scenePath(name));
    try {
        buildMap(world, shown, scenePath(name).parent_path(), map);
    } catch (const json::exception& e) {  // a value of a type no check in buildMap expected
        throw SceneError(shown + ": " + e.what());
    }
}

}  // namespace sb
