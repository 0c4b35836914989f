// The following camera: it leads the target in its direction of travel, keeps
// it in a band so a jump leaves the ground in view, climbs back only once the
// target stands on ground again, cuts to a target that was moved far in one
// frame, and keeps inside the map on a screen wider than 16:9.
#include <gtest/gtest.h>

#include "platform/physics.h"
#include "platform/presentation.h"
#include "platform/ui.h"
#include "support/test_world.h"

namespace {

constexpr int kGroundLayer = 8;

struct Rig {
    sbtest::TestWorld w;
    sb::GameObject* ball = nullptr;
    sb::CameraFollow* follow = nullptr;

    Rig() {
        ball = w->createObject("ball");
        ball->tag = "p";
        follow = w->createObject("camera")->add<sb::CameraFollow>();
        follow->gameObject().add<sb::Camera>();
        follow->targetTag = "p";
        follow->smoothing = 6;
        follow->offset = {0, 1};
        follow->lookAhead = 2.5f;
        follow->lookAheadSpeed = 6;
        follow->below = 1.3f;
        follow->above = 3.4f;
        follow->ground.bits = 1u << kGroundLayer;
        follow->cutDistance = 3;
        place({0, 0.5f});
        w.frames(1);
        follow->snap();
    }
    // A slab of ground whose top is at y, from x0 to x1.
    void ground(float x0, float x1, float y) {
        sb::GameObject* g = w->createObject("ground");
        g->layer = kGroundLayer;
        g->transform().setPosition({(x0 + x1) / 2, y - 0.5f});
        g->add<sb::BoxCollider>()->size = {x1 - x0, 1};
        w.frames(1);
    }
    void place(sb::Vec2 p) { ball->transform().setPosition(p); }
    // Moves the ball by `step` a frame for `frames` frames.
    void roll(sb::Vec2 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            place(ball->transform().position() + step);
            w.frames(1);
        }
    }
    sb::Vec2 eye() const { return follow->transform().position(); }
};

}  // namespace

TEST(CameraFollow, LeadsTheTargetInItsDirectionOfTravel) {
    Rig r;
    r.ground(-200, 200, 0);
    r.roll({0.1f, 0}, 180);  // 6 m/s to the right for 3 s
    EXPECT_GT(r.eye().x - r.ball->transform().position().x, 2.0f) << "hazards ahead come into view sooner";
    r.roll({-0.1f, 0}, 240);  // and back to the left
    EXPECT_LT(r.eye().x - r.ball->transform().position().x, -2.0f);
    r.roll({0, 0}, 300);  // standing still
    EXPECT_NEAR(r.eye().x, r.ball->transform().position().x, 0.3f);
}

TEST(CameraFollow, AJumpLeavesTheGroundInViewAndTheBandHoldsTheTarget) {
    Rig r;
    r.ground(-50, 50, 0);
    r.roll({0, 0}, 120);
    const float rest = r.eye().y;
    EXPECT_NEAR(rest, 1.5f, 0.05f) << "standing: the target rests `offset` under the centre";

    r.roll({0, 0.1f}, 25);  // up 2.5 m: inside the band
    EXPECT_NEAR(r.eye().y, rest, 0.1f) << "the camera does not rise with a jump";
    r.roll({0, 0.1f}, 25);  // 5 m up: past `above`
    EXPECT_NEAR(r.ball->transform().position().y - r.eye().y, 3.4f, 0.01f);

    r.roll({0, -0.2f}, 40);  // falling 8 m, past the ground's height
    EXPECT_GE(r.ball->transform().position().y, r.eye().y - 1.3f - 1e-3f) << "never under the band, over the controls";

    // Landing on a ledge 4 m up: standing again, the camera climbs back.
    r.ground(30, 40, 4);
    r.place({35, 4.5f});
    r.roll({0, 0}, 240);
    EXPECT_NEAR(r.eye().y, 5.5f, 0.05f);
}

TEST(CameraFollow, CutsToATargetMovedFarInOneFrame) {
    Rig r;
    r.ground(-50, 100, 0);
    r.roll({0.1f, 0}, 60);
    r.place({80, 0.5f});  // a respawn
    r.w.frames(1);
    EXPECT_NEAR(r.eye().x, 80 + r.follow->lead(), 1e-4f) << "no sweep across the level";
    EXPECT_NEAR(r.eye().y, 1.5f, 1e-4f);
    const float before = r.eye().x;
    r.place({82.5f, 0.5f});  // a shorter move is still smoothed
    r.w.frames(1);
    EXPECT_LT(r.eye().x - before, 1.0f);
}

TEST(CameraFollow, AWiderScreenKeepsTheViewInsideTheMap) {
    Rig r;
    r.follow->useBounds = true;
    const float halfW = 6 * sb::kCanvasWidth / sb::kCanvasHeight;
    r.follow->boundsMin = {halfW, 6};
    r.follow->boundsMax = {100 - halfW, 14};
    r.w->setViewWidth(1600);
    r.place({1, 7});
    r.w.frames(1);
    r.follow->snap();
    EXPECT_NEAR(r.eye().x, halfW + 6 * 320.f / 720.f, 1e-4f) << "the left edge of the wider view on the map's";
    r.w->setViewWidth(20000);  // wider than the map: centred on it
    r.w.frames(1);
    r.follow->snap();
    EXPECT_NEAR(r.eye().x, 50, 1e-4f);
}
