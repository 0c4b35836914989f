// The command line, replays and headless runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/run.h"
#include "platform/replay.h"
#include "support/test_world.h"

using namespace sb;

namespace {
std::string fixtures() { return sbtest::fixtureDir("engine"); }

struct TestWorldForReplays : sbtest::TestWorld {};

// Building the options through parseArgs takes the same road as a real command line. The :memory:
// store leaves no file that could carry counts from one run into the next.
RunOptions headless(const std::string& replay) {
    return parseArgs({"--headless", "--assets", fixtures(), "--store", ":memory:", "--replay", replay});
}
}  // namespace

TEST(CommandLine, BadArgumentsAreClearErrors) {
    struct Case { std::vector<std::string> args; std::string message; };
    // Some rows look alike but fail at different checks. "loud" is no number at all, while 150 is
    // one and breaks the range; -3 is a number too, yet gets the same message as "soon".
    for (auto& c : std::vector<Case>{{{"--frobnicate"}, "unknown argument \"--frobnicate\""},
                                     {{"--scene"}, "--scene needs a value"},
                                     {{"--seconds", "soon"}, "--seconds needs a positive number"},
                                     {{"--seconds", "-3"}, "--seconds needs a positive number"},
                                     {{"--seconds", "1", "--frames", "2"}, "not both"},
                                     {{"--every", "5"}, "--every goes with --screenshot"},
                                     {{"--music-volume", "150"}, "--music-volume goes from 0 to 100"},
                                     {{"--effects-volume", "loud"}, "--effects-volume needs a positive number"}}) {
        std::ostringstream out, err;
        // Bad arguments end with 2 and put their message on the error stream, so a script can tell
        // them from a run that went well.
        EXPECT_EQ(runMain(c.args, out, err), 2);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST(Replays, ParseRoundTripAndRejectBadLines) {
    // The seven lines make four events: the header, scene and end lines are not events, and "#
    // hop" is dropped as a remark. Two events may share a frame, as jump and press do on frame 3.
    Replay r = Replay::parse("stompball-replay 1\nscene clevel1\n0 axis -1\n3 jump # hop\n3 press pause\n9 tap 10 20.5\nend 12\n");
    EXPECT_EQ(r.scene, "clevel1");
    ASSERT_EQ(r.events.size(), 4u);
    EXPECT_EQ(r.events[3].point, (Vec2{10, 20.5f}));
    EXPECT_EQ(r.endFrame, 12u);
    // The text written is compared with itself after another parse, not with the input, because
    // the input's remark is not an event and need not come back.
    Replay again = Replay::parse(r.text());
    EXPECT_EQ(again.text(), r.text());

    for (auto& [text, why] : std::vector<std::pair<std::string, std::string>>{
             {"", "empty replay"},
             {"not-a-replay 1\n", "not a replay"},
             {"stompball-replay 9\n", "version 9"},
             {"stompball-replay 1\n5 jump\n2 jump\n", ":3: frame numbers go backwards"},
             {"stompball-replay 1\n1 axis 3\n", "axis needs a value from -1 to 1"},
             {"stompball-replay 1\n1 axis nan\n", "axis needs"},
             {"stompball-replay 1\n1 dance\n", "unknown command \"dance\""},
             {"stompball-replay 1\nx jump\n", "expected a frame number"},
             {"stompball-replay 1\n99999999999999999999 jump\n", "expected a frame number"},
             {"stompball-replay 1\n1 jump now\n", "unexpected \"now\""},
             {"stompball-replay 1\nend 3\n4 jump\n", "nothing may follow"}}) {
        try {
            // Parsing has to throw for each row, so going on to the next line is itself the
            // failure. An exception of another type is not caught below and fails the test as
            // well.
            Replay::parse(text, "r.replay");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    }
}

TEST(Headless, AReplayGivesTheSameSummaryEveryTime) {
    auto opt = headless(fixtures() + "/roll.replay");
    // Both runs happen in one process with the same options, so state left behind by the first
    // would show up as a difference in the second.
    nlohmann::json a = runHeadless(opt), b = runHeadless(opt);
    EXPECT_EQ(a.dump(), b.dump());
    // At 60 frames a second the extra second is 60 frames, which leaves 901 of the 961 for the
    // replay itself.
    EXPECT_EQ(a["frames"], 961) << "the replay's frames and one second more";
    EXPECT_EQ(a["scene_loads"], nlohmann::json({"fixture", "second"})) << "the ball rolled into the goal";
    EXPECT_EQ(a["scene"], "second");
    EXPECT_EQ(a["store"]["jumps"], 1);
    EXPECT_EQ(a["store"]["goal"], 1);
    EXPECT_GT(a["store"]["frames_right"].get<int>(), 100);
    // 961 frames at 60 a second come to about 16.017 seconds; the margin leaves room for rounding.
    EXPECT_NEAR(a["game_time"].get<double>(), 961 / 60.0, 1e-3);
}

TEST(Replays, ReRecordingKeepsPressesAndTaps) {
    Replay r = Replay::parse("stompball-replay 1\n0 axis 1\n5 press play\n7 tap 3 4\nend 9\n");
    TestWorldForReplays w;
    ReplayPlayer player(r);
    ReplayRecorder rec;
    // The end frame is played too, so the loop makes ten frames, 0 to 9.
    for (uint64_t f = 0; f <= 9; ++f) {
        // Presses and taps reach the recorder through apply, and the axis is reported by hand
        // below. The axis is read after apply and before the frame runs, so it is the value this
        // very frame plays with.
        player.apply(*w.world, f, &rec);
        rec.axis(f, w.world->input().axis("Horizontal"));
        w.world->frame();
    }
    Replay again = rec.finish("", 9);
    // The axis was reported on ten frames, yet three events come out: the axis, the press and the
    // tap. An unchanged axis must not be written again.
    ASSERT_EQ(again.events.size(), 3u);
    EXPECT_EQ(again.events[1].name, "play");
    EXPECT_EQ(again.events[2].point, (Vec2{3, 4}));
}

TEST(Headless, RecordingPlaysBackTheSameRun) {
    auto path = std::filesystem::temp_directory_path() / ("sb-record-" + std::to_string(::getpid()) + ".replay");
    auto opt = headless(fixtures() + "/roll.replay");
    opt.record = path.string();
    nlohmann::json original = runHeadless(opt);
    auto replayed = headless(path.string());
    // A replay run otherwise goes on for a second past its end. Fixing the count makes both runs
    // equally long, so their counters can be compared.
    replayed.frames = original["frames"].get<uint64_t>();
    EXPECT_EQ(runHeadless(replayed)["store"], original["store"]);
    std::filesystem::remove(path);
}

TEST(Binary, ListsComponentsAndChecksTheShippedScenes) {
    // Error messages go to stderr, so 2>&1 is needed for the checks below to see them. As wait
    // statuses need unpacking, the exit code goes through WEXITSTATUS.
    auto run = [](const std::string& args) {
        std::string out;
        FILE* p = popen((std::string(SB_BINARY) + " " + args + " 2>&1").c_str(), "r");
        char buf[4096];
        while (p && fgets(buf, sizeof buf, p)) out += buf;
        int rc = p ? pclose(p) : -1;
        return std::make_pair(WEXITSTATUS(rc), out);
    };
    auto [rc, out] = run("--list-components");
    EXPECT_EQ(rc, 0);
    // The newline in the search ties the match to the end of a name, so a longer name that starts
    // with CameraFollow would not do.
    EXPECT_NE(out.find("CameraFollow\n"), std::string::npos);
    auto [rc2, out2] = run("--headless --scene nowhere --store :memory:");
    // A scene that does not exist ends with the same code as a bad argument.
    EXPECT_EQ(rc2, 2);
    EXPECT_NE(out2.find("not in the build list"), std::string::npos);
    // A map file by its path: checked alone, and played under its file's stem.
    const std::string map = std::string(SB_TEST_DIR) + "/../assets/scenes/star.tmj";
    auto [rc3, out3] = run("check " + map);
    EXPECT_EQ(rc3, 0) << out3;
    EXPECT_NE(out3.find("checked 1 scenes"), std::string::npos) << out3;
    auto [rc4, out4] = run("--headless --store :memory: --frames 3 --scene " + map);
    EXPECT_EQ(rc4, 0) << out4;
    // The summary is searched as text, so this relies on compact JSON with no space after the
    // colon.
    EXPECT_NE(out4.find("\"scene\":\"star\""), std::string::npos) << out4;
}
