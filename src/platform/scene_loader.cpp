#include "platform/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/fields.h"
#include "platform/physics.h"
#include "platform/presentation.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace sb {

using nlohmann::json;
namespace fs = std::filesystem;

void registerPlatformComponents() {
    Body::staticType(); CircleCollider::staticType(); BoxCollider::staticType(); PolygonCollider::staticType();
    EdgeCollider::staticType(); TileCollider::staticType(); HingeJoint::staticType(); PointEffector::staticType();
    SpriteRenderer::staticType(); Animator::staticType(); AudioSource::staticType(); ParticleSystem::staticType();
    Camera::staticType(); CameraFollow::staticType(); TileMap::staticType(); Canvas::staticType();
    Button::staticType(); Text::staticType(); Image::staticType(); ScrollView::staticType(); UITween::staticType();
}

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

json readJson(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) throw SceneError(path.string() + ": cannot be read (" + ec.message() + ")");
    if (size > kMaxFileBytes) throw SceneError(path.string() + ": file is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(path.string() + ": cannot be opened");
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw SceneError(path.string() + ": not valid JSON: " + e.what());
    }
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Optional entries of map files and prefabs, checked for their type.
std::string textOf(const json& o, const char* key, const std::string& fallback) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_string()) throw ConfigError(std::string(key) + " must be text");
    return o[key].get<std::string>();
}
bool flagOf(const json& o, const char* key, bool fallback) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_boolean()) throw ConfigError(std::string(key) + " must be true or false");
    return o[key].get<bool>();
}

// Resolves {"ref": "a/b"} (or a plain path) inside one prefab tree.
struct TreeResolver : RefResolver {
    GameObject* root = nullptr;
    GameObject* resolve(const json& v) override {
        std::string path;
        if (v.is_object() && v.contains("ref") && v["ref"].is_string()) path = v["ref"].get<std::string>();
        else if (v.is_string()) path = v.get<std::string>();
        else return nullptr;
        if (path.empty() || path == ".") return root;
        return root ? root->find(path) : nullptr;
    }
};

// Object ids of a map, falling back to the object's own prefab tree.
struct MapResolver : RefResolver {
    const std::map<int64_t, GameObject*>* ids = nullptr;
    TreeResolver tree;
    GameObject* resolve(const json& v) override {
        if (v.is_number_integer()) {
            auto it = ids->find(v.get<int64_t>());
            return it == ids->end() ? nullptr : it->second;
        }
        return tree.resolve(v);
    }
};

// A component of a node with the data that configures it: its entry in the
// prefab, read in place (the prefab stays cached while it is built).
struct PendingFields {
    Component* component;
    const json* config;
    GameObject* root;
    std::string where;
};

const std::set<std::string> kNodeKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                         "depth", "upright", "components", "children"};

void setField(Component& c, const std::string& field, const json& value, RefResolver* r) {
    if (field == "enabled") {
        c.setEnabled(parseBool(value));
        return;
    }
    const FieldDesc* f = c.type().field(field);
    if (!f) throw ConfigError(c.typeName() + " has no field " + inQuotes(field));
    try {
        f->set(c, value, r);
    } catch (const ConfigError& e) {
        throw ConfigError(c.typeName() + "." + field + ": " + e.what());
    }
}

}  // namespace

SceneLibrary::SceneLibrary(fs::path root) : root_(std::move(root)) {
    registerPlatformComponents();
    fs::path list = root_ / "scenes" / "build.json";
    if (!fs::exists(list)) return;
    json j = readJson(list);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw SceneError(list.string() + ": expected {\"scenes\": [names...]}");
    for (auto& s : j["scenes"]) {
        if (!s.is_string()) throw SceneError(list.string() + ": scene names must be text");
        buildList_.push_back(s.get<std::string>());
    }
}

bool SceneLibrary::hasPrefab(const std::string& name) const {
    return prefabCache_.count(name) || fs::exists(root_ / "prefabs" / (name + ".json"));
}

