#pragma once
// Endless backgrounds: a few picture tiles slide behind the camera and are
// moved to the far side once they leave its view. The tile lists move by the
// ball's `newX` (a rate the level designer sets on the ball) or in one fixed
// direction; `ScrollBackground` moves a picture and its copy against the
// ball's own speed; `ratio` stretches one picture to the screen's width.
#include <vector>

#include "platform/fields.h"
#include "platform/physics.h"
#include "platform/presentation.h"
#include "player/catcontrol.h"

enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

// The scene's main camera: the first active one.
sb::Camera* mainCamera(sb::World& world);
// Width over height of what the camera shows.
float cameraAspect(const sb::World& world);

// The shared tile list: the tiles, the camera's size and one pass of
// recycling and moving.
class tilescroller : public sb::Component {
public:
    std::vector<sb::Ref<sb::GameObject>> sprites;  // the tiles, each with a sprite renderer
    float Speed = 1;
    sb::Ref<sb::Camera> cam;
    float heightCamera = 0, widthCamera = 0;

protected:
    void takeCamera();
    // Recycles every tile that left the view on the side `d` moves away
    // from, then moves each by `step`.
    void pass(Direction d, sb::Vec2 step);
    // The pass of the ball-driven lists: left for newX above 0, right below,
    // by the last frame's time; nothing at newX 0.
    void passAtRate(float newX);
};

// Driven by the ball's newX, a pass every 0.02 s from 0.2 s after creation.
class ScrollingBackground : public sb::ComponentT<ScrollingBackground, tilescroller> {
    SB_COMPONENT(ScrollingBackground)
public:
    static void describe(sb::Describe<ScrollingBackground>& d);
    sb::Ref<sb::GameObject> p;
    sb::Ref<CatControl> playerscript;
    void awake() override;

private:
    sb::Seq scrolling();
};

// Driven by the ball's newX, a pass every frame.
class ScrollingBackground1 : public sb::ComponentT<ScrollingBackground1, tilescroller> {
    SB_COMPONENT(ScrollingBackground1)
public:
    static void describe(sb::Describe<ScrollingBackground1>& d);
    sb::Ref<sb::GameObject> p;
    sb::Ref<CatControl> playerscript;
    float playerspeed = 0;  // the last newX read
    void awake() override;
    void update() override;
};

// One fixed direction at `Speed`, a pass every frame.
class ScrollingBackground123 : public sb::ComponentT<ScrollingBackground123, tilescroller> {
    SB_COMPONENT(ScrollingBackground123)
public:
    static void describe(sb::Describe<ScrollingBackground123>& d);
    int Dir = static_cast<int>(Direction::Right);  // a Direction
    void awake() override;
    void update() override;
};

// Its own picture and a copy beside it, moved against the ball's horizontal
// speed on every physics step and shifted by a picture's width to stay in view.
class ScrollBackground : public sb::ComponentT<ScrollBackground> {
    SB_COMPONENT(ScrollBackground)
public:
    static void describe(sb::Describe<ScrollBackground>& d);
    float speed = 0;
    float initPos = 0;
    sb::Ref<sb::Body> target;
    bool thistime = false;
    void awake() override;
    void fixedUpdate() override;

private:
    float width() const;
    sb::Seq findBall();
};

// Stretches its picture to the camera's view width, `myhight` high, far back.
class ratio : public sb::ComponentT<ratio> {
    SB_COMPONENT(ratio)
public:
    static void describe(sb::Describe<ratio>& d) { d.field("myhight", &ratio::myhight); }
    float myhight = 1;
    void awake() override;
    // Fits again when the screen's shape changes.
    void update() override;

private:
    void fit();
    float fittedWidth_ = 0;  // the view width it was fitted to
};
