/*
 * Builds sounds as sums of generated tones and filtered noise, without sample files. soundFor
 * lower-cases a clip name and reduces it to a key: one of two tunes, a known effect, or a blip
 * that carries the name. synthesize turns that key into a Wave through music, effect or a hashed
 * pitch, and clamps the samples last. Nothing is kept between calls and the noise starts from a
 * fixed seed, so the same name gives the same samples each time.
 */
#include "platform/sdl/sound_synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace sb::sdl {

namespace {

constexpr float kPi = 3.14159265f;

// A mono buffer that starts silent; tone and noise add into it, so overlapping sounds mix.
struct Wave {
    std::vector<float> s;
    explicit Wave(float seconds) : s(static_cast<std::size_t>(seconds * kSampleRate), 0.f) {}
    float seconds() const { return static_cast<float>(s.size()) / kSampleRate; }
};

// A tone whose pitch slides from f0 to f1, with an attack-decay envelope.
// shape: 0 sine, 1 square, 2 triangle, 3 saw.
void tone(Wave& w, float start, float length, float f0, float f1, float gain, int shape, float decay = 4) {
    std::size_t a = static_cast<std::size_t>(start * kSampleRate);
    std::size_t n = static_cast<std::size_t>(length * kSampleRate);
    double phase = 0;
    // Samples that would fall past the end of the buffer are dropped, so a tone may be longer than
    // the room left for it.
    for (std::size_t i = 0; i < n && a + i < w.s.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float f = f0 + (f1 - f0) * (t / length);
        // Phase counts cycles, not radians, and is summed sample by sample. That keeps the
        // waveform continuous while the pitch slides.
        phase += f / kSampleRate;
        float p = static_cast<float>(phase - std::floor(phase));
        float v = shape == 0 ? std::sin(2 * kPi * p)
                : shape == 1 ? (p < 0.5f ? 0.6f : -0.6f)
                : shape == 2 ? 4 * std::fabs(p - 0.5f) - 1
                             : 2 * p - 1;
        // A 5 ms ramp from zero avoids a click at the start. The exponential then falls to
        // exp(-decay) at the end of the tone: about 0.018 for decay 4, about 0.14 for decay 2.
        float env = std::min(1.f, t / 0.005f) * std::exp(-decay * t / length);
        w.s[a + i] += v * env * gain;
    }
}

// Noise with a decay but no attack ramp. A smaller lowpass gives a duller and quieter sound.
void noise(Wave& w, float start, float length, float gain, float decay, float lowpass) {
    std::size_t a = static_cast<std::size_t>(start * kSampleRate);
    std::size_t n = static_cast<std::size_t>(length * kSampleRate);
    uint32_t x = 22222;
    float y = 0;
    for (std::size_t i = 0; i < n && a + i < w.s.size(); ++i) {
        x = x * 1664525u + 1013904223u;
        // The top 24 bits give 0 to just under 2 after the division, so r lies in -1..1.
        float r = (static_cast<float>(x >> 8) / 8388608.f) - 1;
        // One-pole low-pass filter: y moves the fraction lowpass of the way to each new random
        // value.
        y += lowpass * (r - y);
        float t = static_cast<float>(i) / kSampleRate;
        w.s[a + i] += y * gain * std::exp(-decay * t / length);
    }
}

// Equal temperament: 12 semitones double the frequency, so note(12) is 880 Hz and note(3) about
// 523 Hz.
float note(int semitonesFromA4) { return 440.f * std::pow(2.f, semitonesFromA4 / 12.f); }

Wave effect(const std::string& name) {
    if (name == "jump") { Wave w(0.22f); tone(w, 0, 0.22f, 300, 820, 0.5f, 1, 3); return w; }
    if (name == "push") { Wave w(0.3f); tone(w, 0, 0.3f, 160, 60, 0.7f, 0, 3); noise(w, 0, 0.1f, 0.4f, 5, 0.3f); return w; }
    if (name == "die") {
        Wave w(0.9f);
        // Each falling step starts 0.2 s after the last but lasts 0.26 s, so neighbours overlap.
        // The fourth ends at 0.86 s, inside the 0.9 s buffer.
        for (int k = 0; k < 4; ++k) tone(w, k * 0.2f, 0.26f, note(-2 - k * 3), note(-4 - k * 3), 0.45f, 3, 2);
        return w;
    }
    if (name == "star") {
        Wave w(0.35f);
        tone(w, 0, 0.12f, note(15), note(15), 0.35f, 0, 3);
        tone(w, 0.08f, 0.25f, note(22), note(22), 0.35f, 0, 3);
        return w;
    }
    if (name == "complete") {
        Wave w(1.3f);
        const int steps[] = {3, 7, 10, 15};
        for (int k = 0; k < 4; ++k) tone(w, k * 0.14f, k == 3 ? 0.7f : 0.16f, note(steps[k]), note(steps[k]), 0.35f, 1, 2);
        return w;
    }
    if (name == "checkpoint") {
        Wave w(0.6f);
        tone(w, 0, 0.25f, note(10), note(10), 0.4f, 2, 2);
        tone(w, 0.15f, 0.45f, note(17), note(17), 0.4f, 2, 2);
        return w;
    }
    if (name == "stomp") { Wave w(0.25f); tone(w, 0, 0.25f, 520, 140, 0.55f, 2, 2); noise(w, 0, 0.05f, 0.3f, 4, 0.5f); return w; }
    if (name == "click") { Wave w(0.05f); tone(w, 0, 0.05f, 1400, 900, 0.35f, 0, 6); return w; }
    if (name == "bomb") { Wave w(0.9f); noise(w, 0, 0.9f, 0.9f, 4, 0.08f); tone(w, 0, 0.5f, 90, 30, 0.6f, 0, 3); return w; }
    if (name == "hurt") { Wave w(0.3f); tone(w, 0, 0.3f, 420, 200, 0.45f, 3, 2); return w; }
    if (name == "zombie") {
        Wave w(0.6f);
        for (std::size_t i = 0; i < w.s.size(); ++i) {
            float t = static_cast<float>(i) / kSampleRate;
            float f = 95 + 12 * std::sin(2 * kPi * 7 * t);
            // The half-sine over 0.6 s starts and ends at zero, so the growl fades in and out. It
            // must match the length of the buffer.
            w.s[i] = 0.4f * std::sin(2 * kPi * f * t) * std::sin(kPi * t / 0.6f) +
                     0.15f * std::sin(2 * kPi * 2.03f * f * t) * std::sin(kPi * t / 0.6f);
        }
        return w;
    }
    if (name == "door") { Wave w(0.5f); noise(w, 0, 0.5f, 0.5f, 1.5f, 0.05f); tone(w, 0, 0.5f, 70, 90, 0.3f, 3, 1); return w; }
    if (name == "spring") { Wave w(0.4f); tone(w, 0, 0.4f, 200, 600, 0.5f, 0, 2); tone(w, 0, 0.4f, 205, 610, 0.2f, 2, 2); return w; }
    if (name == "coin") { Wave w(0.2f); tone(w, 0, 0.06f, note(19), note(19), 0.3f, 1, 1); tone(w, 0.06f, 0.14f, note(24), note(24), 0.3f, 1, 3); return w; }
    if (name == "break") { Wave w(0.4f); noise(w, 0, 0.4f, 0.7f, 5, 0.4f); return w; }
    return Wave(0.05f);
}

// A loop of 8 bars: a melody over a bass line; `calm` is the slower tune.
Wave music(bool calm) {
    // The 32 beats last 12.8 s in the calm tune and 8 s in the other.
    const float beat = calm ? 0.4f : 0.25f;
    const int bars = 8, perBar = 4;
    Wave w(beat * bars * perBar);
    const int bass[8] = {-21, -21, -16, -16, -18, -18, -23, -19};
    const int lead[2][16] = {{3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 12, 10, 7, 5},
                             {0, 3, 7, 3, 2, 5, 8, 5, 0, 3, 7, 10, 8, 7, 3, 2}};
    for (int bar = 0; bar < bars; ++bar) {
        for (int b = 0; b < perBar; ++b) {
            float t = (bar * perBar + b) * beat;
            tone(w, t, beat * 0.9f, note(bass[bar]), note(bass[bar]), 0.28f, 2, 3);
            if (!calm && b % 2 == 1) noise(w, t, 0.05f, 0.12f, 6, 0.6f);
        }
        // Two lead notes a bar, two beats apart, use up the 16 entries in exactly 8 bars. The last
        // one starts at beat 30 and ends at 31.8, before the loop comes round.
        for (int h = 0; h < 2; ++h) {
            int n = lead[calm ? 1 : 0][(bar * 2 + h) % 16];
            tone(w, bar * perBar * beat + h * 2 * beat, beat * 1.8f, note(n), note(n), 0.18f, calm ? 0 : 1, 2.5f);
        }
    }
    return w;
}

std::string lower(const std::string& s) {
    std::string out;
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool isMusic(const std::string& clip) {
    std::string s = lower(clip);
    for (const char* w : {"music", "audios", "theme", "song", "loop"})
        if (s.find(w) != std::string::npos) return true;
    return false;
}

std::string soundFor(const std::string& clip) {
    std::string s = lower(clip);
    // Music is tested before the word table, so "jumploop" is music and not a jump. A match also
    // means that s is not empty, which s.back() needs. A name without a final digit gets the
    // lively tune.
    if (isMusic(s)) {
        // Even-numbered players ("music2") get the calm tune.
        bool even = std::isdigit(static_cast<unsigned char>(s.back())) && (s.back() - '0') % 2 == 0;
        return even ? "music:calm" : "music:lively";
    }
    struct Word { const char* word; const char* sound; };
    // The first entry in table order wins, wherever its word stands in the name: "jumppad" gives
    // "jump" and not "spring". Each sound on the right needs a branch of that name in effect, or
    // it comes out silent.
    static const Word words[] = {
        {"jump", "jump"},     {"push", "push"},         {"hit", "push"},      {"die", "die"},
        {"dead", "die"},      {"death", "die"},         {"lose", "die"},      {"star", "star"},
        {"complete", "complete"}, {"win", "complete"},  {"finish", "complete"}, {"check", "checkpoint"},
        {"flag", "checkpoint"}, {"stomp", "stomp"},     {"squash", "stomp"},  {"des", "stomp"},
        {"click", "click"},   {"button", "click"},      {"tap", "click"},     {"bomb", "bomb"},
        {"blast", "bomb"},    {"explo", "bomb"},        {"boom", "bomb"},     {"hurt", "hurt"},
        {"ouch", "hurt"},     {"zvoice", "zombie"},     {"zom", "zombie"},    {"voice", "zombie"},
        {"door", "door"},     {"gate", "door"},         {"pad", "spring"},    {"spring", "spring"},
        {"launch", "spring"}, {"coin", "coin"},         {"pick", "coin"},     {"break", "break"},
        {"crack", "break"},
    };
    for (const Word& w : words)
        if (s.find(w.word) != std::string::npos) return w.sound;
    // The name stays in the key so that synthesize can derive a pitch from it.
    return "blip:" + s;
}

std::vector<float> synthesize(const std::string& clip) {
    std::string sound = soundFor(clip);
    Wave w(0.1f);
    if (sound == "music:calm") w = music(true);
    else if (sound == "music:lively") w = music(false);
    else if (sound.rfind("blip:", 0) == 0) {
        // An FNV-1a hash of the key picks a starting pitch from 300 to 1199 Hz, and the blip
        // slides up by 30 percent. Names that differ only in case sound alike, because the key is
        // already lower-case.
        uint32_t h = 2166136261u;
        for (unsigned char c : sound) h = (h ^ c) * 16777619u;
        w = Wave(0.12f);
        float f = 300 + static_cast<float>(h % 900);
        tone(w, 0, 0.12f, f, f * 1.3f, 0.35f, 2, 3);
    } else {
        w = effect(sound);
    }
    // Mixed parts can add up to more than 1, as the noise and tone of "bomb" may, so the range is
    // enforced here.
    for (float& v : w.s) v = std::clamp(v, -1.f, 1.f);
    // The move is needed because s is a member of w, and a plain return would copy the samples.
    return std::move(w.s);
}

}  // namespace sb::sdl
