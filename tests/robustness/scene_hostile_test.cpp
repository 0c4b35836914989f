// Hostile scene and prefab files given to the game and to `stompball check`:
// nesting far past what any level needs must be a clear error, not a crash.
#include <gtest/gtest.h>

#include "robustness/harness.h"

using namespace sbrobust;

namespace {

// Opening and closing brackets match in number, so the text stays balanced JSON and only its depth
// is at fault: nested(2, "1") gives [[1]].
std::string nested(std::size_t depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

std::string mapWith(const std::string& layers) {
    return R"({"type": "map", "width": 2, "height": 2, "tilewidth": 32, "tileheight": 32, "layers": )" + layers + "}";
}

// The argument is pasted in as raw JSON, so it must be a complete array; "[]" gives a crate
// without properties.
std::string crateLayer(const std::string& properties) {
    return R"([{"type": "objectgroup", "name": "o", "objects": [{"id": 1, "name": "c", "type": "crate", "x": 0, "y": 0, )"
           R"("properties": )" + properties + "}]}]";
}

struct Hostile {
    const char* name;
    std::string scene;
    // Cases that put the nesting in the scene keep this shallow prefab, so only one of the two
    // files is too deep.
    std::string crate = R"({"components": [{"type": "Body"}]})";
};

std::vector<Hostile> cases() {
    const std::size_t deep = 1000000;
    std::string groups;
    // Each round opens an array and an object, so 100000 rounds nest 200000 levels; the second
    // loop closes them in reverse order, object first.
    for (int i = 0; i < 100000; ++i) groups += R"([{"type": "group", "layers": )";
    groups += "[]";
    for (int i = 0; i < 100000; ++i) groups += "}]";
    std::string children;
    for (int i = 0; i < 20000; ++i) children += R"({"children": [)";
    for (int i = 0; i < 20000; ++i) children += "]}";
    return {
        {"layers", mapWith(nested(deep))},
        {"group_layers", mapWith(groups)},
        {"property_value", mapWith(crateLayer(R"([{"name": "Body.mass", "type": "string", "value": )" + nested(deep) + "}]"))},
        {"prefab_field", mapWith(crateLayer("[]")),
         R"({"components": [{"type": "Body", "mass": )" + nested(deep) + "}]}"},
        {"prefab_children", mapWith(crateLayer("[]")),
         R"({"components": [{"type": "Body"}], "children": [)" + children + "]}"},
    };
}

// gtest finds this by argument-dependent lookup and prints the short name; otherwise it would dump
// the parameter's raw bytes.
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

class DeepNesting : public testing::TestWithParam<Hostile> {};

TEST_P(DeepNesting, IsRefusedByTheGameAndTheChecker) {
    TempDir assets;
    writeBytes(assets.path() / "scenes" / "build.json", R"({"scenes": ["s"]})");
    writeBytes(assets.path() / "scenes" / "s.tmj", GetParam().scene);
    writeBytes(assets.path() / "prefabs" / "crate.json", GetParam().crate);

    ChildRun check = runGame({"check", "--assets", assets.path().string()});
    // A crash fails here too, since code() gives -1 for a child killed by a signal.
    EXPECT_EQ(check.code(), 1) << check.describe();
    EXPECT_NE(check.err.find("nest deeper than 64 levels"), std::string::npos) << check.describe();

    ChildRun run = runGame({"--headless", "--scene", "s", "--frames", "2", "--store", ":memory:", "--assets",
                            assets.path().string()});
    // Needed beside the next check: a child killed by a signal has code() -1, which is also not 0
    // and would pass as a refusal.
    EXPECT_TRUE(run.exited()) << run.describe();
    EXPECT_NE(run.code(), 0) << run.describe();
    EXPECT_NE(run.err.find("nest deeper than 64 levels"), std::string::npos) << run.describe();
}

INSTANTIATE_TEST_SUITE_P(Cases, DeepNesting, testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
