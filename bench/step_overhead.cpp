// Step overhead: the generated level stepped through our World with its
// components, against the same bodies and shapes stepped by bare Box2D in the
// same process: a copy of our Box2D world (the floor the ratios use) and the
// level made in plain Box2D from its numbers, to show the copy is as fast.
// The three take turns in short stretches so drift in the machine hits them
// alike; our own phases are timed inside our run. Run once with the
// game's patrol zombies and once with the bench walker, which does only the
// zombie's drive and turns, to show what the engine alone costs.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "level_world.h"
#include "measure.h"
#include "platform/scene_loader.h"
#include "platform/services.h"
#include "platform/store.h"

using namespace sbbench;

namespace {

struct Result {
    int n = 0;
    int bodies = 0;
    long steps = 0;
    double bare = 0, scratch = 0, ours = 0;      // seconds, whole stretches
    double box2d = 0, sync = 0, events = 0;      // our phases, seconds
    long turns = 0;
    float drift = 0, scratchDrift = 0;           // metres between our walkers and the bare ones
    double perStep(double s) const { return s / static_cast<double>(steps) * 1e6; }
    double ratio() const { return ours / bare; }
};

Result measure(WalkerKind kind, int n, double budgetSeconds) {
    sb::MemoryStore store;
    sb::LocalAdService ads;
    sb::LocalAppServices app;
    sb::RecordingUrlOpener urls;
    sb::SceneLibrary prefabs(SB_ASSET_DIR);
    sb::World world({&store, &ads, &app, &urls, &prefabs});
    buildLevel(world, n, kind);
    BareLevel bare(world, BareLevel::Build::Copy);
    BareLevel scratch(world, BareLevel::Build::FromDefinitions);

    Result r;
    r.n = n;
    r.bodies = world.physics().raw().GetBodyCount();
    constexpr int kFrames = 30, kSteps = 25;  // 30 frames hold 25 physics steps
    for (int i = 0; i < 4; ++i) {              // settle: both worlds fall onto the terrain
        for (int f = 0; f < kFrames; ++f) world.frame();
        for (int s = 0; s < kSteps; ++s) bare.step();
        for (int s = 0; s < kSteps; ++s) scratch.step();
    }
    const long turns0 = bare.turns();
    world.physics().timing() = {.on = true, .phases = true};
    int rounds = 0;
    while (rounds < 30 || r.ours + r.bare + r.scratch < budgetSeconds) {
        // The three take turns at going first, so none always meets the
        // caches as another left them.
        const uint64_t before = world.physicsSteps();
        double ours = 0;
        for (int k = 0; k < 3; ++k) {
            const int who = (rounds + k) % 3;
            auto t0 = Clock::now();
            if (who == 0) {
                while (world.physicsSteps() - before < kSteps) world.frame();
                ours = secondsSince(t0);
            } else {
                BareLevel& b = who == 1 ? bare : scratch;
                for (int s = 0; s < kSteps; ++s) b.step();
                (who == 1 ? r.bare : r.scratch) += secondsSince(t0);
            }
        }
        if (world.physicsSteps() - before != kSteps) throw std::runtime_error("a frame made more than one step");
        r.ours += ours;
        r.steps += kSteps;
        ++rounds;
    }
    auto& t = world.physics().timing();
    r.box2d = t.box2d;
    r.sync = t.sync;
    r.events = t.events;
    r.turns = bare.turns() - turns0;
    r.drift = bare.drift();
    r.scratchDrift = scratch.drift();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const double budget = argc > 1 ? std::atof(argv[1]) : 6.0;  // seconds of stepping per N
    printMachine();
    std::printf("step overhead: our World with components vs bare Box2D, same bodies, same process\n");
    for (WalkerKind kind : {WalkerKind::Zombie, WalkerKind::Bench}) {
        std::printf("\nwalkers: %s\n", walkerName(kind));
        std::printf("%6s %7s %7s | %9s %9s %6s | %9s %6s | %9s %8s %8s %9s | %6s %8s %8s\n", "N", "bodies", "steps",
                    "scratch", "copy us", "c/s", "ours us", "ratio", "box2d us", "sync us", "events", "rest us", "turns",
                    "drift m", "drift s");
        std::vector<Result> results;
        for (int n : {10, 100, 1000}) {
            Result r = measure(kind, n, budget);
            results.push_back(r);
            double rest = r.ours - r.box2d - r.sync - r.events;
            std::printf("%6d %7d %7ld | %9.1f %9.1f %6.3f | %9.1f %6.3f | %9.1f %8.1f %8.1f %9.1f | %6ld %8.5f %8.5f\n",
                        r.n, r.bodies, r.steps, r.perStep(r.scratch), r.perStep(r.bare), r.bare / r.scratch,
                        r.perStep(r.ours), r.ratio(), r.perStep(r.box2d), r.perStep(r.sync), r.perStep(r.events),
                        r.perStep(rest), r.turns, r.drift, r.scratchDrift);
        }
        const Result &r10 = results[0], &r100 = results[1], &r1000 = results[2];
        const double above10 = r10.perStep(r10.ours) - r10.perStep(r10.bare);
        double copyVsScratch = 0;
        for (const Result& r : results) copyVsScratch = std::max(copyVsScratch, r.bare / r.scratch);
        std::printf("goal bare copy as fast as from scratch: worst c/s %.3f <= 1.02   %s\n", copyVsScratch,
                    verdict(copyVsScratch <= 1.02));
        std::printf("goal N=100:  ratio %.3f <= 1.10                          %s\n", r100.ratio(),
                    verdict(r100.ratio() <= 1.10));
        std::printf("goal N=1000: ratio %.3f <= 1.10                          %s\n", r1000.ratio(),
                    verdict(r1000.ratio() <= 1.10));
        std::printf("goal N=10:   %.1f us per step above bare <= 20            %s\n", above10, verdict(above10 <= 20));
    }
    std::printf("\n(scratch = the level made in plain Box2D straight from its numbers; copy = the bare side, a copy\n"
                " of our Box2D world; c/s = copy / scratch; ratio = ours / copy; rest = component steps, starts,\n"
                " updates and frame bookkeeping: frame time minus the three phases; turns = walker turns at the\n"
                " markers in the copy; drift m, drift s = the largest distance between a walker in our world\n"
                " and the same walker in the copy, in the scratch world, at the end)\n");
    return 0;
}
