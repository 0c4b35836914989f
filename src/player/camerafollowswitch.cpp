#include "player/camerafollowswitch.h"

#include "level/names.h"
#include "platform/presentation.h"
#include "platform/world.h"

namespace {
sb::GameObject* firstCamera(sb::World& w) {
    auto all = w.findAllWithTag("MainCamera");
    return all.empty() ? nullptr : all.front();
}
}  // namespace

void CameraFollowSwitch::awake() { Object1.reset(firstCamera(world())); }

// The level start switches one ball's camera on and removes the others,
// possibly after this area was created: a camera that is gone, or none found
// yet, is looked up again.
void CameraFollowSwitch::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag != tags::p) return;
    if (!Object1) Object1.reset(firstCamera(world()));
    if (auto* cam = Object1.get())
        if (auto* follow = cam->get<sb::CameraFollow>()) follow->setEnabled(follows());
}
