// The pause menu of the first level: what the player holds or presses while
// the game is paused leaves no trace once it resumes.
#include <gtest/gtest.h>

#include "platform/physics.h"
#include "platform/ui.h"
#include "support/test_world.h"

namespace {

struct Outcome {
    sb::Vec2 position, velocity;
    float rotation = 0;
    int stars = 0;
};

// Five seconds into a pause of clevel1, then a second rolling right.
Outcome pauseAndResume(bool inputWhilePaused) {
    sbtest::TestWorld w(SB_ASSET_DIR);
    w->loadSceneNow("clevel1");
    w.frames(60);
    EXPECT_TRUE(sb::pressButtonNamed(*w, "pause"));
    EXPECT_EQ(w->timeScale(), 0);
    for (int i = 0; i < 300; ++i) {
        if (inputWhilePaused) {
            w->input().setAxis("Horizontal", 1);
            if (i % 40 == 0) w->input().press("Jump");
        }
        w.frames(1);
    }
    EXPECT_TRUE(sb::pressButtonNamed(*w, "resume")) << "the pause menu's buttons still work";
    EXPECT_EQ(w->timeScale(), 1);
    w->input().setAxis("Horizontal", 1);
    w.frames(60);
    sb::GameObject* ball = w->findWithTag("p");
    if (!ball) {
        ADD_FAILURE() << "no ball";
        return {};
    }
    return {ball->transform().position(), ball->get<sb::Body>()->velocity(), ball->transform().rotation(),
            w.store.getInt("star")};
}

}  // namespace

TEST(LevelPause, InputWhilePausedActsNeitherDuringNorAfterThePause) {
    const Outcome quiet = pauseAndResume(false), busy = pauseAndResume(true);
    EXPECT_EQ(busy.position, quiet.position);
    EXPECT_EQ(busy.velocity, quiet.velocity);
    EXPECT_EQ(busy.rotation, quiet.rotation);
    EXPECT_EQ(busy.stars, quiet.stars);
    EXPECT_LT(busy.velocity.length(), 15) << "a second of rolling, not a launch";
}
