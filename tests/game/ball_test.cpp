// The ball controller: ground test, forces and turns per frame, jumping, and
// the feel of the six ball prefabs (jump, stomp bounce, push, slopes).
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ball_fixtures.h"
#include "player/beactive.h"

using namespace sb;
using balltest::BallWorld;
using sbtest::TestWorld;

namespace {

// What one frame of input added: the force (read back from the velocity
// change of the physics step that carries it out) and the turn.
struct FrameEffect {
    Vec2 force;
    float turn = 0;
    float dirX = 0;
};

FrameEffect oneFrame(TestWorld& w, GameObject* ball, float axis, bool jump) {
    auto* body = ball->get<Body>();
    const float rot0 = ball->transform().rotation();
    const Vec2 v0 = body->velocity();
    w->input().setAxis("Horizontal", axis);
    if (jump) w->input().press("Jump");
    w->frame();
    FrameEffect e;
    e.turn = ball->transform().rotation() - rot0;
    e.dirX = ball->get<CatControl>()->dirX;
    // The input frame's own step ran before its update; the next step
    // carries out what the update added.
    w->input().setAxis("Horizontal", 0);
    const uint64_t steps = w->physicsSteps();
    while (w->physicsSteps() == steps) w->frame();
    Vec2 dv = body->velocity() - v0;
    e.force = dv * (body->mass / static_cast<float>(kPhysicsStep));
    return e;
}

struct ForceCase {
    const char* name;
    bool onGround;
    float axis;
    bool jump;
    int stopit;
    float movespeed1, jumpForce;
    Vec2 force;
    float turn;
};

}  // namespace

TEST(BallForces, EachFrameOnTheGroundInTheAirAndFrozen) {
    const ForceCase cases[] = {
        {"ground, no input", true, 0, false, 1, 160, 3300, {0, 0}, 0},
        {"ground, right", true, 1, false, 1, 160, 3300, {160, 0}, -0.09f},
        {"ground, left", true, -1, false, 1, 160, 3300, {-160, 0}, 0.09f},
        {"ground, half right", true, 0.5f, false, 1, 160, 3300, {80, 0}, -0.045f},
        {"ground, configured rolling force", true, 1, false, 1, 200, 3300, {200, 0}, -0.09f},
        {"ground, jump", true, 0, true, 1, 160, 3300, {0, 3300}, 0},
        {"ground, jump with input: only the jump", true, 1, true, 1, 160, 3300, {0, 3300}, 0},
        {"air, no input", false, 0, false, 1, 160, 3300, {0, 0}, 0},
        {"air, right", false, 1, false, 1, 160, 3300, {110, 0}, -4},
        {"air, left", false, -1, false, 1, 160, 3300, {-110, 0}, 4},
        {"air, jump: no double jump", false, 0, true, 1, 160, 3300, {0, 0}, 0},
        {"air, jump with input", false, 1, true, 1, 160, 3300, {110, 0}, -4},
        {"frozen on the ground", true, 1, false, 0, 0, 0, {0, 0}, 0},
        {"frozen, jump", true, 1, true, 0, 0, 0, {0, 0}, 0},
        {"frozen in the air", false, -1, false, 0, 0, 0, {0, 0}, 0},
        {"stopit 0 alone stops rolling and turning", true, 1, false, 0, 160, 3300, {0, 0}, 0},
        {"no jump force, no jump", true, 0, true, 1, 160, 0, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        balltest::block(w, {0, -0.5f}, {40, 1});
        GameObject* ball = balltest::bareBall(w, {0, c.onGround ? 0.5f : 5.f});
        auto* cc = ball->get<CatControl>();
        w.frames(3);
        ASSERT_EQ(cc->istouchingground, c.onGround);
        cc->stopit = c.stopit;
        cc->movespeed1 = c.movespeed1;
        cc->m_JumpForce = c.jumpForce;
        FrameEffect e = oneFrame(w, ball, c.axis, c.jump);
        EXPECT_NEAR(e.force.x, c.force.x, 0.5f);
        EXPECT_NEAR(e.force.y, c.force.y, 0.5f);
        EXPECT_NEAR(e.turn, c.turn, 1e-3f);
        EXPECT_FLOAT_EQ(e.dirX, c.axis);
    }
}

// Frames without a physics step leave the ball where it was, so a press on
// the next frame still finds ground: whatever the frame's phase, presses on
// two frames in a row give one jump.
TEST(BallForces, JumpPressedOnTwoFramesInARowJumpsOnce) {
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE(phase);
        TestWorld w;
        balltest::block(w, {0, -0.5f}, {40, 1});
        GameObject* ball = balltest::bareBall(w, {0, 0.5f}, 10);
        w.frames(3 + phase);
        w->input().press("Jump");
        w.frames(1);
        w->input().press("Jump");
        w.frames(4);
        EXPECT_NEAR(ball->get<Body>()->velocity().y, 3300 * kPhysicsStep / 10, 0.01);
    }
}

