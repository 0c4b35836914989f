#pragma once
// The bump-counter arena: three members of one fight meeting in the store
// key "mylagcounter", each acting on its value on its own physics step.
// - `boss3` counts every touch of the ball, in the air or on the ground, and
//   writes the count. It rolls until its first count, when it stops for good
//   and drops its first leg; it hides one indicator at every odd count and
//   dies at the twelfth. While the ball last passed a side marker, each touch
//   also knocks the ball that way and takes a heart from "life1" itself.
// - `bosscontrollevel4` watches the count: one indicator goes a count, the
//   minions come in after fixed delays, three arena objects switch at 5 and
//   above 5 the way opens.
// - `zomhead` rolls unhurt until the count or the bomb counter
//   "bombcounter1" is above 5; then a touch of the ball kills it, and 2 s
//   later it writes 7 into the count and takes its objects with it.
// None of them calls the level manager.
#include "bosses/boss_rules.h"
#include "bosses/leg_boss.h"

class boss3 : public sb::ComponentT<boss3, Boss>, public LegSet {
    SB_COMPONENT(boss3)
public:
    // The bounce of every touch and the side push while a side key reads 1
    // (x toward that side). No ball lookup: its ball body is set in the scene.
    static constexpr ZombieContact kContact{.bounce = {0, 4500}, .push = {3000, 2600}, .lookupDelay = 0};
    static constexpr bosses::HitCounter kCounter{keys::mylagcounter};
    static constexpr int kHits = 12;
    static constexpr float kForce = 30;
    static constexpr double kStopDelay = 0.5, kRemoveDelay = 1, kFlashTime = 0.15;
    static void describe(sb::Describe<boss3>& d);
    const ZombieContact& contact() const override { return kContact; }

    int stopit = 1;                                   // 1 rolling, 0 stopped (for good)
    sb::Ref<sb::GameObject> f1, f2, f3, f4, f5, f6;   // indicators: f6 goes at 1, f5 at 3 ... f1 at 11
    sb::Ref<sb::GameObject> fz1, fz2, fz3, fz4, fz5, fz6;  // hidden at creation, shown with the matching leg
    int zhcounter = 0;                                // the count, "mylagcounter"
    int leftforce = 0, rightforce = 0, lives = 0;     // copies of their keys
    int tscale = 0;                                   // 0 while the game is paused, else 1
    sb::Ref<sb::SpriteRenderer> myrender;             // own, flashed at each touch
    sb::Color flash{1, 0.55f, 0.55f, 1};              // its tint for a moment after a touch

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const sb::Contact& c) override;

protected:
    sb::Collider* ownCollider() const override { return nullptr; }

private:
    void bump(sb::GameObject& ball);
    sb::Seq stopLater();
    sb::Seq dieLater();
    sb::Seq flashOnce();
    int flashes_ = 0;     // flashes running; the tint comes back when the last ends
    sb::Color restColor_;  // the tint before them
};

class bosscontrollevel4 : public sb::ComponentT<bosscontrollevel4> {
    SB_COMPONENT(bosscontrollevel4)
public:
    static void describe(sb::Describe<bosscontrollevel4>& d);

    sb::Ref<sb::GameObject> z2, z3, z4, z5, z6;      // minions, hidden until their delay after a count
    sb::Ref<sb::GameObject> myobject;                // removed above 5: the way on
    sb::Ref<sb::GameObject> t1, t2, t3;              // at 5: t1 hidden, t2 and t3 shown
    int mycounter = 0;                               // copy of "mylagcounter"
    sb::Ref<sb::GameObject> f1, f2, f3, f4, f5, f6;  // indicators: f6 goes at 1 ... f2 at 5, f1 above 5

    void awake() override;
    void fixedUpdate() override;

private:
    // The minions' delays start at the first step a count is seen, once.
    bool seen1_ = false, seen3_ = false, seen5_ = false;
    sb::Seq showLater(double delay, sb::Ref<sb::GameObject> a, sb::Ref<sb::GameObject> b);
};

class zomhead : public sb::ComponentT<zomhead, Boss> {
    SB_COMPONENT(zomhead)
public:
    static constexpr ZombieContact kContact{.lookupDelay = 0};
    static constexpr float kForce = 35;
    static constexpr double kRemoveDelay = 2;
    static constexpr int kOpenAbove = 5;  // either counter above this makes it mortal
    static void describe(sb::Describe<zomhead>& d);
    const ZombieContact& contact() const override { return kContact; }

    zomhead() { moveforce = 0.001f; }

    sb::Ref<sb::GameObject> t1, t2, t3;  // removed with the head
    int mylagcounter = 0;
    int mystoprotation = 0;              // 1 lets the head turn as it rolls
    float customforce = 0;               // drive multiplier
    int bombcounter1 = 0, star = 0, lives = 0;  // copies of their keys
    int tscale = 0;

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const sb::Contact& c) override;

protected:
    sb::Collider* ownCollider() const override { return nullptr; }

private:
    bool killed_ = false;  // the kill pays one star, however often the ball touches the dying head
    sb::Seq removal();
};
