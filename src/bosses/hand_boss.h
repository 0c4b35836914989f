#pragma once
// The hand boss: `boss2` rolls between its markers with no guard, and every
// touch of the ball is a hit: the ball is bounced up and earns a star. Its
// hits are written to "zhcounter" on every physics step and shown by the
// indicator row f6 ... f1; its two hands watch the counter and fall off at
// the third (`handdestroy`) and fifth (`handdestroy1`) hit. 0.4 s after the
// sixth hit it is defeated, and 0.7 s later it goes with `mylevelcontrol`.
// While the game is paused it applies no drive.
#include <string>

#include "bosses/boss_rules.h"

class boss2 : public sb::ComponentT<boss2, Boss> {
    SB_COMPONENT(boss2)
public:
    static constexpr ZombieContact kContact{.bounce = {0, 3550}, .lookupDelay = 1};
    static constexpr int kHits = 6;
    static void describe(sb::Describe<boss2>& d);
    const ZombieContact& contact() const override { return kContact; }

    boss2() { mu = true; }

    std::string myclip;                      // hit sound
    sb::Ref<sb::GameObject> f1, f2, f3, f4, f5, f6;  // indicator row, f6 going first
    int zhcounter = 0;                       // its hits
    sb::Ref<sb::GameObject> mylevelcontrol;  // removed at the win
    int star = 0, lives = 0;                 // copies of "star" and "life1"
    int myjumpc = 0;                         // copy of "isground"; a touch is a hit while 0
    int tscale = 0;                          // drive factor: 0 while the game is paused

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const sb::Contact& c) override;

protected:
    sb::Collider* ownCollider() const override { return nullptr; }

private:
    sb::Seq takeBallBody();
    sb::Seq DelaySomething1();  // the win, if the hits are in
};

// A hand of the boss: when "zhcounter" first reads its count it shows its
// broken pose ("hand" 1) and 1 s later the hand object goes.
class BossHand : public sb::Component {
public:
    int zhcounter = 0;
    sb::Ref<sb::Animator> amin;

    void awake() override;
    void fixedUpdate() override;

protected:
    virtual int fallsAt() const = 0;
    virtual sb::GameObject* hand() const = 0;

private:
    bool falling_ = false;
    sb::Seq fall();
};

class handdestroy : public sb::ComponentT<handdestroy, BossHand> {
    SB_COMPONENT(handdestroy)
public:
    static void describe(sb::Describe<handdestroy>& d);
    sb::Ref<sb::GameObject> fhand;

protected:
    int fallsAt() const override { return 3; }
    sb::GameObject* hand() const override { return fhand.get(); }
};

class handdestroy1 : public sb::ComponentT<handdestroy1, BossHand> {
    SB_COMPONENT(handdestroy1)
public:
    static void describe(sb::Describe<handdestroy1>& d);
    sb::Ref<sb::GameObject> shand;

protected:
    int fallsAt() const override { return 5; }
    sb::GameObject* hand() const override { return shand.get(); }
};
