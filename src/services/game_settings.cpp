/*
 * Reads the settings strictly and keeps one result per data folder. load() starts from the
 * defaults and overwrites only the links given, throwing at the first bad entry; of() catches that
 * and holds its lock through lookup, load and insert, so two threads cannot load the same folder
 * twice.
 */
#include "services/game_settings.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/bounded_read.h"
#include "platform/json_text.h"
#include "platform/services.h"
#include "platform/world.h"

GameSettings GameSettings::load(const std::filesystem::path& file) {
    GameSettings s;
    const std::string name = file.string();
    if (!std::filesystem::exists(file)) return s;
    nlohmann::json j;
    try {
        j = sb::parseJsonText(sb::readAtMost(name, kMaxBytes, "settings"));
    } catch (const sb::JsonTextError& e) {
        throw std::runtime_error(name + ": not valid JSON: " + e.what());
    }
    if (!j.is_object()) throw std::runtime_error(name + ": expected a JSON object");
    for (auto& [key, value] : j.items())
        if (key != "links") throw std::runtime_error(name + ": \"" + key + "\" is not a setting");
    if (!j.contains("links")) return s;
    const auto& links = j["links"];
    if (!links.is_object()) throw std::runtime_error(name + ": links must be an object");
    // Maps each JSON key to the member it fills; a new link needs a row here as well as a field,
    // or its key is refused below.
    const std::pair<const char*, std::string GameSettings::*> known[] = {
        {"privacy_policy", &GameSettings::privacyPolicy},
        {"store_app", &GameSettings::storeApp},
        {"store_web", &GameSettings::storeWeb},
        {"other_game", &GameSettings::otherGame},
    };
    for (auto& [key, value] : links.items()) {
        std::string GameSettings::*member = nullptr;
        for (auto& [k, m] : known)
            if (key == k) member = m;
        const std::string where = name + ": links." + key;
        if (!member) throw std::runtime_error(where + " is not a setting");
        if (!value.is_string()) throw std::runtime_error(where + " must be text");
        std::string url = value.get<std::string>();
        if (!sb::isWebAddress(url)) throw std::runtime_error(where + " must be an http or https address");
        s.*member = std::move(url);
    }
    return s;
}

const GameSettings& GameSettings::of(const sb::World& world) {
    // Entries are not erased here, and std::map leaves its elements in place as others are added,
    // so returned references stay valid.
    static std::mutex m;
    static std::map<std::string, GameSettings> byFolder;
    std::lock_guard lock(m);
    const std::string folder = world.dataFolder();
    auto it = byFolder.find(folder);
    if (it != byFolder.end()) return it->second;
    GameSettings s;
    if (!folder.empty()) {
        try {
            // The assignment happens only if load() returns. A file with a good store_app and a
            // bad store_web therefore yields all the defaults, not a mixture, and that result is
            // cached too.
            s = load(std::filesystem::path(folder) / "settings.json");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "stompball: %s; using the built-in settings\n", e.what());
        }
    }
    return byFolder.emplace(folder, std::move(s)).first->second;
}
