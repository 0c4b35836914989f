#include "menus/posepreview.h"

#include "platform/presentation.h"

void posepreview::describe(sb::Describe<posepreview>& d) {
    d.field("target", &posepreview::target).field("parameter", &posepreview::parameter)
        .field("value", &posepreview::value).field("whole", &posepreview::whole);
}

// Every frame, after the physics steps, so the pose is what is drawn.
void posepreview::update() {
    auto* o = target.get();
    auto* a = o ? o->get<sb::Animator>() : nullptr;
    if (!a) return;
    if (whole) a->setInteger(parameter, static_cast<int>(value));
    else a->setFloat(parameter, value);
}

SB_REGISTER_COMPONENT(posepreview);