std::vector<std::string> SceneLibrary::prefabNames() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(root_ / "prefabs", ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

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

GameObject* buildNode(World& world, const json& node, GameObject* parent, const std::string& file,
                      const std::string& defaultName, std::vector<PendingFields>& pending, GameObject* root) {
    if (!node.is_object()) throw SceneError(file + ": an object node must be a JSON object");
    if (node.contains("name") && !node["name"].is_string())
        throw SceneError(file + ": " + (root ? "a child of " + inQuotes(parent->name) : std::string("the top object")) +
                         ": name must be text");
    std::string name = node.value("name", defaultName);
    GameObject* o = world.createDormant(name, parent);
    if (!root) root = o;
    std::string where = file + ": object " + inQuotes(name);
    try {
        for (auto& [k, v] : node.items())
            if (!kNodeKeys.count(k)) throw ConfigError("unknown key " + inQuotes(k));
        if (node.contains("tag")) o->tag = parseString(node["tag"]);
        if (node.contains("layer")) o->layer = parseLayer(node["layer"]);
        if (node.contains("active")) o->setActive(parseBool(node["active"]));
        if (node.contains("position")) o->transform().setLocalPosition(parseVec2(node["position"]));
        if (node.contains("rotation")) o->transform().setLocalRotation(parseFloat(node["rotation"]));
        if (node.contains("scale")) o->transform().setLocalScale(parseVec2(node["scale"]));
        if (node.contains("depth")) o->transform().depth = parseFloat(node["depth"]);
        if (node.contains("upright")) o->transform().upright = parseBool(node["upright"]);
    } catch (const ConfigError& e) {
        throw SceneError(where + ": " + e.what());
    }
    if (node.contains("components")) {
        if (!node["components"].is_array()) throw SceneError(where + ": components must be a list");
        for (auto& cj : node["components"]) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                throw SceneError(where + ": each component needs a \"type\"");
            std::string type = cj["type"];
            const ComponentType* t = Registry::instance().find(type);
            if (!t) throw SceneError(where + ": unknown component " + inQuotes(type));
            Component* c = o->addComponent(t->create());
            pending.push_back({c, &cj, root, where});
        }
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) throw SceneError(where + ": children must be a list");
        for (auto& ch : node["children"]) buildNode(world, ch, o, file, "child", pending, root);
    }
    return o;
}

void applyPending(std::vector<PendingFields>& pending) {
    for (auto& p : pending) {
        TreeResolver r;
        r.root = p.root;
        for (auto& [k, v] : p.config->items()) {
            if (k == "type" || k == "shapeFromMap") continue;  // what to make, not fields
            try {
                setField(*p.component, k, v, &r);
            } catch (const ConfigError& e) {
                throw SceneError(p.where + ": " + e.what());
            }
        }
    }
}

}  // namespace

GameObject* SceneLibrary::buildPrefab(World& world, const std::string& name, GameObject* parent) {
    const json& j = prefabJson(name);
    const std::string file = "prefabs/" + name + ".json";
    std::vector<PendingFields> pending;
    try {
        GameObject* o = buildNode(world, j, parent, file, name, pending, nullptr);
        applyPending(pending);
        return o;
    } catch (const json::exception& e) {  // a value of a type no check above expected
        throw SceneError(file + ": " + e.what());
    }
}

GameObject* SceneLibrary::instantiateResource(World& world, const std::string& name) {
    try {
        return buildPrefab(world, name);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stompball: %s\n", e.what());
        return nullptr;
    }
}

void SceneLibrary::build(World& world, const std::string& name) {
    if (std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end())
        throw SceneError("scene " + inQuotes(name) + " is not in the build list");
    json map = readJson(scenePath(name));
    try {
        buildMap(world, name, map);
    } catch (const json::exception& e) {  // a value of a type no check in buildMap expected
        throw SceneError("scenes/" + name + ".tmj: " + e.what());
    }
}

