#pragma once
// The lever lift: two levers (`passrotate`) set the gear (`GearControl`),
// which the lift platform (`GC`) follows, toward its first point or its
// second; it stops there and waits for the other lever. Until a lever is
// first touched the gear is idle and the lift stays where it stands.
#include <string>

#include "platform/fields.h"
#include "platform/physics.h"
#include "platform/presentation.h"

namespace mechanisms {

// `aControl`: 0 idle, 1 toward the first point, 2 toward the second. The
// gear's "state" shows it turning: 2 one way, 1 the other.
class GearControl : public sb::ComponentT<GearControl, sb::Component> {
    SB_COMPONENT(GearControl)
public:
    static void describe(sb::Describe<GearControl>& d);
    int aControl = 0;
    sb::Ref<sb::Animator> myanim;

    void awake() override;
    void fixedUpdate() override;
};

// A lever: the ball touching it sends the gear one way (`isleft`: to the
// first point) or the other (`isright`), with `myclip`.
class passrotate : public sb::ComponentT<passrotate, sb::Component> {
    SB_COMPONENT(passrotate)
public:
    static void describe(sb::Describe<passrotate>& d);
    sb::Ref<GearControl> mycontrol;
    bool isleft = false, isright = false;
    sb::Ref<sb::AudioSource> mysoure;
    std::string myclip;

    void awake() override;
    void onCollisionEnter(const sb::Contact& c) override;
    void onTriggerEnter(const sb::Contact& c) override;

private:
    void touched(const sb::GameObject& other);
};

// The platform: toward `t1` or `t2` by at most `step` a physics step, as
// the gear says. A kinematic platform carries what rests on it.
class GC : public sb::ComponentT<GC, sb::Component> {
    SB_COMPONENT(GC)
public:
    static void describe(sb::Describe<GC>& d);
    sb::Ref<GearControl> mycontrol;
    sb::Ref<sb::Animator> myanim;
    sb::Ref<sb::GameObject> t1, t2;
    float step = 0;

    void awake() override;
    void fixedUpdate() override;
};

}  // namespace mechanisms
