#pragma once
// The homing orbs `fallowplayer`, `fallowplayer1` and `fallowplayer2`: they
// wait where they are placed until something sets `isfallow` to 1 (their
// carrier's stomp, a release area), then glide straight at the ball by at
// most `step` a physics step. Reaching the ball ends the attempt; meeting
// their own gate ("oo", "rr", "bbb") bursts them harmlessly. Each orb finds
// the ball 2 s after it is created and does not move before.
#include <string>

#include "level/names.h"
#include "platform/fields.h"
#include "platform/physics.h"
#include "platform/presentation.h"

// What tells one orb from another.
struct OrbRow {
    const char* gate;       // tag of the gate that bursts it
    const char* blast;      // name of its blast effect field
    bool blastSecond;       // the blast field comes right after `player` (else after `isfallow`)
    bool animator;          // has `amin`
    bool dieAtOnce;         // reaching the ball ends the attempt at once (else 0.5 s later)
};

class HomingOrb : public sb::Component {
public:
    sb::Ref<sb::GameObject> player;        // the ball, from the lookup
    sb::Ref<sb::AudioSource> mysoure;      // own
    std::string myclip;                    // burst sound
    sb::Ref<sb::GameObject> s1;            // the target: the ball's transform
    sb::Ref<sb::PolygonCollider> myCollider;  // own
    float step = 0;                        // largest move a physics step
    int isfallow = 0;                      // 1 while homing
    sb::Ref<sb::GameObject> blasteffect;   // shown at the burst or the catch
    sb::Ref<sb::Animator> amin;            // own (kept, not driven)
    bool firsttime = false;                // Die has been called

    virtual const OrbRow& row() const = 0;

    template <class T>
    static void describe(sb::Describe<T>& d);

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(const sb::Contact& c) override;

private:
    void stop();
    void callDie();
    sb::Seq lookup();
    sb::Seq burst();
    sb::Seq caught();
};

template <class T>
void HomingOrb::describe(sb::Describe<T>& d) {
    const OrbRow& r = T::kRow;
    d.field("player", &T::player);
    if (r.blastSecond) d.field(r.blast, &T::blasteffect);
    d.field("mysoure", &T::mysoure).field("myclip", &T::myclip).field("s1", &T::s1)
        .field("myCollider", &T::myCollider).field("step", &T::step).field("isfallow", &T::isfallow);
    if (!r.blastSecond) d.field(r.blast, &T::blasteffect);
    if (r.animator) d.field("amin", &T::amin);
    d.field("firsttime", &T::firsttime);
}

// Bursts at "oo"; a caught ball dies 0.5 s after the touch.
class fallowplayer : public sb::ComponentT<fallowplayer, HomingOrb> {
    SB_COMPONENT(fallowplayer)
public:
    static constexpr OrbRow kRow{tags::oo, "greenblasteffect", false, true, false};
    static void describe(sb::Describe<fallowplayer>& d) { HomingOrb::describe(d); }
    const OrbRow& row() const override { return kRow; }
};

// Bursts at "rr"; a caught ball dies at the touch.
class fallowplayer1 : public sb::ComponentT<fallowplayer1, HomingOrb> {
    SB_COMPONENT(fallowplayer1)
public:
    static constexpr OrbRow kRow{tags::rr, "blasteffectyellow", true, true, true};
    static void describe(sb::Describe<fallowplayer1>& d) { HomingOrb::describe(d); }
    const OrbRow& row() const override { return kRow; }
};

// Bursts at "bbb"; a caught ball dies 0.5 s after the touch.
class fallowplayer2 : public sb::ComponentT<fallowplayer2, HomingOrb> {
    SB_COMPONENT(fallowplayer2)
public:
    static constexpr OrbRow kRow{tags::bbb, "blasteffectblue", false, false, false};
    static void describe(sb::Describe<fallowplayer2>& d) { HomingOrb::describe(d); }
    const OrbRow& row() const override { return kRow; }
};
