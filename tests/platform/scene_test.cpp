// Scene files, prefabs, the checker and scene loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/physics.h"
#include "platform/presentation.h"
#include "platform/scene_checker.h"
#include "support/probes.h"
#include "support/test_world.h"

using namespace sb;
using sbtest::TestWorld;
namespace fs = std::filesystem;

namespace {

// A throwaway asset folder holding one scene, built from an object list.
struct TempAssets {
    // Made by the constructor and deleted by the destructor, so the tests declare it before the
    // TestWorld that reads from it.
    fs::path root;
    explicit TempAssets(const nlohmann::json& objects, const std::string& prefabName = {}, const nlohmann::json& prefab = {}) {
        // The process id keeps parallel test processes apart, and the counter keeps several
        // folders within one process apart.
        root = fs::temp_directory_path() / ("sb-scene-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "prefabs");
        // The build list holds the single name "s", so any other scene name counts as unlisted.
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a world opens it.
        std::ofstream(root / "scenes" / "build.json") << R"({"scenes": ["s"]})";
        // The map is 10 by 5 tiles of 32 pixels, with the given objects in one layer named "o", a
        // name that turns up again in an expected error below.
        nlohmann::json map = {{"type", "map"}, {"orientation", "orthogonal"}, {"width", 10}, {"height", 5},
                              {"tilewidth", 32}, {"tileheight", 32},
                              {"layers", {{{"type", "objectgroup"}, {"name", "o"}, {"objects", objects}}}}};
        std::ofstream(root / "scenes" / "s.tmj") << map.dump();
        // With no prefab name the prefabs folder exists but stays empty.
        if (!prefabName.empty()) std::ofstream(root / "prefabs" / (prefabName + ".json")) << prefab.dump();
    }
    ~TempAssets() { fs::remove_all(root); }
    static int& counter() { static int c = 0; return c; }
};

// Builds one entry for an object's property list. The type is written as given and not checked
// against the value, so a case can offer a string where a number belongs.
nlohmann::json prop(const std::string& name, const std::string& type, nlohmann::json value) {
    return {{"name", name}, {"type", type}, {"value", value}};
}

}  // namespace

// Loads the fixture once and follows its data into the world: tags, positions, component fields,
// references between objects and the terrain collider, then lets physics run on the result.
TEST(Scenes, FixtureLoadsTerrainPrefabsFieldsAndReferences) {
    TestWorld w(sbtest::fixtureDir("engine"));
    w->loadSceneNow("fixture");
    ASSERT_EQ(w->sceneError(), "");
    EXPECT_EQ(w->sceneName(), "fixture");
    EXPECT_EQ(w->sceneIndex(), 0);

    // The tag "p" finds the ball, and the name check after it shows that tag and name are
    // separate.
    GameObject* ball = w->findWithTag("p");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->name, "ball");
    // Map pixels to metres, y up: (96, 280) on a 12-tile-high map.
    EXPECT_NEAR(ball->transform().position().x, 3, 1e-4);
    // 280 / 32 is 8.75 tiles down from the top, so the height is 12 - 8.75 = 3.25, and 96 / 32
    // gives the x of 3.
    EXPECT_NEAR(ball->transform().position().y, 12 - 280 / 32.0, 1e-4);
    // Pointers are compared, not names: the reference has to lead to the ball's own child.
    EXPECT_EQ(ball->get<sbtest::InputToStore>()->feet.get(), ball->find("feet"));

    GameObject* crate = w->findByName("crate");
    EXPECT_EQ(crate->get<Body>()->mass, 3) << "the scene's property wins over the prefab";
    EXPECT_EQ(crate->get<BoxCollider>()->size, (Vec2{1, 2})) << "the rectangle sizes the collider";

    // The goal covers three kinds of field: a plain string, a single object reference and a list
    // of references.
    auto* goal = w->findByName("goal")->get<sbtest::GoalProbe>();
    EXPECT_EQ(goal->next, "second");
    EXPECT_EQ(goal->watch.get(), crate);
    ASSERT_EQ(goal->extra.size(), 2u);
    EXPECT_EQ(goal->extra[0].get(), ball);

