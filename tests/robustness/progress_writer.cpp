// The game loop writing saved progress until it is killed: a world running the
// plain test scene, reloading it every few seconds, with one component that
// writes ratings, lives and the level-select page through the real file store
// (see progress_log.h). Run by the hard-kill test:
//   progress_writer STORE_PATH LOG_PATH
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/scene_loader.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/world.h"
#include "robustness/progress_log.h"

using namespace sbrobust;

namespace {

class ProgressWriter : public sb::ComponentT<ProgressWriter> {
    SB_COMPONENT(ProgressWriter)
public:
    ProgressLog* log = nullptr;
    int64_t base = 0;
    void update() override {
        const int64_t f = log->frames + 1;
        if (f >= kMaxFrames) return;
        sb::Store& s = world().store();
        const auto v = static_cast<int32_t>(base + f);
        s.setInt(levelKey(levelOfFrame(f)), v);
        s.setInt("totallives", v);
        if (f % 60 == 0) s.setInt("levelselection", v);
        log->doneAt[f] = std::chrono::steady_clock::now().time_since_epoch().count();
        log->frames = f;
        if (f % 300 == 0) world().loadScene("plain");  // scene loads flush the store
    }
};
SB_REGISTER_COMPONENT(ProgressWriter);

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: progress_writer STORE_PATH LOG_PATH\n");
        return 2;
    }
    int fd = open(argv[2], O_RDWR);
    void* mem = fd < 0 ? MAP_FAILED : mmap(nullptr, sizeof(ProgressLog), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mem == MAP_FAILED) return 2;
    auto* log = static_cast<ProgressLog*>(mem);

    sb::SqliteStore store(argv[1]);
    if (!store.movedAside().empty()) return 3;  // the last kill left a damaged file
    int64_t base = 0;
    for (int k = 1; k <= kLevels; ++k) base = std::max<int64_t>(base, store.getInt(levelKey(k)));
    base = std::max<int64_t>({base, store.getInt("totallives"), store.getInt("levelselection")});
    log->base = base;

    sb::LocalAdService ads;
    sb::LocalAppServices app;
    sb::RecordingUrlOpener urls;
    sb::SceneLibrary scenes(std::string(SB_TEST_DIR) + "/robustness/assets");
    sb::World world({&store, &ads, &app, &urls, &scenes});
    world.loadSceneNow("plain");
    if (!world.sceneError().empty()) return 4;
    sb::GameObject* writer = world.createObject("progress");
    writer->dontDestroyOnLoad();
    auto* w = writer->add<ProgressWriter>();
    w->log = log;
    w->base = base;
    for (;;) {
        world.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
