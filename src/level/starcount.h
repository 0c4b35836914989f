#pragma once
// The running star count beside the star bar ("7 / 15"). The bar moves only
// when the level manager refreshes it; the count shows every pickup the
// frame it happens. Once the level is finished it keeps the count it had.
#include "platform/fields.h"
#include "platform/ui.h"

class starcount : public sb::ComponentT<starcount> {
    SB_COMPONENT(starcount)
public:
    static void describe(sb::Describe<starcount>& d);

    sb::Ref<sb::Text> counttext;  // its own text by default
    int outof = 15;               // the stars of a level

    void awake() override;
    void update() override;

private:
    uint64_t seenRevision_ = ~uint64_t{0};  // the store's revision the text was made at
};
