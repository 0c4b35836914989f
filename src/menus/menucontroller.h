#pragma once
// The older, simpler level menu: opening it refills the lives and clears the
// attempt state; level1 .. level24 load "hlevel1" .. "hlevel24" at once,
// without loading screen or advert.
#include "platform/fields.h"

class menucontroller : public sb::ComponentT<menucontroller> {
    SB_COMPONENT(menucontroller)
public:
    static constexpr int kLevels = 24;
    static void describe(sb::Describe<menucontroller>& d);
    void awake() override;
    void load(int n);
    template <int N>
    void level() { load(N); }
};
