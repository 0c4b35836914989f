/*
 * Both contact callbacks feed `hit()`, which filters by the subclass's `row()` and starts
 * `press()`. That sequence applies `force()` at once and, for pads with a pose or growth, finishes
 * 0.2 s later. The pair `newx`, `newy` runs ahead of `x`, `y` in between, so the arrow and the
 * next throw change together.
 */
#include "mechanisms/force_pads.h"

#include <cmath>

#include "platform/object.h"
#include "platform/world.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(addforceangle);
SB_REGISTER_COMPONENT(addforceonplayer);
SB_REGISTER_COMPONENT(addforceonplayer1);
SB_REGISTER_COMPONENT(addforceonbomb);
SB_REGISTER_COMPONENT(addforceonplayer2);
SB_REGISTER_COMPONENT(addforceonplayer3);

namespace {
constexpr float kPi = 3.14159265f;
}

void ForcePad::awake() {
    // Growth starts from the configured force: with `x` 100 and `Ix` 20 the first press throws
    // 100, the next, after the wait, 120.
    newx = x;
    newy = y;
    if (*row().pose) amin.reset(gameObject().get<sb::Animator>());
    if (row().clip) {
        // A configured `mysoures` is kept, whereas `audioSource` below is replaced by the pad's
        // own.
        if (!mysoures) mysoures.reset(gameObject().get<sb::AudioSource>());
    } else if (row().sound) {
        audioSource.reset(gameObject().get<sb::AudioSource>());
    }
}

void ForcePad::start() {
    pointArrow();
    if (row().findBall > 0) startSequence(findBall());
}

sb::Seq ForcePad::findBall() {
    co_await sb::wait(row().findBall);
    if (sb::GameObject* ball = world().findWithTag(tags::p)) {
        player.reset(ball);
        m_body.reset(ball->get<sb::Body>());
    }
}

sb::Vec2 ForcePad::force() const {
    if (!row().alongUp) return {x, y};
    // Degrees to radians. Rotation 0 gives (0, `y`) and 90 gives (-`y`, 0); `x` plays no part for
    // these pads.
    const float a = transform().rotation() * kPi / 180;
    return {-std::sin(a) * y, std::cos(a) * y};
}

void ForcePad::pointArrow() {
    for (sb::GameObject* child : gameObject().children()) {
        if (child->name != "arrow") continue;
        // Local rotation 0 lets the arrow turn with the pad, whose up direction is the throw.
        if (row().alongUp) child->transform().setLocalRotation(0);
        else if (x != 0 || y != 0) child->transform().setRotation(std::atan2(y, x) * 180 / kPi - 90);
    }
}

void ForcePad::onCollisionEnter(const sb::Contact& c) {
    if (row().hit != PadHit::BallEnters) hit(*c.other, false);
}

void ForcePad::onTriggerEnter(const sb::Contact& c) {
    if (row().hit == PadHit::BallEnters) hit(*c.other, true);
}

void ForcePad::hit(const sb::GameObject& other, bool trigger) {
    const bool ball = other.tag == tags::p, bomb = other.tag == tags::bomb;
    switch (row().hit) {
    case PadHit::BallOrBomb: if (!ball && !bomb) return; break;
    case PadHit::Bomb: if (!bomb) return; break;
    case PadHit::BallEnters: if (!ball || !trigger) return; break;
    }
    if (auto* a = amin.get(); a && *row().pose) a->setInteger(row().pose, 1);
    startSequence(press());
}

// A press: the force at once; 0.2 s later the pad is up again, with the
// force it grew to. Two hits inside those 0.2 s both add the old force.
sb::Seq ForcePad::press() {
    // Grows before the wait, so quick presses add up: from 100 with `Ix` 20, two hits inside 0.2 s
    // leave `newx` at 140, and the first to resume already makes that the force.
    if (row().grows) {
        newx += Ix;
        newy += Iy;
    }
    const PadRow& r = row();
    if (auto* s = (r.clip ? mysoures : audioSource).get(); s && r.sound) {
        const std::string& clip = r.clip ? myclip : buttonsound;
        if (!clip.empty()) s->playOneShot(clip);
    }
    if (auto* b = m_body.get()) b->addForce(force());
    // With no pose to release and no growth to take over, nothing is left to wait for.
    if (!*r.pose && !r.grows) co_return;
    co_await sb::wait(0.2);
    if (r.grows) {
        x = newx;
        y = newy;
        pointArrow();
    }
    if (auto* a = amin.get(); a && *r.pose) a->setInteger(r.pose, 0);
}

}  // namespace mechanisms
