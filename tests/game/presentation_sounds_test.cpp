// The game's synthesised sounds and music.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/audio.h"
#include "presentation/sounds.h"

using namespace sounds;

TEST(Sounds, ClipNamesFindTheirSounds) {
    struct Case { std::string clip; const char* sound; };
    // Several clip names may share one sound, as "jump" and "playerjump2" do. An empty name is
    // still answered, with the bare "blip:" prefix.
    const Case cases[] = {{"jump", "jump"}, {"playerjump2", "jump"}, {"mydes", "stomp"}, {"bigbomb", "bomb"},
                          {"zvoice", "zombie"}, {"fuse", "fuse"}, {"switch", "switch"}, {"gateopen", "unlock"}, {"lever", "lever"}, {"starpick", "star"}, {"levelcomplete", "complete"},
                          {menuTrack, "music:menu"}, {selectTrack, "music:select"}, {bossTrack, "music:boss"},
                          {chapterTrack(3), "music:chapter3"}, {"music1", "music:menu"}, {"music2", "music:select"},
                          {"", "blip:"}};
    for (const Case& c : cases) EXPECT_EQ(soundFor(c.clip), c.sound) << c.clip;
}

TEST(Sounds, EverySoundIsAudibleBoundedAndItsOwn) {
    std::set<std::vector<float>> distinct;
    // Each entry must lead to a different sound, because the samples are compared below. Two names
    // of one sound, such as "music1" beside menuTrack, cannot both be listed.
    std::vector<std::string> clips = {"jump", "push", "die", "star", "complete", "checkpoint", "stomp", "click",
                                      "bomb", "hurt", "zvoice", "door", "spring", "coin", "break", "fuse", "switch", "unlock", "lever", "whatever",
                                      "rating1", "rating2", "rating3",
                                      menuTrack, selectTrack, bossTrack};
    for (int c = 1; c <= 4; ++c) clips.push_back(chapterTrack(c));
    for (const std::string& clip : clips) {
        SCOPED_TRACE(clip);
        std::vector<float> s = synthesize(clip);
        ASSERT_FALSE(s.empty());
        float peak = 0;
        // Samples swing to both sides of zero, so the peak is taken from absolute values: above
        // 0.1 rules out silence, and at most 1 stays within full scale.
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.f);
        EXPECT_TRUE(distinct.insert(s).second);
        // Lengths are in samples, so four times the sample rate is four seconds.
        if (isMusic(clip)) EXPECT_GT(s.size(), static_cast<std::size_t>(4 * sb::kSampleRate)) << "a loop of several seconds";
        else EXPECT_LT(s.size(), static_cast<std::size_t>(2 * sb::kSampleRate)) << "an effect is short";
    }
}

TEST(Sounds, TheEnginesMixerHearsTheGamesSounds) {
    // The clip is synthesised twice and compared sample by sample, so synthesis must give the same
    // result on every call.
    EXPECT_EQ(sb::synthesizeClip("jump"), synthesize("jump"));
}
