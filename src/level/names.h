#pragma once
// The strings that scenes, art and code share: object tags, animator
// parameters, scene names and the stored objects created by name.
namespace tags {
inline constexpr char p[] = "p";                            // the ball
inline constexpr char GameManger[] = "GameManger";          // level manager and in-level menu
inline constexpr char ObjectManger[] = "ObjectManger";      // checkpoint object manager
inline constexpr char T1[] = "T1";                          // checkpoint respawn point
inline constexpr char cc1[] = "cc1";                        // shown only on a restart at the checkpoint
inline constexpr char fadecontroller[] = "fadecontroller";  // full-screen fade
inline constexpr char onpause[] = "onpause";                // pause button
inline constexpr char onpausemenu[] = "onpausemenu";        // pause panel
inline constexpr char son[] = "son";                        // sound-on button
inline constexpr char soff[] = "soff";                      // sound-off button
inline constexpr char fcircle[] = "fcircle";                // removes a tirgger1 hazard
inline constexpr char bcircule[] = "bcircule";              // blast circle
}  // namespace tags

namespace params {
inline constexpr char pstate[] = "pstate";    // ball pose, see BallPose
inline constexpr char fstate[] = "fstate";    // checkpoint flag: 1 raised
inline constexpr char fadeout[] = "fadeout";  // fade trigger
}  // namespace params

// Values of the ball's "pstate".
namespace BallPose {
inline constexpr int bounce = 0;   // stomp bounce, checkpoint
inline constexpr int normal = 1;
inline constexpr int pushed = 2;
inline constexpr int recover = 3;  // after a push
inline constexpr int fall = 5;     // the dying ball falls through the level
inline constexpr int dying = 6;
}  // namespace BallPose

namespace scenes {
inline constexpr char mainmenu[] = "star";
inline constexpr char levelselect[] = "menusence";
inline constexpr char levelprefix[] = "clevel";  // level N is "clevel" followed by N
}  // namespace scenes

namespace stored {
inline constexpr char level1[] = "level1";
inline constexpr char l6[] = "l6";
inline constexpr char l62[] = "l62";
}  // namespace stored
