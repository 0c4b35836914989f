// Store cost: the generated level with 100 walkers, some of which also read
// three saved values and write two every physics step, as the busiest game
// components do. Copies of the world run side by side: one whose components
// skip the store calls, one over a MemoryStore, and several over the real
// SQLite file store (writer thread and all) with more and more walkers using it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "level_world.h"
#include "measure.h"
#include "platform/services.h"
#include "platform/store.h"

using namespace sbbench;
namespace fs = std::filesystem;

namespace {

constexpr int kWalkers = 100, kCalls = 5;

// Per step: reads the lives, a level's rating and its own counter; writes its
// counter and the shared score. Without the store it does the same sums.
class Tally : public sb::ComponentT<Tally> {
    SB_COMPONENT(Tally)
public:
    bool useStore = true;
    int index = 0;
    long sum = 0;
    void start() override {
        own_ = "zom" + std::to_string(index) + ".steps";
        level_ = "level" + std::to_string(index % 120 + 1);
    }
    void fixedUpdate() override {
        if (!useStore) {
            sum += ++local_ + index;
            return;
        }
        sb::Store& s = world().store();
        const int lives = s.getInt("totallives");
        const int rating = s.getInt(level_);
        const int steps = s.getInt(own_) + 1;
        s.setInt(own_, steps);
        s.setInt("score", steps + lives + rating + index);
        sum += steps + index;
    }

private:
    std::string own_, level_;
    int local_ = 0;
};
SB_REGISTER_COMPONENT(Tally);

struct Copy {
    std::string name;
    std::unique_ptr<sb::Store> store;
    int users;  // walkers that call the store
    sb::LocalAdService ads;
    sb::LocalAppServices app;
    sb::RecordingUrlOpener urls;
    std::unique_ptr<sb::World> world;
    double seconds = 0;
    long steps = 0;

    Copy(std::string n, std::unique_ptr<sb::Store> s, int u) : name(std::move(n)), store(std::move(s)), users(u) {
        world = std::make_unique<sb::World>(sb::WorldServices{store.get(), &ads, &app, &urls, nullptr});
        buildLevel(*world, kWalkers);
        int i = 0;
        for (auto& o : world->objects()) {
            if (!o->get<Walker>()) continue;
            auto* t = o->add<Tally>();
            t->useStore = i < users;
            t->index = i++;
        }
    }
    void run(int frames) {
        const uint64_t before = world->physicsSteps();
        auto t0 = Clock::now();
        for (int f = 0; f < frames; ++f) world->frame();
        seconds += secondsSince(t0);
        steps += static_cast<long>(world->physicsSteps() - before);
    }
    double usPerStep() const { return seconds / static_cast<double>(steps) * 1e6; }
};

}  // namespace

int main(int argc, char** argv) {
    const double budget = argc > 1 ? std::atof(argv[1]) : 8.0;
    const fs::path tmp = fs::temp_directory_path() / ("sb-bench-store-" + std::to_string(getpid()));
    fs::create_directories(tmp);

    std::vector<std::unique_ptr<Copy>> copies;
    copies.push_back(std::make_unique<Copy>("no store calls", std::make_unique<sb::MemoryStore>(), 0));
    copies.push_back(std::make_unique<Copy>("memory store", std::make_unique<sb::MemoryStore>(), kWalkers));
    std::vector<sb::SqliteStore*> files;
    for (int users : {10, 25, 50, kWalkers}) {
        auto file = std::make_unique<sb::SqliteStore>((tmp / ("progress" + std::to_string(users) + ".db")).string());
        files.push_back(file.get());
        copies.push_back(std::make_unique<Copy>("sqlite file store", std::move(file), users));
    }

    for (auto& c : copies) c->run(120);  // settle
    std::vector<uint64_t> rows0;
    for (auto* f : files) rows0.push_back(f->rowsWritten());
    for (auto& c : copies) c->seconds = 0, c->steps = 0;
    const auto start = Clock::now();
    for (int rounds = 0; rounds < 30 || secondsSince(start) < budget; ++rounds)
        for (auto& c : copies) c->run(30);
    const double wall = secondsSince(start);

    printMachine();
    std::printf("store cost: a level of %d walkers; each store user makes 3 reads and 2 writes per physics step\n",
                kWalkers);
    std::printf("%-20s %6s %11s %8s %11s %8s %14s\n", "world", "users", "calls/step", "steps", "us/step", "added",
                "rows on disk/s");
    const double base = copies[0]->usPerStep();
    double heaviest = 0;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const Copy& c = *copies[i];
        const double added = c.usPerStep() / base - 1;
        std::string rows = "-";
        if (i >= 2) {
            const std::size_t f = i - 2;
            rows = std::to_string(static_cast<long>(static_cast<double>(files[f]->rowsWritten() - rows0[f]) / wall));
            heaviest = added;
        }
        std::printf("%-20s %6d %11d %8ld %11.1f %7.1f%% %14s\n", c.name.c_str(), c.users, c.users * kCalls, c.steps,
                    c.usPerStep(), added * 100, rows.c_str());
    }
    std::printf("goal: the file store adds under 5%% to a frame with every walker using it   %.1f%%   %s\n",
                heaviest * 100, verdict(heaviest < 0.05));
    copies.clear();
    std::error_code ec;
    fs::remove_all(tmp, ec);
    return 0;
}
