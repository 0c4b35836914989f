#pragma once
// A small synthesiser for clips made in code: tones with a pitch slide and
// an attack-decay envelope, filtered noise, notes by semitone. The game's
// recipes (which clip sounds how) build on it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio.h"

namespace sb::synth {

// Mono samples at kSampleRate; parts are added into it.
struct Wave {
    std::vector<float> s;
    explicit Wave(float seconds) : s(static_cast<std::size_t>(seconds * kSampleRate), 0.f) {}
    float seconds() const { return static_cast<float>(s.size()) / kSampleRate; }
};

enum class Shape { Sine, Square, Triangle, Saw };

// A tone from `start` for `length` seconds whose pitch slides from f0 to f1 Hz.
void tone(Wave& w, float start, float length, float f0, float f1, float gain, Shape shape, float decay = 4);
// Noise through a one-pole low-pass (`lowpass` 0..1, higher is brighter).
void noise(Wave& w, float start, float length, float gain, float decay, float lowpass);
// The frequency `semitones` above (below) A4.
float note(int semitones);

}  // namespace sb::synth
