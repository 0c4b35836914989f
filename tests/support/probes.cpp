/*
 * Turns input and trigger contacts into store values, which outlast the frame that caused them and
 * can be read after a run.
 */
#include "support/probes.h"

#include "platform/world.h"

namespace sbtest {

void InputToStore::describe(sb::Describe<InputToStore>& d) {
    d.field("feet", &InputToStore::feet).field("force", &InputToStore::force).field("jump", &InputToStore::jump);
}

void InputToStore::update() {
    auto* body = gameObject().get<sb::Body>();
    float axis = world().input().axis("Horizontal");
    if (body) body->addForce({axis * force, 0});
    // Only rightward input is counted, though a negative axis still pushes the body; the count
    // rises even without a body.
    if (axis > 0) world().store().setInt("frames_right", world().store().getInt("frames_right") + 1);
    if (world().input().buttonDown("Jump")) {
        if (body) body->addForce({0, jump});
        world().store().setInt("jumps", world().store().getInt("jumps") + 1);
    }
}

void GoalProbe::describe(sb::Describe<GoalProbe>& d) {
    d.sceneField("next", &GoalProbe::next).field("watch", &GoalProbe::watch).field("extra", &GoalProbe::extra);
}

void GoalProbe::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag != "p") return;
    world().store().setInt("goal", 1);
    // With an empty next the goal is still recorded and the current scene stays.
    if (!next.empty()) world().loadScene(next);
}

SB_REGISTER_COMPONENT(InputToStore);
SB_REGISTER_COMPONENT(GoalProbe);

}  // namespace sbtest
