#pragma once
// The game's sounds, all made in code: the effects (jump, push, die, star,
// complete, checkpoint, stomp, click, bomb, ...) and the music, a loop for
// the menus, the level select, each chapter and the boss fights. Registered
// with the engine's mixer as its clip synthesiser.
#include <string>
#include <vector>

namespace sounds {

// Music tracks by clip name.
inline constexpr char menuTrack[] = "menu_music";
inline constexpr char selectTrack[] = "select_music";
inline constexpr char bossTrack[] = "boss_music";
// The track of chapter 1..4 ("chapter1_music", ...).
std::string chapterTrack(int chapter);

// The sound a clip name stands for: a track ("music:chapter2"), a known
// effect, a word found in the name ("bigbomb" sounds like "bomb"), or a short
// blip pitched by the name.
std::string soundFor(const std::string& clip);
bool isMusic(const std::string& clip);

// Mono samples at the engine's sample rate, -1..1.
std::vector<float> synthesize(const std::string& clip);

// Makes one more of the effects ahead of its first play, for a caller with
// time to spare (tracks are made when they start, behind a scene's fade);
// false once every effect is made.
bool prepareEffect();

}  // namespace sounds
