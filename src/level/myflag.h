#pragma once
// The checkpoint flag. Reaching it stores the star count and marks the
// checkpoint reached; a level reloaded after a death then starts the ball at
// the respawn point "T1" with the stars it had there.
#include "platform/fields.h"

class myflag : public sb::ComponentT<myflag> {
    SB_COMPONENT(myflag)
public:
    static void describe(sb::Describe<myflag>& d);

    bool fristtime = false;  // armed: from 0.1 s after creation until the ball reaches it

    void start() override;
    void onTriggerEnter(const sb::Contact& c) override;

private:
    sb::Seq DelaySomething123();
    sb::Seq DelaySomething8();
    sb::Seq DelaySomething77();
    void raise();
};
