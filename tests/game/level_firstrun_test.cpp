// The first-run wipe of saved progress.
#include <gtest/gtest.h>

#include "level/firstrunwipe.h"
#include "support/test_world.h"

TEST(LevelFirstRun, WipesEverythingOnceAndKeepsProgressLater) {
    sbtest::TestWorld w;
    w.store.setInt("level1", 3);
    w.store.setInt("totallives", 2);
    // No frame runs before the check, so the wipe has to happen while the component is being
    // added. Comparing the whole map also catches a key left behind beside zentu.
    w->createObject("wipe")->add<firstrunwipe>();
    EXPECT_EQ(w.store.snapshot(), (std::map<std::string, int32_t>{{"zentu", 1}}));

    w.store.setInt("level1", 3);
    w->createObject("wipe again")->add<firstrunwipe>();
    EXPECT_EQ(w.store.getInt("level1"), 3) << "a second launch keeps the ratings";
}
