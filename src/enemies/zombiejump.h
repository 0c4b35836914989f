#pragma once
// The chasing zombie: rolls after the ball by its own aimovetowardplayer1,
// dies when it meets an object tagged `tag` (not by a stomp), and still
// pushes a ball on the ground, pausing its chase for 2 s after each push.
// Its kill counts one star for the player.
#include <string>

#include "enemies/chasing_zombie.h"

class zombiejump : public sb::ComponentT<zombiejump, ChasingZombie> {
    SB_COMPONENT(zombiejump)
public:
    static constexpr ZombieContact kContact{.push = {2700, 2300}, .deadValue = 1, .lookupDelay = 0.1};
    static void describe(sb::Describe<zombiejump>& d);
    const ZombieContact& contact() const override { return kContact; }

    std::string killerTag;                   // the field "tag": what kills this zombie
    bool mytime = false;                     // its star has been counted

    void awake() override;
    void onCollisionEnter(const sb::Contact& c) override;
    void onTriggerEnter(const sb::Contact& c) override;
    // The operation "destroy": dies with the chase still on.
    void kill();

protected:
    void reportKill() override;

private:
    void killedBy(const sb::GameObject& other);
};
