#pragma once
// Saved-progress keys: every store key the game's code names. A key that was
// never written reads 0. The rating and failure-count keys of a level are
// scene data (GameManger.levelnumber, GameManger.levelpoint).
namespace keys {

// Permanent progress.
inline constexpr char selection[] = "selection";    // chosen ball 1..6; 0 keeps the scene's balls
inline constexpr char totallives[] = "totallives";  // lives, one spent per lost attempt
inline constexpr char zentu[] = "zentu";            // 1 once the first-run wipe has run

// The running level attempt; survives the reload after a death.
inline constexpr char life1[] = "life1";                      // hearts left, 3 at level start
inline constexpr char star[] = "star";                        // stars of this attempt
inline constexpr char checkpointvalue[] = "checkpointvalue";  // 1 once the checkpoint was reached
inline constexpr char counterc1[] = "counterc1";              // "star" when the checkpoint was reached

// Shared inside one scene.
inline constexpr char colorboss[] = "colorboss";  // colour targets broken in the colour-boss fight
inline constexpr char bombcounter1[] = "bombcounter1";  // bombs that reached the counter's zone

}  // namespace keys
