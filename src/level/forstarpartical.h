#pragma once
// The star with a pickup sound and a sparkle: the ball collects it once, the
// sparkle appears where it was, and the star goes half a second later.
#include "level/star_pickup.h"
#include "platform/physics.h"

class forstarpartical : public sb::ComponentT<forstarpartical, StarPickup> {
    SB_COMPONENT(forstarpartical)
public:
    static void describe(sb::Describe<forstarpartical>& d);

    sb::Ref<sb::CircleCollider> myCollider;  // its own collider
    sb::Ref<sb::GameObject> tranformit;      // its own object, for the position

    void awake() override;
    void onTriggerEnter(const sb::Contact& c) override;

private:
    sb::Seq removeLater();
};
