#pragma once
// Global sound state and the sink the front end plays through.
#include <string>
#include <vector>

namespace sb {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void playClip(const std::string& clip, float volume, bool loop, const void* source) = 0;
    virtual void stopSource(const void* source) = 0;
    virtual void setMasterVolume(float v) = 0;
    virtual void setPaused(bool paused) = 0;
};

class Audio {
public:
    float masterVolume() const { return volume_; }
    void setMasterVolume(float v);
    bool paused() const { return paused_; }
    void setPaused(bool p);
    void setSink(AudioSink* sink) { sink_ = sink; }

    void play(const std::string& clip, float volume, bool loop, const void* source);
    void stop(const void* source) { if (sink_) sink_->stopSource(source); }
    // The clips started most recently (at least the last kPlayedKept), in order.
    const std::vector<std::string>& played() const { return played_; }
    static constexpr std::size_t kPlayedKept = 256;

private:
    float volume_ = 1;
    bool paused_ = false;
    AudioSink* sink_ = nullptr;
    std::vector<std::string> played_;
};

}  // namespace sb
