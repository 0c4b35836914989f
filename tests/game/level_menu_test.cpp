// The in-level menu, the older pause component and the fade.
#include <gtest/gtest.h>

#include "game/level_fixture.h"
#include "level/paused.h"

using leveltest::Level;

// The volume is set before load(), so the level has to choose its button from the volume it finds:
// at 1 soff shows, at 0 son does.
TEST(LevelMenu, StartsWithThePanelHiddenAndTheSoundButtonOfTheVolume) {
    for (float volume : {1.f, 0.f}) {
        Level l;
        l.world.audio().setMasterVolume(volume);
        l.load();
        EXPECT_FALSE(l.panel->activeSelf());
        EXPECT_TRUE(l.pausebutton->activeSelf());
        EXPECT_EQ(l.soff->activeSelf(), volume == 1) << "volume " << volume;
        EXPECT_EQ(l.son->activeSelf(), volume == 0) << "volume " << volume;
    }
}

TEST(LevelMenu, PauseAndResumeThroughTheButtons) {
    Level l;
    l.load();
    // Loading may record calls of its own; clearing them leaves the list below to the pause press
    // alone. Comparing whole vectors checks the order of the calls as well.
    l.ads.calls.clear();
    ASSERT_TRUE(sb::pressButtonNamed(l.world, "pause"));
    EXPECT_EQ(l.ads.calls, (std::vector<std::string>{"banner_top_left", "rect_bottom_left", "rect_bottom_right",
                                                      "interstitial2"}));
    EXPECT_TRUE(l.panel->activeSelf());
    EXPECT_FALSE(l.pausebutton->activeSelf());
    EXPECT_TRUE(l.world.audio().paused());
    EXPECT_EQ(l.world.timeScale(), 0);

    ASSERT_TRUE(sb::pressButtonNamed(l.world, "resume"));
    EXPECT_EQ(l.ads.calls.back(), "hide_banners");
    EXPECT_FALSE(l.panel->activeSelf());
    EXPECT_TRUE(l.pausebutton->activeSelf());
    EXPECT_FALSE(l.world.audio().paused());
    EXPECT_EQ(l.world.timeScale(), 1);
}

// Each case starts a sequence, pauses it five frames in and waits longer than it needs, and it
// must not have finished. After resuming it must finish within its normal time, so a pause has to
// hold the sequence rather than cancel it.
TEST(LevelMenu, PauseHoldsEverySequence) {
    struct Case {
        const char* name;
        std::function<void(Level&)> begin;
        double due;  // seconds of game time until it shows
        std::function<bool(Level&)> done;
    };
    std::vector<Case> cases = {
        {"push", [](Level& l) { l.setGround(true); l.gm->OnZombiePush(); }, 0.3,
         [](Level& l) { return l.unfrozen(); }},
        {"stomp reward", [](Level& l) { l.gm->OnHitDestroy(); }, 0.3, [](Level& l) { return l.key("star") == 1; }},
        {"death", [](Level& l) { l.gm->Die(); }, 1.8, [](Level& l) { return l.builds == 2; }},
        {"completion", [](Level& l) { l.gm->levelcomplete(); }, 2.5,
         [](Level& l) { return l.world.sceneName() == "clevel8"; }},
    };
    for (auto& c : cases) {
        Level l;
        // Lives in hand let the death case end in a reload, which its check sees as the second
        // build.
        l.store.setInt("totallives", 5);
        l.load();
        l.settle();
        c.begin(l);
        l.frames(5);
        l.menu->pauseit();
        // For the push this waits 0.3 + 5 = 5.3 s on a sequence that takes 0.3 s.
        l.seconds(c.due + 5);
        EXPECT_FALSE(c.done(l)) << c.name << " went on while paused";
        l.menu->resumit();
        // No slack is added here: the five frames that ran before the pause already count towards
        // the sequence, so due seconds more are enough.
        l.seconds(c.due);
        EXPECT_TRUE(c.done(l)) << c.name << " did not go on after resuming";
    }
}

TEST(LevelMenu, SoundSwitchesOnlyFromTheOtherStateAndLastsIntoTheNextLevel) {
    Level l;
    l.load();
    l.menu->soundunmute();  // already on: nothing
    EXPECT_EQ(l.world.audio().masterVolume(), 1);
    EXPECT_TRUE(l.soff->activeSelf());
    l.menu->soundmute();
    EXPECT_EQ(l.world.audio().masterVolume(), 0);
    EXPECT_FALSE(l.soff->activeSelf());
    EXPECT_TRUE(l.son->activeSelf());
    l.menu->soundmute();  // already off: nothing
    EXPECT_TRUE(l.son->activeSelf());

    l.menu->restart();
    l.frames(2);
    // This must hold before the buttons are read. On the old level son was already showing, so
    // without a second build the checks below would prove nothing.
    ASSERT_EQ(l.builds, 2);
    EXPECT_EQ(l.world.audio().masterVolume(), 0);
    EXPECT_TRUE(l.son->activeSelf()) << "the new level offers to switch the sound on";
    EXPECT_FALSE(l.soff->activeSelf());
    l.menu->soundunmute();
    EXPECT_EQ(l.world.audio().masterVolume(), 1);
    EXPECT_TRUE(l.soff->activeSelf());
}

