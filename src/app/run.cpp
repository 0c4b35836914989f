/*
 * Turns the command line into one run and its exit code. Control enters at runMain, which parses
 * the arguments into a RunOptions and branches on its mode; a request to play becomes a headless
 * run when no window can be had. The headless and windowed paths set up alike: the scene library,
 * then the store and services, then a World given their addresses, then volumes, seed and first
 * scene. After the last frame both join the app services, flush the store and save the recording
 * if one was asked for.
 */
#include "app/run.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <stdexcept>

#include "app/front_end.h"
#include "app/player_settings.h"
#include "platform/catalog.h"
#include "platform/replay.h"
#include "platform/scene_checker.h"
#include "platform/scene_loader.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/touch_controls.h"
#include "platform/world.h"

namespace sb {

namespace {

// Remembers which keys a run wrote, for the summary.
class RecordingStore final : public Store {
public:
    // Holds a reference, so the wrapped store must outlive this object.
    explicit RecordingStore(Store& inner) : inner_(inner) {}
    int32_t getInt(std::string_view k) const override { return inner_.getInt(k); }
    void setInt(std::string_view k, int32_t v) override {
        // The set's std::less<> lets find() take the string_view as it is; a std::string is built
        // only the first time a key is written.
        if (written_.find(k) == written_.end()) written_.emplace(k);
        inner_.setInt(k, v);
    }
    // The written keys are kept here, so a key set before a deleteAll() is still listed in the
    // summary, with whatever the store then returns for it.
    void deleteAll() override { inner_.deleteAll(); }
    void flush() override { inner_.flush(); }
    std::map<std::string, int32_t> snapshot() const override { return inner_.snapshot(); }
    uint64_t revision() const override { return inner_.revision(); }
    const std::set<std::string, std::less<>>& written() const { return written_; }

private:
    Store& inner_;
    std::set<std::string, std::less<>> written_;
};

// Accepts 0 to 10,000,000 and turns every failure, stod's own included, into one message naming
// the flag.
double parseNumber(const std::string& flag, const std::string& v) {
    try {
        std::size_t used = 0;
        double d = std::stod(v, &used);
        // The length test refuses trailing text such as "10s". Writing !(d >= 0) also refuses NaN,
        // which would pass d < 0, and the upper bound refuses infinity and keeps the callers'
        // casts to integers in range.
        if (used != v.size() || !(d >= 0) || d > 1e7) throw std::invalid_argument("");
        return d;
    } catch (const std::exception&) {
        throw std::invalid_argument(flag + " needs a positive number, got \"" + v + "\"");
    }
}

int parsePercent(const std::string& flag, const std::string& v) {
    double d = parseNumber(flag, v);
    if (d > 100) throw std::invalid_argument(flag + " goes from 0 to 100, got " + v);
    // Rounds to the nearest whole percent: 49.5 gives 50. The range is tested first, so 100.4 is
    // an error and not 100.
    return static_cast<int>(d + 0.5);
}

// "1600x720": a window's width and height, 200 to 8000 pixels each.
std::pair<int, int> parseWindowSize(const std::string& flag, const std::string& v) {
    const std::size_t x = v.find('x');
    const auto side = [&](const std::string& part) {
        // At most four digits reach stoi, so it cannot overflow; a sign, a space or an empty part
        // gives 0, which the range test then refuses.
        const bool digits = !part.empty() && part.size() <= 4 && part.find_first_not_of("0123456789") == std::string::npos;
        const int n = digits ? std::stoi(part) : 0;
        if (n < 200 || n > 8000) throw std::invalid_argument(flag + " needs WIDTHxHEIGHT, 200 to 8000 pixels each, got \"" + v + "\"");
        return n;
    };
    // Without this, a text with no x would pass as a square: npos + 1 wraps to 0, so "800" would
    // be read as both the width and the height.
    if (x == std::string::npos) side("");
    return {side(v.substr(0, x)), side(v.substr(x + 1))};
}

// The player's settings beside the save, with the volume options stored.
void useSettings(const RunOptions& opt, const std::string& storePath, Audio& audio, std::ostream& err) {
    // Volumes given as options are written to the settings file here, before the scene is loaded,
    // so they stay saved even if the run fails later.
    applyPlayerSettings(playerSettingsForRun(playerSettingsPath(storePath), opt.musicVolume, opt.effectsVolume, err),
                        audio);
}

// The scene to start: a build-list name, or a map file (NAME.tmj) added to
// the library under its stem.
std::string startScene(SceneLibrary& lib, const std::string& scene) {
    // The length test means a bare ".tmj", which has no stem, is treated as a scene name. What
    // addSceneFile returns is used from here on like a build-list name.
    if (scene.size() > 4 && scene.compare(scene.size() - 4, 4, ".tmj") == 0) return lib.addSceneFile(scene);
    return scene;
}

// The data folder a run reads. One that is not there is named at once, not
// met later as a scene missing from the build list.
std::string assetDir(const RunOptions& opt) {
    const std::string dir = opt.assets.empty() ? defaultAssetDir() : opt.assets;
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return dir;
    // The hint about where the folder came from is added only when --assets was not given;
    // otherwise the user already knows.
    const std::string from = opt.assets.empty() ? " (from STOMPBALL_ASSETS, else the install or the build folder)" : "";
    throw std::runtime_error("data folder '" + dir + "'" + from +
                             (std::filesystem::exists(dir, ec) ? " is not a folder" : " does not exist"));
}

}  // namespace

std::string usage() {
    return "usage:\n"
           "  stompball [OPTION...]             play in a window (headless for 10 s without a display)\n"
           "  stompball --headless [OPTION...]  run without a window; prints a JSON summary at the end\n"
           "  stompball check [FILE.tmj...] [--assets DIR]\n"
           "                                    check every scene and prefab, or those maps; non-zero on a problem\n"
           "  stompball --list-components       every component a scene or prefab can name\n"
           "  stompball --describe-components [--assets DIR]\n"
           "                                    every component's fields and operations, as JSON\n"
           "  stompball --draw-prefabs DIR [--assets DIR]\n"
           "                                    a picture of each prefab, for the map editor\n"
           "  stompball --help | --version\n"
           "options:\n"
           "  --scene NAME|FILE.tmj  the scene to start: a build-list name or a map file\n"
           "                         (default: the first of the build list, or the replay's)\n"
           "  --seconds S            stop after S seconds of game time\n"
           "  --frames N             stop after N frames, 60 a second (headless default: 10 s, or to the\n"
           "                         replay's end and one second more)\n"
           "  --replay FILE          play the input recorded in FILE (headless)\n"
           "  --record FILE          record the input of the run to FILE as a replay\n"
           "  --store PATH|:memory:  the save file (default $XDG_DATA_HOME/stompball/progress.db);\n"
           "                         :memory: keeps nothing\n"
           "  --assets DIR           the game's data folder (default $STOMPBALL_ASSETS, else the\n"
           "                         installed share/stompball/assets, else the build folder's)\n"
           "  --seed N               the random seed (default 12345)\n"
           "  --screenshot DIR       save a PNG of the picture to DIR every --every N frames (default 60)\n"
           "  --fullscreen           start in full screen\n"
           "  --window WxH           the window's size in pixels (default 1280x720); a phone's shape,\n"
           "                         say 1600x720 or 720x1600, shows how the game fits it\n"
           "  --show-adverts         draw the advert placeholders (to check layouts); they then take\n"
           "                         input as adverts do\n"
           "  --music-volume P       music volume, 0 to 100 percent   } kept in settings.json beside\n"
           "  --effects-volume P     effects volume, 0 to 100 percent } the save, for every later run\n"
           "In the window: arrows or A/D roll, Space/W/Up jumps, Escape pauses, F5 reloads the scene\n"
           "from disk (and starts --record afresh), F11 toggles full screen.\n";
}

RunOptions parseArgs(const std::vector<std::string>& args) {
    RunOptions o;
    // Returns the argument after the flag and moves the caller's index onto it, so the loop's ++i
    // steps past both. For "--seed 7" at index 0 it returns args[1], and the loop goes on at 2.
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
        // An empty value would quietly mean the default (the user's own save,
        // the game's own data).
        if (args[i + 1].empty()) throw std::invalid_argument(args[i] + " needs a value, got an empty one");
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A reference to the flag's own element: it still names the flag in messages after value()
        // has moved i.
        const std::string& a = args[i];
        // "check" is a command only as the first argument. After it, words that do not begin with
        // "--" are taken as map files, which is why this test stands before those for the options.
        // When several mode options are given, the last one wins.
        if (a == "check" && i == 0) o.mode = RunOptions::Mode::Check;
        else if (o.mode == RunOptions::Mode::Check && a.rfind("--", 0) != 0) o.checkFiles.push_back(a);
        else if (a == "--headless") o.mode = RunOptions::Mode::Headless;
        else if (a == "--list-components") o.mode = RunOptions::Mode::ListComponents;
        else if (a == "--describe-components") o.mode = RunOptions::Mode::DescribeComponents;
        else if (a == "--draw-prefabs") {
            o.mode = RunOptions::Mode::DrawPrefabs;
            o.pictureDir = value(i);
        }
        else if (a == "--help" || a == "-h") o.mode = RunOptions::Mode::Help;
        else if (a == "--version") o.mode = RunOptions::Mode::Version;
        else if (a == "--scene") o.scene = value(i);
        else if (a == "--seconds") o.seconds = parseNumber(a, value(i));
        else if (a == "--frames") o.frames = static_cast<uint64_t>(parseNumber(a, value(i)));
        else if (a == "--replay") o.replay = value(i);
        else if (a == "--record") o.record = value(i);
        else if (a == "--store") o.store = value(i);
        else if (a == "--assets") o.assets = value(i);
        else if (a == "--seed") o.seed = static_cast<uint32_t>(parseNumber(a, value(i)));
        else if (a == "--screenshot") o.screenshotDir = value(i);
        else if (a == "--every") o.screenshotEvery = static_cast<uint64_t>(parseNumber(a, value(i)));
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--window") o.window = parseWindowSize(a, value(i));
        else if (a == "--show-adverts") o.showAdverts = true;
        else if (a == "--music-volume") o.musicVolume = parsePercent(a, value(i));
        else if (a == "--effects-volume") o.effectsVolume = parsePercent(a, value(i));
        else throw std::invalid_argument("unknown argument \"" + a + "\"");
    }
    // This asks whether the options were given, not what they hold, so --frames 0 together with
    // --seconds is refused too.
    if (o.seconds && o.frames) throw std::invalid_argument("give --seconds or --frames, not both");
    if (o.screenshotEvery && o.screenshotDir.empty()) throw std::invalid_argument("--every goes with --screenshot");
    // Zero stands for not given, so --every 0 with --screenshot also ends up as 60.
    if (!o.screenshotDir.empty() && !o.screenshotEvery) o.screenshotEvery = 60;  // one a second
    return o;
}