namespace {

struct MapFrame {
    float ppu = 32;     // pixels per world unit (one tile)
    float heightPx = 0; // map height in pixels
    Vec2 toWorld(double x, double y) const { return {static_cast<float>(x / ppu), static_cast<float>((heightPx - y) / ppu)}; }
};

// Merges solid tiles into few rectangles: runs along rows, then equal runs
// stacked downward. Boxes are in world units relative to the map's top-left.
std::vector<float> mergeTiles(const std::vector<float>& tiles, int cols, int rows) {
    std::vector<bool> used(tiles.size(), false);
    auto solid = [&](int c, int r) {
        auto i = static_cast<std::size_t>(r * cols + c);
        return tiles[i] != 0 && !used[i];
    };
    std::vector<float> boxes;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (!solid(c, r)) continue;
            int w = 1;
            while (c + w < cols && solid(c + w, r)) ++w;
            int h = 1;
            for (;; ++h) {
                if (r + h >= rows) break;
                bool full = true;
                for (int k = 0; k < w && full; ++k) full = solid(c + k, r + h);
                if (!full) break;
            }
            for (int dr = 0; dr < h; ++dr)
                for (int k = 0; k < w; ++k) used[static_cast<std::size_t>((r + dr) * cols + c + k)] = true;
            // x, y of the lower-left corner (y up, relative to the top-left), w, h
            boxes.insert(boxes.end(), {static_cast<float>(c), static_cast<float>(-(r + h)), static_cast<float>(w),
                                       static_cast<float>(h)});
        }
    }
    return boxes;
}

// Tiled property lists -> {name: value}, with numbered list items gathered.
json propertiesOf(const json& obj, const std::string& where) {
    json out = json::object();
    if (!obj.contains("properties")) return out;
    if (!obj["properties"].is_array()) throw SceneError(where + ": properties must be a list");
    std::map<std::string, std::map<int, json>> lists;
    for (auto& p : obj["properties"]) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
            throw SceneError(where + ": a property needs a name and a value");
        std::string name = p["name"];
        json value = p["value"];
        // "Comp.field.3" is item 3 of the list Comp.field.
        auto dot = name.rfind('.');
        if (dot != std::string::npos && dot + 1 < name.size() &&
            name.find_first_not_of("0123456789", dot + 1) == std::string::npos && name.find('.') != dot) {
            int index = 0;
            try {
                index = std::stoi(name.substr(dot + 1));
            } catch (...) {
                throw SceneError(where + ": list index too large in " + inQuotes(name));
            }
            if (index > 100000) throw SceneError(where + ": list index too large in " + inQuotes(name));
            lists[name.substr(0, dot)][index] = value;
            continue;
        }
        out[name] = value;
    }
    for (auto& [name, items] : lists) {
        json arr = json::array();
        int last = items.rbegin()->first;
        for (int i = 0; i <= last; ++i) arr.push_back(items.count(i) ? items[i] : json());
        out[name] = arr;
    }
    return out;
}

double num(const json& o, const char* key, double def = 0) {
    if (!o.contains(key)) return def;
    const json& v = o[key];
    if (!v.is_number()) throw ConfigError(std::string(key) + " must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e8) throw ConfigError(std::string(key) + " is out of range");
    return d;
}

struct Placed {
    GameObject* object;
    json props;
    std::string where;
    json shape;  // {"size": [w, h]} or {"points": [...], "closed": bool} in world units
};

}  // namespace

