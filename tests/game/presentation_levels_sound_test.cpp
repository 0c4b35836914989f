// The game's scenes as they sound: one track at a time whatever the order of
// scene loads, the menus' track playing on through the menus, every level
// with its chapter's music and a sound for each of its events, and a
// replay's music playing on into the next level without a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "level/gamemanger.h"
#include "platform/replay.h"
#include "platform/scene_loader.h"
#include "presentation/sounds.h"
#include "support/test_world.h"

namespace {

long count(const std::vector<std::string>& v, const std::string& s) { return std::count(v.begin(), v.end(), s); }

std::vector<std::string> levelScenes() {
    sb::SceneLibrary lib(SB_ASSET_DIR);
    std::vector<std::string> out;
    for (const auto& s : lib.buildList())
        if (s.rfind("clevel", 0) == 0) out.push_back(s);
    return out;
}

// A boss arena plays its own music.
bool isArena(const std::string& scene) {
    sbtest::TestWorld w(SB_ASSET_DIR);
    w->loadSceneNow(scene);
    w.frames(1);
    for (auto& o : w->objects())
        if (o->getByName("bosslevelsound")) return true;
    return false;
}

}  // namespace

TEST(SceneMusic, OneTrackPlaysAfterAnyRunOfSceneLoadsAndTheMenusTrackPlaysOn) {
    const auto levels = levelScenes();
    const std::vector<std::string> menus = {"star", "chselection", "newcredit"};
    sbtest::TestWorld w(SB_ASSET_DIR);
    std::mt19937 random(7);
    std::string last;
    for (int i = 0; i < 60; ++i) {
        // Menus lead to menus and the level select; levels are reached from the
        // level select or another level.
        // A level goes on to the next one, starts again or leaves for the level select.
        const bool inLevel = last.rfind("clevel", 0) == 0;
        std::vector<std::string> next = {"menusence"};
        if (!inLevel) next.insert(next.end(), menus.begin(), menus.end());
        if (last == "menusence") next.insert(next.end(), levels.begin(), levels.end());
        if (inLevel) {
            next.push_back(last);
            const auto at = std::find(levels.begin(), levels.end(), last);
            if (at + 1 != levels.end()) next.push_back(*(at + 1));
        }
        const std::string scene = next[random() % next.size()];
        SCOPED_TRACE(std::to_string(i) + ": " + last + " -> " + scene);
        const long menuStarts = count(w->audio().played(), "menu_music");
        w->loadSceneNow(scene);
        w.frames(5);
        const auto loops = w->audio().loopsPlaying();
        ASSERT_EQ(loops.size(), 1u);
        const bool menu = std::find(menus.begin(), menus.end(), scene) != menus.end();
        if (menu) {
            EXPECT_EQ(loops[0], "menu_music");
            const bool wasMenu = std::find(menus.begin(), menus.end(), last) != menus.end();
            EXPECT_EQ(count(w->audio().played(), "menu_music") - menuStarts, wasMenu ? 0 : 1) << "plays on from a menu";
        } else if (scene == "menusence") {
            EXPECT_EQ(loops[0], "select_music");
        } else if (isArena(scene)) {
            EXPECT_EQ(loops[0], sounds::bossTrack);
        } else {
            EXPECT_EQ(loops[0].rfind("chapter", 0), 0u) << loops[0];
        }
        last = scene;
    }
}

TEST(LevelSound, EveryLevelPlaysItsChaptersMusicAndHasASoundForEachEvent) {
    const auto levels = levelScenes();
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        sbtest::TestWorld w(SB_ASSET_DIR);
        w->loadSceneNow(level);
        w.frames(3);
        const int number = std::stoi(level.substr(6));
        const std::string track = isArena(level) ? sounds::bossTrack : sounds::chapterTrack((number - 1) / 30 + 1);
        EXPECT_EQ(w->audio().loopsPlaying(), std::vector<std::string>{track});
        auto* gm = GameManger::find(*w);
        ASSERT_NE(gm, nullptr);
        for (const std::string* clip : {&gm->push, &gm->die, &gm->jump, &gm->star, &gm->complete, &gm->checkpointfx})
            EXPECT_EQ(sounds::soundFor(*clip).rfind("blip:", 0), std::string::npos) << "\"" << *clip << "\"";
    }
}

TEST(LevelSound, AReplaysMusicPlaysOnIntoTheNextLevelAndItsEventsSound) {
    sbtest::TestWorld w(SB_ASSET_DIR);
    const sb::Replay replay = sb::Replay::load(std::string(SB_ASSET_DIR) + "/replays/clevel2.replay");
    sb::ReplayPlayer player(replay);
    w->loadSceneNow(replay.scene);
    for (uint64_t frame = 0; frame <= replay.endFrame + 60; ++frame) {
        player.apply(*w, frame);
        w->frame();
    }
    ASSERT_EQ(w->sceneLoads(), (std::vector<std::string>{"clevel2", "clevel3"}));
    const auto& played = w->audio().played();
    const std::string music = sounds::chapterTrack(1);
    EXPECT_EQ(count(played, music), 1) << "started once, in the first level";
    EXPECT_EQ(w->audio().loopsPlaying(), std::vector<std::string>{music}) << "and still playing in the next";
    for (const char* effect : {"jump", "stomp", "star", "checkpoint", "complete"})
        EXPECT_GT(count(played, effect), 0) << effect;
    EXPECT_EQ(count(played, "die"), 0);
}
