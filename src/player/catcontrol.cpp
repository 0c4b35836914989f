#include "player/catcontrol.h"

#include "platform/world.h"

SB_REGISTER_COMPONENT(CatControl);

void CatControl::describe(sb::Describe<CatControl>& d) {
    d.field("newX", &CatControl::newX).field("dirX", &CatControl::dirX).field("rb", &CatControl::rb)
        .field("groundcheckpoint", &CatControl::groundcheckpoint).field("groundLayer", &CatControl::groundLayer)
        .field("istouchingground", &CatControl::istouchingground)
        .field("groundcheckradius", &CatControl::groundcheckradius).field("stopit", &CatControl::stopit)
        .field("movespeed1", &CatControl::movespeed1).field("m_MaxSpeed", &CatControl::m_MaxSpeed)
        .field("m_JumpForce", &CatControl::m_JumpForce).op("DoJump", &CatControl::DoJump);
}

void CatControl::awake() {
    stopit = 1;
    rb.reset(gameObject().get<sb::Body>());
}

void CatControl::update() {
    istouchingground = standsOnGround();
    sb::Input& in = world().input();
    dirX = in.axis("Horizontal");
    const bool jump = in.buttonDown("Jump");
    const float s = static_cast<float>(stopit);
    if (istouchingground) {
        if (jump) {
            DoJump();
        } else {
            push({dirX * movespeed1 * s, 0});
            turn(dirX * -0.09f * s);
        }
        return;
    }
    turn(dirX * -2.f * s);
    push({m_MaxSpeed * dirX * s, 0});
    turn(dirX * -2.f * s);
    if (jump) DoJump();
}

// A second press before a physics step has carried out the first jump would
// double it (frames without a step leave the ball where it was). While the
// game is paused the jump's force is dropped, so no latch is set either: a
// press on resume still jumps.
void CatControl::DoJump() {
    if (!istouchingground || world().timeScale() == 0) return;
    const uint64_t step = world().physicsSteps();
    if (jumpedAtStep_ && *jumpedAtStep_ == step) return;
    push({0, m_JumpForce});
    if (m_JumpForce != 0) jumpedAtStep_ = step;
}

// Any collider of a ground layer in the test circle counts, except the
// ball's own.
bool CatControl::standsOnGround() {
    sb::GameObject* point = groundcheckpoint.get();
    if (!point) return false;
    const sb::Body* own = rb.get();
    return world().physics().overlapCircleAny(point->transform().position(), groundcheckradius, {groundLayer},
                                              [&](const sb::Collider& c) {
                                                  return &c.gameObject() != &gameObject() &&
                                                         (!own || c.attachedBody() != own);
                                              });
}

// A zero force or turn is skipped so a resting ball can fall asleep.
void CatControl::push(sb::Vec2 force) {
    if (auto* body = rb.get(); body && (force.x != 0 || force.y != 0)) body->addForce(force);
}

void CatControl::turn(float degrees) {
    if (degrees != 0) transform().rotate(degrees);
}
