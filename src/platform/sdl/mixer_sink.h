#pragma once
// Plays the game's sound through SDL2_mixer: one-shot clips and looping
// music, under the global volume switch and the global pause.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace sb::sdl {

class MixerSink final : public AudioSink {
public:
    // Opens the audio device; nullptr when there is none (the game then
    // plays silently).
    static std::unique_ptr<MixerSink> open();
    ~MixerSink() override;

    void playClip(const std::string& clip, float volume, bool loop, const void* source) override;
    void stopSource(const void* source) override;
    void stopLoops(const void* source) override;
    void setMasterVolume(float v) override;
    void setPaused(bool paused) override;

private:
    MixerSink() = default;
    Mix_Chunk* chunk(const std::string& clip);

    struct Clip {
        std::vector<int16_t> samples;  // stereo frames
        Mix_Chunk* chunk = nullptr;
    };
    std::map<std::string, Clip> clips_;
    struct Playing { int channel; bool loop; };
    std::multimap<const void*, Playing> channels_;  // source -> channels it plays on
    bool paused_ = false;
};

}  // namespace sb::sdl
