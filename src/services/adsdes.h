#pragma once
// Keeps the advert object for the whole run: the first object tagged
// "adsobject" survives scene loads, the copies later scenes bring remove
// themselves.
#include "platform/fields.h"

class adsdes : public sb::ComponentT<adsdes> {
    SB_COMPONENT(adsdes)
public:
    void awake() override;
};
