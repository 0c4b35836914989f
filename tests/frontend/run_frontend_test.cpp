// The command line's front-end side: headless screenshots and the fallback
// when there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/run.h"
#include "platform/replay.h"

namespace fs = std::filesystem;

namespace {

// Options for a headless run over the fixture assets. Every call returns its own value, so a test
// can copy one and change only the fields it wants to compare.
sb::RunOptions fixtureRun(const std::string& scene, uint64_t frames) {
    sb::RunOptions o;
    o.mode = sb::RunOptions::Mode::Headless;
    o.assets = std::string(SB_TEST_DIR) + "/fixtures/frontend";
    o.scene = scene;
    o.store = ":memory:";
    o.frames = frames;
    return o;
}

}  // namespace

TEST(FrontendRun, HeadlessScreenshotsAreWrittenWithoutChangingTheRun) {
    const fs::path dir = fs::temp_directory_path() / "sb-frontend-shots";
    // Files left by an earlier run that stopped at a failed assertion would satisfy the checks
    // below, so the folder is emptied first.
    fs::remove_all(dir);
    for (const char* scene : {"level", "menu"}) {
        SCOPED_TRACE(scene);
        sb::RunOptions plain = fixtureRun(scene, 40);
        sb::RunOptions shot = plain;
        shot.screenshotDir = (dir / scene).string();
        // With 40 frames and a picture every 20, files are due for frames 20 and 40; frame 30 is
        // no multiple of 20 and must leave none.
        shot.screenshotEvery = 20;
        // The two runs differ only in their screenshot settings, so a different result would mean
        // that drawing had changed the game's state.
        EXPECT_EQ(sb::runHeadless(plain), sb::runHeadless(shot));
        for (const char* name : {"frame_000020.png", "frame_000040.png"}) {
            fs::path f = dir / scene / name;
            // Stops the test here when the file is missing, since file_size() throws for a path
            // that does not exist.
            ASSERT_TRUE(fs::exists(f)) << f;
            EXPECT_GT(fs::file_size(f), 1000u) << "a picture, not an empty file";
        }
        EXPECT_FALSE(fs::exists(dir / scene / "frame_000030.png"));
    }
    fs::remove_all(dir);
}

TEST(FrontendRun, PlayWithoutADisplayRunsHeadlessAndSaysSo) {
    // Copied into strings because the pointers from getenv() may not survive the unsetenv() calls.
    // An unset variable becomes empty and is left unset afterwards.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::ostringstream out, err;
    int code = sb::runMain({"--assets", std::string(SB_TEST_DIR) + "/fixtures/frontend", "--scene", "level", "--store",
                            ":memory:", "--frames", "5"},
                           out, err);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    EXPECT_EQ(code, 0);
    // The notice is expected on the error stream and the result on the output stream, so neither
    // mixes with the other.
    EXPECT_NE(err.str().find("no display"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("\"frames\":5"), std::string::npos) << out.str();
}

TEST(FrontendRun, TheWindowLoopRunsFramesAndTakesScreenshots) {
    // SDL's dummy video driver gives a window without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Both SDL variables stay set for the rest of the process, unlike DISPLAY, which is put back
    // after the run.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("sb-window-shots-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string assets = std::string(SB_TEST_DIR) + "/fixtures/frontend";
    std::ostringstream out, err;
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":dummy", 1);  // Play mode wants a display named
    int code = sb::runMain({"--assets", assets, "--scene", "level", "--store", ":memory:", "--frames", "12",
                            "--screenshot", dir.string(), "--every", "6"},
                           out, err);
    if (display.empty()) unsetenv("DISPLAY");
    else setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_TRUE(fs::exists(dir / "frame_000006.png"));
    EXPECT_TRUE(fs::exists(dir / "frame_000012.png"));
    fs::remove_all(dir);
}

TEST(FrontendRun, RecordInTheWindowWritesAReplayOfWhatWasPlayed) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path path = fs::temp_directory_path() / ("sb-window-" + std::to_string(::getpid()) + ".replay");
    const std::string assets = std::string(SB_TEST_DIR) + "/fixtures/frontend";
    std::ostringstream out, err;
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":dummy", 1);
    int code = sb::runMain({"--assets", assets, "--scene", "level", "--store", ":memory:", "--frames", "30",
                            "--record", path.string()},
                           out, err);
    // Restored before the assertion below, which leaves the test at once when it fails.
    if (display.empty()) unsetenv("DISPLAY");
    else setenv("DISPLAY", display.c_str(), 1);
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_NE(err.str().find("recorded 30 frames of level to " + path.string()), std::string::npos) << err.str();
    sb::Replay r = sb::Replay::load(path.string());
    EXPECT_EQ(r.scene, "level");
    // Frames count from 0, so 30 played frames end at frame 29.
    EXPECT_EQ(r.endFrame, 29u);
    fs::remove(path);
}
