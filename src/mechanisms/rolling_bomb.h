#pragma once
// The rolling bomb: it rolls sideways at a constant speed, burning, and
// explodes when it meets the ball or a block tagged "dblock"; one that meets
// nothing burns out by itself.
#include <string>

#include "platform/fields.h"
#include "platform/physics.h"
#include "platform/presentation.h"

namespace mechanisms {

class bombscript : public sb::ComponentT<bombscript> {
    SB_COMPONENT(bombscript)
public:
    static void describe(sb::Describe<bombscript>& d);
    sb::Ref<sb::GameObject> p;  // fuse sparks, emitting while it burns
    sb::Ref<sb::AudioSource> mysoure;
    std::string myclip;         // explosion sound
    int myint = 0;              // 1 rolls right, 0 left; anything else leaves its velocity alone
    sb::Ref<sb::Animator> amin;
    sb::Ref<sb::Body> mybody;

    static constexpr float kSpeed = 4;

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(const sb::Contact& c) override;
    void onCollisionEnter(const sb::Contact& c) override;

private:
    void sparks(bool on);
    void blast();
    sb::Seq DelaySomething1();  // explosion: sound, removal 1.4 s later
    sb::Seq DelaySomething2();  // burn-out
};

}  // namespace mechanisms
