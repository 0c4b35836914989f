// The main menu: the sound switch, the outside links and quitting.
#include <gtest/gtest.h>

#include "game/menu_world.h"
#include "menus/starmenuscript.h"
#include "platform/ui.h"
#include "services/game_settings.h"

using menutest::Device;
using menutest::Launch;

// Runs the main menu scene and works its controls both by handler name and by button press,
// reading the result from the world's audio, the opened addresses and the quit flag. The switch
// acts only on a volume of exactly 0 or 1: at 0.5 both operations leave the volume alone and the
// sound-on picture stays. The volume is kept by the running world and not in the store, which is
// why muting survives a scene change but not a new Launch on the same Device.
TEST(MenuMainMenu, TheSoundSwitchActsOnlyFromExactlyOnOrOff) {
    struct Case { float volume; const char* op; float after; bool onShown, offShown; };
    const std::vector<Case> cases = {
        {1, "of", 0, false, true}, {0, "of", 0, false, true}, {0, "on", 1, true, false},
        {1, "on", 1, true, false}, {0.5f, "of", 0.5f, true, false}, {0.5f, "on", 0.5f, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.volume) + " " + c.op);
        Device d;
        Launch l(d, "star");
        auto* menu = l.find<starmenuscript>();
        l.world.audio().setMasterVolume(c.volume);
        menu->start();  // as if the menu opened at that volume
        menu->invoke(c.op);
        EXPECT_EQ(l.world.audio().masterVolume(), c.after);
        EXPECT_EQ(l.shown("soundon"), c.onShown);
        EXPECT_EQ(l.shown("soundoff"), c.offShown);
    }
}

TEST(MenuMainMenu, SoundOffLastsAcrossScenesButNotAcrossRestarts) {
    Device d;
    {
        Launch l(d, "star");
        EXPECT_EQ(l.world.audio().masterVolume(), 1);
        // The button shows the present state, so pressing "soundon" turns the sound off.
        ASSERT_TRUE(sb::pressButtonNamed(l.world, "soundon"));
        EXPECT_EQ(l.world.audio().masterVolume(), 0);
        EXPECT_FALSE(sb::pressButtonNamed(l.world, "soundon")) << "the picture of sound on is gone";
        for (const char* scene : {"menusence", "chselection", "clevel1", "star"}) {
            l.world.loadScene(scene);
            l.frames(2);
            EXPECT_EQ(l.world.audio().masterVolume(), 0) << scene;
        }
        EXPECT_FALSE(l.shown("soundon")) << "the main menu reopens muted";
        EXPECT_TRUE(l.shown("soundoff"));
        ASSERT_TRUE(sb::pressButtonNamed(l.world, "soundoff"));
        EXPECT_EQ(l.world.audio().masterVolume(), 1);
        // Mutes again before this launch ends, so the full volume found by the next launch cannot
        // be left over from the unmuting above.
        ASSERT_TRUE(sb::pressButtonNamed(l.world, "soundon"));
    }
    Launch again(d, "star");
    EXPECT_EQ(again.world.audio().masterVolume(), 1) << "a new start plays sound again";
    EXPECT_TRUE(again.shown("soundon"));
    EXPECT_FALSE(again.shown("soundoff"));
}

TEST(MenuMainMenu, OpeningUnpausesTheSound) {
    Device d;
    Launch l(d, "star");
    l.world.audio().setPaused(true);  // as a level's pause leaves it
    l.world.loadScene("star");
    l.frames(2);
    EXPECT_FALSE(l.world.audio().paused());
}

TEST(MenuMainMenu, LinksOpenTheSettingsAddressesAndQuitEnds) {
    // The expected addresses come from the same settings file the game ships with, so editing an
    // address there needs no change here.
    const GameSettings s = GameSettings::load(std::filesystem::path(SB_ASSET_DIR) / "settings.json");
    struct Case { const char* scene; const char* button; std::string url; };
    const std::vector<Case> cases = {
        {"star", "privacy", s.privacyPolicy},
        {"star", "moregames", s.otherGame},
        {"chselection", "rate", s.storeApp},
        {"menusence", "rate", s.storeApp},
        {"menusence", "more", s.storeWeb},
    };
    for (auto& c : cases) {
        Device d;
        // Without this the menu would count as a first run and open on page 2, leaving the link
        // buttons out of reach.
        d.store.setInt("qorvex", 1);
        d.store.setInt("levelselection", 10);  // the last panel holds the links
        Launch l(d, c.scene);
        ASSERT_TRUE(sb::pressButtonNamed(l.world, c.button)) << c.button;
        // Comparing the whole list also catches a press that opens an address twice or opens a
        // second one.
        EXPECT_EQ(l.urls.opened, std::vector<std::string>{c.url}) << c.scene << " " << c.button;
        EXPECT_EQ(l.world.sceneName(), c.scene);
    }
    Device d;
    Launch l(d, "star");
    ASSERT_TRUE(sb::pressButtonNamed(l.world, "quit"));
    EXPECT_TRUE(l.world.quitRequested());
}
