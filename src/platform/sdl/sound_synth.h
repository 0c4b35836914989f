#pragma once
// The game's sounds, synthesised: effects (jump, push, die, star, complete,
// checkpoint, stomp, click, bomb, ...) and two short music loops.
#include <cstdint>
#include <string>
#include <vector>

namespace sb::sdl {

constexpr int kSampleRate = 44100;

// The sound a clip name stands for: a known effect, a word found in the name
// ("bigbomb" sounds like "bomb"), or a short blip pitched by the name.
std::string soundFor(const std::string& clip);
bool isMusic(const std::string& clip);

// Mono samples at kSampleRate, -1..1.
std::vector<float> synthesize(const std::string& clip);

}  // namespace sb::sdl
