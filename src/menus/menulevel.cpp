/*
 * Builds the level select from the stored ratings in two passes: the first shows stars, adds up
 * the total and unlocks, the second closes levels without a scene and checks whether everything is
 * rated. A press then records the level in counter and starts a sequence that hides the menu,
 * waits and loads the scene.
 */
#include "menus/menulevel.h"

#include <array>
#include <utility>

#include "level/keys.h"
#include "platform/world.h"
#include "services/game_settings.h"

namespace {

// Per page: the letter of its buttons and the letter of its star marks.
constexpr std::array<std::pair<char, char>, 8> kPages = {{
    {'b', 'l'}, {'c', 'm'}, {'d', 'o'}, {'e', 'p'}, {'u', 'u'}, {'v', 'v'}, {'y', 'y'}, {'z', 'z'},
}};

template <std::size_t... I>
constexpr auto levelHandlers(std::index_sequence<I...>) {
    return std::array<void (menulevel::*)(), sizeof...(I)>{&menulevel::l<static_cast<int>(I) + 1>...};
}

}  // namespace

void menulevel::describe(sb::Describe<menulevel>& d) {
    describeScreen(d);
    d.field("stars", &menulevel::stars).field("buttons", &menulevel::buttons)
        .field("totalstar", &menulevel::totalstar).field("thanks", &menulevel::thanks)
        .field("counter", &menulevel::counter);
    static constexpr auto handlers = levelHandlers(std::make_index_sequence<kLevelHandlers>{});
    for (int n = 1; n <= kLevelHandlers; ++n) d.op(("l" + std::to_string(n)).c_str(), handlers[n - 1]);
    d.op("demo16", &menulevel::demo16).op("demo31", &menulevel::demo31).op("demo46", &menulevel::demo46)
        .op("myreview", &menulevel::myreview).op("moregame", &menulevel::moregame);
    // These names stay bound so that calls to them resolve, but they do nothing.
    for (const char* name : {"chapter2lock", "chapter3lock", "chapter4lock", "fristpageload", "ch1hide", "ch2hide", "ch3hide"})
        d.op(name, &menulevel::nothing);
}

// Levels 1 to 120 only, as kPages has eight entries. Level 23 gives page 22 / 15 = 1 and position
// 22 % 15 + 1 = 8, hence "c8"; its mark for rating 3 is "m83star".
std::string menulevel::buttonName(int level) {
    int page = (level - 1) / 15, pos = (level - 1) % 15 + 1;
    return kPages[page].first + std::to_string(pos);
}

std::string menulevel::starName(int level, int rating) {
    int page = (level - 1) / 15, pos = (level - 1) % 15 + 1;
    return kPages[page].second + std::to_string(pos) + std::to_string(rating) + "star";
}

void menulevel::start() {
    sb::Store& s = world().store();
    s.setInt(keys::totallives, 5);
    keys::clearAttempt(s);
    // The total is added up in the store itself, so it must start from 0 or each visit would add
    // the same stars again.
    s.setInt(keys::totalstarnew, 0);
    auto at = [](const std::vector<sb::Ref<sb::GameObject>>& list, int i) {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
    };
    for (int n = 1; n <= kLevels; ++n) {
        int r = s.getInt(keys::level(n));
        // An unrated level, or one with a value outside 1 to 3, shows no mark, adds nothing and
        // leaves the next level's button untouched.
        if (r < 1 || r > 3) continue;
        if (auto* mark = at(stars, (n - 1) * 3 + (r - 1))) mark->show();
        s.setInt(keys::totalstarnew, s.getInt(keys::totalstarnew) + r);
        // Index n is the button of level n + 1, the one this rating unlocks; level 120 has no
        // successor.
        if (n < kLevels)
            if (auto* o = at(buttons, n))
                if (auto* b = o->get<sb::Button>()) b->pressable = true;
    }
    if (auto* t = totalstar.get()) t->text = std::to_string(s.getInt(keys::totalstarnew));

    bool everyLevelRated = true;
    // Has to follow the first pass: it takes back the unlock of a button whose scene is absent.
    for (int n = 1; n <= kLevels; ++n) {
        const int r = s.getInt(keys::level(n));
        everyLevelRated = everyLevelRated && r >= 1 && r <= 3;
        if (world().hasScene(sceneOf(n))) continue;
        auto* o = at(buttons, n - 1);
        if (!o) continue;
        if (auto* b = o->get<sb::Button>()) b->pressable = false;
        // In place of the empty star slots.
        if (auto* slots = o->find("slots")) slots->hide();
        if (auto* soon = o->find("soon")) soon->show();
    }
    if (auto* o = thanks.get()) o->setActive(everyLevelRated);
}

void menulevel::startLevel(int n) {
    // Checked before counter changes and the menu hides, so a refused press leaves everything as
    // it was.
    if (!world().hasScene(sceneOf(n))) return;
    counter = n;
    startSequence(DelaySomething3());
}

sb::Seq menulevel::DelaySomething3() {
    hideBehindLoadingScreen(Adverts::InterstitialAndBanners);
    co_await sb::wait(3.33);
    // The level chosen last, read now.
    if (counter >= 1 && counter <= kLevelHandlers) leaveFor(sceneOf(counter));
}

void menulevel::myreview() { world().urls().open(GameSettings::of(world()).storeApp); }
void menulevel::moregame() { world().urls().open(GameSettings::of(world()).storeWeb); }

SB_REGISTER_COMPONENT(menulevel);
