#pragma once
// Small components for engine fixtures: they make a scene do something a
// summary can show, without any game rules.
#include "platform/fields.h"
#include "platform/physics.h"

namespace sbtest {

// Rolls its body with the input axis, jumps on "Jump", and counts frames of
// input in the store.
class InputToStore : public sb::ComponentT<InputToStore> {
    SB_COMPONENT(InputToStore)
public:
    static void describe(sb::Describe<InputToStore>& d);
    sb::Ref<sb::GameObject> feet;
    float force = 20, jump = 300;
    void update() override;
};

// When the object tagged "p" enters: writes "goal" = 1 and loads `next`.
class GoalProbe : public sb::ComponentT<GoalProbe> {
    SB_COMPONENT(GoalProbe)
public:
    static void describe(sb::Describe<GoalProbe>& d);
    std::string next;
    sb::Ref<sb::GameObject> watch;
    std::vector<sb::Ref<sb::GameObject>> extra;
    void onTriggerEnter(const sb::Contact& c) override;
};

}  // namespace sbtest