    EXPECT_EQ(w->findWithTag("T1")->name, "marker");
    GameObject* terrain = w->findByName("terrain:terrain");
    ASSERT_NE(terrain, nullptr);
    // Two full rows and two walls merge into three boxes.
    EXPECT_EQ(terrain->get<TileCollider>()->boxes.size(), 12u);
    // Two simulated seconds give the ball time to drop from 3.25 to its resting height of 2.5, a
    // fall of 0.75 m.
    w.seconds(2);
    EXPECT_NEAR(ball->transform().position().y, 2.5, 0.05) << "the ball rests on the tiles";
}

// Each case loads one faulty scene into a world that already holds an object. The error has to
// name the scene file and contain the case's text, and the old object has to be still there
// afterwards.
TEST(Scenes, BadScenesNameFileObjectAndFieldAndKeepTheRunningScene) {
    // The prefab has a Body and nothing else, so "Body.mass" finds its component while "Nope.x"
    // does not.
    nlohmann::json crate = {{"components", {{{"type", "Body"}}}}};
    // The object list goes into the scene as it is; the expected text need only occur somewhere in
    // the error.
    struct Case { nlohmann::json objects; std::string expect; };
    // Each entry breaks one thing. The first asks for the prefab "nosuch" while the folder holds
    // only "crate"; the rest use "crate" and give it one bad property.
    std::vector<Case> cases = {
        {{{{"id", 7}, {"name", "z"}, {"type", "nosuch"}, {"x", 0}, {"y", 0}}}, "object 7 \"z\": unknown prefab \"nosuch\""},
        {{{{"id", 3}, {"name", "c"}, {"type", "crate"}, {"x", 0}, {"y", 0}, {"properties", {prop("Body.mass", "string", "heavy")}}}},
         "object 3 \"c\": Body.mass: expected a number, got \"heavy\""},
        {{{{"id", 4}, {"name", "c"}, {"type", "crate"}, {"x", 0}, {"y", 0}, {"properties", {prop("Body.weight", "float", 2)}}}},
         "Body has no field \"weight\""},
        {{{{"id", 5}, {"name", "c"}, {"type", "crate"}, {"x", 0}, {"y", 0}, {"properties", {prop("Nope.x", "int", 1)}}}}, "no component \"Nope\""},
        {{{{"id", 6}, {"name", "c"}, {"type", "crate"}, {"x", 0}, {"y", 0}, {"properties", {prop("Body.mass", "float", 1e300)}}}},
         "Body.mass: expected a number of sensible size"},
        // Values Box2D would assert on or silently replace.
        {{{{"id", 8}, {"name", "c"}, {"type", "crate"}, {"x", 0}, {"y", 0}, {"properties", {prop("Body.linearDrag", "float", -1)}}}},
         "object 8 \"c\": Body.linearDrag: must be at least 0 1/s, got -1"},
        {{{{"id", 9}, {"name", "c"}, {"type", "crate"}, {"x", 0}, {"y", 0}, {"properties", {prop("Body.bodyType", "string", "kinematc")}}}},
         "Body.bodyType: must be one of \"dynamic\", \"kinematic\", \"static\", got \"kinematc\""},
        {{{{"id", 10}, {"name", "c"}, {"type", "crate"}, {"x", 0}, {"y", 0}, {"properties", {prop("Body.mass", "float", 0)}}}},
         "Body.mass: must be above 0 kg, got 0"},
    };
    for (auto& c : cases) {
        TempAssets a(c.objects, "crate", crate);
        TestWorld w(a.root.string());
        GameObject* old = w->createObject("old");
        // A raw pointer stays non-null after its object is destroyed, so a Ref is taken before the
        // load and tested after it.
        Ref<GameObject> hold(old);
        w->loadSceneNow("s");
        EXPECT_NE(w->sceneError().find("scenes/s.tmj"), std::string::npos) << w->sceneError();
        EXPECT_NE(w->sceneError().find(c.expect), std::string::npos) << w->sceneError();
        EXPECT_TRUE(hold) << "a scene that fails leaves the running one alone";
        // A count of exactly one also shows that nothing from the failed scene was left beside the
        // old object.
        EXPECT_EQ(w->objects().size(), 1u);
    }
}

