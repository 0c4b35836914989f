#pragma once
// The stop-and-release bosses. Each rolls between its start markers "lb"
// and "rb" (with their speed burst); a stomp stops it dead (no drive, its
// animator off, force 0), bounces the ball, shows its `antiground` and,
// after its stomp sequence, releases a minion. It stays stopped until that
// minion dies or blows up and performs the boss resume. A ball on the
// ground is pushed away with (4500, 1500) through OnZombiePush.
//
// `bosslevel4` counts blast hits ("bcircule" entries, one per 1.5 s) in
// "boss4counter" and drops a bomb minion after each stomp; a stomp after the
// sixth blast hit wins. `bosslevel3` counts stomps in "boss3counter" and
// shows one of its six prepared minions per stomp; the seventh wins.
// `splitzombie` counts stomps in `maincounter` and drops a minion for each
// until its limit. A win starts once: a stomp during the win steps adds
// neither stars nor a second removal.
#include "bosses/boss_rules.h"
#include "mechanisms/fuse_bomb.h"

// The small differences of the three, stated per boss.
struct StopReleaseRow {
    const char* resetKey = nullptr;  // store key reset at creation
    const char* blastKey = nullptr;  // raised by "bcircule" entries, or none
    bool blastIndicators = false;    // a blast hit hides z1 .. z6 at counts 1 .. 6
    enum class Markers { Untouched, DestroyTagged, HideOwn } markers = Markers::Untouched;
    bool ownPoint = false;           // takes its own transform into `t1`
};

class StopReleaseBoss : public Boss {
public:
    static constexpr ZombieContact kContact{};  // bounce (0, 3550), push (4500, 1500), lookup 1 s

    StopReleaseBoss() { mu = true; }
    const ZombieContact& contact() const override { return kContact; }
    virtual const StopReleaseRow& row() const = 0;

    sb::Ref<sb::PolygonCollider> myCollider;  // own; inverted near the end of the win
    sb::Ref<sb::GameObject> be1, be2, be3, be4;  // blast effects shown during the win
    sb::Ref<sb::GameObject> z1, z2, z3, z4, z5, z6;  // indicators, or the prepared minions
    sb::Ref<sb::GameObject> left, right;   // the start markers taken away at a stomp
    sb::Ref<sb::GameObject> antiground;    // shown at every stomp; a minion hides it again
    sb::Ref<sb::GameObject> heart, fristend;  // hidden when the win starts
    sb::Ref<sb::GameObject> zombieins;     // minion template released after the last turn left
    sb::Ref<sb::GameObject> zombieins1;    // ... after the last turn right
    sb::Ref<sb::GameObject> t1;            // where released minions appear
    bool fristtime = false;                // a blast hit was counted less than 1.5 s ago

    void awake() override;
    void onTriggerEnter(const sb::Contact& c) override;
    void onCollisionEnter(const sb::Contact& c) override;
    // The operation "destroy": the stomp sequence without a stomp. Nothing
    // in the game calls it.
    void destroy();

protected:
    sb::Collider* ownCollider() const override { return myCollider.get(); }
    void lookedUp() override { startSequence(driveLoop()); }
    // What follows a stomp (or destroy): a release, or the win.
    virtual sb::Seq stompSequence() = 0;

    // A copy of `zombieins` (last turn left) or `zombieins1` (right) at `t1`;
    // none before the first turn.
    void releaseMinion();
    // True the first time only: the win steps begin.
    bool beginWin();
    void invertCollider();

private:
    void stomp();
    void blastHit();
    sb::Seq blastGuard();
    sb::Seq driveLoop();
    bool winning_ = false;
};

class bosslevel4 : public sb::ComponentT<bosslevel4, StopReleaseBoss> {
    SB_COMPONENT(bosslevel4)
public:
    static constexpr StopReleaseRow kRow{.resetKey = keys::boss4counter, .blastKey = keys::boss4counter,
                                         .blastIndicators = true,
                                         .markers = StopReleaseRow::Markers::DestroyTagged, .ownPoint = true};
    static constexpr int kBlastHits = 6;
    static void describe(sb::Describe<bosslevel4>& d);
    const StopReleaseRow& row() const override { return kRow; }

protected:
    sb::Seq stompSequence() override;
};

class bosslevel3 : public sb::ComponentT<bosslevel3, StopReleaseBoss> {
    SB_COMPONENT(bosslevel3)
public:
    static constexpr StopReleaseRow kRow{.resetKey = keys::boss3counter,
                                         .markers = StopReleaseRow::Markers::HideOwn};
    static constexpr int kStomps = 7;
    static void describe(sb::Describe<bosslevel3>& d);
    const StopReleaseRow& row() const override { return kRow; }

protected:
    sb::Seq stompSequence() override;
};

class splitzombie : public sb::ComponentT<splitzombie, StopReleaseBoss> {
    SB_COMPONENT(splitzombie)
public:
    static constexpr StopReleaseRow kRow{.blastKey = keys::boss4counter, .ownPoint = true};
    static void describe(sb::Describe<splitzombie>& d);
    const StopReleaseRow& row() const override { return kRow; }

    int counterforsplitzombie = 3;  // stomps needed
    int maincounter = 0;            // stomps so far

protected:
    sb::Seq stompSequence() override;
};

// The bomb minions: fuse bombs lit at creation whose blast circle hits the
// boss; 1 s after the blast they wake it (the boss resume), hide the
// arena's "wtag" object, put out a fresh pair of start markers and go.
// `forboss4bomb` wakes the `bosslevel4`, `zombiebombleft` the `splitzombie`
// on the object tagged "box".

template <class B>
class BossBomb : public mechanisms::FuseBomb {
public:
    static constexpr mechanisms::FuseRow kRow{.light = mechanisms::FuseLight::Creation, .chaser = false,
                                              .circle = true};
    const mechanisms::FuseRow& row() const override { return kRow; }

    sb::Ref<B> boss3;                  // found at creation
    sb::Ref<sb::GameObject> leftright; // template: the fresh start markers
    sb::Ref<sb::GameObject> antiground;  // found at creation

    void awake() override;

protected:
    void blastOver() override;
};

class forboss4bomb : public sb::ComponentT<forboss4bomb, BossBomb<bosslevel4>> {
    SB_COMPONENT(forboss4bomb)
public:
    static void describe(sb::Describe<forboss4bomb>& d);
};

class zombiebombleft : public sb::ComponentT<zombiebombleft, BossBomb<splitzombie>> {
    SB_COMPONENT(zombiebombleft)
public:
    static void describe(sb::Describe<zombiebombleft>& d);
};
