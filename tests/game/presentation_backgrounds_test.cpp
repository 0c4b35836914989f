// Scrolling backgrounds: what moves each kind, how tiles wrap round the
// camera's view, the two-copy loop and the screen fit.
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics.h"
#include "platform/presentation.h"
#include "platform/ui.h"
#include "player/catcontrol.h"
#include "presentation/backgrounds.h"
#include "support/test_world.h"

namespace {

// One frame's time in seconds at 60 frames a second. The expected positions are built from it, so
// they hold only while the world advances by the same amount each frame.
constexpr float kDt = 1.f / 60;
// A tile counts as out by its edge, not its centre: 10 wide at x = -16 it ends at -11, past
// -10.67, while one at x = 10 begins at 5 and is still in view.
const float kViewHalfWidth = 6 * sb::kCanvasWidth / sb::kCanvasHeight;  // 10.67

// Everything is created dormant so that a test can finish setting fields before any component
// starts. The order is tiles first, then the list or component that uses them, then wakeAll(),
// then frames.
struct Scene {
    sbtest::TestWorld w;
    sb::GameObject* ball = nullptr;
    std::vector<sb::GameObject*> tiles;

    // A camera at the origin, 12 high, and a ball resting in zero gravity.
    explicit Scene(float newX = 0) {
        sb::GameObject* cam = w->createDormant("camera");
        cam->add<sb::Camera>()->halfHeight = 6;
        ball = w->createDormant("ball");
        ball->tag = "p";
        ball->add<sb::Body>()->gravityScale = 0;
        ball->add<CatControl>()->newX = newX;
    }
    // Tiles 10 wide and 4 high at (x, y), drawn at depth 5.
    sb::GameObject* tile(float x, float y = 2) {
        sb::GameObject* t = w->createDormant("tile" + std::to_string(tiles.size()));
        auto* s = t->add<sb::SpriteRenderer>();
        s->sprite = "cloud";
        s->size = {10, 4};
        t->transform().setPosition({x, y});
        t->transform().depth = 5;
        tiles.push_back(t);
        return t;
    }
    // Takes the tiles made so far, in creation order; a tile added after this call is not in the
    // list. T needs the members sprites and Speed. The component is returned still dormant, so
    // further fields such as Dir can be set before wakeAll().
    template <class T>
    T* list(float speed) {
        T* c = w->createDormant("list")->add<T>();
        for (auto* t : tiles) c->sprites.emplace_back(t);
        c->Speed = speed;
        return c;
    }
    // Wakes root objects only; objects with a parent and those already live are passed over.
    void wakeAll() {
        for (auto& o : w->objects())
            if (!o->live() && !o->parent()) w->wake(*o);
    }
    sb::Vec2 at(int i) const { return tiles[static_cast<std::size_t>(i)]->transform().position(); }
};

void expectNear(sb::Vec2 a, sb::Vec2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

}  // namespace

TEST(Backgrounds, TileListsMoveByTheirSourceAndWrapRoundTheView) {
    enum Kind { EveryFrame, Timed, Fixed };
    struct Case {
        const char* name;
        Kind kind;
        float newX;  // the ball's rate (EveryFrame, Timed)
        int dir;     // Direction (Fixed)
        std::vector<sb::Vec2> tiles;
        int frames;
        std::vector<sb::Vec2> after;
    };
    // About 0.033. The Fixed cases reach the same step without the ball, through a Speed of 2.
    const float s = 2 * kDt;  // one frame's step at rate 2, speed 1
    const std::vector<sb::Vec2> row = {{-16, 2}, {0, 2}, {10, 2}};
    // A recycled tile lands one tile size beyond its anchor and takes the anchor's other
    // coordinate. Moving right, the tile at (16, 2) goes to the leftmost, (-4, 3): x is -4 - 10 =
    // -14 plus the step, and y becomes 3. Vertically the size is 4, so the tile at y = 9, whose
    // lower edge 7 is above the view's 6, goes to -3 - 4 = -7. For the timed list 0.2 s is 12
    // frames: 11 show no movement, and by frame 15 two steps have been made.
    const Case cases[] = {
        {"rate 0: nothing moves or wraps", EveryFrame, 0, 0, row, 5, row},
        {"rate above 0 moves left; the tile out on the left goes after the rightmost", EveryFrame, 2, 0, row, 1,
         {{20 - s, 2}, {-s, 2}, {10 - s, 2}}},
        {"rate below 0 moves right; the tile out on the right goes before the leftmost", EveryFrame, -2, 0,
         {{16, 2}, {0, 5}, {-4, 3}}, 1, {{-14 + s, 3}, {s, 5}, {-4 + s, 3}}},
        {"two tiles share the largest x: the earlier one is the anchor", EveryFrame, 2, 0,
         {{-16, 0}, {10, 1}, {10, 5}}, 1, {{20 - s, 1}, {10 - s, 1}, {10 - s, 5}}},
        {"the timed list waits 0.2 s before it moves", Timed, 2, 0, row, 11, row},
        {"then moves by the frame's time at every pass", Timed, 2, 0, {{0, 2}}, 15, {{-s * 2, 2}}},
        {"fixed left", Fixed, 0, static_cast<int>(Direction::Left), row, 1, {{20 - s, 2}, {-s, 2}, {10 - s, 2}}},
        {"fixed right", Fixed, 0, static_cast<int>(Direction::Right), {{16, 2}, {0, 2}}, 1, {{-10 + s, 2}, {s, 2}}},
        {"fixed up: out above goes below the lowest", Fixed, 0, static_cast<int>(Direction::Up),
         {{0, 9}, {1, 0}, {2, -3}}, 1, {{2, -7 + s}, {1, s}, {2, -3 + s}}},
        {"fixed down: out below goes above the highest", Fixed, 0, static_cast<int>(Direction::Down),
         {{0, -9}, {1, 0}, {2, 3}}, 1, {{2, 7 - s}, {1, -s}, {2, 3 - s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene sc(c.newX);
        for (sb::Vec2 p : c.tiles) sc.tile(p.x, p.y);
        if (c.kind == EveryFrame) sc.list<ScrollingBackground1>(1);
        else if (c.kind == Timed) sc.list<ScrollingBackground>(1);
        else sc.list<ScrollingBackground123>(2)->Dir = c.dir;
        sc.wakeAll();
        sc.w.frames(c.frames);
        // Compared by creation order, not by place on screen, so a recycled tile keeps its index.
        for (std::size_t i = 0; i < c.after.size(); ++i) expectNear(sc.at(static_cast<int>(i)), c.after[i], "tile " + std::to_string(i));
    }
}

// The tile at -16 is out and gets recycled; the one at 0 only moves, so it must keep the depth of
// 5 that tile() gave it.
TEST(Backgrounds, ARecycledTileComesForwardToDepthZero) {
    Scene sc(2);
    sc.tile(-16);
    sc.tile(0);
    sc.list<ScrollingBackground1>(1);
    sc.wakeAll();
    sc.w.frames(1);
    EXPECT_EQ(sc.tiles[0]->transform().depth, 0);
    EXPECT_EQ(sc.tiles[1]->transform().depth, 5);
}

TEST(Backgrounds, TheTwoCopyLoopFollowsTheBallsSpeedAndShiftsByAPictureWidth) {
    Scene sc;
    sb::GameObject* pic = sc.tile(0, 0);
    pic->add<ScrollBackground>()->speed = 1;
    sc.wakeAll();
    ASSERT_EQ(pic->children().size(), 1u);
    // The copy is a child of the picture, so its local x of 10, one picture width, holds while the
    // picture scrolls.
    sb::GameObject* copy = pic->children()[0];
    EXPECT_EQ(copy->get<ScrollBackground>(), nullptr) << "the copy carries no loop of its own";
    sc.w.frames(1);
    EXPECT_NEAR(copy->transform().localPosition().x, 10, 1e-4f);

    auto* body = sc.ball->get<sb::Body>();
    body->setVelocity({5, 0});  // a step moves the picture 0.1 left
    // Counted in physics steps, not frames, because the picture moves once a step. 150 steps of
    // 0.1 make 15, more than the width of 10, so the run is long enough to include a wrap.
    const uint64_t steps0 = sc.w->physicsSteps();
    float lowest = 0;
    while (sc.w->physicsSteps() - steps0 < 150) {
        // Set again before each frame so that the speed is still 5 whatever the last frame did to
        // the ball.
        body->setVelocity({5, 0});
        sc.w.frames(1);
        lowest = std::min(lowest, pic->transform().localPosition().x);
    }
    EXPECT_GE(lowest, -10.f - 1e-3f) << "never more than a width behind its start";
    EXPECT_GT(pic->transform().localPosition().x, -10.f);

    // At rest, standing right of its start, it wraps back once and stays.
    body->setVelocity({0, 0});
    // 3 - 10 = -7. Ten frames are run so that a second shift, which would give -17, would show.
    pic->transform().setLocalPosition({3, 0});
    sc.w.frames(10);
    EXPECT_NEAR(pic->transform().localPosition().x, -7, 1e-3f);
}

// The view is 21.33 wide, so a picture 16 wide is scaled by 1.33 in x. The y scale is not derived
// from the view but is myhight as given. Both objects start at (4, 4) to tell a centred one from
// one left alone.
TEST(Backgrounds, RatioFitsThePictureToTheViewWidth) {
    Scene sc;
    sb::GameObject* sky = sc.tile(4, 4);
    sky->get<sb::SpriteRenderer>()->size = {16, 9};
    sky->add<ratio>()->myhight = 1.5f;
    sb::GameObject* blank = sc.tile(4, 4);
    blank->get<sb::SpriteRenderer>()->sprite.clear();
    blank->add<ratio>();
    sc.wakeAll();
    EXPECT_NEAR(sky->transform().localScale().x, 2 * kViewHalfWidth / 16, 1e-4f);
    EXPECT_EQ(sky->transform().localScale().y, 1.5f);
    expectNear(sky->transform().localPosition(), {0, 0}, "centred");
    EXPECT_EQ(sky->transform().depth, 100);
    EXPECT_EQ(blank->transform().localScale(), (sb::Vec2{1, 1})) << "no picture: left as it is";
    expectNear(blank->transform().position(), {4, 4}, "no picture: left where it is");
}
