/*
 * Turns the component registry and the prefabs of a scene library into one JSON document.
 * Component types are described through a freshly created instance, which supplies the default
 * values. Prefabs are really built, in a temporary world, and then walked object by object, again
 * against fresh components, so that just the differing values are written.
 */
#include "platform/catalog.h"

#include <functional>
#include <memory>

#include "platform/fields.h"
#include "platform/services.h"
#include "platform/store.h"

namespace sb {

using nlohmann::json;

namespace {

json layerJson(int layer) {
    auto& n = layerNames();
    // A negative layer turns into a huge number in the cast and fails this test, so it is written
    // as a plain number, like a layer without a name.
    if (static_cast<std::size_t>(layer) < n.size() && !n[layer].empty()) return n[layer];
    return layer;
}

json fieldJson(const FieldDesc& f, const Component& fresh) {
    json j = {{"name", f.name}, {"kind", fieldKindName(f.kind)}, {"default", f.value(fresh)}};
    if (!f.refType.empty()) j["component"] = f.refType;
    // Indexed by the value of FieldMeaning, so the order must follow that enum: Plain, SceneName,
    // Tag, Operation.
    static const char* meanings[] = {"", "scene", "tag", "operation"};
    if (f.meaning != FieldMeaning::Plain) j["meaning"] = meanings[static_cast<int>(f.meaning)];
    const FieldRule& r = f.rule;
    if (!r.names.empty()) j["names"] = r.names;
    // An infinite bound means no limit and is left out. A rule of positive("kg") gives "above": 0
    // and no "max".
    if (!std::isinf(r.min)) j[r.aboveMin ? "above" : "min"] = r.min;
    if (!std::isinf(r.max)) j["max"] = r.max;
    if (!r.unit.empty()) j["unit"] = r.unit;
    return j;
}

json componentJson(const ComponentType& t) {
    std::unique_ptr<Component> fresh = t.create();
    json fields = json::array();
    for (auto& f : t.fields) fields.push_back(fieldJson(f, *fresh));
    json ops = json::array();
    for (auto& [name, fn] : t.ops) ops.push_back(name);
    return {{"fields", fields}, {"operations", ops}};
}

// Every object of a built prefab: its path in the tree, tag, layer and
// components with the values that differ from a fresh component's.
json prefabJson(GameObject& root) {
    json objects = json::array();
    std::function<void(GameObject&, const std::string&)> walk = [&](GameObject& o, const std::string& path) {
        json comps = json::array();
        for (auto& c : o.components()) {
            std::unique_ptr<Component> fresh = c->type().create();
            json values = json::object();
            for (auto& f : c->type().fields)
                if (json v = f.value(*c); v != f.value(*fresh)) values[f.name] = v;
            comps.push_back({{"type", c->typeName()}, {"values", values}});
        }
        // A parent is listed before its children. The root has the empty path, its child "a" the
        // path "a", and a child "b" of that "a/b".
        objects.push_back({{"path", path}, {"name", o.name}, {"tag", o.tag}, {"layer", layerJson(o.layer)}, {"components", comps}});
        for (GameObject* ch : o.children()) walk(*ch, path.empty() ? ch->name : path + "/" + ch->name);
    };
    walk(root, "");
    return objects;
}

}  // namespace

json describeComponents(SceneLibrary& lib) {
    json out = {{"format", 1}, {"layers", layerNames()}};
    json comps = json::object();
    for (auto& [name, t] : Registry::instance().all()) comps[name] = componentJson(t);
    out["components"] = comps;

    // The world is given pointers to these services, so they are declared before it and destroyed
    // after it.
    MemoryStore store;
    LocalAdService ads;
    LocalAppServices app;
    RecordingUrlOpener urls;
    World world({&store, &ads, &app, &urls, &lib});
    json prefabs = json::object(), problems = json::array();
    for (auto& name : lib.prefabNames()) {
        try {
            prefabs[name] = {{"objects", prefabJson(*lib.buildPrefab(world, name))}};
        } catch (const std::exception& e) {
            // A prefab that fails to build adds its message here, and the remaining ones are still
            // described.
            problems.push_back(e.what());
        }
    }
    out["prefabs"] = prefabs;
    if (!problems.empty()) out["problems"] = problems;
    return out;
}

}  // namespace sb
