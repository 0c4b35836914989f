// Start-up services: the advert object kept for the run, the app-services
// check, and the settings file with the outside addresses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/menu_world.h"
#include "platform/ui.h"
#include "services/adsdes.h"
#include "services/firebaseintiation.h"
#include "services/game_settings.h"

using menutest::Device;
using menutest::Launch;

// Covers what starts with the game and outlasts a single scene. The advert object is followed by
// its serial number through several scene loads, the dependency check is run with good, bad and
// late answers, and settings files are written to a temporary path and loaded. Apart from the late
// answer, the start-up tests go through a Launch, whose app services take the status to report.
TEST(MenuServices, OnlyTheFirstAdvertObjectOfTheRunRemains) {
    Device d;
    Launch l(d, "star");
    auto ads = l.world.findAllWithTag("adsobject");
    ASSERT_EQ(ads.size(), 1u);
    // The serial tells the original object from a copy with the same tag; counting alone would not
    // notice if the copy stayed and the first one went.
    const uint64_t first = ads[0]->serial();
    for (const char* scene : {"menusence", "chselection", "clevel1", "star", "newcredit"}) {
        l.world.loadScene(scene);
        l.frames(2);
        ads = l.world.findAllWithTag("adsobject");
        ASSERT_EQ(ads.size(), 1u) << scene;
        EXPECT_EQ(ads[0]->serial(), first) << "the copy " << scene << " brought removed itself";
    }
    EXPECT_EQ(l.app.checks(), 1) << "the dependency check runs once a launch";

    // Two in one scene: the second one goes.
    auto* a = l.world.createObject("extra");
    a->tag = "adsobject";
    a->add<adsdes>();
    l.frames(1);
    EXPECT_EQ(l.world.findAllWithTag("adsobject").size(), 1u);
    EXPECT_EQ(l.world.findAllWithTag("adsobject")[0]->serial(), first);
}

TEST(MenuServices, TheDependencyCheckStoresTheAppOrLogsItsFailureAndTheGamePlaysOn) {
    struct Case { sb::DependencyStatus status; const char* log; };
    const std::vector<Case> cases = {
        {sb::DependencyStatus::Available, ""},
        {sb::DependencyStatus::UnavailableMissing, "Could not resolve all Firebase dependencies: UnavailableMissing\n"},
        {sb::DependencyStatus::UnknownError, "Could not resolve all Firebase dependencies: UnknownError\n"},
    };
    for (auto& c : cases) {
        Device d;
        // Capturing starts before the launch, because the check begins while the scene opens.
        testing::internal::CaptureStderr();
        Launch l(d, "star", c.status);
        // Waits for the answer to be delivered; reading the log earlier could miss its line.
        l.app.join();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, c.log);
        auto* fb = l.find<firebaseintiation>();
        ASSERT_NE(fb, nullptr);
        EXPECT_EQ(fb->app().has_value(), c.status == sb::DependencyStatus::Available);
        if (fb->app()) {
            EXPECT_EQ(fb->app()->name, "[DEFAULT]");
        }
        // The game plays on: the menu still leads into the level select.
        ASSERT_TRUE(sb::pressButtonNamed(l.world, "play"));
        l.seconds(3.2);
        EXPECT_EQ(l.world.sceneName(), "menusence");
    }
}

TEST(MenuServices, ALateAnswerAfterTheCheckerIsGoneLandsSafely) {
    // A stand-in SDK that answers only when told to, after the scene is gone.
    struct LateServices : sb::AppServices {
        std::function<void(sb::DependencyStatus)> pending;
        void checkAndFixDependenciesAsync(std::function<void(sb::DependencyStatus)> done) override { pending = std::move(done); }
    } sdk;
    // These outlive the block below, as the World holds pointers to them until it is destroyed.
    sb::MemoryStore store;
    sb::LocalAdService ads;
    sb::RecordingUrlOpener urls;
    sb::SceneLibrary lib(menutest::assetRoot());
    {
        sb::World world({&store, &ads, &sdk, &urls, &lib});
        world.loadSceneNow("star");
        world.frame();
        ASSERT_TRUE(sdk.pending);
    }
    // The world and the component that asked are gone by now. There is nothing left to compare, so
    // the test passes when this call returns without touching them.
    sdk.pending(sb::DependencyStatus::Available);
}

namespace {
struct SettingsFile {
    // The process id keeps test programs running at the same time apart. Within one process the
    // path is the same for every SettingsFile, so a new one overwrites the last; load a file
    // before creating the next.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sb-settings-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before anyone loads it.
    explicit SettingsFile(const std::string& text) { std::ofstream(path) << text; }
    ~SettingsFile() { std::filesystem::remove(path); }
};
}  // namespace

TEST(MenuServices, SettingsKeepDefaultsForWhatIsMissingAndNameTheFileAndKeyOfWhatIsBad) {
    const GameSettings defaults;
    // An absent file is no error: the defaults stand.
    auto missing = GameSettings::load("/nonexistent/settings.json");
    EXPECT_EQ(missing.privacyPolicy, defaults.privacyPolicy);

    SettingsFile partial(R"({"links": {"store_web": "https://example.org/game"}})");
    auto p = GameSettings::load(partial.path);
    EXPECT_EQ(p.storeWeb, "https://example.org/game");
    EXPECT_EQ(p.storeApp, defaults.storeApp);

    struct Case { const char* text; std::string error; };
    // The two address cases fail for different reasons: one has the wrong scheme, the other starts
    // with https but carries characters such as a space and a semicolon.
    const std::vector<Case> cases = {
        {"{not json", ": not valid JSON"},
        {"[1, 2]", ": expected a JSON object"},
        {R"({"colours": {}})", ": \"colours\" is not a setting"},
        {R"({"links": 3})", ": links must be an object"},
        {R"({"links": {"privacy": "https://a.b"}})", ": links.privacy is not a setting"},
        {R"({"links": {"store_app": 7}})", ": links.store_app must be text"},
        {R"({"links": {"privacy_policy": "file:///etc/passwd"}})", ": links.privacy_policy must be an http or https address"},
        {R"({"links": {"other_game": "https://a.b/x; rm -rf ~"}})", ": links.other_game must be an http or https address"},
    };
    for (auto& c : cases) {
        SettingsFile f(c.text);
        try {
            GameSettings::load(f.path);
            // Reached only if load did not throw, which means a bad file was taken.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            // Looks for the text at position 0 only, so the message must begin with the path and
            // the expected reason but may go on with further detail, such as where the parser
            // stopped.
            EXPECT_EQ(std::string(e.what()).rfind(f.path.string() + c.error, 0), 0u) << e.what();
        }
    }
}

TEST(MenuServices, TheShippedSettingsAreValidWebAddresses) {
    auto s = GameSettings::load(std::filesystem::path(SB_ASSET_DIR) / "settings.json");
    for (auto* url : {&s.privacyPolicy, &s.storeApp, &s.storeWeb, &s.otherGame}) EXPECT_TRUE(sb::isWebAddress(*url)) << *url;
}
