// The level camera as shipped: the lowest it lets the ball go on screen stays
// above the reach of the touch buttons, and a restart at the checkpoint cuts
// to the ball instead of sweeping across the level.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics.h"
#include "platform/presentation.h"
#include "platform/sdl/touch_controls.h"
#include "platform/ui.h"
#include "support/test_world.h"

namespace {

sb::CameraFollow* levelCamera(sb::World& w) {
    for (auto& o : w.objects())
        if (auto* f = o->get<sb::CameraFollow>(); f && f->isActiveAndEnabled()) return f;
    return nullptr;
}

}  // namespace

TEST(LevelCamera, TheBallNeverSinksBehindTheTouchButtons) {
    sbtest::TestWorld w(SB_ASSET_DIR);
    w->loadSceneNow("clevel1");
    w.seconds(0.3);
    sb::CameraFollow* follow = levelCamera(*w);
    ASSERT_NE(follow, nullptr);
    const auto* cam = follow->gameObject().get<sb::Camera>();
    const float ppu = sb::kCanvasHeight / (2 * cam->halfHeight);
    const float radius = w->findWithTag("p")->get<sb::CircleCollider>()->radius;
    const sb::sdl::TouchControls* touch = nullptr;
    for (auto& o : w->objects())
        if (auto* t = o->get<sb::sdl::TouchControls>()) touch = t;
    ASSERT_NE(touch, nullptr);
    const float reach = std::min({touch->left.y, touch->right.y, touch->jump.y}) - touch->radius - touch->margin;
    ASSERT_GT(follow->below, 0);
    EXPECT_LE(sb::kCanvasHeight / 2 + (follow->below + radius) * ppu, reach)
        << "the ball's foot at the band's lowest is on screen above the buttons";
    EXPECT_LE(follow->offset.y, follow->below) << "resting, it is inside the band";
}

TEST(LevelCamera, ARestartAtTheCheckpointCutsToTheBall) {
    sbtest::TestWorld w(SB_ASSET_DIR);
    w.store.setInt("checkpointvalue", 1);
    w.store.setInt("counterc1", 4);
    w->loadSceneNow("clevel1");
    const sb::Vec2 start = w->findWithTag("p")->transform().position();
    w.seconds(0.3);  // the flag moves the ball to the respawn point at 0.1 s
    const sb::Vec2 ball = w->findWithTag("p")->transform().position();
    ASSERT_GT(ball.x - start.x, 10) << "the level's checkpoint is far from its start";
    sb::CameraFollow* follow = levelCamera(*w);
    EXPECT_NEAR(follow->transform().position().x, ball.x, 3) << "already there, not on its way";
}
