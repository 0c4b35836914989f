#pragma once
// The plain star pickup: one more star when the ball enters it, with the
// pickup's sound and sparkle.
#include "level/star_pickup.h"

class forstar : public sb::ComponentT<forstar, StarPickup> {
    SB_COMPONENT(forstar)
public:
    static void describe(sb::Describe<forstar>& d);

    int star1 = 0;  // copy of "star", refreshed every frame

    void update() override;
    void onTriggerEnter(const sb::Contact& c) override;

private:
    uint64_t seenRevision_ = ~uint64_t{0};  // the store's revision star1 was read at
};
