/*
 * Drives the ball choice from two constant tables: one ties each gate key to the widgets it opens,
 * the other lists the previews. Opening the scene removes the banners, opens the earned gates and
 * then calls choose, the path the ball buttons also take, so the stored ball and the visible
 * preview change together.
 */
#include "menus/characterselection.h"

#include <utility>

#include "level/keys.h"
#include "platform/world.h"
#include "services/game_settings.h"

namespace {

using Cs = characterselection;
constexpr std::array kPreviews = {&Cs::o1, &Cs::o2, &Cs::o3, &Cs::o4, &Cs::o5, &Cs::o6};

// Each locked choice: its gate key, button, lock picture and decoy.
struct Gate {
    const char* key;
    // Pointers to members rather than to objects, so the table can be a compile-time constant;
    // start applies them to its own instance with this->*.
    sb::Ref<sb::Button> Cs::*button;
    sb::Ref<sb::GameObject> Cs::*lock;
    sb::Ref<sb::GameObject> Cs::*decoy;
};
constexpr Gate kGates[] = {
    {keys::level15abc, &Cs::b1, &Cs::lock1, &Cs::fakebutton1},
    {keys::level30abc, &Cs::b2, &Cs::lock2, &Cs::fakebutton2},
    {keys::level45abc, &Cs::b3, &Cs::lock3, &Cs::fakebutton3},
};

template <std::size_t... I>
constexpr auto choiceHandlers(std::index_sequence<I...>) {
    return std::array<void (Cs::*)(), sizeof...(I)>{&Cs::my<static_cast<int>(I) + 1>...};
}

}  // namespace

void characterselection::describe(sb::Describe<characterselection>& d) {
    describeScreen(d);
    d.field("o1", &Cs::o1).field("o2", &Cs::o2).field("o3", &Cs::o3).field("o4", &Cs::o4).field("o5", &Cs::o5)
        .field("o6", &Cs::o6).field("b1", &Cs::b1).field("b2", &Cs::b2).field("b3", &Cs::b3)
        .field("lock1", &Cs::lock1).field("lock2", &Cs::lock2).field("lock3", &Cs::lock3)
        .field("fakebutton1", &Cs::fakebutton1).field("fakebutton2", &Cs::fakebutton2)
        .field("fakebutton3", &Cs::fakebutton3).field("p1", &Cs::p1).field("p2", &Cs::p2).field("p3", &Cs::p3);
    static constexpr auto choices = choiceHandlers(std::make_index_sequence<kStoredBall.size()>{});
    for (std::size_t i = 0; i < choices.size(); ++i) d.op(("my" + std::to_string(i + 1)).c_str(), choices[i]);
    d.op("hideall", &Cs::hideall).op("playbutton", &Cs::playbutton).op("backlevel", &Cs::backlevel)
        .op("p1f", &Cs::p1f).op("p2f", &Cs::p2f).op("p3f", &Cs::p3f).op("pclose", &Cs::pclose)
        .op("myreview", &Cs::myreview);
}

void characterselection::start() {
    world().ads().hideAllBanners();
    for (const Gate& g : kGates) {
        // A gate at any other value is skipped, leaving its button, lock and decoy as the scene
        // set them.
        if (world().store().getInt(g.key) != 3) continue;
        hide(this->*g.decoy);
        hide(this->*g.lock);
        if (auto* b = (this->*g.button).get()) b->pressable = true;
    }
    choose(1);
}

// The choice must be 1 to 6, since it indexes both arrays. Choice 2 stores kStoredBall[1], which
// is 3, yet shows o2.
void characterselection::choose(int choice) {
    world().store().setInt(keys::selection, kStoredBall[static_cast<std::size_t>(choice - 1)]);
    hideall();
    show(this->*kPreviews[static_cast<std::size_t>(choice - 1)]);
}

void characterselection::hideall() {
    for (auto preview : kPreviews) hide(this->*preview);
}

void characterselection::pclose() {
    hide(p1);
    hide(p2);
    hide(p3);
}

void characterselection::myreview() { world().urls().open(GameSettings::of(world()).storeApp); }

SB_REGISTER_COMPONENT(characterselection);
