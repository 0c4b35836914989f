// Map files into objects: tile layers become terrain, object layers become
// prefab copies placed and shaped by the map, then the designer's properties,
// then the cameras fitted to the map.
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "platform/fields.h"
#include "platform/map_tilesets.h"
#include "platform/game_names.h"
#include "platform/physics.h"
#include "platform/presentation.h"
#include "platform/scene_data.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"

namespace sb {

using nlohmann::json;

namespace {

struct MapFrame {
    float ppu = 32;     // pixels per world unit (one tile)
    float heightPx = 0; // map height in pixels
    // Pixels run down from the map's top edge and world units run up from its bottom edge, so y is
    // taken from the height before dividing. With 32 pixels per unit and a map 320 pixels high,
    // pixel (64, 32) becomes (2, 9). readHeader must have set both fields first.
    Vec2 toWorld(double x, double y) const { return {static_cast<float>(x / ppu), static_cast<float>((heightPx - y) / ppu)}; }
};

// Merges solid tiles into few rectangles: runs along rows, then equal runs
// stacked downward. Boxes are in world units relative to the map's top-left.
std::vector<float> mergeTiles(const std::vector<float>& tiles, int cols, int rows) {
    // Marks the cells a box already covers, so each solid cell ends up in exactly one box. Cells
    // are indexed as r * cols + c, so `tiles` must hold cols * rows entries; tileLayer checks that
    // before calling.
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
            // Grows down while the whole width below is solid. A wider row still joins, and its
            // surplus becomes a later box: rows 110 and 111 give {0, -2, 2, 2} for the left block
            // and {2, -2, 1, 1} for the last tile.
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

// Tiled property lists -> {name: value}, with numbered list items gathered;
// null (no allocation) when there are none.
json propertiesOf(const json& obj, const std::string& where) {
    auto found = obj.find("properties");
    // Callers need no test for null: contains() on it is false, items() yields nothing and empty()
    // is true.
    if (found == obj.end()) return json();
    if (!found->is_array()) throw SceneError(where + ": properties must be a list");
    json out = json::object();
    std::map<std::string, std::map<int, json>> lists;
    for (auto& p : *found) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
            throw SceneError(where + ": a property needs a name and a value");
        std::string name = p["name"];
        json value = p["value"];
        // A property of a component's class type ("clonezom" {"moveforce": 5}) sets those fields.
        if (p.value("type", "") == "class" && value.is_object()) {
            for (auto& [field, v] : value.items()) out[name + "." + field] = v;
            continue;
        }
        // "Comp.field.3" is item 3 of the list Comp.field.
        auto dot = name.rfind('.');
        // An earlier dot is required, so "Comp.3" stays a plain property while "Comp.field.3"
        // becomes item 3 of "Comp.field". Only digits reach stoi, which leaves overflow as its one
        // way to fail.
        if (dot != std::string::npos && dot + 1 < name.size() &&
            name.find_first_not_of("0123456789", dot + 1) == std::string::npos && name.find('.') != dot) {
            int index = 0;
            try {
                index = std::stoi(name.substr(dot + 1));
            } catch (...) {
                throw SceneError(where + ": list index too large in " + inQuotes(name));
            }
            // Gaps below the highest index are filled in, so this limit also bounds the length of
            // the array built below.
            if (index > 100000) throw SceneError(where + ": list index too large in " + inQuotes(name));
            lists[name.substr(0, dot)][index] = value;
            continue;
        }
        out[name] = value;
    }
    // Missing items become null: indices 0 and 2 give three entries with null in the middle. A
    // gathered list is written last and so replaces a plain property of the same name.
    for (auto& [name, items] : lists) {
        json arr = json::array();
        int last = items.rbegin()->first;
        for (int i = 0; i <= last; ++i) arr.push_back(items.count(i) ? items[i] : json());
        out[name] = arr;
    }
    return out;
}

// An object placed by the map, waiting for its shape and properties until
// every object of the map exists (properties may refer to any of them).
struct Placed {
    GameObject* object;
    json props;
    int64_t id;
    std::string name;  // as the map names it, for messages
    // The map's shape, in world units.
    std::optional<Vec2> size{};
    std::optional<float> radius{};
    std::optional<std::vector<Vec2>> points{};
    bool closed = false;
};

// Builds one map in two passes. layers() creates the objects and records them in ids_, roots_ and
// placed_; configure() then applies shapes and properties, when an id may refer to an object that
// stands later in the file. The lists are not cleared between builds, so each map needs a new
// builder. A ConfigError is rethrown as a SceneError that adds the place in the map.
class MapBuilder {
public:
    MapBuilder(SceneLibrary& lib, World& world, std::string file, std::filesystem::path folder)
        : lib_(lib), world_(world), file_(std::move(file)), tiles_(std::move(folder)) {}

