#pragma once
// The older pause menu of scenes that name their scenes in fields. The scene
// must configure its panel hidden.
#include <string>

#include "platform/fields.h"

class paused : public sb::ComponentT<paused> {
    SB_COMPONENT(paused)
public:
    static void describe(sb::Describe<paused>& d);

    sb::Ref<sb::GameObject> onpausemenu;  // first object tagged "onpausemenu"
    sb::Ref<sb::GameObject> pausebutton;  // first object tagged "onpause"
    std::string menulevel;                // scene of the main-menu button
    std::string samelevel;                // scene of the restart button
    std::string level1, level2;           // scenes of two further buttons

    void start() override;

    void pausedmeus();
    void onresume();
    void onrestart();
    void tomainmenu();
    void l1();
    void l2();

private:
    void leaveFor(const std::string& scene);
};
