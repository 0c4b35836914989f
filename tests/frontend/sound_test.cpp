// The mixer sink.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/sdl/mixer_sink.h"

using namespace sb::sdl;

TEST(Sound, TheSinkPlaysStopsAndPausesWithoutADeviceToHear) {
    // Tests run with SDL's dummy audio driver; with no device at all the sink
    // is absent and the game plays silently.
    std::unique_ptr<MixerSink> sink = MixerSink::open();
    if (!sink) GTEST_SKIP() << "no audio device, not even a dummy one";
    sb::Audio audio;
    audio.setSink(sink.get());
    int source = 0, other = 0;
    audio.play("jump", 1, false, &source);
    audio.play("music1", 0.5f, true, &source);
    audio.play("star", 1, false, &other);
    audio.stopLoops(&source);
    EXPECT_TRUE(audio.loopsPlaying().empty());
    // The dummy device plays in real time: a short one-shot may already be
    // over on a slow (sanitizer) build, but the loop's stop leaves them be.
    EXPECT_GE(Mix_Playing(-1), 1) << "the one-shots play out";
    audio.setPaused(true);
    audio.play("star", 1, false, &source);
    audio.setMasterVolume(0);
    audio.setPaused(false);
    audio.stop(&source);
    audio.stop(&other);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(audio.played().size(), 4u);
    audio.setSink(nullptr);
}
