#pragma once
// The signal-light zombie `clonezom2`: a patrol zombie whose lamp is red for
// the first 4 s and then green and red by turns, 3 s each. While green it
// fights like any patrol zombie. While red any touch of the ball sets it
// off: it throws the ball away, releases its two effect objects and stays
// where it is as an invisible, immovable block, its lamps still cycling; the
// level manager is not told. A green stomp from above still kills it then.
#include "enemies/zombie_rules.h"

class clonezom2 : public sb::ComponentT<clonezom2, PatrolZombie> {
    SB_COMPONENT(clonezom2)
public:
    static constexpr PatrolRow kRow{.contact = {.push = {2700, 2300}}, .walk = ZombieWalkPose::Turning,
                                    .blast = nullptr, .hinge = false};
    static void describe(sb::Describe<clonezom2>& d);
    const PatrolRow& row() const override { return kRow; }

    // The field "blasteffects" is the family's blast effect, released when it goes off.
    sb::Ref<sb::GameObject> cirobject;   // released with it; hidden at creation
    sb::Ref<sb::GameObject> redlight, greenlight;
    bool redl = false, greenl = false;   // the light is red, green

    void awake() override;
    void onCollisionEnter(const sb::Contact& c) override;

protected:
    void lookedUp() override;
    void turned(bool right) override;
    void stomp() override;

private:
    void setLight(bool green);
    void hideLamps();
    void goOff(sb::Vec2 force);
    sb::Seq lightCycle();  // FF1 and FF2, after the lookup
    sb::Seq speedBurst();
};
