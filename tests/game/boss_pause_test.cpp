// Every boss arena paused in mid-fight: nothing moves, counts or drops while
// the pause menu is up, whatever the player presses, and once resumed the
// fight goes on exactly as it would have without the pause.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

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
std::string digest(sb::World& w) {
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
    for (auto& [k, v] : w.store().snapshot()) out << k << '=' << v << '\n';
    return out.str();
}

struct Fight {
    int rating = 0;
    uint64_t wonAt = 0;  // the replay's frame on which the rating was written
};

// Plays the arena's replay; with `pauseAt`, pauses for five seconds at that
// frame of the replay, mashing the keys, then resumes and plays on.
Fight play(const std::string& arena, std::optional<uint64_t> pauseAt) {
    const sb::Replay replay = sb::Replay::load(std::string(SB_ASSET_DIR) + "/replays/" + arena + ".replay");
    sbtest::TestWorld w(SB_ASSET_DIR);
    w->loadSceneNow(arena);
    sb::ReplayPlayer player(replay);
    Fight run;
    for (uint64_t f = 0; f <= replay.endFrame && w->sceneName() == arena; ++f) {
        player.apply(*w, f);
        if (pauseAt && f == *pauseAt) {
            const float axis = w->input().axis("Horizontal");
            EXPECT_TRUE(sb::pressButtonNamed(*w, "pause"));
            const std::string before = digest(*w);
            for (int i = 0; i < 300; ++i) {
                w->input().setAxis("Horizontal", i % 120 < 60 ? 1 : -1);
                if (i % 25 == 0) w->input().press("Jump");
                w.frames(1);
            }
            EXPECT_EQ(digest(*w), before) << "nothing moves or counts during the pause";
            EXPECT_TRUE(sb::pressButtonNamed(*w, "resume"));
            w->input().setAxis("Horizontal", axis);
        }
        w.frames(1);
        if (!run.wonAt && w.store.getInt(arena.substr(1)) > 0) run.wonAt = f;
    }
    run.rating = w.store.getInt(arena.substr(1));
    return run;
}

}  // namespace

TEST(BossPause, EveryArenaPausedInMidFightResumesAsIfNeverPaused) {
    sb::SceneLibrary lib(SB_ASSET_DIR);
    for (const char* arena : {"clevel15", "clevel30", "clevel45", "clevel60", "clevel75", "clevel90", "clevel105",
                              "clevel110", "clevel120"}) {
        if (!std::filesystem::exists(std::string(SB_ASSET_DIR) + "/replays/" + arena + ".replay")) continue;
        SCOPED_TRACE(arena);
        const Fight plain = play(arena, std::nullopt);
        ASSERT_EQ(plain.rating, 3) << "the replay wins the fight";
        const uint64_t end = sb::Replay::load(std::string(SB_ASSET_DIR) + "/replays/" + arena + ".replay").endFrame;
        for (uint64_t at : {end / 3, end * 2 / 3}) {
            SCOPED_TRACE(at);
            const Fight paused = play(arena, at);
            EXPECT_EQ(paused.rating, 3);
            EXPECT_EQ(paused.wonAt, plain.wonAt) << "the fight lost or gained no time";
        }
    }
}