    // The order matters: the header sets the scale that placing uses, the tilesets must be in
    // before a tile object asks for its type, and ids_ must be complete before configure() runs.
    // Cameras come last because a designer's property may set useBounds or halfHeight, which
    // fitCameras reads.
    void build(const json& map) {
        readHeader(map);
        if (map.contains("tilesets")) tiles_.tilesets = map["tilesets"];
        json mapProps = propertiesOf(map, file_);
        layers(map["layers"]);
        for (auto& pl : placed_) configure(pl);
        try {
            if (mapProps.contains("gravity")) world_.physics().setGravity({0, parseFloat(mapProps["gravity"])});
        } catch (const ConfigError& e) {
            throw SceneError(file_ + ": gravity: " + e.what());
        }
        fitCameras();
    }

private:
    void readHeader(const json& map) {
        if (!map.is_object() || map.value("type", "") != "map") throw SceneError(file_ + ": not a map file");
        if (map.value("orientation", "orthogonal") != "orthogonal")
            throw SceneError(file_ + ": only orthogonal maps are supported");
        if (map.contains("infinite") && map["infinite"] == true)
            throw SceneError(file_ + ": infinite maps are not supported: untick \"Infinite\" in the map's properties "
                                     "and save it again");
        for (const char* key : {"width", "height", "tilewidth", "tileheight", "layers"})
            if (!map.contains(key)) throw SceneError(file_ + ": the map has no " + key);
        try {
            frame_.ppu = static_cast<float>(num(map, "tilewidth"));
            cols_ = static_cast<int>(num(map, "width"));
            rows_ = static_cast<int>(num(map, "height"));
            // One ppu divides both axes in toWorld, so a tile of another height would not come out
            // one unit high.
            if (num(map, "tileheight") != frame_.ppu) throw ConfigError("tiles must be square (tilewidth = tileheight)");
        } catch (const ConfigError& e) {
            throw SceneError(file_ + ": " + e.what());
        }
        // The product is taken in 64 bits, since 100000 by 100000 is 10000000000 and does not fit
        // a 32-bit int. Zero columns or rows pass.
        if (frame_.ppu <= 0 || cols_ < 0 || rows_ < 0 || cols_ > 100000 || rows_ > 100000 ||
            int64_t(cols_) * rows_ > 4000000)
            throw SceneError(file_ + ": bad map size");
        frame_.heightPx = static_cast<float>(rows_) * frame_.ppu;
    }

    void layers(const json& list) {
        if (!list.is_array()) throw SceneError(file_ + ": layers must be a list");
        for (auto& layer : list) {
            std::string type, lname = "layer";
            try {
                lname = textOf(layer, "name", lname);
                type = textOf(layer, "type", "");
            } catch (const ConfigError& e) {
                throw SceneError(file_ + ": layer " + inQuotes(lname) + ": " + e.what());
            }
            std::string where = file_ + ": layer " + inQuotes(lname);
            if (type == "group") {
                // Nested layers are built in place, in file order; of the group itself only the
                // name and type are read.
                if (layer.contains("layers")) layers(layer["layers"]);
            } else if (type == "tilelayer") {
                tileLayer(layer, lname, where);
            } else if (type == "objectgroup") {
                if (!layer.contains("objects")) continue;
                if (!layer["objects"].is_array()) throw SceneError(where + ": objects must be a list");
                for (auto& obj : layer["objects"]) placeObject(obj, where);
            } else if (type == "imagelayer") {
                throw SceneError(where + ": image layers are not supported: the game draws no map pictures; "
                                         "place a prefab with a sprite instead");
            } else {
                throw SceneError(where + ": unknown layer type " + inQuotes(type));
            }
        }
    }

