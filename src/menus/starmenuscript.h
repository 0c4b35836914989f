#pragma once
// The main menu ("star"): the ways into the game, the sound switch, credits,
// the test scene, two outside links and quitting. backbutton1 and backbutton2
// serve the other scenes that carry it (credits, test scene).
//
// The sound switch is the master volume of the running game: it mutes music
// and effects at once, lasts across scenes and is not saved, so every launch
// starts with sound on.
#include "menus/menu_scene.h"

class starmenuscript : public sb::ComponentT<starmenuscript, MenuScene> {
    SB_COMPONENT(starmenuscript)
public:
    static void describe(sb::Describe<starmenuscript>& d);
    sb::Ref<sb::GameObject> soundon;   // the picture shown while sound is on
    sb::Ref<sb::GameObject> soundoff;  // the picture shown while sound is off

    void start() override;

    void startbutton() { startSequence(handOver(Adverts::Banners, 3.1, "menusence")); }
    void chbutton() { startSequence(handOver(Adverts::Banners, 3.03, "chselection")); }
    void backbutton1() { startSequence(handOver(Adverts::Banners, 2.2, "star")); }
    void backbutton2();
    void credit();
    void testscene();
    void on();
    void of();
    void pp();
    void myreview();
    void quit();

private:
    void showSound(bool on);
    void nothing() {}
};