nlohmann::json runHeadless(const RunOptions& opt, std::ostream& err) {
    sdl::registerFrontendComponents();  // also when a test runs a scene directly
    std::optional<Replay> replay;
    // Loaded before the scene is chosen, because the replay may name it: --scene comes first, then
    // the replay's scene, then the first of the build list.
    if (!opt.replay.empty()) replay = Replay::load(opt.replay);
    SceneLibrary lib(assetDir(opt));
    std::string scene = startScene(lib, opt.scene);
    if (scene.empty() && replay) scene = replay->scene;
    if (scene.empty() && !lib.buildList().empty()) scene = lib.buildList().front();
    if (scene.empty()) throw std::runtime_error("no scene to run");

    const std::string storePath = opt.store.empty() ? defaultStorePath() : opt.store;
    // The store, services and library are declared before the World, which is given their
    // addresses; locals are destroyed in reverse order, so they outlive it. The game writes
    // through the recording wrapper, never straight to the file's store.
    std::unique_ptr<Store> file = openStore(storePath);
    RecordingStore store(*file);
    LocalAdService ads;
    LocalAppServices app;
    RecordingUrlOpener urls;
    World world({&store, &ads, &app, &urls, &lib});
    // Volumes and seed are set before the scene loads, so that the load itself already runs with
    // them and the same seed starts each run alike.
    useSettings(opt, storePath, world.audio(), err);
    world.random().seed(opt.seed);
    world.loadSceneNow(scene);
    if (!world.sceneError().empty()) throw std::runtime_error("the first scene could not be loaded");

    std::optional<ReplayPlayer> player;
    if (replay) player.emplace(*replay);
    ReplayRecorder recorder;
    std::unique_ptr<sdl::HeadlessCamera> camera;
    // The front end is asked for only when pictures are wanted, so a run without them does not
    // need it to be loadable.
    if (!opt.screenshotDir.empty()) camera = frontEnd().headlessCamera(opt.screenshotDir, opt.screenshotEvery);
    // Without a limit, a replay runs to its end and one second more; a plain
    // run lasts ten seconds.
    uint64_t limit = opt.frames ? *opt.frames
                   : opt.seconds ? static_cast<uint64_t>(*opt.seconds * 60.0 + 0.5)
                   : replay ? replay->endFrame + 61 : 600;
    uint64_t frame = 0;
    for (; frame < limit && !world.quitRequested(); ++frame) {
        // A frame's input has to be in place before world.frame() uses it. The replay is applied
        // first, with the recorder passed along when recording, and the axis and jump are then
        // read from the world's input under the same frame number.
        if (player) player->apply(world, frame, opt.record.empty() ? nullptr : &recorder);
        if (!opt.record.empty()) {
            recorder.axis(frame, world.input().axis("Horizontal"));
            if (world.input().buttonDown("Jump")) recorder.jump(frame);
        }
        world.frame();
        // Called after the step, so the camera sees the world as this frame left it.
        if (camera) camera->frameDone(world, &ads);
    }
    app.join();
    // Flushed after app.join() returns, so that anything stored up to that point is included.
    store.flush();
    // Takes the index of the last frame, 599 after 600 frames. With no frame run it passes 0,
    // since frame - 1 would wrap to the largest uint64_t.
    if (!opt.record.empty()) recorder.finish(scene, frame ? frame - 1 : 0).save(opt.record);

    nlohmann::json s;
    s["scene"] = world.sceneName();
    s["frames"] = frame;
    s["game_time"] = std::round(world.gameTime() * 1000.0) / 1000.0;
    s["scene_loads"] = world.sceneLoads();
    s["ads"] = ads.calls;  // the latest, up to LocalAdService::kRecentCalls
    s["ads_total"] = ads.callCount;
    nlohmann::json keys = nlohmann::json::object();
    // Values are read back at the end: a key set to 1 and later to 3 is listed once, with 3.
    for (auto& k : store.written()) keys[k] = store.getInt(k);
    s["store"] = keys;
    return s;
}