    void tileLayer(const json& layer, const std::string& lname, const std::string& where) {
        if (!layer.contains("data") || !layer["data"].is_array())
            throw SceneError(where + ": tile data must be saved as CSV (a list of numbers)");
        json props = propertiesOf(layer, where);
        int w = 0, h = 0;
        bool collide = true, visible = true;
        std::optional<float> friction;
        try {
            w = static_cast<int>(num(layer, "width", cols_));
            h = static_cast<int>(num(layer, "height", rows_));
            visible = flagOf(layer, "visible", true);
            if (props.contains("collide")) collide = parseBool(props["collide"]);
            if (props.contains("friction")) friction = parseFloat(props["friction"]);
        } catch (const ConfigError& e) {
            throw SceneError(where + ": " + e.what());
        }
        const json& data = layer["data"];
        // mergeTiles indexes by these sizes, so a short list would be read past its end. The
        // product is taken in 64 bits so that it cannot wrap before the comparison.
        if (w <= 0 || h <= 0 || static_cast<int64_t>(data.size()) != int64_t(w) * h)
            throw SceneError(where + ": tile data does not match the layer size");
        std::vector<float> tiles;
        tiles.reserve(data.size());
        // Each number is checked, then masked to its low 28 bits: 2147483653 (0x80000005) is
        // stored as 5. Zero is an empty cell to mergeTiles, and any other number is solid.
        for (auto& t : data) {
            if (!t.is_number_unsigned() && !t.is_number_integer()) throw SceneError(where + ": tile numbers must be whole numbers");
            // An unsigned value of 2^63 or more turns negative as int64_t, so the first half of
            // the test catches it.
            if (t.is_number_integer() && (t.get<int64_t>() < 0 || t.get<int64_t>() > 0xffffffffll))
                throw SceneError(where + ": tile number " + t.dump() + " is outside 0..4294967295");
            // Flip bits of the editor are dropped; terrain tiles are not flipped.
            tiles.push_back(static_cast<float>(t.get<uint64_t>() & 0x0fffffffu));
        }
        GameObject* o = world_.createDormant("terrain:" + lname);
        roots_.push_back(o);
        const GameNames& names = gameNames();
        // Defaults for all terrain; the layer's own "tag" and "layer" properties replace them
        // further down.
        o->tag = names.terrainTag;
        if (!names.terrainLayer.empty()) {
            o->layer = layerByName(names.terrainLayer);
            if (o->layer < 0) throw SceneError(where + ": terrain layer " + inQuotes(names.terrainLayer) + " is not a layer");
        }
        // The map's top-left corner, (0, 10) for a map of 10 rows. mergeTiles counts down from
        // there, so a box in the bottom row has y -10 and rests at world height 0. A layer with
        // fewer rows than the map hangs from the top.
        o->transform().setLocalPosition(frame_.toWorld(0, 0));
        auto* tm = o->add<TileMap>();
        tm->columns = w;
        tm->rows = h;
        tm->origin = frame_.toWorld(0, 0);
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
        // Switches off the tile map alone; a collider added above stays, so a hidden layer can
        // still be solid.
        if (!visible) tm->setEnabled(false);
    }

