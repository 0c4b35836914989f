#pragma once
// The rolling bomber: a boss that rolls across its arena and rests at one
// end at a time, while its dropper, `BossManger`, drops a bomb 1 s after
// each rest and every 17 s arms the other end, whose start marker then sends
// the boss back. Landing on the boss only bounces the ball; the boss is hit
// by objects tagged "wtag" (the bombs' blasts) entering it. Each hit tints it
// and hides one member of each indicator row; the sixth removes the dropper
// and the way's block, and 4 s of blasts later the boss goes with the
// rewards: 15 stars and ball 1.
#include <string>

#include "bosses/boss_rules.h"

class BossManger;

class level1bossnew : public sb::ComponentT<level1bossnew, Boss> {
    SB_COMPONENT(level1bossnew)
public:
    static constexpr ZombieContact kContact{.bounce = {0, 3700}, .push = {2700, 2300}, .lookupDelay = 1};
    static constexpr bosses::HitCounter kCounter{keys::counterboss1};
    static constexpr int kHits = 6;
    static void describe(sb::Describe<level1bossnew>& d);
    const ZombieContact& contact() const override { return kContact; }

    level1bossnew() { mr = true; }

    sb::Ref<sb::PolygonCollider> myCollider;  // own, inverted by destroy
    sb::Ref<sb::GameObject> r1, r2, r3, r4, r5, r6;  // indicator row, one hidden a hit
    bool lm = false, rm = false;                     // left, right side armed (by the dropper)
    bool isleft = false, isright = false;            // resting at that end
    sb::Ref<BossManger> bossmanger1;                 // told of each rest
    sb::Ref<sb::GameObject> bossm;                   // the dropper's object, removed at the last hit
    sb::Ref<sb::GameObject> fristend;                // the way's block, removed at the last hit
    sb::Ref<sb::GameObject> blasteffect1, blasteffect2, blasteffect3;  // shown as it dies
    sb::Ref<sb::GameObject> h1, h2, h3, h4, h5, h6;  // second indicator row
    sb::Color red, yellow, blue, orange, pink, black;  // tint after hits 1 .. 6
    sb::Ref<sb::SpriteRenderer> myrender;

    void awake() override;
    void onTriggerEnter(const sb::Contact& c) override;
    void onCollisionEnter(const sb::Contact& c) override;
    // A death by something other than the bombs; nothing in the game calls it.
    void destroy();

protected:
    sb::Collider* ownCollider() const override { return myCollider.get(); }
    void lookedUp() override { startSequence(driveLoop()); }

private:
    void hit();
    void rest(bool left);
    void leave(bool right);
    sb::Seq driveLoop();
    sb::Seq DelaySomething3();  // the death blasts and the rewards
    sb::Seq destroyLater();
};

// The bomb dropper: a bomb at the end where the boss rests (`t1` right,
// `t2` left), 1 s after the rest; and the sides armed in turn, right from
// 17 s, left from 34 s, and so on (`ro`/`lo` carry the start markers).
class BossManger : public sb::ComponentT<BossManger> {
    SB_COMPONENT(BossManger)
public:
    static void describe(sb::Describe<BossManger>& d);
    static constexpr double kSideTime = 17, kDropDelay = 1;

    sb::Ref<level1bossnew> bossl1;
    bool thistime = false;     // a bomb is owed for the boss's latest rest
    sb::Ref<sb::GameObject> bomb;  // template
    sb::Ref<sb::GameObject> t1, t2;
    sb::Ref<sb::GameObject> lo, ro;

    void start() override;
    void fixedUpdate() override;

private:
    void arm(bool right);
    sb::Seq sides();
    sb::Seq drop(sb::Ref<sb::GameObject> at);
};
