// Saved progress survives a hard kill of the running game: the progress
// writer (a game loop writing through the file store) is killed with SIGKILL
// at random moments, in parallel lanes, and each time the store reopens whole
// with every value written more than a second before the kill. One kill in
// five comes within the writer's first second (opening the store, loading the
// scene), when there is nothing old enough to look for yet.
//
// 50 kills by default; SB_KILL_RUNS=500 for the long run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <thread>

#include "platform/store.h"
#include "robustness/harness.h"
#include "robustness/progress_log.h"
#include "support/kill_lanes.h"

using namespace sbrobust;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

using sbtest::Kill;
using sbtest::nowNs;

struct Lane : sbtest::KillLane {
    ProgressLog* log = nullptr;
    int64_t ceiling = 0;  // highest value any earlier run of this lane may have written

    Lane() {
        const std::string logPath = dir / "log";
        int fd = open(logPath.c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0 || ftruncate(fd, sizeof(ProgressLog)) != 0) throw std::runtime_error("cannot make the log file");
        void* mem = mmap(nullptr, sizeof(ProgressLog), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        if (mem == MAP_FAILED) throw std::runtime_error("mmap failed");
        log = static_cast<ProgressLog*>(mem);
    }
    ~Lane() { munmap(log, sizeof(ProgressLog)); }
    std::string store() const { return dir / "progress.db"; }

    void start(Clock::time_point at) {
        std::memset(static_cast<void*>(log), 0, sizeof(ProgressLog));
        const std::string logPath = dir / "log", storePath = store();
        pid = fork();
        if (pid == 0) {
            execl(SB_PROGRESS_WRITER, SB_PROGRESS_WRITER, storePath.c_str(), logPath.c_str(), nullptr);
            _exit(127);
        }
        killAt = at;
    }
};

// The last frame written at frame <= upTo for a level, or 0 for none yet.
int64_t lastFrameOfLevel(int k, int64_t upTo) {
    const int64_t r = k - 1;  // frames with f % 120 == r write level k
    if (upTo < r) return 0;
    return upTo - (upTo - r) % kLevels;
}

// Checks the reopened store against what the writer had done by `settled`
// (a second before the kill) and by the kill itself. Returns whether any
// value was old enough to be looked for.
bool checkStore(Lane& lane, int64_t killedAt) {
    const int64_t base = lane.log->base, last = lane.log->frames;
    // A writer killed before it logged anything leaves the last run's values.
    const int64_t ceiling = std::max(lane.ceiling, base + last);
    lane.ceiling = ceiling;
    int64_t settled = last;
    while (settled > 0 && lane.log->doneAt[settled] > killedAt - std::chrono::nanoseconds(1s).count()) --settled;

    sb::SqliteStore store(lane.store());
    EXPECT_TRUE(store.movedAside().empty()) << "declared damaged after a kill";
    const auto values = store.snapshot();
    auto expect = [&](const std::string& key, int64_t writtenAt) {
        auto it = values.find(key);
        const int64_t v = it == values.end() ? 0 : it->second;
        if (writtenAt > 0) {
            EXPECT_GE(v, base + writtenAt) << key << " lost (run " << lane.runs << ")";
        }
        EXPECT_LE(v, ceiling) << key << " holds a value never written";
    };
    expect("totallives", settled);
    expect("levelselection", settled / 60 * 60);
    for (int k = 1; k <= kLevels; ++k) expect(levelKey(k), lastFrameOfLevel(k, settled));
    return settled > 0;
}

}  // namespace

TEST(HardKill, ProgressWrittenBeforeTheLastSecondSurvivesAndTheStoreStaysWhole) {
    const char* env = std::getenv("SB_KILL_RUNS");
    const int kills = env ? std::max(1, std::atoi(env)) : 50;
    constexpr int kLanes = 10;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> earlyMs(20, 1000), lateMs(1200, 2200), pick(0, 4);

    std::vector<std::unique_ptr<Lane>> lanes;
    int started = 0, checked = 0;
    auto start = [&](Lane& lane) {
        lane.start(Clock::now() + std::chrono::milliseconds(pick(rng) == 0 ? earlyMs(rng) : lateMs(rng)));
        ASSERT_GT(lane.pid, 0);
        ++started;
    };
    for (int i = 0; i < std::min(kLanes, kills); ++i) {
        lanes.push_back(std::make_unique<Lane>());
        start(*lanes.back());
    }
    Kill k;
    while (Lane* next = sbtest::killNext(lanes, k)) {
        ASSERT_TRUE(k.sent);
        ASSERT_TRUE(WIFSIGNALED(k.status) && WTERMSIG(k.status) == SIGKILL)
            << "the writer stopped by itself, status " << k.status;
        checked += checkStore(*next, k.atNs);
        ++next->runs;
        if (started < kills) start(*next);
    }
    for (auto& lane : lanes)
        for (auto& e : fs::directory_iterator(lane->dir.path()))
            EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
    EXPECT_EQ(started, kills);
    EXPECT_GE(checked, kills / 2) << "too few kills came after a second of writing";
}
