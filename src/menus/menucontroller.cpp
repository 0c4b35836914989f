/*
 * Turns a level number fixed at compile time into a scene name and loads it, after awake has reset
 * the stored lives and attempt state.
 */
#include "menus/menucontroller.h"

#include <array>
#include <utility>

#include "level/keys.h"
#include "level/names.h"
#include "platform/world.h"

namespace {
template <std::size_t... I>
constexpr auto handlers(std::index_sequence<I...>) {
    return std::array<void (menucontroller::*)(), sizeof...(I)>{&menucontroller::level<static_cast<int>(I) + 1>...};
}
}  // namespace

void menucontroller::describe(sb::Describe<menucontroller>& d) {
    static constexpr auto ops = handlers(std::make_index_sequence<kLevels>{});
    // The array counts from 0: "level1" takes ops[0], which is level<1>, and "level24" takes
    // ops[23].
    for (int n = 1; n <= kLevels; ++n) d.op(("level" + std::to_string(n)).c_str(), ops[n - 1]);
}

void menucontroller::awake() {
    sb::Store& s = world().store();
    s.setInt(keys::totallives, 5);
    keys::clearAttempt(s);
}

void menucontroller::load(int n) { world().loadScene(scenes::oldlevelprefix + std::to_string(n)); }

SB_REGISTER_COMPONENT(menucontroller);
