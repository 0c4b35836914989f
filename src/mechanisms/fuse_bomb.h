#pragma once
// The bomb that bomb-dropping zombies leave behind: its fuse is lit when it
// is created; at the end of the fuse its push field throws nearby bodies
// away, its blast bodies turn solid and its picture gives way to the
// explosion; a second later it is gone.
#include <string>

#include "platform/fields.h"
#include "platform/physics.h"
#include "platform/presentation.h"

namespace mechanisms {

class forsmallbomb4 : public sb::ComponentT<forsmallbomb4> {
    SB_COMPONENT(forsmallbomb4)
public:
    static void describe(sb::Describe<forsmallbomb4>& d);
    float mydealy = 0;            // fuse time, s
    std::string timer, exp;       // fuse tick and explosion sounds
    sb::Ref<sb::AudioSource> mysoure;
    sb::Ref<sb::GameObject> o1, o2;  // parts of the picture hidden at the explosion
    sb::Ref<sb::GameObject> o3;      // explosion effect shown at the explosion
    sb::Ref<sb::GameObject> o5, o6;  // blast bodies, made kinematic and solid
    sb::Ref<sb::SpriteRenderer> myrender;
    sb::Ref<sb::Body> mybody;
    sb::Ref<sb::PointEffector> myeffector;
    bool thistime = false;        // the fuse has been lit

    void awake() override;

private:
    sb::Seq DelaySomething2();
    void play(const std::string& clip);
};

}  // namespace mechanisms
