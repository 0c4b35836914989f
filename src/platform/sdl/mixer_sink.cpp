/*
 * Turns synthesized clips into 16-bit stereo chunks, keeps them by name and plays them on the
 * mixer's channels. channels_ remembers which source started which channel, so that a source's
 * sounds can be stopped later. Entries of finished sounds are cleared out at the next successful
 * play.
 */
#include "platform/sdl/mixer_sink.h"

#include <algorithm>
#include <cmath>


namespace sb::sdl {

std::unique_ptr<MixerSink> MixerSink::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // No changes allowed: SDL converts to the device, our buffers stay 16-bit stereo.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        // No object exists yet whose destructor would undo the audio start, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::unique_ptr<MixerSink>(new MixerSink());
}

MixerSink::~MixerSink() {
    // Playback stops before the chunks it reads are freed, and the chunks go before the device
    // closes. The sample buffers belong to clips_ and outlive this body.
    Mix_HaltChannel(-1);
    for (auto& [name, c] : clips_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerSink::chunk(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it != clips_.end()) return it->second.chunk;
    Clip c;
    // Each mono value is written twice, for left and right. A value of 0.5 becomes 16000, and 1
    // becomes 32000, just inside the 16-bit limit of 32767.
    for (float v : synthesizeClip(clip)) {
        auto s = static_cast<int16_t>(std::lround(v * 32000.f));
        c.samples.push_back(s);
        c.samples.push_back(s);
    }
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                static_cast<Uint32>(c.samples.size() * sizeof(int16_t)));
    // The chunk points into `samples`; moving the vector keeps its buffer.
    return clips_.emplace(clip, std::move(c)).first->second.chunk;
}

void MixerSink::playClip(const std::string& clip, float volume, bool loop, const void* source) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // With all 32 channels busy the new sound is dropped.
    if (channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    // Mix_Pause(-1) in setPaused() reaches only channels already playing, so a sound started
    // during the pause has to be paused on its own.
    if (paused_) Mix_Pause(channel);
    // Forget channels that have since been reused or gone quiet.
    for (auto it = channels_.begin(); it != channels_.end();)
        it = it->second.channel == channel || !Mix_Playing(it->second.channel) ? channels_.erase(it) : std::next(it);
    channels_.emplace(source, Playing{channel, loop});
}

void MixerSink::stopSource(const void* source) {
    auto [a, b] = channels_.equal_range(source);
    for (auto it = a; it != b; ++it) Mix_HaltChannel(it->second.channel);
    channels_.erase(a, b);
}

// Halts the source's looping channels and lets its one-shot clips play out; these keep their
// entries, so stopSource() can still reach them.
void MixerSink::stopLoops(const void* source) {
    auto [a, b] = channels_.equal_range(source);
    for (auto it = a; it != b;) {
        if (!it->second.loop) {
            ++it;
            continue;
        }
        Mix_HaltChannel(it->second.channel);
        it = channels_.erase(it);
    }
}

void MixerSink::setMasterVolume(float v) { Mix_MasterVolume(static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

void MixerSink::setPaused(bool paused) {
    paused_ = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace sb::sdl
