/*
 * Mixes generated sound into a Wave by adding to its samples, so overlapping calls sum and their
 * gains add up. Times in seconds become sample indexes, and whatever runs past the end of the
 * buffer is dropped.
 */
#include "platform/synth.h"

#include <algorithm>
#include <cmath>

namespace sb::synth {

namespace {
constexpr float kPi = 3.14159265f;
}

void tone(Wave& w, float start, float length, float f0, float f1, float gain, Shape shape, float decay) {
    std::size_t a = static_cast<std::size_t>(start * kSampleRate);
    std::size_t n = static_cast<std::size_t>(length * kSampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < n && a + i < w.s.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float f = f0 + (f1 - f0) * (t / length);
        // Adding up the phase keeps the waveform continuous while the pitch slides.
        phase += f / kSampleRate;
        float p = static_cast<float>(phase - std::floor(phase));
        float v = shape == Shape::Sine     ? std::sin(2 * kPi * p)
                : shape == Shape::Square   ? (p < 0.5f ? 0.6f : -0.6f)
                : shape == Shape::Triangle ? 4 * std::fabs(p - 0.5f) - 1
                                           : 2 * p - 1;
        // A 5 ms ramp avoids a click at the start; the default decay of 4 leaves about 2% at the
        // end.
        float env = std::min(1.f, t / 0.005f) * std::exp(-decay * t / length);
        w.s[a + i] += v * env * gain;
    }
}

void noise(Wave& w, float start, float length, float gain, float decay, float lowpass) {
    std::size_t a = static_cast<std::size_t>(start * kSampleRate);
    std::size_t n = static_cast<std::size_t>(length * kSampleRate);
    // The fixed seed makes equal calls give equal noise.
    uint32_t x = 22222;
    float y = 0;
    for (std::size_t i = 0; i < n && a + i < w.s.size(); ++i) {
        x = x * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 to just under 2, shifted to -1..1.
        float r = (static_cast<float>(x >> 8) / 8388608.f) - 1;
        y += lowpass * (r - y);
        float t = static_cast<float>(i) / kSampleRate;
        w.s[a + i] += y * gain * std::exp(-decay * t / length);
    }
}

float note(int semitones) { return 440.f * std::pow(2.f, semitones / 12.f); }

}  // namespace sb::synth
