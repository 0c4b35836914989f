/*
 * Reads, corrects and stores the two volumes, and hands them to the audio as fractions. A run goes
 * through playerSettingsForRun, which loads the file, lays the command line's volumes over it and
 * saves only if one was given. An empty path means there is no file: loading gives the defaults
 * and saving does nothing.
 */
#include "app/player_settings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/audio.h"

namespace sb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMusic = "music_volume";
constexpr const char* kEffects = "effects_volume";

// The file's JSON object; a missing file is an empty one. Throws with the
// reason when the file cannot be read or holds no object.
nlohmann::json readObject(const fs::path& file) {
    std::error_code ec;
    // A missing path may set ec as well, so not_found has to be tested before ec; otherwise a
    // first run would be reported as an error.
    const fs::file_type type = fs::status(file, ec).type();
    if (type == fs::file_type::not_found) return nlohmann::json::object();
    if (ec) throw std::runtime_error("cannot be read (" + ec.message() + ")");
    if (type != fs::file_type::regular) throw std::runtime_error("cannot be read: it is not a file");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) throw std::runtime_error("cannot be read");
    // The false turns off parse exceptions; bad text, an empty file included, comes back as a
    // discarded value.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) throw std::runtime_error("is not JSON");
    if (!j.is_object()) throw std::runtime_error("is not a JSON object");
    return j;
}

}  // namespace

fs::path playerSettingsPath(const std::string& storePath) {
    if (storePath == ":memory:") return {};
    return fs::path(storePath).parent_path() / "settings.json";
}

PlayerSettings loadPlayerSettings(const fs::path& file, std::ostream& err) {
    PlayerSettings s;
    if (file.empty()) return s;
    nlohmann::json j;
    try {
        j = readObject(file);
    } catch (const std::exception& e) {
        err << "stompball: settings file " << file.string() << " " << e.what() << "; using the default volumes\n";
        return s;
    }
    // Each volume is judged alone, so a bad one keeps its default while the other is still taken.
    for (auto [key, field] : {std::pair{kMusic, &s.musicVolume}, std::pair{kEffects, &s.effectsVolume}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        // The range is tested before rounding: 79.6 becomes 80, but 100.2 is refused.
        if (it->is_number() && *it >= 0 && *it <= 100) *field = static_cast<int>(it->get<double>() + 0.5);
        else err << "stompball: settings file " << file.string() << ": " << key << " should be 0 to 100, got "
                 << it->dump() << "; using " << *field << "\n";
    }
    return s;
}

void savePlayerSettings(const fs::path& file, const PlayerSettings& s) {
    if (file.empty()) return;
    nlohmann::json j;
    try {
        // The file is read again so that its other keys are written back with the new volumes.
        j = readObject(file);
    } catch (const std::exception&) {
        j = nlohmann::json::object();  // reported when read; replaced whole
    }
    j[kMusic] = s.musicVolume;
    j[kEffects] = s.effectsVolume;
    std::error_code ec;
    // A failure here is not tested, since opening the file below then fails and throws.
    fs::create_directories(file.parent_path(), ec);
    const fs::path fresh = file.string() + ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << "\n";
        // Closed before the test so that an error in the last flush is seen before the old file is
        // replaced.
        out.close();
        if (!out) throw std::runtime_error("cannot write the settings file " + fresh.string());
    }
    fs::rename(fresh, file, ec);
    if (ec) {
        fs::remove(fresh, ec);
        throw std::runtime_error("cannot write the settings file " + file.string());
    }
}

PlayerSettings playerSettingsForRun(const fs::path& file, std::optional<int> musicVolume,
                                    std::optional<int> effectsVolume, std::ostream& err) {
    PlayerSettings s = loadPlayerSettings(file, err);
    if (!musicVolume && !effectsVolume) return s;
    // With 80 and 100 in the file and only 30 given for music, 30 and 100 are saved.
    if (musicVolume) s.musicVolume = *musicVolume;
    if (effectsVolume) s.effectsVolume = *effectsVolume;
    try {
        savePlayerSettings(file, s);
    } catch (const std::runtime_error& e) {
        err << "stompball: " << e.what() << "; the volumes hold for this run only\n";
    }
    return s;
}

void applyPlayerSettings(const PlayerSettings& s, Audio& audio) {
    audio.setVolumes(s.musicVolume / 100.f, s.effectsVolume / 100.f);
}

}  // namespace sb
