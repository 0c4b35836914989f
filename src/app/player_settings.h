#pragma once
// The player's own settings, kept beside the save as settings.json, apart
// from the game's shipped data: the music and effects volumes, in percent.
//   {"music_volume": 80, "effects_volume": 100}
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace sb {

class Audio;

struct PlayerSettings {
    int musicVolume = 100;
    int effectsVolume = 100;
};

// settings.json in the save's folder; empty for a save kept in memory.
std::filesystem::path playerSettingsPath(const std::string& storePath);

// A missing file gives the defaults. A file that cannot be read or is not
// settings is reported on `err` and gives the defaults for what it lacks.
PlayerSettings loadPlayerSettings(const std::filesystem::path& file, std::ostream& err);

// Writes the file whole (a new file renamed over the old), keeping keys it
// does not know; throws std::runtime_error naming the file.
void savePlayerSettings(const std::filesystem::path& file, const PlayerSettings& s);

// A run's settings: the file's, with volumes given on the command line put in
// their place and saved (a failure to save is reported, the run goes on).
PlayerSettings playerSettingsForRun(const std::filesystem::path& file, std::optional<int> musicVolume,
                                    std::optional<int> effectsVolume, std::ostream& err);

void applyPlayerSettings(const PlayerSettings& s, Audio& audio);

}  // namespace sb
