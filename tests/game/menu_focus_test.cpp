// Keys and pads alone reach every button of every menu and of the level's
// pause panel, and each screen but the main menu has a way back.
#include <gtest/gtest.h>

#include <set>

#include "game/menu_world.h"
#include "platform/ui.h"
#include "platform/ui_focus.h"
#include "support/test_world.h"

using menutest::Device;
using menutest::Launch;

namespace {

// Every button in reach that focus steps get to from the first one.
std::set<sb::Button*> reachedByKeys(sb::World& world) {
    const sb::Vec2 steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::set<sb::Button*> seen;
    std::vector<sb::Button*> todo;
    sb::UiFocus start;
    // A step of zero goes nowhere but gives a fresh focus its first button, the starting point of
    // the search.
    start.move(world, {0, 0});
    if (auto* b = start.current(world)) todo.push_back(b);
    while (!todo.empty()) {
        sb::Button* b = todo.back();
        todo.pop_back();
        if (!seen.insert(b).second) continue;
        for (sb::Vec2 d : steps) {
            // Each direction starts from a new focus on b, so one step does not shift the start of
            // the next.
            sb::UiFocus f = sb::UiFocus::at(world, *b);
            f.move(world, d);
            if (auto* next = f.current(world)) todo.push_back(next);
        }
    }
    return seen;
}

// Turned into a set so that it can be compared with the search result whatever the order.
std::set<sb::Button*> inReach(sb::World& world) {
    auto v = sb::UiFocus::inReach(world);
    return {v.begin(), v.end()};
}

bool hasWayBack(sb::World& world) {
    for (auto* b : sb::UiFocus::inReach(world))
        if (b->back) return true;
    return false;
}

}  // namespace

TEST(MenuFocus, KeysReachEveryButtonOfEveryMenu) {
    // atLeast keeps the comparison honest: a screen with no buttons would give two equal empty
    // sets and pass.
    struct Case { const char* scene; bool wayBack; std::size_t atLeast; };
    for (Case c : {Case{"star", false, 8}, Case{"menusence", true, 12}, Case{"chselection", true, 6},
                   Case{"newcredit", true, 1}}) {
        SCOPED_TRACE(c.scene);
        Device d;
        for (int n = 1; n <= 10; ++n) d.store.setInt("level" + std::to_string(n), 3);
        Launch l(d, c.scene);
        l.seconds(1);  // panels come to rest
        const auto all = inReach(l.world);
        EXPECT_GE(all.size(), c.atLeast);
        EXPECT_EQ(reachedByKeys(l.world), all);
        EXPECT_EQ(hasWayBack(l.world), c.wayBack);
    }
}

TEST(MenuFocus, EnterPressesTheFocusedButtonAndEscapeGoesBack) {
    Device d;
    for (int n = 1; n <= 10; ++n) d.store.setInt("level" + std::to_string(n), 3);
    Launch l(d, "menusence");
    l.seconds(1);
    sb::UiFocus f;
    // With nothing focused yet, press returns false and presses no button; it just makes the focus
    // appear.
    EXPECT_FALSE(f.press(l.world)) << "the first Enter shows the focus";
    ASSERT_TRUE(f.current(l.world));
    EXPECT_EQ(f.current(l.world)->gameObject().name, "b8") << "the middle of the screen";
    // Along the row and up to level 1.
    for (auto [step, name] : {std::pair{sb::Vec2{-1, 0}, "b7"}, {{-1, 0}, "b6"}, {{0, -1}, "b1"}}) {
        // Up is negative y here. From b8 two steps left give b7 and b6, and one step up gives b1,
        // so a row holds five buttons.
        f.move(l.world, step);
        ASSERT_TRUE(f.current(l.world));
        EXPECT_EQ(f.current(l.world)->gameObject().name, name);
    }
    EXPECT_TRUE(f.press(l.world));
    EXPECT_TRUE(l.shown("loading"));

    // The first launch is already leaving behind its loading screen, so going back is tried on a
    // new one with the same device.
    Launch back(d, "menusence");
    EXPECT_TRUE(sb::UiFocus::back(back.world));
    back.frames(1);
    EXPECT_EQ(back.world.sceneName(), "chselection");
}

TEST(MenuFocus, ThePausePanelTakesTheFocusAndEscapeResumes) {
    sbtest::TestWorld w(SB_ASSET_DIR);
    w->loadSceneNow("clevel1");
    w.seconds(1);
    EXPECT_TRUE(sb::UiFocus::back(*w)) << "Escape pauses";
    w.seconds(1);
    // The second spent after pausing still passes although game time stands still, and the panel's
    // buttons can then be searched.
    ASSERT_EQ(w->timeScale(), 0);
    std::set<std::string> names;
    for (auto* b : reachedByKeys(*w)) names.insert(b->gameObject().name);
    // Other buttons may be in reach as well; these three are the ones that must be.
    for (const char* n : {"resume", "restart", "menu"}) EXPECT_TRUE(names.count(n)) << n;
    EXPECT_TRUE(sb::UiFocus::back(*w)) << "Escape resumes";
    EXPECT_EQ(w->timeScale(), 1);
}
