#pragma once
// Force pads: hit by the ball or a bomb, they add one force to a body (the
// ball, or a body the designer names). `addforceonplayer` is the whole rule:
// the force grows by (`Ix`, `Iy`) with every press, the new force counting
// from 0.2 s after the hit, when the pad comes back up. The others state
// their row of differences (PadRow) and the fields that row brings.
//
// A child object named "arrow" is turned to point the way the pad throws,
// so a player sees where it will send the ball.
#include <string>

#include "level/names.h"
#include "platform/fields.h"
#include "platform/physics.h"
#include "platform/presentation.h"

namespace mechanisms {

enum class PadHit {
    BallOrBomb,  // a body tagged "p" or "bomb" touching it
    Bomb,        // a body tagged "bomb" touching it
    BallEnters,  // the ball entering its trigger area
};

struct PadRow {
    PadHit hit = PadHit::BallOrBomb;
    float findBall = 1;            // s after creation the ball is found as `m_body`; 0: `m_body` is configured
    bool alongUp = false;          // the force is the pad's own up direction times `y`
    const char* pose = params::pressunpress;  // animator parameter, 1 at the hit and 0 after 0.2 s; empty: none
    bool clip = false;             // plays `myclip` on `mysoures` rather than `buttonsound` on `audioSource`
    bool sound = true;
    bool grows = true;             // each press adds (`Ix`, `Iy`) to the force
};

class ForcePad : public sb::Component {
public:
    std::string buttonsound;
    sb::Ref<sb::AudioSource> audioSource;
    std::string myclip;
    sb::Ref<sb::AudioSource> mysoures;
    sb::Ref<sb::Body> m_body;      // the body launched
    sb::Ref<sb::GameObject> player;
    sb::Ref<sb::Animator> amin;
    float x = 0, y = 0;            // force of the next press
    float newx = 0, newy = 0;      // force after the next press
    float Ix = 0, Iy = 0;          // growth per press

    virtual const PadRow& row() const = 0;

    template <class T>
    static void describe(sb::Describe<T>& d) {
        constexpr const PadRow& r = T::kRow;
        if (r.sound && !r.clip) d.field("buttonsound", &T::buttonsound).field("audioSource", &T::audioSource);
        if (r.clip) d.field("myclip", &T::myclip).field("mysoures", &T::mysoures);
        d.field("m_body", &T::m_body);
        if (r.findBall > 0) d.field("player", &T::player);
        if (*r.pose) d.field("amin", &T::amin);
        d.field("x", &T::x, sb::unit("N")).field("y", &T::y, sb::unit("N"));
        if (r.grows)
            d.field("newx", &T::newx, sb::unit("N")).field("newy", &T::newy, sb::unit("N"))
                .field("Ix", &T::Ix, sb::unit("N")).field("Iy", &T::Iy, sb::unit("N"));
    }

    void awake() override;
    void start() override;
    void onCollisionEnter(const sb::Contact& c) override;
    void onTriggerEnter(const sb::Contact& c) override;

    // The force the next press adds.
    sb::Vec2 force() const;

private:
    void hit(const sb::GameObject& other, bool trigger);
    void pointArrow();
    sb::Seq findBall();
    sb::Seq press();
};

// The pad's own up direction times `y`: turn the pad to aim it.
class addforceangle : public sb::ComponentT<addforceangle, ForcePad> {
    SB_COMPONENT(addforceangle)
public:
    static constexpr PadRow kRow{.alongUp = true};
    const PadRow& row() const override { return kRow; }
};

class addforceonplayer : public sb::ComponentT<addforceonplayer, ForcePad> {
    SB_COMPONENT(addforceonplayer)
public:
    static constexpr PadRow kRow{};
    const PadRow& row() const override { return kRow; }
};

// Launches its configured body, silently, with the same force every time.
class addforceonplayer1 : public sb::ComponentT<addforceonplayer1, ForcePad> {
    SB_COMPONENT(addforceonplayer1)
public:
    static constexpr PadRow kRow{.findBall = 0, .pose = "", .sound = false, .grows = false};
    const PadRow& row() const override { return kRow; }
};

// Only a bomb sets it off; it launches its configured body.
class addforceonbomb : public sb::ComponentT<addforceonbomb, ForcePad> {
    SB_COMPONENT(addforceonbomb)
public:
    static constexpr PadRow kRow{.hit = PadHit::Bomb, .findBall = 0, .grows = false};
    const PadRow& row() const override { return kRow; }
};

// The red and the blue launcher: the ball rolling into their area.
class addforceonplayer2 : public sb::ComponentT<addforceonplayer2, ForcePad> {
    SB_COMPONENT(addforceonplayer2)
public:
    static constexpr PadRow kRow{.hit = PadHit::BallEnters, .findBall = 0.5f, .pose = params::redup, .clip = true, .grows = false};
    const PadRow& row() const override { return kRow; }
};

class addforceonplayer3 : public sb::ComponentT<addforceonplayer3, ForcePad> {
    SB_COMPONENT(addforceonplayer3)
public:
    static constexpr PadRow kRow{.hit = PadHit::BallEnters, .findBall = 0.5f, .pose = params::blueup, .clip = true, .grows = false};
    const PadRow& row() const override { return kRow; }
};

}  // namespace mechanisms
