// The zombie levels clevel2, clevel3 and clevel5: fifteen stars each, and
// each finished from its recorded replay with the full rating.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/run.h"
#include "platform/scene_loader.h"
#include "platform/world.h"

namespace {

// One level with the store keys it writes and the scene that follows it.
struct ZombieLevel {
    const char* scene;
    const char* ratingKey;
    const char* failKey;
    const char* next;
};

const ZombieLevel kLevels[] = {{"clevel2", "level2", "fail2", "clevel3"},
                               {"clevel3", "level3", "fail3", "clevel4"},
                               {"clevel5", "level5", "fail5", "clevel6"}};

// The follow-on scene may not be in the build list, and this decides whether its load is expected.
bool listed(const std::string& scene) {
    sb::SceneLibrary lib(sb::defaultAssetDir());
    const auto& list = lib.buildList();
    return std::find(list.begin(), list.end(), scene) != list.end();
}

// Star pickups, and enemies whose kill is a star.
int starsIn(const std::string& scene) {
    // The world receives pointers to these services, so they are declared before it and thus
    // destroyed after it.
    sb::SceneLibrary lib(sb::defaultAssetDir());
    sb::MemoryStore store;
    sb::LocalAdService ads;
    sb::LocalAppServices app;
    sb::RecordingUrlOpener urls;
    sb::World world({&store, &ads, &app, &urls, &lib});
    world.loadSceneNow(scene);
    // Reported as a failure of its own, so that a scene that did not load is not mistaken for one
    // with too few stars.
    EXPECT_EQ(world.sceneError(), "");
    const char* givers[] = {"forstar", "forstarpartical", "clonezom", "level2zombie", "level2zombiestatic",
                            "zombiscript1", "zombiscript12", "clonezom1", "clonezom3", "clonezom4", "clonezom5",
                            "bombzombie4", "escript", "Firezombie", "zombiejump"};
    int n = 0;
    // Counts matching components, so an object carrying two of these types would count twice. A
    // new type that pays a star must be added to the list.
    for (auto& o : world.objects())
        for (const char* type : givers) n += o->getByName(type) != nullptr;
    return n;
}

}  // namespace

TEST(ZombieLevels, EachHoldsFifteenStars) {
    for (const ZombieLevel& l : kLevels) EXPECT_EQ(starsIn(l.scene), 15) << l.scene;
}

// Plays each recording headless with an in-memory store, so the rating and hearts come from this
// run alone. A change in physics or zombie timing can break a recording.
TEST(ZombieLevels, EachIsFinishedByItsReplayWithAllStarsAndNoHeartLost) {
    for (const ZombieLevel& l : kLevels) {
        SCOPED_TRACE(l.scene);
        const std::string replay = sb::defaultAssetDir() + "/replays/" + l.scene + ".replay";
        nlohmann::json s = sb::runHeadless(sb::parseArgs({"--headless", "--store", ":memory:", "--replay", replay}));
        EXPECT_EQ(s["store"][l.ratingKey], 3);
        EXPECT_EQ(s["store"]["life1"], 3);
        EXPECT_FALSE(s["store"].contains(l.failKey)) << "no attempt was lost";
        // The whole list of loads is compared, so a reload or an unexpected extra scene fails the
        // test too.
        std::vector<std::string> loads = {l.scene};
        if (listed(l.next)) loads.push_back(l.next);
        EXPECT_EQ(s["scene_loads"], nlohmann::json(loads));
    }
}
