/*
 * Builds all prefabs and the chosen scenes into one scratch world and returns the problems as
 * text, carrying on after a failed build. While building, it collects the tags objects carry and
 * the scene names and tags that component fields mention. Those mentions are compared only at the
 * end, because the object or tag one build refers to may come from a later one.
 */
#include "platform/scene_checker.h"

#include <set>

#include "platform/scene_data.h"

namespace sb {

namespace fs = std::filesystem;

std::vector<std::string> checkLibrary(SceneLibrary& lib, const std::vector<std::string>& files) {
    std::vector<std::string> problems;
    // The world below is given the addresses of these services, so they are declared before it and
    // destroyed after it.
    LocalAdService ads;
    LocalAppServices app;
    RecordingUrlOpener urls;
    MemoryStore store;
    const auto& list = files.empty() ? lib.buildList() : files;
    // A set drops repeats, so a size that differs from the list's reveals a scene listed twice.
    std::set<std::string> listed(lib.buildList().begin(), lib.buildList().end());
    if (files.empty()) {
        if (list.empty()) problems.push_back("scenes/build.json: the build list is empty or missing");
        if (listed.size() != list.size()) problems.push_back("scenes/build.json: a scene is listed twice");
        // With an error code, a scenes folder that cannot be opened gives an empty loop instead of
        // an exception.
        std::error_code ec;
        for (auto& e : fs::directory_iterator(lib.root() / "scenes", ec))
            if (e.path().extension() == ".tmj" && !listed.count(e.path().stem().string()))
                problems.push_back("scenes/" + e.path().filename().string() + ": not in the build list");
    }
    // Scenes given by name count as known too, so fields may refer to them without a build list
    // entry.
    listed.insert(files.begin(), files.end());

    // Build everything dormant in a scratch world; gather names to verify.
    World world({&store, &ads, &app, &urls, &lib});
    std::set<std::string> tags;
    std::vector<std::pair<std::string, std::string>> sceneRefs, tagRefs;  // (where, value)
    // All builds share one world, so the caller passes the object count from before its build and
    // only the objects added since are examined.
    auto gather = [&](const std::string& where, std::size_t from) {
        for (std::size_t i = from; i < world.objects().size(); ++i) {
            GameObject& o = *world.objects()[i];
            if (!o.tag.empty()) tags.insert(o.tag);
            for (auto& c : o.components())
                for (auto& f : c->type().fields) {
                    if (f.meaning != FieldMeaning::SceneName && f.meaning != FieldMeaning::Tag) continue;
                    std::string v = f.value(*c).get<std::string>();
                    // Empty means the field names nothing, so there is nothing to verify.
                    if (v.empty()) continue;
                    std::string at = where + ": object " + inQuotes(o.name) + ": " + c->typeName() + "." + f.name;
                    (f.meaning == FieldMeaning::SceneName ? sceneRefs : tagRefs).emplace_back(at, v);
                }
        }
    };
    for (auto& name : lib.prefabNames()) {
        std::size_t mark = world.objects().size();
        try {
            // If this throws, gathering is skipped and tags found only in this prefab count as
            // absent in the final comparison.
            lib.buildPrefab(world, name);
            gather("prefabs/" + name + ".json", mark);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    for (auto& name : list) {
        std::size_t mark = world.objects().size();
        // Tested first so that a missing map gets a message pointing at the build list rather than
        // a general load error.
        if (!fs::exists(lib.scenePath(name))) {
            problems.push_back("scenes/" + name + ".tmj: listed in the build list but missing");
            continue;
        }
        try {
            lib.build(world, name);
            gather(lib.isSceneFile(name) ? lib.scenePath(name).string() : "scenes/" + name + ".tmj", mark);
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
