#pragma once
// Side markers: areas that slide toward their point `s1` by at most `step`
// a physics step and note in the store the side the ball last passed
// ("leftforce" after `trans`, "rightforce" after `trans1`), from which the
// chasing enemies push it.
#include "platform/fields.h"

namespace mechanisms {

class SideMarker : public sb::Component {
public:
    sb::Ref<sb::GameObject> s1;
    float step = 0;

    template <class T>
    static void describe(sb::Describe<T>& d) {
        d.field("s1", &T::s1).field("step", &T::step, sb::atLeast(0, "m"));
    }

    void fixedUpdate() override;
    void onTriggerEnter(const sb::Contact& c) override;

protected:
    virtual bool left() const = 0;
};

class trans : public sb::ComponentT<trans, SideMarker> {
    SB_COMPONENT(trans)
protected:
    bool left() const override { return true; }
};

class trans1 : public sb::ComponentT<trans1, SideMarker> {
    SB_COMPONENT(trans1)
protected:
    bool left() const override { return false; }
};

}  // namespace mechanisms
