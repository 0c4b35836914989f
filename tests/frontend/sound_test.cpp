// The synthesised sounds and the mixer sink.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/audio.h"
#include "platform/sdl/mixer_sink.h"
#include "platform/sdl/sound_synth.h"

using namespace sb::sdl;

TEST(Sound, ClipNamesFindTheirSounds) {
    struct Case { const char* clip; const char* sound; };
    const Case cases[] = {{"jump", "jump"}, {"playerjump2", "jump"}, {"mydes", "stomp"}, {"bigbomb", "bomb"},
                          {"zvoice", "zombie"}, {"starpick", "star"}, {"levelcomplete", "complete"},
                          {"music1", "music:lively"}, {"music2", "music:calm"}, {"audios3", "music:lively"},
                          {"", "blip:"}};
    for (const Case& c : cases) EXPECT_EQ(soundFor(c.clip), c.sound) << c.clip;
}

TEST(Sound, EverySoundIsAudibleBoundedAndItsOwn) {
    std::set<std::vector<float>> distinct;
    for (const char* clip : {"jump", "push", "die", "star", "complete", "checkpoint", "stomp", "click", "bomb",
                             "hurt", "zvoice", "door", "spring", "coin", "break", "whatever", "music1", "music2"}) {
        SCOPED_TRACE(clip);
        std::vector<float> s = synthesize(clip);
        ASSERT_FALSE(s.empty());
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.f);
        EXPECT_TRUE(distinct.insert(s).second);
        if (isMusic(clip)) EXPECT_GT(s.size(), static_cast<std::size_t>(4 * kSampleRate)) << "a loop of several seconds";
        else EXPECT_LT(s.size(), static_cast<std::size_t>(2 * kSampleRate)) << "an effect is short";
    }
}

TEST(Sound, TheSinkPlaysStopsAndPausesWithoutADeviceToHear) {
    // Tests run with SDL's dummy audio driver; with no device at all the sink
    // is absent and the game plays silently.
    std::unique_ptr<MixerSink> sink = MixerSink::open();
    if (!sink) GTEST_SKIP() << "no audio device, not even a dummy one";
    sb::Audio audio;
    audio.setSink(sink.get());
    int source = 0;
    audio.play("jump", 1, false, &source);
    audio.play("music1", 0.5f, true, &source);
    audio.setPaused(true);
    audio.play("star", 1, false, &source);
    audio.setMasterVolume(0);
    audio.setPaused(false);
    audio.stop(&source);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(audio.played().size(), 3u);
    audio.setSink(nullptr);
}
