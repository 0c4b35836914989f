#pragma once
// The practice ground behind the main menu's test button: a course to roll
// and jump on with any ball the player has unlocked. The ball in play is
// swapped where it stands; balls still locked (the same boss wins gate them
// as in the character selection) show their buttons greyed. Nothing here
// touches the player's progress.
#include "platform/fields.h"
#include "platform/store.h"
#include "platform/ui.h"

class practiceground : public sb::ComponentT<practiceground> {
    SB_COMPONENT(practiceground)
public:
    static void describe(sb::Describe<practiceground>& d);

    sb::Ref<sb::GameObject> p1, p2, p3, p4, p5, p6;  // the balls, one shown at a time
    sb::Ref<sb::Button> b1, b2, b3, b4, b5, b6;       // their buttons
    sb::Ref<sb::GameObject> lock4, lock5, lock6;      // lock pictures over the gated balls
    sb::Ref<sb::GameObject> marker;                   // stands behind the button of the ball in play

    void start() override;

    void ball1() { choose(1); }
    void ball2() { choose(2); }
    void ball3() { choose(3); }
    void ball4() { choose(4); }
    void ball5() { choose(5); }
    void ball6() { choose(6); }

    // Balls 1 to 3 are always there; 4, 5 and 6 once their boss fight is won.
    static bool unlocked(const sb::Store& store, int ball);
    int current() const { return current_; }

private:
    void choose(int ball);
    sb::GameObject* ballObject(int ball) const;
    int current_ = 0;
};