TEST(BallForces, CreationTakesOwnBodyAndUnfreezes) {
    TestWorld w;
    GameObject* b = w->createDormant("ball");
    auto* body = b->add<Body>();
    auto* cc = b->add<CatControl>();
    cc->stopit = 0;
    w->wake(*b);
    EXPECT_EQ(cc->rb.get(), body);
    EXPECT_EQ(cc->stopit, 1);
    EXPECT_EQ(cc->movespeed1, 160);
    EXPECT_EQ(cc->m_MaxSpeed, 110);
    EXPECT_EQ(cc->m_JumpForce, 3300);
}

namespace {
struct GroundCase {
    const char* name;
    const char* layer;  // of a 2 x 1 block under the ball; empty: none
    float gap;          // between the ball's bottom and the block's top
    const char* mask;
    float radius;
    bool expected;
};
}  // namespace

TEST(BallGround, LayerMaskRadiusAndOwnCollider) {
    const GroundCase cases[] = {
        {"ground right under the ball", "ground", 0, "ground", 0.55f, true},
        {"a gap wider than the margin is air", "ground", 0.1f, "ground", 0.55f, false},
        {"a wider circle reaches it", "ground", 0.1f, "ground", 0.65f, true},
        {"a zombie is not ground", "zombie", 0, "ground", 0.55f, false},
        {"unless the mask names its layer", "zombie", 0, "ground|zombie", 0.55f, true},
        {"the ball's own collider never counts", "", 0, "player|ground", 0.55f, false},
        {"another collider on the player layer does", "player", 0, "player", 0.55f, true},
        {"an empty mask finds nothing", "ground", 0, "", 0.55f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        GameObject* ball = balltest::bareBall(w, {0, 5});
        if (*c.layer) balltest::block(w, {0, 4.f - c.gap}, {2, 1}, c.layer);
        auto* cc = ball->get<CatControl>();
        cc->groundLayer = parseLayerMask(c.mask);
        cc->groundcheckradius = c.radius;
        w.frames(1);
        EXPECT_EQ(cc->istouchingground, c.expected);
    }
}

TEST(BallGround, WithoutACheckPointTheBallIsInTheAir) {
    TestWorld w;
    balltest::block(w, {0, -0.5f}, {40, 1});
    GameObject* ball = balltest::bareBall(w, {0, 0.5f});
    auto* cc = ball->get<CatControl>();
    cc->groundcheckpoint.reset();
    w->input().setAxis("Horizontal", 1);
    w.frames(2);
    EXPECT_FALSE(cc->istouchingground);
    EXPECT_NEAR(ball->transform().rotation(), -8, 1e-3) << "air turns";
}

namespace {
// Notes the ball's ground flag in the first physics event after the ball
// has risen clear of the ground test's margin.
class GroundFlagOnLeaving : public ComponentT<GroundFlagOnLeaving> {
    SB_COMPONENT(GroundFlagOnLeaving)
public:
    bool seen = false, flag = false;
    void onTriggerStay(const Contact& c) override {
        if (seen || c.other->transform().position().y - 0.5f < 0.06f) return;
        seen = true;
        flag = c.other->get<CatControl>()->istouchingground;
    }
};
}  // namespace

// The flag is the ground test of the last frame: what meets the ball in the
// physics step that lifts it off still finds it on the ground.
TEST(BallGround, ABallThatJustLeftStillCountsForThatFrame) {
    TestWorld w;
    balltest::block(w, {0, -0.5f}, {40, 1});
    GameObject* ball = balltest::bareBall(w, {0, 0.5f}, 10);
    GameObject* area = balltest::block(w, {0, 2}, {4, 4}, "trigger");
    area->get<BoxCollider>()->isTrigger = true;
    auto* probe = area->add<GroundFlagOnLeaving>();
    w.frames(3);
    w->input().press("Jump");
    w.frames(1);
    while (!probe->seen && w->frameCount() < 20) w.frames(1);
    ASSERT_TRUE(probe->seen);
    EXPECT_TRUE(probe->flag);
    EXPECT_FALSE(ball->get<CatControl>()->istouchingground) << "the frame's own test sees the air";
}

// --- the feel of the prefabs ---

namespace {

float highest(BallWorld& w, GameObject* o, double seconds) {
    float top = o->transform().position().y;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        w.frames(1);
        top = std::max(top, o->transform().position().y);
    }
    return top;
}

const char* const kBalls[] = {"ball1", "ball2", "ball3", "ball4", "ball5", "ball6"};

}  // namespace

TEST(BallFeel, EveryBallJumpsAboutThreeDiameters) {
    for (const char* name : kBalls) {
        SCOPED_TRACE(name);
        BallWorld w;
        w.terrain();
        GameObject* ball = w.spawn(name, {0, 0.5f});
        w.seconds(1);
        ASSERT_TRUE(ball->get<CatControl>()->istouchingground);
        const float y0 = ball->transform().position().y;
        w.pressJump();
        float rise = highest(w, ball, 2) - y0;
        EXPECT_GT(rise, 2.7f);
        EXPECT_LT(rise, 3.3f);
        EXPECT_TRUE(ball->get<CatControl>()->istouchingground) << "lands again";
    }
}

