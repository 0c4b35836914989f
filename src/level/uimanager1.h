#pragma once
// The in-level menu beside the level manager: the pause button and panel with
// resume, restart, main-menu and sound buttons, and the choice after a death
// between reloading the level and leaving for the level select.
#include "platform/fields.h"

class UIManager1 : public sb::ComponentT<UIManager1> {
    SB_COMPONENT(UIManager1)
public:
    static void describe(sb::Describe<UIManager1>& d);

    sb::Ref<sb::GameObject> son;          // sound-on button, found by tag
    sb::Ref<sb::GameObject> soff;         // sound-off button, found by tag
    sb::Ref<sb::GameObject> pausemenu;    // pause panel, found by tag
    sb::Ref<sb::GameObject> pausebutton;  // pause button, found by tag

    void start() override;

    void pauseit();
    void resumit();
    void soundmute();
    void soundunmute();
    void tomainmune();
    void restart();
    // Called by the level manager when a death is over.
    void RestartOnDie();

private:
    void showSoundButtons(bool soundOn);
};
