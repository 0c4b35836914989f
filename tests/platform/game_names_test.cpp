// The tags and layers the engine takes from the game, not from its own code.
#include <gtest/gtest.h>

#include "platform/fields.h"
#include "platform/game_names.h"
#include "platform/presentation.h"
#include "support/test_world.h"

using namespace sb;
using sbtest::TestWorld;

namespace {
// Sets the terrain's names for one test (keeping the game's layers) and puts
// the game's back.
struct NamesFor {
    GameNames kept = gameNames();
    explicit NamesFor(GameNames n) {
        n.layers = kept.layers;
        setGameNames(std::move(n));
    }
    ~NamesFor() { setGameNames(kept); }
};
}  // namespace

TEST(GameNames, TerrainIsTaggedAndLayeredAsTheGameNamesIt) {
    struct Case { const char* tag; const char* layer; const char* wantTag; int wantLayer; const char* error; };
    const Case cases[] = {
        {"floor", "player", "floor", layerByName("player"), ""},
        {"", "", "", 0, ""},  // nothing named: untagged, layer 0
        {"floor", "nosuchlayer", "", 0, "terrain layer \"nosuchlayer\" is not a layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + "/" + c.layer);
        NamesFor names({c.tag, c.layer});
        TestWorld w(sbtest::fixtureDir("engine"));
        w->loadSceneNow("fixture");
        if (*c.error) {
            EXPECT_NE(w->sceneError().find(c.error), std::string::npos) << w->sceneError();
            continue;
        }
        ASSERT_EQ(w->sceneError(), "");
        GameObject* terrain = w->findByName("terrain:terrain");
        ASSERT_NE(terrain, nullptr);
        EXPECT_EQ(terrain->tag, c.wantTag);
        EXPECT_EQ(terrain->layer, c.wantLayer);
    }
}

TEST(GameNames, ACameraWithoutATargetTagFollowsNothing) {
    TestWorld w;
    GameObject* ball = w->createObject("ball");
    ball->tag = "p";  // the game's ball: the engine has no favourite
    ball->transform().setPosition({5, 5});
    GameObject* cam = w->createObject("cam");
    auto* follow = cam->add<CameraFollow>();
    follow->smoothing = 0;
    w.frames(2);
    EXPECT_EQ(cam->transform().position(), (Vec2{0, 0}));
}
