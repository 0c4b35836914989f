#pragma once
// The lives display of the menus: on creation it takes its object's animator
// and sets "life" to 0, the pose of a full set of lives.
#include "platform/fields.h"
#include "platform/presentation.h"

class getlives : public sb::ComponentT<getlives> {
    SB_COMPONENT(getlives)
public:
    static void describe(sb::Describe<getlives>& d);
    sb::Ref<sb::Animator> amin;
    bool ftime = true, stime = true, ttime = true, fourtime = true;
    void awake() override;

private:
    void nothing() {}
};