    void placeObject(const json& obj, const std::string& where) {
        if (!obj.is_object()) throw SceneError(where + ": an object must be a JSON object");
        // Stays 0 until a valid id is read, so the message below says "an object" when there is no
        // number to give.
        int64_t id = 0;
        std::string prefab, oname;
        try {
            if (!obj.contains("id")) throw ConfigError("the object has no id");
            if (!obj["id"].is_number_integer()) throw ConfigError("id must be a whole number, got " + obj["id"].dump());
            if (obj["id"].get<int64_t>() <= 0) throw ConfigError("id must be above 0, got " + obj["id"].dump());
            id = obj["id"].get<int64_t>();
            prefab = textOf(obj, "type", textOf(obj, "class", ""));
            if (prefab.empty() && obj.contains("gid")) prefab = tiles_.typeOf(obj["gid"]);
            oname = textOf(obj, "name", prefab);
        } catch (const std::exception& e) {
            // The handler takes more than ConfigError because typeOf can also fail with a
            // SceneError while reading a tileset file.
            throw SceneError(where + ": " + (id ? "object " + std::to_string(id) : "an object") + ": " + e.what());
        }
        const std::string owhere = objectWhere(id, oname);
        if (obj.contains("template"))
            throw SceneError(owhere + ": object templates are not supported: save the map with the editor's \"Detach "
                                      "templates\" export option (or tiled --export-map json --detach-templates IN OUT)");
        if (obj.contains("text"))
            throw SceneError(owhere + ": text objects are not supported: the game draws no map text; place a prefab "
                                      "with a Text component instead");
        // The key may be empty but not missing: empty places a bare marker object, missing ends
        // the load with an error.
        if (!obj.contains("type") && !obj.contains("class"))
            throw SceneError(owhere + ": the object has no type (the prefab it places; empty for a plain marker)");
        for (const char* key : {"x", "y"})
            if (!obj.contains(key)) throw SceneError(owhere + ": the object has no " + key);
        GameObject* o;
        try {
            if (prefab.empty()) o = world_.createDormant(oname.empty() ? "object" : oname);
            else {
                o = lib_.buildPrefab(world_, prefab);
                if (!oname.empty()) o->name = oname;
            }
        } catch (const SceneError& e) {
            throw SceneError(owhere + ": " + e.what());
        }
        roots_.push_back(o);
        if (id != 0) {
            // Without this check the later object would silently take over every reference to the
            // number.
            if (ids_.count(id)) throw SceneError(owhere + ": id used twice");
            ids_[id] = o;
        }
        Placed pl{o, propertiesOf(obj, owhere), id, oname};
        try {
            double x = num(obj, "x"), y = num(obj, "y"), w = num(obj, "width"), h = num(obj, "height");
            double rot = num(obj, "rotation");
            double th = rot * 3.14159265358979 / 180.0;
            // (ox, oy) leads from the map's anchor to the object's centre, unrotated and in
            // pixels. It stays zero for points, polygons and polylines, whose anchor is the
            // position itself.
            double ox = 0, oy = 0;
            if (obj.contains("gid")) { ox = w / 2; oy = -h / 2; }        // tile objects: bottom-left origin
            else if (!obj.contains("polygon") && !obj.contains("polyline") && !flagOf(obj, "point", false)) {
                ox = w / 2; oy = h / 2;                                   // rectangles: top-left origin
            }
            // The map turns an object about its anchor, so the offset is turned before it is
            // added. A 64 by 32 rectangle at (64, 32) has its centre at (96, 48); turned by 90
            // degrees the centre is at (48, 64), which is (1.5, 8) in a map of 10 rows with 32
            // pixel tiles.
            double cx = x + ox * std::cos(th) - oy * std::sin(th), cy = y + ox * std::sin(th) + oy * std::cos(th);
            o->transform().setLocalPosition(frame_.toWorld(cx, cy));
            // Negated because y is flipped: a positive angle is clockwise in the map and
            // counter-clockwise here.
            o->transform().setLocalRotation(static_cast<float>(-rot));
            // A tile object shows the prefab's picture: it places the prefab and sizes nothing.
            if (w > 0 && h > 0 && !obj.contains("gid"))
                pl.size = Vec2{static_cast<float>(w / frame_.ppu), static_cast<float>(h / frame_.ppu)};
            // The width alone gives the radius: 64 pixels at 32 per unit make a radius of 1.
            if (flagOf(obj, "ellipse", false)) pl.radius = static_cast<float>(w / frame_.ppu / 2);
            for (const char* key : {"polygon", "polyline"}) {
                auto found = obj.find(key);
                if (found == obj.end()) continue;
                if (!found->is_array()) throw ConfigError(std::string(key) + " must be a list of points");
                std::vector<Vec2>& pts = pl.points.emplace();
                for (auto& p : *found) {
                    if (!p.is_object()) throw ConfigError(std::string(key) + " points must be {\"x\", \"y\"}");
                    // Offsets from the object's position, so the map height plays no part and only
                    // the sign of y changes: (32, -64) becomes (1, 2).
                    pts.push_back({static_cast<float>(num(p, "x") / frame_.ppu), static_cast<float>(-num(p, "y") / frame_.ppu)});
                }
                // Only a polygon closes. If an object has both keys, the polyline is read second
                // and its points replace the polygon's.
                pl.closed = std::string(key) == "polygon";
            }
        } catch (const ConfigError& e) {
            throw SceneError(owhere + ": " + e.what());
        }
        placed_.push_back(std::move(pl));
    }

    // A placed object: the map's shape, then the designer's properties.
    void configure(Placed& pl) {
        GameObject* o = pl.object;
        MapResolver r;
        r.ids = &ids_;
        r.tree.root = o;
        // Shapes go in before the properties, so a property that sets a size or radius overrides
        // what was drawn. They reach only components on the object itself, not on its children,
        // and a component that is not there is passed over.
        if (pl.size) {
            if (auto* b = o->get<BoxCollider>()) b->size = *pl.size;
            if (auto* s = o->get<SpriteRenderer>()) s->size = *pl.size;
        }
        if (pl.radius)
            if (auto* c = o->get<CircleCollider>()) c->radius = *pl.radius;
        if (pl.points) {
            if (auto* e = o->get<EdgeCollider>()) {
                e->points = *pl.points;
                e->loop = pl.closed;
            }
            if (auto* p = o->get<PolygonCollider>()) p->points = *pl.points;
        }
        try {
            // This json type keeps its keys sorted, so properties are applied in name order and
            // not in the order the map lists them.
            for (auto& [key, value] : pl.props.items()) setProperty(*o, key, value, r);
        } catch (const ConfigError& e) {
            throw SceneError(objectWhere(pl.id, pl.name) + ": " + e.what());
        }
        // The prefab's own references were checked when it was built.
        if (!pl.props.empty()) checkTreeOperations(*o, objectWhere(pl.id, pl.name));
    }

