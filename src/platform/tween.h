#pragma once
// The UI tween: slides, rotates and scales a panel in and out. It runs on
// unscaled time, so panels still move while the game is paused.
#include <string>

#include "platform/component.h"
#include "platform/fields.h"

namespace sb {

class UITween : public ComponentT<UITween> {
    SB_COMPONENT(UITween)
public:
    static void describe(Describe<UITween>& d);

    std::string side = "right";    // where the panel waits when out: "left", "right", "top", "bottom"
    float distance = 0;            // pixels to the waiting place; 0 = one canvas width or height
    float duration = 0.4f;         // seconds
    float delay = 0;               // seconds before a move starts
    std::string ease = "out_quad"; // "linear", "out_quad", "out_back"
    float spin = 360;              // degrees of a rotate
    bool startOut = false;         // wait outside until slid in

    // Bound operations.
    void slideIn();
    void slideOut();
    void scaleIn();    // grows from nothing to full size
    void rotateIn();   // turns `spin` degrees back to upright

    void awake() override;
    void update() override;
    bool moving() const;
    bool isIn() const { return in_; }

private:
    // A slide, a scale and a rotate each run on their own, so a panel can
    // slide in while it grows.
    enum Kind { Slide, Scale, Rotate, kKinds };
    struct Move {
        bool running = false;
        double clock = 0;
    };
    void begin(Kind k);
    Vec2 outPosition() const;
    float shape(float t) const;

    Vec2 home_, from_, to_;
    float homeRotation_ = 0;
    Move moves_[kKinds];
    bool in_ = true;
};

}  // namespace sb
