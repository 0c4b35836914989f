// Every boss arena, played through its replay: paused in mid-fight nothing
// moves, counts or drops, whatever the player presses, and the fight goes on
// as if never paused; a new attempt starts the fight from nothing; the pause
// panel covers the boss's bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "level/keys.h"
#include "platform/physics.h"
#include "platform/presentation.h"
#include "platform/replay.h"
#include "platform/scene_loader.h"
#include "platform/ui.h"
#include "support/test_world.h"

namespace {

// What the fight could move or count: every body's place and speed, every
// object's pictures and animation values, and the store. (The camera and the
// scenery behind it may still settle while paused.)
std::string digest(sb::World& w, const std::vector<std::string>& onlyKeys = {}) {
    std::ostringstream out;
    for (auto& o : w.objects()) {
        if (o->destroyed()) continue;
        out << o->name << ' ' << o->activeInHierarchy();
        if (auto* b = o->get<sb::Body>()) {
            const sb::Vec2 p = o->transform().position(), v = b->velocity();
            out << ' ' << p.x << ',' << p.y << ' ' << o->transform().rotation() << " v" << v.x << ',' << v.y;
        }
        if (auto* s = o->get<sb::SpriteRenderer>()) out << " s" << s->shown() << ' ' << s->size.x << ',' << s->size.y;
        if (auto* a = o->get<sb::Animator>())
            for (auto& [k, v] : a->integers()) out << ' ' << k << '=' << v;
        out << '\n';
    }
    if (onlyKeys.empty())
        for (auto& [k, v] : w.store().snapshot()) out << k << '=' << v << '\n';
    for (const std::string& k : onlyKeys) out << k << '=' << w.store().getInt(k) << '\n';
    return out.str();
}

struct Fight {
    int rating = 0;
    uint64_t wonAt = 0;  // the replay's frame on which the rating was written
};

std::string replayPath(const std::string& arena) { return std::string(SB_ASSET_DIR) + "/replays/" + arena + ".replay"; }

// Plays the arena's replay from its first frame in `w`, until `stopAt` or the
// arena is left; with `pauseAt`, pauses for five seconds at that frame of
// the replay, mashing the keys, then resumes and plays on.
Fight play(sbtest::TestWorld& w, const std::string& arena, std::optional<uint64_t> pauseAt = {},
           std::optional<uint64_t> stopAt = {}) {
    const sb::Replay replay = sb::Replay::load(replayPath(arena));
    w->random().seed(12345);  // the replay's seed, also for a second attempt in the same world
    w->loadSceneNow(arena);
    sb::ReplayPlayer player(replay);
    Fight fight;
    const std::string rating = arena.substr(1);
    const int before = w.store.getInt(rating);
    for (uint64_t f = 0; f <= replay.endFrame && w->sceneName() == arena && (!stopAt || f < *stopAt); ++f) {
        player.apply(*w, f);
        if (pauseAt && f == *pauseAt) {
            const float axis = w->input().axis("Horizontal");
            EXPECT_TRUE(sb::pressButtonNamed(*w, "pause"));
            const std::string held = digest(*w);
            for (int i = 0; i < 300; ++i) {
                w->input().setAxis("Horizontal", i % 120 < 60 ? 1 : -1);
                if (i % 25 == 0) w->input().press("Jump");
                w.frames(1);
            }
            EXPECT_EQ(digest(*w), held) << "nothing moves or counts during the pause";
            EXPECT_TRUE(sb::pressButtonNamed(*w, "resume"));
            w->input().setAxis("Horizontal", axis);
        }
        w.frames(1);
        if (!fight.wonAt && w.store.getInt(rating) != before) fight.wonAt = f;
    }
    fight.rating = w.store.getInt(rating);
    return fight;
}

const char* const kArenas[] = {"clevel15", "clevel30", "clevel45", "clevel60", "clevel75", "clevel90",
                               "clevel105", "clevel110", "clevel120"};
bool hasReplay(const std::string& arena) { return std::filesystem::exists(replayPath(arena)); }

// The frame on which each arena's replay wins its fight, on a fresh install.
uint64_t plainWin(const std::string& arena) {
    sbtest::TestWorld w(SB_ASSET_DIR);
    const Fight f = play(w, arena);
    EXPECT_EQ(f.rating, 3) << "the replay wins the fight";
    return f.wonAt;
}

}  // namespace

