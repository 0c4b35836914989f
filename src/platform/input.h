#pragma once
// The input layer the game reads: named axes and buttons, fed once per frame
// by the keyboard, touch buttons, controllers or a replay. While the game is
// paused it reads no input (axes 0, no button down), so nothing given during
// a pause acts after it; the feed goes on, and a key still held reads again
// on resume. Presses on the user interface do not pass through here.
#include <map>
#include <string>

namespace sb {

class Input {
public:
    float axis(const std::string& name) const {
        if (paused_) return 0.f;
        auto it = axes_.find(name);
        return it == axes_.end() ? 0.f : it->second;
    }
    // Pressed during this frame.
    bool buttonDown(const std::string& name) const {
        if (paused_) return false;
        auto it = down_.find(name);
        return it != down_.end() && it->second;
    }

    // Feeding side.
    void setAxis(const std::string& name, float v) { axes_[name] = v < -1 ? -1 : v > 1 ? 1 : v; }
    void press(const std::string& name) { down_[name] = true; }
    void endFrame() { down_.clear(); }
    // Set by the world with its time scale.
    void setPaused(bool on) { paused_ = on; }

private:
    std::map<std::string, float> axes_;
    std::map<std::string, bool> down_;
    bool paused_ = false;
};

}  // namespace sb
