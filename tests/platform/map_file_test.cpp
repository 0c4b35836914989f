// What of the map editor's file a scene takes, what it refuses by name, and
// map files played from outside the build list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/physics.h"
#include "platform/scene_checker.h"
#include "support/test_world.h"

using namespace sb;
using sbtest::TestWorld;
namespace fs = std::filesystem;

namespace {

// Ten by five tiles of 32 pixels. The tests below expect one tile to be one world unit and y to be
// turned over against the height: pixel x 32 becomes 1, and 2 tiles down becomes y = 5 - 2 = 3.
nlohmann::json mapWith(const nlohmann::json& layers, bool infinite = false) {
    return {{"type", "map"}, {"orientation", "orthogonal"}, {"width", 10}, {"height", 5}, {"tilewidth", 32},
            {"tileheight", 32}, {"infinite", infinite}, {"layers", layers}};
}

// Wraps the objects in a single object layer. Its name "o" shows up in the error text expected
// further down.
nlohmann::json objects(const nlohmann::json& list) {
    return nlohmann::json::array({{{"type", "objectgroup"}, {"name", "o"}, {"objects", list}}});
}

// A scratch map file beside the engine fixture's prefabs.
struct MapFile {
    fs::path path;
    explicit MapFile(const nlohmann::json& map, const std::string& stem = "scratch") {
        // The process id keeps test programs running side by side apart. Within one process the
        // directory is shared, so two MapFiles must not be alive together: the first one destroyed
        // would take the other's file with it.
        fs::path dir = fs::temp_directory_path() / ("sb-mapfile-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = dir / (stem + ".tmj");
        write(map);
    }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the next load. An earlier map is overwritten.
    void write(const nlohmann::json& map) const { std::ofstream(path) << map.dump(); }
    // Removes the whole directory, and with it anything a test wrote beside the map.
    ~MapFile() { fs::remove_all(path.parent_path()); }
};

}  // namespace

TEST(MapFiles, WhatTheGameCannotShowIsRefusedByName) {
    struct Case { const char* what; nlohmann::json map; std::string expect; };
    // A valid object placed ahead of the text object, which is second in its list but has id 3:
    // the message must name the id, not the position.
    nlohmann::json crate = {{"id", 1}, {"name", "c"}, {"type", "crate"}, {"x", 0}, {"y", 0}};
    const Case cases[] = {
        {"template", mapWith(objects({{{"id", 2}, {"template", "crate.tx"}, {"x", 0}, {"y", 0}}})),
         "object 2 \"\": object templates are not supported: save the map with the editor's \"Detach templates\" "
         "export option (or tiled --export-map json --detach-templates IN OUT)"},
        {"text", mapWith(objects({crate, {{"id", 3}, {"name", "hello"}, {"text", {{"text", "hi"}}}}})),
         "object 3 \"hello\": text objects are not supported"},
        {"image layer", mapWith({{{"type", "imagelayer"}, {"name", "sky"}, {"image", "sky.png"}}}),
         "layer \"sky\": image layers are not supported"},
        {"infinite", mapWith({{{"type", "tilelayer"}, {"name", "t"}, {"chunks", nlohmann::json::array()}}}, true),
         "infinite maps are not supported: untick \"Infinite\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFile f(c.map);
        TestWorld w(sbtest::fixtureDir("engine"));
        w->loadSceneNow(w.scenes->addSceneFile(f.path));
        // Adding and loading a refused map does not throw; the reason is left in sceneError, with
        // the file's path in front.
        EXPECT_NE(w->sceneError().find(f.path.string() + ": " ), std::string::npos) << w->sceneError();
        EXPECT_NE(w->sceneError().find(c.expect), std::string::npos) << w->sceneError();
    }
}

TEST(MapFiles, RotatedRectanglesAndTileObjectsStandWhereTheEditorDrawsThem) {
    // A 2x1 tile rectangle at (1, 1) turned 90 degrees clockwise about its
    // top-left corner covers x 0..1, y 1..3 (map y down); a tile object's
    // position is its picture's bottom-left corner.
    MapFile f(mapWith(objects({{{"id", 1}, {"name", "turned"}, {"type", "crate"}, {"x", 32}, {"y", 32},
                                {"width", 64}, {"height", 32}, {"rotation", 90}},
                               {{"id", 2}, {"name", "tile"}, {"type", "crate"}, {"gid", 1}, {"x", 64}, {"y", 96},
                                {"width", 32}, {"height", 32}}})));
    TestWorld w(sbtest::fixtureDir("engine"));
    w->loadSceneNow(w.scenes->addSceneFile(f.path));
    ASSERT_EQ(w->sceneError(), "");
    GameObject* turned = w->findByName("turned");
    EXPECT_NEAR(turned->transform().position().x, 0.5, 1e-5);
    // The middle of y 1..3 is 2 tiles down from the top, so 3 up from the bottom of a map 5 high.
    EXPECT_NEAR(turned->transform().position().y, 5 - 2, 1e-5);
    // Clockwise in the editor is a negative angle in the world, because y points the other way.
    EXPECT_NEAR(turned->transform().rotation(), -90, 1e-5);
    // The size is the one before the turn, 64 by 32 pixels over 32; the rotation alone stands it
    // upright.
    EXPECT_EQ(turned->get<BoxCollider>()->size, (Vec2{2, 1}));
    GameObject* tile = w->findByName("tile");
    // The left edge is 64 / 32 = 2 and half the width adds 0.5. The bottom edge is 3 tiles down,
    // so the centre is half a tile higher, at 2.5.
    EXPECT_NEAR(tile->transform().position().x, 2.5, 1e-5);
    EXPECT_NEAR(tile->transform().position().y, 5 - 2.5, 1e-5);
}

TEST(MapFiles, AMapOutsideTheBuildListPlaysReloadsFromDiskAndIsChecked) {
    auto crateAt = [](double x) {
        return mapWith(objects({{{"id", 1}, {"name", "c"}, {"type", "crate"}, {"x", x}, {"y", 0}}}));
    };
    MapFile f(crateAt(32));
    TestWorld w(sbtest::fixtureDir("engine"));
    std::string name = w.scenes->addSceneFile(f.path);
    // The scene's name is the file name without its extension, and later loads and checks use it.
    EXPECT_EQ(name, "scratch");
    w->loadSceneNow(name);
    ASSERT_EQ(w->sceneError(), "");
    // The crate has no width or height in the map, so its position is used as it stands: 32 / 32 =
    // 1, with no half size added.
    EXPECT_NEAR(w->findByName("c")->transform().position().x, 1, 1e-5);
    f.write(crateAt(96));
    w->loadSceneNow(name);  // a restart by scene name reads the file again
    EXPECT_NEAR(w->findByName("c")->transform().position().x, 3, 1e-5);

    EXPECT_EQ(checkLibrary(*w.scenes, {name}), std::vector<std::string>{}) << "the build list is not asked for it";
    f.write(mapWith(objects({{{"id", 1}, {"name", "c"}, {"type", "nosuch"}, {"x", 0}, {"y", 0}}})));
    // The file was rewritten but not loaded again, so finding the unknown prefab shows that the
    // check reads from disk itself.
    auto problems = checkLibrary(*w.scenes, {name});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(f.path.string() + ": object 1 \"c\": unknown prefab \"nosuch\""), std::string::npos)
        << problems[0];
    // A file that does not exist is refused when it is added, whereas bad contents are reported
    // only on loading or checking.
    EXPECT_THROW(w.scenes->addSceneFile(f.path.parent_path() / "absent.tmj"), SceneError);
}

TEST(MapFiles, ATileObjectPlacesThePrefabItsTileNames) {
    // Tile 1 of the embedded set and tile 0 of the file beside the map name
    // the crate; a tile object sizes nothing (its size is its picture's). The
    // editor writes an empty type on an object whose type comes from its tile.
    auto tileObject = [](int id, int gid) {
        return nlohmann::json{{"id", id}, {"name", "t" + std::to_string(id)}, {"type", ""}, {"gid", gid}, {"x", 0}, {"y", 32},
                              {"width", 64}, {"height", 64}};
    };
    // A tile's number within its set is gid minus firstgid: 2 - 1 = 1 is the inline crate. The
    // second gid is 10 with the top bit set, the format's flag for a sideways flip, and must still
    // give 10 - 10 = 0 in the other set. The third gives tile 0 of the inline set, which has no
    // type.
    nlohmann::json map = mapWith(objects({tileObject(1, 2), tileObject(2, 10 | 0x80000000u), tileObject(3, 1)}));
    map["tilesets"] = {{{"firstgid", 1}, {"name", "inline"}, {"tiles", {{{"id", 1}, {"type", "crate"}}}}},
                       {{"firstgid", 10}, {"source", "looks.tsj"}}};
    MapFile f(map);
    // Has to come after MapFile, whose constructor makes the directory, and before the load, which
    // looks up the source beside the map.
    std::ofstream(f.path.parent_path() / "looks.tsj") << R"({"type": "tileset", "tiles": [{"id": 0, "type": "crate"}]})";
    TestWorld w(sbtest::fixtureDir("engine"));
    w->loadSceneNow(w.scenes->addSceneFile(f.path));
    EXPECT_NE(w->sceneError().find("layer \"o\": object 3: a tile object needs a prefab: set its type"), std::string::npos) << w->sceneError();

    // Drops only the object without a prefab. The tilesets stay in the map, so the other two gids
    // keep their meaning.
    map["layers"] = objects({tileObject(1, 2), tileObject(2, 10 | 0x80000000u)});
    f.write(map);
    w->loadSceneNow("scratch");
    ASSERT_EQ(w->sceneError(), "");
    for (const char* name : {"t1", "t2"}) {
        GameObject* o = w->findByName(name);
        ASSERT_NE(o, nullptr) << name;
        // The map gives these objects no tag, so "box" can only have come with the prefab.
        EXPECT_EQ(o->tag, "box") << name;
        // The 64 pixel picture would make a 2 by 2 box if it counted as a size.
        EXPECT_EQ(o->get<BoxCollider>()->size, (Vec2{1, 1})) << name;
    }
}

// A property of type class carries a nested object, here {"mass": 7}. Its name picks the component
// on the placed prefab and each key in the value a field of it.
TEST(MapFiles, AComponentClassPropertySetsItsFields) {
    MapFile f(mapWith(objects({{{"id", 1}, {"name", "c"}, {"type", "crate"}, {"x", 0}, {"y", 0},
                                {"properties", {{{"name", "Body"}, {"type", "class"}, {"propertytype", "Body"},
                                                 {"value", {{"mass", 7}}}}}}}})));
    TestWorld w(sbtest::fixtureDir("engine"));
    w->loadSceneNow(w.scenes->addSceneFile(f.path));
    ASSERT_EQ(w->sceneError(), "");
    EXPECT_EQ(w->findByName("c")->get<Body>()->mass, 7);
}
