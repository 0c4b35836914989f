// The character selection: the six choices and the three locks.
#include <gtest/gtest.h>

#include "game/menu_world.h"
#include "menus/characterselection.h"
#include "platform/ui.h"

using menutest::Device;
using menutest::Launch;

namespace {
// Looks through o1 to o6 and returns the number of the one that is shown, or 0 if none is. With
// several shown it records a failure and returns the highest.
int previewShown(const Launch& l) {
    int shown = 0;
    for (int i = 1; i <= 6; ++i)
        if (l.shown("o" + std::to_string(i))) {
            EXPECT_EQ(shown, 0) << "one preview at a time";
            shown = i;
        }
    return shown;
}
}  // namespace

TEST(MenuCharacter, EachChoiceStoresItsBallAndShowsItsPreview) {
    // The stored number and the preview are separate columns because they differ: my2 stores 3 but
    // shows preview 2, and my3 stores 2 but shows preview 3.
    struct Case { const char* op; int stored; int preview; };
    const std::vector<Case> cases = {{"my1", 1, 1}, {"my2", 3, 2}, {"my3", 2, 3},
                                     {"my4", 4, 4}, {"my5", 5, 5}, {"my6", 6, 6}};
    for (auto& c : cases) {
        Device d;
        Launch l(d, "chselection");
        ASSERT_TRUE(l.find<characterselection>()->invoke(c.op));
        EXPECT_EQ(l.key("selection"), c.stored) << c.op;
        EXPECT_EQ(previewShown(l), c.preview) << c.op;
    }
}

TEST(MenuCharacter, EveryVisitStartsWithBallOne) {
    Device d;
    // A saved 5 is there to be overwritten, so reading 1 afterwards proves that opening the screen
    // resets the choice.
    d.store.setInt("selection", 5);
    Launch l(d, "chselection");
    EXPECT_EQ(l.key("selection"), 1);
    EXPECT_EQ(previewShown(l), 1);
    ASSERT_TRUE(sb::pressButtonNamed(l.world, "choice2"));
    EXPECT_EQ(l.key("selection"), 3);
    l.world.loadScene("menusence");
    l.frames(2);
    l.world.loadScene("chselection");
    l.frames(2);
    EXPECT_EQ(l.key("selection"), 1) << "back from the level select";
}

TEST(MenuCharacter, ALockOpensOnlyWhenItsGateKeyReadsThree) {
    const char* gates[] = {"level15abc", "level30abc", "level45abc"};
    for (int gate = 0; gate < 3; ++gate) {
        // Only exactly 3 opens a lock. The 4 rules out "three or more" and the -3 rules out a test
        // of the size alone.
        for (int value : {0, 1, 2, 3, 4, -3}) {
            SCOPED_TRACE(std::string(gates[gate]) + " = " + std::to_string(value));
            Device d;
            d.store.setInt(gates[gate], value);
            Launch l(d, "chselection");
            for (int k = 1; k <= 3; ++k) {
                // Each key opens its own lock and no other: with level30abc at 3, k = 2 is open
                // while 1 and 3 stay shut.
                const bool open = k == gate + 1 && value == 3;
                const std::string choice = "choice" + std::to_string(k + 3);
                EXPECT_EQ(l.object(choice)->get<sb::Button>()->pressable, open) << choice;
                EXPECT_EQ(l.shown("lock" + std::to_string(k)), !open);
                EXPECT_EQ(l.shown("fakebutton" + std::to_string(k)), !open);
                // A tap on a locked ball reaches the decoy, which explains the lock.
                l.world.store().setInt("selection", 0);
                // The three balls sit 160 apart, at x = 720, 880 and 1040. An open one stores k +
                // 3, so 4, 5 or 6; a locked one leaves the 0 written just before.
                EXPECT_TRUE(sb::pressAt(l.world, {static_cast<float>(720 + (k - 1) * 160), 400}));
                EXPECT_EQ(l.key("selection"), open ? k + 3 : 0);
                EXPECT_EQ(l.shown("p" + std::to_string(k)), !open);
                // Closes the panel that a locked tap opened, so the next ball is tapped with no
                // panel in the way.
                l.find<characterselection>()->pclose();
            }
        }
    }
}

TEST(MenuCharacter, PanelsOpenOneByOneAndCloseTogether) {
    Device d;
    Launch l(d, "chselection");
    auto* cs = l.find<characterselection>();
    cs->p1f();
    cs->p3f();
    EXPECT_TRUE(l.shown("p1") && l.shown("p3"));
    EXPECT_FALSE(l.shown("p2"));
    ASSERT_TRUE(sb::pressButtonNamed(l.world, "ok"));
    EXPECT_FALSE(l.shown("p1") || l.shown("p2") || l.shown("p3"));
}
