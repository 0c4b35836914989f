#pragma once
// The level select ("menusence"): shows the rating of each of the 120 levels,
// unlocks each level once the one before it is rated, shows the total, and
// starts a level behind the loading screen and an advert. Opening it refills
// the lives and clears what an unfinished attempt left behind.
//
// Level N (1..120) lies on page (N-1)/15 + 1 at position (N-1)%15 + 1. The
// scene names its buttons by a page letter and the position (b1 .. b15, c1,
// d1, e1, u1, v1, y1, z1 ...) and its star marks by the page's star letter,
// the position, the rating and "star" (l11star, m23star, m111star ...).
// A level whose scene is not built yet shows its button's "soon" child in
// place of the "slots" and takes no presses, whatever its unlock.
#include <string>
#include <vector>

#include "menus/menu_scene.h"
#include "platform/ui.h"

class menulevel : public sb::ComponentT<menulevel, MenuScene> {
    SB_COMPONENT(menulevel)
public:
    static constexpr int kLevels = 120;       // levels with a button, stars and an unlock rule
    static constexpr int kLevelHandlers = 122; // l121 and l122 start two more scenes

    static void describe(sb::Describe<menulevel>& d);

    // The star marks of level N for rating r at index (N-1)*3 + (r-1); hidden
    // in the scene, one shown when its level has that rating.
    std::vector<sb::Ref<sb::GameObject>> stars;
    // The button of level N at index N-1.
    std::vector<sb::Ref<sb::GameObject>> buttons;
    sb::Ref<sb::Text> totalstar;
    // Hidden in the scene; shown once every level has a rating.
    sb::Ref<sb::GameObject> thanks;
    int counter = 0;  // the level chosen last; 0 until a level button is pressed

    void start() override;
    // Bound as l1 .. l122: start level N behind the loading screen. A level
    // whose scene is not in the build does not start.
    void startLevel(int n);
    static std::string sceneOf(int level) { return "clevel" + std::to_string(level); }
    template <int N>
    void l() { startLevel(N); }

    void demo16() { startSequence(handOver(Adverts::None, 2, "demo16")); }
    void demo31() { startSequence(handOver(Adverts::None, 2, "demo31")); }
    void demo46() { startSequence(handOver(Adverts::None, 2, "demo46")); }
    void myreview();
    void moregame();

    // Names of the buttons and star marks, for scenes and tests.
    static std::string buttonName(int level);
    static std::string starName(int level, int rating);

private:
    sb::Seq DelaySomething3();
    void nothing() {}
};
