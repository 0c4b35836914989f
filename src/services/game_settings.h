#pragma once
// The game's settings file (settings.json in the data folder): the outside
// addresses the menus open. A missing file or key keeps the default; a bad
// value is an error naming the file and the key.
//
//   {"links": {"privacy_policy": "https://...", "store_app": "https://...",
//              "store_web": "https://...", "other_game": "https://..."}}
#include <cstddef>
#include <filesystem>
#include <string>

namespace sb {
class World;
}

class GameSettings {
public:
    std::string privacyPolicy = "https://www.example.com/stompball/privacy";
    std::string storeApp = "https://www.example.com/store/app/stompball";    // this game's page in the store app
    std::string storeWeb = "https://www.example.com/store/web/stompball";    // this game's store web page
    std::string otherGame = "https://www.example.com/store/web/rollingbrick"; // another game of ours

    static constexpr std::size_t kMaxBytes = 1u << 20;
    // Throws std::runtime_error naming the file (and the key) on a bad file:
    // one past kMaxBytes or nested deeper than any data file may be is refused.
    static GameSettings load(const std::filesystem::path& file);
    // settings.json of the world's data folder, read once per folder. A bad
    // file is reported on stderr and the defaults used.
    static const GameSettings& of(const sb::World& world);
};
