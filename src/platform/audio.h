#pragma once
// Global sound state and the sink the front end plays through.
#include <string>
#include <vector>

namespace sb {

constexpr int kSampleRate = 44100;

// What a clip name sounds like: mono samples at kSampleRate, -1..1. The game
// registers its sounds; the engine's mixer asks for a clip the first time it
// plays it. Without a registered synthesiser every clip is silent.
using ClipSynth = std::vector<float> (*)(const std::string& clip);
void setClipSynth(ClipSynth synth);
std::vector<float> synthesizeClip(const std::string& clip);

// Whether a clip is music, for the player's music and effects volumes. The
// game names its music; without a test, looping clips are music.
using ClipIsMusic = bool (*)(const std::string& clip);
void setMusicTest(ClipIsMusic test);

class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void playClip(const std::string& clip, float volume, bool loop, const void* source) = 0;
    virtual void stopSource(const void* source) = 0;
    // Only the looping clips of the source; its one-shots play out.
    virtual void stopLoops(const void* source) = 0;
    virtual void setMasterVolume(float v) = 0;
    virtual void setPaused(bool paused) = 0;
};

class Audio {
public:
    float masterVolume() const { return volume_; }
    void setMasterVolume(float v);
    // The player's volumes, 0..1: they scale each clip as it starts. The
    // master volume (the sound switch) mutes them all while it is 0.
    float musicVolume() const { return music_; }
    float effectsVolume() const { return effects_; }
    void setVolumes(float music, float effects);
    bool paused() const { return paused_; }
    void setPaused(bool p);
    void setSink(AudioSink* sink) { sink_ = sink; }

    void play(const std::string& clip, float volume, bool loop, const void* source);
    void stop(const void* source);
    void stopLoops(const void* source);
    // The clips started most recently (at least the last kPlayedKept), in order.
    const std::vector<std::string>& played() const { return played_; }
    static constexpr std::size_t kPlayedKept = 256;
    // The looping clips now playing, one a source, in the order they began.
    std::vector<std::string> loopsPlaying() const;

private:
    float volume_ = 1;
    float music_ = 1, effects_ = 1;
    bool paused_ = false;
    AudioSink* sink_ = nullptr;
    std::vector<std::string> played_;
    std::vector<std::pair<const void*, std::string>> loops_;
};

}  // namespace sb
