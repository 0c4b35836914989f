// Scene, prefab, build-list, replay and settings files with bad input: each case spoils
// one file of a copy of the plain test assets, then runs it through the game
// binary and through the loaders in this process. Every case must end in a
// clear error naming the file (and the object, where there is one), never in
// a crash or a run that carries on.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/replay.h"
#include "platform/scene_loader.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/world.h"
#include "robustness/harness.h"
#include "services/game_settings.h"

using namespace sbrobust;
using nlohmann::json;

namespace {

const fs::path kPlain = fs::path(SB_TEST_DIR) / "robustness" / "assets";

json readJson(const fs::path& p) { return json::parse(readBytes(p)); }
void writeJson(const fs::path& p, const json& j) { writeBytes(p, j.dump(1)); }

// Edits the plain scene as JSON.
std::function<void(const fs::path&)> editScene(std::function<void(json&)> edit) {
    // edit is captured by value because the returned function is kept in kCases and called from
    // SetUp, long after this call has returned; a reference would dangle.
    return [edit](const fs::path& root) {
        const fs::path p = root / "scenes" / "plain.tmj";
        json map = readJson(p);
        edit(map);
        writeJson(p, map);
    };
}
// index is the zero-based place in the second layer, whereas errors name the object's id: index 0
// is reported as object 1 "crate", 1 as object 2 "ball" and 2 as object 3 "hinge". The reference
// points into map, so a change made through it reaches the tree that editScene writes back.
// operator[] adds a missing key instead of failing.
json& object(json& map, int index) { return map["layers"][1]["objects"][index]; }
std::function<void(const fs::path&)> addProperty(int index, const std::string& name, json value) {
    return editScene([=](json& map) {
        // An object with no properties yet gets a null from operator[], which push_back turns into
        // a list. The type says string even where the value is a number, as with 1e300 for
        // Body.mass.
        object(map, index)["properties"].push_back({{"name", name}, {"type", "string"}, {"value", value}});
    });
}
std::function<void(const fs::path&)> editPrefab(const std::string& name, std::function<void(json&)> edit) {
    return [=](const fs::path& root) {
        const fs::path p = root / "prefabs" / (name + ".json");
        json prefab = readJson(p);
        edit(prefab);
        writeJson(p, prefab);
    };
}
std::function<void(const fs::path&)> write(const std::string& file, const std::string& bytes) {
    // Replaces the file or creates it, which is how r.replay comes to be in the copy. The bytes
    // travel as a std::string, so a zero byte in the middle is kept, as replay_binary needs.
    return [=](const fs::path& root) { writeBytes(root / file, bytes); };
}
std::function<void(const fs::path&)> remove(const std::string& file) {
    // fs::remove returns false instead of throwing when there is no such file, so a wrong name
    // here leaves the assets unspoilt and shows up as a case that loads without complaint.
    return [=](const fs::path& root) { fs::remove(root / file); };
}

struct Case {
    // Becomes part of the googletest test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::function<void(const fs::path&)> spoil;
    std::vector<std::string> expect;  // all of these appear in the error
    bool replay = false;              // run by the replay at r.replay
};

// googletest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Case; without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string kReplayHead = "stompball-replay 1\nscene plain\n";

// The entries only build functions here; no file is touched until SetUp calls spoil. Several
// numbers are meant to overflow: 4294967296 is 2 to the 32nd and would wrap to 0 in 32 bits, 1e39
// is above the largest float of about 3.4e38, and 99999999999999999999 does not fit in 64 bits.
// replay_endless links to /dev/zero, which never reports an end, so a reader without a size limit
// would not finish. replay_missing spoils nothing and relies on the plain assets having no
// r.replay.
const std::vector<Case> kCases = {
    // scene files
    {"scene_not_json", write("scenes/plain.tmj", "{\"type\": \"map\", \"layers\": ["), {"scenes/plain.tmj", "not valid JSON"}},
    {"scene_empty", write("scenes/plain.tmj", ""), {"scenes/plain.tmj", "not valid JSON"}},
    {"scene_not_a_map", write("scenes/plain.tmj", "[1, 2, 3]"), {"scenes/plain.tmj", "not a map file"}},
    {"scene_missing", remove("scenes/plain.tmj"), {"scenes/plain.tmj", "cannot be read"}},
    {"map_width_text", editScene([](json& m) { m["width"] = "wide"; }), {"scenes/plain.tmj", "width must be a number"}},
    {"map_huge", editScene([](json& m) { m["width"] = 100000; m["height"] = 100000; }), {"scenes/plain.tmj", "bad map size"}},
    {"layers_not_a_list", editScene([](json& m) { m["layers"] = 5; }), {"scenes/plain.tmj", "layers must be a list"}},
    {"layer_type_number", editScene([](json& m) { m["layers"][0]["type"] = 7; }), {"scenes/plain.tmj", "layer \"terrain\"", "type must be text"}},
    {"layer_width_text", editScene([](json& m) { m["layers"][0]["width"] = "x"; }),
     {"scenes/plain.tmj", "layer \"terrain\"", "width must be a number"}},
    {"tile_data_short", editScene([](json& m) { m["layers"][0]["data"] = {1}; }),
     {"scenes/plain.tmj", "layer \"terrain\"", "tile data does not match"}},
    {"tile_number_huge", editScene([](json& m) { m["layers"][0]["data"][0] = 1e30; }),
     {"scenes/plain.tmj", "layer \"terrain\"", "whole numbers"}},
    {"tile_property_wrong_type",
     editScene([](json& m) { m["layers"][0]["properties"] = {{{"name", "collide"}, {"type", "string"}, {"value", "yes"}}}; }),
     {"scenes/plain.tmj", "layer \"terrain\"", "expected true or false"}},
    {"object_id_text", editScene([](json& m) { object(m, 0)["id"] = "one"; }), {"scenes/plain.tmj", "layer \"objects\"", "id must be a whole number, got \"one\""}},
    {"object_name_number", editScene([](json& m) { object(m, 0)["name"] = 5; }), {"scenes/plain.tmj", "object 1", "name must be text"}},
    {"object_type_list", editScene([](json& m) { object(m, 0)["type"] = {1}; }), {"scenes/plain.tmj", "object 1", "type must be text"}},
    {"object_x_text", editScene([](json& m) { object(m, 0)["x"] = "left"; }),
     {"scenes/plain.tmj", "object 1 \"crate\"", "x must be a number"}},
    {"object_x_huge", editScene([](json& m) { object(m, 0)["x"] = 1e300; }),
     {"scenes/plain.tmj", "object 1 \"crate\"", "x is out of range"}},
    {"object_polyline_not_points", editScene([](json& m) { object(m, 0)["polyline"] = {1, 2}; }),
     {"scenes/plain.tmj", "object 1 \"crate\"", "polyline points must be"}},
    {"unknown_prefab", editScene([](json& m) { object(m, 0)["type"] = "nosuch"; }),
     {"scenes/plain.tmj", "object 1 \"crate\"", "unknown prefab \"nosuch\""}},
    {"unknown_field", addProperty(0, "Body.weight", 3), {"scenes/plain.tmj", "object 1 \"crate\"", "Body has no field \"weight\""}},
    {"unknown_component", addProperty(0, "Nope.x", 1), {"scenes/plain.tmj", "object 1 \"crate\"", "no component \"Nope\""}},
    {"unknown_child", addProperty(1, "hand/CircleCollider.radius", 1), {"scenes/plain.tmj", "object 2 \"ball\"", "no child \"hand\""}},
    {"field_wrong_type", addProperty(0, "Body.mass", "heavy"),
     {"scenes/plain.tmj", "object 1 \"crate\"", "Body.mass: expected a number"}},
    {"field_huge", addProperty(0, "Body.mass", 1e300), {"scenes/plain.tmj", "object 1 \"crate\"", "sensible size"}},
    {"field_int_overflow", addProperty(0, "layer", 4294967296.0), {"scenes/plain.tmj", "object 1 \"crate\"", "layer: expected a whole number"}},
    {"list_index_huge", addProperty(0, "Body.mass.99999999999", 1), {"scenes/plain.tmj", "list index too large"}},
    {"dangling_reference", addProperty(2, "HingeJoint.connectedBody", 99),
     {"scenes/plain.tmj", "object 3 \"hinge\"", "reference 99 does not name an object"}},
    // prefabs
    {"prefab_not_json", write("prefabs/crate.json", "{\"components\": [}"),
     {"prefabs/crate.json", "not valid JSON", "object 1 \"crate\""}},
    {"prefab_not_an_object", write("prefabs/crate.json", "[1]"), {"prefabs/crate.json", "a prefab is a JSON object"}},
    {"prefab_missing", remove("prefabs/ball.json"), {"scenes/plain.tmj", "object 2 \"ball\"", "unknown prefab \"ball\""}},
    {"prefab_unknown_component", editPrefab("crate", [](json& p) { p["components"].push_back({{"type", "Nope"}}); }),
     {"prefabs/crate.json", "unknown component \"Nope\""}},
    {"prefab_unknown_key", editPrefab("crate", [](json& p) { p["colour"] = "red"; }),
     {"prefabs/crate.json", "unknown key \"colour\""}},
    {"prefab_wrong_type", editPrefab("crate", [](json& p) { p["components"][1]["size"] = "big"; }),
     {"prefabs/crate.json", "BoxCollider.size: expected a point"}},
    {"prefab_name_number", editPrefab("ball", [](json& p) { p["children"][0]["name"] = 3; }),
     {"prefabs/ball.json", "name must be text"}},
    {"prefab_dangling_ref",
     editPrefab("ball", [](json& p) { p["components"].push_back({{"type", "HingeJoint"}, {"connectedBody", {{"ref", "nowhere"}}}}); }),
     {"prefabs/ball.json", "does not name an object"}},
    {"prefab_children_not_a_list", editPrefab("ball", [](json& p) { p["children"] = 3; }),
     {"prefabs/ball.json", "children must be a list"}},
    {"prefab_component_without_type", editPrefab("ball", [](json& p) { p["components"].push_back({{"radius", 2}}); }),
     {"prefabs/ball.json", "needs a \"type\""}},
    // the build list
    {"build_list_not_json", write("scenes/build.json", "{\"scenes\": "), {"scenes/build.json", "not valid JSON"}},
    {"build_list_wrong_shape", write("scenes/build.json", "{\"scenes\": \"plain\"}"), {"scenes/build.json", "expected"}},
    {"scene_not_listed", write("scenes/build.json", "{\"scenes\": [\"other\"]}"), {"\"plain\" is not in the build list"}},
    // replays
    {"replay_bad_line", write("r.replay", kReplayHead + "0 axis 1\n5 dance\n"), {"r.replay:4", "unknown command \"dance\""}, true},
    {"replay_bad_header", write("r.replay", "hello\n"), {"r.replay:1", "not a replay"}, true},
    {"replay_binary", write("r.replay", std::string("\x7f\x45\x4c\x46\x00\xff\xfe", 7)), {"r.replay", "not a replay"}, true},
    {"replay_empty", write("r.replay", ""), {"r.replay", "empty replay"}, true},
    {"replay_huge_frame", write("r.replay", kReplayHead + "99999999999999999999 jump\n"), {"r.replay:3", "frame number"}, true},
    {"replay_huge_tap", write("r.replay", kReplayHead + "1 tap 1e39 5\n"), {"r.replay:3", "tap needs x and y"}, true},
    {"replay_end_negative", write("r.replay", kReplayHead + "3 jump\nend -100\n"), {"r.replay:4", "frame number, got \"-100\""}, true},
    {"replay_end_huge", write("r.replay", kReplayHead + "end 999999999999\n"), {"r.replay:3", "past the longest replay"}, true},
    {"replay_endless", [](const fs::path& root) { fs::create_symlink("/dev/zero", root / "r.replay"); },
     {"r.replay", "replay is too large"}, true},
    {"replay_backwards", write("r.replay", kReplayHead + "9 jump\n3 jump\n"), {"r.replay:4", "backwards"}, true},
    {"replay_missing", [](const fs::path&) {}, {"r.replay", "cannot open replay"}, true},
    {"replay_unknown_scene", write("r.replay", "stompball-replay 1\nscene nowhere\nend 5\n"),
     {"\"nowhere\" is not in the build list"}, true},
};

class BadInput : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // The copy has to come before spoil, which may edit or remove files that must already be
        // there. The assets folder does not exist yet; fs::copy creates it and places the contents
        // of kPlain directly inside.
        fs::copy(kPlain, root.path() / "assets", fs::copy_options::recursive);
        GetParam().spoil(assets());
    }
    fs::path assets() const { return root.path() / "assets"; }
    std::string replay() const { return (assets() / "r.replay").string(); }

    // What the loaders in this process report.
    std::string loaderError() {
        // The world below is given pointers to these services, so they are declared before it and
        // destroyed after it.
        sb::MemoryStore store;
        sb::LocalAdService ads;
        sb::LocalAppServices app;
        sb::RecordingUrlOpener urls;
        // A bad file may surface in two ways, as an exception or as text kept by the world. Both
        // end up as the returned string, and an empty string means that everything loaded.
        try {
            std::string scene = "plain";
            // A replay chooses its own scene. A file that cannot be parsed ends here with an
            // exception, while replay_unknown_scene gets through and is refused later, when the
            // scene "nowhere" is looked up.
            if (GetParam().replay) scene = sb::Replay::load(replay()).scene;
            sb::SceneLibrary lib(assets());
            sb::World world({&store, &ads, &app, &urls, &lib});
            world.loadSceneNow(scene);
            return world.sceneError();
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    TempDir root;
};

}  // namespace

