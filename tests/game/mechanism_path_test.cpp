// Path movers: the order in which a path hands out its points, followers
// closing in on them, followers waiting for the ball, and the level pieces
// built on them (a carrying platform, a saw).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ball_fixtures.h"
#include "level/hazards.h"
#include "mechanisms/path_movers.h"
#include "player/playerparent.h"

using namespace sb;
using balltest::BallWorld;
using mechanisms::FollowPath;
using mechanisms::MovementPath;
using mechanisms::MovementType;
using mechanisms::PathTypes;
using sbtest::TestWorld;

namespace {

// A path through points at the given x (y = 0), on an object of its own.
MovementPath* path(TestWorld& w, const std::vector<float>& xs, PathTypes type = PathTypes::linear) {
    auto* p = w->createObject("path")->add<MovementPath>();
    p->PathType = type;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        GameObject* pt = w->createObject("point" + std::to_string(i));
        pt->transform().setPosition({xs[i], 0});
        p->PathSequence.emplace_back(pt);
    }
    return p;
}

int indexOf(const MovementPath& p, const GameObject* point) {
    for (std::size_t i = 0; i < p.PathSequence.size(); ++i)
        if (p.PathSequence[i].get() == point) return static_cast<int>(i);
    return point ? -2 : -1;  // -1: the sequence has ended
}

// An object following `p`, switched on or waiting.
FollowPath* follower(TestWorld& w, MovementPath* p, bool on = true) {
    GameObject* o = w->createDormant("mover");
    o->transform().setPosition({-5, 3});
    auto* f = o->add<FollowPath>();
    f->MyPath.reset(p);
    f->setEnabled(on);
    w->wake(*o);
    return f;
}

float x(const Component* c) { return c->transform().position().x; }

}  // namespace