// The time scale and the paused sound belong to the world, not to the scene, so they would outlast
// the load unless leaving undoes them. Both ways out are therefore tried from a paused level.
TEST(LevelMenu, LeavingFromThePausedPanelStartsTheNextSceneRunning) {
    for (const char* op : {"tomainmune", "restart"}) {
        Level l;
        l.load();
        l.menu->pauseit();
        l.menu->invoke(op);
        // The load is carried out in the frame after the operation asks for it.
        l.frames(1);
        EXPECT_EQ(l.world.sceneName(), std::string(op) == "restart" ? "clevel7" : "menusence") << op;
        EXPECT_EQ(l.world.timeScale(), 1) << op;
        EXPECT_FALSE(l.world.audio().paused()) << op << ": the sound stays paused";
        EXPECT_TRUE(l.ads.calls.back() == "hide_banners") << op;
    }
}

TEST(LevelMenu, PanelRestartClearsTheCheckpointAndSpendsNoLife) {
    Level l;
    l.store.setInt("totallives", 3);
    l.load();
    // These keys are written after load(), so the zeros below cannot come from the level's first
    // start.
    l.store.setInt("star", 9);
    l.store.setInt("counterc1", 9);
    l.store.setInt("checkpointvalue", 1);
    l.menu->restart();
    l.frames(1);
    EXPECT_EQ(l.builds, 2);
    EXPECT_EQ(l.key("star"), 0);
    EXPECT_EQ(l.key("counterc1"), 0);
    EXPECT_EQ(l.key("checkpointvalue"), 0);
    EXPECT_EQ(l.key("totallives"), 3);
    EXPECT_EQ(l.key("fails7"), 0);
}

// The lives are written after load() and are all that differs between the cases: 1 and 5 reload
// clevel7, 0 and -1 go to menusence. Exactly two loads, the first one and this one, rule out a
// doubled request.
TEST(LevelMenu, RestartOnDieReloadsWhileLivesRemain) {
    struct Case { int lives; const char* scene; };
    for (Case c : {Case{1, "clevel7"}, Case{5, "clevel7"}, Case{0, "menusence"}, Case{-1, "menusence"}}) {
        Level l;
        l.load();
        l.store.setInt("totallives", c.lives);
        l.menu->RestartOnDie();
        l.frames(1);
        EXPECT_EQ(l.world.sceneLoads().size(), 2u) << c.lives;
        EXPECT_EQ(l.world.sceneName(), c.scene) << c.lives;
    }
}

namespace {

// The older pause component with its own panel, buttons and scene names.
struct OldPause {
    Level l;
    paused* p = nullptr;
    sb::GameObject* panel = nullptr;
    sb::GameObject* button = nullptr;
    // The fixture's scene list and builder have to be replaced before load() uses them. The
    // builder ignores the scene name, so each scene gets the same objects and the pointers move on
    // to the newest ones. It captures this, so an OldPause must not be copied or moved.
    OldPause() {
        l.scenes.list = {"clevel7", "clevel8", "menusence", "demo16"};
        l.scenes.builder = [this](sb::World& w, const std::string&) {
            sb::GameObject* o = w.createDormant("pausecontrol");
            p = o->add<paused>();
            // The four names differ so that a mix-up shows: tomainmenu goes to menulevel,
            // onrestart to samelevel, l1 to level1 and l2 to level2.
            p->menulevel = "menusence";
            p->samelevel = "clevel7";
            p->level1 = "clevel8";
            p->level2 = "demo16";
            panel = w.createDormant("panel");
            panel->tag = "onpausemenu";
            button = w.createDormant("pause");
            button->tag = "onpause";
        };
        l.load();
    }
};

}  // namespace

TEST(LevelOldPause, PanelStaysAsConfiguredAndButtonsPauseResumeAndLeave) {
    OldPause o;
    EXPECT_TRUE(o.panel->activeSelf()) << "the scene has to configure the panel hidden";
    o.p->pausedmeus();
    // The panel was already showing before the pause, so the hidden button and the stopped time
    // are what prove the pause here.
    EXPECT_TRUE(o.panel->activeSelf());
    EXPECT_FALSE(o.button->activeSelf());
    EXPECT_EQ(o.l.world.timeScale(), 0);
    o.p->onresume();
    EXPECT_FALSE(o.panel->activeSelf());
    EXPECT_TRUE(o.button->activeSelf());
    EXPECT_EQ(o.l.world.timeScale(), 1);

    struct Case { const char* op; const char* scene; };
    for (Case c : {Case{"onrestart", "clevel7"}, Case{"tomainmenu", "menusence"}, Case{"l1", "clevel8"},
                   Case{"l2", "demo16"}}) {
        OldPause fresh;
        fresh.p->pausedmeus();
        fresh.p->invoke(c.op);
        fresh.l.frames(1);
        EXPECT_EQ(fresh.l.world.sceneName(), c.scene) << c.op;
        EXPECT_EQ(fresh.l.world.timeScale(), 1) << c.op << " left the next scene frozen";
    }
}

TEST(LevelFade, OperationAndLevelManagerFireTheSameTrigger) {
    Level l;
    l.load();
    auto* fader = l.fade->get<fadecontrollerscript>();
    EXPECT_EQ(fader->myanimator.get(), l.fade->get<sb::Animator>());
    fader->fadeout();
    // The count adds up over the test: 1 after the fader's own operation, then 2 after the level
    // manager's, so both reach the same animator.
    EXPECT_EQ(l.fade->get<sb::Animator>()->triggerCount("fadeout"), 1);
    l.gm->skipbuttonfuction();
    EXPECT_EQ(l.fade->get<sb::Animator>()->triggerCount("fadeout"), 2);
}