// Feeds unreadable or wrongly shaped scene files to the loader and expects a non-empty error for
// each, then asks for a scene that is not listed.
TEST(Scenes, MalformedFilesAreErrorsNotCrashes) {
    TempAssets a(nlohmann::json::array());
    // In order: an empty file, cut-off JSON, a list at the top level, a width that is text, layers
    // that are a number, and a 2 by 2 tile layer with one tile where four are needed.
    for (std::string text : {"", "{", "[1,2]", "{\"type\":\"map\",\"width\":\"wide\"}", "{\"type\":\"map\",\"layers\":5}",
                             "{\"type\":\"map\",\"width\":2,\"height\":2,\"layers\":[{\"type\":\"tilelayer\",\"data\":[1]}]}"}) {
        // Opening the stream truncates the file, so no part of the previous text remains.
        std::ofstream(a.root / "scenes" / "s.tmj") << text;
        TestWorld w(a.root.string());
        w->loadSceneNow("s");
        EXPECT_FALSE(w->sceneError().empty()) << text;
    }
    // The build list still names only "s", so this load is refused for its name, whatever the last
    // text written to s.tmj was.
    TestWorld w(a.root.string());
    w->loadSceneNow("missing");
    EXPECT_NE(w->sceneError().find("not in the build list"), std::string::npos);
}

// Runs the checker over a whole library instead of loading a scene: first the fixture, which must
// give no problems, then a folder with two planted ones.
TEST(Scenes, CheckerFindsWhatALoadWouldMissToo) {
    // The temporary TestWorld lives until the end of the full expression, so its scenes are valid
    // during the call.
    EXPECT_EQ(checkLibrary(*TestWorld(sbtest::fixtureDir("engine")).scenes), std::vector<std::string>{});
    // "nowhere" is a well-formed string for the field; it is wrong only when compared with the
    // build list.
    TempAssets a({{{"id", 1}, {"name", "g"}, {"type", "goal"}, {"x", 0}, {"y", 0},
                   {"properties", {prop("GoalProbe.next", "string", "nowhere")}}}},
                 "goal", {{"components", {{{"type", "GoalProbe"}}}}});
    // The file lies in the scenes folder but not in build.json. Its empty object adds no second
    // problem of its own, as the count of two shows.
    std::ofstream(a.root / "scenes" / "stray.tmj") << "{}";
    auto problems = checkLibrary(*TestWorld(a.root.string()).scenes);
    // The count must stop the test here, since the next lines index both entries. Their order is
    // part of the check: the unlisted file first, then the field.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("stray.tmj: not in the build list"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("GoalProbe.next: scene \"nowhere\" is not in the build list"), std::string::npos)
        << problems[1];
}

// A prefab name that climbs out of the folder, is an absolute path, is empty or starts with a dot
// yields null; a plain name yields a live object at the given position.
TEST(Scenes, PrefabNamesStayInsideThePrefabFolder) {
    TestWorld w(sbtest::fixtureDir("engine"));
    for (std::string name : {"../scenes/build", "/etc/passwd", "", ".hidden"})
        EXPECT_EQ(w->instantiateResource(name), nullptr) << name;
    GameObject* crate = w->instantiateResource("crate", Vec2{2, 3});
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->live());
    EXPECT_EQ(crate->transform().position(), (Vec2{2, 3}));
}

// Follows a scene change started by play: the ball touches the goal, the store records it and the
// next scene replaces the current one.
TEST(Scenes, ReachingTheGoalLoadsTheNextSceneAtTheEndOfTheFrame) {
    TestWorld w(sbtest::fixtureDir("engine"));
    w->loadSceneNow("fixture");
    GameObject* ball = w->findWithTag("p");
    // The ball is put straight onto the goal, so the test does not depend on how it would roll
    // there.
    ball->transform().setPosition(w->findByName("goal")->transform().position());
    // A few frames are run because the contact has to be noticed first and the load waits for the
    // end of a frame.
    w.frames(3);
    // The value is read from the store, which outlives the scene, so it is still there after the
    // goal object has gone.
    EXPECT_EQ(w.store.getInt("goal"), 1);
    EXPECT_EQ(w->sceneName(), "second");
    // The log lists the direct load as well as the one the goal caused, each once and in order.
    EXPECT_EQ(w->sceneLoads(), (std::vector<std::string>{"fixture", "second"}));
    EXPECT_EQ(w->findWithTag("p"), nullptr);
}