namespace {

// The game in a window, from the first scene of the build list unless told.
void playWindowed(const RunOptions& opt, std::ostream& err) {
    // The setup follows runHeadless, but with the plain store, as no summary is printed, and with
    // SystemUrlOpener in place of the recording one.
    SceneLibrary lib(assetDir(opt));
    std::string scene = startScene(lib, opt.scene);
    if (scene.empty() && !lib.buildList().empty()) scene = lib.buildList().front();
    if (scene.empty()) throw std::runtime_error("no scene to play");
    const std::string storePath = opt.store.empty() ? defaultStorePath() : opt.store;
    std::unique_ptr<Store> store = openStore(storePath);
    LocalAdService ads;
    LocalAppServices app;
    SystemUrlOpener urls;
    World world({store.get(), &ads, &app, &urls, &lib});
    useSettings(opt, storePath, world.audio(), err);
    world.random().seed(opt.seed);
    world.loadSceneNow(scene);
    if (!world.sceneError().empty()) throw std::runtime_error(world.sceneError());
    sdl::WindowOptions w;
    w.fullscreen = opt.fullscreen;
    w.width = opt.window.first;
    w.height = opt.window.second;
    w.showAdverts = opt.showAdverts;
    w.screenshotDir = opt.screenshotDir;
    w.screenshotEvery = opt.screenshotEvery;
    // With neither limit given, frameLimit keeps the default from WindowOptions. Seconds are
    // rounded to frames as in a headless run: 1.5 gives 90.
    if (opt.frames) w.frameLimit = *opt.frames;
    else if (opt.seconds) w.frameLimit = static_cast<uint64_t>(*opt.seconds * 60.0 + 0.5);
    // Captures lib and world by reference, which holds because playInWindow is called and returns
    // within this function. Prefabs are forgotten before the load so that it does not reuse the
    // old ones, and the time scale returns to 1 in case the game was paused or slowed. The scene
    // loaded is the current one, not the one the run began with.
    w.reload = [&] {
        lib.forgetPrefabs();
        world.setTimeScale(1);
        world.loadSceneNow(world.sceneName());
    };
    // Lives on this stack frame and is read after the window closes; w.recording points to it only
    // when --record was given.
    sdl::WindowRecording recording{{}, scene, 0};
    if (!opt.record.empty()) w.recording = &recording;
    frontEnd().playInWindow(world, ads, w, err);
    app.join();
    store->flush();
    if (!opt.record.empty()) {
        recording.replay().save(opt.record);
        err << "stompball: recorded " << recording.frames << " frames of " << recording.scene << " to " << opt.record << "\n";
    }
}

}  // namespace