TEST(BallFeel, AStompBounceRisesALittleMoreThanAJump) {
    BallWorld w;
    w.terrain();
    balltest::block(w, {0, 0.5f}, {1, 1}, "zombie");
    GameObject* ball = w.spawn("ball1", {0, 1.5f});
    w.seconds(1);
    const float y0 = ball->transform().position().y;
    ball->get<Body>()->addForce({0, 3550});
    float rise = highest(w, ball, 2) - y0;
    EXPECT_GT(rise, 3.2f);
    EXPECT_LT(rise, 3.8f);
}

// A zombie's push throws the ball several metres along the ground, and the
// ball camera keeps it in view (about 21 x 12 m).
TEST(BallFeel, APushThrowsTheBallClearlyAwayButStaysInView) {
    BallWorld w;
    w.terrain();
    GameObject* ball = w.spawn("ball1", {0, 0.5f});
    GameObject* cam = w.spawn("ballcamera", {0, 1.5f});
    w.seconds(1);
    const Vec2 start = ball->transform().position();
    ball->get<Body>()->addForce({4500, 1500});
    float top = start.y, gapX = 0, gapY = 0;
    for (int i = 0; i < 180; ++i) {
        w.frames(1);
        Vec2 d = ball->transform().position() - cam->transform().position();
        top = std::max(top, ball->transform().position().y);
        gapX = std::max(gapX, std::abs(d.x));
        gapY = std::max(gapY, std::abs(d.y));
    }
    float thrown = ball->transform().position().x - start.x;
    EXPECT_GT(thrown, 5);
    EXPECT_LT(thrown, 9);
    EXPECT_LT(top - start.y, 2);
    EXPECT_LT(gapX, 10);
    EXPECT_LT(gapY, 5.5f);
    EXPECT_LT(std::abs(ball->get<Body>()->velocity().x), 0.5f) << "comes to rest";
}

TEST(BallFeel, RollsUpGentleSlopesUnderInput) {
    for (float deg : {15.f, 20.f}) {
        SCOPED_TRACE(deg);
        BallWorld w;
        w.terrain(deg);
        GameObject* ball = w.spawn("ball1", {-2, 0.5f});
        w.seconds(0.5);
        w.hold(1);
        w.seconds(2);
        EXPECT_GT(ball->transform().position().y, 3.5f);
        EXPECT_GT(ball->get<Body>()->velocity().y, 1) << "still climbing";
    }
}

TEST(BallPrefab, EachBallCarriesItsLookGroundCheckAndHiddenBlast) {
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "ball" + std::to_string(i);
        SCOPED_TRACE(name);
        BallWorld w;
        GameObject* ball = w.spawn(name, {0, 0});
        EXPECT_EQ(ball->tag, "p");
        EXPECT_EQ(ball->layer, layerByName("player"));
        EXPECT_EQ(ball->get<SpriteRenderer>()->sprite, name);
        EXPECT_NE(ball->get<Animator>(), nullptr);
        EXPECT_NE(ball->get<AudioSource>(), nullptr);
        auto* cc = ball->get<CatControl>();
        ASSERT_NE(cc->groundcheckpoint.get(), nullptr);
        EXPECT_EQ(cc->groundcheckpoint.get()->parent(), ball);
        EXPECT_EQ(cc->groundLayer.bits, 1u << layerByName("ground"));
        auto* blast = ball->get<beactive>();
        ASSERT_NE(blast, nullptr);
        EXPECT_FALSE(blast->enabled());
        ASSERT_NE(blast->blasteffect.get(), nullptr);
        EXPECT_FALSE(blast->blasteffect.get()->activeSelf());
        EXPECT_NE(blast->blasteffect.get()->get<ParticleSystem>(), nullptr);
    }
}

TEST(BallPrefab, TheGroundProbeStaysUnderARollingBallAndIgnoresWalls) {
    BallWorld w;
    w.terrain();
    block(w, {3, 4}, {1, 8});  // a "ground"-layer wall to the right
    GameObject* ball = w.spawn("ball1", {0, 0.5f});
    w.hold(1);
    w.seconds(1.5);  // rolled up against the wall, turned many times over
    auto* cc = ball->get<CatControl>();
    Vec2 probe = cc->groundcheckpoint.get()->transform().position();
    EXPECT_NEAR(probe.x, ball->transform().position().x, 1e-3);
    EXPECT_LT(probe.y, ball->transform().position().y);
    // Lifted off the floor while pressed against the wall: not on the ground.
    ball->transform().setPosition({2, 3});
    ball->get<Body>()->setVelocity({0, 0});
    w.frames(1);
    EXPECT_FALSE(cc->istouchingground);
}
