#pragma once
// The stompball command line and the headless runner.
#include <cstdint>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/install_paths.h"

namespace sb {

struct RunOptions {
    enum class Mode { Play, Headless, Check, ListComponents, DescribeComponents, DrawPrefabs, Help, Version } mode = Mode::Play;
    std::string scene;            // empty: the first scene of the build list; NAME.tmj: that map file
    std::vector<std::string> checkFiles;  // check FILE...: those maps alone
    std::optional<double> seconds;
    std::optional<uint64_t> frames;
    std::string replay, record;
    std::string store;            // empty: the user's save file
    std::string assets;           // empty: the game's data folder
    uint32_t seed = 12345;
    std::optional<int> musicVolume, effectsVolume;  // percent; given: stored in the player's settings
    // Front-end settings, read by the windowed game.
    std::string screenshotDir;
    uint64_t screenshotEvery = 0;
    bool fullscreen = false;
    std::pair<int, int> window{1280, 720};  // the window's size in pixels
    bool showAdverts = false;  // draw the advert stand-in's placeholders, to check layouts
    std::string pictureDir;       // --draw-prefabs DIR
};

// Throws std::invalid_argument with a message for the user on bad arguments.
RunOptions parseArgs(const std::vector<std::string>& args);
std::string usage();

// Runs a scene without a window and returns the summary; throws
// std::runtime_error (bad replay, bad scene) with a message naming the file.
nlohmann::json runHeadless(const RunOptions& opt, std::ostream& err = std::cerr);

// Entry point used by main(); returns the exit code.
int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sb
