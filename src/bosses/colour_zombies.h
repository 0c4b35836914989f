#pragma once
// Colour zombies: chasing zombies painted in one to three of blue, red and
// yellow. None can be stomped; each pushes a ball on the ground and pauses
// its chase 2 s. A colour zombie meeting what takes one of its colours is
// replaced, where it stands, by a zombie of the colours left (a template
// set in the scene); without a template the chain ends there.
//
// The colour-stripping zombies lose a colour at the colour targets "bluet",
// "redt" and "yellowt": defeated pose, frozen, and 1 s later the successor.
// `blueredyellowzombie` is the whole rule; the others are its rows.
#include <string>

#include "enemies/chasing_zombie.h"

class ColourZombie : public ChasingZombie {
public:
    static constexpr ZombieContact kContact{.push = {2700, 2300}, .deadValue = 1, .lookupDelay = 0.1};
    const ZombieContact& contact() const override { return kContact; }

protected:
    // Reports the kill, waits 0.5 s (with `stripped`: collider off, 0.5 s
    // more), then puts a copy of `successor` where the zombie is and
    // removes it.
    sb::Seq replaceLater(sb::Ref<sb::GameObject> successor, bool stripped);
    void makeKinematic();
};

// One colour a stripper can lose: the target's tag, the effect shown and
// the successor created (indices into its effect and successor fields).
struct ColourStrip {
    const char* tag;
    int effect, successor;
};

struct StripperRow {
    const char* successors[3];  // field names of the successor templates; nullptr past the last
    const char* effects[3];     // field names of the effects shown
    ColourStrip strips[3];      // tested in this order; tag nullptr past the last
    bool wakeUp = true;         // chaser off at creation, on 2 s after the lookup
    bool freezeRotation = true;
    const char* killOp = "OnHitDestroy1";
};

class ColourStripper : public ColourZombie {
public:
    sb::Ref<sb::GameObject> successor0, successor1, successor2;
    sb::Ref<sb::GameObject> effect0, effect1, effect2;

    virtual const StripperRow& row() const = 0;
    template <class T>
    static void describe(sb::Describe<T>& d);

    void awake() override;
    void onCollisionEnter(const sb::Contact& c) override;
    void onTriggerEnter(const sb::Contact& c) override;

protected:
    void reportKill() override;
    void lookedUp() override;

private:
    void touched(const sb::GameObject& other);
    void strip(const ColourStrip& s);
    sb::Seq wakeUp();
};

template <class T>
void ColourStripper::describe(sb::Describe<T>& d) {
    const StripperRow& r = T::kRow;
    d.field("playertrans", &T::playertrans).field("zombietrans", &T::zombietrans).field("mysoure", &T::mysoure)
        .field("mydes", &T::mydes).field("mycontroller", &T::mycontroller).field("myCollider", &T::myCollider)
        .field("player", &T::player).field("playerbody", &T::playerbody).field("amin", &T::amin)
        .field("mybody", &T::mybody).field("orgzom", &T::orgzom).field("myai", &T::myai);
    sb::Ref<sb::GameObject> T::*successors[] = {&T::successor0, &T::successor1, &T::successor2};
    sb::Ref<sb::GameObject> T::*effects[] = {&T::effect0, &T::effect1, &T::effect2};
    for (int i = 0; i < 3 && r.successors[i]; ++i) d.field(r.successors[i], successors[i]);
    for (int i = 0; i < 3 && r.effects[i]; ++i) d.field(r.effects[i], effects[i]);
}

// Blue, red and yellow: blue lost leaves red-yellow, red lost yellow-blue,
// yellow lost red-blue. Chases from 2.1 s after its creation.
class blueredyellowzombie : public sb::ComponentT<blueredyellowzombie, ColourStripper> {
    SB_COMPONENT(blueredyellowzombie)
public:
    static constexpr StripperRow kRow{.successors = {"redblue", "redyellow", "yellowblue"},
                                      .effects = {"beffects", "geffects", "yeffects"},
                                      .strips = {{"bluet", 0, 1}, {"redt", 1, 2}, {"yellowt", 2, 0}}};
    const StripperRow& row() const override { return kRow; }
};

// As blueredyellowzombie, reporting its strips as a stomp (a star only
// while the ball is in the air).
class bosslevel2 : public sb::ComponentT<bosslevel2, ColourStripper> {
    SB_COMPONENT(bosslevel2)
public:
    static constexpr StripperRow kRow{.successors = {"redblue", "redyellow", "yellowblue"},
                                      .effects = {"beffects", "geffects", "yeffects"},
                                      .strips = {{"bluet", 0, 1}, {"redt", 1, 2}, {"yellowt", 2, 0}},
                                      .killOp = "OnHitDestroy"};
    const StripperRow& row() const override { return kRow; }
};

// The two-colour zombies chase as the scene has their chaser and are not
// frozen by a strip.
class blueredjump : public sb::ComponentT<blueredjump, ColourStripper> {
    SB_COMPONENT(blueredjump)
public:
    static constexpr StripperRow kRow{.successors = {"bluez", "redz"},
                                      .effects = {"blasteffectsg", "blasteffectsb"},
                                      .strips = {{"bluet", 1, 1}, {"redt", 0, 0}},
                                      .wakeUp = false, .freezeRotation = false};
    const StripperRow& row() const override { return kRow; }
};

class blueyellowjump : public sb::ComponentT<blueyellowjump, ColourStripper> {
    SB_COMPONENT(blueyellowjump)
public:
    static constexpr StripperRow kRow{.successors = {"bluez", "yellowz"},
                                      .effects = {"blasteffectsb", "blasteffectsy"},
                                      .strips = {{"yellowt", 1, 0}, {"bluet", 0, 1}},
                                      .wakeUp = false, .freezeRotation = false};
    const StripperRow& row() const override { return kRow; }
};

class redyellow : public sb::ComponentT<redyellow, ColourStripper> {
    SB_COMPONENT(redyellow)
public:
    static constexpr StripperRow kRow{.successors = {"yellowz", "redz"},
                                      .effects = {"blasteffectg", "blasteffecty"},
                                      .strips = {{"yellowt", 1, 1}, {"redt", 0, 0}},
                                      .wakeUp = false, .freezeRotation = false};
    const StripperRow& row() const override { return kRow; }
};
