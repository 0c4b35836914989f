// The program loads its window front end only when a run needs one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Output and exit code of the program run with the dynamic loader naming
// every library it loads.
std::pair<int, std::string> runTracingLoads(const std::string& args) {
    std::string out;
    // LD_DEBUG=files makes the loader write its trace to stderr, so 2>&1 folds it into the same
    // pipe as the program's own output, and the callers search one string for library names.
    FILE* p = popen(("LD_DEBUG=files " + std::string(SB_BINARY) + " " + args + " 2>&1").c_str(), "r");
    char buf[4096];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    // pclose returns a wait status, which WEXITSTATUS unpacks. If popen failed, the -1 comes out
    // as 255, so a check for 0 still fails.
    int rc = p ? pclose(p) : -1;
    return {WEXITSTATUS(rc), out};
}

}  // namespace

TEST(Binary, RunsWithoutAWindowLoadNoFrontEndAndPicturesLoadIt) {
    // With no module beside the binary there is no late load to observe, so the test is skipped
    // rather than failed.
    if (!fs::exists(fs::path(SB_BINARY).parent_path() / "stompball-window.so"))
        GTEST_SKIP() << "this build links the front end in";
    const std::string level =
        "--headless --scene level --frames 2 --store :memory: --assets " + std::string(SB_TEST_DIR) + "/fixtures/frontend";
    for (const std::string& args : {std::string("--list-components"), level}) {
        auto [rc, out] = runTracingLoads(args);
        // The exit code matters here: a program that died early would show no front end either.
        EXPECT_EQ(rc, 0) << args;
        EXPECT_EQ(out.find("libSDL2"), std::string::npos) << args;
        EXPECT_EQ(out.find("stompball-window"), std::string::npos) << args;
    }
    // The process id keeps test processes running side by side out of one another's folder.
    const fs::path dir = fs::temp_directory_path() / ("sb-front-end-" + std::to_string(getpid()));
    // The same level run again with pictures asked for. Finding the names here also shows that the
    // searches above look for text the trace really contains.
    auto [rc, out] = runTracingLoads(level + " --screenshot " + dir.string() + " --every 1");
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("stompball-window.so"), std::string::npos);
    EXPECT_NE(out.find("libSDL2"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "frame_000001.png"));
    fs::remove_all(dir);
}
