#pragma once
// The pages of the level select: nine sliding panels for the page values 2 to
// 10, the page remembered in "levelselection" across scenes and restarts, a
// short flash on each page change, the menu's music object kept shown, and the
// way back to the character selection. It also carries a small set of pause
// panel operations a scene may bind.
#include <array>
#include <string>

#include "platform/fields.h"
#include "platform/tween.h"

class UIManager : public sb::ComponentT<UIManager> {
    SB_COMPONENT(UIManager)
public:
    static void describe(sb::Describe<UIManager>& d);

    // The panels of the page values 2 .. 10, in that order.
    sb::Ref<sb::UITween> lm11, lm22, lm33, lm44, lm55, lm66, lm77, lm88, lm99;
    int levelselection = 0;       // the page value, refreshed on every physics step
    sb::Ref<sb::GameObject> f1, f2;  // page arrows
    sb::Ref<sb::GameObject> o1, o2;  // the flash, found at start by the tags "o11" and "o22"
    sb::Ref<sb::GameObject> mysoundobject;
    sb::Ref<sb::GameObject> pausebutton;
    std::string fristpage, samelevel, level1;  // scenes of the leave, restart and first-level operations

    void start() override;
    void fixedUpdate() override;

    void mynewforward();
    void mynewbackword();
    void mybacknew();

    void pauseit();
    void resumit();
    void tomainmune();
    void restart();
    void mylevel1();

private:
    static constexpr std::array kPanels = {&UIManager::lm11, &UIManager::lm22, &UIManager::lm33,
                                           &UIManager::lm44, &UIManager::lm55, &UIManager::lm66,
                                           &UIManager::lm77, &UIManager::lm88, &UIManager::lm99};
    sb::UITween* panel(int page) const;
    void turnPage(int from, int to);
    sb::Seq DelaySomething1();
    sb::Seq stopTimeLater(int press);
    void nothing() {}

    int presses_ = 0;  // pause and resume presses, so a resume cancels a pending stop
};
