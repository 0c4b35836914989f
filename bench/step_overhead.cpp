// Step overhead: the generated level stepped through our World with its
// components, against the same bodies and shapes stepped by bare Box2D in the
// same process. The two alternate in short stretches so drift in the machine
// hits both alike; our own phases are timed inside our run. Run once with the
// game's patrol zombies and once with the bench walker, which does only the
// zombie's drive and turns, to show what the engine alone costs.
#include <cstdio>
#include <cstdlib>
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
    double bare = 0, ours = 0;                   // seconds, whole stretches
    double box2d = 0, sync = 0, events = 0;      // our phases, seconds
    long turns = 0;
    float drift = 0;                             // metres between our walkers and the bare ones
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
    BareLevel bare(world);

    Result r;
    r.n = n;
    r.bodies = world.physics().raw().GetBodyCount();
    constexpr int kFrames = 30, kSteps = 25;  // 30 frames hold 25 physics steps
    for (int i = 0; i < 4; ++i) {              // settle: both worlds fall onto the terrain
        for (int f = 0; f < kFrames; ++f) world.frame();
        for (int s = 0; s < kSteps; ++s) bare.step();
    }
    const long turns0 = bare.turns();
    world.physics().timing() = {.on = true, .phases = true};
    int rounds = 0;
    while (rounds < 20 || r.ours + r.bare < budgetSeconds) {
        const uint64_t before = world.physicsSteps();
        auto t0 = Clock::now();
        for (int f = 0; f < kFrames; ++f) world.frame();
        r.ours += secondsSince(t0);
        const long steps = static_cast<long>(world.physicsSteps() - before);
        auto t1 = Clock::now();
        for (long s = 0; s < steps; ++s) bare.step();
        r.bare += secondsSince(t1);
        r.steps += steps;
        ++rounds;
    }
    auto& t = world.physics().timing();
    r.box2d = t.box2d;
    r.sync = t.sync;
    r.events = t.events;
    r.turns = bare.turns() - turns0;
    r.drift = bare.drift();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const double budget = argc > 1 ? std::atof(argv[1]) : 4.0;  // seconds of stepping per N
    printMachine();
    std::printf("step overhead: our World with components vs bare Box2D, same bodies, same process\n");
    for (WalkerKind kind : {WalkerKind::Zombie, WalkerKind::Bench}) {
        std::printf("\nwalkers: %s\n", walkerName(kind));
        std::printf("%6s %7s %7s | %9s %9s %6s | %9s %8s %8s %10s | %7s %8s\n", "N", "bodies", "steps", "bare us",
                    "ours us", "ratio", "box2d us", "sync us", "events", "rest us", "turns", "drift m");
        std::vector<Result> results;
        for (int n : {10, 100, 1000}) {
            Result r = measure(kind, n, budget);
            results.push_back(r);
            double rest = r.ours - r.box2d - r.sync - r.events;
            std::printf("%6d %7d %7ld | %9.1f %9.1f %6.3f | %9.1f %8.1f %8.1f %10.1f | %7ld %8.5f\n", r.n, r.bodies,
                        r.steps, r.perStep(r.bare), r.perStep(r.ours), r.ratio(), r.perStep(r.box2d), r.perStep(r.sync),
                        r.perStep(r.events), r.perStep(rest), r.turns, r.drift);
        }
        const Result &r10 = results[0], &r100 = results[1], &r1000 = results[2];
        const double above10 = r10.perStep(r10.ours) - r10.perStep(r10.bare);
        std::printf("goal N=100:  ratio %.3f <= 1.25                       %s\n", r100.ratio(),
                    verdict(r100.ratio() <= 1.25));
        std::printf("goal N=1000: ratio %.3f <= N=100 ratio + 0.05 = %.3f  %s\n", r1000.ratio(), r100.ratio() + 0.05,
                    verdict(r1000.ratio() <= r100.ratio() + 0.05));
        std::printf("goal N=10:   %.1f us per step above bare <= 20         %s\n", above10, verdict(above10 <= 20));
    }
    std::printf("\n(rest = component steps, starts, updates and frame bookkeeping: frame time minus the three\n"
                " phases; turns = walker turns at the markers in the bare run; drift = the largest distance\n"
                " between a walker in our world and the same walker in the bare one at the end)\n");
    return 0;
}
