#pragma once
// The input layer the game reads: named axes and buttons, fed once per frame
// by the keyboard, touch buttons, controllers or a replay.
#include <map>
#include <string>

namespace sb {

class Input {
public:
    float axis(const std::string& name) const {
        auto it = axes_.find(name);
        return it == axes_.end() ? 0.f : it->second;
    }
    // Pressed during this frame.
    bool buttonDown(const std::string& name) const {
        auto it = down_.find(name);
        return it != down_.end() && it->second;
    }

    // Feeding side.
    void setAxis(const std::string& name, float v) { axes_[name] = v < -1 ? -1 : v > 1 ? 1 : v; }
    void press(const std::string& name) { down_[name] = true; }
    void endFrame() { down_.clear(); }

private:
    std::map<std::string, float> axes_;
    std::map<std::string, bool> down_;
};

}  // namespace sb
