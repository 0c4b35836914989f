#pragma once
// The bosses guarded by a red and a green light. The ball turns a light off
// by rolling through its switch (mechanisms/light_switches.h); only while
// both are off does a stomp count, and every counted stomp turns both on
// again 0.7 s later, so the ball passes both switches before each stomp.
// Hits are counted in "zhcounter" and shown by the indicator row f1 ... f7.
// - `boss4` rolls between its markers; a guarded landing bounces the ball,
//   pushes it and costs a heart through the level manager; seven stomps (or
//   a "timercircle") kill it and remove `lastend` with it.
// - `boss1` stands; it takes hearts itself, a push also relights the lights,
//   and six stomps remove `menuobject` with it.
// - `forboss1`, on the ball: the ball's pose when it touches a body tagged
//   "boss1".
#include <string>

#include "mechanisms/light_switches.h"

// What both guarded bosses share: the guard (open while both lights are
// off) and the relight after a counted stomp.
class LightGuardedBoss : public mechanisms::LightBoss {
public:
    int rgoff = 0;  // 1: both lights off, a stomp counts
    sb::Ref<sb::GameObject> f1, f2, f3, f4, f5, f6;  // indicator row

protected:
    bool guardOpen() const { return rgoff == 1; }
    // Every physics step: the lights follow the flags and both off opens the
    // guard; only a relight closes it.
    void guardStep();
    void relightNow() { redoff = greenoff = rgoff = 0; }
    // Plays `clip`, and 0.7 s later both lights are on again and `after`
    // (unless unset) is removed.
    sb::Seq relight(std::string clip, sb::Ref<sb::GameObject> after = {});
    void playClip(const std::string& clip);
    void setState(const char* param, int value);
};

class boss4 : public sb::ComponentT<boss4, LightGuardedBoss> {
    SB_COMPONENT(boss4)
public:
    static constexpr ZombieContact kContact{.bounce = {0, 3550}, .push = {2700, 2300}, .lookupDelay = 1};
    static constexpr bosses::HitCounter kCounter{keys::zhcounter};
    static constexpr int kHits = 7;
    static void describe(sb::Describe<boss4>& d);
    const ZombieContact& contact() const override { return kContact; }

    boss4() { mu = true; }

    sb::Ref<sb::PolygonCollider> myCollider;  // own, off as it dies
    sb::Ref<sb::GameObject> f7;
    sb::Ref<sb::GameObject> lastend;          // removed with the boss

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(const sb::Contact& c) override;
    void onCollisionEnter(const sb::Contact& c) override;
    // The kill from outside (its "timercircle" too).
    void destroy();

protected:
    sb::Collider* ownCollider() const override { return myCollider.get(); }

private:
    void countedStomp();
    sb::Seq DelaySomething1();  // the death
};

class boss1 : public sb::ComponentT<boss1, LightGuardedBoss> {
    SB_COMPONENT(boss1)
public:
    static constexpr ZombieContact kContact{.bounce = {0, 5000}, .push = {3000, 2600}, .lookupDelay = 0.5};
    static constexpr int kHits = 6;
    static void describe(sb::Describe<boss1>& d);
    const ZombieContact& contact() const override { return kContact; }

    boss1() { mu = true; }

    std::string myclip, mypush;              // hit and push sounds
    sb::Ref<sb::GameObject> push, mybombsound;  // removed 0.7 s after a push, after a hit
    int zhcounter = 0;                       // its hits, written to "zhcounter" every step
    sb::Ref<sb::GameObject> menuobject;      // removed at the win
    int star = 0;                            // stars its stomps gave
    int lives = 0;                           // hearts, as it last saw them

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const sb::Contact& c) override;

protected:
    sb::Collider* ownCollider() const override { return nullptr; }

private:
    void countedStomp();
    void pushAway();
    sb::Seq removeLater(sb::Ref<sb::GameObject> o);
    sb::Seq win();
};

// On the ball: its pose when it touches a body tagged "boss1". `rgoff` and
// `myjumpcondition` are set per scene: `rgoff` 1 with `myjumpcondition` 0
// shows the stomp pose (and back 0.7 s later); otherwise the pushed pose and
// its recovery, or with one heart or none left the dying pose and `impact`.
class forboss1 : public sb::ComponentT<forboss1> {
    SB_COMPONENT(forboss1)
public:
    static void describe(sb::Describe<forboss1>& d);
    int lives = 0;
    int rgoff = 0, myjumpcondition = 0;
    sb::Ref<sb::Animator> amin;
    std::string impact;
    sb::Ref<sb::AudioSource> audioSource;

    void awake() override;
    void update() override;
    void onCollisionEnter(const sb::Contact& c) override;

private:
    sb::Seq pose(int now, double wait, int then);
};
