#pragma once
// The star with a pickup sound and a sparkle: the ball collects it once, the
// sparkle appears where it was, and the star goes half a second later.
#include <string>

#include "platform/fields.h"
#include "platform/physics.h"
#include "platform/presentation.h"

class forstarpartical : public sb::ComponentT<forstarpartical> {
    SB_COMPONENT(forstarpartical)
public:
    static void describe(sb::Describe<forstarpartical>& d);

    sb::Ref<sb::CircleCollider> myCollider;  // its own collider
    sb::Ref<sb::AudioSource> mysoure;        // its own sound source
    std::string myclip;                      // pickup sound
    sb::Ref<sb::GameObject> tranformit;      // its own object, for the position
    sb::Ref<sb::GameObject> mytrans;         // sparkle to create at the star

    void awake() override;
    void onTriggerEnter(const sb::Contact& c) override;

private:
    sb::Seq removeLater();
};
