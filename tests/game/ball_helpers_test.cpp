// The small components around the ball: carrying platforms, camera-follow
// switches, pose areas, the death blast and the lag-counter watcher.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/ball_fixtures.h"
#include "player/beactive.h"
#include "player/disablefallow.h"
#include "player/enblefallow.h"
#include "player/jumping.h"
#include "player/playerparent.h"
#include "player/w1.h"
#include "player/w2.h"

using namespace sb;
using balltest::BallWorld;
using sbtest::TestWorld;

namespace {

// Moves its kinematic body right at 1 m/s while `moving`.
class PlatformDrive : public ComponentT<PlatformDrive> {
    SB_COMPONENT(PlatformDrive)
public:
    bool moving = false;
    void fixedUpdate() override {
        auto* b = gameObject().get<Body>();
        // One step's length in metres per physics step adds up to one metre a second, the distance
        // the riding test expects.
        if (moving) b->movePosition(b->position() + Vec2{static_cast<float>(kPhysicsStep), 0});
    }
};

// A 4 x 0.5 carrying platform with its top at y = 0.
GameObject* platform(TestWorld& w, float x) {
    GameObject* p = w->createObject("platform");
    p->layer = layerByName("ground");
    p->transform().setPosition({x, -0.25f});
    p->add<Body>()->bodyType = "kinematic";
    p->add<BoxCollider>()->size = {4, 0.5f};
    p->add<playerparent>();
    p->add<PlatformDrive>();
    return p;
}

// The ball waits beside the platforms until it is put onto one.
GameObject* waitingBall(BallWorld& w) {
    // The block's top is at y = 0 and it spans x from 28 to 32, well clear of the platforms, which
    // end at 5.5 or before.
    balltest::block(w, {30, -0.5f}, {4, 1});
    return w.spawn("ball1", {30, 0.5f});
}

// Moving a body by code leaves a resting (asleep) one asleep: a nudge wakes it.
void putOn(GameObject* ball, Vec2 at) {
    ball->transform().setPosition(at);
    ball->get<Body>()->setVelocity({0, -0.1f});
}

}  // namespace

