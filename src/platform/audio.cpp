/*
 * Holds the player's volumes, the pause flag, the recent clip names and the running loops, and
 * passes each change on to the sink when one is set. The records are kept without a sink too, so
 * played() and loopsPlaying() answer even where nothing is heard. Clips are known by name here;
 * their samples come from the registered synthesiser through synthesizeClip().
 */
#include "platform/audio.h"

#include <algorithm>

namespace sb {

namespace {
ClipSynth synth_ = nullptr;
ClipIsMusic musicTest_ = nullptr;
}

void setClipSynth(ClipSynth synth) { synth_ = synth; }

std::vector<float> synthesizeClip(const std::string& clip) {
    std::vector<float> s = synth_ ? synth_(clip) : std::vector<float>{};
    // The result is never empty: a clip without samples becomes 2205 zeros, a twentieth of a
    // second of silence.
    if (s.empty()) s.assign(kSampleRate / 20, 0.f);
    for (float& v : s) v = std::clamp(v, -1.f, 1.f);
    return s;
}

void setMusicTest(ClipIsMusic test) { musicTest_ = test; }

void Audio::setVolumes(float music, float effects) {
    music_ = std::clamp(music, 0.f, 1.f);
    effects_ = std::clamp(effects, 0.f, 1.f);
}

void Audio::setMasterVolume(float v) {
    volume_ = v;
    if (sink_) sink_->setMasterVolume(v);
}

void Audio::setPaused(bool p) {
    paused_ = p;
    if (sink_) sink_->setPaused(p);
}

void Audio::play(const std::string& clip, float volume, bool loop, const void* source) {
    if (clip.empty()) return;
    // A long session plays clips without end: the oldest go, half at a time.
    if (played_.size() >= 2 * kPlayedKept) played_.erase(played_.begin(), played_.begin() + kPlayedKept);
    played_.push_back(clip);
    if (loop) {
        // A source holds one loop at a time, so a new one replaces its entry and moves to the end
        // of the order.
        std::erase_if(loops_, [&](const auto& l) { return l.first == source; });
        loops_.emplace_back(source, clip);
    }
    // With a clip volume of 0.8 and a music volume of 0.5, music reaches the sink at 0.4.
    const bool music = musicTest_ ? musicTest_(clip) : loop;
    if (sink_) sink_->playClip(clip, volume * (music ? music_ : effects_), loop, source);
}

void Audio::stop(const void* source) {
    std::erase_if(loops_, [&](const auto& l) { return l.first == source; });
    if (sink_) sink_->stopSource(source);
}

void Audio::stopLoops(const void* source) {
    std::erase_if(loops_, [&](const auto& l) { return l.first == source; });
    if (sink_) sink_->stopLoops(source);
}

std::vector<std::string> Audio::loopsPlaying() const {
    std::vector<std::string> out;
    for (const auto& l : loops_) out.push_back(l.second);
    return out;
}

}  // namespace sb
