/*
 * Shows one of two object lists for a level attempt. start() picks F1 when the stored checkpoint
 * value is 0, while F2 waits for the C1Active() operation. Both go through switchOn(), which
 * leaves the number of slots it passed in f1 or f2.
 */
#include "level/objectmanger.h"

#include "level/keys.h"
#include "platform/world.h"

void ObjectManger::describe(sb::Describe<ObjectManger>& d) {
    d.field("f1", &ObjectManger::f1).field("f2", &ObjectManger::f2).field("target1", &ObjectManger::target1)
        .field("target2", &ObjectManger::target2).field("F1", &ObjectManger::F1).field("F2", &ObjectManger::F2)
        .op("C1Active", &ObjectManger::C1Active);
}

namespace {
// Switches on the first `target` objects of the list, never past its end.
void switchOn(std::vector<sb::Ref<sb::GameObject>>& list, int target, int& counter) {
    // With a target of 5 and 3 entries the counter ends at 3; an empty reference shows nothing but
    // still uses up one of the `target` slots.
    for (counter = 0; counter < target && counter < static_cast<int>(list.size()); ++counter)
        if (auto* o = list[static_cast<std::size_t>(counter)].get()) o->show();
}
}  // namespace

void ObjectManger::start() {
    if (world().store().getInt(keys::checkpointvalue) == 0) switchOn(F1, target1, f1);
}

void ObjectManger::C1Active() { switchOn(F2, target2, f2); }

SB_REGISTER_COMPONENT(ObjectManger);
