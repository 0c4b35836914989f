#pragma once
// The key-driven rollers: `zombiscript` and the three orb carriers
// `fallowbomby`, `fallowbomby1`, `fallowbomby2`. They learn the game's state
// from the store instead of the ball controller and the level manager: every
// physics step they copy "leftforce", "rightforce", "star", "life1" and
// "isground". While "isground" reads 0 (all play writes) any touch of the
// ball stomps them and earns a star written straight to "star"; with 1 they
// push the ball toward the side its last side marker names and take a heart
// from "life1". A carrier's stomp sets its orb homing on the ball.
#include "enemies/homing_orbs.h"
#include "enemies/zombie_rules.h"

// What tells one key-driven kind from another.
struct KeyDrivenRow {
    ZombieContact contact;  // bounce, push force, flattened pose, lookup delay
    bool carrier = false;   // stops on a stomp and releases its orb; else stops pushing and keeps turning
};

class KeyDrivenZombie : public Zombie {
public:
    sb::Ref<sb::GameObject> zvoice;  // the voice spawned at the stomp
    int leftforce = 0, rightforce = 0, star = 0, lives = 0, myjumpc = 0;  // the keys' copies
    bool mu = false, mn = false;     // drive right, drive left
    float moveforce = 0;
    int tscale = 0;                  // 0 while the game is paused, else 1

    virtual const KeyDrivenRow& row() const = 0;
    const ZombieContact& contact() const override { return row().contact; }

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(const sb::Contact& c) override;
    void onCollisionEnter(const sb::Contact& c) override;

protected:
    sb::Collider* ownCollider() const override { return nullptr; }
    void spawnVoice();
    // What the stomp sequence does after the voice.
    virtual sb::Seq afterStomp() = 0;

private:
    void stomp();
    void pushToward(bool right);
};

// The fields every key-driven kind lists after its first three.
template <class T>
void describeKeyDrivenTail(sb::Describe<T>& d) {
    d.field("playerbody", &T::playerbody).field("leftforce", &T::leftforce).field("rightforce", &T::rightforce)
        .field("star", &T::star).field("lives", &T::lives).field("amin", &T::amin).field("mybody", &T::mybody)
        .field("mu", &T::mu).field("mn", &T::mn).field("moveforce", &T::moveforce).field("myjumpc", &T::myjumpc)
        .field("orgzom", &T::orgzom).field("tscale", &T::tscale);
}

// Rolls between the markers; a stomped one stops pushing but keeps turning in
// place until it goes, 0.8 s later, taking `bjoin` with it at 0.3 s.
class zombiscript : public sb::ComponentT<zombiscript, KeyDrivenZombie> {
    SB_COMPONENT(zombiscript)
public:
    static constexpr KeyDrivenRow kRow{.contact = {.bounce = {0, 3500}, .push = {2700, 2300},
                                                   .deadPose = params::state, .deadValue = 1}};
    static void describe(sb::Describe<zombiscript>& d);
    const KeyDrivenRow& row() const override { return kRow; }

    sb::Ref<sb::GameObject> bjoin;  // removed 0.3 s after the stomp

protected:
    sb::Seq afterStomp() override;
};

// A carrier: stops when stomped and, 0.7 s later, sets its orb homing and goes.
template <class Orb>
class OrbCarrier : public KeyDrivenZombie {
public:
    static constexpr KeyDrivenRow kRow{.contact = {.bounce = {0, 3550}, .push = {2700, 2300},
                                                   .deadPose = params::nstate, .deadValue = 1, .lookupDelay = 2},
                                       .carrier = true};
    const KeyDrivenRow& row() const override { return kRow; }

    sb::Ref<Orb> myfallow;  // the orb it releases

protected:
    sb::Seq afterStomp() override;
};

class fallowbomby : public sb::ComponentT<fallowbomby, OrbCarrier<fallowplayer>> {
    SB_COMPONENT(fallowbomby)
public:
    static void describe(sb::Describe<fallowbomby>& d);
};

class fallowbomby1 : public sb::ComponentT<fallowbomby1, OrbCarrier<fallowplayer1>> {
    SB_COMPONENT(fallowbomby1)
public:
    static void describe(sb::Describe<fallowbomby1>& d);
};

class fallowbomby2 : public sb::ComponentT<fallowbomby2, OrbCarrier<fallowplayer2>> {
    SB_COMPONENT(fallowbomby2)
public:
    static void describe(sb::Describe<fallowbomby2>& d);
};