int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Done before any mode is chosen, so the front end's components are registered for listing and
    // checking as well as for play.
    sdl::registerFrontendComponents();
    RunOptions opt;
    try {
        // Parsed in a try of its own, so that bad arguments print the usage text too, while later
        // errors print only their message.
        opt = parseArgs(args);
    } catch (const std::invalid_argument& e) {
        err << "stompball: " << e.what() << "\n" << usage();
        return 2;
    }
    try {
        switch (opt.mode) {
            case RunOptions::Mode::Help:
                out << usage();
                return 0;
            case RunOptions::Mode::Version:
                out << "stompball " SB_VERSION "\n";
                return 0;
            case RunOptions::Mode::ListComponents:
                // This mode builds neither a World nor a SceneLibrary, so it registers the
                // platform's components itself before listing.
                registerPlatformComponents();
                for (auto& [name, t] : Registry::instance().all()) out << name << "\n";
                return 0;
            case RunOptions::Mode::DescribeComponents: {
                SceneLibrary lib(opt.assets.empty() ? defaultAssetDir() : opt.assets);
                out << describeComponents(lib).dump(1) << "\n";
                return 0;
            }
            case RunOptions::Mode::Check: {
                SceneLibrary lib(assetDir(opt));
                std::vector<std::string> files;
                // Maps are added to the library first and then checked by the names it returns.
                // With no files given the list stays empty, and the count printed below is the
                // build list's size.
                for (auto& f : opt.checkFiles) files.push_back(lib.addSceneFile(f));
                auto problems = checkLibrary(lib, files);
                for (auto& p : problems) err << p << "\n";
                out << "checked " << (files.empty() ? lib.buildList().size() : files.size()) << " scenes and "
                    << lib.prefabNames().size()
                    << " prefabs: " << (problems.empty()       ? "all good"
                        : problems.size() == 1 ? "1 problem"
                                               : std::to_string(problems.size()) + " problems")
                    << "\n";
                // 1 means the check ran and found problems; 2 is kept for bad arguments and runs
                // that failed.
                return problems.empty() ? 0 : 1;
            }
            case RunOptions::Mode::DrawPrefabs: {
                SceneLibrary lib(opt.assets.empty() ? defaultAssetDir() : opt.assets);
                auto drawn = frontEnd().drawPrefabPictures(lib, opt.pictureDir, err);
                out << "drew " << drawn.size() << " prefabs in " << opt.pictureDir << "\n";
                return 0;
            }
            case RunOptions::Mode::Headless:
                out << runHeadless(opt, err).dump() << "\n";
                return 0;
            case RunOptions::Mode::Play: {
                // Holds the reason no window can be opened, and stays empty when one can. A front
                // end that fails to load is caught here and treated like a missing display, so the
                // game still runs headless.
                std::string noWindow;
                try {
                    if (!frontEnd().displayAvailable()) noWindow = "no display to open a window on";
                } catch (const std::runtime_error& e) {
                    noWindow = e.what();
                }
                if (!noWindow.empty()) {
                    err << "stompball: " << noWindow << "; running headless for 10 s\n";
                    out << runHeadless(opt, err).dump() << "\n";
                    return 0;
                }
                // Called outside the inner try, so an error while playing goes to the outer catch
                // and exits with 2; it does not start a headless run.
                playWindowed(opt, err);
                return 0;
            }
        }
    } catch (const std::exception& e) {
        err << "stompball: " << e.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace sb
