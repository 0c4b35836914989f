#pragma once
// What the menu scenes share: their camera, canvas and loading screen, and the
// hand-over that hides the menu behind the loading screen, waits and loads the
// next scene. Hiding the canvas at once means no second choice can be made
// while the menu waits.
#include <string>

#include "platform/fields.h"
#include "platform/sequence.h"

class MenuScene : public sb::Component {
public:
    sb::Ref<sb::GameObject> cam;     // the menu's camera object
    sb::Ref<sb::GameObject> canvas;  // the menu's user-interface canvas
    sb::Ref<sb::GameObject> logic;   // the loading screen, hidden in the scene

protected:
    template <class T>
    static void describeScreen(sb::Describe<T>& d) {
        d.field("cam", &T::cam).field("canvas", &T::canvas).field("logic", &T::logic);
    }

    enum class Adverts { None, Banners, InterstitialAndBanners };

    // Step one of every hand-over: the adverts, then the menu hides and the
    // loading screen shows.
    void hideBehindLoadingScreen(Adverts ads);
    // Loads `scene`. Should it fail to build, the menu comes back instead of
    // leaving the player on the loading screen.
    void leaveFor(const std::string& scene);
    // The whole hand-over: step one, `seconds` of game time, the load.
    sb::Seq handOver(Adverts ads, double seconds, std::string scene);

private:
    sb::Seq comeBackIfStillHere();
};