TEST(PathMovers, APathHandsOutItsPointsInOrder) {
    struct Case {
        const char* name;
        std::vector<float> xs;
        PathTypes type;
        int movingTo;  // index to start from
        std::vector<int> order;
    };
    const Case cases[] = {
        {"linear goes back and forth", {0, 1, 2}, PathTypes::linear, 0, {0, 1, 2, 1, 0, 1, 2, 1}},
        {"loop starts again from the first", {0, 1, 2}, PathTypes::loop, 0, {0, 1, 2, 0, 1, 2, 0}},
        {"two points, linear", {0, 1}, PathTypes::linear, 0, {0, 1, 0, 1}},
        {"one point again and again", {0}, PathTypes::loop, 0, {0, 0, 0}},
        {"no points, nothing", {}, PathTypes::linear, 0, {-1, -1}},
        {"a start from the middle", {0, 1, 2}, PathTypes::linear, 1, {1, 2, 1, 0}},
        {"a start past the end stays inside the list", {0, 1, 2}, PathTypes::linear, 7, {2, 1, 0}},
        {"a start below the first, looping", {0, 1, 2}, PathTypes::loop, -4, {0, 1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        MovementPath* p = path(w, c.xs, c.type);
        p->movingTo = c.movingTo;
        auto points = p->GetNextPathPoint();
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.order.size(); ++i) seen.push_back(indexOf(*p, points.advance()));
        EXPECT_EQ(seen, c.order);
    }
}

TEST(PathMovers, FollowersSharingAPathShareItsPlace) {
    TestWorld w;
    MovementPath* p = path(w, {0, 1, 2});
    auto a = p->GetNextPathPoint(), b = p->GetNextPathPoint();
    EXPECT_EQ(indexOf(*p, a.advance()), 0);
    EXPECT_EQ(indexOf(*p, b.advance()), 0);
    EXPECT_EQ(indexOf(*p, a.advance()), 1);
    EXPECT_EQ(indexOf(*p, b.advance()), 2);
}

TEST(PathMovers, AFollowerStartsOnTheFirstPointAndClosesInByItsType) {
    struct Case {
        const char* name;
        MovementType type;
        float speed, maxDistance;
        double seconds;
        float x;          // where the mover is then
        int movingTo;     // the point it heads for
    };
    const Case cases[] = {
        // The first step finds the mover on the first point and turns to the
        // second; then 0.02 s steps at 2 m/s.
        {"constant speed", MovementType::MoveTowards, 2, 0.1f, 1.0, 49 * 0.04f, 1},
        // Within 0.1 m of the end after 124 steps of 0.08 m, then 25 back.
        {"constant speed, turning at the end", MovementType::MoveTowards, 4, 0.1f, 3.0, (124 - 25) * 0.08f, 0},
        // Each step a tenth of what is left: 10 m x 0.9^24 are left.
        {"shares of the distance", MovementType::LerpTowards, 5, 0.1f, 0.5, 10 - 10 * 0.0798f, 1},
        // Never closer than 0: the first point is never reached, nor left.
        {"shares with no reach", MovementType::LerpTowards, 5, 0, 3.0, 0.f, 0},
        // A share above one is the whole way: from end to end each step.
        {"shares of more than all", MovementType::LerpTowards, 1000, 0.1f, 0.1, 0.f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        MovementPath* p = path(w, {0, 10});
        FollowPath* f = follower(w, p);
        f->Type = c.type;
        f->Speed = c.speed;
        f->MaxDistanceToGoal = c.maxDistance;
        w.frames(1);
        EXPECT_EQ(f->transform().position(), (Vec2{0, 0})) << "placed on the first point at once";
        const uint64_t steps = w->physicsSteps();
        while (w->physicsSteps() < steps + static_cast<uint64_t>(c.seconds / kPhysicsStep + 0.5)) w.frames(1);
        EXPECT_NEAR(x(f), c.x, 0.02f);
        EXPECT_EQ(p->movingTo, c.movingTo);
    }
}

TEST(PathMovers, AFollowerWithoutAPathOrPointsSaysSoOnceAndStays) {
    struct Case {
        const char* name;
        bool withPath;
        const char* message;
    };
    const Case cases[] = {
        {"no path", false, "Movement Path cannot be null, I must have a path to follow."},
        {"a path without points", true, "A path must have points in it to follow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        MovementPath* p = c.withPath ? path(w, {}) : nullptr;
        testing::internal::CaptureStderr();
        FollowPath* f = follower(w, p);
        w.seconds(1);
        f->setEnabled(false);
        f->setEnabled(true);
        w.seconds(1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, std::string("stompball: mover: ") + c.message + "\n");
        EXPECT_EQ(f->transform().position(), (Vec2{-5, 3}));
    }
}

TEST(PathMovers, AWaitingFollowerSetsOffWhenTheBallFirstEnters) {
    TestWorld w;
    MovementPath* p = path(w, {0, 10});
    FollowPath* f = follower(w, p, false);
    f->Speed = 2;
    GameObject* area = balltest::block(w, {30, 0}, {2, 2}, "trigger");
    area->get<BoxCollider>()->isTrigger = true;
    auto* start = area->add<mechanisms::followactive>();
    start->mypath.reset(f);
    GameObject* crate = balltest::bareBall(w, {40, 0});
    crate->tag = "box";
    GameObject* ball = balltest::bareBall(w, {50, 0});

    auto visit = [&](GameObject* who) {
        Vec2 home = who->transform().position();
        who->transform().setPosition({30, 0});
        w.frames(3);
        who->transform().setPosition(home);
        w.frames(3);
    };
    visit(crate);
    w.seconds(1);
    EXPECT_FALSE(f->enabled()) << "only the ball sets it off";
    EXPECT_EQ(f->transform().position(), (Vec2{-5, 3})) << "waits where it was put";

    visit(ball);
    EXPECT_TRUE(start->fristtime);
    EXPECT_TRUE(f->enabled());
    w.seconds(1);
    EXPECT_NEAR(x(f), 2.1f, 0.3f) << "placed on the first point, then moving";

    f->setEnabled(false);
    visit(ball);
    EXPECT_FALSE(f->enabled()) << "a second entry switches nothing";
}

namespace {

// The level's moving platform on a path from x = 0 to x = 6 at y = -0.25, and
// the ball put on it once it has found the ball.
struct Ride {
    BallWorld w;
    GameObject* plat;
    GameObject* ball;
    Ride() {
        plat = w.spawn("movingplatform", {0, -0.25f});
        plat->get<MovementPath>()->PathSequence = {point({0, -0.25f}), point({6, -0.25f})};
        balltest::block(w, {30, -0.5f}, {4, 1});
        ball = w.spawn("ball1", {30, 0.5f});
        w.seconds(1.1);
        ball->transform().setPosition({plat->transform().position().x, 0.55f});
        ball->get<Body>()->setVelocity({0, -0.1f});
        w.seconds(0.3);
    }
    Ref<GameObject> point(Vec2 at) {
        GameObject* o = w.spawn("pathpoint", at);
        return Ref<GameObject>(o);
    }
    float offset() const { return ball->transform().position().x - plat->transform().position().x; }
};

}  // namespace

TEST(PathMovers, AMovingPlatformCarriesTheBallThereAndBack) {
    Ride r;
    ASSERT_EQ(r.ball->parent(), r.plat);
    const float offset0 = r.offset();
    float furthest = 0;
    // 3 m/s over 6 m: out by 2 s after the start, back at 0 by 4 s.
    for (int i = 0; i < 150; ++i) {
        r.w.frames(1);
        furthest = std::max(furthest, r.plat->transform().position().x);
        ASSERT_EQ(r.ball->parent(), r.plat) << "frame " << i;
        ASSERT_NEAR(r.offset(), offset0, 0.15f) << "frame " << i;
        ASSERT_NEAR(r.ball->transform().position().y, 0.5f, 0.1f) << "frame " << i;
    }
    EXPECT_GT(furthest, 5.8f);
    EXPECT_LT(r.plat->transform().position().x, 1.f) << "and back";
}

// Moved by velocity, the platform takes along by friction even what is not
// parented to it, here a crate put on it from the start.
TEST(PathMovers, AMovingPlatformMovesByVelocity) {
    BallWorld w;
    GameObject* plat = w.spawn("movingplatform", {0, -0.25f});
    GameObject* a = w.spawn("pathpoint", {0, -0.25f});
    GameObject* b = w.spawn("pathpoint", {6, -0.25f});
    plat->get<MovementPath>()->PathSequence = {Ref<GameObject>(a), Ref<GameObject>(b)};
    GameObject* crate = w.spawn("crate", {0.5f, 0.5f});
    w.seconds(1);
    EXPECT_NEAR(plat->transform().position().x, 3, 0.1f);
    EXPECT_GT(crate->transform().position().x, 2.f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST(PathMovers, ASawOnItsPathKillsTheBallItMeets) {
    BallWorld w;
    w.terrain();
    w.spawn("ball1", {0, 0.5f});
    GameObject* saw = w.spawn("saw", {-4, 0.7f});
    GameObject* a = w.spawn("pathpoint", {-4, 0.7f});
    GameObject* b = w.spawn("pathpoint", {4, 0.7f});
    saw->get<MovementPath>()->PathSequence = {Ref<GameObject>(a), Ref<GameObject>(b)};
    w.seconds(1);
    EXPECT_FALSE(saw->get<tirgger>()->firsttime);
    w.seconds(2.5);
    EXPECT_GT(saw->transform().position().x, 1);
    EXPECT_TRUE(saw->get<tirgger>()->firsttime) << "passed through the resting ball";
}
