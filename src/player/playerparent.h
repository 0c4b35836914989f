#pragma once
// A carrying platform: the ball rides along while it rests on it.
#include "platform/fields.h"

class playerparent : public sb::ComponentT<playerparent> {
    SB_COMPONENT(playerparent)
public:
    static void describe(sb::Describe<playerparent>& d);

    sb::Ref<sb::GameObject> p;   // the ball, found 1 s after creation
    sb::Ref<sb::GameObject> pt;  // whose transform is re-parented

    void awake() override;
    void onCollisionEnter(const sb::Contact& c) override;
    void onCollisionExit(const sb::Contact& c) override;

private:
    sb::Seq findBallLater();
    bool isBall(const sb::Contact& c) const;
};
