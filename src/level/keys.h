#pragma once
// Saved-progress keys: every store key the game's code names. A key that was
// never written reads 0. The rating and failure-count keys of a level are
// scene data (GameManger.levelnumber, GameManger.levelpoint).
#include <string>

namespace sb {
class Store;
}

namespace keys {

// Permanent progress.
inline constexpr char selection[] = "selection";        // chosen ball 1..6; 0 keeps the scene's balls
inline constexpr char totallives[] = "totallives";      // lives, one spent per lost attempt
inline constexpr char zentu[] = "zentu";                // 1 once the first-run wipe has run
inline constexpr char totalstarnew[] = "totalstarnew";  // sum of all level ratings, counted by the level select
inline constexpr char levelselection[] = "levelselection";  // level-select page shown, 2..10
inline constexpr char qorvex[] = "qorvex";              // 1 once the level select has opened
// Balls 1 to 3 of the character selection, unlocked (3) by won boss fights.
inline constexpr char level15abc[] = "level15abc";
inline constexpr char level30abc[] = "level30abc";
inline constexpr char level45abc[] = "level45abc";
// Rating of level n, 0 (never rated) to 3.
inline std::string level(int n) { return "level" + std::to_string(n); }

// The running level attempt; survives the reload after a death.
inline constexpr char life1[] = "life1";                      // hearts left, 3 at level start
inline constexpr char star[] = "star";                        // stars of this attempt
inline constexpr char checkpointvalue[] = "checkpointvalue";  // 1 once the checkpoint was reached
inline constexpr char counterc1[] = "counterc1";              // "star" when the checkpoint was reached

// Ends the attempt: no stars and no checkpoint carry into the next one.
void clearAttempt(sb::Store& store);

// Shared inside one scene.
// Boss fights' hit counters, reset by the fight when its scene is created.
inline constexpr char counterboss1[] = "counterboss1";    // rolling bomber: bomb blasts it took
inline constexpr char zhcounter[] = "zhcounter";          // switch-guarded and hand bosses
inline constexpr char lagcounternew[] = "lagcounternew";  // leg boss
inline constexpr char boss3counter[] = "boss3counter";    // stop-and-release boss of level 45
inline constexpr char boss4counter[] = "boss4counter";    // the other stop-and-release bosses
inline constexpr char colorboss[] = "colorboss";          // colour targets broken in the colour-boss fight
inline constexpr char mylagcounter[] = "mylagcounter";    // hit counter of the late boss fights
inline constexpr char isground[] = "isground";          // jump condition of the chasing enemies
inline constexpr char leftforce[] = "leftforce";    // 1: the ball last passed the left side marker
inline constexpr char rightforce[] = "rightforce";  // 1: the ball last passed the right one
inline constexpr char bombcounter1[] = "bombcounter1";  // bombs that reached the counter's zone
// Persistent music players 0..3: 1 while one exists, and 1 to tell it to go.
inline constexpr const char* musicExists[] = {"ins", "ins1", "ins2", "ins3"};
inline constexpr const char* musicStop[] = {"created", "created1", "created2", "created3"};

}  // namespace keys
