#pragma once
// Moving a mechanism's object to a point: a kinematic body goes by velocity,
// so what rests on it is carried; anything else is put straight there.
#include "platform/object.h"
#include "platform/physics.h"

namespace mechanisms {

inline void moveTo(sb::Component& c, sb::Vec2 to) {
    auto* body = c.gameObject().get<sb::Body>();
    if (body && body->bodyType == "kinematic" && body->raw() && body->isActiveAndEnabled()) body->movePosition(to);
    else c.transform().setPosition(to);
}

}  // namespace mechanisms
