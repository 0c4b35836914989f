#pragma once
// The leg boss: a boss that rolls between the markers and can be stomped
// only while it rolls. Each counted stomp ("lagcounternew") stops it, makes
// one of its six legs fall off, hides one of seven indicator objects and
// lets one minion loose; the minion's death sets `stopit` back to 1 and the
// boss rolls again. Landing on the resting boss costs a heart. The seventh
// stomp, or a "timercircle", kills it: it goes 1 s later with `wayblock`.
//
// The legs are one family of six (`forzomlag`, `forzomlag1` ... `forzomlag5`)
// that the bump-counter boss uses too: each falls 0.7 s after a boss sets
// its `destroyit`; all but the first reset "mylagcounter" when created.
#include "bosses/boss_rules.h"

// One leg: "zlag" 1 on its animator the first frame `destroyit` reads 1,
// and `zlag` (the object that goes with it) removed 0.7 s later.
class LegPart : public sb::Component {
public:
    static constexpr double kFallTime = 0.7;
    int destroyit = 0;           // 1: fall off (set by a boss)
    sb::Ref<sb::Animator> amin;  // own, taken at creation
    sb::Ref<sb::GameObject> zlag;

    template <class T>
    static void describe(sb::Describe<T>& d) {
        d.field("destroyit", &T::destroyit).field("amin", &T::amin).field("zlag", &T::zlag);
    }
    void awake() override;
    void update() override;

protected:
    // Whether creating this leg resets the bump counter "mylagcounter".
    virtual bool resetsBumpCounter() const = 0;

private:
    bool falling_ = false;
    sb::Seq fall();
};

// A leg with its row: `Resets` says whether it resets "mylagcounter".
template <class Self, bool Resets>
class LegPartT : public sb::ComponentT<Self, LegPart> {
protected:
    bool resetsBumpCounter() const override { return Resets; }
};

class forzomlag : public LegPartT<forzomlag, false> { SB_COMPONENT(forzomlag) };
class forzomlag1 : public LegPartT<forzomlag1, true> { SB_COMPONENT(forzomlag1) };
class forzomlag2 : public LegPartT<forzomlag2, true> { SB_COMPONENT(forzomlag2) };
class forzomlag3 : public LegPartT<forzomlag3, true> { SB_COMPONENT(forzomlag3) };
class forzomlag4 : public LegPartT<forzomlag4, true> { SB_COMPONENT(forzomlag4) };
class forzomlag5 : public LegPartT<forzomlag5, true> { SB_COMPONENT(forzomlag5) };

// The six legs a boss holds, in the order they fall (`lag1` ... `lag6`);
// a boss inherits it beside its component base.
struct LegSet {
    sb::Ref<forzomlag> lag1;
    sb::Ref<forzomlag1> lag2;
    sb::Ref<forzomlag2> lag3;
    sb::Ref<forzomlag3> lag4;
    sb::Ref<forzomlag4> lag5;
    sb::Ref<forzomlag5> lag6;

    // Tells leg `n` (1 for the first) to fall; past the end, or unset, nothing.
    void dropLeg(int n) const;
};

class bossno1 : public sb::ComponentT<bossno1, Boss>, public LegSet {
    SB_COMPONENT(bossno1)
public:
    static constexpr ZombieContact kContact{.bounce = {0, 3550}, .push = {2700, 2300}, .lookupDelay = 0.3};
    static constexpr bosses::HitCounter kCounter{keys::lagcounternew};
    static constexpr int kHits = 7;
    static void describe(sb::Describe<bossno1>& d);
    const ZombieContact& contact() const override { return kContact; }

    bossno1() { mu = true; }

    sb::Ref<sb::GameObject> wayblock;  // removed with the boss
    sb::Ref<sb::GameObject> z1, z2, z3, z4, z5, z6;      // minions, inactive until let loose
    sb::Ref<sb::GameObject> f1, f2, f3, f4, f5, f6, f7;  // indicator row, one hidden a counted stomp
    int stopit = 1;  // 1 rolling and open to stomps; 0 resting (set back to 1 by a dying minion)

    void awake() override;
    void fixedUpdate() override { roll(mu, mn, static_cast<float>(stopit)); }
    void onTriggerEnter(const sb::Contact& c) override;
    void onCollisionEnter(const sb::Contact& c) override;
    // Kills the boss: its defeated pose and sound, the kill reported, and
    // 1 s later the boss and `wayblock` removed. It rests meanwhile.
    void destroy();

protected:
    sb::Collider* ownCollider() const override { return nullptr; }

private:
    void countedStomp();
    sb::Seq removal();
};
