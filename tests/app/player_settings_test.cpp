// The player's volumes: kept beside the save, read at start, applied to the
// mixer under the sound switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/player_settings.h"
#include "app/run.h"
#include "platform/audio.h"
#include "support/temp_dir.h"

using namespace sb;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as given. The temporary stream closes at the end of the statement,
// so the text is on disk before the next call reads it.
void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Remembers the volume each clip was started at.
class VolumeSink final : public AudioSink {
public:
    // Kept in the order of the playClip calls, so a test can tell the clips apart by index.
    std::vector<std::pair<std::string, float>> started;
    float master = 1;
    void playClip(const std::string& clip, float volume, bool, const void*) override { started.emplace_back(clip, volume); }
    void stopSource(const void*) override {}
    void stopLoops(const void*) override {}
    void setMasterVolume(float v) override { master = v; }
    void setPaused(bool) override {}
};

}  // namespace

TEST(PlayerSettings, BadFilesAreReportedAndGiveTheDefaults) {
    sbtest::TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    struct Case { std::string text; int music, effects; std::string message; };
    // The two volumes are judged one by one: in the fourth case 140 falls back to 100 while the 30
    // beside it is kept. In the last case a word and a -1 both give 100, and the message looked
    // for is the one about the effects.
    for (const Case& c : std::vector<Case>{
             {"{\"music_volume\": 40", 100, 100, "is not JSON"},
             {"", 100, 100, "is not JSON"},
             {"[40, 60]", 100, 100, "is not a JSON object"},
             {"{\"music_volume\": 140, \"effects_volume\": 30}", 100, 30, "music_volume should be 0 to 100, got 140"},
             {"{\"music_volume\": \"loud\", \"effects_volume\": -1}", 100, 100, "effects_volume should be 0 to 100, got -1"}}) {
        // Writing to the same path truncates it, so nothing of the case before is left to be read.
        write(file, c.text);
        std::ostringstream err;
        PlayerSettings s = loadPlayerSettings(file, err);
        EXPECT_EQ(s.musicVolume, c.music) << c.text;
        EXPECT_EQ(s.effectsVolume, c.effects) << c.text;
        // The report has to name the file as well as the reason, so a player can find what to
        // mend.
        EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    // A folder in the file's place cannot be read, nor written over.
    fs::remove(file);
    fs::create_directory(file);
    std::ostringstream err;
    // Loading and saving differ here: a load that fails reports and goes on with the defaults,
    // while a save that fails throws.
    EXPECT_EQ(loadPlayerSettings(file, err).musicVolume, 100);
    EXPECT_NE(err.str().find("cannot be read"), std::string::npos) << err.str();
    EXPECT_THROW(savePlayerSettings(file, {}), std::runtime_error);

    std::ostringstream quiet;
    // A missing file is told apart from an unreadable one: the same default of 100, but nothing is
    // reported.
    EXPECT_EQ(loadPlayerSettings(dir.path() / "none.json", quiet).effectsVolume, 100);
    EXPECT_EQ(quiet.str(), "") << "a first run has no settings yet";
}

TEST(PlayerSettings, SavedBesideTheSaveKeepingWhatTheyDoNotKnow) {
    sbtest::TempDir dir;
    // The settings path swaps the save's file name for settings.json in the same folder. A store
    // in memory has no folder, so its path comes back empty.
    const fs::path file = playerSettingsPath(dir / "data/stompball/progress.db");
    EXPECT_EQ(file, dir.path() / "data/stompball/settings.json");
    EXPECT_TRUE(playerSettingsPath(":memory:").empty());

    std::ostringstream err;
    // Nothing in the test creates data/stompball, and the stream in write cannot create folders,
    // so the steps below rely on this call having made it while saving the 35.
    PlayerSettings s = playerSettingsForRun(file, 35, std::nullopt, err);
    EXPECT_EQ(s.musicVolume, 35);
    EXPECT_EQ(err.str(), "");
    // The language key has no field in PlayerSettings, so it survives only if saving changes the
    // existing object instead of writing a new one.
    write(file, "{\"music_volume\": 35, \"language\": \"fr\"}");
    // Zero is a volume that was given, not a missing one, so it must be stored. The nullopt for
    // the music leaves the 35 in the file as it was.
    playerSettingsForRun(file, std::nullopt, 0, err);
    s = loadPlayerSettings(file, err);
    EXPECT_EQ(s.musicVolume, 35);
    EXPECT_EQ(s.effectsVolume, 0);
    EXPECT_NE(sbtest::readBytes(file).find("\"language\": \"fr\""), std::string::npos);
    // No file with the .new ending may stay beside the settings once a save is done.
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

TEST(PlayerSettings, VolumesScaleMusicAndEffectsUnderTheSoundSwitch) {
    Audio audio;
    VolumeSink sink;
    audio.setSink(&sink);
    // Music comes first, then effects, in percent: 50 and 20 become the factors 0.5 and 0.2.
    applyPlayerSettings({50, 20}, audio);
    // The sink's address merely fills the last argument, as VolumeSink ignores the source it is
    // handed. The clip's own 0.6 times 0.5 gives the 0.3 expected below.
    audio.play("menu_music", 0.6f, true, &sink);
    audio.play("jump", 1.f, false, &sink);
    audio.play("log_roll", 1.f, true, &sink);  // a looping effect
    ASSERT_EQ(sink.started.size(), 3u);
    EXPECT_FLOAT_EQ(sink.started[0].second, 0.3f);
    EXPECT_FLOAT_EQ(sink.started[1].second, 0.2f);
    // Looping does not make a clip music: log_roll loops just as menu_music does, yet it is scaled
    // by the effects' 0.2.
    EXPECT_FLOAT_EQ(sink.started[2].second, 0.2f);
    // The switch mutes everything while off and gives the volumes back on.
    audio.setMasterVolume(0);
    EXPECT_EQ(sink.master, 0);
    audio.setMasterVolume(1);
    EXPECT_EQ(sink.master, 1);
    // The switch reaches the sink as a separate master value, so turning it off and on must leave
    // the music factor at 0.5.
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.5f);
}

TEST(PlayerSettings, VolumeOptionsAreKeptForLaterRunsAndTheSaveIsUntouched) {
    sbtest::TempDir dir;
    const std::string store = dir / "progress.db";
    // Starting from a broken file shows that a run reports it, still ends with 0, and replaces it
    // with settings that can be read.
    write(dir.path() / "settings.json", "not settings");
    // The arguments without volumes are kept apart, so the second run below has nothing but the
    // file to take its volumes from.
    const std::vector<std::string> run = {"--headless", "--scene", "clevel1", "--frames", "2", "--store", store};
    std::ostringstream out, err;
    std::vector<std::string> args = run;
    args.insert(args.end(), {"--music-volume", "25", "--effects-volume", "70"});
    ASSERT_EQ(runMain(args, out, err), 0) << err.str();
    EXPECT_NE(err.str().find("is not JSON"), std::string::npos) << err.str();
    ASSERT_TRUE(fs::exists(store));

    std::ostringstream err2;
    PlayerSettings s = loadPlayerSettings(dir.path() / "settings.json", err2);
    EXPECT_EQ(s.musicVolume, 25);
    EXPECT_EQ(s.effectsVolume, 70);
    EXPECT_EQ(err2.str(), "");
    // This run reads the file the first one wrote. An empty err2 shows that the broken text is
    // gone and that the stored settings load without complaint.
    ASSERT_EQ(runMain(run, out, err2), 0) << err2.str();
    EXPECT_EQ(err2.str(), "");
}