TEST(BossArena, PausedInMidFightItHoldsStillAndIsWonAsIfNeverPaused) {
    for (const char* arena : kArenas) {
        if (!hasReplay(arena)) continue;
        SCOPED_TRACE(arena);
        const uint64_t won = plainWin(arena);
        for (uint64_t at : {won / 3, won * 2 / 3}) {
            SCOPED_TRACE(at);
            sbtest::TestWorld w(SB_ASSET_DIR);
            const Fight paused = play(w, arena, at);
            EXPECT_EQ(paused.rating, 3);
            EXPECT_EQ(paused.wonAt, won) << "the fight lost or gained no time";
        }
    }
}

const std::vector<std::string> kFightKeys = {keys::counterboss1, keys::zhcounter,    keys::lagcounternew,
                                             keys::boss3counter, keys::boss4counter, keys::colorboss,
                                             keys::mylagcounter, keys::bombcounter1};

// A fight left part-way (a death's reload, the pause menu's restart) starts
// again exactly as on a fresh install (the stars of the attempt aside: a
// death keeps them where no checkpoint flag clears them); a counter an earlier attempt left in
// the store lets the fight be won neither early nor late.
TEST(BossArena, EveryNewAttemptFightsFromTheStart) {
    for (const char* arena : kArenas) {
        if (!hasReplay(arena)) continue;
        SCOPED_TRACE(arena);
        sbtest::TestWorld fresh(SB_ASSET_DIR);
        fresh->loadSceneNow(arena);
        fresh.frames(2);
        const std::string start = digest(*fresh, kFightKeys);
        const uint64_t won = plainWin(arena);
        {
            SCOPED_TRACE("reloaded after two thirds of the fight, as a death does");
            sbtest::TestWorld w(SB_ASSET_DIR);
            play(w, arena, {}, won * 2 / 3);
            w->input().setAxis("Horizontal", 0);
            w->loadSceneNow(arena);
            w.frames(2);
            EXPECT_EQ(digest(*w, kFightKeys), start);
        }
        {
            SCOPED_TRACE("restarted from the pause menu after two thirds of the fight");
            sbtest::TestWorld w(SB_ASSET_DIR);
            play(w, arena, {}, won * 2 / 3);
            w->input().setAxis("Horizontal", 0);
            ASSERT_TRUE(sb::pressButtonNamed(*w, "pause"));
            ASSERT_TRUE(sb::pressButtonNamed(*w, "restart"));
            w.frames(3);
            EXPECT_EQ(digest(*w, kFightKeys), start);
        }
        for (int stale : {1, 5, 99}) {
            SCOPED_TRACE("every boss counter left at " + std::to_string(stale));
            sbtest::TestWorld w(SB_ASSET_DIR);
            for (const std::string& k : kFightKeys) w.store.setInt(k, stale);
            const Fight f = play(w, arena);
            EXPECT_EQ(f.rating, 3);
            EXPECT_EQ(f.wonAt, won);
        }
    }
}

// The boss's bar is drawn under the level's own screen: the pause panel and
// the level's end cover it.
TEST(BossArena, ThePausePanelCoversTheBossBar) {
    // The outermost canvas: the one the screen is drawn by.
    auto canvasOf = [](sb::GameObject* o) {
        sb::Canvas* out = nullptr;
        for (; o; o = o->parent())
            if (auto* c = o->get<sb::Canvas>()) out = c;
        return out;
    };
    for (const char* arena : kArenas) {
        if (!hasReplay(arena)) continue;
        SCOPED_TRACE(arena);
        sbtest::TestWorld w(SB_ASSET_DIR);
        w->loadSceneNow(arena);
        w.frames(1);
        ASSERT_TRUE(sb::pressButtonNamed(*w, "pause"));
        w.frames(1);
        sb::Canvas* bar = canvasOf(w->findByName("bossbar"));
        sb::Canvas* pause = canvasOf(w->findByName("pausepanel"));
        ASSERT_TRUE(pause);
        if (bar) {
            EXPECT_LT(bar->order, pause->order);
        }
    }
}
