#pragma once
// The strings that scenes, art and code share: object tags, layers, animator
// parameters, scene names and the stored objects created by name. Those the
// engine needs from the game are handed to it in names.cpp.
namespace tags {
inline constexpr char p[] = "p";                            // the ball
inline constexpr char ground[] = "ground";                  // terrain of the map's tile layers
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
inline constexpr char l[] = "l";                            // turn marker: a walker entering it goes right
inline constexpr char r[] = "r";                            // turn marker: a walker entering it goes left
inline constexpr char lb[] = "lb";                          // turn marker: a shuttle mover or boss entering it goes right (up)
inline constexpr char rb[] = "rb";                          // turn marker: a shuttle mover or boss entering it goes left (down)
inline constexpr char wtag[] = "wtag";                      // what hits the rolling bomber
inline constexpr char bluet[] = "bluet";                    // colour target: strips blue
inline constexpr char redt[] = "redt";                      // colour target: strips red
inline constexpr char yellowt[] = "yellowt";                // colour target: strips yellow
inline constexpr char timercircle[] = "timercircle";        // kills the enemies that enter it
inline constexpr char boss1[] = "boss1";                    // the standing light-guarded boss: the ball shows its reaction
inline constexpr char zom[] = "zom";                        // a zombie
inline constexpr char box[] = "box";                        // a crate: presses switches
inline constexpr char box1[] = "box1";                      // a crate that only some switches feel
inline constexpr char bomb[] = "bomb";                      // a bomb: presses switches, breaks posts
inline constexpr char dblock[] = "dblock";                  // sets off a rolling bomb that touches it
inline constexpr char bcounter[] = "bcounter";              // a bomb the bomb counter counts
inline constexpr char e1[] = "e1";                          // lift: its lower marker
inline constexpr char e2[] = "e2";                          // lift: its upper marker
inline constexpr char red[] = "red";                        // key of the red gates
inline constexpr char blue[] = "blue";                      // key of the blue gates
inline constexpr char orange[] = "orange";                  // key of the orange gates
inline constexpr char threelife[] = "threelife";            // removes a follower's block
inline constexpr char oo[] = "oo";                          // gate that bursts the green orb
inline constexpr char rr[] = "rr";                          // gate that bursts the yellow orb
inline constexpr char bbb[] = "bbb";                        // gate that bursts the blue orb
inline constexpr char o11[] = "o11";                        // level select: hidden when it opens
inline constexpr char o22[] = "o22";                        // level select: hidden when it opens
inline constexpr char music[] = "music";                    // a music track that plays on across scenes
inline constexpr char music1[] = "music1";                  // the other such track
}  // namespace tags

namespace layers {
inline constexpr char ground[] = "ground";  // what the ball rolls on and jumps from
}  // namespace layers

// Animator parameters: the game's components write them, its pose rules
// (presentation/poses.cpp) show them.
namespace params {
inline constexpr char pstate[] = "pstate";              // ball pose, see BallPose
inline constexpr char aspeed[] = "aspeed";              // walkers: -1 walks right, 1 left, 0 stands
inline constexpr char zstate[] = "zstate";              // zombie: 1 flattened, 2 defeated
inline constexpr char state[] = "state";                // 1 flattened; a gear: 1 turns one way, 2 the other
inline constexpr char nstate[] = "nstate";              // 1 flattened
inline constexpr char opo[] = "opo";                    // 1 flattened
inline constexpr char bl1[] = "bl1";                    // 1 defeated
inline constexpr char boss1[] = "boss1";                // 1 defeated
inline constexpr char zlag[] = "zlag";                  // boss leg: 1 broken
inline constexpr char hand[] = "hand";                  // boss hand: 1 broken
inline constexpr char cr[] = "cr";                      // post: 1 broken
inline constexpr char fstate[] = "fstate";              // checkpoint flag: 1 raised
inline constexpr char bstate[] = "bstate";              // bomb: 1 blasts
inline constexpr char press[] = "press";                // switch: 1 down, 0 up
inline constexpr char pressunpress[] = "pressunpress";  // pad: 1 down, 0 up
inline constexpr char redup[] = "redup";                // red pad: 1 fired, 0 ready
inline constexpr char blueup[] = "blueup";              // blue pad: 1 fired, 0 ready
inline constexpr char redoff[] = "redoff";              // red lamp: 1 off, 0 on
inline constexpr char greenoff[] = "greenoff";          // green lamp: 1 off, 0 on
inline constexpr char life[] = "life";                  // lives counter: 0 shown
inline constexpr char fadeout[] = "fadeout";            // fade trigger
}  // namespace params

// Values of the ball's "pstate".
namespace BallPose {
inline constexpr int bounce = 0;   // stomp bounce, checkpoint
inline constexpr int normal = 1;
inline constexpr int pushed = 2;
inline constexpr int recover = 3;  // after a push
inline constexpr int floating = 4;  // an area the ball floats in
inline constexpr int fall = 5;     // the dying ball falls through the level
inline constexpr int dying = 6;
}  // namespace BallPose

namespace scenes {
inline constexpr char mainmenu[] = "star";
inline constexpr char levelselect[] = "menusence";
inline constexpr char levelprefix[] = "clevel";  // level N is "clevel" followed by N
inline constexpr char oldlevelprefix[] = "hlevel";  // the older level menu's levels
inline constexpr char characterselect[] = "chselection";
inline constexpr char credits[] = "newcredit";
inline constexpr char testscene[] = "TestScene";
}  // namespace scenes

namespace stored {
inline constexpr char level1[] = "level1";
inline constexpr char l6[] = "l6";
inline constexpr char l62[] = "l62";
inline constexpr char audios1[] = "audios1";  // the music players of slots 1 to 3
inline constexpr char audios2[] = "audios2";
inline constexpr char audios3[] = "audios3";
inline constexpr char zvoice[] = "zvoice";    // a stomped key-driven zombie's voice
}  // namespace stored
