#pragma once
// The player ball's controller: ground test, rolling, turning and jumping,
// all through forces added once per rendered frame.
#include <cstdint>
#include <optional>

#include "platform/fields.h"
#include "platform/physics.h"

class CatControl : public sb::ComponentT<CatControl> {
    SB_COMPONENT(CatControl)
public:
    static void describe(sb::Describe<CatControl>& d);

    float newX = 0;                       // scrolling rate the backgrounds read
    float dirX = 0;                       // this frame's horizontal input, -1 .. 1
    sb::Ref<sb::Body> rb;                 // own body, taken at creation
    sb::Ref<sb::GameObject> groundcheckpoint;
    sb::LayerMask groundLayer;
    bool istouchingground = false;        // ground test of the last frame
    float groundcheckradius = 0.5f;
    int stopit = 1;                       // 0 freezes rolling and turning
    float movespeed1 = 160;               // rolling force on the ground
    float m_MaxSpeed = 110;               // rolling force in the air
    float m_JumpForce = 3300;

    void awake() override;
    void update() override;
    void DoJump();

private:
    bool standsOnGround();
    void push(sb::Vec2 force);
    void turn(float degrees);
    std::optional<uint64_t> jumpedAtStep_;  // physics step count at the last jump
};