TEST_P(BadInput, IsAClearErrorFromTheBinary) {
    // The small frame count bounds the run if a spoilt file is accepted after all, so the test
    // then fails on the exit code instead of waiting.
    std::vector<std::string> args = {"--headless", "--assets", assets().string(), "--store", ":memory:", "--frames", "5"};
    if (GetParam().replay) args.insert(args.end(), {"--replay", replay()});
    else args.insert(args.end(), {"--scene", "plain"});
    ChildRun run = runGame(args);
    // Checked with ASSERT because the exit code only means something for a process that ended by
    // exiting; one killed by a signal stops the test here.
    ASSERT_TRUE(run.exited()) << run.describe();
    EXPECT_EQ(run.code(), 2) << run.describe();
    for (const std::string& e : GetParam().expect) EXPECT_NE(run.err.find(e), std::string::npos) << e << "\n" << run.err;
}

TEST_P(BadInput, IsAClearErrorFromTheLoaders) {
    const std::string error = loaderError();
    ASSERT_FALSE(error.empty()) << "loaded without complaint";
    for (const std::string& e : GetParam().expect) EXPECT_NE(error.find(e), std::string::npos) << e << "\n" << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInput, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings file is read by the menus; a bad one is an error naming the
// file and the key, a missing one keeps the defaults.
TEST(BadSettings, AreClearErrorsNamingFileAndKey) {
    struct SettingsCase {
        std::string bytes;
        std::vector<std::string> expect;
    };
    // nested(2) gives [[]] as the privacy_policy value. The brackets balance, so the text is well
    // formed at any depth: at 200 it parses and is refused because a list is not text, while at
    // 300000 the nesting limit must stop it. That longer text is only about 600 KB, and its case
    // expects the depth to be named, not the size.
    const auto nested = [](int depth) {
        return "{\"links\": {\"privacy_policy\": " + std::string(depth, '[') + std::string(depth, ']') + "}}";
    };
    const std::vector<SettingsCase> cases = {
        {"{\"links\": {", {"settings.json", "not valid JSON"}},
        {"", {"settings.json", "not valid JSON"}},
        {"[\"https://example.org\"]", {"settings.json", "expected a JSON object"}},
        {"{\"volume\": 3}", {"settings.json", "\"volume\" is not a setting"}},
        {"{\"links\": \"https://example.org\"}", {"settings.json", "links must be an object"}},
        {"{\"links\": {\"privacy_policy\": 7}}", {"settings.json", "links.privacy_policy must be text"}},
        {"{\"links\": {\"store_app\": \"file:///etc/passwd\"}}", {"settings.json", "links.store_app", "http or https"}},
        {"{\"links\": {\"forum\": \"https://example.org\"}}", {"settings.json", "links.forum is not a setting"}},
        {nested(300000), {"settings.json", "not valid JSON", "nested deeper than"}},
        {nested(200), {"settings.json", "links.privacy_policy must be text"}},
        {"{\"links\": {\"store_web\": \"https://example.org/" + std::string(2 << 20, 'a') + "\"}}",
         {"settings.json", "too large"}},
    };
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    for (const SettingsCase& c : cases) {
        writeBytes(file, c.bytes);
        // Only std::runtime_error counts as a proper refusal; an unrelated exception type leaves
        // the loop and fails the test. The line after load is reached only when the file was
        // accepted, and it prints at most 200 bytes because one case is over 2 MB long.
        try {
            GameSettings::load(file);
            ADD_FAILURE() << "accepted: " << c.bytes.substr(0, 200);
        } catch (const std::runtime_error& e) {
            for (const std::string& part : c.expect)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << part << "\n" << e.what();
        }
    }
    // A device in its place reads no further than the limit.
    fs::remove(file);
    // The regular file has to go first, as create_symlink fails on an existing path. /dev/zero
    // never ends, so without a read limit the load would not return.
    fs::create_symlink("/dev/zero", file);
    EXPECT_THROW(GameSettings::load(file), std::runtime_error);
    fs::remove(file);
    EXPECT_EQ(GameSettings::load(file).privacyPolicy, GameSettings{}.privacyPolicy) << "a missing file keeps the defaults";
}

// Command lines that must not run: each exits 2 with a message, prints no
// summary (so no one reads it as a success) and leaves the user's own save
// alone.
TEST(BadCommandLine, IsRefusedWithAMessageAndNoSummary) {
    struct CommandCase {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> expect;
    };
    const std::vector<std::string> plain = {"--headless", "--assets", kPlain.string(), "--scene", "plain", "--frames", "5"};
    // Takes more by value and puts the plain arguments in front, so with({"--store", ""}) yields
    // the usual run followed by an empty --store value.
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), plain.begin(), plain.end());
        return more;
    };
    // /dev/full can be opened but fails each write with a no-space error, so that case gets past
    // the opening and has to notice the failure while writing. /dev/null exists without being a
    // folder, which separates the not-a-folder message from the does-not-exist one.
    const std::vector<CommandCase> cases = {
        {"record_on_a_full_disk", with({"--store", ":memory:", "--record", "/dev/full"}),
         {"/dev/full", "writing the replay failed"}},
        {"store_empty", with({"--store", ""}), {"--store needs a value"}},
        {"assets_empty", {"--headless", "--assets", "", "--store", ":memory:"}, {"--assets needs a value"}},
        {"assets_missing", {"--headless", "--assets", "/missing/data", "--store", ":memory:"},
         {"data folder '/missing/data' does not exist"}},
        {"assets_a_file", {"--headless", "--assets", "/dev/null", "--store", ":memory:"},
         {"data folder '/dev/null' is not a folder"}},
        {"check_assets_missing", {"check", "--assets", "/missing/data"}, {"data folder '/missing/data' does not exist"}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir home;
        // Neither subfolder is created beforehand, so even an empty folder made by the game under
        // either path makes the is_empty check below fail.
        ChildRun run = runGame(c.args, {"HOME=" + home / "home", "XDG_DATA_HOME=" + home / "data"});
        ASSERT_TRUE(run.exited()) << run.describe();
        EXPECT_EQ(run.code(), 2) << run.describe();
        // A finished run prints a summary with a frames key, so its absence shows that none was
        // printed.
        EXPECT_EQ(run.out.find("\"frames\""), std::string::npos) << run.describe();
        for (const std::string& e : c.expect) EXPECT_NE(run.err.find(e), std::string::npos) << e << "\n" << run.err;
        EXPECT_TRUE(fs::is_empty(home.path())) << "the user's own save was touched";
    }
}