    // Covers the children too, since a property may have reached one through its path. Each level
    // adds the child's name to the message.
    static void checkTreeOperations(const GameObject& o, const std::string& where) {
        for (auto& c : o.components()) checkOperations(*c, where);
        for (const GameObject* ch : o.children()) checkTreeOperations(*ch, where + "/" + ch->name);
    }

    std::string objectWhere(int64_t id, const std::string& name) const {
        return file_ + ": object " + std::to_string(id) + " " + inQuotes(name);
    }

    // "tag", "layer", "active" or [child/path/]Component.field.
    static void setProperty(GameObject& o, const std::string& key, const json& value, RefResolver& r) {
        // These three work on the placed object only: "arm/active" goes on to the path rules below
        // and fails for lack of a Component.field part.
        if (key == "tag" || key == "layer" || key == "active") {
            try {
                if (key == "tag") o.tag = parseString(value);
                else if (key == "layer") o.layer = parseLayer(value);
                else o.setActive(parseBool(value));
            } catch (const ConfigError& e) {
                throw ConfigError(key + ": " + e.what());
            }
            return;
        }
        // Split at the last slash: "body/arm/Comp.field" looks up the child "body/arm", then
        // Comp.field on it.
        auto slash = key.rfind('/');
        GameObject* target = &o;
        std::string rest = key;
        if (slash != std::string::npos) {
            target = o.find(key.substr(0, slash));
            if (!target) throw ConfigError("no child " + inQuotes(key.substr(0, slash)));
            rest = key.substr(slash + 1);
        }
        // The first dot ends the component name and later ones stay in the field: "Comp.a.b" is
        // field "a.b" of Comp.
        auto dot = rest.find('.');
        if (dot == std::string::npos) throw ConfigError("property " + inQuotes(key) + " is not Component.field");
        std::string comp = rest.substr(0, dot), field = rest.substr(dot + 1);
        Component* c = target->getByName(comp);
        if (!c) throw ConfigError("no component " + inQuotes(comp) + " on " + inQuotes(target->name));
        setField(*c, field, value, &r);
    }

    // Cameras that follow without bounds of their own keep inside the map.
    void fitCameras() {
        // One tile is one unit, so the map covers (0, 0) to (columns, rows).
        const float mapW = static_cast<float>(cols_), mapH = static_cast<float>(rows_);
        std::function<void(GameObject&)> bound = [&](GameObject& o) {
            if (auto* f = o.get<CameraFollow>(); f && !f->useBounds) {
                float halfH = Camera::kDefaultHalfHeight;
                // A camera on the same object decides the view height; without one the default is
                // taken.
                if (auto* cam = o.get<Camera>()) halfH = cam->halfHeight;
                float halfW = halfH * kCanvasWidth / kCanvasHeight;
                f->useBounds = true;
                f->boundsMin = {halfW, halfH};
                // The limits leave half a view at each edge. With halfW 8, a map 40 columns wide
                // gives 8 to 32. One of 10 columns would give 8 to 2, so max() lifts the upper
                // limit to 8 and the range shrinks to one point.
                f->boundsMax = {std::max(halfW, mapW - halfW), std::max(halfH, mapH - halfH)};
            }
            for (auto* ch : o.children()) bound(*ch);
        };
        for (GameObject* root : roots_) bound(*root);
    }

    // Object ids of the map, falling back to the object's own prefab tree.
    struct MapResolver : RefResolver {
        const std::map<int64_t, GameObject*>* ids = nullptr;
        TreeResolver tree;
        GameObject* resolve(const json& v) override {
            if (v.is_number_integer()) {
                // A whole number is taken as a map id: an unknown one gives null and is not tried
                // in the prefab tree.
                auto it = ids->find(v.get<int64_t>());
                return it == ids->end() ? nullptr : it->second;
            }
            return tree.resolve(v);
        }
    };

    SceneLibrary& lib_;
    World& world_;
    const std::string file_;
    MapTilesets tiles_;
    MapFrame frame_;
    int cols_ = 0, rows_ = 0;
    std::vector<Placed> placed_;
    // Complete only when the outermost layers() call has returned, so nothing may resolve an id
    // before that.
    std::map<int64_t, GameObject*> ids_;
    // Terrain and placed objects without their children, which fitCameras reaches by recursion.
    std::vector<GameObject*> roots_;
};

}  // namespace

void SceneLibrary::buildMap(World& world, const std::string& file, const std::filesystem::path& folder, const json& map) {
    MapBuilder(*this, world, file, folder).build(map);
}

}  // namespace sb
