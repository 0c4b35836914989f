#pragma once
// The character selection ("chselection"): six balls with a preview each,
// the choice kept in "selection". Three choices stay locked until their gate
// key reads 3 (won boss fights). Every visit starts with ball 1.
#include <array>

#include "menus/menu_scene.h"
#include "platform/ui.h"

class characterselection : public sb::ComponentT<characterselection, MenuScene> {
    SB_COMPONENT(characterselection)
public:
    static void describe(sb::Describe<characterselection>& d);

    sb::Ref<sb::GameObject> o1, o2, o3, o4, o5, o6;  // previews; one shown at a time
    sb::Ref<sb::Button> b1, b2, b3;                   // the locked choices
    sb::Ref<sb::GameObject> lock1, lock2, lock3;
    sb::Ref<sb::GameObject> fakebutton1, fakebutton2, fakebutton3;  // decoys over the locked choices
    sb::Ref<sb::GameObject> p1, p2, p3;

    void start() override;

    // Bound as my1 .. my6: store the ball of choice I and show preview I.
    // The second preview goes with ball 3 of the levels, the third with ball 2.
    static constexpr std::array<int, 6> kStoredBall = {1, 3, 2, 4, 5, 6};
    template <int I>
    void my() { choose(I); }
    void choose(int choice);
    void hideall();

    void playbutton() { startSequence(handOver(Adverts::Banners, 3.1, "menusence")); }
    void backlevel() { startSequence(handOver(Adverts::Banners, 3.07, "star")); }
    void p1f() { show(p1); }
    void p2f() { show(p2); }
    void p3f() { show(p3); }
    void pclose();
    void myreview();
};
