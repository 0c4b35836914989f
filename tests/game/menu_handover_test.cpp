// Leaving a menu: the loading-screen hand-overs with their waits and adverts,
// and the scenes loaded at once.
#include <gtest/gtest.h>

#include "game/menu_world.h"
#include "platform/ui.h"

using menutest::Device;
using menutest::Launch;

namespace {
// Compared as a whole list, so the order counts and an extra call fails the case.
const std::vector<std::string> kBanners = {"rect_bottom_left", "rect_bottom_right"};
}

TEST(MenuHandOver, EachMenuHidesBehindTheLoadingScreenWaitsAndLoads) {
    struct Case {
        const char* scene;
        const char* canvas;
        const char* button;  // object name; empty: call `op` on the component
        const char* component;
        const char* op;
        // Seconds between the press and the load. They differ from button to button, even within
        // one menu, so they are kept for each row.
        double wait;
        const char* next;
        std::vector<std::string> ads;
    };
    const std::vector<Case> cases = {
        {"star", "mainmenu", "play", "", "", 3.1, "menusence", kBanners},
        {"star", "mainmenu", "balls", "", "", 3.03, "chselection", kBanners},
        {"star", "mainmenu", "", "starmenuscript", "backbutton1", 2.2, "star", kBanners},
        {"newcredit", "credits", "back", "", "", 2.2, "star", kBanners},
        {"chselection", "ballselect", "play", "", "", 3.1, "menusence", kBanners},
        {"chselection", "ballselect", "back", "", "", 3.07, "star", kBanners},
        {"menusence", "levelselect", "", "menulevel", "demo16", 2, "demo16", {}},
        {"menusence", "levelselect", "", "menulevel", "demo31", 2, "demo31", {}},
        {"menusence", "levelselect", "", "menulevel", "demo46", 2, "demo46", {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button + c.op);
        Device d;
        Launch l(d, c.scene);
        // Opening the menu may already have called the adverts; clearing the list leaves the calls
        // of the hand-over alone.
        l.ads.calls.clear();
        if (*c.button) {
            ASSERT_TRUE(sb::pressButtonNamed(l.world, c.button));
        } else {
            sb::Component* comp = nullptr;
            // Searches the objects for a component of that name and calls op on it by name, for
            // ways out that the row gives no button for. If none is found, comp stays null and the
            // assertion stops the test.
            for (auto& o : l.world.objects())
                if (auto* x = o->getByName(c.component)) comp = x;
            ASSERT_TRUE(comp && comp->invoke(c.op));
        }
        EXPECT_EQ(l.ads.calls, c.ads);
        // No frame has run since the press, so the hiding and the loading screen have to happen
        // within the press itself.
        EXPECT_FALSE(l.shown("camera"));
        EXPECT_FALSE(l.shown(c.canvas));
        EXPECT_TRUE(l.shown("loading"));
        EXPECT_FALSE(sb::pressAt(l.world, {640, 360})) << "nothing can be pressed meanwhile";
        // Runs to the last frame before the load is due, where the old scene must still stand; the
        // single frame after it must bring the new one. Both an early and a late load are caught.
        l.frames(Launch::framesFor(c.wait) - 1);
        EXPECT_EQ(l.world.sceneName(), c.scene);
        l.frames(1);
        EXPECT_EQ(l.world.sceneName(), c.next);
    }
}

TEST(MenuHandOver, SomeWaysOutLoadAtOnceWithoutBanners) {
    struct Case { const char* scene; const char* component; const char* op; const char* next; };
    const std::vector<Case> cases = {
        {"star", "starmenuscript", "backbutton2", "chselection"},
        {"star", "starmenuscript", "credit", "newcredit"},
        {"star", "starmenuscript", "testscene", "TestScene"},
        {"menusence", "UIManager", "mybacknew", "chselection"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.op);
        Device d;
        Launch l(d, c.scene);
        l.ads.calls.clear();
        sb::Component* comp = nullptr;
        for (auto& o : l.world.objects())
            if (auto* x = o->getByName(c.component)) comp = x;
        ASSERT_TRUE(comp && comp->invoke(c.op));
        // A single frame is enough here because these ways out have no wait.
        l.frames(1);
        EXPECT_EQ(l.world.sceneName(), c.next);
        // The next scene may already have opened in that frame and hidden the banners, so one
        // hide_banners call is allowed but no request to show any.
        EXPECT_TRUE(l.ads.calls.empty() || l.ads.calls == std::vector<std::string>{"hide_banners"})
            << "only the next menu's own opening may touch the adverts";
    }
}

TEST(MenuHandOver, MenusThatOpenHideTheBannersLeftBehind) {
    for (const char* scene : {"star", "chselection", "newcredit"}) {
        Device d;
        Launch l(d, "menusence");
        // Leaving by a level button puts a banner up. The scene is then loaded directly, without
        // the wait, so the banner is still there when the next menu opens.
        ASSERT_TRUE(sb::pressButtonNamed(l.world, "b1"));
        EXPECT_TRUE(l.ads.rectBottomLeft);
        l.world.loadScene(scene);
        l.frames(2);
        EXPECT_FALSE(l.ads.rectBottomLeft || l.ads.rectBottomRight) << scene;
        // The hiding must be the last call, or a later one could have brought a banner back.
        EXPECT_EQ(l.ads.calls.back(), "hide_banners");
    }
}
