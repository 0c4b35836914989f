#pragma once
// What a level's end says to the player. At completion, during the wait
// before the next scene: the stars taken ("12 / 15") and the rating they
// earn, its stars popping in one after another, each with a rising note.
// When the last life is spent: that the lives ran out, before the level
// select opens.
#include <string>

#include "platform/fields.h"
#include "platform/ui.h"

class levelresult : public sb::ComponentT<levelresult> {
    SB_COMPONENT(levelresult)
public:
    static void describe(sb::Describe<levelresult>& d);

    sb::Ref<sb::GameObject> panel;       // the level-complete panel, hidden until then
    sb::Ref<sb::Text> starstext;         // "12 / 15 stars"
    sb::Ref<sb::Text> note;              // a line under the rating
    sb::Ref<sb::GameObject> r1, r2, r3;  // the rating's three star pictures
    sb::Ref<sb::GameObject> outoflives;  // the panel shown when the lives run out
    std::string clip = "rating";         // a star's note; its number (1..3) is added
    float first = 0.35f;                 // seconds from completion to the first star
    float spacing = 0.3f;                // seconds between stars

    void start() override;
    void update() override;

    // The level was completed with `stars` stars, earning `rating` (0..3).
    void showComplete(int stars, int rating);
    void showOutOfLives();

    // The rating `stars` earn: 3 for 15, 2 for 10 to 14, 1 for 5 to 9, else 0.
    static int ratingFor(int stars);
    // How far a star's pop has come `t` seconds after it appeared: its scale,
    // overshooting a little before it settles at 1.
    static float popScale(float t);
    int starsShown() const { return shown_; }

private:
    sb::GameObject* slot(int i) const;
    int rating_ = 0;
    int shown_ = 0;          // rating stars shown so far
    double since_ = -1;      // game time of the completion, -1 before
};
