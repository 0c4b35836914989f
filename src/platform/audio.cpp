#include "platform/audio.h"

namespace sb {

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
    if (sink_) sink_->playClip(clip, volume, loop, source);
}

}  // namespace sb
