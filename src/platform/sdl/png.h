#pragma once
// A small PNG writer for screenshots (8-bit RGBA, zlib-compressed).
#include <cstdint>
#include <string>
#include <vector>

namespace sb::sdl {

// The PNG file bytes of an RGBA image; `pitch` is bytes per source row.
std::vector<uint8_t> encodePng(int width, int height, const uint8_t* rgba, int pitch);
// Writes the image to `path`; false (with `error` set) when it cannot.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, int pitch, std::string* error = nullptr);

}  // namespace sb::sdl