void SceneLibrary::buildMap(World& world, const std::string& name, const json& map) {
    const std::string file = "scenes/" + name + ".tmj";
    if (!map.is_object() || map.value("type", "") != "map") throw SceneError(file + ": not a map file");
    if (map.value("orientation", "orthogonal") != "orthogonal") throw SceneError(file + ": only orthogonal maps are supported");
    MapFrame frame;
    int cols = 0, rows = 0;
    try {
        frame.ppu = static_cast<float>(num(map, "tilewidth", 32));
        cols = static_cast<int>(num(map, "width"));
        rows = static_cast<int>(num(map, "height"));
    } catch (const ConfigError& e) {
        throw SceneError(file + ": " + e.what());
    }
    if (frame.ppu <= 0 || cols < 0 || rows < 0 || cols > 100000 || rows > 100000 || int64_t(cols) * rows > 4000000)
        throw SceneError(file + ": bad map size");
    frame.heightPx = static_cast<float>(rows) * frame.ppu;
    json mapProps = propertiesOf(map, file);

    std::vector<Placed> placed;
    std::map<int64_t, GameObject*> ids;
    std::vector<PendingFields> pending;
    std::vector<GameObject*> roots;

    std::function<void(const json&)> layerPass = [&](const json& layers) {
        if (!layers.is_array()) throw SceneError(file + ": layers must be a list");
        for (auto& layer : layers) {
            std::string type, lname = "layer";
            try {
                lname = textOf(layer, "name", lname);
                type = textOf(layer, "type", "");
            } catch (const ConfigError& e) {
                throw SceneError(file + ": layer " + inQuotes(lname) + ": " + e.what());
            }
            std::string where = file + ": layer " + inQuotes(lname);
            if (type == "group") {
                if (layer.contains("layers")) layerPass(layer["layers"]);
            } else if (type == "tilelayer") {
                if (!layer.contains("data") || !layer["data"].is_array())
                    throw SceneError(where + ": tile data must be saved as CSV (a list of numbers)");
                json props = propertiesOf(layer, where);
                int w = 0, h = 0;
                bool collide = true, visible = true;
                std::optional<float> friction;
                try {
                    w = static_cast<int>(num(layer, "width", cols));
                    h = static_cast<int>(num(layer, "height", rows));
                    visible = flagOf(layer, "visible", true);
                    if (props.contains("collide")) collide = parseBool(props["collide"]);
                    if (props.contains("friction")) friction = parseFloat(props["friction"]);
                } catch (const ConfigError& e) {
                    throw SceneError(where + ": " + e.what());
                }
                const json& data = layer["data"];
                if (w <= 0 || h <= 0 || static_cast<int64_t>(data.size()) != int64_t(w) * h)
                    throw SceneError(where + ": tile data does not match the layer size");
                std::vector<float> tiles;
                tiles.reserve(data.size());
                for (auto& t : data) {
                    if (!t.is_number_unsigned() && !t.is_number_integer()) throw SceneError(where + ": tile numbers must be whole numbers");
                    // Flip bits of the editor are dropped; terrain tiles are not flipped.
                    tiles.push_back(static_cast<float>(t.get<uint64_t>() & 0x0fffffffu));
                }
                GameObject* o = world.createDormant("terrain:" + lname);
                roots.push_back(o);
                o->tag = "ground";
                o->layer = layerByName("ground");
                o->transform().setLocalPosition(frame.toWorld(0, 0));
                auto* tm = o->add<TileMap>();
                tm->columns = w;
                tm->rows = h;
                tm->origin = frame.toWorld(0, 0);
                tm->tiles = tiles;
                if (collide) {
                    auto* tc = o->add<TileCollider>();
                    tc->boxes = mergeTiles(tiles, w, h);
                    if (friction) tc->friction = *friction;
                }
                try {
                    if (props.contains("tag")) o->tag = parseString(props["tag"]);
                    if (props.contains("layer")) o->layer = parseLayer(props["layer"]);
                } catch (const ConfigError& e) {
                    throw SceneError(where + ": " + e.what());
                }
                if (!visible) tm->setEnabled(false);
            } else if (type == "objectgroup") {
                if (!layer.contains("objects")) continue;
                if (!layer["objects"].is_array()) throw SceneError(where + ": objects must be a list");
                for (auto& obj : layer["objects"]) {
                    if (!obj.is_object()) throw SceneError(where + ": an object must be a JSON object");
                    int64_t id = 0;
                    std::string prefab, oname;
                    try {
                        if (obj.contains("id") && !obj["id"].is_number_integer())
                            throw ConfigError("id must be a whole number, got " + obj["id"].dump());
                        id = obj.value("id", int64_t(0));
                        prefab = textOf(obj, "type", textOf(obj, "class", ""));
                        oname = textOf(obj, "name", prefab);
                    } catch (const ConfigError& e) {
                        throw SceneError(where + ": " + (id ? "object " + std::to_string(id) : "an object") + ": " + e.what());
                    }
                    std::string owhere = file + ": object " + std::to_string(id) + " " + inQuotes(oname);
                    if (obj.contains("template")) throw SceneError(owhere + ": object templates are not supported");
                    GameObject* o;
                    try {
                        if (prefab.empty()) o = world.createDormant(oname.empty() ? "object" : oname);
                        else {
                            o = buildPrefab(world, prefab);
                            if (!oname.empty()) o->name = oname;
                        }
                    } catch (const SceneError& e) {
                        throw SceneError(owhere + ": " + e.what());
                    }
                    roots.push_back(o);
                    if (id != 0) {
                        if (ids.count(id)) throw SceneError(owhere + ": id used twice");
                        ids[id] = o;
                    }
                    Placed pl{o, propertiesOf(obj, owhere), owhere, json::object()};
                    try {
                        double x = num(obj, "x"), y = num(obj, "y"), w = num(obj, "width"), h = num(obj, "height");
                        double rot = num(obj, "rotation");
                        double th = rot * 3.14159265358979 / 180.0;
                        double ox = 0, oy = 0;
                        if (obj.contains("gid")) { ox = w / 2; oy = -h / 2; }        // tile objects: bottom-left origin
                        else if (!obj.contains("polygon") && !obj.contains("polyline") && !flagOf(obj, "point", false)) {
                            ox = w / 2; oy = h / 2;                                   // rectangles: top-left origin
                        }
                        double cx = x + ox * std::cos(th) - oy * std::sin(th), cy = y + ox * std::sin(th) + oy * std::cos(th);
                        o->transform().setLocalPosition(frame.toWorld(cx, cy));
                        o->transform().setLocalRotation(static_cast<float>(-rot));
                        if (w > 0 && h > 0) pl.shape["size"] = {w / frame.ppu, h / frame.ppu};
                        if (flagOf(obj, "ellipse", false)) pl.shape["radius"] = w / frame.ppu / 2;
                        for (const char* key : {"polygon", "polyline"}) {
                            if (!obj.contains(key)) continue;
                            json pts = json::array();
                            if (!obj[key].is_array()) throw ConfigError(std::string(key) + " must be a list of points");
                            for (auto& p : obj[key]) {
                                if (!p.is_object()) throw ConfigError(std::string(key) + " points must be {\"x\", \"y\"}");
                                pts.push_back({num(p, "x") / frame.ppu, -num(p, "y") / frame.ppu});
                            }
                            pl.shape["points"] = pts;
                            pl.shape["closed"] = std::string(key) == "polygon";
                        }
                    } catch (const ConfigError& e) {
                        throw SceneError(owhere + ": " + e.what());
                    }
                    placed.push_back(std::move(pl));
                }
            } else if (type == "imagelayer") {
                continue;
            } else {
                throw SceneError(where + ": unknown layer type " + inQuotes(type));
            }
        }
    };
    layerPass(map.contains("layers") ? map["layers"] : json::array());
    applyPending(pending);

    // Placed objects: the map's shape, then the designer's properties.
    for (auto& pl : placed) {
        GameObject* o = pl.object;
        MapResolver r;
        r.ids = &ids;
        r.tree.root = o;
        try {
            if (pl.shape.contains("size")) {
                Vec2 size = parseVec2(pl.shape["size"]);
                if (auto* b = o->get<BoxCollider>()) b->size = size;
                if (auto* s = o->get<SpriteRenderer>()) s->size = size;
            }
            if (pl.shape.contains("radius"))
                if (auto* c = o->get<CircleCollider>()) c->radius = parseFloat(pl.shape["radius"]);
            if (pl.shape.contains("points")) {
                auto pts = pl.shape["points"];
                if (auto* e = o->get<EdgeCollider>()) {
                    FieldTraits<std::vector<Vec2>>::set(e->points, pts, nullptr);
                    e->loop = pl.shape["closed"].get<bool>();
                }
                if (auto* p = o->get<PolygonCollider>()) FieldTraits<std::vector<Vec2>>::set(p->points, pts, nullptr);
            }
            for (auto& [key, value] : pl.props.items()) {
                if (key == "tag" || key == "layer" || key == "active") {
                    try {
                        if (key == "tag") o->tag = parseString(value);
                        else if (key == "layer") o->layer = parseLayer(value);
                        else o->setActive(parseBool(value));
                    } catch (const ConfigError& e) {
                        throw ConfigError(key + ": " + e.what());
                    }
                    continue;
                }
                // [child/path/]Component.field
                auto slash = key.rfind('/');
                GameObject* target = o;
                std::string rest = key;
                if (slash != std::string::npos) {
                    target = o->find(key.substr(0, slash));
                    if (!target) throw ConfigError("no child " + inQuotes(key.substr(0, slash)));
                    rest = key.substr(slash + 1);
                }
                auto dot = rest.find('.');
                if (dot == std::string::npos) throw ConfigError("property " + inQuotes(key) + " is not Component.field");
                std::string comp = rest.substr(0, dot), field = rest.substr(dot + 1);
                Component* c = target->getByName(comp);
                if (!c) throw ConfigError("no component " + inQuotes(comp) + " on " + inQuotes(target->name));
                setField(*c, field, value, &r);
            }
        } catch (const ConfigError& e) {
            throw SceneError(pl.where + ": " + e.what());
        }
    }

    // Map-wide settings.
    try {
        if (mapProps.contains("gravity")) world.physics().setGravity({0, parseFloat(mapProps["gravity"])});
    } catch (const ConfigError& e) {
        throw SceneError(file + ": gravity: " + e.what());
    }
    const float mapW = static_cast<float>(cols), mapH = static_cast<float>(rows);
    for (GameObject* root : roots) {
        std::function<void(GameObject&)> bound = [&](GameObject& o) {
            if (auto* f = o.get<CameraFollow>(); f && !f->useBounds) {
                float halfH = 6;
                if (auto* cam = o.get<Camera>()) halfH = cam->halfHeight;
                float halfW = halfH * kCanvasWidth / kCanvasHeight;
                f->useBounds = true;
                f->boundsMin = {halfW, halfH};
                f->boundsMax = {std::max(halfW, mapW - halfW), std::max(halfH, mapH - halfH)};
            }
            for (auto* ch : o.children()) bound(*ch);
        };
        bound(*root);
    }
}

