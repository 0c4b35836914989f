/*
 * Turns a clip name into samples in two stages. soundFor() lowers the name and sorts it into a
 * track, an effect or a blip; synthesize() then renders that result through music(), effect() or a
 * hashed tone and clamps it. Effects and blips are kept in a map for later calls, while tracks are
 * rendered anew on each request. A static initialiser hands synthesize() and isMusic() to the
 * mixer, and prepareEffect() fills the same map ahead of need.
 */
#include "presentation/sounds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>

#include "platform/synth.h"

namespace sounds {

namespace {

using sb::kSampleRate;
using sb::synth::note;
using sb::synth::noise;
using sb::synth::Shape;
using sb::synth::tone;
using sb::synth::Wave;

constexpr float kPi = 3.14159265f;

// Compares whole names, so it expects the sound names of kWords, not raw clip names. In each
// branch the Wave's length covers the latest start plus duration, which a change of timing has to
// keep. A name with no branch gets 0.05 s with nothing drawn into it.
Wave effect(const std::string& name) {
    if (name == "jump") { Wave w(0.22f); tone(w, 0, 0.22f, 300, 820, 0.5f, Shape::Square, 3); return w; }
    if (name == "push") { Wave w(0.3f); tone(w, 0, 0.3f, 160, 60, 0.7f, Shape::Sine, 3); noise(w, 0, 0.1f, 0.4f, 5, 0.3f); return w; }
    if (name == "die") {
        Wave w(0.9f);
        // The notes start at 0, 0.2, 0.4 and 0.6 s and last 0.26 s, so neighbours overlap by 0.06
        // s and the last ends at 0.86 s. Each slides down two semitones and starts three below the
        // start of the one before.
        for (int k = 0; k < 4; ++k) tone(w, k * 0.2f, 0.26f, note(-2 - k * 3), note(-4 - k * 3), 0.45f, Shape::Saw, 2);
        return w;
    }
    if (name == "star") {
        Wave w(0.35f);
        tone(w, 0, 0.12f, note(15), note(15), 0.35f, Shape::Sine, 3);
        tone(w, 0.08f, 0.25f, note(22), note(22), 0.35f, Shape::Sine, 3);
        return w;
    }
    if (name == "complete") {
        Wave w(1.3f);
        const int steps[] = {3, 7, 10, 15};
        // The first three notes last 0.16 s at 0.14 s spacing, a slight overlap; the fourth starts
        // at 0.42 s and rings until 1.12 s.
        for (int k = 0; k < 4; ++k)
            tone(w, k * 0.14f, k == 3 ? 0.7f : 0.16f, note(steps[k]), note(steps[k]), 0.35f, Shape::Square, 2);
        return w;
    }
    // The rating's stars at a level's end: one rising note each.
    if (name.rfind("rating", 0) == 0 && name.size() == 7) {
        // The length test above makes index 6 valid. "rating2" gives k = 1, so notes 19 and 31:
        // the quieter tone sits an octave above the main one.
        const int k = name[6] - '1';
        Wave w(0.45f);
        tone(w, 0, 0.4f, note(15 + 4 * k), note(15 + 4 * k), 0.35f, Shape::Triangle, 2);
        tone(w, 0.05f, 0.35f, note(27 + 4 * k), note(27 + 4 * k), 0.15f, Shape::Sine, 3);
        return w;
    }
    if (name == "checkpoint") {
        Wave w(0.6f);
        tone(w, 0, 0.25f, note(10), note(10), 0.4f, Shape::Triangle, 2);
        tone(w, 0.15f, 0.45f, note(17), note(17), 0.4f, Shape::Triangle, 2);
        return w;
    }
    if (name == "stomp") { Wave w(0.25f); tone(w, 0, 0.25f, 520, 140, 0.55f, Shape::Triangle, 2); noise(w, 0, 0.05f, 0.3f, 4, 0.5f); return w; }
    if (name == "click") { Wave w(0.05f); tone(w, 0, 0.05f, 1400, 900, 0.35f, Shape::Sine, 6); return w; }
    if (name == "bomb") { Wave w(0.9f); noise(w, 0, 0.9f, 0.9f, 4, 0.08f); tone(w, 0, 0.5f, 90, 30, 0.6f, Shape::Sine, 3); return w; }
    if (name == "fuse") {  // a burning fuse: a hiss under quick ticks
        Wave w(1.2f);
        noise(w, 0, 1.2f, 0.12f, 8, 0.9f);
        for (int k = 0; k < 6; ++k) tone(w, k * 0.2f, 0.03f, 2200, 1800, 0.35f, Shape::Square, 8);
        return w;
    }
    if (name == "switch") {  // a plate pressed down: a click and a thud
        Wave w(0.18f);
        tone(w, 0, 0.03f, 1600, 1100, 0.35f, Shape::Square, 6);
        tone(w, 0.02f, 0.16f, 180, 90, 0.5f, Shape::Sine, 3);
        return w;
    }
    if (name == "hurt") { Wave w(0.3f); tone(w, 0, 0.3f, 420, 200, 0.45f, Shape::Saw, 2); return w; }
    if (name == "zombie") {
        Wave w(0.6f);
        // Written sample by sample, with a pitch that wavers seven times a second. The sin(kPi * t
        // / 0.6f) factor is 0 at the start, 1 at 0.3 s and close to 0 again at the end, so the
        // sound has no abrupt edge; its 0.6 has to match the wave's length.
        for (std::size_t i = 0; i < w.s.size(); ++i) {
            float t = static_cast<float>(i) / kSampleRate;
            float f = 95 + 12 * std::sin(2 * kPi * 7 * t);
            w.s[i] = 0.4f * std::sin(2 * kPi * f * t) * std::sin(kPi * t / 0.6f) +
                     0.15f * std::sin(2 * kPi * 2.03f * f * t) * std::sin(kPi * t / 0.6f);
        }
        return w;
    }
    if (name == "door") { Wave w(0.5f); noise(w, 0, 0.5f, 0.5f, 1.5f, 0.05f); tone(w, 0, 0.5f, 70, 90, 0.3f, Shape::Saw, 1); return w; }
    if (name == "spring") {
        Wave w(0.4f);
        tone(w, 0, 0.4f, 200, 600, 0.5f, Shape::Sine, 2);
        tone(w, 0, 0.4f, 205, 610, 0.2f, Shape::Triangle, 2);
        return w;
    }
    if (name == "coin") {
        Wave w(0.2f);
        tone(w, 0, 0.06f, note(19), note(19), 0.3f, Shape::Square, 1);
        tone(w, 0.06f, 0.14f, note(24), note(24), 0.3f, Shape::Square, 3);
        return w;
    }
    if (name == "unlock") {  // a gate's lock gives: a bright two-note chime over a click
        Wave w(0.45f);
        tone(w, 0, 0.03f, 2000, 1500, 0.3f, Shape::Square, 6);
        tone(w, 0.03f, 0.18f, note(12), note(12), 0.35f, Shape::Triangle, 3);
        tone(w, 0.15f, 0.3f, note(19), note(19), 0.35f, Shape::Triangle, 3);
        return w;
    }
    if (name == "lever") {  // a lever thrown and the lift's gear starting: a clack, then a ratchet
        Wave w(0.5f);
        tone(w, 0, 0.06f, 900, 300, 0.5f, Shape::Square, 5);
        for (int k = 0; k < 6; ++k) tone(w, 0.1f + k * 0.06f, 0.025f, 1300, 1000, 0.3f, Shape::Square, 8);
        tone(w, 0.08f, 0.4f, 80, 95, 0.25f, Shape::Saw, 2);
        return w;
    }
    if (name == "break") { Wave w(0.4f); noise(w, 0, 0.4f, 0.7f, 5, 0.4f); return w; }
    if (name == "orb") {  // an orb bursting: a bright pop falling away under a fizz
        Wave w(0.35f);
        tone(w, 0, 0.35f, 1200, 240, 0.45f, Shape::Sine, 3);
        noise(w, 0, 0.12f, 0.3f, 6, 0.6f);
        return w;
    }
    return Wave(0.05f);
}

// A loop of eight bars of four beats: a bass note a bar, two melody notes a
// bar, and a hi-hat on the off-beats when `drums`. Notes in semitones from A4.
struct Track {
    // Held without the "_music" ending: soundFor() compares the clip with name plus "_music" and
    // returns "music:" plus name, which synthesize() matches again.
    const char* name;
    float beat;                 // seconds
    std::array<int, 8> bass;
    std::array<int, 16> lead;
    Shape leadShape, bassShape;
    bool drums;
    bool kick;                  // a low thump on every beat
};

const Track kTracks[] = {
    {"menu", 0.25f, {-21, -21, -16, -16, -18, -18, -23, -19},
     {3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 12, 10, 7, 5}, Shape::Square, Shape::Triangle, true, false},
    {"select", 0.4f, {-21, -21, -16, -16, -18, -18, -23, -19},
     {0, 3, 7, 3, 2, 5, 8, 5, 0, 3, 7, 10, 8, 7, 3, 2}, Shape::Sine, Shape::Triangle, false, false},
    // Meadow: bright and bouncing.
    {"chapter1", 0.22f, {-24, -19, -17, -19, -24, -19, -17, -12},
     {3, 7, 10, 12, 10, 7, 5, 7, 3, 7, 10, 15, 14, 12, 10, 7}, Shape::Square, Shape::Triangle, true, false},
    // Desert at dusk: a slow minor sway.
    {"chapter2", 0.3f, {-22, -22, -17, -17, -15, -15, -17, -20},
     {2, 5, 9, 5, 7, 4, 2, 0, 2, 5, 9, 12, 10, 9, 5, 4}, Shape::Triangle, Shape::Sine, true, false},
    // Night: soft and long.
    {"chapter3", 0.42f, {-27, -24, -20, -22, -27, -24, -20, -15},
     {-3, 0, 4, 7, 4, 0, 2, -1, -3, 0, 4, 9, 7, 4, 2, 0}, Shape::Sine, Shape::Sine, false, false},
    // Ice: quick glassy steps.
    {"chapter4", 0.2f, {-19, -19, -14, -14, -16, -16, -21, -17},
     {10, 14, 17, 14, 12, 15, 19, 15, 10, 14, 17, 22, 19, 17, 14, 12}, Shape::Triangle, Shape::Triangle, true, false},
    // Boss: low, driving, a kick on every beat.
    {"boss", 0.18f, {-33, -33, -31, -31, -28, -28, -31, -34},
     {-9, -6, -2, -6, -9, -5, -2, 1, -9, -6, -2, 3, 1, -2, -6, -5}, Shape::Saw, Shape::Saw, true, true},
};

// The wave lasts 32 beats, 8 s at the menu's 0.25 s beat. A bar's bass note is struck again on
// every beat for 0.9 of it; melody notes enter on beats 0 and 2 of the bar for 1.8 beats, so the
// last ends at beat 31.8, inside the loop.
Wave music(const Track& k) {
    const int bars = 8, perBar = 4;
    Wave w(k.beat * bars * perBar);
    for (int bar = 0; bar < bars; ++bar) {
        for (int b = 0; b < perBar; ++b) {
            float t = (bar * perBar + b) * k.beat;
            tone(w, t, k.beat * 0.9f, note(k.bass[bar]), note(k.bass[bar]), 0.28f, k.bassShape, 3);
            if (k.drums && b % 2 == 1) noise(w, t, 0.05f, 0.12f, 6, 0.6f);
            if (k.kick) tone(w, t, 0.12f, 110, 40, 0.45f, Shape::Sine, 4);
        }
        for (int h = 0; h < 2; ++h) {
            int n = k.lead[(bar * 2 + h) % 16];
            tone(w, bar * perBar * k.beat + h * 2 * k.beat, k.beat * 1.8f, note(n), note(n), 0.18f, k.leadShape, 2.5f);
        }
    }
    return w;
}

std::string lower(const std::string& s) {
    std::string out;
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, and a plain char can be negative.
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Effects by a word their clip names hold.
struct Word { const char* word; const char* sound; };
// Searched from the top, and the first word found anywhere in the name wins, so order decides when
// a name holds several: "button_pop" gives click, as "button" stands before "pop". Short words
// reach far: "destroy" holds "des" and gives stomp.
const Word kWords[] = {
    {"rating1", "rating1"}, {"rating2", "rating2"}, {"rating3", "rating3"},
    {"jump", "jump"},     {"push", "push"},         {"hit", "push"},      {"die", "die"},
    {"dead", "die"},      {"death", "die"},         {"lose", "die"},      {"star", "star"},
    {"complete", "complete"}, {"win", "complete"},  {"finish", "complete"}, {"check", "checkpoint"},
    {"flag", "checkpoint"}, {"stomp", "stomp"},     {"squash", "stomp"},  {"des", "stomp"},
    {"click", "click"},   {"button", "click"},      {"tap", "click"},     {"bomb", "bomb"},
    {"blast", "bomb"},    {"explo", "bomb"},        {"boom", "bomb"},     {"hurt", "hurt"},
    {"ouch", "hurt"},     {"zvoice", "zombie"},     {"zom", "zombie"},    {"voice", "zombie"},
    {"door", "door"},     {"unlock", "unlock"},     {"gate", "unlock"},   {"lever", "lever"},
    {"lift", "lever"},    {"gear", "lever"},         {"pad", "spring"},    {"spring", "spring"},
    {"launch", "spring"}, {"coin", "coin"},         {"pick", "coin"},     {"break", "break"},
    {"crack", "break"},   {"fuse", "fuse"},         {"tick", "fuse"},     {"switch", "switch"},
    {"plate", "switch"},  {"orb", "orb"},         {"pop", "orb"},
};

// The mixer asks the game for every clip.
const bool registered = (sb::setClipSynth(&synthesize), sb::setMusicTest(&isMusic), true);

}  // namespace

std::string chapterTrack(int chapter) { return "chapter" + std::to_string(chapter) + "_music"; }

// Lowers the name itself, so callers may pass any case. A word anywhere in the name counts, and
// soundFor() asks here first, so "bomb_loop" is music and not a bomb.
bool isMusic(const std::string& clip) {
    std::string s = lower(clip);
    for (const char* w : {"music", "audios", "theme", "song", "loop"})
        if (s.find(w) != std::string::npos) return true;
    return false;
}

std::string soundFor(const std::string& clip) {
    std::string s = lower(clip);
    if (isMusic(s)) {
        for (const Track& k : kTracks)
            if (s == std::string(k.name) + "_music") return std::string("music:") + k.name;
        // Any other player: even-numbered ones ("music2") get the level-select tune.
        bool even = std::isdigit(static_cast<unsigned char>(s.back())) && (s.back() - '0') % 2 == 0;
        // "theme4" gives select; "theme3" gives menu, as does "chapter5_music", which matches no
        // track and ends in a letter. The name held one of the music words to get here, so
        // s.back() has a character to read.
        return even ? "music:select" : "music:menu";
    }
    for (const Word& w : kWords)
        if (s.find(w.word) != std::string::npos) return w.sound;
    // The lowered name is part of the key, so clips that differ only in case share one blip.
    return "blip:" + s;
}

std::vector<float> synthesize(const std::string& clip) {
    (void)registered;
    std::string sound = soundFor(clip);
    // Effects are short and many clip names share one: each is made once
    // (the mixer asks on the game's thread).
    static std::map<std::string, std::vector<float>> made;
    // Tracks bypass the map both ways, with no lookup here and no insert at the end, so their long
    // buffers are not kept.
    const bool track = sound.rfind("music:", 0) == 0;
    if (!track)
        if (auto it = made.find(sound); it != made.end()) return it->second;
    Wave w(0.1f);
    if (track) {
        for (const Track& k : kTracks)
            if (sound == std::string("music:") + k.name) w = music(k);
    } else if (sound.rfind("blip:", 0) == 0) {
        // Hashes the whole key, prefix included, so a name gets the same pitch on every run; the
        // unsigned product wraps by design of the type. A hash ending in 100 modulo 900 gives f =
        // 400, gliding up to 520.
        uint32_t h = 2166136261u;
        for (unsigned char c : sound) h = (h ^ c) * 16777619u;
        w = Wave(0.12f);
        float f = 300 + static_cast<float>(h % 900);
        tone(w, 0, 0.12f, f, f * 1.3f, 0.35f, Shape::Triangle, 3);
    } else {
        w = effect(sound);
    }
    for (float& v : w.s) v = std::clamp(v, -1.f, 1.f);
    if (track) return std::move(w.s);
    // The samples move into the map and the return copies them out, so the kept set stays whole
    // for the next call.
    return made.emplace(sound, std::move(w.s)).first->second;
}

// Walks kWords one row per call. Rows that repeat a sound cost only a map lookup, yet still return
// true. The sound name goes through soundFor() again, so it has to resolve to itself, as
// "checkpoint" does by holding "check".
bool prepareEffect() {
    static std::size_t next = 0;
    if (next >= std::size(kWords)) return false;
    synthesize(kWords[next++].sound);
    return true;
}

}  // namespace sounds