// Checks button operations without pressing a button: the checker looks up each operation name on
// the target object and reports the ones it cannot find.
TEST(Scenes, ButtonOperationsMustExistOnTheirTarget) {
    // Makes a prefab whose button targets its own object through the reference "." and which also
    // carries a UITween, the component that owns the valid operations.
    auto menu = [](nlohmann::json button) {
        button["type"] = "Button";
        button["target"] = {{"ref", "."}};
        return nlohmann::json{{"components", {button, {{"type", "UITween"}}}}};
    };
    // The props are the map's overrides for the prefab's fields. An empty expected text means that
    // no problem may be reported.
    struct Case { nlohmann::json button; nlohmann::json props; std::string expect; };
    // With a component named, only that one is searched; with none, any component on the target
    // will do. So "slideOut" passes alone, while "slideIn" on a Text fails because the object has
    // no Text.
    std::vector<Case> cases = {
        {{{"component", "UITween"}, {"operation", "slideIn"}}, nlohmann::json::array(), ""},
        {{{"operation", "slideOut"}}, nlohmann::json::array(), ""},
        {{{"component", "UITween"}, {"operation", "slideUp"}}, nlohmann::json::array(),
         "prefabs/menu.json: object \"menu\": Button.operation: UITween has no operation \"slideUp\" "
         "(it has rotateIn, scaleIn, slideIn, slideOut)"},
        {{{"component", "Text"}, {"operation", "slideIn"}}, nlohmann::json::array(),
         "Button.operation: object \"menu\" has no Text"},
        {{{"operation", "fly"}}, nlohmann::json::array(), "no component of \"menu\" has the operation \"fly\""},
        // The map's property is checked too.
        {{{"operation", "slideIn"}}, nlohmann::json::array({prop("Button.operation", "string", "slideUp")}),
         "scenes/s.tmj: object 2 \"menu\": Button.operation: no component of \"menu\" has the operation \"slideUp\""},
    };
    for (auto& c : cases) {
        TempAssets a({{{"id", 2}, {"name", "menu"}, {"type", "menu"}, {"x", 0}, {"y", 0}, {"properties", c.props}}}, "menu", menu(c.button));
        auto problems = checkLibrary(*TestWorld(a.root.string()).scenes);
        if (c.expect.empty()) {
            EXPECT_EQ(problems, std::vector<std::string>{}) << c.button;
            // The valid case ends here, because taking the last entry of an empty list would be
            // undefined.
            continue;
        }
        ASSERT_FALSE(problems.empty()) << c.button;
        EXPECT_NE(problems.back().find(c.expect), std::string::npos) << problems.back();
    }
}