std::vector<std::string> checkLibrary(SceneLibrary& lib) {
    std::vector<std::string> problems;
    LocalAdService ads;
    LocalAppServices app;
    RecordingUrlOpener urls;
    MemoryStore store;
    const auto& list = lib.buildList();
    if (list.empty()) problems.push_back("scenes/build.json: the build list is empty or missing");
    std::set<std::string> listed(list.begin(), list.end());
    if (listed.size() != list.size()) problems.push_back("scenes/build.json: a scene is listed twice");
    std::error_code ec;
    for (auto& e : fs::directory_iterator(lib.root() / "scenes", ec))
        if (e.path().extension() == ".tmj" && !listed.count(e.path().stem().string()))
            problems.push_back("scenes/" + e.path().filename().string() + ": not in the build list");

    // Build everything dormant in a scratch world; gather names to verify.
    World world({&store, &ads, &app, &urls, &lib});
    std::set<std::string> tags;
    std::vector<std::pair<std::string, std::string>> sceneRefs, tagRefs;  // (where, value)
    auto gather = [&](const std::string& where, std::size_t from) {
        for (std::size_t i = from; i < world.objects().size(); ++i) {
            GameObject& o = *world.objects()[i];
            if (!o.tag.empty()) tags.insert(o.tag);
            for (auto& c : o.components())
                for (auto& f : c->type().fields) {
                    if (f.meaning == FieldMeaning::Plain || !f.text) continue;
                    std::string v = f.text(*c);
                    if (v.empty()) continue;
                    std::string at = where + ": object " + inQuotes(o.name) + ": " + c->typeName() + "." + f.name;
                    (f.meaning == FieldMeaning::SceneName ? sceneRefs : tagRefs).emplace_back(at, v);
                }
        }
    };
    for (auto& name : lib.prefabNames()) {
        std::size_t mark = world.objects().size();
        try {
            lib.buildPrefab(world, name);
            gather("prefabs/" + name + ".json", mark);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    for (auto& name : list) {
        std::size_t mark = world.objects().size();
        if (!fs::exists(lib.scenePath(name))) {
            problems.push_back("scenes/" + name + ".tmj: listed in the build list but missing");
            continue;
        }
        try {
            lib.build(world, name);
            gather("scenes/" + name + ".tmj", mark);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    for (auto& [at, v] : sceneRefs)
        if (!listed.count(v)) problems.push_back(at + ": scene " + inQuotes(v) + " is not in the build list");
    for (auto& [at, v] : tagRefs)
        if (!tags.count(v)) problems.push_back(at + ": no scene or prefab has an object tagged " + inQuotes(v));
    return problems;
}

}  // namespace sb
