#pragma once
// What the game's art files share: the ink of outlines and faces, colours
// taken from names, and the painters of the characters (art_characters.cpp).
#include <string>
#include <vector>

#include "platform/paint.h"

namespace looks::art {

using namespace sb::paint;

inline constexpr Rgba kInk = rgb(0.12f, 0.1f, 0.1f);
inline constexpr Rgba kWhite = rgb(1, 1, 1);

// Colour words in a name ("redgate", "bluekey"), else a colour of its own.
Rgba nameColour(const std::string& name);
// The colour zombies' colours a name holds ("zombie_redyellow"), in its order.
std::vector<Rgba> colourWords(const std::string& name);
// The number a name ends with ("ball3" -> 3), else `fallback`.
int trailingNumber(const std::string& s, int fallback);

// Ball 1..6 in a pose ("" plain, "bounce", "hurt", "recover", "float", "fall", "dead").
void paintBall(Painter& pt, int which, const std::string& pose);
// A zombie or a boss, facing right, in a pose ("stand", "walk" with frame 0
// or 1, "flat", "defeated", "broken").
void paintWalker(Painter& pt, const std::string& pose, int frame, bool boss, Rgba skin, Rgba cloth, bool winged = false);
// The rolling bomber, face on ("flat" or "defeated": knocked out).
void paintBomber(Painter& pt, const std::string& pose);
// One badge a colour over a zombie's head.
void paintColourBadges(Painter& pt, const std::vector<Rgba>& colours);
void paintHand(Painter& pt, Rgba skin, bool broken);
void paintLeg(Painter& pt, Rgba skin, bool broken);
// The moving and colour-coded level pieces (art_mechanisms.cpp).
void paintArrow(Painter& pt);
void paintMover(Painter& pt, Rgba c, bool vertical);
void paintWheel(Painter& pt);
void paintLever(Painter& pt, bool up);
void paintPaddle(Painter& pt, Rgba c);
void paintKey(Painter& pt, const std::string& name);
void paintGate(Painter& pt, const std::string& name);
void paintTarget(Painter& pt, const std::string& name);
void paintToken(Painter& pt, const std::string& name);

}  // namespace looks::art
