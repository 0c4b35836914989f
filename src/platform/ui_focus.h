#pragma once
// Keyboard and controller play of the user interface: a focus that arrows or
// a d-pad move between the buttons on screen, Enter or A presses, and Escape
// or B presses the screen's back button (a Button marked `back`).
//
// The buttons in reach are the pressable ones whose centre lies on the
// canvas and that a press at their centre would reach: a panel slid out of
// view, or covered by a pop-up, is out of reach.
#include <vector>

#include "platform/math.h"

namespace sb {

class World;
class Button;
class GameObject;

class UiFocus {
public:
    // Moves to the nearest button in reach in that direction (x right, y
    // down). With no button focused it takes the one nearest the middle.
    void move(World& world, Vec2 direction);
    // What Enter presses: the focused button. With none focused it focuses
    // the first instead and gives null, so a stray Enter never presses
    // something unseen.
    Button* target(World& world);
    bool press(World& world);
    // The screen's way back: the last back button in reach, or null.
    static Button* wayBack(World& world);
    static bool back(World& world);

    // The focused button (the world's selected object) while it stays in
    // reach, else null.
    Button* current(World& world);
    // Shown once a key or pad moved it; a pointer press hides it again.
    bool visible() const { return visible_; }
    void hide() { visible_ = false; }

    static std::vector<Button*> inReach(World& world);
    // A focus standing on `b`.
    static UiFocus at(World& world, Button& b);

private:
    bool visible_ = false;
};

}  // namespace sb
