#pragma once
// Where the program finds what it ships with, from its own place on disk: in
// a build folder its assets and window module lie beside it; installed, they
// lie under its prefix (share/stompball/assets, lib/stompball).
#include <filesystem>
#include <string>
#include <vector>

namespace sb {

// The folder of the running program; empty when the system does not say.
std::filesystem::path programDir();

// $STOMPBALL_ASSETS, else the installed assets, else the build folder's.
// When neither is there, the installed place, for the error to name.
std::string defaultAssetDir();

// Where a module the program loads may be, in the order to try.
std::vector<std::filesystem::path> modulePlaces(const std::string& file);

}  // namespace sb