TEST(BallHelpers, APlatformCarriesTheBallOnlyOnceItHasFoundIt) {
    struct Case {
        const char* name;
        double landAfter;  // seconds from the platform's creation
        bool carried;
    };
    // The platform looks for the ball about one second after it is made, so the two times lie on
    // either side of that moment.
    const Case cases[] = {{"landing within the first second", 0.3, false}, {"landing later", 1.2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BallWorld w;
        GameObject* plat = platform(w, 0);
        GameObject* ball = waitingBall(w);
        w.seconds(c.landAfter);
        putOn(ball, {0, 0.55f});
        // Even the early case runs to 1.8 seconds, past the search. The platform then knows the
        // ball in both cases, but a ball already resting on it is not picked up: only a new
        // landing attaches it.
        w.seconds(1.5);
        EXPECT_EQ(plat->get<playerparent>()->p.get(), ball);
        EXPECT_EQ(ball->parent() == plat, c.carried);
    }
}

TEST(BallHelpers, ACarriedBallRidesRollsJumpsOffAndIsCarriedAgainOnLanding) {
    BallWorld w;
    GameObject* plat = platform(w, 0);
    GameObject* ball = waitingBall(w);
    w.seconds(1.1);
    // Landing a metre left of the centre leaves three metres of platform to roll along.
    putOn(ball, {-1, 0.55f});
    w.seconds(0.5);
    ASSERT_EQ(ball->parent(), plat);

    plat->get<PlatformDrive>()->moving = true;
    // The local position is measured from the platform, so it stays the same while both move
    // together and changes only when the ball rolls.
    const float local0 = ball->transform().localPosition().x;
    w.seconds(1);
    EXPECT_NEAR(plat->transform().position().x, 1, 0.05f);
    EXPECT_NEAR(ball->transform().localPosition().x, local0, 0.1f) << "rides along";

    w.hold(1);
    w.seconds(0.3);
    w.hold(0);
    EXPECT_GT(ball->transform().localPosition().x, local0 + 0.5f) << "rolls on the platform";

    w.pressJump();
    w.seconds(0.2);
    EXPECT_EQ(ball->parent(), nullptr) << "jumped off";
    EXPECT_GT(ball->transform().position().y, 1.5f);
    // Long enough for the ball to come down on the platform, which is still moving.
    w.seconds(1.5);
    EXPECT_EQ(ball->parent(), plat) << "landed on it again";
}

// Rolling from one platform onto an overlapping next one, the ball touches
// the second before it leaves the first: it must stay with the second.
TEST(BallHelpers, RollingOverToTheNextPlatformStaysWithIt) {
    BallWorld w;
    GameObject* a = platform(w, 0);
    // The first platform spans x from -2 to 2 and this one from 1.5 to 5.5, so they share half a
    // metre.
    GameObject* b = platform(w, 3.5f);
    GameObject* ball = waitingBall(w);
    w.seconds(1.1);
    putOn(ball, {0, 0.55f});
    w.seconds(0.3);
    ASSERT_EQ(ball->parent(), a);
    // A gentle push towards x = 4. The loop also ends at 5 seconds of game time, so a ball that
    // gets stuck fails the checks below rather than hanging the test.
    w.hold(0.4f);
    while (ball->transform().position().x < 4 && w->gameTime() < 5) w.frames(1);
    w.hold(0);
    w.seconds(1);
    // Beyond x = 2 the first platform has ended, so only the second can be under the ball.
    EXPECT_GT(ball->transform().position().x, 3);
    EXPECT_EQ(ball->parent(), b);
}

namespace {

// A follow camera, a ball at the origin and two trigger areas: "disable" at x = 5 and "enable" at
// x = 10. The raw pointers belong to the world and are good only as long as their objects are.
struct CameraScene {
    TestWorld w;
    GameObject* cam;
    GameObject* ball;
    std::map<std::string, GameObject*> areas;

    explicit CameraScene(bool cameraShown = true) {
        cam = w->createObject("camera");
        cam->tag = "MainCamera";
        cam->add<CameraFollow>();
        // Has to come before the areas are made, because they look for the camera at that point
        // and do not find a hidden one.
        cam->setActive(cameraShown);
        areas["disable"] = area<disablefallow>(5);
        areas["enable"] = area<enblefallow>(10);
        ball = balltest::bareBall(w, {0, 0});
        w.frames(1);
    }
    // Makes a trigger one metre wide and four high that carries T. The areas stand far enough
    // apart for a ball to touch one at a time.
    template <class T>
    GameObject* area(float x) {
        GameObject* a = balltest::block(w, {x, 0}, {1, 4}, "trigger");
        a->get<BoxCollider>()->isTrigger = true;
        a->add<T>();
        return a;
    }
    // Puts `who` into the area, then back out.
    void visit(GameObject* who, const std::string& name) {
        // Jumps straight in and out instead of rolling, so a visit to "enable" never passes
        // through "disable". The frames after each move give physics time to report the entry and
        // the exit.
        Vec2 home = who->transform().position();
        who->transform().setPosition(areas.at(name)->transform().position());
        w.frames(3);
        who->transform().setPosition(home);
        w.frames(3);
    }
    bool following() { return cam->get<CameraFollow>()->enabled(); }
};

}  // namespace

TEST(BallHelpers, CameraFollowSwitches) {
    struct Case {
        const char* name;
        std::vector<std::string> visits;
        bool following;
    };
    const Case cases[] = {
        {"disable stops it", {"disable"}, false},
        {"disable twice keeps it stopped", {"disable", "disable"}, false},
        {"enable restarts it", {"disable", "enable"}, true},
        {"enable alone keeps it on", {"enable"}, true},
        {"the last area entered wins", {"disable", "enable", "disable"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CameraScene s;
        EXPECT_EQ(s.areas["disable"]->get<disablefallow>()->Object1.get(), s.cam);
        for (auto& v : c.visits) s.visit(s.ball, v);
        EXPECT_EQ(s.following(), c.following);
    }
}

TEST(BallHelpers, CameraSwitchesIgnoreOthersAndFindACameraShownOrKeptLater) {
    {
        SCOPED_TRACE("something else than the ball");
        CameraScene s;
        // Built just like the ball and placed three metres below it, out of contact. The tag set
        // next is what makes it something else.
        GameObject* crate = balltest::bareBall(s.w, {0, -3});
        crate->tag = "box";
        s.visit(crate, "disable");
        EXPECT_TRUE(s.following());
    }
    {
        SCOPED_TRACE("camera switched on after the areas were made");
        CameraScene s(false);
        // With nothing found at creation, the area has to look for the camera again when the ball
        // enters.
        EXPECT_EQ(s.areas["disable"]->get<disablefallow>()->Object1.get(), nullptr);
        s.cam->show();
        s.visit(s.ball, "disable");
        EXPECT_FALSE(s.following());
    }
    {
        SCOPED_TRACE("the first camera removed, another kept");
        CameraScene s;
        // Made after the areas, which already hold the first camera. Once that one is destroyed,
        // the visit must reach this camera instead.
        GameObject* kept = s.w->createObject("camera2");
        kept->tag = "MainCamera";
        kept->add<CameraFollow>();
        s.cam->destroy();
        s.w.frames(1);
        s.visit(s.ball, "disable");
        EXPECT_FALSE(kept->get<CameraFollow>()->enabled());
    }
}

TEST(BallHelpers, PoseAreasSetTheBallsPose) {
    struct Case {
        const char* name;
        bool w2area;
        const char* tag;
        int pstate;
    };
    const Case cases[] = {
        {"w1", false, "p", 4}, {"w2", true, "p", 5}, {"w1, not the ball", false, "zom", 1}, {"w2, not the ball", true, "zom", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        GameObject* area = balltest::block(w, {0, 0}, {2, 2}, "trigger");
        area->get<BoxCollider>()->isTrigger = true;
        if (c.w2area) area->add<w2>(); else area->add<w1>();
        // Starts outside the area, which ends at x = 1, so that the tag and the Animator are in
        // place before the ball enters.
        GameObject* ball = balltest::bareBall(w, {5, 0});
        ball->tag = c.tag;
        auto* anim = ball->add<Animator>();
        // Neither area sets 1, so finding it afterwards means the pose was left alone.
        anim->setInteger("pstate", 1);
        ball->transform().setPosition({0, 0});
        w.frames(3);
        EXPECT_EQ(anim->getInteger("pstate"), c.pstate);
    }
}

TEST(BallHelpers, TheBlastShowsOnTheFirstSwitchOnOnly) {
    BallWorld w;
    GameObject* ball = w.spawn("ball1", {0, 0});
    auto* b = ball->get<beactive>();
    GameObject* fx = b->blasteffect.get();
    w.frames(3);
    EXPECT_FALSE(fx->activeInHierarchy()) << "hidden while switched off";
    b->setEnabled(true);
    w.frames(1);
    EXPECT_TRUE(fx->activeInHierarchy());

    // Hidden by hand so that a second showing could be noticed; otherwise the effect would still
    // be visible from the first.
    fx->hide();
    b->setEnabled(false);
    w.frames(1);
    b->setEnabled(true);
    w.frames(2);
    EXPECT_FALSE(fx->activeInHierarchy()) << "a second switch-on shows nothing";

    GameObject* bare = w->createObject("bare");
    bare->add<beactive>();
    w.frames(1);  // no effect set: nothing to show, nothing breaks
}

TEST(BallHelpers, LagCounterWatcherClearsIsgroundAtSeven) {
    struct Case {
        int counter;
        int isground;
    };
    // Only exactly 7 clears the flag. The 8 is there to show that this is a comparison for
    // equality and not a threshold.
    const Case cases[] = {{0, 1}, {3, 1}, {6, 1}, {7, 0}, {8, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        TestWorld w;
        // A value other than zero, so the check after creation can tell a reset from a counter
        // that was never set.
        w.store.setInt("mylagcounter", 5);
        auto* watcher = w->createObject("watcher")->add<jumping>();
        EXPECT_EQ(w.store.getInt("mylagcounter"), 0) << "reset at creation";
        w.store.setInt("isground", 1);
        // Written after the watcher exists, since its creation would set the counter back to 0.
        w.store.setInt("mylagcounter", c.counter);
        w.frames(2);
        EXPECT_EQ(watcher->mylagcounter, c.counter);
        EXPECT_EQ(w.store.getInt("isground"), c.isground);
    }
}
