// The pose sheet holds every ball and zombie prefab still, each in its poses.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "menus/posepreview.h"
#include "platform/presentation.h"
#include "platform/scene_loader.h"
#include "platform/world.h"
#include "support/test_world.h"

// Loads the pose sheet and notes where each posed object stands, then runs 120 frames and checks
// that its animator still holds the chosen value and that it has not moved. Poses are counted per
// prefab and compared with the prefab folder, so a new zombie prefab without its five poses fails
// the test.
TEST(PoseSheet, EveryBallAndZombieStandsStillInItsPose) {
    sbtest::TestWorld tw(SB_ASSET_DIR);
    sb::World& world = *tw;
    world.loadSceneNow("posesheet");
    ASSERT_EQ(world.sceneError(), "");

    std::map<sb::GameObject*, sb::Vec2> start;
    std::map<std::string, int> posesOf;  // prefab -> poses shown (objects are named prefab_pose)
    for (auto& o : world.objects())
        if (auto* p = o->get<posepreview>()) {
            ASSERT_TRUE(p->target) << o->name;
            start[p->target.get()] = p->target.get()->transform().position();
        }
    for (int i = 0; i < 120; ++i) world.frame();
    for (auto& o : world.objects()) {
        auto* p = o->get<posepreview>();
        if (!p) continue;
        sb::GameObject* posed = p->target.get();
        auto* a = posed->get<sb::Animator>();
        ASSERT_NE(a, nullptr) << posed->name;
        // A pose is driven by either a whole-number or a fractional parameter, and the flag tells
        // which of the two to read.
        if (p->whole) EXPECT_EQ(a->getInteger(p->parameter), static_cast<int>(p->value)) << posed->name;
        else EXPECT_EQ(a->getFloat(p->parameter), p->value) << posed->name;
        EXPECT_EQ(posed->transform().position(), start[posed]) << posed->name << " moved";
        // Cuts at the last underscore, so a prefab name may itself contain underscores.
        ++posesOf[posed->name.substr(0, posed->name.rfind('_'))];
    }
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(posesOf["ball" + std::to_string(b)], 7) << "ball" << b;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SB_ASSET_DIR) / "prefabs")) {
        std::string name = entry.path().stem().string();
        if (name.rfind("zombie", 0) != 0 && name != "chasezombie") continue;
        // A prefab absent from the sheet reads as 0 from the map and so fails here.
        EXPECT_EQ(posesOf[name], 5) << name << " is missing from the pose sheet";
    }
    EXPECT_EQ(world.findAllWithTag("bomb").size(), 0u) << "no zombie behaviour runs";
}
