#pragma once
// Fuse bombs: lit by the ball (or at their creation), they burn for their
// fuse time; then their push field throws nearby bodies away, their two
// blast bodies turn solid and their picture gives way to the explosion
// effect; a second later they are gone. The explosion itself harms nobody:
// what hurts is what the bomb switches on (blast bodies, effect).
//
// `forsmallbomb` is the whole rule; each other member is its row of
// differences (FuseRow) and the fields that row brings.
#include <string>

#include "enemies/chase_movers.h"
#include "platform/fields.h"
#include "platform/physics.h"
#include "platform/presentation.h"

namespace mechanisms {

// What lights a fuse.
enum class FuseLight {
    BallOnce,         // the ball entering its area, the first time only
    Creation,         // its creation
    BallOrSwitch,     // every entry of the ball, or a pressure switch setting `stime`
};

struct FuseRow {
    FuseLight light = FuseLight::BallOnce;
    bool tick = true;        // plays `timer` when lit
    bool chaser = true;      // has `ai` and `clockdown`, switched on when lit
    bool push = true;        // has a push field, switched on at the explosion
    bool noFuse = false;     // explodes at once when lit (sets `ftime`)
    bool circle = false;     // shows `bcircule` at the explosion; gone after 0.8 s muted, then 0.2 s
    bool fragments = false;  // creates b1 .. b6 at t1 .. t6 as the blast bodies turn solid
};

class FuseBomb : public sb::Component {
public:
    float mydealy = 0;               // fuse time, s
    std::string timer, exp;          // fuse tick and explosion sounds
    sb::Ref<sb::AudioSource> mysoure;
    sb::Ref<sb::GameObject> o1, o2;  // parts of the picture hidden at the explosion
    sb::Ref<sb::GameObject> o3;      // explosion effect shown at the explosion
    sb::Ref<sb::GameObject> o5, o6;  // blast bodies, made kinematic and solid
    sb::Ref<sb::SpriteRenderer> myrender;
    sb::Ref<sb::Body> mybody;
    sb::Ref<sb::PointEffector> myeffector;
    bool thistime = false;           // the fuse has been lit
    sb::Ref<aimovetowardplayer> ai;  // the lit bomb rolls after the ball
    sb::Ref<sb::GameObject> clockdown;  // countdown display; its animator runs once lit
    bool ftime = false;              // the explosion has begun (switch-lit bombs)
    bool stime = false;              // set by a pressure switch: explode
    sb::Ref<sb::GameObject> bcircule;   // blast circle shown at the explosion
    sb::Ref<sb::GameObject> b1, b2, b3, b4, b5, b6;  // fragment templates ...
    sb::Ref<sb::GameObject> t1, t2, t3, t4, t5, t6;  // ... and where they appear

    virtual const FuseRow& row() const = 0;

    template <class T>
    static void describe(sb::Describe<T>& d);

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(const sb::Contact& c) override;

protected:
    // The last step before the bomb's object goes.
    virtual void blastOver() {}

private:
    void light();
    void play(const std::string& clip);
    void blastBodiesSolid();
    void explode();             // the picture goes, the effect shows
    sb::Seq DelaySomething2();  // fuse, explosion, removal
};

template <class T>
void FuseBomb::describe(sb::Describe<T>& d) {
    const FuseRow& r = T::kRow;
    d.field("mydealy", &T::mydealy).field("timer", &T::timer).field("exp", &T::exp).field("mysoure", &T::mysoure)
        .field("o1", &T::o1).field("o2", &T::o2).field("o3", &T::o3).field("o5", &T::o5).field("o6", &T::o6)
        .field("myrender", &T::myrender).field("mybody", &T::mybody);
    if (r.push) d.field("myeffector", &T::myeffector);
    d.field("thistime", &T::thistime);
    if (r.chaser) d.field("ai", &T::ai).field("clockdown", &T::clockdown);
    if (r.light == FuseLight::BallOrSwitch) d.field("ftime", &T::ftime).field("stime", &T::stime);
    if (r.circle) d.field("bcircule", &T::bcircule);
    if (r.fragments)
        d.field("b1", &T::b1).field("b2", &T::b2).field("b3", &T::b3).field("b4", &T::b4).field("b5", &T::b5)
            .field("b6", &T::b6).field("t1", &T::t1).field("t2", &T::t2).field("t3", &T::t3).field("t4", &T::t4)
            .field("t5", &T::t5).field("t6", &T::t6);
}

// Lit by the ball, chases it while the fuse burns.
class forsmallbomb : public sb::ComponentT<forsmallbomb, FuseBomb> {
    SB_COMPONENT(forsmallbomb)
public:
    static constexpr FuseRow kRow{};
    const FuseRow& row() const override { return kRow; }
};

// Lit at creation; no push field.
class forsmallbomb1 : public sb::ComponentT<forsmallbomb1, FuseBomb> {
    SB_COMPONENT(forsmallbomb1)
public:
    static constexpr FuseRow kRow{.light = FuseLight::Creation, .chaser = false, .push = false};
    const FuseRow& row() const override { return kRow; }
};

// No fuse: explodes at every entry of the ball, or when its switch is pressed.
class forsmallbomb2 : public sb::ComponentT<forsmallbomb2, FuseBomb> {
    SB_COMPONENT(forsmallbomb2)
public:
    static constexpr FuseRow kRow{.light = FuseLight::BallOrSwitch, .tick = false, .chaser = false, .noFuse = true};
    const FuseRow& row() const override { return kRow; }
};

// Lit at creation; its blast circle breaks what blast circles break.
class forsmallbomb3 : public sb::ComponentT<forsmallbomb3, FuseBomb> {
    SB_COMPONENT(forsmallbomb3)
public:
    static constexpr FuseRow kRow{.light = FuseLight::Creation, .chaser = false, .circle = true};
    const FuseRow& row() const override { return kRow; }
};

// Lit at creation: the bomb a bomb-dropping zombie leaves behind.
class forsmallbomb4 : public sb::ComponentT<forsmallbomb4, FuseBomb> {
    SB_COMPONENT(forsmallbomb4)
public:
    static constexpr FuseRow kRow{.light = FuseLight::Creation, .chaser = false};
    const FuseRow& row() const override { return kRow; }
};

// As forsmallbomb, and bursts into six fragments.
class expscript : public sb::ComponentT<expscript, FuseBomb> {
    SB_COMPONENT(expscript)
public:
    static constexpr FuseRow kRow{.fragments = true};
    const FuseRow& row() const override { return kRow; }
};

// Lit at creation, bursts into six fragments.
class expscript1 : public sb::ComponentT<expscript1, FuseBomb> {
    SB_COMPONENT(expscript1)
public:
    static constexpr FuseRow kRow{.light = FuseLight::Creation, .chaser = false, .fragments = true};
    const FuseRow& row() const override { return kRow; }
};

}  // namespace mechanisms