// Removes or spoils one required part at a time, first in objects and prefabs, then in the map
// itself, and expects an error that says which part and where.
TEST(Scenes, IncompleteMapsObjectsAndPrefabsAreErrors) {
    const nlohmann::json good = {{"id", 1}, {"name", "c"}, {"type", "crate"}, {"x", 0}, {"y", 0}};
    // Copies the good object and drops one key, so each case differs from a working object in just
    // that key.
    auto without = [&](const char* key) {
        nlohmann::json o = good;
        o.erase(key);
        return o;
    };
    const nlohmann::json crate = {{"components", {{{"type", "Body"}}}}};
    struct Case { nlohmann::json object; nlohmann::json prefab; std::string expect; };
    // An object without an id cannot be named by it, so that error points to the layer "o"
    // instead. Errors in a prefab's own values name the prefab file, not the scene.
    std::vector<Case> cases = {
        {without("type"), crate, "object 1 \"c\": the object has no type"},
        {without("x"), crate, "object 1 \"c\": the object has no x"},
        {without("id"), crate, "layer \"o\": an object: the object has no id"},
        {good, {{"components", {{{"type", "Body"}, {"mass", -5}}}}},
         "prefabs/crate.json: object \"crate\": Body.mass: must be above 0 kg, got -5"},
        {good, {{"components", {{{"type", "BoxCollider"}, {"size", {1, 0}}}}}}, "BoxCollider.size: must be above 0 m, got 0"},
        {good, {{"scale", {0, 1}}}, "prefabs/crate.json: object \"crate\": scale must not be 0"},
    };
    for (auto& c : cases) {
        // Calling array makes a one-element list for certain; bare braces around a single JSON
        // value can be taken as a copy of that value.
        TempAssets a(nlohmann::json::array({c.object}), "crate", c.prefab);
        TestWorld w(a.root.string());
        w->loadSceneNow("s");
        EXPECT_NE(w->sceneError().find(c.expect), std::string::npos) << w->sceneError();
    }

    // This map has each key the loader asks for and an empty layer list. The loop below removes
    // one key at a time from a copy.
    const nlohmann::json map = {{"type", "map"}, {"width", 2}, {"height", 1}, {"tilewidth", 32}, {"tileheight", 32},
                                {"layers", nlohmann::json::array()}};
    std::vector<std::pair<nlohmann::json, std::string>> maps;
    for (const char* key : {"layers", "width", "height", "tilewidth", "tileheight"}) {
        nlohmann::json m = map;
        m.erase(key);
        maps.emplace_back(m, std::string("the map has no ") + key);
    }
    // One value lies below the range and one above it: 2^40 is 1099511627776, while the largest
    // tile number is 4294967295. Cut to 32 bits, -1 would become 4294967295 and 2^40 would become
    // 0, so the check has to come before any narrowing.
    for (nlohmann::json tile : {nlohmann::json(-1), nlohmann::json(int64_t(1) << 40)}) {
        nlohmann::json m = map;
        m["layers"] = {{{"type", "tilelayer"}, {"name", "t"}, {"width", 2}, {"height", 1}, {"data", {1, tile}}}};
        maps.emplace_back(m, "layer \"t\": tile number " + tile.dump() + " is outside 0..4294967295");
    }
    TempAssets a(nlohmann::json::array());
    for (auto& [m, expect] : maps) {
        std::ofstream(a.root / "scenes" / "s.tmj") << m.dump();
        TestWorld w(a.root.string());
        w->loadSceneNow("s");
        EXPECT_NE(w->sceneError().find("scenes/s.tmj: " + expect), std::string::npos) << w->sceneError();
    }
}

// Places a box on a given layer and queries it twice, with a mask of that layer alone and with a
// mask of all the others.
TEST(Scenes, LayersRunFromZeroTo31AndQueriesReachEveryOne) {
    const nlohmann::json box = {{"components", {{{"type", "BoxCollider"}, {"size", {1, 1}}}}}};
    // 15 and 16 lie on both sides of a 16-bit boundary, and 31 is the top bit of a 32-bit mask.
    for (int layer : {15, 16, 31}) {
        TempAssets a({{{"id", 1}, {"name", "b"}, {"type", "box"}, {"x", 32}, {"y", 32},
                       {"properties", {prop("layer", "int", layer)}}}},
                     "box", box);
        TestWorld w(a.root.string());
        w->loadSceneNow("s");
        ASSERT_EQ(w->sceneError(), "");
        GameObject* b = w->findByName("b");
        EXPECT_EQ(b->layer, layer);
        w.frames(1);
        const Vec2 at = b->transform().position();
        // The shift is unsigned because layer 31 needs the top bit, 0x80000000. The complement on
        // the next line sets the other 31 bits and must miss the box.
        EXPECT_NE(w->physics().overlapCircle(at, 0.2f, {LayerMask{1u << layer}}), nullptr) << layer;
        EXPECT_EQ(w->physics().overlapCircle(at, 0.2f, {LayerMask{~(1u << layer)}}), nullptr) << layer;
    }
    // 32 is the first value past the range; a 32-bit mask has no bit for it.
    TempAssets a({{{"id", 1}, {"name", "b"}, {"type", "box"}, {"x", 0}, {"y", 0},
                   {"properties", {prop("layer", "int", 32)}}}},
                 "box", box);
    TestWorld w(a.root.string());
    w->loadSceneNow("s");
    EXPECT_NE(w->sceneError().find("layer: layer must be 0..31, got 32"), std::string::npos) << w->sceneError();
}
