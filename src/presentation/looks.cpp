#include "presentation/looks.h"

#include <array>
#include <cctype>

#include "level/names.h"
#include "platform/looks.h"
#include "presentation/art.h"
#include "presentation/poses.h"

namespace looks {

namespace {

// Families the painters know, matched as name prefixes (longest first where
// one is the start of another).
constexpr std::array kFamilies = {
    "arrow", "background", "ball", "blast", "bomb", "boss", "bossball", "bush", "button", "clock", "cloud", "coin", "crate", "cube",
    "door", "explosion", "flag", "gate", "gear", "ghost", "goal", "ground", "hand", "heart", "key", "leg", "lever", "lift",
    "light", "lives", "lock", "log", "mark", "mover", "orb", "pad", "paddle", "panel", "pause", "pip", "pit", "platform",
    "post", "rock", "roller", "saw", "sign", "signal", "spike", "star", "switch", "target", "tile", "token", "tree", "wheel", "zombie", "zom",
};

const bool registered = (sb::setLooks({&poseOf, &paintSprite, &paintTile, params::fadeout}), true);

}  // namespace

std::string familyOf(const std::string& sprite) {
    std::string lower;
    for (char c : sprite) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string best;
    for (const char* f : kFamilies) {
        std::string fam = f;
        if (lower.rfind(fam, 0) == 0 && fam.size() > best.size()) best = fam;
    }
    if (best == "zom") return "zombie";
    if (best == "explosion") return "blast";
    if (best == "roller") return "log";
    if (best == "platform") return "lift";
    return best;
}

}  // namespace looks
