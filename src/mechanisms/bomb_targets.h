#pragma once
// What bombs reach and break: the counter of bombs entering a zone, read by
// the bump-counter boss, and the post that a bomb breaks.
#include "platform/fields.h"
#include "platform/presentation.h"

namespace mechanisms {

// Counts every entry of a body tagged "bcounter" in the store key
// "bombcounter1"; `bombcounter1` follows the key on every physics step.
class bombcounter : public sb::ComponentT<bombcounter> {
    SB_COMPONENT(bombcounter)
public:
    static void describe(sb::Describe<bombcounter>& d);
    int bombcounter1 = 0;

    void fixedUpdate() override;
    void onTriggerEnter(const sb::Contact& c) override;
};

// Broken ("cr" 1) by a bomb touching it while `desvalue` is 1; gone 0.3 s
// later. A bomb resting on it starts a removal on every step of contact;
// the first one ends them all.
class fordongdestroy : public sb::ComponentT<fordongdestroy> {
    SB_COMPONENT(fordongdestroy)
public:
    static void describe(sb::Describe<fordongdestroy>& d);
    sb::Ref<sb::Animator> amin;
    int desvalue = 0;  // 1: breakable

    void awake() override;
    void onCollisionEnter(const sb::Contact& c) override { met(*c.other); }
    void onCollisionStay(const sb::Contact& c) override { met(*c.other); }

private:
    void met(const sb::GameObject& other);
    sb::Seq removal();
};

}  // namespace mechanisms
